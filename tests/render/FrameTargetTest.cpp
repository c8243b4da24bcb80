// The frame target's resolve: the same bytes as the driver's own multisample resolve,
// whatever state the frame's stages left behind, and that state kept.

#include "render/FrameTarget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

class FrameTargetTest : public HeadlessGlTest {
 protected:
  static constexpr int kWidth = 97;  // odd sides, so no row or column lines up by chance
  static constexpr int kHeight = 61;

  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (noUsableGl()) return;
    ASSERT_TRUE(createFrameTarget(target, kWidth, kHeight));
    if (target.samples == 0) GTEST_SKIP() << "the driver draws no multisampled buffers";
    ASSERT_NE(target.resolveProgram, 0u) << "llvmpipe has GLSL 1.50, so the program resolves";
  }
  void TearDown() override {
    if (target.drawFramebuffer) destroyFrameTarget(target);
  }

  // Blended triangles of random colours and places: edges everywhere, so most pixels hold
  // samples that differ.
  void drawBusyFrame(unsigned seed) {
    bindFrameTarget(target);
    glViewport(0, 0, target.width, target.height);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLenum matrix : {GL_PROJECTION, GL_MODELVIEW}) {
      glMatrixMode(matrix);
      glLoadIdentity();
    }
    for (GLenum state : {GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST}) glDisable(state);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    for (int corner = 0; corner < 3 * 400; ++corner) {
      glColor4f(unit(random), unit(random), unit(random), unit(random));
      glVertex2f(unit(random) * 2 - 1, unit(random) * 2 - 1);
    }
    glEnd();
    glDisable(GL_BLEND);
  }

  // The resolve buffer as the driver's blit leaves it, for the lower-left width x height.
  std::vector<uint8_t> blitResolved(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return readFrameBgr(target);
  }

  void clearResolveBuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, target.resolveFramebuffer);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    bindFrameTarget(target);
  }

  FrameTarget target;
};

TEST_F(FrameTargetTest, ResolveGivesTheBytesOfTheDriversResolve) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    drawBusyFrame(seed);
    resolveFrameTarget(target);
    const std::vector<uint8_t> ours = readFrameBgr(target);
    clearResolveBuffer();
    const std::vector<uint8_t> drivers = blitResolved(kWidth, kHeight);
    ASSERT_EQ(ours.size(), drivers.size());
    size_t differing = 0;
    for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != drivers[i];
    EXPECT_EQ(differing, 0u) << "bytes of " << ours.size();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A window dragged to a new size re-creates the target each step: the programs stay, and
// the new buffers resolve as the driver does at their size.
TEST_F(FrameTargetTest, ANewSizeKeepsTheProgramsAndResolvesAtIt) {
  const uint32_t resolve = target.resolveProgram, copy = target.copyProgram;
  ASSERT_TRUE(createFrameTarget(target, kWidth + 20, kHeight - 10));
  EXPECT_EQ(target.resolveProgram, resolve);
  EXPECT_EQ(target.copyProgram, copy);
  EXPECT_EQ(target.width, kWidth + 20);
  drawBusyFrame(6);
  resolveFrameTarget(target);
  const std::vector<uint8_t> ours = readFrameBgr(target);
  clearResolveBuffer();
  EXPECT_TRUE(ours == blitResolved(target.width, target.height));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A frame can end with any state on: none of it may cut into the resolve, and all of it is
// there again afterwards. The area form resolves its corner only and keeps the bindings too.
TEST_F(FrameTargetTest, ResolveIgnoresAndKeepsTheFramesState) {
  drawBusyFrame(4);
  const std::vector<uint8_t> wanted = blitResolved(kWidth, kHeight);
  clearResolveBuffer();

  GLuint sideTexture = 0;
  glGenTextures(1, &sideTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sideTexture);
  glEnable(GL_SCISSOR_TEST);
  glScissor(2, 2, 3, 3);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_NEVER, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_ONE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);
  glEnable(GL_CLIP_PLANE0);
  const GLdouble nothing[4] = {0, 0, 0, -1};
  glClipPlane(GL_CLIP_PLANE0, nothing);
  glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
  glViewport(1, 2, 3, 4);
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);

  resolveFrameTarget(target);

  GLint active = 0, bound = 0, viewport[4] = {}, program = -1, draw = 0;
  GLboolean mask[4] = {};
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_EQ(active, GL_TEXTURE1);
  EXPECT_EQ(static_cast<GLuint>(bound), sideTexture);
  EXPECT_EQ(viewport[0], 1);
  EXPECT_EQ(viewport[3], 4);
  EXPECT_EQ(program, 0);
  GLint boundArray = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
  EXPECT_EQ(static_cast<GLuint>(boundArray), vertexArray);
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vertexArray);
  EXPECT_EQ(static_cast<GLuint>(draw), target.drawFramebuffer);
  EXPECT_TRUE(!mask[0] && mask[1] && !mask[2] && mask[3]);
  for (GLenum state : {GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_BLEND, GL_CULL_FACE, GL_CLIP_PLANE0}) {
    EXPECT_TRUE(glIsEnabled(state)) << state;
  }

  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  EXPECT_TRUE(readFrameBgr(target) == wanted);

  // The area form: only the corner changes, and both framebuffer bindings stay.
  clearResolveBuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.accumFramebuffer);
  resolveFrameTargetArea(target, 32, 16);
  GLint read = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  EXPECT_EQ(static_cast<GLuint>(read), target.accumFramebuffer);
  EXPECT_EQ(static_cast<GLuint>(draw), target.drawFramebuffer);
  const std::vector<uint8_t> corner = readFrameBgr(target);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = (static_cast<size_t>(y) * kWidth + x) * 3;
      const bool inside = x < 32 && y < 16;
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(corner[at + c], inside ? wanted[at + c] : 0) << x << ", " << y;
      }
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glDeleteTextures(1, &sideTexture);
  for (GLenum state : {GL_ALPHA_TEST, GL_BLEND, GL_CULL_FACE, GL_CLIP_PLANE0}) glDisable(state);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The window gets the finished frame as the blit gives it: at the frame's own size through
// the target's copy program, at another size stretched by the blit.
TEST_F(FrameTargetTest, FinishedFrameIsCopiedOutAsTheBlitCopiesIt) {
  ASSERT_NE(target.copyProgram, 0u);
  drawBusyFrame(5);
  resolveFrameTarget(target);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{kWidth, kHeight}, Size{2 * kWidth + 1, kHeight - 7}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    GLuint textures[2] = {}, framebuffers[2] = {};
    glGenTextures(2, textures);
    glGenFramebuffers(2, framebuffers);
    for (int i = 0; i < 2; ++i) {
      glBindTexture(GL_TEXTURE_2D, textures[i]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
    }
    copyFinishedFrame(target, framebuffers[0], size.width, size.height);
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    EXPECT_EQ(static_cast<GLuint>(read), target.resolveFramebuffer);
    EXPECT_EQ(static_cast<GLuint>(draw), framebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);

    std::vector<uint8_t> copied(static_cast<size_t>(size.width) * size.height * 4);
    std::vector<uint8_t> blitted(copied.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, blitted.data());
    EXPECT_TRUE(copied == blitted);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, framebuffers);
    glDeleteTextures(2, textures);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vantorix
