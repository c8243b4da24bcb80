// Frame stages of the camera path: its recording controls and its replay. The model flights'
// stages are in Flight.h.
#pragma once

namespace vantorix {

struct FrameContext;

// The camera recording's banner and stop key (the camera half of the recording controls).
void serveCameraRecordingControls(FrameContext& frame);
void playCameraPath(FrameContext& frame);

}  // namespace vantorix
