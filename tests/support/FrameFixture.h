// A headless frame: scene record, headless shell, GL context and a small frame target, ready
// to run renderFrame and read pixels back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "scene/SceneState.h"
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
  // target, the trace and the model store.
  void replaceScene();

  // Runs one whole frame with the trace cleared first; returns the stages that ran.
  const std::vector<std::string>& runFrame();

  // RGB of the finished frame at (x, y), y counted from the bottom row.
  struct Rgb {
    int r, g, b;
  };
  Rgb pixel(int x, int y);

  std::unique_ptr<SceneState> scene;
  HeadlessShell shell;
  FrameTarget target;
  std::vector<std::string> trace;
  std::unique_ptr<FrameContext> frame;
};

}  // namespace vantorix
