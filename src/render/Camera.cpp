/*
 * Builds the camera's orientation from heading, pitch and roll quaternions and applies it, with
 * the camera position, to the GL model-view matrix. stepCamera is the single path. It rebuilds the
 * quaternions and direction and refreshes derived navigation values. It serves pending requests
 * and moves the camera when the time is Moves. It also couples flown, chased and shooting model
 * slots and steps the recorded camera path. All of this state lives in SceneState, and the order
 * of stepCamera's steps decides which request or override has the last word. applyCamera adds the
 * GL calls, and the FrameContext overload lets only the last anti-aliasing pass move.
 */
#include "render/Camera.h"

#include <GL/gl.h>

#include <cmath>

#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "scene/BreakUp.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr float kPi = 3.14159265358979f;

// One turn either way brings an angle beyond +-360 back.
float wrapOneTurn(float degrees) {
  // Only one turn is taken off: 370 becomes 10 and -400 becomes -40, but 730 becomes 370.
  if (degrees > 360.0f) return degrees - 360.0f;
  if (degrees < -360.0f) return degrees + 360.0f;
  return degrees;
}

bool upsideDown(float pitch) {
  // Both signs are tested because pitch can lie anywhere in (-360, 360); exactly 90 or 270 counts
  // as upright.
  return (pitch > 90.0f && pitch < 270.0f) || (pitch > -270.0f && pitch < -90.0f);
}

float nonZeroDivisor(float count) {
  // A count of 0 divides as 1, and any other count divides as itself.
  return count == 0.0f ? 1.0f : count;
}

void orientationQuaternions(SceneCamera& camera) {
  // The axes are unit axes, so these quaternions are unit quaternions and quaternionToMatrix
  // yields pure rotations.
  camera.pitchQuat = quaternionFromAxisAngle(1, 0, 0, camera.pitchDegrees);
  camera.headingQuat = quaternionFromAxisAngle(0, 1, 0, camera.headingDegrees);
  camera.rollQuat = quaternionFromAxisAngle(0, 0, 1, camera.rollDegrees);
}

// The direction takes its height from the pitch alone and its ground components from
// heading x pitch, scaled by the velocity.
void updateDirection(SceneCamera& camera) {
  float pitchMatrix[16];
  float groundMatrix[16];
  quaternionToMatrix(camera.pitchQuat, pitchMatrix);
  // Entries 8, 9 and 10 form the third column, the rotated z axis. With heading 0, pitch 0 and
  // velocity 2, the direction is (0, 0, 2); pitch 90 alone makes its height -2.
  quaternionToMatrix(quaternionProduct(camera.headingQuat, camera.pitchQuat), groundMatrix);
  camera.direction[0] = groundMatrix[8] * camera.velocity;
  camera.direction[1] = pitchMatrix[9] * camera.velocity;
  camera.direction[2] = groundMatrix[10] * camera.velocity;
}

void followSkyBox(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  // The sky box turns at a fifth of the camera's angles, against the heading: heading 50 gives -10
  // and pitch 50 gives 10.
  const float heading = scene.camera.headingDegrees * -0.2f;
  const float pitch = scene.camera.pitchDegrees * 0.2f;
  if (flagOn(nav.skyBoxFollows)) {
    // Subtracting the base recorded while following was off starts the follow from no rotation.
    nav.skyBoxTurn[0] = heading - nav.skyBoxTurnBase[0];
    nav.skyBoxTurn[1] = pitch - nav.skyBoxTurnBase[1];
  } else if (flagOff(nav.skyBoxFollows)) {
    // Turning the follow on later starts from no rotation.
    nav.skyBoxTurnBase[0] = heading;
    nav.skyBoxTurnBase[1] = pitch;
  }
}

// The ranges share their ends; checked in this order, the later range takes a shared end.
float quadrantOf(float roll) {
  float quadrant = 0.0f;
  // Roll 90 lands in quadrant 2 and 180 in quadrant 3, because later tests overwrite shared ends;
  // a roll beyond -359 or 360 matches no range and gives 0.
  if ((roll >= 0.0f && roll <= 90.0f) || (roll >= -90.0f && roll <= 0.0f)) quadrant = 0.0f;
  if (roll >= 90.0f && roll <= 180.0f) quadrant = 2.0f;
  if (roll >= 180.0f && roll <= 270.0f) quadrant = 3.0f;
  if (roll >= 270.0f && roll <= 360.0f) quadrant = 4.0f;
  if (roll >= -180.0f && roll <= -90.0f) quadrant = 5.0f;
  if (roll >= -270.0f && roll <= -180.0f) quadrant = 6.0f;
  if (roll >= -359.0f && roll <= -270.0f) quadrant = 7.0f;
  return quadrant;
}

void updateRollQuadrant(SceneState& scene) {
  float& roll = scene.camera.rollDegrees;
  scene.navigation.rollQuadrant = quadrantOf(roll);
  // At +-359 or beyond, the roll and its quadrant restart from 0.
  if (roll >= 359.0f || roll <= -359.0f) {
    roll = 0.0f;
    scene.navigation.rollQuadrant = 0.0f;
  }
}

void serveCameraRequests(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  SceneCamera& camera = scene.camera;
  if (takeRequest(nav.cameraDepthRequest)) {
    // The depth request puts the camera at z = -50 and sets cameraDepthServed for whoever asked.
    camera.position[2] = -50.0f;
    nav.cameraDepthServed = kFlagOn;
  }
  if (flagOn(nav.cameraResetRequest)) {
    camera.position[0] = camera.position[1] = camera.position[2] = 0.0f;
    camera.headingDegrees = 0.0f;
    camera.pitchDegrees = 0.0f;
  }
  // The reset flag is cleared on every application whether or not it was set, so a reset acts on
  // exactly one application.
  nav.cameraResetRequest = kFlagOff;
}

void setPosition(SceneCamera& camera, const float position[3]) {
  for (int i = 0; i < 3; ++i) camera.position[i] = position[i];
}

void moveAlongDirection(SceneState& scene) {
  SceneCamera& camera = scene.camera;
  const float* d = camera.direction;
  // Strafe mode swaps x and z and negates the new x, a quarter turn sideways: direction (0, 0, 2)
  // moves x by -2 instead of z by 2.
  if (flagOff(scene.navigation.strafeMode)) {
    for (int i = 0; i < 3; ++i) camera.position[i] += d[i];
  } else if (flagOn(scene.navigation.strafeMode)) {
    camera.position[0] -= d[2];
    camera.position[1] += d[1];
    camera.position[2] += d[0];
  }
}

void servePoseRequests(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  SceneCamera& camera = scene.camera;
  float* pose = nav.flightStartPose;
  // Save runs before restore, so both requests in one application store the pose, restore that
  // same pose and stop the forward speed.
  if (flagOn(nav.savePoseRequest)) {
    for (int i = 0; i < 3; ++i) pose[i] = camera.position[i];
    pose[3] = camera.headingDegrees;
    pose[4] = camera.pitchDegrees;
  }
  if (flagOn(nav.restorePoseRequest)) {
    for (int i = 0; i < 3; ++i) camera.position[i] = pose[i];
    camera.headingDegrees = pose[3];
    camera.pitchDegrees = pose[4];
    nav.forwardSpeed = 0.0f;
  }
  nav.savePoseRequest = kFlagOff;
  nav.restorePoseRequest = kFlagOff;
}

// Where a flown slot's pitch goes and which rotation axis it banks on, by its flip state.
struct FlightAxes {
  int pitchAxis;  // -1: the flip state names no choice, the slot is neither pitched nor banked
  // +1 or -1, multiplying the camera's pitch before it is stored on pitchAxis.
  float pitchSign;
  // The rotation index bankFlownSlot adjusts.
  int bankAxis;
};

FlightAxes flightAxes(const ModelSlot& slot) {
  if (selectorIs(slot.flipFamily, flipFamilies::kUp)) return {0, 1.0f, 2};  // any state
  const float state = slot.flipRightState;
  if (selectorIs(state, flipStates::kNoTurn)) return {0, 1.0f, 2};
  // A quarter turn moves the pitch onto z, negated, and banks about x; three quarters does the
  // same with the sign kept.
  if (selectorIs(state, flipStates::kOneQuarter)) return {2, -1.0f, 0};
  if (selectorIs(state, flipStates::kTwoQuarters)) return {0, -1.0f, 2};
  if (selectorIs(state, flipStates::kThreeQuarters)) return {2, 1.0f, 0};
  return {-1, 0.0f, -1};
}

void bankFlownSlot(SceneState& scene, float& bank) {
  const CameraNavigation& nav = scene.navigation;
  if (flagOn(scene.slotsShared.manualYaw)) {
    // With manual yaw the bank is set outright from the yaw rate minus the camera roll, with no
    // clamp or drift.
    bank = nav.yawRate - scene.camera.rollDegrees;
    return;
  }
  const bool bullets = flagOn(scene.effects.bulletsOn);
  const float d = bankingDivisor(scene);
  // Bullets make the bank ten times slower, at 0.05 and 0.01 instead of 0.5 and 0.1, each further
  // divided by the banking divisor.
  const float t = bullets ? 0.05f : 0.5f;
  const float r = bullets ? 0.01f : 0.1f;
  // Mouse input tilts the bank only within +-45: bank 40 with input 20 and divisor 1 becomes 40 -
  // 10 = 30; the clamps below then hold it inside the range.
  if (bank >= -45.0f && bank <= 45.0f) bank -= nav.mouseHeadingInput * t / d;
  if (bank < -45.0f) bank = -45.0f;
  if (bank > 45.0f) bank = 45.0f;
  // Drifts back towards level.
  if (bank >= 0.0f) bank -= r / d;
  if (bank <= 0.0f) bank += r / d;
}

void followCamera(SceneState& scene, ModelSlot& slot, CameraTime time) {
  const SceneCamera& camera = scene.camera;
  slot.position[0] = camera.position[0];
  slot.position[1] = camera.position[1];
  // The slot's depth comes from cameraDepth, which stepCamera computed from the direction before
  // any movement, not from the camera's z.
  slot.position[2] = scene.navigation.cameraDepth;
  slot.rotation[1] = -camera.headingDegrees;
  const FlightAxes axes = flightAxes(slot);
  // A flip state that names no choice leaves the slot placed and turned by the heading, but
  // neither pitched nor banked.
  if (axes.pitchAxis < 0) return;
  slot.rotation[axes.pitchAxis] = axes.pitchSign * camera.pitchDegrees;
  // Banking changes only on moving applications, so held anti-aliasing passes draw the same bank.
  if (!flagOn(slot.stopBanking) && time == CameraTime::Moves) {
    bankFlownSlot(scene, slot.rotation[axes.bankAxis]);
  }
}

// Aims the ring entry the slot's next shot will use.
void aimNextBullet(SceneState& scene, int k) {
  ModelSlot& slot = scene.slots[k];
  BulletRing& ring = slot.bulletRing;
  // An out-of-range ring index falls back to entry 0 instead of reading outside the ring.
  const int entry = (ring.ringIndex >= 0 && ring.ringIndex < kRingSize) ? ring.ringIndex : 0;
  Bullet& bullet = ring.bullets[entry];
  const SceneCamera& camera = scene.camera;
  // The muzzle, heading and pitch follow the camera only while this slot's flight path records
  // shots; the bank changes either way.
  if (flagOn(scene.flightPaths[k].shotRecording)) {
    ring.muzzle[0] = camera.position[0];
    ring.muzzle[1] = camera.position[1];
    ring.muzzle[2] = scene.navigation.cameraDepth;
    bullet.heading = -camera.headingDegrees;
    bullet.pitch = camera.pitchDegrees;
  }
  const float d = bankingDivisor(scene);
  bullet.bank -= scene.navigation.mouseHeadingInput * 0.25f / d;
  // Clamping to 44 instead of 45 puts the bank one degree inside the range.
  if (bullet.bank <= -45.0f) bullet.bank = -44.0f;
  if (bullet.bank >= 45.0f) bullet.bank = 44.0f;
  // The bullet's bank drifts towards level by 0.01 per application, divided like the slot's own
  // bank.
  const float s = 0.01f / d;
  if (bullet.bank >= 0.0f) bullet.bank -= s;
  if (bullet.bank <= 0.0f) bullet.bank += s;
}

void coupleFlownSlots(SceneState& scene, CameraTime time) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (!flagOn(scene.slots[k].flying)) continue;
    followCamera(scene, scene.slots[k], time);
    // A bullet is aimed only when bullets are on and the application moves.
    if (flagOn(scene.effects.bulletsOn) && time == CameraTime::Moves) aimNextBullet(scene, k);
  }
}

// The last chased slot wins.
void chaseSlots(SceneState& scene) {
  const CameraNavigation& nav = scene.navigation;
  for (const ModelSlot& slot : scene.slots) {
    if (!flagOn(slot.chaseShip)) continue;
    // The camera is offset from the slot by 100 times the strafe and forward speeds, and its z
    // subtracts the slot's z.
    scene.camera.position[0] = nav.strafeSpeed * 100.0f + slot.position[0];
    scene.camera.position[1] = slot.position[1];
    scene.camera.position[2] = nav.forwardSpeed * 100.0f - slot.position[2];
  }
}

void followCameraControl(SceneState& scene) {
  const CameraNavigation& nav = scene.navigation;
  // The camera-control sliders set heading and pitch only while free turning is off, overriding
  // any turn made earlier in this application.
  if (!flagOff(nav.freeTurning)) return;
  scene.camera.headingDegrees = nav.cameraSliderHeading;
  scene.camera.pitchDegrees = nav.cameraSliderPitch;
}

// The keyframe table's camera position channels are the camera's own position (the channel
// table maps them there), so "mirroring" the position into them while the timeline is
// stopped needs no copy. What the channels held for this application is the position it
// started with: during playback the timeline wrote the frame's keyed position there.
void mirrorTimeline(SceneState& scene, const float keyedPosition[3]) {
  if (!scene.timelinePlaying) return;
  if (!flagOff(scene.navigation.manualCameraActive)) return;
  scene.slots[0].flying = kFlagOff;
  // During playback with no manual camera, the first slot stops flying and the camera returns to
  // its entry position, undoing this application's movement.
  setPosition(scene.camera, keyedPosition);
}

void recordCameraSample(SceneState& scene) {
  MotionTrack& track = cameraTrack(scene);
  const int i = track.sampleIndex;
  if (i < 0 || i >= kMotionSamples) return;  // a full track takes no more samples
  const SceneCamera& camera = scene.camera;
  // Rows 0 to 2 hold the position and rows 3 to 5 hold heading, pitch and roll, the layout
  // replayCameraSample reads back; the sample index is not advanced here.
  track.samples[0][i] = camera.position[0];
  track.samples[1][i] = camera.position[1];
  track.samples[2][i] = camera.position[2];
  track.samples[3][i] = camera.headingDegrees;
  track.samples[4][i] = camera.pitchDegrees;
  track.samples[5][i] = camera.rollDegrees;
}

void replayCameraSample(SceneState& scene) {
  const MotionTrack& track = cameraTrack(scene);
  const int i = track.sampleIndex;
  if (i < 0 || i >= kMotionSamples) return;
  SceneCamera& camera = scene.camera;
  camera.position[0] = static_cast<float>(track.samples[0][i]);
  camera.position[1] = static_cast<float>(track.samples[1][i]);
  camera.position[2] = static_cast<float>(track.samples[2][i]);
  camera.headingDegrees = static_cast<float>(track.samples[3][i]);
  camera.pitchDegrees = static_cast<float>(track.samples[4][i]);
  camera.rollDegrees = static_cast<float>(track.samples[5][i]);
}

void levelBankingStoppedSlots(SceneState& scene) {
  for (const ModelSlot& slot : scene.slots) {
    // Any slot with banking stopped levels the camera's pitch after the sliders and path replay
    // have set it.
    if (flagOn(slot.stopBanking)) scene.camera.pitchDegrees = 0.0f;
  }
}

}  // namespace

Quaternion quaternionFromAxisAngle(float x, float y, float z, float degrees) {
  // Half the angle in radians: 180 degrees about (0, 1, 0) gives (0, 0, 1, 0) up to rounding.
  const float half = degrees * kPi / 180.0f * 0.5f;
  const float s = std::sin(half);
  return {std::cos(half), x * s, y * s, z * s};
}

Quaternion quaternionProduct(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

void quaternionToMatrix(const Quaternion& q, float m[16]) {
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  // Entries 3, 7, 11, 12, 13 and 14 stay zero, so the matrix carries no translation.
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[0] = 1.0f - 2.0f * (y * y + z * z);
  m[1] = 2.0f * (x * y + w * z);
  m[2] = 2.0f * (x * z - w * y);
  m[4] = 2.0f * (x * y - w * z);
  m[5] = 1.0f - 2.0f * (x * x + z * z);
  m[6] = 2.0f * (y * z + w * x);
  m[8] = 2.0f * (x * z + w * y);
  m[9] = 2.0f * (y * z - w * x);
  m[10] = 1.0f - 2.0f * (x * x + y * y);
  m[15] = 1.0f;
}

void changeHeading(SceneCamera& camera, float delta) {
  float step = delta;
  // Written as a negation so that a delta equal to the limit is also clamped: with limit 5, delta
  // -8 gives -5 and delta 3 stays 3.
  if (!(std::fabs(camera.maxHeadingStep) > std::fabs(delta))) {
    step = delta >= 0.0f ? camera.maxHeadingStep : -camera.maxHeadingStep;
  }
  // While upside down the step is reversed, so pitch 180 with delta 3 lowers the heading by 3.
  camera.headingDegrees += upsideDown(camera.pitchDegrees) ? -step : step;
  camera.headingDegrees = wrapOneTurn(camera.headingDegrees);
}

void changePitch(SceneCamera& camera, float delta) {
  float step = delta;
  if (!(std::fabs(camera.maxPitchStep) > std::fabs(delta))) {
    step = delta >= 0.0f ? camera.maxPitchStep : -camera.maxPitchStep;
  }
  camera.pitchDegrees = wrapOneTurn(camera.pitchDegrees + step);
}

void changeRoll(SceneState& scene, const Shell& shell) {
  CameraNavigation& nav = scene.navigation;
  // The step grows with yawSpeed: speed 4 gives 0.05 per frame a key is held.
  const float step = nav.yawSpeed * 0.01f + 0.01f;
  if (shell.keyDown('Z')) nav.yawRate -= step;
  if (shell.keyDown('X')) nav.yawRate += step;
  // The roll keeps turning by yawRate on every call until C zeroes the rate; C is read after this
  // addition, so one more step lands.
  scene.camera.rollDegrees += nav.yawRate;
  if (shell.keyDown('C')) nav.yawRate = 0.0f;
  // A roll reset zeroes the angle but keeps yawRate, so rolling goes on.
  if (takeRequest(nav.rollResetRequest)) scene.camera.rollDegrees = 0.0f;
}

void setVelocity(SceneCamera& camera, float velocity) {
  camera.velocity = velocity;
}

float motionDivisor(SceneState& scene) {
  return nonZeroDivisor(motionScale(scene));
}

float bankingDivisor(SceneState& scene) {
  return nonZeroDivisor(motionScale(scene)) * nonZeroDivisor(turnScale(scene));
}

CameraTransform stepCamera(SceneState& scene, CameraTime time) {
  const bool moving = time == CameraTime::Moves;
  SceneCamera& camera = scene.camera;
  CameraNavigation& nav = scene.navigation;
  CameraTransform transform;
  float keyedPosition[3];
  // The position on entry is what the timeline restore and mirrorTimeline put back.
  for (int i = 0; i < 3; ++i) keyedPosition[i] = camera.position[i];

  orientationQuaternions(camera);
  const Quaternion orientation =
      quaternionProduct(quaternionProduct(camera.rollQuat, camera.pitchQuat), camera.headingQuat);
  quaternionToMatrix(orientation, transform.orientation);
  updateDirection(camera);
  followSkyBox(scene);
  updateRollQuadrant(scene);
  // cameraDepth uses this application's direction and velocity before movement and requests; flown
  // slots and aimed bullets take it as their z.
  nav.cameraDepth = camera.direction[2] + camera.velocity - camera.position[2];
  serveCameraRequests(scene);
  // While the timeline drives the camera and no manual camera is active, any request's change to
  // the position is undone before movement.
  if (flagOff(nav.manualCameraActive) && flagOn(scene.timelineDrivesCamera)) {
    setPosition(camera, keyedPosition);
  }
  // Movement follows the requests, so a reset to the origin is followed by one step along the
  // direction.
  if (moving) moveAlongDirection(scene);
  servePoseRequests(scene);
  nav.cameraFacing[0] = -camera.headingDegrees;
  nav.cameraFacing[1] = -camera.pitchDegrees;
  // Slots couple after the pose requests, so they follow a restored pose at once.
  coupleFlownSlots(scene, time);
  chaseSlots(scene);
  followCameraControl(scene);
  mirrorTimeline(scene, keyedPosition);
  if (moving) cameraPathStep(scene);
  levelBankingStoppedSlots(scene);

  // x and y are negated but z is added: position (1, 2, -50) with zero offset gives (-1, -2, -50).
  transform.translation[0] = nav.cameraOffset[0] - camera.position[0];
  transform.translation[1] = nav.cameraOffset[1] - camera.position[1];
  transform.translation[2] = nav.cameraOffset[2] + camera.position[2];
  return transform;
}

void applyCamera(SceneState& scene, CameraTime time) {
  const CameraTransform transform = stepCamera(scene, time);
  // Multiplied in this order, vertices are translated by the camera first and rotated after.
  glMultMatrixf(transform.orientation);
  glTranslatef(transform.translation[0], transform.translation[1], transform.translation[2]);
}

void applyCamera(FrameContext& frame) {
  // Earlier passes hold, so every pass of a frame draws from the pose the frame started with.
  applyCamera(frame.scene, frame.lastPass() ? CameraTime::Moves : CameraTime::Holds);
}

void cameraPathStep(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  // Recording wins over playing: it switches playback off and free turning on, which stops the
  // sliders from overriding the recorded pose.
  if (flagOn(nav.cameraRecording)) {
    nav.cameraPlaying = kFlagOff;
    nav.freeTurning = kFlagOn;
    recordCameraSample(scene);
  }
  if (flagOn(nav.cameraPlaying)) {
    nav.cameraRecording = kFlagOff;
    MotionTrack& track = cameraTrack(scene);
    // Reaching the replay length restarts every track at sample 0 before replaying; with a replay
    // length of 0, the loop runs but nothing is replayed.
    if (track.sampleIndex >= track.replayLength) cameraPathLoop(scene);
    if (track.replayLength > 0) replayCameraSample(scene);
  }
}

void cameraPathLoop(SceneState& scene) {
  cameraTrack(scene).sampleIndex = 0;
  Effects& effects = scene.effects;
  if (flagOn(effects.bulletsOn)) {
    // With bullets on, break-ups reset and shot replays restart along with the path.
    resetAllBreakUps(scene);
    restartShotReplays(scene);
  }
  for (int k = 0; k < kModelSlotCount; ++k) scene.motionTracks[k].sampleIndex = 0;
  // Key fire switches from recording to replaying from its first entry.
  effects.keyFireRecording = kFlagOff;
  effects.keyFireReplaying = kFlagOn;
  effects.keyFireIndex = 0;
  const int32_t builtLength = scene.keyframes.builtLength;
  // The next built-in sequence is asked for only when neither demo nor chaining is off and the
  // keyframe timeline has at most one built frame.
  if (flagOff(scene.demoOff) && flagOff(scene.chainingOff) && builtLength <= 1) {
    scene.nextSequenceRequest = kFlagOn;
    scene.sequenceNumber += 1.0f;
  }
  // Any built timeline resumes playing and is rewound to frame 0 only when rewindTimelineOnLoop is
  // on.
  if (builtLength >= 1) {
    scene.timelinePlaying = true;
    if (flagOn(scene.navigation.rewindTimelineOnLoop)) scene.keyframes.currentFrame = 0;
  }
}

}  // namespace vantorix
