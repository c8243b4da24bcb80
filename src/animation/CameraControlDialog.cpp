/*
 * Builds the modeless Camera Control dialog, whose five slider rows each pair a slider with a
 * whole-number edit box and write the camera heading, pitch and three offset components of
 * whatever scene the provider returns when a handler runs. Moving a slider copies all five sliders
 * into the scene and refreshes the boxes. Typing writes one field and moves only its slider. A 100
 * ms timer pulls the scene's values back into the widgets unless a slider is held down. The
 * scene's cameraControlDialog pointer names the open dialog until the destructor clears it, and
 * registerCameraRecording wires the factory and the camera toolbar commands.
 */
#include "animation/CameraControlDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "animation/CameraRecording.h"
#include "animation/KeyframesDialog.h"
#include "animation/SequencePlayback.h"
#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/HelpLinks.h"
#include "app/MainFrame.h"
#include "app/PageControls.h"
#include "app/QtShell.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Poll period of followScene: at 100 ms the widgets catch up with a playing timeline about ten
// times a second.
constexpr int kFollowMs = 100;

// One dialog row: the label, the numbers given to its slider and edit box, and a symmetric range,
// so 360 gives -360..360 and 3600 gives -3600..3600.
struct SliderRow {
  const char* text;
  int slider;
  int editBox;
  int range;  // from -range to range
};

// Top to bottom: the two angles, then the offset's x, y and z.
constexpr SliderRow kRows[CameraControlDialog::kSliderCount] = {
    {"Move Camera left/right", 1030, 1033, 360}, {"Move Camera Up/Down", 1031, 1034, 360},
    {"Move Camera on X Axis", 1014, 1518, 3600}, {"Move Camera on Y Axis", 1517, 1519, 3600},
    {"Move Camera on Z Axis", 1032, 1035, 3600},
};

// Controls the dialog keeps out of the user's reach.
constexpr int kManualRecord = 1052;
constexpr int kPlay = 1053;
constexpr int kStop = 1061;
constexpr int kSpeedTimesFive = 1018;
constexpr int kHelp = 1316;
constexpr int kPlayModels = 1340;
constexpr int kHiddenEdit = 1000;
constexpr int kHiddenText = 1276;

// Row index to scene field: 0 heading, 1 pitch, 2..4 cameraOffset[0..2], so the "X Axis" row
// writes offset[0]. The index must be 0..kSliderCount-1, because the default branch indexes the
// offset array directly.
float* fieldOf(SceneState& s, int index) {
  CameraNavigation& nav = s.navigation;
  switch (index) {
    case 0:
      return &nav.cameraSliderHeading;
    case 1:
      return &nav.cameraSliderPitch;
    default:
      return &nav.cameraOffset[index - 2];
  }
}

// Slider position for a scene value: it truncates toward zero, so 12.7 gives 12 and -12.7 gives
// -12. NaN and infinities show as 0 instead of reaching an undefined float-to-int cast.
int sliderValueOf(float value) {
  return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

// Default provider: the scene of whichever view is active at call time, or null with no active
// view.
SceneState* sceneOfActiveView() {
  CZentorView* view = activeSceneView();
  return view ? &view->scene() : nullptr;
}

// Hides and disables a control but returns the same pointer, so the caller can still number and
// connect it.
template <typename Widget>
Widget* outOfReach(Widget* widget) {
  widget->hide();
  widget->setEnabled(false);
  return widget;
}

}  // namespace

CameraControlDialog::CameraControlDialog(Shell& shell, SceneProvider scene, QWidget* parent)
    : QDialog(parent), shell_(shell), scene_(std::move(scene)) {
  setWindowTitle("Camera Control");
  setModal(false);
  // Closing the dialog destroys it, and the destructor then clears the scene's pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* group = new QGroupBox("Camera Control", this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < kSliderCount; ++i) {
    const SliderRow& row = kRows[i];
    auto* slider = numbered(new QSlider(Qt::Horizontal, group), row.slider);
    slider->setRange(-row.range, row.range);
    slider->setMinimumWidth(320);
    auto* box = numbered(new QLineEdit(group), row.editBox);
    box->setFixedWidth(64);
    box->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(row.text, group), i, 0);
    grid->addWidget(slider, i, 1);
    grid->addWidget(box, i, 2);
    sliders_[i] = slider;
    editBoxes_[i] = box;
    // Any slider's change runs onSliderMoved, which rewrites all five fields, not only this row's.
    connect(slider, &QSlider::valueChanged, this, [this] { onSliderMoved(); });
    acceptWholeNumbers(box, [this, i](int value) { onValueTyped(i, value); });
  }
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  buildHiddenControls();

  // Opening: the angle sliders take the camera over; everything shows the scene's values.
  if (SceneState* s = scene_()) {
    if (flagOn(s->navigation.playModelsWithCamera)) {
      playModels_->setChecked(true);
      s->navigation.playModelsClicks = 1.0f;
    }
    // Turning freeTurning off hands the camera angles to the two angle sliders.
    s->navigation.freeTurning = kFlagOff;
    showValues(*s);
  }
  // The timer starts after the first showValues, so its first tick finds filled widgets.
  follow_ = new QTimer(this);
  connect(follow_, &QTimer::timeout, this, &CameraControlDialog::followScene);
  follow_->start(kFollowMs);
}

CameraControlDialog::~CameraControlDialog() {
  forgetMe();
}

void CameraControlDialog::buildHiddenControls() {
  auto* manual = outOfReach(numberedButton("Manual Record", kManualRecord, this));
  connect(manual, &QPushButton::clicked, this, [this] {
    // The manual button passes no shell, so unlike the toolbar command it does not hide the
    // control deck.
    if (SceneState* s = scene_()) instantCameraRecord(*s, nullptr);
  });
  auto* play = outOfReach(numberedButton("Play", kPlay, this));
  connect(play, &QPushButton::clicked, this, [this] {
    if (SceneState* s = scene_()) startSequencePlayback(*s);
  });
  auto* stop = outOfReach(numberedButton("Stop", kStop, this));
  connect(stop, &QPushButton::clicked, this, [this] {
    if (SceneState* s = scene_()) {
      // Clears only the two camera flags, while stopSequences also halts flights, shots and the
      // timeline.
      s->navigation.cameraRecording = kFlagOff;
      s->navigation.cameraPlaying = kFlagOff;
    }
  });
  // The speed button is created but gets no handler.
  outOfReach(numberedButton("Increase Speed x 5", kSpeedTimesFive, this));
  auto* help = outOfReach(numberedButton("Help", kHelp, this));
  connect(help, &QPushButton::clicked, this,
          [this] { openHelpDocument(shell_, "CameraSequence.rtf"); });
  playModels_ = outOfReach(numbered(new QCheckBox("Play Models", this), kPlayModels));
  connect(playModels_, &QCheckBox::clicked, this, [this] {
    if (SceneState* s = scene_()) {
      CameraNavigation& nav = s->navigation;
      clickToggle(nav.playModelsWithCamera, nav.playModelsClicks);
    }
  });
  outOfReach(numbered(new QLineEdit(this), kHiddenEdit));
  outOfReach(numbered(new QLabel(this), kHiddenText));
}

void CameraControlDialog::onSliderMoved() {
  SceneState* s = scene_();
  if (!s) return;
  // Marks that the sliders moved, which makes the next instantCameraRecord zero them before
  // recording. Typing in a box does not set this flag.
  s->navigation.slidersMoved = kFlagOn;
  for (int i = 0; i < kSliderCount; ++i) *fieldOf(*s, i) = static_cast<float>(sliders_[i]->value());
  for (int i = 0; i < kSliderCount; ++i) {
    // Blocks the box's signals so the programmatic setText does not feed back into onValueTyped.
    const QSignalBlocker quiet(editBoxes_[i]);
    editBoxes_[i]->setText(wholeNumberText(*fieldOf(*s, i)));
  }
}

void CameraControlDialog::onValueTyped(int index, int value) {
  SceneState* s = scene_();
  if (!s) return;
  *fieldOf(*s, index) = static_cast<float>(value);
  moveQuietly(sliders_[index], value);
}

void CameraControlDialog::showValues(SceneState& s) {
  for (int i = 0; i < kSliderCount; ++i) {
    const float value = *fieldOf(s, i);
    moveQuietly(sliders_[i], sliderValueOf(value));
    // A box with focus is skipped so the timer does not overwrite a number being typed.
    if (!editBoxes_[i]->hasFocus()) {
      const QSignalBlocker quiet(editBoxes_[i]);
      editBoxes_[i]->setText(wholeNumberText(value));
    }
  }
}

void CameraControlDialog::followScene() {
  SceneState* s = scene_();
  if (!s) return;
  for (QSlider* slider : sliders_) {
    // While any slider is held down, no widget is refreshed at all.
    if (slider->isSliderDown()) return;  // the user's drag wins
  }
  showValues(*s);
}

void CameraControlDialog::forgetMe() {
  // The provider is tested first because an empty std::function cannot be called. The pointer is
  // cleared only when it names this dialog, so another dialog's entry survives.
  SceneState* s = scene_ ? scene_() : nullptr;
  if (s && s->view.cameraControlDialog == static_cast<QWidget*>(this)) {
    s->view.cameraControlDialog = nullptr;
  }
}

void registerCameraRecording(QtShell& shell, CMainFrame& frame) {
  shell.registerModeless(ModelessWindow::CameraControl, [&shell]() -> QWidget* {
    return new CameraControlDialog(shell, sceneOfActiveView, shell.owner.data());
  });
  frame.setCommandHandler(kCmdRecordCamera, [&shell] {
    SceneState* s = sceneOfActiveView();
    // A second "Record Camera movements" does nothing while the scene already holds a dialog.
    if (!s || s->view.cameraControlDialog) return;
    s->view.cameraControlDialog = shell.createModeless(ModelessWindow::CameraControl);
  });
  frame.setCommandHandler(kCmdInstantCameraRecord, [&shell] {
    if (SceneState* s = sceneOfActiveView()) instantCameraRecord(*s, &shell);
  });
  frame.setCommandHandler(kCmdPlaySequence, [] {
    SceneState* s = sceneOfActiveView();
    if (!s) return;
    startSequencePlayback(*s);
    // The keyframes slider is rewound only when the stored widget really is a KeyframesDialog,
    // because qobject_cast yields null otherwise.
    if (auto* keys = static_cast<QWidget*>(s->view.keyframesDialog)) {
      if (auto* dialog = qobject_cast<KeyframesDialog*>(keys)) dialog->rewindSlider();
    }
  });
  frame.setCommandHandler(kCmdStopSequence, [] {
    if (SceneState* s = sceneOfActiveView()) stopSequences(*s);
  });
}

}  // namespace vantorix
