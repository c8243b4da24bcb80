/*
 * Tests the camera control dialog against a headless shell and a fresh scene. Opening it loads the
 * camera angles and offsets into five slider and edit-box pairs. Moving any slider writes all five
 * shown values back and raises slidersMoved, and typing a number moves its slider. followScene
 * refreshes the sliders from the scene without counting as a user move, and closing clears the
 * scene's pointer to the dialog.
 */
#include "animation/CameraControlDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class CameraControlDialogTest : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget is built. argc and argv are static because
  // QApplication keeps references to them, and only one instance is made for the whole suite.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "camera_control_dialog_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  std::unique_ptr<SceneState> scene = makeSceneState();
  HeadlessShell shell;
  std::unique_ptr<CameraControlDialog> dialog;

  CameraControlDialog& open() {
    dialog = std::make_unique<CameraControlDialog>(shell, [this] { return scene.get(); });
    // Stops close() from deleting the dialog, so the unique_ptr stays its only owner and the
    // closing test can reset it afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return *dialog;
  }

  // What typing does: the text changes and the box says the user edited it.
  static void type(QLineEdit* box, const QString& text) {
    box->setText(text);
    // setText alone does not emit textEdited, so the signal is emitted by hand to reach the
    // dialog's typing handler.
    Q_EMIT box->textEdited(text);
  }

  template <typename Widget>
  Widget* control(int number) {
    // Controls are found by object name, which is the control number as decimal text: 1030 is
    // looked up as "1030".
    return dialog->findChild<Widget*>(QString::number(number));
  }
};

TEST_F(CameraControlDialogTest, OpeningHandsTheAnglesToTheSlidersAtTheSceneValues) {
  CameraNavigation& nav = scene->navigation;
  nav.freeTurning = kFlagOn;
  nav.cameraSliderHeading = -45.7f;
  nav.cameraOffset[1] = 1200.0f;
  nav.playModelsWithCamera = kFlagOn;
  CameraControlDialog& d = open();
  EXPECT_TRUE(flagOff(nav.freeTurning));
  const struct {
    int slider, editBox, range;
  } rows[] = {{1030, 1033, 360},
              {1031, 1034, 360},
              {1014, 1518, 3600},
              {1517, 1519, 3600},
              {1032, 1035, 3600}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slider);
    ASSERT_NE(control<QSlider>(row.slider), nullptr);
    ASSERT_NE(control<QLineEdit>(row.editBox), nullptr);
    EXPECT_EQ(control<QSlider>(row.slider)->minimum(), -row.range);
    EXPECT_EQ(control<QSlider>(row.slider)->maximum(), row.range);
  }
  // -45.7 truncated toward zero gives -45, not -46.
  EXPECT_EQ(d.slider(0)->value(), -45) << "truncated toward zero";
  EXPECT_EQ(d.editBox(0)->text(), "-45");
  EXPECT_EQ(d.slider(3)->value(), 1200);
  EXPECT_TRUE(control<QCheckBox>(1340)->isChecked());
  // The counter is 1 because the box opened checked, so under clickToggle the next click switches
  // it off.
  EXPECT_EQ(nav.playModelsClicks, 1.0f);
  for (int hidden : {1052, 1053, 1061, 1018, 1316}) {
    SCOPED_TRACE(hidden);
    ASSERT_NE(control<QPushButton>(hidden), nullptr);
    EXPECT_TRUE(control<QPushButton>(hidden)->isHidden());
    EXPECT_FALSE(control<QPushButton>(hidden)->isEnabled());
  }
}

TEST_F(CameraControlDialogTest, MovingOneSliderStoresAllFiveAndTypingMovesItsSlider) {
  CameraControlDialog& d = open();
  CameraNavigation& nav = scene->navigation;
  d.slider(4)->setValue(-300);
  nav.cameraSliderPitch = 77.0f;  // changed under the dialog: the move stores what it shows
  d.slider(0)->setValue(90);
  EXPECT_TRUE(flagOn(nav.slidersMoved));
  EXPECT_EQ(nav.cameraSliderHeading, 90.0f);
  EXPECT_EQ(nav.cameraSliderPitch, 0.0f);
  EXPECT_EQ(nav.cameraOffset[2], -300.0f);
  EXPECT_EQ(d.editBox(0)->text(), "90");

  nav.slidersMoved = kFlagOff;
  type(d.editBox(2), "250");
  EXPECT_EQ(nav.cameraOffset[0], 250.0f);
  EXPECT_EQ(d.slider(2)->value(), 250);
  type(d.editBox(2), "-");
  EXPECT_EQ(nav.cameraOffset[0], 250.0f) << "a lone sign waits for the number";
}

TEST_F(CameraControlDialogTest, TheSlidersFollowAPlayingTimelineAndClosingForgetsTheDialog) {
  CameraControlDialog& d = open();
  scene->view.cameraControlDialog = &d;
  scene->navigation.cameraSliderHeading = 120.0f;  // a keyed channel moved it
  d.followScene();
  EXPECT_EQ(d.slider(0)->value(), 120);
  EXPECT_TRUE(flagOff(scene->navigation.slidersMoved)) << "following is not the user's move";
  d.close();
  dialog.reset();
  // The dialog's teardown is what set the scene's pointer back to null.
  EXPECT_EQ(scene->view.cameraControlDialog, nullptr);
}

}  // namespace
}  // namespace vantorix
