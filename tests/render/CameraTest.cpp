/*
 * Unit tests for the camera module: quaternion helpers, capped and wrapped heading, pitch and roll
 * changes, and stepCamera, which advances the camera one frame in a SceneState and returns the
 * orientation and translation to draw with. stepCamera also serves one-shot request flags and
 * clears each of them, moves flown and chased model slots with the camera, aims bullets, and
 * records or replays the camera path. The CameraStepTest fixture caps steps at 5 degrees, sets
 * both scales to 1 and turns free turning on, so each test sets only what it checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animation/ChannelTable.h"
#include "platform/HeadlessShell.h"
#include "render/Camera.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// One tolerance for all float checks, enough for rounding in products and sines.
constexpr float kTolerance = 1e-5f;

void expectQuaternion(const Quaternion& q, float w, float x, float y, float z) {
  EXPECT_NEAR(q.w, w, kTolerance);
  EXPECT_NEAR(q.x, x, kTolerance);
  EXPECT_NEAR(q.y, y, kTolerance);
  EXPECT_NEAR(q.z, z, kTolerance);
}

void expectMatrix(const float* actual, const float (&expected)[16]) {
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i], expected[i], kTolerance);
  }
}

TEST(Quaternion, FromAxisAngleHalvesTheAngleAndKeepsTheAxisAsGiven) {
  // c is both cos 45 and sin 45, half of the 90 degree case.
  const float c = 0.70710678f;
  // Half of 60 degrees is 30, so w = cos 30 = 0.866 and the vector part is the axis (0, 0, 2)
  // times sin 30 = 0.5, giving z = 1: the axis length shows through.
  const struct {
    float ax, ay, az, degrees;
    float w, x, y, z;
  } cases[] = {
      {0, 1, 0, 90, c, 0, c, 0},          {1, 0, 0, 180, 0, 1, 0, 0},
      {0, 0, 2, 60, 0.8660254f, 0, 0, 1},  // axis not normalised
      {1, 0, 0, -90, c, -c, 0, 0},        {0, 1, 0, 0, 1, 0, 0, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.degrees);
    expectQuaternion(quaternionFromAxisAngle(t.ax, t.ay, t.az, t.degrees), t.w, t.x, t.y, t.z);
  }
}

TEST(Quaternion, ProductIsHamiltonsAndNotCommutative) {
  // Fields are {w, x, y, z}. For (1,2,3,4)(5,6,7,8), w = 1x5 - 2x6 - 3x7 - 4x8 = -60 and x = 1x6 +
  // 2x5 + 3x8 - 4x7 = 12; swapping the factors turns x into 20.
  const struct {
    Quaternion a, b, product;
  } cases[] = {
      {{1, 2, 3, 4}, {5, 6, 7, 8}, {-60, 12, 30, 24}},
      {{5, 6, 7, 8}, {1, 2, 3, 4}, {-60, 20, 14, 32}},
      {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},   // i j = k
      {{0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, -1}},  // j i = -k
  };
  for (const auto& t : cases) {
    const Quaternion p = quaternionProduct(t.a, t.b);
    expectQuaternion(p, t.product.w, t.product.x, t.product.y, t.product.z);
  }
}

TEST(Quaternion, MatrixInColumnOrder) {
  float m[16];
  // Every element formula shows separately on a non-unit quaternion.
  quaternionToMatrix({1, 2, 3, 4}, m);
  // Element 0 is 1 - 2(3x3 + 4x4) = -49 and element 1, row 1 of column 0, is 2(2x3 + 1x4) = 20:
  // the rotation formula applied without normalising.
  expectMatrix(m, {-49, 20, 10, 0, 4, -39, 28, 0, 22, 20, -25, 0, 0, 0, 0, 1});
  // A quarter turn about y takes x to -z and z to x.
  quaternionToMatrix(quaternionFromAxisAngle(0, 1, 0, 90), m);
  expectMatrix(m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
}

// A camera with both steps capped at 5 degrees.
SceneCamera steppedCamera(float pitch, float heading) {
  SceneCamera camera{};
  camera.maxHeadingStep = 5.0f;
  camera.maxPitchStep = 5.0f;
  camera.pitchDegrees = pitch;
  camera.headingDegrees = heading;
  return camera;
}

TEST(Steering, HeadingStepsAreCappedReversedUpsideDownAndWrapped) {
  // Deltas are capped to plus or minus 5. At pitch 180, -180 and -269 the step is reversed, 12
  // becoming -5, but at 90, -90 and 270 it is not. A heading past a whole turn wraps, 358 + 4
  // giving 2, while 360 with no change stays 360.
  const struct {
    float pitch, heading, delta, expected;
  } cases[] = {
      {0, 0, 12, 5},    {0, 0, -3, -3}, {0, 0, -12, -5},   {0, 0, 5, 5},     {180, 0, -1, 1},
      {180, 0, 12, -5}, {90, 0, 1, 1},  {270, 0, 1, 1},    {-180, 0, 1, -1}, {-90, 0, 1, 1},
      {-269, 0, 1, -1}, {0, 358, 4, 2}, {0, -358, -4, -2}, {0, 360, 0, 360},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message()
                 << "pitch " << t.pitch << " heading " << t.heading << " delta " << t.delta);
    SceneCamera camera = steppedCamera(t.pitch, t.heading);
    changeHeading(camera, t.delta);
    EXPECT_FLOAT_EQ(camera.headingDegrees, t.expected);
  }
}

TEST(Steering, PitchStepsAreCappedAndWrapped) {
  const struct {
    // Pitch has the same cap and the same wrap: 359 + 3 gives 2, -359 - 3 gives -2, and 360 stays.
    float pitch, delta, expected;
  } cases[] = {
      {0, 12, 5}, {0, -3, -3}, {0, -12, -5}, {359, 3, 2}, {-359, -3, -2}, {360, 0, 360},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << t.pitch << " delta " << t.delta);
    SceneCamera camera = steppedCamera(t.pitch, 0);
    changePitch(camera, t.delta);
    EXPECT_FLOAT_EQ(camera.pitchDegrees, t.expected);
  }
}

class CameraStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = makeSceneState();
    scene->camera.maxHeadingStep = 5.0f;
    scene->camera.maxPitchStep = 5.0f;
    // motionScale and turnScale return references into the scene, so they can be assigned; at 1
    // the camera moves by its velocity, 2 units per step below.
    motionScale(*scene) = 1.0f;
    turnScale(*scene) = 1.0f;
    scene->navigation.freeTurning = kFlagOn;  // the angles stay as the test sets them
  }
  void setPose(float x, float y, float z, float heading, float pitch, float velocity) {
    SceneCamera& c = scene->camera;
    c.position[0] = x;
    c.position[1] = y;
    c.position[2] = z;
    c.headingDegrees = heading;
    c.pitchDegrees = pitch;
    c.velocity = velocity;
  }
  void expectPosition(float x, float y, float z) {
    EXPECT_NEAR(scene->camera.position[0], x, kTolerance);
    EXPECT_NEAR(scene->camera.position[1], y, kTolerance);
    EXPECT_NEAR(scene->camera.position[2], z, kTolerance);
  }
  std::unique_ptr<SceneState> scene;
};

TEST_F(CameraStepTest, MovesAlongTheDirectionAndTranslatesByThePosition) {
  const struct {
    // The translation is the moved position with x and y negated and z as it is: heading 90 moves
    // x to 2, giving -2, and pitch 90 moves y to -2, giving 2. Strafe mode 2 moves sideways, x to
    // -2, instead of forward.
    const char* name;
    float heading, pitch, velocity, strafeMode;
    float x, y, z;  // position afterwards, from (0, 0, -100)
    float depth;    // cameraDepth
    float translation[3];
  } cases[] = {
      {"still", 0, 0, 0, 0, 0, 0, -100, 100, {0, 0, -100}},
      {"forward", 0, 0, 2, 0, 0, 0, -98, 104, {0, 0, -98}},
      {"heading 90 goes along x", 90, 0, 2, 0, 2, 0, -100, 102, {-2, 0, -100}},
      {"pitch 90 goes down", 0, 90, 2, 0, 0, -2, -100, 102, {0, 2, -100}},
      {"strafe", 0, 0, 2, 2, -2, 0, -100, 104, {2, 0, -100}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    setPose(0, 0, -100, t.heading, t.pitch, t.velocity);
    scene->navigation.strafeMode = t.strafeMode;
    scene->navigation.cameraOffset[0] = 0;
    const CameraTransform transform = stepCamera(*scene);
    expectPosition(t.x, t.y, t.z);
    EXPECT_NEAR(scene->navigation.cameraDepth, t.depth, kTolerance);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(transform.translation[i], t.translation[i], 1e-4f);
  }
}

TEST_F(CameraStepTest, OrientationIsRollTimesPitchTimesHeading) {
  setPose(0, 0, 0, 0, 90, 0);
  scene->camera.rollDegrees = 90;
  const CameraTransform transform = stepCamera(*scene);
  // (roll x pitch) = (0.5, 0.5, 0.5, 0.5): x goes to y, y to z, z to x.
  expectMatrix(transform.orientation, {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1});
}

TEST_F(CameraStepTest, OffsetIsAddedToTheFinalTranslation) {
  setPose(1, 2, 3, 0, 0, 0);
  scene->navigation.cameraOffset[0] = 10;
  scene->navigation.cameraOffset[1] = 20;
  scene->navigation.cameraOffset[2] = 30;
  const CameraTransform transform = stepCamera(*scene);
  // (-1 + 10, -2 + 20, 3 + 30) = (9, 18, 33): the offset is added to the negated x and y and to
  // the plain z.
  EXPECT_FLOAT_EQ(transform.translation[0], 9);
  EXPECT_FLOAT_EQ(transform.translation[1], 18);
  EXPECT_FLOAT_EQ(transform.translation[2], 33);
}

TEST_F(CameraStepTest, RollQuadrantAndSnapBack) {
  const struct {
    // Magnitudes below 90 give quadrant 0; the cases give 2, 3 and 4 for positive rolls and 5, 6
    // and 7 for negative ones by 90 degree band. At 359 or more either way, and at 500, the roll
    // snaps back to 0 with quadrant 0, while 358.5 is kept.
    float roll, quadrant, rollAfter;
  } cases[] = {
      {45, 0, 45},   {-45, 0, -45},       {90, 2, 90},     {100, 2, 100},   {200, 3, 200},
      {300, 4, 300}, {358.5f, 4, 358.5f}, {-100, 5, -100}, {-200, 6, -200}, {-300, 7, -300},
      {359, 0, 0},   {-359, 0, 0},        {500, 0, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.roll);
    scene->camera.rollDegrees = t.roll;
    // 9 appears in no case, so each expected quadrant must have been written by stepCamera.
    scene->navigation.rollQuadrant = 9;
    stepCamera(*scene);
    EXPECT_FLOAT_EQ(scene->navigation.rollQuadrant, t.quadrant);
    EXPECT_FLOAT_EQ(scene->camera.rollDegrees, t.rollAfter);
  }
}

TEST_F(CameraStepTest, DepthAndResetRequestsAreServedOnce) {
  CameraNavigation& nav = scene->navigation;
  setPose(1, 2, 3, 30, 20, 0);
  nav.cameraDepthRequest = kFlagOn;
  stepCamera(*scene);
  // The depth request puts the camera at z = -50 and moves the flag from request to served, so it
  // acts once.
  EXPECT_FLOAT_EQ(scene->camera.position[2], -50);
  EXPECT_FLOAT_EQ(nav.cameraDepthRequest, 0);
  EXPECT_FLOAT_EQ(nav.cameraDepthServed, kFlagOn);

  nav.cameraResetRequest = kFlagOn;
  stepCamera(*scene);
  // The reset request returns the position and both angles to 0 and clears itself.
  expectPosition(0, 0, 0);
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 0);
  EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, 0);
  EXPECT_FLOAT_EQ(nav.cameraResetRequest, 0);
}

TEST_F(CameraStepTest, PoseIsSavedAndRestoredWithForwardSpeedStopped) {
  CameraNavigation& nav = scene->navigation;
  setPose(1, 2, 3, 30, 20, 0);
  nav.savePoseRequest = kFlagOn;
  stepCamera(*scene);
  EXPECT_FLOAT_EQ(nav.savePoseRequest, 0);
  setPose(7, 8, 9, 40, 50, 0);
  // Setting forwardSpeed before restoring shows that restoring stops forward motion.
  nav.forwardSpeed = 3;
  nav.restorePoseRequest = kFlagOn;
  stepCamera(*scene);
  expectPosition(1, 2, 3);
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 30);
  EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, 20);
  EXPECT_FLOAT_EQ(nav.forwardSpeed, 0);
  EXPECT_FLOAT_EQ(nav.restorePoseRequest, 0);
}

TEST_F(CameraStepTest, CameraControlSetsTheAnglesAfterFacingIsTaken) {
  CameraNavigation& nav = scene->navigation;
  nav.cameraSliderHeading = 30;
  nav.cameraSliderPitch = -15;
  setPose(0, 0, 0, 10, 5, 0);
  nav.freeTurning = kFlagOff;
  stepCamera(*scene);
  // With free turning off, cameraFacing takes the pose's negated heading and pitch before the
  // sliders overwrite the angles.
  EXPECT_FLOAT_EQ(nav.cameraFacing[0], -10);
  EXPECT_FLOAT_EQ(nav.cameraFacing[1], -5);
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 30);
  EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, -15);

  nav.freeTurning = kFlagOn;
  setPose(0, 0, 0, 10, 5, 0);
  stepCamera(*scene);
  // With free turning on, the slider heading of 30 is ignored.
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 10);
}

TEST_F(CameraStepTest, SkyBoxFollowStartsFromNoRotation) {
  CameraNavigation& nav = scene->navigation;
  setPose(0, 0, 0, 50, 10, 0);
  stepCamera(*scene);  // follow off: the base follows the camera
  // With follow off the base keeps following the camera, its first element the negated pitch, -10;
  // once follow is on, the turn starts at 0 and then changes as the camera turns away from the
  // base.
  EXPECT_FLOAT_EQ(nav.skyBoxTurnBase[0], -10);
  EXPECT_FLOAT_EQ(nav.skyBoxTurnBase[1], 2);
  nav.skyBoxFollows = kFlagOn;
  stepCamera(*scene);
  EXPECT_FLOAT_EQ(nav.skyBoxTurn[0], 0);
  setPose(0, 0, 0, 60, 20, 0);
  stepCamera(*scene);
  EXPECT_FLOAT_EQ(nav.skyBoxTurn[0], -2);
  EXPECT_FLOAT_EQ(nav.skyBoxTurn[1], 2);
}

TEST_F(CameraStepTest, TimelineMirrorsOrDrivesThePosition) {
  const struct {
    // From z = -100 at velocity 2: stopped, or playing with a manual camera path, the camera moves
    // to -98; playing otherwise, the keyed position holds and slots[0], slot 1 in the names, stops
    // flying.
    const char* name;
    bool playing;
    float manualCamera;
    float z;            // pz afterwards, from -100 at velocity 2
    float slot1Flying;  // from 2.0
  } cases[] = {
      {"stopped: the camera moves, the channels show it", false, 0, -98, kFlagOn},
      {"playing: the keyed position holds, slot 1 stops flying", true, 0, -100, 0},
      {"playing a camera path: the camera moves", true, kFlagOn, -98, kFlagOn},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    setPose(0, 0, -100, 0, 0, 2);
    scene->timelinePlaying = t.playing;
    scene->navigation.manualCameraActive = t.manualCamera;
    scene->slots[0].flying = kFlagOn;
    stepCamera(*scene);
    EXPECT_FLOAT_EQ(scene->camera.position[2], t.z);
    // Channel 100 reads back the camera's z in every case.
    EXPECT_FLOAT_EQ(channelValue(*scene, 100), t.z);
    EXPECT_FLOAT_EQ(scene->slots[0].flying, t.slot1Flying);
  }
}

TEST_F(CameraStepTest, ChaseCameraFollowsTheLastChasedSlot) {
  CameraNavigation& nav = scene->navigation;
  scene->slots[1].chaseShip = kFlagOn;
  // Slot 1's x of 99 never shows, because slot 4 is also chased, comes later and is the one
  // followed.
  scene->slots[1].position[0] = 99;
  scene->slots[4].chaseShip = kFlagOn;
  scene->slots[4].position[0] = 10;
  scene->slots[4].position[1] = 20;
  scene->slots[4].position[2] = 30;
  nav.strafeSpeed = 0.5f;
  nav.forwardSpeed = 0.25f;
  stepCamera(*scene);
  expectPosition(60, 20, -5);
}

TEST_F(CameraStepTest, FlownSlotTakesItsPoseFromTheCameraAndBanks) {
  const struct {
    const char* name;
    float flipFamily, flipRightState, manualYaw, bulletsOn;
    float rotation[3];
  } cases[] = {
      // Banking from level with a heading input of 10: 0 - 10 x t, then back by r.
      {"right 0", 0, 0, 0, 0, {20, -30, -4.9f}},
      {"right 2", 0, 2, 0, 0, {-4.9f, -30, -20}},
      {"right 4", 0, 4, 0, 0, {-20, -30, -4.9f}},
      {"right 6", 0, 6, 0, 0, {-4.9f, -30, 20}},
      {"up", 2, 4, 0, 0, {20, -30, -4.9f}},
      {"bullets bank slower", 0, 0, 0, kFlagOn, {20, -30, -0.49f}},
      {"manual yaw", 0, 0, kFlagOn, 0, {20, -30, 0.5f - 12}},
      {"no such flip state", 0, 3, 0, 0, {0, -30, 0}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    setPose(1, 2, -100, 30, 20, 0);
    scene->camera.rollDegrees = 12;
    scene->navigation.yawRate = 0.5f;
    scene->navigation.mouseHeadingInput = 10;
    scene->slotsShared.manualYaw = t.manualYaw;
    scene->effects.bulletsOn = t.bulletsOn;
    ModelSlot& slot = scene->slots[2];
    // A default slot for each case, so no bank carries over from the case before.
    slot = ModelSlot{};
    slot.flying = kFlagOn;
    slot.flipFamily = t.flipFamily;
    slot.flipRightState = t.flipRightState;
    stepCamera(*scene);
    EXPECT_FLOAT_EQ(slot.position[0], 1);
    EXPECT_FLOAT_EQ(slot.position[1], 2);
    EXPECT_FLOAT_EQ(slot.position[2], 100);  // the camera's depth
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(slot.rotation[i], t.rotation[i], kTolerance);
  }
}

TEST_F(CameraStepTest, BankIsClampedAndStoppedBankingLevelsThePitch) {
  ModelSlot& slot = scene->slots[0];
  slot.flying = kFlagOn;
  slot.rotation[2] = 80;  // outside the range: no input, clamped, then drifts
  scene->navigation.mouseHeadingInput = -10;
  stepCamera(*scene);
  EXPECT_NEAR(slot.rotation[2], 44.9f, kTolerance);

  setPose(0, 0, 0, 0, 20, 0);
  slot.stopBanking = kFlagOn;
  slot.rotation[2] = 7;
  stepCamera(*scene);
  // With stopBanking on, the bank of 7 is left as it is and the pitch is levelled to 0.
  EXPECT_FLOAT_EQ(slot.rotation[2], 7);
  EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, 0);
}

TEST_F(CameraStepTest, FlownSlotAimsItsNextBulletWhileBulletsAreOn) {
  setPose(1, 2, -100, 30, 20, 0);
  scene->effects.bulletsOn = kFlagOn;
  scene->navigation.mouseHeadingInput = 10;
  ModelSlot& slot = scene->slots[0];
  slot.flying = kFlagOn;
  slot.bulletRing.ringIndex = 30;  // past the last entry: the next shot uses entry 0
  scene->flightPaths[0].shotRecording = kFlagOn;
  stepCamera(*scene);
  const Bullet& next = slot.bulletRing.bullets[0];
  // The next bullet takes the negated heading -30, the pitch 20 and a bank of -2.49, and the
  // muzzle's z is the camera depth 100.
  EXPECT_FLOAT_EQ(next.heading, -30);
  EXPECT_FLOAT_EQ(next.pitch, 20);
  EXPECT_NEAR(next.bank, -2.49f, kTolerance);
  EXPECT_FLOAT_EQ(slot.bulletRing.muzzle[2], 100);

  slot.bulletRing.bullets[0].bank = 50;
  scene->navigation.mouseHeadingInput = 0;
  stepCamera(*scene);
  // With no input, a bullet bank of 50 drifts to 43.99 in one frame.
  EXPECT_NEAR(slot.bulletRing.bullets[0].bank, 43.99f, kTolerance);
}

TEST_F(CameraStepTest, CameraPathRecordsTheLastPoseOfTheFrame) {
  CameraNavigation& nav = scene->navigation;
  MotionTrack& track = cameraTrack(*scene);
  nav.cameraRecording = kFlagOn;
  nav.cameraPlaying = kFlagOn;
  nav.freeTurning = kFlagOff;
  nav.cameraSliderHeading = 40;
  track.sampleIndex = 4;
  setPose(1, 2, 3, 0, 0, 0);
  scene->camera.rollDegrees = 6;
  // With recording and playing both on, the step turns playing off and free turning back on; the
  // sample takes the slider heading 40, because free turning was still off when the angles were
  // set.
  stepCamera(*scene);
  EXPECT_FLOAT_EQ(nav.cameraPlaying, 0);
  EXPECT_FLOAT_EQ(nav.freeTurning, kFlagOn);
  // Channels in order x, y, z, heading, pitch, roll.
  const double expected[6] = {1, 2, 3, 40, 0, 6};
  for (int c = 0; c < 6; ++c) EXPECT_DOUBLE_EQ(track.samples[c][4], expected[c]);
  EXPECT_EQ(track.sampleIndex, 4);  // the frame's end advances it, not the camera

  track.sampleIndex = kMotionSamples;  // a full track takes no more samples
  stepCamera(*scene);
  EXPECT_EQ(track.sampleIndex, kMotionSamples);
}

TEST_F(CameraStepTest, CameraPathReplaysAndLoopsWithEverythingElse) {
  CameraNavigation& nav = scene->navigation;
  MotionTrack& track = cameraTrack(*scene);
  // Sample 0 holds 10 to 15 across the six channels; sample 1 is all zero except z = -7.
  for (int c = 0; c < 6; ++c) track.samples[c][0] = 10 + c;
  track.samples[2][1] = -7;
  track.replayLength = 2;
  track.sampleIndex = 1;
  nav.cameraPlaying = kFlagOn;
  stepCamera(*scene);
  // With replayLength 2 and index 1 the camera takes sample 1, and the index is not advanced here.
  expectPosition(0, 0, -7);
  EXPECT_EQ(track.sampleIndex, 1);

  nav.cameraPlaying = kFlagOn;
  track.sampleIndex = 2;
  scene->motionTracks[3].sampleIndex = 55;
  scene->effects.keyFireIndex = 9;
  scene->keyframes.builtLength = 0;
  scene->sequenceNumber = 4;
  stepCamera(*scene);
  // An index equal to replayLength wraps to 0 and sample 0 is replayed. The wrap also rewinds the
  // other tracks and the key fires; with no built timeline the next sequence is requested, 4
  // becoming 5, and the timeline is not started.
  EXPECT_EQ(track.sampleIndex, 0);
  expectPosition(10, 11, 12);
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 13);
  EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, 14);
  EXPECT_FLOAT_EQ(scene->camera.rollDegrees, 15);
  EXPECT_EQ(scene->motionTracks[3].sampleIndex, 0);
  EXPECT_EQ(scene->effects.keyFireIndex, 0);
  EXPECT_FLOAT_EQ(scene->effects.keyFireReplaying, kFlagOn);
  EXPECT_FLOAT_EQ(scene->nextSequenceRequest, kFlagOn);  // nothing else chains
  EXPECT_FLOAT_EQ(scene->sequenceNumber, 5);
  EXPECT_FALSE(scene->timelinePlaying);
}

TEST(CameraPathLoop, RestartsTheTimelineAndRewindsItWhenAsked) {
  auto scene = makeSceneState();
  scene->keyframes.builtLength = 100;
  scene->keyframes.currentFrame = 60;
  scene->effects.bulletsOn = kFlagOn;
  scene->slots[2].breakingUp = kFlagOn;
  scene->slots[2].fade = 3;
  scene->flightPaths[2].shotIndex = 7;
  cameraPathLoop(*scene);
  EXPECT_TRUE(scene->timelinePlaying);
  // A built timeline is started again from where it stood, frame 60, and no next sequence is
  // requested.
  EXPECT_EQ(scene->keyframes.currentFrame, 60);
  EXPECT_FLOAT_EQ(scene->nextSequenceRequest, 0);
  // With bullets on, the wrap resets slot 2: breakingUp cleared, fade back to 100, and its flight
  // path's shots replayed from index 0.
  EXPECT_FLOAT_EQ(scene->slots[2].breakingUp, 0);
  EXPECT_FLOAT_EQ(scene->slots[2].fade, 100);
  EXPECT_EQ(scene->flightPaths[2].shotIndex, 0);
  EXPECT_FLOAT_EQ(scene->flightPaths[2].shotPlaying, kFlagOn);

  scene->navigation.rewindTimelineOnLoop = kFlagOn;
  cameraPathLoop(*scene);
  // rewindTimelineOnLoop sends the timeline back to frame 0.
  EXPECT_EQ(scene->keyframes.currentFrame, 0);
}

TEST(YawKeys, RollRateBuildsUpAndKeepsRollingUntilStopped) {
  auto scene = makeSceneState();
  HeadlessShell shell;
  shell.keys['X'] = true;
  for (int frame = 0; frame < 10; ++frame) changeRoll(*scene, shell);
  // Holding X adds 0.01 to yawRate each frame before the roll takes it, so after 10 frames the
  // rate is 0.1 and the roll is 0.01 + 0.02 + ... + 0.1 = 0.55.
  EXPECT_NEAR(scene->navigation.yawRate, 0.1f, kTolerance);
  EXPECT_NEAR(scene->camera.rollDegrees, 0.55f, kTolerance);
  shell.keys['X'] = false;
  changeRoll(*scene, shell);
  // Once X is released, the rate stays at 0.1 and the roll grows by it again.
  EXPECT_NEAR(scene->camera.rollDegrees, 0.65f, kTolerance);
  shell.keys['C'] = true;  // the roll of this frame still happens
  changeRoll(*scene, shell);
  // The roll takes the held rate of 0.1 once more, reaching 0.75, before C zeroes the rate.
  EXPECT_NEAR(scene->camera.rollDegrees, 0.75f, kTolerance);
  EXPECT_FLOAT_EQ(scene->navigation.yawRate, 0);

  shell.keys['C'] = false;
  shell.keys['Z'] = true;
  scene->navigation.yawSpeed = 100;
  scene->navigation.rollResetRequest = kFlagOn;
  changeRoll(*scene, shell);
  // With yawSpeed 100, one frame of Z takes the rate from 0 to -1.01, while the reset request sets
  // the roll to 0 and clears itself.
  EXPECT_NEAR(scene->navigation.yawRate, -1.01f, kTolerance);
  EXPECT_FLOAT_EQ(scene->camera.rollDegrees, 0);
  EXPECT_FLOAT_EQ(scene->navigation.rollResetRequest, 0);
}

}  // namespace
}  // namespace vantorix
