/*
 * Checks that applyCamera multiplies the current GL modelview matrix by the camera's orientation
 * and then by its translation, instead of loading a new matrix. The camera has a heading of 90
 * degrees and stands at (1, 2, 3). The expected matrices are in OpenGL's column order, as
 * glGetFloatv returns them, with the translation in elements 12 to 14.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/Camera.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

class CameraGlTest : public HeadlessGlTest {};

TEST_F(CameraGlTest, ModelViewIsOrientationThenTranslationOnTheCurrentMatrix) {
  auto scene = makeSceneState();
  scene->navigation.freeTurning = kFlagOn;
  scene->camera.headingDegrees = 90;
  scene->camera.position[0] = 1;
  scene->camera.position[1] = 2;
  scene->camera.position[2] = 3;
  const struct {
    const char* name;
    float preTranslateZ;  // applied before the camera
    float expected[16];
  } cases[] = {
      // The quarter turn takes (x, y, z) to (z, y, -x); the translation (-1, -2, 3) then
      // lands at (3, -2, 1).
      {"from identity", 0, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, -2, 1, 1}},
      {"multiplies the current matrix", -5, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, -2, -4, 1}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, t.preTranslateZ);
    applyCamera(*scene);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], t.expected[i], 1e-5f) << "element " << i;
  }
  // None of the calls raised a GL error.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vantorix
