/*
 * Starts, ends and stops the camera's recorded path and advances it once per frame.
 * instantCameraRecord resets the camera track index and raises the recording flag. cameraFrameEnd
 * then steps the index each frame and ends the recording on Space or when the track fills.
 * endCameraRecording turns the recorded count into the replay length and switches to playing.
 * stopSequences halts camera, flights, shots and the timeline. Recorded flights restart with the
 * camera only while playModelsWithCamera is on.
 */
#include "animation/CameraRecording.h"

#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "render/RecordingBanner.h"
#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

const char* const kCameraTrackFullNote =
    "The camera recording is full: it has ended and now replays.";

namespace {

// Tracks are stored zero-based, so channel 93 lives in tracks[92].
constexpr int kFirstSliderChannel = 93;  // "Move Camera left/right" .. "Move Camera on Z Axis"
constexpr int kLastSliderChannel = 97;

// Zeroes both the live slider values and their keyframe initial values, so the new recording
// starts from an unshifted camera.
void zeroCameraSliders(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  nav.cameraSliderHeading = 0.0f;
  nav.cameraSliderPitch = 0.0f;
  for (float& offset : nav.cameraOffset) offset = 0.0f;
  for (int channel = kFirstSliderChannel; channel <= kLastSliderChannel; ++channel)
    scene.keyframes.tracks[channel - 1].initial = 0.0f;
}

// Shots already recorded replay with the new camera path; slots that never fired stay quiet.
void restartRecordedShots(SceneState& scene) {
  // Slots whose shotCount is zero or negative keep their shot state untouched.
  for (int k = 0; k < kModelSlotCount; ++k) {
    FlightPath& shots = scene.flightPaths[k];
    if (shots.shotCount <= 0) continue;
    shots.shotPlaying = kFlagOn;
    shots.shotRecording = kFlagOff;
    shots.shotIndex = 0;
    scene.slots[k].bulletRing.ringIndex = 0;
  }
}

// Every slot's track index is rewound, but only slots with a recorded flight are set playing.
void restartFlightsWithCamera(SceneState& scene) {
  if (!flagOn(scene.navigation.playModelsWithCamera)) return;
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (flagOn(scene.slots[k].flightRecorded)) scene.slots[k].flightPlaying = kFlagOn;
    scene.motionTracks[k].sampleIndex = 0;
  }
}

// With both flags on, the index would advance by two a frame.
void advanceCameraPath(SceneState& scene) {
  const CameraNavigation& nav = scene.navigation;
  MotionTrack& track = cameraTrack(scene);
  if (flagOn(nav.cameraRecording)) track.sampleIndex += 1;
  if (flagOn(nav.cameraPlaying)) track.sampleIndex += 1;
}

}  // namespace

void instantCameraRecord(SceneState& scene, Shell* shell) {
  CameraNavigation& nav = scene.navigation;
  if (flagOn(nav.slidersMoved)) zeroCameraSliders(scene);
  // Cleared here, so only slider moves after this recording started cause the next one to zero
  // them.
  nav.slidersMoved = kFlagOff;
  scene.sequencesBlocked = 2;
  if (shell) shell->hideControlDeck();
  if (flagOn(scene.effects.bulletsOn)) {
    resetAllBreakUps(scene);
    restartRecordedShots(scene);
  }
  nav.manualCameraActive = kFlagOn;
  nav.cameraRecording = kFlagOn;
  cameraTrack(scene).sampleIndex = 0;
  nav.cameraPlaying = kFlagOff;
  nav.savePoseRequest = kFlagOn;
  restartFlightsWithCamera(scene);
  // Clearing the hand-over flag lets the next endCameraRecording take this recording's length.
  nav.cameraHandedOver = kFlagOff;
  if (scene.keyframes.builtLength > 0) scene.timelinePlaying = true;
}

void endCameraRecording(SceneState& scene, Shell* shell) {
  CameraNavigation& nav = scene.navigation;
  if (shell && shell->controlDeckOpen()) shell->showControlDeck();
  resetAllBreakUps(scene);
  MotionTrack& track = cameraTrack(scene);
  // Only the first end after a recording fixes the length. A repeated end keeps it and only
  // re-raises the play and restore flags.
  if (flagOff(nav.cameraHandedOver)) {
    // Clamps the recorded count into 0..kMotionSamples, so a negative index gives an empty path
    // and an overrun gives a full one.
    const int32_t samples = track.sampleIndex < 0                ? 0
                            : track.sampleIndex > kMotionSamples ? kMotionSamples
                                                                 : track.sampleIndex;
    scene.exportSettings.settingsFrameCount = static_cast<float>(samples);
    track.replayLength = samples;
    track.sampleIndex = 0;
  }
  nav.cameraHandedOver = kFlagOn;
  nav.restorePoseRequest = kFlagOn;
  nav.cameraRecording = kFlagOff;
  nav.cameraPlaying = kFlagOn;
  restartFlightsWithCamera(scene);
}

void stopSequences(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  for (int k = 0; k < kModelSlotCount; ++k) {
    FlightPath& shots = scene.flightPaths[k];
    shots.shotPlaying = kFlagOff;
    shots.shotRecording = kFlagOff;
    shots.shotIndex = 0;
    scene.slots[k].bulletRing.ringIndex = 0;
  }
  nav.yawRate = 0.0f;
  scene.chainingOff = kFlagOn;
  cameraTrack(scene).sampleIndex = 0;
  nav.cameraRecording = kFlagOff;
  nav.cameraPlaying = kFlagOff;
  for (int k = 0; k < kModelSlotCount; ++k) {
    scene.slots[k].flightPlaying = kFlagOff;
    scene.motionTracks[k].sampleIndex = 0;
  }
  // The timeline flag is touched only when a timeline is built, which mirrors instantCameraRecord.
  if (scene.keyframes.builtLength > 0) scene.timelinePlaying = false;
  nav.forwardSpeed = 0.0f;
  nav.strafeSpeed = 0.0f;
}

void cameraFrameEnd(FrameContext& frame) {
  traceStage(frame, "cameraPath");
  SceneState& scene = frame.scene;
  // Advancing first means the full check sees the index on the same frame it reaches the track's
  // capacity.
  advanceCameraPath(scene);
  if (!flagOn(scene.navigation.cameraRecording)) return;
  drawRecordingBanner(scene.slotsShared.bannerTexture, BannerDepth::Untested);
  // The track holds no more samples: the recording ends as the space bar would end it.
  const bool full = cameraTrack(scene).sampleIndex >= kMotionSamples;
  // A full track ends the recording without Space, and only that case shows the note.
  if (!full && !frame.shell.keyDown(keys::kSpace)) return;
  endCameraRecording(scene, &frame.shell);
  if (full) frame.shell.showStatus(kCameraTrackFullNote);
}

}  // namespace vantorix
