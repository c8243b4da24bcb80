// Keyboard navigation, polled once a frame from the shell's key-state table.
#pragma once

namespace vantorix {

struct FrameContext;

void navigateKeyboard(FrameContext& frame);

}  // namespace vantorix
