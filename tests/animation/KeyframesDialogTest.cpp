/*
 * Drives the keyframes dialog against a scene with no real window system and checks that its
 * slider, spin box, labels and buttons show and change the keyframe table. Each test gets a fresh
 * scene and headless shell. The dialog reads the scene through a getter lambda and passes commands
 * it does not run itself to a callback, which the fixture records in the commands vector. One
 * QApplication serves the whole run, because Qt widgets need one before any widget is built.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>

#include "animation/KeyframesDialog.h"
#include "animation/Timeline.h"
#include "app/Commands.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"

namespace vantorix {
namespace {

class KeyframesDialogTest : public ::testing::Test {
 protected:
  // Qt allows one QApplication per process, so the instance check lets this suite and
  // ButtonPicturesTest share whichever was made first. argc and argv are static because
  // QApplication keeps referring to them for as long as it lives.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "keyframes_dialog_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // Each test gets its own scene, so keys added in one test never reach another.
  std::unique_ptr<SceneState> scene = makeSceneState();
  HeadlessShell shell;
  std::vector<int> commands;
  std::unique_ptr<KeyframesDialog> dialog;

  // Builds a new dialog over the current scene and drops any earlier one, so calling it again
  // after adding keys shows what the dialog reads when it is built. WA_DeleteOnClose is turned off
  // so the unique_ptr stays the only owner and a close cannot delete the dialog under it.
  KeyframesDialog& open() {
    dialog = std::make_unique<KeyframesDialog>(
        shell, [this] { return scene.get(); }, [this](int c) { commands.push_back(c); });
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return *dialog;
  }
};

TEST_F(KeyframesDialogTest, OpensOverTheKeysOrTheDefaultLength) {
  KeyframesDialog& d = open();
  EXPECT_EQ(d.timeline()->maximum(), kDefaultTimelineLength);
  EXPECT_EQ(d.lengthText(), "300");
  EXPECT_EQ(d.lengthSpin()->minimum(), 1);
  EXPECT_EQ(d.lengthSpin()->maximum(), 10000);
  EXPECT_EQ(d.keysText(), "0");

  // The keys are added out of frame order, 120 before 80, and the ticks still come back as 80 then
  // 120.
  AddKey(*scene, 120);
  AddKey(*scene, 80);
  KeyframesDialog& again = open();
  EXPECT_EQ(again.timeline()->maximum(), 120);  // the last key: keys stay in frame order
  EXPECT_EQ(again.keysText(), "2");
  EXPECT_EQ(again.timeline()->keyTicks(), (std::vector<int>{80, 120}));
}

TEST_F(KeyframesDialogTest, ButtonsDriveTheTable) {
  KeyframesDialog& d = open();
  // A known slot value is set before the click, and the key lands on the slider's frame, 100.
  scene->slots[0].position[0] = 5.0f;
  d.timeline()->setValue(100);
  d.button(1001)->click();  // "+ Add Key"
  EXPECT_EQ(scene->keyframes.keyCount, 1);
  EXPECT_EQ(d.keysText(), "1");
  EXPECT_EQ(d.frameText(), "100");

  d.button(1007)->click();  // "Play >"
  EXPECT_TRUE(scene->timelinePlaying);
  // Moving currentFrame by hand and then calling mirrorTable stands in for playback advancing. The
  // slider and the frame label follow the table, not the other way round.
  scene->keyframes.currentFrame = 42;
  d.mirrorTable();
  EXPECT_EQ(d.timeline()->value(), 42);
  EXPECT_EQ(d.frameText(), "42");
  d.button(1008)->click();  // "Stop"
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(scene->keyframes.currentFrame, 42);

  d.button(32771)->click();  // "Export Video"
  // The dialog does not export; it only passes the command id to the callback.
  EXPECT_EQ(commands, std::vector<int>{kCmdGenerateAvi});
  d.button(1003)->click();  // "Play Next Sequence"
  EXPECT_EQ(scene->nextSequenceRequest, 2.0f);
  d.button(1002)->click();  // "Help"
  ASSERT_EQ(shell.openedDocuments.size(), 1u);
  EXPECT_NE(shell.openedDocuments[0].find("Keyframe1.rtf"), std::string::npos);

  // Clear All empties the keys and also resets the slider and its tick marks.
  d.button(1011)->click();  // "Clear All"
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_EQ(d.keysText(), "0");
  EXPECT_EQ(d.timeline()->value(), 0);
  EXPECT_TRUE(d.timeline()->keyTicks().empty());
}

TEST_F(KeyframesDialogTest, SpinSetsTheSliderRangeOnly) {
  KeyframesDialog& d = open();
  // Raising the spin to 1200 only widens the slider and adds no key.
  d.lengthSpin()->setValue(1200);
  EXPECT_EQ(d.lengthText(), "1200");
  EXPECT_EQ(d.timeline()->maximum(), 1200);
  EXPECT_EQ(scene->keyframes.keyCount, 0);
}

TEST_F(KeyframesDialogTest, ScrubbingFollowsTheTableRules) {
  KeyframesDialog& d = open();
  scene->slots[0].position[0] = 10.0f;
  AddKey(*scene, 100);
  scene->slots[0].position[0] = 30.0f;
  AddKey(*scene, 200);
  d.lengthSpin()->setValue(400);
  // Keys hold 10 at frame 100 and 30 at frame 200, so frame 150 is in the second segment: 10 + 0.2
  // × (150 − 99) = 20.2.
  d.timeline()->setValue(150);
  EXPECT_EQ(scene->keyframes.currentFrame, 150);
  EXPECT_NEAR(scene->slots[0].position[0], 20.2f, 1e-3f);
  d.timeline()->setValue(300);  // past the built frames: only "Frame:"
  EXPECT_EQ(d.frameText(), "300");
  // The table stays at 150 because frame 300 lies past the built length of 200, so the scrub is
  // not applied.
  EXPECT_EQ(scene->keyframes.currentFrame, 150);
}

TEST_F(KeyframesDialogTest, PlaybackEndLeavesTheSliderOnTheLastFrame) {
  KeyframesDialog& d = open();
  AddKey(*scene, 3);
  PlayTimeline(*scene);
  d.mirrorTable();
  // With one key at frame 3, three advances reach the end. The table rewinds to 0, while the
  // slider keeps showing frame 3.
  for (int i = 0; i < 3; ++i) AdvanceTimeline(*scene);
  d.mirrorTable();
  EXPECT_EQ(d.timeline()->value(), 3);
  EXPECT_EQ(scene->keyframes.currentFrame, 0);
}

TEST_F(KeyframesDialogTest, ClosingForgetsTheDialogAndKeepsTheTable) {
  AddKey(*scene, 50);
  // Made with new and a null command callback because close deletes it. The scene's dialog pointer
  // is set by hand so the test can see it cleared.
  auto* d = new KeyframesDialog(
      shell, [this] { return scene.get(); }, nullptr);
  scene->view.keyframesDialog = static_cast<QWidget*>(d);
  d->show();
  d->close();  // deletes itself
  // Processing events runs the deferred delete. Only after that must the scene's pointer be null,
  // while the key survives.
  QApplication::processEvents();
  EXPECT_EQ(scene->view.keyframesDialog, nullptr);
  EXPECT_EQ(scene->keyframes.keyCount, 1);
}

// Runs outside the fixture, so it makes the QApplication itself when it runs first. The two
// pictures must have the requested size and differ in their pixels.
TEST(ButtonPicturesTest, UpAndPressedDifferAndKeepTheSize) {
  static int argc = 1;
  static char name[] = "keyframes_dialog_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  const ButtonPictures pictures = drawButtonPictures("Stop", QSize(104, 28));
  EXPECT_EQ(pictures.up.size(), QSize(104, 28));
  EXPECT_EQ(pictures.pressed.size(), QSize(104, 28));
  EXPECT_NE(pictures.up.toImage(), pictures.pressed.toImage());
}

}  // namespace
}  // namespace vantorix
