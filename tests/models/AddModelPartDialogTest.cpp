// The "Add Model Part" dialog on Qt's offscreen platform, driving a scene of the test's own:
// its controls by number reach the parts, its loads run through the rendering context.
#include "models/AddModelPartDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "assets/ModelData.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// Opens the dialog on a context whose scene and rendering callbacks read this fixture's members.
// Setting sceneGone_ therefore makes the dialog see no scene without anything being destroyed.
class AddModelPartDialogTest : public ::testing::Test {
 protected:
  // One QApplication serves the whole suite. argc and argv are static because QApplication needs
  // them to stay valid for its whole lifetime.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "models_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // dialog_ is a QPointer, so a dialog that already deleted itself on close leaves it null, and
  // deleting null does nothing.
  void TearDown() override { delete dialog_.data(); }

  AddModelPartDialog* open() {
    DeckContext context;
    context.shell = &shell_;
    context.sceneOf = [this] { return sceneGone_ ? nullptr : scene_.get(); };
    context.withRenderingContext = [this](const DeckContext::RenderingWork& work) {
      // The work runs at once, against this fixture's scene, store and headless shell; while the
      // scene is gone it is dropped.
      if (!sceneGone_) work(*scene_, *store_, shell_);
    };
    dialog_ = new AddModelPartDialog(context);
    dialog_->show();
    return dialog_;
  }

  template <class Control>
  Control* control(const char* number) {
    // Controls are looked up by object name, which is the given number; a missing one fails the
    // test and returns null.
    Control* found = dialog_->findChild<Control*>(number);
    EXPECT_NE(found, nullptr) << "control " << number;
    return found;
  }

  std::unique_ptr<SceneState> scene_ = makeSceneState();
  std::unique_ptr<ModelStore> store_ = std::make_unique<ModelStore>();
  HeadlessShell shell_;
  bool sceneGone_ = false;
  QPointer<AddModelPartDialog> dialog_;
};

TEST_F(AddModelPartDialogTest, ControlsByNumberDriveTheParts) {
  AddModelPartDialog* dialog = open();
  EXPECT_EQ(dialog->windowTitle(), "Add Model Part");
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  QStringList groups;
  for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) groups << group->title();
  EXPECT_EQ(groups, (QStringList{"Model 1", "Set Visible", "Settings"}));

  // The check box named 1385 flips part 2, at index 1, while box 1018 carries the "Part 1" label.
  control<QCheckBox>("1385")->click();
  EXPECT_TRUE(flagOn(scene_->addOnParts.parts[1].partShown));
  EXPECT_TRUE(flagOff(scene_->addOnParts.parts[0].partShown));
  EXPECT_EQ(control<QCheckBox>("1018")->text(), "Part 1");

  control<QRadioButton>("1388")->click();
  QPushButton* glass = control<QPushButton>("1003");
  QPushButton* reflect = control<QPushButton>("1010");
  EXPECT_EQ(glass->text(), "Glass Off");
  EXPECT_EQ(reflect->text(), "Reflect Off");
  glass->click();
  reflect->click();
  EXPECT_EQ(glass->text(), "Glass On");
  EXPECT_EQ(reflect->text(), "Reflect On");
  EXPECT_TRUE(flagOn(scene_->addOnParts.parts[1].partGlass));
  EXPECT_TRUE(flagOn(scene_->addOnParts.parts[1].partReflect));

  control<QRadioButton>("1387")->click();
  EXPECT_EQ(scene_->addOnParts.selectedPart, 0.0f);

  // Both loads ask for a file at once; the answers are cancelled.
  control<QPushButton>("1386")->click();
  control<QPushButton>("1002")->click();
  // Each load asked the shell for a file once; with no answer queued both choosers cancel, and
  // part 1's load request stays 0.
  ASSERT_EQ(shell_.fileRequests.size(), 2u);
  EXPECT_EQ(shell_.fileRequests[0].filter, "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(shell_.fileRequests[1].filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(scene_->addOnParts.parts[0].partLoadRequest, 0.0f);
}

TEST_F(AddModelPartDialogTest, WithoutASceneNothingHappensAndClosingForgetsTheDialog) {
  AddModelPartDialog* dialog = open();
  scene_->view.addModelPartDialog = dialog;
  // From here sceneOf returns null and rendering work is skipped, so every click must leave flags,
  // labels and the shell untouched.
  sceneGone_ = true;
  control<QCheckBox>("1018")->click();
  control<QPushButton>("1003")->click();
  control<QPushButton>("1386")->click();
  EXPECT_TRUE(flagOff(scene_->addOnParts.parts[0].partShown));
  EXPECT_EQ(control<QPushButton>("1003")->text(), "Glass Off");
  EXPECT_TRUE(shell_.fileRequests.empty());

  sceneGone_ = false;
  dialog->close();
  // close() schedules a deferred delete; delivering DeferredDelete events destroys the dialog,
  // which empties the QPointer and, as checked, the scene's pointer to it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog_.isNull());
  EXPECT_EQ(scene_->view.addModelPartDialog, nullptr);
}

}  // namespace
}  // namespace vantorix
