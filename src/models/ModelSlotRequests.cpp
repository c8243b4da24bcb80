#include "models/ModelSlotRequests.h"

#include "render/FrameContext.h"

namespace vantorix {

// The model pages do not raise requests yet; the stage already stands in the frame's table.
void serveModelSlotRequests(FrameContext&, int) {}

}  // namespace vantorix
