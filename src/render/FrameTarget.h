// FrameTarget: the off-screen buffers every frame is drawn into.
//
//   draw      where the stages draw; multisampled (4, else 2 samples) where the driver allows
//   resolve   single-sample copy of the finished frame: read back by screenshots and video
//             export, presented by the window. A multisampled frame is resolved by a program
//             of ours that averages each pixel's samples in the order the driver's own
//             resolve does, so the bytes are the same; Mesa keeps that program in its shader
//             cache, where llvmpipe compiles its resolve anew in every process (about 60 ms
//             of the first frame), and it runs in a third of the time.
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
  uint32_t drawColour = 0;       // a multisampled texture when resolveProgram is set, else a
                                 // renderbuffer
  uint32_t drawDepthStencil = 0;
  uint32_t resolveFramebuffer = 0;
  uint32_t resolveTexture = 0;
  uint32_t accumFramebuffer = 0;
  uint32_t accumTexture = 0;
  uint32_t resolveProgram = 0;      // 0: resolved by a framebuffer blit
  uint32_t copyProgram = 0;         // copies the finished frame out; 0: a blit does
  uint32_t resolveVertexArray = 0;  // the empty vertex array both programs draw from
};

// Creates (or re-creates at a new size) the buffers; false when the driver refuses even
// the single-sample form. A re-creation keeps the programs. Requires a current GL context,
// the one the target was made in.
bool createFrameTarget(FrameTarget& target, int width, int height);
void destroyFrameTarget(FrameTarget& target);

// Binds the draw buffers for drawing, with the viewport over the whole target.
void bindFrameTarget(const FrameTarget& target);

// Copies the draw buffers into the resolve buffer (the finished frame), leaving the draw
// buffers bound.
void resolveFrameTarget(const FrameTarget& target);

// Copies the lower-left width x height pixels of the draw buffers into the resolve buffer.
// Leaves every GL state as it found it, the framebuffer bindings included.
void resolveFrameTargetArea(const FrameTarget& target, int width, int height);

// Copies the finished frame into `framebuffer` (a window's), stretched to width x height by
// the nearest pixel. Leaves the resolve buffer bound for reading and `framebuffer` for
// drawing. At the target's own size a program of the target copies it, for the reason the
// resolve is one: the blit compiles its shader anew in every process.
void copyFinishedFrame(const FrameTarget& target, uint32_t framebuffer, int width, int height);

// Reads the finished frame as bottom-up rows of BGR bytes, width * 3 bytes a row.
std::vector<uint8_t> readFrameBgr(const FrameTarget& target);

// Accumulation: clear, add the current draw image with a weight, and write the sum back
// into the draw buffers multiplied by a factor.
void clearAccumulation(const FrameTarget& target);
void accumulatePass(const FrameTarget& target, float weight);
void returnAccumulation(const FrameTarget& target, float factor);

}  // namespace vantorix
