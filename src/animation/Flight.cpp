/*
 * Records, replays and draws per-slot flights. While a slot flies, recordFlightSample appends its
 * position and rotation to the slot's motion track each frame, and drawFlightWindow and
 * drawFlightMesh draw the window frame and the model ahead of the eye. On Space,
 * serveFlightRecordingControls ends each flown slot through EndFlight, which hands over shots and
 * then samples so replayMotionTracks loops them. flightStartHandled makes the restart of earlier
 * flights happen once per flight, and flightHandedOver lets only the first end fix the replay
 * length.
 */
#include "animation/Flight.h"

#include <GL/gl.h>

#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "render/GlState.h"
#include "render/Lighting.h"
#include "render/RecordingBanner.h"
#include "render/StoreMesh.h"
#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

const char* const kFlightTrackFullNote =
    "The flight recording is full: nothing more is recorded. Press Space to end the flight.";

namespace {

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kWindowDistance = -12.0f;  // the window frame just ahead of the eye
constexpr float kMeshDistance = -400.0f;   // the flown model well ahead, nose away

bool validSlot(int slot) {
  return slot >= 0 && slot < kModelSlotCount;
}

// A replay never reads past what its track can hold, whatever a scene file claimed.
int32_t playableLength(const MotionTrack& track) {
  // Example: a length of -3 gives 0, and one above capacity gives kMotionSamples.
  if (track.replayLength < 0) return 0;
  return track.replayLength < kMotionSamples ? track.replayLength : kMotionSamples;
}

void handOverSamples(ModelSlot& slot, MotionTrack& track) {
  // Only the first hand-over turns the recorded count into the replay length. Later ones keep it
  // and only switch from flying to playing.
  if (flagOff(slot.flightHandedOver)) {
    track.replayLength = track.sampleIndex < kMotionSamples ? track.sampleIndex : kMotionSamples;
    track.sampleIndex = 0;
  }
  slot.flightHandedOver = kFlagOn;
  slot.flying = kFlagOff;
  slot.flightPlaying = kFlagOn;
}

// The shots of the flight loop from their first entry with it.
void handOverShots(SceneState& scene, int slot) {
  FlightPath& path = scene.flightPaths[slot];
  // Does nothing unless shots are being recorded. The count is capped at kFlightEntries and both
  // indices rewind so the shots replay from the start.
  if (!flagOn(path.shotRecording)) return;
  path.shotPlaying = kFlagOn;
  path.shotRecording = kFlagOff;
  path.shotCount = path.shotIndex < kFlightEntries ? path.shotIndex : kFlightEntries;
  path.shotIndex = 0;
  scene.slots[slot].bulletRing.ringIndex = 0;
}

// The flight hand-over both ends share: shots, then samples.
void endFlightRecording(SceneState& scene, int slot) {
  handOverShots(scene, slot);
  // Clearing this makes the slot's next flight restart the earlier flights again.
  scene.slots[slot].flightStartHandled = kFlagOff;
  handOverSamples(scene.slots[slot], scene.motionTracks[slot]);
}

// The squadron rule: whatever was flown before starts again with this flight.
void restartEarlierFlights(SceneState& scene, int flown) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (k == flown) continue;
    // Every other slot's index rewinds, but only recorded ones are set playing.
    if (flagOn(scene.slots[k].flightRecorded)) scene.slots[k].flightPlaying = kFlagOn;
    scene.motionTracks[k].sampleIndex = 0;
  }
}

// Rows 0..2 take position and rows 3..5 rotation, at column at, which the caller keeps below
// kMotionSamples.
void writeSample(MotionTrack& track, int32_t at, const ModelSlot& slot) {
  for (int axis = 0; axis < 3; ++axis) {
    track.samples[axis][at] = slot.position[axis];
    track.samples[3 + axis][at] = slot.rotation[axis];
  }
}

// The turns of the flown mesh by the slot's flip family and state: the right flips turn it
// about y by quarter turns, the up flips take quarter turns from x.
struct MeshTurn {
  float aboutY;
  float aboutZ;
  float aboutX;
};

// By default, z is rotation z plus 180 and x is rotation x minus 90. Right-flip families turn
// about y by 90 × state/2, so state 2 gives 90 and state 4 gives 180. Up families replace the x
// turn by their quarter state and otherwise keep the default.
MeshTurn flightMeshTurn(const ModelSlot& s) {
  MeshTurn turn{0.0f, s.rotation[2] + 180.0f, s.rotation[0] - 90.0f};
  if (s.flipFamily < flipFamilies::kUp) {
    turn.aboutY = 90.0f * (s.flipRightState / 2.0f);
    return turn;
  }
  if (selectorIs(s.flipUpState, flipStates::kOneQuarter)) turn.aboutX = s.rotation[0] - 180.0f;
  if (selectorIs(s.flipUpState, flipStates::kTwoQuarters)) turn.aboutX = s.rotation[0] - 270.0f;
  if (selectorIs(s.flipUpState, flipStates::kThreeQuarters)) turn.aboutX = s.rotation[0];
  return turn;
}

bool anySlotFlown(const SceneState& scene) {
  for (const ModelSlot& slot : scene.slots) {
    if (flagOn(slot.flying)) return true;
  }
  return false;
}

}  // namespace

void EndFlight(SceneState& scene, int slot, Shell* shell) {
  if (!validSlot(slot)) return;
  if (shell && shell->controlDeckOpen()) shell->showControlDeck();
  resetAllBreakUps(scene);
  endFlightRecording(scene, slot);
}

void endFlightsWithFullShotTracks(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    FlightPath& path = scene.flightPaths[k];
    // Acts once per flight: only while recording with the full flag still off, and only after
    // shotIndex has reached kShotTrackLimit. Setting the flag stops a repeat.
    if (!flagOff(path.shotTrackFull) || !flagOn(path.shotRecording)) continue;
    if (path.shotIndex < kShotTrackLimit) continue;
    path.shotTrackFull = kFlagOn;
    endFlightRecording(scene, k);
    scene.navigation.restorePoseRequest = kFlagOn;
  }
}

int32_t flightFrameCount(const SceneState& scene, int slot) {
  if (!validSlot(slot)) return 0;
  const MotionTrack& track = scene.motionTracks[slot];
  // During recording this is the count so far; after hand-over it is the replay length.
  return flagOn(scene.slots[slot].flightHandedOver) ? track.replayLength : track.sampleIndex;
}

// ---- frame stages ---------------------------------------------------------------------------

void drawFlightWindow(FrameContext& frame) {
  // Without a mesh store nothing is drawn.
  if (!frame.store) return;
  const SceneState& scene = frame.scene;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4fv(kWhite);
  bindPictureTexture(scene.slotsShared.flightWindowTexture);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The window uses slot 0's internal-colour setting, whichever slot is flown.
  setUpModelSurface(scene.slots[0].internalColoursOff, kWhite);
  applyFlightMeshLight(scene);
  glTranslatef(0.0f, 0.0f, kWindowDistance);
  glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
  DrawStoreMesh(scene, *frame.store, store::kWindowMesh);
}

void recordFlightSample(FrameContext& frame, int slot) {
  if (!validSlot(slot)) return;
  SceneState& scene = frame.scene;
  ModelSlot& s = scene.slots[slot];
  // The deck is hidden on every recorded frame while it is open.
  if (frame.shell.controlDeckOpen()) frame.shell.hideControlDeck();
  if (flagOff(s.flightStartHandled)) {
    restartEarlierFlights(scene, slot);
    s.flightStartHandled = kFlagOn;
  }
  // Cleared each frame so endFlightsWithFullShotTracks can still end this flight.
  scene.flightPaths[slot].shotTrackFull = kFlagOff;

  MotionTrack& track = scene.motionTracks[slot];
  if (track.sampleIndex < 0) track.sampleIndex = 0;
  // A negative index was repaired just above. A full track returns here on every later frame, so
  // the note shows only once.
  if (track.sampleIndex >= kMotionSamples) return;  // full: the flight goes on unrecorded
  writeSample(track, track.sampleIndex, s);
  track.sampleIndex += 1;
  if (track.sampleIndex == kMotionSamples) frame.shell.showStatus(kFlightTrackFullNote);
}

void drawFlightMesh(FrameContext& frame, int slot) {
  if (!validSlot(slot) || !frame.store) return;
  const SceneState& scene = frame.scene;
  const ModelSlot& s = scene.slots[slot];
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4fv(kWhite);
  bindPictureTexture(s.skinTexture);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  setUpModelSurface(s.internalColoursOff, kWhite);
  applyFlightMeshLight(scene);
  glTranslatef(0.0f, 0.0f, kMeshDistance);
  const MeshTurn turn = flightMeshTurn(s);
  glRotatef(turn.aboutY, 0.0f, 1.0f, 0.0f);
  glRotatef(turn.aboutZ, 0.0f, 0.0f, 1.0f);
  glRotatef(turn.aboutX, 1.0f, 0.0f, 0.0f);
  // Glass meshes are drawn additively and sphere-mapped.
  if (flagOn(s.glass)) {
    blendAdditive();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    setSphereMapModes();
  }
  // Steering the yaw by hand, slot 1's pilot looks out of the window without the model.
  if (slot == 0 && flagOn(scene.slotsShared.manualYaw)) return;
  DrawStoreMesh(scene, *frame.store, store::kFlightMesh);
}

void replayMotionTracks(FrameContext& frame) {
  traceStage(frame, "motionReplay");
  SceneState& scene = frame.scene;
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& slot = scene.slots[k];
    if (!flagOn(slot.flightPlaying)) continue;
    // The timeline owns the pose of every slot whose flight does not.
    if (scene.timelinePlaying && !flagOn(slot.modelFlying)) continue;
    MotionTrack& track = scene.motionTracks[k];
    const int32_t length = playableLength(track);
    // An empty recording leaves the slot where it is.
    if (length <= 0) continue;
    // An index outside the playable range restarts the replay from sample 0.
    if (track.sampleIndex < 0 || track.sampleIndex >= length) track.sampleIndex = 0;
    for (int axis = 0; axis < 3; ++axis) {
      slot.position[axis] = static_cast<float>(track.samples[axis][track.sampleIndex]);
      slot.rotation[axis] = static_cast<float>(track.samples[3 + axis][track.sampleIndex]);
    }
    track.sampleIndex += 1;
    // Each wrap restarts the slot's break-up with the loop.
    if (track.sampleIndex >= length) {
      track.sampleIndex = 0;
      resetBreakUp(slot);
    }
  }
}

void serveFlightRecordingControls(FrameContext& frame) {
  traceStage(frame, "flightRecordingControls");
  SceneState& scene = frame.scene;
  if (!anySlotFlown(scene)) return;
  drawRecordingBanner(scene.slotsShared.bannerTexture, BannerDepth::Untested);
  // The banner shows while any slot flies. Once ended, a slot's flying flag is off, so holding
  // Space for several frames ends it only once.
  if (!frame.shell.keyDown(keys::kSpace)) return;
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (flagOn(scene.slots[k].flying)) EndFlight(scene, k, &frame.shell);
  }
}

}  // namespace vantorix
