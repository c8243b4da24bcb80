#include "animation/FlightStages.h"

#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

// Flights are drawn and recorded once the flight recording exists; the stages already stand
// in the frame's stage table.
void drawFlightWindow(FrameContext&) {}
void recordFlightSample(FrameContext&, int) {}
void drawFlightMesh(FrameContext&, int) {}

void replayMotionTracks(FrameContext& frame) {
  traceStage(frame, "motionReplay");
  SceneState& scene = frame.scene;
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& slot = scene.slots[k];
    MotionTrack& track = scene.motionTracks[k];
    if (!flagOn(slot.flightPlaying)) continue;
    // A track never replays past what it can hold, whatever a scene file claimed.
    const int32_t length =
        track.replayLength < kMotionSamples ? track.replayLength : kMotionSamples;
    if (track.sampleIndex < 0 || track.sampleIndex >= kMotionSamples) track.sampleIndex = 0;
    if (length > 0) {
      for (int axis = 0; axis < 3; ++axis) {
        slot.position[axis] = static_cast<float>(track.samples[axis][track.sampleIndex]);
        slot.rotation[axis] = static_cast<float>(track.samples[3 + axis][track.sampleIndex]);
      }
    }
    if (!scene.timelinePlaying) track.sampleIndex += 1;
    if (track.sampleIndex >= length) track.sampleIndex = 0;
  }
}

void serveFlightRecordingControls(FrameContext& frame) {
  traceStage(frame, "flightRecordingControls");
}

void playCameraPath(FrameContext& frame) {
  traceStage(frame, "cameraPath");
}

}  // namespace vantorix
