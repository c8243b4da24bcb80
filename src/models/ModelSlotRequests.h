// The requests a model page raises for its slot: built-in model choice, 3DS file, texture,
// add-on part. Served in the slot's place in the frame, whether or not the slot is shown.
#pragma once

namespace vantorix {

struct FrameContext;

void serveModelSlotRequests(FrameContext& frame, int slot);  // slot 0..7

}  // namespace vantorix
