// The 3DS reader: chunk walk, face-material link, axis change, normals, damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "assets/ChunkBuilder.h"
#include "assets/Loader3ds.h"
#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

using namespace test3ds;

// The result, and its messages as the desktop shows them.
struct Loaded {
  // Whether the load succeeded, the messages the shell would show, and the byte the damage was
  // found at (-1 when none).
  bool ok;
  std::vector<ShownMessage> messages;
  int64_t byteOffset;
};

// Replays the result's messages through a HeadlessShell, so the tests check the exact text,
// caption, buttons and icon a user would see.
Loaded shown(const LoadResult& result) {
  HeadlessShell shell;
  showLoadMessages(shell, result);
  return {result.ok, shell.messages, result.byteOffset};
}

Loaded loadInto(ModelData& model, const std::vector<uint8_t>& bytes) {
  // Both counts are zeroed before every load. The file is always named "test.3ds", and the result
  // must carry that name back, because the messages quote it.
  model.objectCount = 0;
  model.materialCount = 0;
  const LoadResult result = Load3dsFromMemory(model, bytes.data(), bytes.size(), "test.3ds");
  EXPECT_EQ(result.file, "test.3ds");
  return shown(result);
}

Loaded load(ModelData& model, const Chunk& file) {
  // Serialises the built chunk tree to bytes and loads those.
  return loadInto(model, file.bytes());
}

// ---- refusals and messages --------------------------------------------------------------

TEST(Load3dsMessages, MissingFileIsReportedWithItsPath) {
  ModelData model;
  const LoadResult result = Load3ds(model, "/nonexistent/ship.3ds");
  EXPECT_EQ(result.file, "/nonexistent/ship.3ds");
  // A file that cannot be opened has no damaged byte, so byteOffset stays -1.
  EXPECT_EQ(result.byteOffset, -1);
  const Loaded loaded = shown(result);
  EXPECT_FALSE(loaded.ok);
  ASSERT_EQ(loaded.messages.size(), 1u);
  EXPECT_EQ(loaded.messages[0].text, "Unable to find the file: /nonexistent/ship.3ds!");
  EXPECT_EQ(loaded.messages[0].caption, "Error");
  EXPECT_EQ(loaded.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(loaded.messages[0].icon, MessageIcon::None);
}

TEST(Load3dsMessages, FileNotStartingWithTheMainChunkIsRefused) {
  // Three refusals: a well-formed mesh chunk that is not the main one, an empty file, and three
  // bytes, fewer than the six a header needs (2-byte id, 4-byte length).
  const std::vector<std::vector<uint8_t>> notPrimary = {
      meshData({squareObject("A")}).bytes(),  // a valid chunk, but not the main one
      {},                                     // empty file
      {0x4D, 0x4D, 0x10},                     // shorter than a header
  };
  for (const auto& bytes : notPrimary) {
    ModelData model;
    const Loaded result = loadInto(model, bytes);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1u);
    // The text must match exactly as shown, spelling included.
    EXPECT_EQ(result.messages[0].text, "Unable to load PRIMARY chuck from file: test.3ds!");
    EXPECT_EQ(result.messages[0].caption, "Error");
    // A refused file must leave nothing loaded.
    EXPECT_EQ(model.objectCount, 0);
    EXPECT_EQ(model.materialCount, 0);
  }
}

TEST(Load3dsMessages, VersionAboveThreeWarnsOncePerChunkAndLoads) {
  struct Case {
    std::vector<uint32_t> versions;
    size_t warnings;
  };
  // Versions 3 and 0 warn nothing and 4 warns once. In {4, 3, 7}, both 4 and 7 warn, so each
  // version chunk above 3 is judged on its own. Every case still loads its one object.
  const Case cases[] = {{{3}, 0}, {{4}, 1}, {{0}, 0}, {{4, 3, 7}, 2}};
  for (const Case& c : cases) {
    std::vector<Chunk> children;
    for (uint32_t v : c.versions) children.push_back(version(v));
    children.push_back(meshData({squareObject("A")}));
    ModelData model;
    const Loaded result = load(model, mainChunk(children));
    EXPECT_TRUE(result.ok);
    ASSERT_EQ(result.messages.size(), c.warnings);
    for (const ShownMessage& m : result.messages) {
      EXPECT_EQ(m.text, "This 3DS file is over version 3 so it may load incorrectly");
      EXPECT_EQ(m.caption, "Warning");
    }
    EXPECT_EQ(model.objectCount, 1);
  }
}

TEST(Load3dsMessages, VersionInsideMeshDataIsReadToo) {
  ModelData model;
  // A version chunk nested inside the mesh-data chunk must warn just like one in the main chunk.
  const Loaded result = load(model, mainChunk({meshData({version(5), squareObject("A")})}));
  EXPECT_EQ(result.messages.size(), 1u);
}

TEST(Load3dsMessages, VersionWarningAndDamageWarningAreBothKeptInOrder) {
  Chunk tooManyVertices = vertices({{0, 0, 0}});
  // The first body byte is the low byte of the vertex count, so the list claims 9 vertices while
  // holding 1.
  tooManyVertices.body[0] = 9;
  ModelData model;
  const Loaded result = load(model, mainChunk({version(4), object("Obj", {tooManyVertices})}));
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(result.messages.size(), 2u);
  // The version warning comes first, with no icon, and the damage warning follows with a Warning
  // icon.
  EXPECT_EQ(result.messages[0].text, "This 3DS file is over version 3 so it may load incorrectly");
  EXPECT_EQ(result.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(result.messages[1].caption, "Warning");
  EXPECT_EQ(result.messages[1].icon, MessageIcon::Warning);
  // This is the offset of 24 worked out in WarningNamesFileOffsetAndFault, plus the 10 bytes of
  // the version chunk in front (6 header, 4 body).
  EXPECT_EQ(result.messages[1].text.rfind("The 3DS file test.3ds is damaged at byte 34", 0), 0u)
      << result.messages[1].text;
  EXPECT_EQ(result.byteOffset, 34);
}

// ---- geometry ----------------------------------------------------------------------------

TEST(Load3dsGeometry, ObjectIsReadWithAxisChangeAndUnchangedTexCoords) {
  ModelData model;
  // The axis change maps (x, y, z) to (x, z, -y): (1, 2, 3) becomes (1, 3, -2) and (-7, 8, -9)
  // becomes (-7, -9, -8). Texture coordinates come through unchanged.
  const Chunk file = mainChunk({meshData(
      {object("Hull", {triMesh({vertices({{1, 2, 3}, {4, 5, 6}, {-7, 8, -9}}), faces({{0, 1, 2}}),
                                texCoords({{0.25f, 0.5f}, {1, 0}, {0, 1}})})})})});
  const Loaded result = load(model, file);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(model.objectCount, 1);
  const ModelObject& o = model.objects[0];
  EXPECT_EQ(o.name, "Hull");
  EXPECT_EQ(o.vertexCount, 3);
  EXPECT_EQ(o.faceCount, 1);
  EXPECT_EQ(o.texCoordCount, 3);
  // Without any materials or a face-material chunk, the object keeps material index 0 and no
  // texture.
  EXPECT_EQ(o.materialIndex, 0);
  EXPECT_EQ(o.hasTexture, 0);
  const float expected[3][3] = {{1, 3, -2}, {4, 6, -5}, {-7, -9, -8}};
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(o.vertices[v].x, expected[v][0]);
    EXPECT_EQ(o.vertices[v].y, expected[v][1]);
    EXPECT_EQ(o.vertices[v].z, expected[v][2]);
  }
  EXPECT_EQ(o.texCoords[0].u, 0.25f);
  EXPECT_EQ(o.texCoords[0].v, 0.5f);
  EXPECT_EQ(o.faces[0].corner[0], 0);
  EXPECT_EQ(o.faces[0].corner[1], 1);
  EXPECT_EQ(o.faces[0].corner[2], 2);
}

TEST(Load3dsGeometry, FirstChildOfMeshDataIsReadWhenItIsAnObjectOrMaterial) {
  // Files without the mesh version (glmark2's models) open 0x3D3D with their first object.
  Chunk unknownFirst = chunk(0x3D3E);
  // An unknown chunk 0x3D3E with a four-byte body leads the mesh data; both rows must yield the
  // same two objects.
  unknownFirst.body = {3, 0, 0, 0};
  const std::vector<Chunk> firstChildren[] = {
      {unknownFirst, squareObject("First"), squareObject("Second")},
      {squareObject("First"), squareObject("Second")},
  };
  for (const auto& children : firstChildren) {
    ModelData model;
    EXPECT_TRUE(load(model, mainChunk({chunk(0x3D3D, children)})).ok);
    ASSERT_EQ(model.objectCount, 2);
    EXPECT_EQ(model.objects[0].name, "First");
  }
  ModelData model;
  // A material as the very first child of 0x3D3D must be read as well.
  EXPECT_TRUE(load(model, mainChunk({chunk(0x3D3D, {material({materialName("M")})})})).ok);
  EXPECT_EQ(model.materialCount, 1);
}

TEST(Load3dsGeometry, ObjectsAndMaterialsDirectlyInTheMainChunkAreRead) {
  ModelData model;
  // Materials and objects placed straight under 0x4D4D, with no mesh-data chunk, are read too.
  EXPECT_TRUE(load(model, mainChunk({material({materialName("M")}), squareObject("A")})).ok);
  EXPECT_EQ(model.objectCount, 1);
  EXPECT_EQ(model.materialCount, 1);
}

TEST(Load3dsGeometry, UnknownChunksAreSkippedAtEveryLevel) {
  Chunk junk = chunk(0x1234);
  // 37 filler bytes under the unknown id 0x1234. The chunk is placed at every level, among and
  // after known chunks, and also inside a 0xB000 chunk. It must be skipped by its length with no
  // message.
  junk.body.assign(37, 0xAB);
  const Chunk file = mainChunk(
      {junk,
       meshData({junk,
                 object("A", {junk, triMesh({junk, vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                             faces({{0, 1, 2}}), junk})}),
                 material({junk, materialName("M"), junk, diffuse(1, 2, 3)})}),
       chunk(0xB000, {junk})});
  ModelData model;
  const Loaded result = load(model, file);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(model.objectCount, 1);
  EXPECT_EQ(model.objects[0].faceCount, 1);
  ASSERT_EQ(model.materialCount, 1);
  EXPECT_EQ(model.materials[0].name, "M");
  EXPECT_EQ(model.materials[0].diffuse[2], 3);
}

TEST(Load3dsGeometry, SmallerModelOverALargerOneShowsOnlyTheNewObjects) {
  ModelData model;
  load(model,
       mainChunk({meshData({material({materialName("Old1")}), material({materialName("Old2")}),
                            squareObject("A"), squareObject("B"), squareObject("C")})}));
  ASSERT_EQ(model.objectCount, 3);
  load(model, mainChunk({meshData(
                  {object("Tri", {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})})})})}));
  // The second file's counts replace the first's, and the object's face and texture-coordinate
  // vectors must be emptied too, not just have their counts reset.
  ASSERT_EQ(model.objectCount, 1);
  EXPECT_EQ(model.materialCount, 0);
  const ModelObject& o = model.objects[0];
  EXPECT_EQ(o.name, "Tri");
  EXPECT_EQ(o.vertexCount, 3);
  EXPECT_EQ(o.faceCount, 0);
  EXPECT_TRUE(o.faces.empty());  // nothing of the old object "A" survives
  EXPECT_TRUE(o.texCoords.empty());
}

// ---- materials ---------------------------------------------------------------------------

TEST(Load3dsMaterials, NameColourAndOnlyTextureMapOne) {
  const Chunk file = mainChunk({meshData(
      {material({materialName("Steel"), diffuse(10, 20, 30), textureMap(0xA33A, "second.jpg"),
                 textureMap1("hull.jpg"), textureMap(0xA210, "opacity.jpg")})})});
  ModelData model;
  EXPECT_TRUE(load(model, file).ok);
  ASSERT_EQ(model.materialCount, 1);
  const ModelMaterial& m = model.materials[0];
  EXPECT_EQ(m.name, "Steel");
  EXPECT_EQ(m.mapFileName, "hull.jpg");
  EXPECT_EQ(m.diffuse[0], 10);
  EXPECT_EQ(m.diffuse[1], 20);
  EXPECT_EQ(m.diffuse[2], 30);
}

TEST(Load3dsMaterials, FaceMaterialLink) {
  const Chunk textured = material({materialName("Skin"), textureMap1("skin.jpg")});
  const Chunk plain = material({materialName("Paint")});
  struct Case {
    const char* name;
    std::vector<Chunk> materials;
    std::vector<Chunk> faceMaterials;
    int32_t index;
    uint8_t hasTexture;
  };
  // The rows set these rules. An unmatched or differently cased name gives -1. With no materials
  // yet, the index stays 0. The last face-material chunk decides. An unmatched name after a match
  // resets the index to -1 but leaves hasTexture at 1. Of two equal names, the first wins.
  const Case cases[] = {
      {"matched with map", {plain, textured}, {faceMaterial("Skin")}, 1, 1},
      {"matched without 0xA300", {textured, plain}, {faceMaterial("Paint")}, 1, 0},
      {"unmatched", {plain, textured}, {faceMaterial("Glass")}, -1, 0},
      {"case-sensitive", {textured}, {faceMaterial("skin")}, -1, 0},
      {"no materials yet", {}, {faceMaterial("Skin")}, 0, 0},
      {"last chunk wins", {textured, plain}, {faceMaterial("Skin"), faceMaterial("Paint")}, 1, 1},
      {"unmatched after match", {textured}, {faceMaterial("Skin"), faceMaterial("X")}, -1, 1},
      {"first of equal names", {plain, plain}, {faceMaterial("Paint")}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Chunk> children = c.materials;
    children.push_back(squareObject("Obj", c.faceMaterials));
    ModelData model;
    EXPECT_TRUE(load(model, mainChunk({meshData(children)})).ok);
    ASSERT_EQ(model.objectCount, 1);
    EXPECT_EQ(model.objects[0].materialIndex, c.index);
    EXPECT_EQ(model.objects[0].hasTexture, c.hasTexture);
  }
}

TEST(Load3dsMaterials, MaterialsAfterTheObjectAreNotMatched) {
  ModelData model;
  // The material arrives after the object, so the object's lookup finds nothing and its index
  // stays 0, although the model ends with one material.
  load(model, mainChunk({meshData({squareObject("Obj", {faceMaterial("Late")}),
                                   material({materialName("Late")})})}));
  EXPECT_EQ(model.objects[0].materialIndex, 0);
  EXPECT_EQ(model.materialCount, 1);
}

TEST(Load3dsMaterials, LookupsOutsideTheListsAnswerNothing) {
  ModelData model;
  load(model, mainChunk({meshData({material({materialName("M")}), squareObject("Obj")})}));
  ModelObject object = model.objects[0];
  // objectMaterial returns the material at the object's index, and nullptr for -1 or for 1 when
  // only one material exists.
  EXPECT_EQ(objectMaterial(model, object), &model.materials[0]);
  object.materialIndex = -1;
  EXPECT_EQ(objectMaterial(model, object), nullptr);
  object.materialIndex = 1;
  EXPECT_EQ(objectMaterial(model, object), nullptr);

  ModelTextureTable table;
  // Each slot holds 1000 plus its index, so a valid lookup is easy to spot. Indexes 100 and -1
  // must both answer 0.
  for (int i = 0; i < kModelTextureCount; ++i) table.names[i] = 1000 + i;
  EXPECT_EQ(materialTexture(table, 0), 1000u);
  EXPECT_EQ(materialTexture(table, 99), 1099u);
  EXPECT_EQ(materialTexture(table, 100), 0u);
  EXPECT_EQ(materialTexture(table, -1), 0u);
}

// ---- normals -----------------------------------------------------------------------------

// The per-vertex scan over every face, as the slow description goes.
std::vector<ModelVec3> quadraticNormals(const ModelObject& o) {
  // Reference result. For each vertex it scans every face naming it and adds that face's cross
  // product of (a - c) and (c - b). The sum is divided by minus the number of such faces and then
  // normalised. A face naming the vertex twice is counted once. Unused vertices, and vertices
  // whose sum has zero length, keep (0, 0, 0).
  std::vector<ModelVec3> result(o.vertices.size(), ModelVec3{0, 0, 0});
  for (size_t v = 0; v < o.vertices.size(); ++v) {
    ModelVec3 sum{0, 0, 0};
    int k = 0;
    for (const ModelFace& f : o.faces) {
      const int32_t a = f.corner[0], b = f.corner[1], c = f.corner[2];
      if (a != static_cast<int32_t>(v) && b != static_cast<int32_t>(v) &&
          c != static_cast<int32_t>(v))
        continue;
      const ModelVec3 &pa = o.vertices[a], &pb = o.vertices[b], &pc = o.vertices[c];
      const ModelVec3 p{pa.x - pc.x, pa.y - pc.y, pa.z - pc.z};
      const ModelVec3 q{pc.x - pb.x, pc.y - pb.y, pc.z - pb.z};
      sum.x += p.y * q.z - p.z * q.y;
      sum.y += p.z * q.x - p.x * q.z;
      sum.z += p.x * q.y - p.y * q.x;
      ++k;
    }
    if (k == 0) continue;
    // Dividing by -k flips the direction. The loader is compared with EXPECT_EQ, so it must round
    // exactly as this division and normalisation do.
    const float d = -static_cast<float>(k);
    const ModelVec3 m{sum.x / d, sum.y / d, sum.z / d};
    const float len = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    if (len > 0) result[v] = {m.x / len, m.y / len, m.z / len};
  }
  return result;
}

TEST(BuildVertexNormals, SharedEdgeVerticesGetTheNegatedSumOfBothFaces) {
  // A folded quad: two triangles sharing the edge 0-2, at an angle to each other.
  ModelData model;
  load(model, mainChunk({meshData(
                  {object("Fold", {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}),
                                            faces({{0, 1, 2}, {0, 2, 3}})})})})}));
  const ModelObject& o = model.objects[0];
  // The same raw cross product as the reference, applied to one face.
  auto raw = [&](int a, int b, int c) {
    const ModelVec3 &pa = o.vertices[a], &pb = o.vertices[b], &pc = o.vertices[c];
    const ModelVec3 p{pa.x - pc.x, pa.y - pc.y, pa.z - pc.z};
    const ModelVec3 q{pc.x - pb.x, pc.y - pb.y, pc.z - pb.z};
    return ModelVec3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
  };
  const ModelVec3 n1 = raw(0, 1, 2), n2 = raw(0, 2, 3);
  // Vertices 0 and 2 share both faces, so their normal is the negated sum n1 + n2, normalised.
  ModelVec3 s{-(n1.x + n2.x), -(n1.y + n2.y), -(n1.z + n2.z)};
  const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  for (int v : {0, 2}) {
    EXPECT_NEAR(o.normals[v].x, s.x / len, 1e-6);
    EXPECT_NEAR(o.normals[v].y, s.y / len, 1e-6);
    EXPECT_NEAR(o.normals[v].z, s.z / len, 1e-6);
  }
  // Vertex 1 belongs to the first face only.
  const float l1 = std::sqrt(n1.x * n1.x + n1.y * n1.y + n1.z * n1.z);
  // Vertex 1 uses only face 0, so its normal is -n1 made unit length; only y and z are checked.
  EXPECT_NEAR(o.normals[1].y, -n1.y / l1, 1e-6);
  EXPECT_NEAR(o.normals[1].z, -n1.z / l1, 1e-6);
}

TEST(BuildVertexNormals, MatchesThePerVertexScanExactly) {
  const std::vector<Vec> points = {{0, 0, 0},  {2, 0, 1},    {1, 3, 0}, {-1, 1, 2},
                                   {4, -2, 1}, {0.5f, 7, 3}, {9, 9, 9}};  // 6 is never used
  const std::vector<Tri> tris = {{0, 1, 2}, {0, 2, 3}, {1, 4, 2},
                                 {3, 2, 5}, {0, 0, 1},  // names vertex 0 twice: counts once
                                 {2, 2, 2},             // degenerate
                                 {5, 4, 1}, {3, 5, 4}};
  ModelData model;
  load(model, mainChunk({meshData({object("Mesh", {triMesh({vertices(points), faces(tris)})})})}));
  const ModelObject& o = model.objects[0];
  const std::vector<ModelVec3> expected = quadraticNormals(o);
  ASSERT_EQ(o.normals.size(), expected.size());
  for (size_t v = 0; v < expected.size(); ++v) {
    EXPECT_EQ(o.normals[v].x, expected[v].x) << v;
    EXPECT_EQ(o.normals[v].y, expected[v].y) << v;
    EXPECT_EQ(o.normals[v].z, expected[v].z) << v;
  }
  // The normals must also be unit length, checked here on vertex 0.
  EXPECT_NEAR(std::hypot(o.normals[0].x, o.normals[0].y, o.normals[0].z), 1.0, 1e-6);
}

// ---- damaged files -----------------------------------------------------------------------

Chunk richFile() {
  // Version 3 raises no warning. Object A is linked to the textured material "Skin" through faces
  // 0 and 1, and object B has no material chunk.
  return mainChunk(
      {version(3),
       meshData({material({materialName("Skin"), diffuse(1, 2, 3), textureMap1("skin.jpg")}),
                 squareObject("A", {faceMaterial("Skin", {0, 1})}), squareObject("B")})});
}

bool onlyDamageWarning(const Loaded& result) {
  // rfind with position 0 only matches at the start, so this is a prefix test on the damage text.
  return result.messages.size() == 1 && result.messages[0].caption == "Warning" &&
         result.messages[0].text.rfind("The 3DS file test.3ds is damaged", 0) == 0;
}

TEST(Load3dsDamage, EveryTruncationLoadsWhatCameBeforeAndWarnsOnce) {
  const std::vector<uint8_t> whole = richFile().bytes();
  // Every cut from 6 bytes (the main header alone) up to one byte short must fail with exactly one
  // damage warning. Whatever was loaded must stay consistent: vector sizes equal their counts, and
  // every face corner is below the vertex count.
  for (size_t size = 6; size < whole.size(); ++size) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + size);
    ModelData model;
    const Loaded result = loadInto(model, cut);
    EXPECT_FALSE(result.ok) << size;
    EXPECT_TRUE(onlyDamageWarning(result)) << size;
    for (int o = 0; o < model.objectCount; ++o) {
      const ModelObject& object = model.objects[o];
      EXPECT_EQ(object.vertices.size(), static_cast<size_t>(object.vertexCount));
      EXPECT_EQ(object.faces.size(), static_cast<size_t>(object.faceCount));
      for (const ModelFace& f : object.faces)
        for (int32_t c : f.corner) EXPECT_LT(c, object.vertexCount);
    }
  }
}

TEST(Load3dsDamage, EveryCorruptedByteStaysInsideTheFile) {
  // Flipping each byte in turn exercises every length and count check under the sanitizers.
  const std::vector<uint8_t> whole = richFile().bytes();
  for (size_t at = 0; at < whole.size(); ++at) {
    // Each byte is set in turn to 0x00, 0xFF and 0x7F. The only check is at most two messages, a
    // version warning plus one damage warning.
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
      std::vector<uint8_t> bytes = whole;
      bytes[at] = value;
      ModelData model;
      const Loaded result = loadInto(model, bytes);
      EXPECT_LE(result.messages.size(), 2u);
    }
  }
}

TEST(Load3dsDamage, CountsAndLengthsThatContradictTheFile) {
  Chunk tooManyVertices = vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // As elsewhere, the first body byte is the count's low byte.
  tooManyVertices.body[0] = 200;  // claims 200 vertices, holds 3
  Chunk tooManyFaces = faces({{0, 1, 2}});
  tooManyFaces.body[0] = 50;
  Chunk overlong = vertices({{0, 0, 0}});
  // A length of 2 is less than the six-byte header itself.
  overlong.length = 1000;  // beyond its parent
  Chunk undersized = chunk(0x4110);
  undersized.length = 2;  // below the header's own size

  struct Case {
    const char* name;
    Chunk mesh;
    int32_t vertexCount;
    int32_t faceCount;
  };
  // Expected counts: a vertex count beyond its chunk loads no vertices and no faces. A face count
  // beyond its chunk keeps the 3 vertices but no faces. Both length faults load nothing. In the
  // last row, face {0, 1, 3} names vertex 3 of 3, so only the first face is kept.
  const Case cases[] = {
      {"vertex count beyond chunk", triMesh({tooManyVertices, faces({{0, 1, 2}})}), 0, 0},
      {"face count beyond chunk",
       triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), tooManyFaces}), 3, 0},
      {"child longer than parent", triMesh({overlong}), 0, 0},
      {"child shorter than a header", triMesh({undersized}), 0, 0},
      {"face beyond vertex count",
       triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), faces({{0, 1, 2}, {0, 1, 3}})}), 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelData model;
    const Loaded result =
        load(model, mainChunk({meshData({object("Obj", {c.mesh}), squareObject("Next")})}));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(onlyDamageWarning(result));
    ASSERT_GE(model.objectCount, 1);
    EXPECT_EQ(model.objects[0].vertexCount, c.vertexCount);
    EXPECT_EQ(model.objects[0].faceCount, c.faceCount);
  }
}

TEST(Load3dsDamage, WarningNamesFileOffsetAndFault) {
  Chunk tooManyVertices = vertices({{0, 0, 0}});
  tooManyVertices.body[0] = 9;
  ModelData model;
  const Loaded result = load(model, mainChunk({object("Obj", {tooManyVertices})}));
  ASSERT_EQ(result.messages.size(), 1u);
  // main header 6, object header 6 + "Obj\0" 4, vertex header 6 + count 2 = byte 24.
  EXPECT_EQ(result.messages[0].text,
            "The 3DS file test.3ds is damaged at byte 24: a vertex list of 9 entries is longer "
            "than chunk 0x4110. Only what could be read was loaded.");
  EXPECT_EQ(result.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(result.byteOffset, 24);
}

TEST(Load3dsDamage, FaultFoundAfterTheWalkHasNoOffset) {
  // The face (0, 1, 5) is only seen to be wrong after the chunk walk, so the message names the
  // object and its vertex count rather than a byte, and the offset stays -1.
  ModelData model;
  const Loaded result =
      load(model, mainChunk({object("Obj", {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                                     faces({{0, 1, 5}})})})}));
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0].text,
            "The 3DS file test.3ds is damaged: object \"Obj\" has faces naming vertices beyond "
            "its 3. Only what could be read was loaded.");
  EXPECT_EQ(result.byteOffset, -1);
}

TEST(Load3dsDamage, LongNamesAreCutTo254Characters) {
  // Names of 400 characters are cut to 254: the object, material and map names. The face-material
  // name is cut the same way, so it still matches and gives index 0.
  const std::string longName(400, 'n');
  ModelData model;
  const Loaded result =
      load(model, mainChunk({meshData({material({materialName(longName), textureMap1(longName)}),
                                       squareObject(longName, {faceMaterial(longName)})})}));
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(model.objects[0].name, std::string(254, 'n'));
  EXPECT_EQ(model.materials[0].name, std::string(254, 'n'));
  EXPECT_EQ(model.materials[0].mapFileName, std::string(254, 'n'));
  EXPECT_EQ(model.objects[0].materialIndex, 0);  // both sides cut alike
}

TEST(Load3dsDamage, NameWithoutTerminatorEndsItsChunk) {
  Chunk obj = chunk(0x4000);
  // An object name of "ABC" with no terminating zero must end that chunk with a damage warning.
  // The walk then resumes at the next sibling, which loads whole with its two faces.
  obj.body = {'A', 'B', 'C'};
  ModelData model;
  const Loaded result = load(model, mainChunk({meshData({obj, squareObject("Next")})}));
  EXPECT_TRUE(onlyDamageWarning(result));
  ASSERT_EQ(model.objectCount, 2);
  EXPECT_EQ(model.objects[1].name, "Next");
  EXPECT_EQ(model.objects[1].faceCount, 2);
}

TEST(Load3dsDamage, ShortTexCoordListIsPaddedToTheVertices) {
  ModelData model;
  const Loaded result =
      load(model,
           mainChunk({object("Obj", {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                              faces({{0, 1, 2}}), texCoords({{0.5f, 0.5f}})})})}));
  // One texture coordinate for three vertices is not damage: texCoordCount stays 1, but the vector
  // is padded to the vertex count with zeros.
  EXPECT_TRUE(result.ok);
  const ModelObject& o = model.objects[0];
  EXPECT_EQ(o.texCoordCount, 1);
  ASSERT_EQ(o.texCoords.size(), 3u);
  EXPECT_EQ(o.texCoords[2].u, 0.0f);
}

TEST(Load3dsDamage, DeepNestingIsSkippedNotRecursed) {
  // 100000 triangle-mesh chunks one inside the other, written directly (the builder recurses).
  constexpr uint32_t kLevels = 100000;
  const std::vector<uint8_t> innermost = vertices({{0, 0, 0}}).bytes();
  // Body of 5 bytes for "Deep" and its zero, 6 bytes per nested header, then the innermost vertex
  // chunk.
  const uint32_t objectBody = 5 + kLevels * 6 + static_cast<uint32_t>(innermost.size());
  std::vector<uint8_t> bytes;
  auto header = [&](uint16_t id, uint32_t length) {
    putU16(bytes, id);
    putU32(bytes, length);
  };
  header(0x4D4D, 6 + 6 + objectBody);
  header(0x4000, 6 + objectBody);
  putString(bytes, "Deep");
  for (uint32_t level = 0; level < kLevels; ++level) {
    // Each level's length covers the remaining headers plus the innermost chunk, so every level
    // holds exactly the next one.
    header(0x4100, (kLevels - level) * 6 + static_cast<uint32_t>(innermost.size()));
  }
  bytes.insert(bytes.end(), innermost.begin(), innermost.end());
  ModelData model;
  const Loaded result = loadInto(model, bytes);
  // Such depth must end in one damage warning, not a crash, and the object itself is still
  // counted.
  EXPECT_TRUE(onlyDamageWarning(result));
  EXPECT_EQ(model.objectCount, 1);
}

TEST(Load3dsFile, ReadsFromDiskLikeFromMemory) {
  const std::string path = ::testing::TempDir() + "vantorix_loader_test.3ds";
  const std::vector<uint8_t> bytes = richFile().bytes();
  {
    std::ofstream out(path, std::ios::binary);
    // Writes the same bytes richFile gives to a temporary file. Loading through the path must
    // match the in-memory result, with the face-material link and texture intact; the file is
    // removed afterwards.
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  ModelData model;
  const Loaded result = shown(Load3ds(model, path));
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_EQ(model.objectCount, 2);
  EXPECT_EQ(model.materialCount, 1);
  EXPECT_EQ(model.objects[0].materialIndex, 0);
  EXPECT_EQ(model.objects[0].hasTexture, 1);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vantorix
