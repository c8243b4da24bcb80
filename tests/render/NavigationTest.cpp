/*
 * Checks navigation one frame at a time. Each table case loads speeds, modes and mouse input into
 * a fresh scene, holds keys on the headless shell, runs navigateKeyboard once through a
 * FrameContext, and compares the navigation fields, velocity, heading and pitch. The later tests
 * run several frames in a row, so the order of hold and navigateKeyboard calls is the scenario,
 * and each frame's state carries into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Navigation.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class NavigationTest : public ::testing::Test {
 protected:
  // Runs before each test and again for each table case, so every case starts from a newly made
  // scene with turns capped at 5 degrees a frame. Both scales are 1, which leaves forward steps
  // and velocity undivided unless a row sets motionScale itself.
  void SetUp() override {
    scene = makeSceneState();
    scene->camera.maxHeadingStep = 5.0f;
    scene->camera.maxPitchStep = 5.0f;
    motionScale(*scene) = 1.0f;
    turnScale(*scene) = 1.0f;
    // Rebuilt after the scene so that the context is made from the scene just created, not an
    // earlier one.
    frame = std::make_unique<FrameContext>(FrameContext{*scene, shell, target});
  }
  void hold(const std::vector<int>& held) {
    // Clears every key first, so keys held for an earlier frame or case do not stay down.
    for (bool& k : shell.keys) k = false;
    for (int key : held) shell.keys[key] = true;
  }
  std::unique_ptr<SceneState> scene;
  HeadlessShell shell;
  FrameTarget target;
  std::unique_ptr<FrameContext> frame;
};

// From the rows, a W or S step is 0.01 plus movementSpeed over motionScale over 10. Speed 50 at
// scale 2 gives 0.01 + 2.5 = 2.51, and a scale of 0 is taken as 1, so speed 10 raises 3 to 4.01.
// Velocity is the forward speed, or the strafe speed while strafing, over the scale: 3 at scale 2
// gives 1.5.
TEST_F(NavigationTest, OneFrameOfEachKey) {
  const struct {
    const char* name;
    std::vector<int> keys;
    // before
    float movementSpeed, bulletsOn, motionScale;
    float forward, strafe, strafeMode, yawRate, mouseHeading, mousePitch;
    // after
    float forwardAfter, strafeAfter, strafeModeAfter, yawRateAfter;
    // A mouse heading of 12 ends at 5, the maxHeadingStep cap, while a pitch of -3 lies under its
    // cap and passes whole.
    float velocity, heading, pitch;
  } cases[] = {
      {"W", {'W'}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0, 0},
      {"W in bullets mode", {'W'}, 0, kFlagOn, 1, 0, 0, 0, 0, 0, 0, 0.001f, 0, 0, 0, 0, 0, 0},
      {"W divided by the motion scale", {'W'}, 50, 0, 2, 0, 0, 0, 0, 0, 0, 2.51f, 0, 0, 0, 0, 0, 0},
      {"W bullets divided", {'W'}, 50, kFlagOn, 2, 0, 0, 0, 0, 0, 0, 0.501f, 0, 0, 0, 0, 0, 0},
      {"S", {'S'}, 10, 0, 1, 0, 0, kFlagOn, 0, 0, 0, -1.01f, 0, 0, 0, 0, 0, 0},
      {"up arrow ignores the scale",
       {keys::kUp},
       10,
       0,
       2,
       0,
       0,
       kFlagOn,
       0,
       0,
       0,
       1.01f,
       0,
       0,
       0,
       0,
       0,
       0},
      {"down arrow", {keys::kDown}, 10, 0, 1, 0, 0, 0, 0, 0, 0, -1.01f, 0, 0, 0, 0, 0, 0},
      {"left arrow", {keys::kLeft}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0},
      {"right arrow", {keys::kRight}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {"shift pitches up", {keys::kShift}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {"ctrl pitches down", {keys::kControl}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
      // The velocity is taken before the keys act, so Q stops the camera a frame later.
      {"Q stops", {'Q'}, 0, 0, 1, 3, 2, 0, 0.5f, 0, 0, 0, 0, 0, 0, 3, 0, 0},
      {"A keeps the forward speed",
       {'A'},
       0,
       0,
       1,
       3,
       0,
       0,
       0,
       0,
       0,
       3,
       0.01f,
       kFlagOn,
       0,
       3,
       0,
       0},
      {"D while strafing",
       {'D'},
       0,
       0,
       1,
       3,
       0.5f,
       kFlagOn,
       0,
       0,
       0,
       3,
       0.49f,
       kFlagOn,
       0,
       0.5f,
       0,
       0},
      {"no key: the speed holds", {}, 0, 0, 2, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1.5f, 0, 0},
      {"no key while strafing",
       {},
       0,
       0,
       2,
       3,
       0.5f,
       kFlagOn,
       0,
       0,
       0,
       3,
       0.5f,
       kFlagOn,
       0,
       0.25f,
       0,
       0},
      {"Z", {'Z'}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.01f, 0, 0, 0},
      {"X", {'X'}, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.01f, 0, 0, 0},
      {"C stops the roll rate", {'C'}, 0, 0, 1, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"mouse input turns, capped", {}, 0, 0, 1, 0, 0, 0, 0, 12, -3, 0, 0, 0, 0, 0, 5, -3},
      {"mouse and arrow add up", {keys::kLeft}, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0},
      // A count of 0 copies on the Static Models page must not send the camera to infinity.
      {"motion scale 0 divides as 1", {'W'}, 10, 0, 0, 3, 0, 0, 0, 0, 0, 4.01f, 0, 0, 0, 3, 0, 0},
  };
  // SetUp is called again for each case because all cases share one fixture, and each frame leaves
  // its changes in the scene.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SetUp();
    CameraNavigation& nav = scene->navigation;
    nav.movementSpeed = t.movementSpeed;
    scene->effects.bulletsOn = t.bulletsOn;
    motionScale(*scene) = t.motionScale;
    nav.forwardSpeed = t.forward;
    nav.strafeSpeed = t.strafe;
    nav.strafeMode = t.strafeMode;
    nav.yawRate = t.yawRate;
    nav.mouseHeadingInput = t.mouseHeading;
    nav.mousePitchInput = t.mousePitch;
    hold(t.keys);
    navigateKeyboard(*frame);
    EXPECT_NEAR(nav.forwardSpeed, t.forwardAfter, 1e-5f);
    EXPECT_NEAR(nav.strafeSpeed, t.strafeAfter, 1e-5f);
    EXPECT_FLOAT_EQ(nav.strafeMode, t.strafeModeAfter);
    EXPECT_NEAR(nav.yawRate, t.yawRateAfter, 1e-6f);
    EXPECT_NEAR(scene->camera.velocity, t.velocity, 1e-6f);
    EXPECT_FLOAT_EQ(scene->camera.headingDegrees, t.heading);
    EXPECT_FLOAT_EQ(scene->camera.pitchDegrees, t.pitch);
  }
}

// At a pitch of 180 the left arrow adds 1 to the heading, the opposite of the -1 it gives in the
// table.
TEST_F(NavigationTest, LeftArrowTurnsTheOtherWayUpsideDown) {
  scene->camera.pitchDegrees = 180;
  hold({keys::kLeft});
  navigateKeyboard(*frame);
  EXPECT_FLOAT_EQ(scene->camera.headingDegrees, 1);
}

// W raises the forward speed to 0.01, A starts strafing, and an idle frame then moves at the
// strafe speed. The up arrow raises the forward speed to 0.02 and ends strafing, while strafeSpeed
// stays at 0.01.
TEST_F(NavigationTest, StrafingLastsUntilAForwardKey) {
  CameraNavigation& nav = scene->navigation;
  hold({'W'});
  navigateKeyboard(*frame);
  hold({'A'});
  navigateKeyboard(*frame);
  hold({});
  navigateKeyboard(*frame);
  EXPECT_FLOAT_EQ(nav.forwardSpeed, 0.01f);
  EXPECT_FLOAT_EQ(scene->camera.velocity, 0.01f);  // the sideways speed
  EXPECT_FLOAT_EQ(nav.strafeMode, kFlagOn);
  hold({keys::kUp});
  navigateKeyboard(*frame);
  hold({});
  navigateKeyboard(*frame);
  EXPECT_FLOAT_EQ(nav.strafeMode, 0);
  EXPECT_FLOAT_EQ(scene->camera.velocity, 0.02f);  // forward again, at the raised speed
  EXPECT_FLOAT_EQ(nav.strafeSpeed, 0.01f);
}

TEST_F(NavigationTest, TracesItsStage) {
  std::vector<std::string> trace;
  frame->trace = &trace;
  navigateKeyboard(*frame);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0], "navigateKeyboard");
}

}  // namespace
}  // namespace vantorix
