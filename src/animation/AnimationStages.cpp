/*
 * Frame stages for animation. renderTimelineFrame applies the key table's current frame to the
 * scene, chains the timeline, runs the pass loop with drawTimelinePass as its drawing step, then
 * the bullet pass and particles, and advances the timeline last. replayMotionTracks writes
 * recorded samples into the position and rotation of each slot whose flight is playing. The flight
 * window, sample, mesh, recording-control and camera-path stages only record their stage name,
 * with a 1-based slot number where one applies, through traceStage.
 */
#include "animation/AnimationStages.h"

#include "animation/Timeline.h"
#include "effects/EffectStages.h"
#include "environment/EnvironmentStages.h"
#include "models/ModelStages.h"
#include "render/FrameContext.h"
#include "render/FramePipeline.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The whole picture from the interpolated values: the drawing stages of the pass loop, with
// no flight window, no flight mesh and none of the file choosers.
void drawTimelinePass(FrameContext& frame) {
  SceneState& scene = frame.scene;
  captureMotionBlur(frame);
  setUpRadialBlur(frame);
  drawSkyBox(frame);
  drawTunnel(frame);
  drawTerrain(frame);
  drawPlanets(frame);
  applyWireframeSwitch(frame);
  // Slot 0 is drawn before the key fire and slots 1 onward after it; each static set's requests
  // are served right after that set is drawn.
  if (flagOn(scene.slots[0].slotShown)) drawModelSlot(frame, 0);
  drawKeyFire(frame);
  for (int slot = 1; slot < kModelSlotCount; ++slot) {
    if (flagOn(scene.slots[slot].slotShown)) drawModelSlot(frame, slot);
  }
  for (int set = 0; set < kStaticSetCount; ++set) {
    drawStaticSet(frame, set);
    serveStaticSetRequests(frame, set);
  }
  compositeBlur(frame);
  for (int slot = 0; slot < kModelSlotCount; ++slot) drawSlotFire(frame, slot);
}

}  // namespace

void drawFlightWindow(FrameContext& frame) {
  traceStage(frame, "flightWindow");
}

void recordFlightSample(FrameContext& frame, int slot) {
  traceStage(frame, "flightSample", slot + 1);
}

void drawFlightMesh(FrameContext& frame, int slot) {
  traceStage(frame, "flightMesh", slot + 1);
}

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
    // Checked before indexing, since a stored index outside 0..kMotionSamples-1 would read past
    // the samples.
    if (track.sampleIndex < 0 || track.sampleIndex >= kMotionSamples) track.sampleIndex = 0;
    if (length > 0) {
      for (int axis = 0; axis < 3; ++axis) {
        slot.position[axis] = static_cast<float>(track.samples[axis][track.sampleIndex]);
        slot.rotation[axis] = static_cast<float>(track.samples[3 + axis][track.sampleIndex]);
      }
    }
    // Rows 0..2 of samples feed position and rows 3..5 rotation; the index moves only while the
    // timeline is not playing and wraps at length: with length 3 it runs 0, 1, 2, then 3 becomes
    // 0, and with length 0 nothing is copied and it stays at 0.
    if (!scene.timelinePlaying) track.sampleIndex += 1;
    if (track.sampleIndex >= length) track.sampleIndex = 0;
  }
}

void renderTimelineFrame(FrameContext& frame) {
  traceStage(frame, "timelineFrame");
  SceneState& scene = frame.scene;
  ApplyTimelineFrame(scene, scene.keyframes.currentFrame, true);
  ChainTimeline(scene);
  runPassLoop(frame, drawTimelinePass);
  runTimelineBulletPass(frame);
  drawParticleSystems(frame);
  // Advanced last, so every stage above draws the frame that was applied at the start.
  AdvanceTimeline(scene);
}

void serveFlightRecordingControls(FrameContext& frame) {
  traceStage(frame, "flightRecordingControls");
}

void playCameraPath(FrameContext& frame) {
  traceStage(frame, "cameraPath");
}

}  // namespace vantorix
