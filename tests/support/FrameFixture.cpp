#include "support/FrameFixture.h"

#include <GL/gl.h>

#include "render/FramePipeline.h"
#include "render/Projection.h"

namespace vantorix {

void FrameFixture::SetUp() {
  HeadlessGlTest::SetUp();
  if (IsSkipped()) return;
  scene = makeSceneState();
  ASSERT_TRUE(createFrameTarget(target, kWidth, kHeight));
  scene->view.clientWidth = kWidth;
  scene->view.clientHeight = kHeight;
  applyProjection(scene->view, kWidth, kHeight);
  frame = std::make_unique<FrameContext>(FrameContext{*scene, shell, target});
  frame->trace = &trace;
  frame->pacing = false;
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
