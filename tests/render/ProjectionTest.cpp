/*
 * Runs the projection set-up against a headless GL context and reads back the viewport and the
 * projection matrix it leaves. One test checks the plain perspective for several window sizes and
 * near-plane settings. The other checks the jittered projection for one table entry over the
 * current viewport.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "render/Projection.h"
#include "scene/SceneState.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

class ProjectionTest : public HeadlessGlTest {};

struct Matrix {
  GLdouble m[16];
};

Matrix currentProjection() {
  Matrix p;
  glGetDoublev(GL_PROJECTION_MATRIX, p.m);
  return p;
}

// Of the settings tried, only a nearPlaneClose of 2 gives a near plane of 1; the others keep 11. A
// height of 0 becomes 1, so 300 x 0 gives an aspect of 300.
TEST_F(ProjectionTest, PerspectiveFromSizeAndNearPlaneSetting) {
  const struct {
    int width, height;
    float nearPlaneClose;
    int viewportHeight;
    double aspect, nearPlane;
  } cases[] = {
      {640, 480, 0.0f, 480, 640.0 / 480.0, 11.0},
      {640, 480, 2.0f, 480, 640.0 / 480.0, 1.0},
      {300, 0, 0.0f, 1, 300.0, 11.0},  // height 0 is taken as 1
      {1, 1000, 1.0f, 1000, 0.001, 11.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ViewWindow view{};
    view.nearPlaneClose = c.nearPlaneClose;
    applyProjection(view, c.width, c.height);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.viewportHeight);
    EXPECT_EQ(view.reprojectRequest, 2.0f);

    // The vertical field is 45 degrees, so f is the cotangent of half of it.
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double farPlane = 99800000.0;
    const Matrix p = currentProjection();
    EXPECT_NEAR(p.m[0], f / c.aspect, 1e-6 * f / c.aspect);
    // GL keeps its matrices in single precision.
    EXPECT_NEAR(p.m[5], f, 1e-6);
    EXPECT_NEAR(p.m[10], (farPlane + c.nearPlane) / (c.nearPlane - farPlane), 3e-7);
    EXPECT_NEAR(p.m[14], 2 * farPlane * c.nearPlane / (c.nearPlane - farPlane), 1e-5);

    // The test expects the model-view matrix to be current once applyProjection returns.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
  }
}

TEST_F(ProjectionTest, JitteredPassUsesTheTableEntryOverTheViewport) {
  glViewport(0, 0, 200, 100);
  applyJitteredProjection(3);
  const Matrix p = currentProjection();
  // glFrustum: m[8] = (r + l) / (r - l) carries the horizontal shift.
  const double top = 1.0 * std::tan(25.0 * M_PI / 180.0);
  // The jittered frustum is 2 units wide for each unit high, matching the 200 x 100 viewport.
  const double right = top * 2.0;
  const double dx = -(kJitterTable[3].x * (2 * right) / 200.0);
  EXPECT_NEAR(p.m[8], (2 * dx) / (2 * right), 1e-6);
  EXPECT_NEAR(p.m[0], 2.0 / (2 * right), 1e-6);
  // Far plane 15 x 800,000: m[10] = -(f + n) / (f - n).
  EXPECT_NEAR(p.m[14], -2.0 * 12000000.0 / (12000000.0 - 1.0), 1e-5);
}

}  // namespace
}  // namespace vantorix
