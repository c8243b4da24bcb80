/*
 * Builds the non-modal Settings dialog and registers the File New and Settings commands. The
 * dialog's three controls take their numeric ids as object names. They start from
 * openSettingsDialog on the scene the provider returns. Each click goes to clickDemoOn or
 * clickNearPlane, and the box is set to the value returned, with its signals blocked. The typed
 * frame count is only stored in typedFrameCount_. The provider is asked again on every click, so
 * the dialog follows the active view and does nothing when there is none.
 */
#include "persistence/SettingsDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/ControlDeck.h"
#include "app/MainFrame.h"
#include "app/QtShell.h"
#include "persistence/NewScene.h"
#include "persistence/ProgramSettings.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"

namespace vantorix {

namespace {

// Set as object names by numbered, so each widget can be found by its number.
constexpr int kIdDemoOn = 1018;
constexpr int kIdNearPlane = 1447;
constexpr int kIdFrameCount = 1383;

template <class W>
W* numbered(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

SceneState* sceneOfActiveView() {
  CZentorView* view = activeSceneView();
  return view ? &view->scene() : nullptr;
}

}  // namespace

SettingsDialog::SettingsDialog(Shell& shell, SceneProvider scene, QWidget* parent)
    : QDialog(parent), shell_(shell), scene_(std::move(scene)) {
  // The Settings command creates a new dialog each time; deletion on close frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Settings"));
  setModal(false);
  auto* column = new QVBoxLayout(this);
  demoOn_ = numbered(new QCheckBox(QStringLiteral("Demo On"), this), kIdDemoOn);
  nearPlane_ = numbered(new QCheckBox(QStringLiteral("Set Display Near/Far"), this), kIdNearPlane);
  auto* group = new QGroupBox(QStringLiteral("Number of frames in sequence"), this);
  auto* groupColumn = new QVBoxLayout(group);
  frameCount_ = numbered(new QLineEdit(group), kIdFrameCount);
  // Only integer text is accepted; intermediate text such as a lone "-" converts to 0 in the
  // textEdited handler.
  frameCount_->setValidator(new QIntValidator(frameCount_));
  groupColumn->addWidget(frameCount_);
  column->addWidget(demoOn_);
  column->addWidget(nearPlane_);
  column->addWidget(group);

  // With no active view the controls keep Qt's defaults: empty text and unchecked boxes.
  if (SceneState* s = scene_()) {
    const SettingsDialogState state = openSettingsDialog(*s);
    typedFrameCount_ = state.frameCount;
    frameCount_->setText(QString::number(state.frameCount));
    demoOn_->setChecked(state.demoOn);
    nearPlane_->setChecked(state.nearPlaneOn);
  }
  // The boxes show what the scene holds after each click, not Qt's own toggling.
  connect(demoOn_, &QCheckBox::clicked, this, [this] {
    SceneState* s = scene_();
    const QSignalBlocker quiet(demoOn_);
    if (s) demoOn_->setChecked(clickDemoOn(*s, shell_));
  });
  connect(nearPlane_, &QCheckBox::clicked, this, [this] {
    SceneState* s = scene_();
    const QSignalBlocker quiet(nearPlane_);
    if (s) nearPlane_->setChecked(clickNearPlane(*s));
  });
  // textEdited fires only on user edits, not on the setText above, so typedFrameCount_ changes
  // only when the user types.
  connect(frameCount_, &QLineEdit::textEdited, this,
          [this](const QString& text) { typedFrameCount_ = text.toInt(); });
}

void registerSceneSettingsCommands(QtShell& shell, CMainFrame& frame) {
  frame.setCommandHandler(kCmdNew, [] {
    CZentorView* view = activeSceneView();
    if (!view) return;
    // The default models and pictures load into the scene's context.
    view->restoreContext();
    NewScene(view->scene(), view->modelStore(), view->shell());
    refreshOpenControlDecks();
  });
  frame.setCommandHandler(kCmdSettings, [&shell] {
    // Parented to the shell's owner window, with the active-view lookup as its scene provider.
    auto* dialog = new SettingsDialog(shell, sceneOfActiveView, shell.owner.data());
    dialog->show();
  });
}

}  // namespace vantorix
