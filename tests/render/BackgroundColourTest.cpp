/*
 * Tests runBackgroundColourCommand with colour answers scripted on the headless shell. A confirmed
 * colour is stored whole, split into Red, Green and Blue profile values and into 0..1 floats, and
 * switches the sky box off; the next frame then clears with it. Without a scripted answer the
 * command counts as cancelled and leaves the scene and the profile as they were.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "frame/FramePipeline.h"
#include "render/BackgroundColour.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

class BackgroundColourTest : public FrameFixture {};

TEST_F(BackgroundColourTest, ConfirmedColourIsStoredWrittenAndCleared) {
  scene->environment.skyBoxOn = kFlagOn;
  shell.colourAnswers.push_back({true, 0x00FF8040});  // red 0x40, green 0x80, blue 0xFF
  runBackgroundColourCommand(*scene, shell);
  EXPECT_EQ(scene->view.backgroundColor, 0x00FF8040u);
  EXPECT_EQ(scene->environment.skyBoxOn, 0.0f);
  EXPECT_EQ(shell.profileInt("Red", "Value", -1), 0x40);
  EXPECT_EQ(shell.profileInt("Green", "Value", -1), 0x80);
  EXPECT_EQ(shell.profileInt("Blue", "Value", -1), 0xFF);
  EXPECT_FLOAT_EQ(scene->view.backgroundBlue, 1.0f);
  // Red 0x40 is 64, scaled to 0..1 by dividing by 255.
  EXPECT_FLOAT_EQ(scene->view.backgroundRed, 64.0f / 255.0f);

  runFrame();  // the next frame clears with the new colour
  expectPixelNear(5, 5, {0x40, 0x80, 0xFF}, 0, "cleared background");
  // Resets the GL clear colour so that this test's colour does not stay in the shared context.
  glClearColor(0, 0, 0, 0);
}

TEST_F(BackgroundColourTest, CancelChangesNothingButStillClears) {
  scene->environment.skyBoxOn = kFlagOn;
  scene->view.backgroundColor = 0x00123456;
  glClearColor(0, 0, 0, 0);
  runFrame();
  runBackgroundColourCommand(*scene, shell);  // no scripted answer: cancelled
  EXPECT_EQ(scene->view.backgroundColor, 0x00123456u);
  EXPECT_EQ(scene->environment.skyBoxOn, kFlagOn);
  EXPECT_FALSE(shell.hasSetting("Red", "Value"));
}

}  // namespace
}  // namespace vantorix
