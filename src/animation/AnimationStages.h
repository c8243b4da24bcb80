// Frame stages of the animation: flight window and mesh, motion-track replay, timeline
// frame, recording controls, camera-path replay.
#pragma once

namespace vantorix {

struct FrameContext;

void drawFlightWindow(FrameContext& frame);  // while any slot is flown
void recordFlightSample(FrameContext& frame, int slot);
void drawFlightMesh(FrameContext& frame, int slot);
void replayMotionTracks(FrameContext& frame);
void renderTimelineFrame(FrameContext& frame);
void serveFlightRecordingControls(FrameContext& frame);
void playCameraPath(FrameContext& frame);

}  // namespace vantorix
