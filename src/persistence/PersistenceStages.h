// Frame stage of the persistence subsystem: the built-in sequence request.
#pragma once

namespace vantorix {

struct FrameContext;

// Loads the requested built-in sequence (unless sequences are blocked) and clears the
// request, every frame.
void ServeSequenceRequest(FrameContext& frame);

}  // namespace vantorix
