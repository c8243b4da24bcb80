// A headless frame: scene record, headless shell, GL context and a small frame target, ready
// to run renderFrame and read pixels back.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectsRuntime.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "scene/SceneState.h"
#include "support/FrameArtefacts.h"
#include "support/HeadlessGl.h"

namespace vantorix {

// A one-texel RGB texture: complete for every filter, mipmapped or not; tests colour
// surfaces with it.
TextureName solidTexture(uint8_t red, uint8_t green, uint8_t blue);

class FrameFixture : public HeadlessGlTest {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override;
  void TearDown() override;

  // A new scene with the construction values in a new frame context, keeping the frame
  // target, the trace, the model store and the effects runtime.
  void replaceScene();

  // Runs one whole frame with the trace cleared first; returns the stages that ran.
  const std::vector<std::string>& runFrame();

  // RGB of the finished frame at (x, y), y counted from the bottom row. Any assertion that
  // fails after a frame was read leaves that frame in the test's artefact folder
  // (support/FrameArtefacts.h).
  struct Rgb {
    int r, g, b;
  };
  Rgb pixel(int x, int y);

  // Expects the frame at (x, y) within `tolerance` of `want` on every channel; a miss also
  // leaves the expected picture and the difference mask beside the frame. The failure is
  // reported at the caller's line.
  void expectPixelNear(int x, int y, Rgb want, int tolerance, const std::string& what,
                       const char* file = __builtin_FILE(), int line = __builtin_LINE());

  std::unique_ptr<SceneState> scene;
  HeadlessShell shell;
  FrameTarget target;
  std::vector<std::string> trace;
  std::unique_ptr<FrameContext> frame;
  // Emitters and fire from a fixed seed, with no sprites: tests give them what they need.
  std::unique_ptr<EffectsRuntime> effects = std::make_unique<EffectsRuntime>(1);

 private:
  friend class FrameFailureListener;

  // Writes the last frame read (and `expected`, if any) once per test; returns what the
  // failure message should add about the pictures.
  std::string keepFailedFrame(const ExpectedArea* expected);

  std::vector<uint8_t> lastFrame_;   // the frame pixel() read last, as readFrameBgr gives it
  std::filesystem::path artefacts_;  // this test's artefact folder, known from SetUp on
  bool frameKept_ = false;           // this test's pictures are written
};

}  // namespace vantorix
