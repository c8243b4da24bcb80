#include "animation/SequencePlayback.h"

#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

void rewindKeyFire(SceneState& scene) {
  scene.effects.keyFireIndex = 0;
  scene.effects.keyFireClicks = 0.0f;
  scene.slots[0].explosionFrame = 0;
  scene.slots[0].explosionTimer = 0.0f;
}

// A recording still running becomes the path that replays; a path handed over before keeps
// its length, so playing twice replays the same path.
void startCameraPath(SceneState& scene) {
  MotionTrack& track = cameraTrack(scene);
  CameraNavigation& nav = scene.navigation;
  if (flagOff(nav.cameraHandedOver)) {
    // The count may come from a scene file; the replay never reaches past the samples.
    track.replayLength = track.sampleIndex < 0                ? 0
                         : track.sampleIndex > kMotionSamples ? kMotionSamples
                                                              : track.sampleIndex;
    track.sampleIndex = 0;
  }
  nav.cameraHandedOver = kFlagOn;
  nav.restorePoseRequest = kFlagOn;
  nav.cameraRecording = kFlagOff;
  if (track.replayLength > 0) nav.cameraPlaying = kFlagOn;
  track.sampleIndex = 0;
}

void restartFlights(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (flagOn(scene.slots[k].flightRecorded)) scene.slots[k].flightPlaying = kFlagOn;
    scene.motionTracks[k].sampleIndex = 0;
  }
}

}  // namespace

void startSequencePlayback(SceneState& scene) {
  rewindKeyFire(scene);
  restartShotReplays(scene);
  resetAllBreakUps(scene);
  scene.keyframes.currentFrame = 0;
  startCameraPath(scene);
  restartFlights(scene);
  if (scene.keyframes.builtLength > 0) scene.timelinePlaying = true;
}

}  // namespace vantorix
