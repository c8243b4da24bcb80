/*
 * Modeless dialog for video export settings that writes into `SceneState` as the user acts. The
 * preset radios, number fields and display box call the desk* store functions. OK sends
 * `kCmdGenerateAvi` through `sendCommand_`; Cancel calls `deskCancelled` and hides the desk, while
 * Escape and the close box only hide it. The scene is fetched from `context_` at each event, and
 * when it is null the edits are ignored. Widgets carry numeric object names.
 */
#include "export/VideoClipDesk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Commands.h"
#include "export/VideoExport.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kStartFramesPerSecond = 25;  // what the desk's "fps" shows when it is made

}  // namespace

VideoClipDesk::VideoClipDesk(DeckContext context, CommandSender sendCommand, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), sendCommand_(std::move(sendCommand)) {
  setWindowTitle("Video Clip Desk");
  setModal(false);

  auto* columns = new QHBoxLayout;
  columns->addWidget(buildPresets());
  columns->addWidget(buildFields());

  auto* ok = new QPushButton("OK", this);
  // The object name is the number of the same command that OK sends.
  ok->setObjectName(QString::number(kCmdGenerateAvi));
  // Kept from becoming the default button when focused, so Enter stays on Cancel.
  ok->setAutoDefault(false);
  // "Cancel" carries the dialog's OK identity: Enter closes the desk, as it always did.
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("1");
  cancel->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (sendCommand_) sendCommand_(kCmdGenerateAvi);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { onCancel(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  showSceneValues();
}

// No preset is selected when the desk opens: a typed size may already be in force.
QWidget* VideoClipDesk::buildPresets() {
  auto* group = new QGroupBox("Resolution", this);
  auto* column = new QVBoxLayout(group);
  auto* radios = new QButtonGroup(group);
  for (int index = 0; index < kVideoPresetCount; ++index) {
    const VideoPreset& preset = kVideoPresets[index];
    auto* radio = new QRadioButton(QString::fromLatin1(preset.text), group);
    radio->setObjectName(QString::number(preset.radioId));
    // The group's id is the preset's index; radios in a button group are exclusive, so only one
    // shows as chosen.
    radios->addButton(radio, index);
    column->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this, [this, index] {
      if (SceneState* scene = context_.scene()) deskPresetChosen(*scene, index);
    });
  }
  return group;
}

QWidget* VideoClipDesk::buildFields() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout;
  SceneState* scene = context_.scene();
  // Only the frame count starts from the scene. Width and height start at 0 and fps at 25, and
  // none of these reach the scene until the user edits them.
  QLineEdit* frames = addNumberEdit("1000", scene ? deskFrameCount(*scene) : 0);
  QLineEdit* width = addNumberEdit("1484", 0);
  QLineEdit* height = addNumberEdit("1485", 0);
  QLineEdit* rate = addNumberEdit("1486", kStartFramesPerSecond);
  form->addRow("Number of Frames", frames);
  form->addRow(" Width", width);
  form->addRow("Height", height);
  form->addRow("fps", rate);
  connectEdit(frames, deskFrameCountEdited);
  connectEdit(width, deskWidthEdited);
  connectEdit(height, deskHeightEdited);
  connectEdit(rate, deskRateEdited);
  column->addLayout(form);

  displayBox_ = new QCheckBox("Turn On/Off Display", panel);
  displayBox_->setObjectName("1018");
  connect(displayBox_, &QCheckBox::clicked, this, [this] {
    if (SceneState* s = context_.scene()) deskDisplayToggled(*s);
  });
  column->addWidget(displayBox_);
  column->addStretch();
  return panel;
}

// Only whole numbers can be typed; a field left empty or half typed ("-") keeps the value
// the scene last took from it.
QLineEdit* VideoClipDesk::addNumberEdit(const char* number, int value) {
  auto* edit = new QLineEdit(QString::number(value), this);
  edit->setObjectName(number);
  // The validator is parented to the edit, so it is deleted along with it.
  edit->setValidator(new QIntValidator(edit));
  return edit;
}

void VideoClipDesk::connectEdit(QLineEdit* edit, void (*store)(SceneState&, int)) {
  // `textEdited` fires only on user typing, not on `setText`, so setting a field from code does
  // not write back to the scene.
  connect(edit, &QLineEdit::textEdited, this, [this, store](const QString& text) {
    bool whole = false;
    const int value = text.toInt(&whole);
    // `toInt` fails on "" or "-", and such text is ignored.
    if (!whole) return;
    if (SceneState* scene = context_.scene()) store(*scene, value);
  });
}

void VideoClipDesk::showSceneValues() {
  SceneState* scene = context_.scene();
  // Ticks the box only when the display-off flag is on, and also sets `videoDisplayToggle` to 1.0
  // at the same time.
  if (!scene || !flagOn(scene->exportSettings.videoDisplayOff)) return;
  displayBox_->setChecked(true);
  scene->exportSettings.videoDisplayToggle = 1.0f;
}

void VideoClipDesk::onCancel() {
  SceneState* scene = context_.scene();
  // `deskCancelled` runs only when both the scene and the shell exist; the desk hides either way.
  if (scene && context_.shell) deskCancelled(*scene, *context_.shell);
  hide();
}

// Escape and the close box only hide the desk; unlike Cancel, they do not call `deskCancelled`.
void VideoClipDesk::reject() {
  hide();
}

}  // namespace vantorix
