/*
 * Checks view culling and hidden-face choice against hand-built matrices. perspective() and
 * translation() make column-order matrices, and their product places a unit box in clip space.
 * boxOutsideView, meshBox and hiddenFaces are then judged on that box. In the cases shown, an
 * empty box, a NaN matrix or a box crossing a plane is kept. Faces are left out only when a closed
 * box lies wholly ahead of the near plane under a projection that does not mirror.
 */
#include "render/ViewCulling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "assets/ModelData.h"

namespace vantorix {
namespace {

// A symmetric frustum as gluPerspective(90, 1, 1, 100) makes it, column order.
void perspective(float m[16]) {
  const float n = 1.0f, f = 100.0f;
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[0] = 1.0f;
  m[5] = 1.0f;
  // With near 1 and far 100 this is -101/99, and m[14] is -200/99.
  m[10] = (f + n) / (n - f);
  m[11] = -1.0f;
  m[14] = 2.0f * f * n / (n - f);
}

void translation(float x, float y, float z, float m[16]) {
  // Indices 0, 5, 10 and 15 form the diagonal of a 4 x 4 matrix, so this starts from the identity.
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

MeshBox unitBox() {
  MeshBox box;
  for (int axis = 0; axis < 3; ++axis) {
    box.low[axis] = -1.0f;
    box.high[axis] = 1.0f;
  }
  box.empty = false;
  return box;
}

TEST(ViewCulling, CullsOnlyBoxesWhollyBeyondOneSide) {
  struct Case {
    const char* where;
    float x, y, z;
    bool outside;
  };
  const Case cases[] = {
      {"straight ahead", 0, 0, -10, false},
      {"straddling the left side", -10, 0, -10, false},
      {"beyond the left side", -20, 0, -10, true},
      {"beyond the top", 0, 20, -10, true},
      {"behind the eye", 0, 0, 10, true},
      {"around the eye", 0, 0, 0, false},
      {"beyond the far plane", 0, 0, -150, true},
      {"straddling the far plane", 0, 0, -100.5f, false},
  };
  float projection[16];
  perspective(projection);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    float placed[16];
    float clip[16];
    translation(c.x, c.y, c.z, placed);
    // Projection times placement, so the box's corners come out in clip space.
    multiplyMatrices(projection, placed, clip);
    EXPECT_EQ(boxOutsideView(unitBox(), clip), c.outside);
  }
}

TEST(ViewCulling, KeepsWhatItCannotJudge) {
  float projection[16];
  perspective(projection);
  MeshBox empty;
  EXPECT_FALSE(boxOutsideView(empty, projection));
  float placed[16];
  float clip[16];
  translation(-20, 0, -10, placed);
  placed[0] = std::numeric_limits<float>::quiet_NaN();
  multiplyMatrices(projection, placed, clip);
  EXPECT_FALSE(boxOutsideView(unitBox(), clip));
}

// Only the first objectCount objects count: the vertex at 100 is ignored, and a count of 0 gives
// an empty box.
TEST(ViewCulling, MeshBoxCoversTheHeldObjectsOnly) {
  ModelData model;
  model.objects.resize(2);
  model.objects[0].vertices = {{-1, 2, 3}, {4, -5, 6}};
  model.objects[0].vertexCount = 2;
  model.objects[1].vertices = {{100, 100, 100}};
  model.objects[1].vertexCount = 1;
  model.objectCount = 1;  // the second object is a leftover of a larger model
  const MeshBox box = meshBox(model);
  ASSERT_FALSE(box.empty);
  EXPECT_EQ(box.low[0], -1);
  EXPECT_EQ(box.low[1], -5);
  EXPECT_EQ(box.low[2], 3);
  EXPECT_EQ(box.high[0], 4);
  EXPECT_EQ(box.high[1], 2);
  EXPECT_EQ(box.high[2], 6);
  model.objectCount = 0;
  EXPECT_TRUE(meshBox(model).empty);
}

// Which faces a closed unit box may leave out, placed by a translation and a scale.
TEST(ViewCulling, LeavesOutHiddenFacesOnlyWhenSureTheyCannotShow) {
  struct Case {
    const char* name;
    ShellWinding winding;
    float z;          // where the box stands on the view axis
    float xScale;     // -1 mirrors the model-view
    bool mirrorView;  // the projection mirrors x
    HiddenFaces want;
  };
  // A box at -1.5 spans -2.5 to -0.5 and so crosses the near plane at -1. A model-view mirror
  // flips which faces are hidden, while a mirroring projection gives None.
  const Case cases[] = {
      {"counter-clockwise ahead", ShellWinding::CounterClockwise, -10, 1, false, HiddenFaces::Back},
      {"clockwise ahead", ShellWinding::Clockwise, -10, 1, false, HiddenFaces::Front},
      {"counter-clockwise, mirrored", ShellWinding::CounterClockwise, -10, -1, false,
       HiddenFaces::Front},
      {"clockwise, mirrored", ShellWinding::Clockwise, -10, -1, false, HiddenFaces::Back},
      {"open", ShellWinding::Open, -10, 1, false, HiddenFaces::None},
      {"cut by the near plane", ShellWinding::CounterClockwise, -1.5f, 1, false, HiddenFaces::None},
      {"around the eye", ShellWinding::CounterClockwise, 0, 1, false, HiddenFaces::None},
      {"behind the eye", ShellWinding::CounterClockwise, 10, 1, false, HiddenFaces::None},
      {"flattened to nothing", ShellWinding::CounterClockwise, -10, 0, false, HiddenFaces::None},
      {"under a mirroring projection", ShellWinding::CounterClockwise, -10, 1, true,
       HiddenFaces::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float projection[16];
    perspective(projection);
    if (c.mirrorView) projection[0] = -projection[0];
    float placed[16];
    translation(0, 0, c.z, placed);
    placed[0] = c.xScale;
    EXPECT_EQ(hiddenFaces(c.winding, unitBox(), projection, placed), c.want);
  }
  float projection[16];
  perspective(projection);
  float placed[16];
  translation(0, 0, -10, placed);
  EXPECT_EQ(hiddenFaces(ShellWinding::CounterClockwise, MeshBox{}, projection, placed),
            HiddenFaces::None)
      << "an empty box";
  placed[14] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(hiddenFaces(ShellWinding::CounterClockwise, unitBox(), projection, placed),
            HiddenFaces::None)
      << "a NaN placing";
}

}  // namespace
}  // namespace vantorix
