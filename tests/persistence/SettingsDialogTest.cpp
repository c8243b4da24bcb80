// The "Settings" window on Qt's offscreen platform: what it shows on opening, what its two
// boxes write, and that the frame count box is only a read-out.
#include "persistence/SettingsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "animation/Timeline.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// Each test gets its own headless shell, which records profile writes, and a fresh scene; dialogs
// reach the scene through a callback rather than holding it.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget is built; one is made per process and left alive,
  // and argc and argv are static because QApplication keeps referring to them for its whole
  // lifetime.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "persistence_ui_tests";
    static char* argv[] = {name, nullptr};
    // The instance check stops a second QApplication from being created when another suite already
    // made one.
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  std::unique_ptr<SettingsDialog> open() {
    // The callback reads scene at the moment the dialog asks, so a dialog opened after the scene
    // changes shows the new values.
    auto dialog = std::make_unique<SettingsDialog>(shell, [this] { return scene.get(); });
    // With delete-on-close off, Qt never deletes the widget when it closes, and the returned
    // unique_ptr stays its only owner.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    return dialog;
  }

  // As a key press from the keyboard, which is what the box listens to.
  static void type(QLineEdit* box, char digit) {
    // Qt's digit key codes run consecutively from Qt::Key_0, so '7' becomes Qt::Key_0 + 7, which
    // is Qt::Key_7; digit must be '0' to '9'.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier,
                    QString(QChar(digit)));
    // sendEvent delivers at once, so the box has handled the key by the time type returns.
    QCoreApplication::sendEvent(box, &press);
  }

  HeadlessShell shell;
  std::unique_ptr<SceneState> scene = makeSceneState();
};

TEST_F(SettingsDialogTest, OpensWithTheControlsTheSceneCallsFor) {
  auto dialog = open();
  EXPECT_EQ(dialog->windowTitle(), "Settings");
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->demoOnBox()->text(), "Demo On");
  EXPECT_EQ(dialog->demoOnBox()->objectName(), "1018");
  EXPECT_EQ(dialog->nearPlaneBox()->text(), "Set Display Near/Far");
  EXPECT_EQ(dialog->nearPlaneBox()->objectName(), "1447");
  EXPECT_EQ(dialog->frameCountBox()->objectName(), "1383");
  EXPECT_EQ(dialog->frameCountBox()->text(), "0") << "no keys and no recording";
  EXPECT_TRUE(dialog->demoOnBox()->isChecked()) << "showDemo 0 plays the demo";
  EXPECT_FALSE(dialog->nearPlaneBox()->isChecked());

  // The controls take their state when the dialog opens, so a second dialog is opened after
  // changing the scene.
  scene->exportSettings.settingsFrameCount = 240.0f;  // a camera recording of 240 frames
  scene->showDemo = 2.0f;
  scene->view.nearPlaneClose = kFlagOn;
  auto again = open();
  EXPECT_EQ(again->frameCountBox()->text(), "240");
  // showDemo 2 leaves Demo On unchecked.
  EXPECT_FALSE(again->demoOnBox()->isChecked());
  EXPECT_TRUE(again->nearPlaneBox()->isChecked());
}

TEST_F(SettingsDialogTest, ClicksWriteTheStoredDemoSwitchAndTheNearPlane) {
  auto dialog = open();
  dialog->demoOnBox()->click();
  EXPECT_FALSE(dialog->demoOnBox()->isChecked());
  // Unchecking stores 2 under ShowDemo/Value and checking stores 0, the same values the box reads
  // from showDemo when the dialog opens.
  EXPECT_EQ(shell.profileInt("ShowDemo", "Value", -1), 2);
  dialog->demoOnBox()->click();
  EXPECT_TRUE(dialog->demoOnBox()->isChecked());
  EXPECT_EQ(shell.profileInt("ShowDemo", "Value", -1), 0);

  // The near-plane box writes the scene directly and also raises nearPlaneRequest.
  dialog->nearPlaneBox()->click();
  EXPECT_TRUE(dialog->nearPlaneBox()->isChecked());
  EXPECT_TRUE(flagOn(scene->view.nearPlaneClose));
  EXPECT_TRUE(flagOn(scene->view.nearPlaneRequest)) << "the next frame projects again";
  dialog->nearPlaneBox()->click();
  EXPECT_FALSE(dialog->nearPlaneBox()->isChecked());
  EXPECT_TRUE(flagOff(scene->view.nearPlaneClose));
}

TEST_F(SettingsDialogTest, TheFrameCountBoxIsOnlyAReadOut) {
  // With keys at frames 0 and 120 the read-out shows 120.
  AddKey(*scene, 0);
  AddKey(*scene, 120);
  auto dialog = open();
  EXPECT_EQ(dialog->frameCountBox()->text(), "120");
  // A copy taken before typing, so the three fields can be compared afterwards.
  const auto before = std::make_unique<SceneState>(*scene);  // 55 MB: not on the stack
  // Selecting all first makes the typed digits replace "120" instead of being added to it.
  dialog->frameCountBox()->selectAll();
  for (const char digit : {'9', '9', '9'}) type(dialog->frameCountBox(), digit);
  // The typed value can be read back from the dialog, yet none of the scene fields checked below
  // moves.
  EXPECT_EQ(dialog->typedFrameCount(), 999);
  EXPECT_EQ(scene->exportSettings.settingsFrameCount, before->exportSettings.settingsFrameCount);
  EXPECT_EQ(scene->keyframes.builtLength, before->keyframes.builtLength);
  EXPECT_EQ(scene->exportSettings.videoManualFps, before->exportSettings.videoManualFps);
}

}  // namespace
}  // namespace vantorix
