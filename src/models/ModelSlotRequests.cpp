#include "models/ModelSlotRequests.h"

#include "render/FrameContext.h"

namespace vantorix {

// The model pages do not raise requests yet; the stage already stands in the frame's table.
void serveModelSlotRequests(FrameContext&, int) {}

void serveLoadShinyRequest(SceneState&, ModelStore&, Shell&, int) {}
void serveLoadLightsRequest(SceneState&, ModelStore&, Shell&, int) {}
void serveMaterialTextureRequest(SceneState&, ModelStore&, Shell&, int) {}

}  // namespace vantorix
