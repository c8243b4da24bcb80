// Frame stages of the flights and the camera path: flight window and mesh, flight samples,
// motion-track replay, recording controls, camera-path replay.
#pragma once

namespace vantorix {

struct FrameContext;

void drawFlightWindow(FrameContext& frame);  // while any slot is flown
void recordFlightSample(FrameContext& frame, int slot);
void drawFlightMesh(FrameContext& frame, int slot);
void replayMotionTracks(FrameContext& frame);
void serveFlightRecordingControls(FrameContext& frame);
void playCameraPath(FrameContext& frame);

}  // namespace vantorix
