/*
 * Builds each frame test on the shared headless context and keeps the frame behind a failed check.
 * SetUp clears the test's artefact folder, hooks a process-wide failure listener and marks itself
 * in gRunningFixture before building the target and scene. pixel() rereads the whole frame into
 * lastFrame_ on each call, and any later failure, whether from expectPixelNear or heard by the
 * listener, writes that frame once through keepFailedFrame.
 */
#include "support/FrameFixture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "frame/FramePipeline.h"
#include "render/Projection.h"

namespace vantorix {

namespace {

// Set in SetUp and cleared in TearDown; while it is null the listener ignores failures.
FrameFixture* gRunningFixture = nullptr;  // the frame test under way, if any

}  // namespace

// Hears every failed assertion as it is reported, while the frame it was about is still the
// last one read. WARNING: GoogleTest holds its lock during OnTestPartResult; nothing called
// from there may ask GoogleTest anything (current_test_info() would wait forever).
class FrameFailureListener : public ::testing::EmptyTestEventListener {
 public:
  // SetUp runs for every test, but the listener must be appended only once; GoogleTest owns it
  // after Append.
  static void listen() {
    static bool added = false;
    if (added) return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FrameFailureListener);
    added = true;
  }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || !gRunningFixture) return;
    // Empty when expectPixelNear has already kept the pictures; printf is used because GoogleTest
    // may not be asked anything here.
    const std::string where = gRunningFixture->keepFailedFrame(nullptr);
    if (!where.empty()) std::printf("%s\n", where.c_str());
  }
};

TextureName solidTexture(uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t texel[3] = {red, green, blue};
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows of 3 bytes do not meet the default alignment of 4; this setting and the texture binding
  // stay in force after return.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
  return name;
}

void FrameFixture::SetUp() {
  HeadlessGlTest::SetUp();
  if (noUsableGl()) return;
  // Pictures of an earlier failed run of this test would only mislead.
  artefacts_ = artefactFolder();
  std::error_code ignored;
  std::filesystem::remove_all(artefacts_, ignored);
  FrameFailureListener::listen();
  gRunningFixture = this;
  ASSERT_TRUE(createFrameTarget(target, kWidth, kHeight));
  replaceScene();
  applyProjection(scene->view, kWidth, kHeight);
}

void FrameFixture::replaceScene() {
  // Taken before frame is replaced so that the model store carries over; it is null on the first
  // call.
  ModelStore* store = frame ? frame->store : nullptr;
  scene = makeSceneState();
  scene->view.clientWidth = kWidth;
  scene->view.clientHeight = kHeight;
  frame = std::make_unique<FrameContext>(FrameContext{*scene, shell, target});
  frame->trace = &trace;
  frame->pacing = false;
  frame->store = store;
  frame->effectsRuntime = effects.get();
}

void FrameFixture::TearDown() {
  if (gRunningFixture == this) gRunningFixture = nullptr;
  if (target.drawFramebuffer) destroyFrameTarget(target);
}

const std::vector<std::string>& FrameFixture::runFrame() {
  trace.clear();
  renderFrame(*frame);
  return trace;
}

FrameFixture::Rgb FrameFixture::pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= target.width || y >= target.height) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the " << target.width << "x"
                  << target.height << " frame";
    return {-1, -1, -1};
  }
  lastFrame_ = readFrameBgr(target);
  // Rows are bottom first, 3 bytes per pixel in BGR order: (2, 1) in the 64-wide frame starts at
  // (1 * 64 + 2) * 3 = 198, so red is byte 200 and blue is byte 198.
  const size_t at = (static_cast<size_t>(y) * target.width + x) * 3;
  return {lastFrame_[at + 2], lastFrame_[at + 1], lastFrame_[at]};
}

void FrameFixture::expectPixelNear(int x, int y, Rgb want, int tolerance, const std::string& what,
                                   const char* file, int line) {
  const Rgb got = pixel(x, y);
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)) return;
  ExpectedArea area;
  area.x = x;
  area.y = y;
  area.r = want.r;
  area.g = want.g;
  area.b = want.b;
  area.tolerance = tolerance;
  // Kept before the failure is added so that the listener, run inside ADD_FAILURE_AT, finds
  // frameKept_ set and stays quiet.
  const std::string pictures = keepFailedFrame(&area);
  ADD_FAILURE_AT(file, line) << what << " at (" << x << ", " << y << "): got " << got.r << ","
                             << got.g << "," << got.b << " want " << want.r << "," << want.g << ","
                             << want.b << " within " << tolerance << (pictures.empty() ? "" : "; ")
                             << pictures;
}

std::string FrameFixture::keepFailedFrame(const ExpectedArea* expected) {
  if (frameKept_ || lastFrame_.empty() || artefacts_.empty()) return {};
  // Set before writing, so a failed write is not tried again.
  frameKept_ = true;
  std::string error;
  if (!writeFrameArtefacts(artefacts_, uprightRgb(lastFrame_, target.width, target.height),
                           expected, error)) {
    return "the frame could not be kept: " + error;
  }
  return "frame pictures in " + artefacts_.string();
}

}  // namespace vantorix
