#include "export/ExportStages.h"

#include "render/FrameContext.h"

namespace vantorix {

void serveVideoClipDeskRequest(FrameContext& frame) {
  traceStage(frame, "videoDeskRequest");
}

}  // namespace vantorix
