// FrameTarget: the off-screen buffers every frame is drawn into.
//
//   draw      where the stages draw; multisampled (4, else 2 samples) where the driver allows
//   resolve   single-sample copy of the finished frame: read back by screenshots and video
//             export, presented by the window
//   accum     floating-point accumulation buffer for the jittered anti-aliasing passes
//
// The same target serves the window (inside the widget's context) and headless rendering
// (inside an EglContext), so both draw exactly the same picture.
#pragma once

#include <cstdint>
#include <vector>

namespace vantorix {

struct FrameTarget {
  int width = 0;                 // pixels
  int height = 0;                // pixels
  int samples = 0;               // samples of the draw buffers; 0 = not multisampled
  uint32_t drawFramebuffer = 0;  // GL names
  uint32_t drawColour = 0;
  uint32_t drawDepthStencil = 0;
  uint32_t resolveFramebuffer = 0;
  uint32_t resolveTexture = 0;
  uint32_t accumFramebuffer = 0;
  uint32_t accumTexture = 0;
};

// Creates (or re-creates at a new size) the buffers; false when the driver refuses even
// the single-sample form. Requires a current GL context.
bool createFrameTarget(FrameTarget& target, int width, int height);
void destroyFrameTarget(FrameTarget& target);

// Binds the draw buffers for drawing, with the viewport over the whole target.
void bindFrameTarget(const FrameTarget& target);

// Copies the draw buffers into the resolve buffer (the finished frame).
void resolveFrameTarget(const FrameTarget& target);

// Reads the finished frame as bottom-up rows of BGR bytes, width * 3 bytes a row.
std::vector<uint8_t> readFrameBgr(const FrameTarget& target);

// Accumulation: clear, add the current draw image with a weight, and write the sum back
// into the draw buffers multiplied by a factor.
void clearAccumulation(const FrameTarget& target);
void accumulatePass(const FrameTarget& target, float weight);
void returnAccumulation(const FrameTarget& target, float factor);

}  // namespace vantorix
