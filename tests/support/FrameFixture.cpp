#include "support/FrameFixture.h"

#include <GL/gl.h>

#include "frame/FramePipeline.h"
#include "render/Projection.h"

namespace vantorix {

TextureName solidTexture(uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t texel[3] = {red, green, blue};
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
  return name;
}

void FrameFixture::SetUp() {
  HeadlessGlTest::SetUp();
  if (IsSkipped()) return;
  ASSERT_TRUE(createFrameTarget(target, kWidth, kHeight));
  replaceScene();
  applyProjection(scene->view, kWidth, kHeight);
}

void FrameFixture::replaceScene() {
  ModelStore* store = frame ? frame->store : nullptr;
  scene = makeSceneState();
  scene->view.clientWidth = kWidth;
  scene->view.clientHeight = kHeight;
  frame = std::make_unique<FrameContext>(FrameContext{*scene, shell, target});
  frame->trace = &trace;
  frame->pacing = false;
  frame->store = store;
}

void FrameFixture::TearDown() {
  if (target.drawFramebuffer) destroyFrameTarget(target);
}

const std::vector<std::string>& FrameFixture::runFrame() {
  trace.clear();
  renderFrame(*frame);
  return trace;
}

FrameFixture::Rgb FrameFixture::pixel(int x, int y) {
  const std::vector<uint8_t> bgr = readFrameBgr(target);
  const size_t at = (static_cast<size_t>(y) * target.width + x) * 3;
  return {bgr[at + 2], bgr[at + 1], bgr[at]};
}

}  // namespace vantorix
