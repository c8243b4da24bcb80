#include "animation/FlightStages.h"

#include "render/FrameContext.h"

namespace vantorix {

// NOTE: stands in the frame until the camera recording is built: its banner and stop key
// belong here, beside the model flights' (Flight.cpp).
void serveCameraRecordingControls(FrameContext&) {}

void playCameraPath(FrameContext& frame) {
  traceStage(frame, "cameraPath");
}

}  // namespace vantorix
