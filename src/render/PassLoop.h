// PassLoop: the anti-aliasing passes of one picture.
#pragma once

#include <functional>

namespace vantorix {

struct FrameContext;

// Runs `body` once per anti-aliasing pass (once with anti-aliasing off) into the frame
// target: each pass clears colour and depth, sets the jittered projection and is added into
// the accumulation buffer with weight 1/passes; afterwards the sum is returned to the draw
// buffers and GL is flushed. frame.pass and frame.passCount say which pass is drawing.
void runPassLoop(FrameContext& frame, const std::function<void(FrameContext&)>& body);

}  // namespace vantorix
