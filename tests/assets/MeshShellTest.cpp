/*
 * Checks the verdict closedShellWinding gives on the counted faces of a ModelData: a turn for
 * closed shells, or Open. The cases show what counts as not closed: a missing face, a third face
 * on an edge, a flipped face, a crack, a degenerate face, a NaN corner, mixed turns or no faces at
 * all. Each table case builds fresh objects through a std::function, wraps them with modelOf and
 * compares the verdict under SCOPED_TRACE. Later tests show that only objects and faces within
 * objectCount and faceCount are read. They also show that shellWindingOf keeps its verdict in
 * model.shellWinding until that field is reset or a 3DS read clears it.
 */
#include "assets/MeshShell.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "assets/ChunkBuilder.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

// Wraps objects in a ModelData whose objectCount matches, since the code under test reads only as
// many objects as objectCount says.
ModelData modelOf(std::vector<ModelObject> objects) {
  ModelData model;
  // The size is read before the move; after std::move the vector's size no longer gives the count.
  model.objectCount = static_cast<int32_t>(objects.size());
  model.objects = std::move(objects);
  return model;
}

// A cube cut into two objects along x = 0 the way modellers leave seams: each half has its
// own vertices on the cut, and one half's differ from the other's in the last bits.
std::vector<ModelObject> cubeInTwoObjectsWithASeam() {
  const ModelObject whole = cube(1.0f);
  ModelObject low, high;
  // Both halves get all eight corners and normals, so each object holds its own copy of the
  // corners on the cut and the faces keep their indices unchanged.
  for (ModelObject* half : {&low, &high}) {
    half->vertices = whole.vertices;
    half->normals = whole.normals;
    half->vertexCount = 8;
  }
  // This 2e-7 nudge must still be joined while the 2e-3 crack case below must stay Open, so
  // together they bound how close corners of different objects must be to count as one.
  for (ModelVec3& v : high.vertices) v.x += v.x < 0 ? 2e-7f : 0.0f;  // noise on shared corners
  // The first six faces go to low and the rest to high, each keeping faceCount in step with faces.
  for (size_t f = 0; f < whole.faces.size(); ++f) {
    ModelObject& half = f < 6 ? low : high;
    half.faces.push_back(whole.faces[f]);
    ++half.faceCount;
  }
  return {low, high};
}

TEST(MeshShell, TellsClosedShellsAndTheirTurn) {
  struct Case {
    const char* name;
    std::function<std::vector<ModelObject>()> objects;
    ShellWinding want;
  };
  // Captured by the NaN case's lambda, which cannot use the local otherwise.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case keeps a builder rather than built objects, so the cases that edit a cube start from
  // a fresh one.
  const Case cases[] = {
      {"a cube", [] { return std::vector{cube(1)}; }, ShellWinding::CounterClockwise},
      {"a cube turned inside out", [] { return std::vector{cube(1, 0, 0, 0, true)}; },
       ShellWinding::Clockwise},
      {"a cube far from the origin", [] { return std::vector{cube(0.5f, 1e4f, -3e4f, 7)}; },
       ShellWinding::CounterClockwise},
      {"two cubes apart",
       [] {
         return std::vector{cube(1), cube(1, 5)};
       },
       ShellWinding::CounterClockwise},
      {"a cube inside a cube",
       [] {
         // A shell nested inside another with the same turn still counts as closed with that turn.
         return std::vector{cube(3), cube(1)};
       },
       ShellWinding::CounterClockwise},
      {"one cube of two turned the other way",
       [] {
         // The verdict covers the whole model: two closed shells of opposite turn give Open rather
         // than either turn.
         return std::vector{cube(1), cube(1, 5, 0, 0, true)};
       },
       ShellWinding::Open},
      {"a seam whose corners differ in their last bits", cubeInTwoObjectsWithASeam,
       ShellWinding::CounterClockwise},
      {"a face missing",
       [] {
         // Dropping the last face and lowering faceCount with it leaves a hole while the record
         // stays consistent.
         ModelObject c = cube(1);
         c.faces.pop_back();
         --c.faceCount;
         return std::vector{c};
       },
       ShellWinding::Open},
      {"one face turned the wrong way",
       [] {
         ModelObject c = cube(1);
         // Swapping two corners reverses this one triangle, so its edges run the same way as its
         // neighbours' edges instead of against them.
         std::swap(c.faces[3].corner[1], c.faces[3].corner[2]);
         return std::vector{c};
       },
       ShellWinding::Open},
      {"a face twice, so three faces on its edges",
       [] {
         ModelObject c = cube(1);
         c.faces.push_back(c.faces[0]);
         ++c.faceCount;
         return std::vector{c};
       },
       ShellWinding::Open},
      {"a crack a thousandth of the size wide",
       [] {
         ModelObject c = cube(1);
         // Corner 8 sits 2e-3 along x from corner 7, far beyond the seam case's 2e-7, so the gap
         // must not be closed.
         c.vertices.push_back({c.vertices[7].x + 2e-3f, c.vertices[7].y, c.vertices[7].z});
         c.faces[11].corner[1] = 8;  // one face of +x leaves corner 7 for its neighbour
         ++c.vertexCount;
         return std::vector{c};
       },
       ShellWinding::Open},
      {"a sheet folded onto itself",
       [] {
         // The two added triangles repeat the sheet's corners in the opposite turn; the verdict
         // must stay Open.
         ModelObject sheet = rectangle(0, 1, 0, 1);
         sheet.faces.push_back({{0, 2, 1}});
         sheet.faces.push_back({{0, 3, 2}});
         sheet.faceCount = 4;
         return std::vector{sheet};
       },
       ShellWinding::Open},
      {"a face with two corners on one point",
       [] {
         ModelObject c = cube(1);
         // A triangle using corner 0 twice has no area; adding it must give Open rather than being
         // passed over.
         c.faces.push_back({{0, 0, 1}});
         ++c.faceCount;
         return std::vector{c};
       },
       ShellWinding::Open},
      {"a corner that is not a number",
       [nan] {
         ModelObject c = cube(1);
         // A single NaN coordinate is enough to make the verdict Open.
         c.vertices[5].y = nan;
         return std::vector{c};
       },
       ShellWinding::Open},
      {"no faces", [] { return std::vector<ModelObject>{}; }, ShellWinding::Open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(closedShellWinding(modelOf(c.objects())), c.want);
  }
}

// Objects and faces behind the counts are leftovers of an earlier, larger model.
TEST(MeshShell, ReadsOnlyWhatTheRecordHolds) {
  // The rectangle is open, so while both objects are counted the verdict is Open.
  ModelData model = modelOf({cube(1), rectangle(5, 6, 5, 6)});
  EXPECT_EQ(closedShellWinding(model), ShellWinding::Open);
  // Lowering objectCount hides the rectangle although it stays in objects, and the cube alone is
  // closed.
  model.objectCount = 1;
  EXPECT_EQ(closedShellWinding(model), ShellWinding::CounterClockwise);
  model.objects[0].faces.push_back({{0, 1, 2}});  // behind faceCount
  EXPECT_EQ(closedShellWinding(model), ShellWinding::CounterClockwise);
}

// Worked out once and kept; the 3DS reader forgets it with the faces it replaces.
TEST(MeshShell, KeptInTheRecordUntilAReadReplacesIt) {
  // The first call works out the verdict and stores it in model.shellWinding.
  ModelData model = modelOf({cube(1)});
  EXPECT_EQ(shellWindingOf(model), ShellWinding::CounterClockwise);
  model.objects[0].faces.pop_back();  // a change the record is not told about
  EXPECT_EQ(shellWindingOf(model), ShellWinding::CounterClockwise);
  // Clearing the stored verdict makes the next call look at the faces again, and the missing face
  // now shows.
  model.shellWinding.reset();
  EXPECT_EQ(shellWindingOf(model), ShellWinding::Open);

  using namespace test3ds;
  // Four faces over four corners, built with the test3ds chunk builders and serialised to bytes.
  const std::vector<uint8_t> tetrahedron =
      mainChunk({meshData({object(
                    "Tetra", {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
                                       faces({{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})})})})})
          .bytes();
  model = ModelData{};
  model.shellWinding = ShellWinding::Open;  // kept from the record's earlier model
  // The read must clear the stale Open, and the recomputed verdict then finds the tetrahedron
  // closed.
  ASSERT_TRUE(Load3dsFromMemory(model, tetrahedron.data(), tetrahedron.size(), "t.3ds").ok);
  EXPECT_FALSE(model.shellWinding.has_value());
  EXPECT_NE(shellWindingOf(model), ShellWinding::Open);
}

}  // namespace
}  // namespace vantorix
