/*
 * Checks how mouse input becomes camera spin, turn inputs and movement of slot 1. Each test builds
 * a fresh SceneState and calls mouseButtonDown, mouseMoved and mouseButtonUp in that order; the
 * buttons the scene records as held decide what a move does. spinForQuadrant is checked on its own
 * against one fixed move.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render/MouseNavigation.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

TEST(MouseSpin, FollowsTheRollQuadrant) {
  // For the move (12, −6): quadrants 0, 1 and −3 give half the move, (6, −3); 2 and 7 give (3, 6);
  // 3, 5 and 6 give (−6, 3); 4 gives (−3, −6); 8 keeps the spin passed in, (9, 9).
  const struct {
    float quadrant;
    float spinX, spinY;
  } cases[] = {
      // A move of (12, -6) pixels.
      {0, 6, -3},  {1, 6, -3}, {-3, 6, -3}, {2, 3, 6}, {3, -6, 3},
      {4, -3, -6}, {5, -6, 3}, {6, -6, 3},  {7, 3, 6}, {8, 9, 9},  // names no choice: unchanged
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.quadrant);
    const Spin spin = spinForQuadrant(t.quadrant, 12, -6, {9, 9});
    EXPECT_FLOAT_EQ(spin.x, t.spinX);
    EXPECT_FLOAT_EQ(spin.y, t.spinY);
  }
}

TEST(MouseDrag, TurnsTheCameraOrMovesSlot1) {
  const float kNoTurn = 0;
  // For the move (12, −6) a left drag turns by pixels / 120, giving 0.1 and −0.05, or twice that
  // while slot 1 flies or replays. An open camera dialog stops the turn and clears freeTurning
  // unless recording is on. Every drag without shift takes rotation 400 to −320 (400 − 720). Shift
  // pans x by 0.6 and y by 0.3, with y's sign flipped, and adding the right button also moves z by
  // 1.5.
  const struct {
    const char* name;
    bool shift, right, dialogOpen;
    float recording, flying, flightPlaying, freeTurningBefore;
    // after a move of (12, -6) from (100, 100)
    float headingInput, pitchInput, freeTurning;
    float position[3];  // of slot 1, from (1, 2, 3)
    float rotationX;    // of slot 1, from 400
  } cases[] = {
      {"left drag turns", false, false, false, 0, 0, 0, 0, 0.1f, -0.05f, kFlagOn, {1, 2, 3}, -320},
      {"flown slot 1 turns twice as fast",
       false,
       false,
       false,
       0,
       kFlagOn,
       0,
       0,
       0.2f,
       -0.1f,
       kFlagOn,
       {1, 2, 3},
       -320},
      {"replaying slot 1 turns twice as fast",
       false,
       false,
       false,
       0,
       0,
       kFlagOn,
       0,
       0.2f,
       -0.1f,
       kFlagOn,
       {1, 2, 3},
       -320},
      {"camera control open: the sliders steer",
       false,
       false,
       true,
       0,
       0,
       0,
       kFlagOn,
       kNoTurn,
       kNoTurn,
       0,
       {1, 2, 3},
       -320},
      {"camera control open while recording",
       false,
       false,
       true,
       kFlagOn,
       0,
       0,
       kFlagOn,
       0.1f,
       -0.05f,
       kFlagOn,
       {1, 2, 3},
       -320},
      {"right drag only wraps",
       false,
       true,
       false,
       0,
       0,
       0,
       0,
       kNoTurn,
       kNoTurn,
       0,
       {1, 2, 3},
       -320},
      {"shift drag pans slot 1",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       kNoTurn,
       kNoTurn,
       0,
       {1.6f, 2.3f, 3},
       400},
      {"shift right drag moves slot 1 in depth",
       true,
       true,
       false,
       0,
       0,
       0,
       0,
       kNoTurn,
       kNoTurn,
       0,
       {1.6f, 2.3f, 4.5f},
       400},
  };
  // Gives cameraControlDialog a non-null address when the case wants the dialog open.
  int dialog = 0;
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    auto scene = makeSceneState();
    CameraNavigation& nav = scene->navigation;
    ModelSlot& slot1 = scene->slots[0];
    slot1.position[0] = 1;
    slot1.position[1] = 2;
    slot1.position[2] = 3;
    slot1.rotation[0] = 400;
    slot1.flying = t.flying;
    slot1.flightPlaying = t.flightPlaying;
    nav.cameraRecording = t.recording;
    nav.freeTurning = t.freeTurningBefore;
    scene->view.cameraControlDialog = t.dialogOpen ? &dialog : nullptr;

    mouseButtonDown(*scene, MouseButton::Left, 100, 100);
    // The right button is pressed after the left, so the right-drag cases hold both.
    if (t.right) mouseButtonDown(*scene, MouseButton::Right, 100, 100);
    EXPECT_TRUE(mouseMoved(*scene, 112, 94, t.shift));

    EXPECT_NEAR(nav.mouseHeadingInput, t.headingInput, 1e-6f);
    EXPECT_NEAR(nav.mousePitchInput, t.pitchInput, 1e-6f);
    EXPECT_FLOAT_EQ(nav.freeTurning, t.freeTurning);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(slot1.position[i], t.position[i], 1e-5f);
    EXPECT_FLOAT_EQ(slot1.rotation[0], t.rotationX);
    EXPECT_EQ(nav.lastMouseX, 112);
    EXPECT_EQ(nav.lastMouseY, 94);
  }
}

TEST(MouseDrag, WorksLikeAJoystickUntilTheLeftButtonIsReleased) {
  auto scene = makeSceneState();
  CameraNavigation& nav = scene->navigation;
  // With no button down the move returns false and does not even record the position.
  EXPECT_FALSE(mouseMoved(*scene, 50, 50, false));  // no button: nothing happens
  EXPECT_EQ(nav.lastMouseX, 0);

  mouseButtonDown(*scene, MouseButton::Left, 100, 100);
  mouseMoved(*scene, 112, 100, false);
  mouseMoved(*scene, 124, 100, false);
  // The second move is measured from 112, not from 100, so each step adds 0.1.
  EXPECT_NEAR(nav.mouseHeadingInput, 0.2f, 1e-6f);  // the inputs add up
  EXPECT_EQ(nav.dragging, 1);
  mouseButtonUp(*scene, MouseButton::Left);
  EXPECT_EQ(nav.dragging, 0);
  EXPECT_FLOAT_EQ(nav.mouseHeadingInput, 0);
  EXPECT_FLOAT_EQ(nav.mousePitchInput, 0);
}

TEST(MouseDrag, RightButtonUpEndsTheDragButKeepsTheTurn) {
  auto scene = makeSceneState();
  CameraNavigation& nav = scene->navigation;
  nav.mouseHeadingInput = 0.3f;
  nav.spinX = 4;
  mouseButtonDown(*scene, MouseButton::Right, 10, 20);
  EXPECT_EQ(nav.rightButtonDown, 1);
  EXPECT_EQ(nav.dragging, 1);
  // Pressing the right button clears the spin and records the position, but leaves the heading
  // input alone.
  EXPECT_FLOAT_EQ(nav.spinX, 0);
  EXPECT_EQ(nav.lastMouseX, 10);
  EXPECT_EQ(nav.lastMouseY, 20);
  mouseButtonUp(*scene, MouseButton::Right);
  EXPECT_EQ(nav.rightButtonDown, 0);
  EXPECT_EQ(nav.dragging, 0);
  // Only releasing the left button zeroes the inputs; releasing the right one keeps the turn.
  EXPECT_FLOAT_EQ(nav.mouseHeadingInput, 0.3f);
}

}  // namespace
}  // namespace vantorix
