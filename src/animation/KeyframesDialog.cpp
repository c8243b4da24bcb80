/*
 * Builds the modeless "Keyframes" dialog: a row of drawn buttons, a timeline slider with one tick
 * per key, and read-only boxes for frame, key count and timeline length. Every button and slider
 * handler asks the scene provider for the scene when it runs and hands the work to the timeline
 * functions, doing nothing when no scene is active. A 30 ms timer calls mirrorTable, which
 * re-reads the key frames and the playing frame from the table so the controls follow changes made
 * elsewhere. Slider moves made by the dialog itself are wrapped in signal blockers so they never
 * count as a scrub.
 */
#include "animation/KeyframesDialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>

#include "animation/Timeline.h"
#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/HelpLinks.h"
#include "app/MainFrame.h"
#include "app/PageConventions.h"
#include "app/QtShell.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"

namespace vantorix {

namespace {

constexpr int kIdAddKey = 1001;
constexpr int kIdHelp = 1002;
constexpr int kIdPlayNext = 1003;
constexpr int kIdPlay = 1007;
constexpr int kIdStop = 1008;
constexpr int kIdClearAll = 1011;
// The button's id is the frame's video export command itself, so a click forwards this id through
// the command sender.
constexpr int kIdExportVideo = kCmdGenerateAvi;
constexpr int kMirrorMilliseconds = 30;
const QSize kButtonSize(104, 28);
constexpr int kButtonTextMargin = 24;

// Wide enough for its caption in the bold face the picture uses.
QSize buttonSizeFor(const QString& text, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  const int textWidth = QFontMetrics(bold).horizontalAdvance(text) + kButtonTextMargin;
  return QSize(std::max(kButtonSize.width(), textWidth), kButtonSize.height());
}

QPixmap drawButtonFace(const QString& text, QSize size, bool pressed) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel offset puts the 1 px outline on pixel centres, and shrinking by one keeps the
  // right and bottom edges inside the picture.
  const QRectF face = QRectF(QPointF(0.5, 0.5), QSizeF(size)).adjusted(0, 0, -1, -1);
  QLinearGradient shade(face.topLeft(), face.bottomLeft());
  const QColor light(86, 122, 176);
  const QColor dark(28, 44, 78);
  // Pressed faces run dark to light instead of light to dark, and below the caption is nudged one
  // pixel down and right, so the button looks pushed in.
  shade.setColorAt(0.0, pressed ? dark : light);
  shade.setColorAt(1.0, pressed ? light.darker(130) : dark);
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(12, 18, 34), 1.0));
  painter.drawRoundedRect(face, 5, 5);
  painter.setPen(pressed ? QColor(210, 220, 235) : Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  const QRectF label = face.translated(pressed ? 1 : 0, pressed ? 1 : 0);
  painter.drawText(label, Qt::AlignCenter, text);
  return picture;
}

// Null when no scene view is active; every handler then returns without touching anything.
SceneState* sceneOfActiveView() {
  CZentorView* view = activeSceneView();
  return view ? &view->scene() : nullptr;
}

QLineEdit* readOnlyBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setFixedWidth(64);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

ButtonPictures drawButtonPictures(const QString& text, QSize size) {
  return {drawButtonFace(text, size, false), drawButtonFace(text, size, true)};
}

// ---- slider -------------------------------------------------------------------------------

KeyTimelineSlider::KeyTimelineSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTickPosition(QSlider::NoTicks);  // the key ticks are drawn here, not at intervals
  setMinimumHeight(36);
}

void KeyTimelineSlider::setKeyTicks(std::vector<int> frames) {
  ticks_ = std::move(frames);
  update();
}

void KeyTimelineSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  // With no range there is no position to map a frame to, so only the plain slider is painted.
  if (ticks_.empty() || maximum() <= minimum()) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // Ticks are placed where the handle's centre would stand at that value. Example: groove at x 0
  // and 200 px wide with a 20 px handle gives a 180 px span; over 0..300, frame 150 maps to 90,
  // plus 10, so the tick is at x 100.
  const int span = groove.width() - handle.width();
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  for (int frame : ticks_) {
    // Keys past the current range, for example after the length spin was lowered, stay in the list
    // but are not drawn.
    if (frame < minimum() || frame > maximum()) continue;
    const int x = groove.x() + handle.width() / 2 +
                  QStyle::sliderPositionFromValue(minimum(), maximum(), frame, span);
    painter.drawLine(x, 1, x, 5);
  }
}

// ---- dialog -------------------------------------------------------------------------------

KeyframesDialog::KeyframesDialog(Shell& shell, SceneProvider scene, CommandSender sendCommand,
                                 QWidget* parent)
    : QDialog(parent),
      shell_(shell),
      scene_(std::move(scene)),
      sendCommand_(std::move(sendCommand)) {
  setWindowTitle("Keyframes");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* group = new QGroupBox("Keyframe Controls", this);
  auto* grid = new QGridLayout(group);
  auto* buttonRow = new QHBoxLayout;
  addPictureButton(kIdAddKey, "+ Add Key");
  addPictureButton(kIdPlay, "Play >");
  addPictureButton(kIdStop, "Stop");
  addPictureButton(kIdClearAll, "Clear All");
  addPictureButton(kIdExportVideo, "Export Video");
  addPictureButton(kIdPlayNext, "Play Next Sequence");
  // Only the picture buttons are in buttons_ at this point; Help is appended afterwards, so it
  // sits last in the row and button(kIdHelp) still finds it.
  for (auto& entry : buttons_) buttonRow->addWidget(entry.second);
  auto* help = new QPushButton("Help", group);
  buttons_.emplace_back(kIdHelp, help);
  buttonRow->addWidget(help);
  grid->addLayout(buttonRow, 0, 0, 1, 8);

  slider_ = new KeyTimelineSlider(group);
  grid->addWidget(slider_, 1, 0, 1, 8);

  frameBox_ = readOnlyBox(group);
  keysBox_ = readOnlyBox(group);
  lengthBox_ = readOnlyBox(group);
  spin_ = new QSpinBox(group);
  spin_->setRange(1, kMaxTimelineLength);
  // The spin's range lets a timeline be set longer than the highest frame a key may be added at;
  // AddKey refuses keys that far.
  spin_->setFixedWidth(22);  // the arrows only: its position is shown in the box beside it
  spin_->setAccelerated(true);
  grid->addWidget(new QLabel("Frame:", group), 2, 0);
  grid->addWidget(frameBox_, 2, 1);
  grid->addWidget(new QLabel("Keys:", group), 2, 2);
  grid->addWidget(keysBox_, 2, 3);
  grid->addWidget(new QLabel("Number of Frames In Timeline:", group), 2, 5);
  grid->addWidget(lengthBox_, 2, 6);
  grid->addWidget(spin_, 2, 7);
  // Column 4 has no widget, so its stretch pushes the length label, box and spin to the right
  // edge.
  grid->setColumnStretch(4, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group);

  // Opening: slider over the keys (or the default length), spin at the default length.
  SceneState* s = scene_();
  const int last = s ? lastKeyFrame(s->keyframes) : 0;
  // With keys the slider ends at the last key's frame, even though the spin and length box show
  // the default length.
  slider_->setRange(0, last > 0 ? last : kDefaultTimelineLength);
  // Set before the spin is connected, so opening does not run onLengthChanged and the slider keeps
  // the range chosen above.
  spin_->setValue(kDefaultTimelineLength);
  lengthBox_->setText(QString::number(kDefaultTimelineLength));
  showFrame(0);
  redrawKeyTicks();
  // Seeded from the scene so the first timer tick does not mistake a playback already running for
  // one that just ended.
  wasPlaying_ = s && s->timelinePlaying;

  connect(button(kIdAddKey), &QAbstractButton::clicked, this, [this] { onAddKey(); });
  connect(button(kIdPlay), &QAbstractButton::clicked, this, [this] {
    if (SceneState* sc = scene_()) PlayTimeline(*sc);
  });
  connect(button(kIdStop), &QAbstractButton::clicked, this, [this] {
    if (SceneState* sc = scene_()) StopTimeline(*sc);
  });
  connect(button(kIdClearAll), &QAbstractButton::clicked, this, [this] { onClearAll(); });
  connect(button(kIdExportVideo), &QAbstractButton::clicked, this, [this] {
    if (sendCommand_) sendCommand_(kCmdGenerateAvi);
  });
  connect(button(kIdPlayNext), &QAbstractButton::clicked, this, [this] {
    if (SceneState* sc = scene_()) PlayNextSequence(*sc);
  });
  connect(help, &QPushButton::clicked, this, [this] { openHelpDocument(shell_, "Keyframe1.rtf"); });
  // Connected after setRange and showFrame, so building the dialog never scrubs the scene.
  connect(slider_, &QSlider::valueChanged, this, [this](int p) { onSliderMoved(p); });
  connect(spin_, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int n) { onLengthChanged(n); });

  // Parented to the dialog, so the timer stops and is deleted with it.
  mirror_ = new QTimer(this);
  connect(mirror_, &QTimer::timeout, this, [this] { mirrorTable(); });
  mirror_->start(kMirrorMilliseconds);
}

KeyframesDialog::~KeyframesDialog() {
  // WA_DeleteOnClose makes closing run this destructor, so the scene's pointer is cleared and
  // kCmdKeyframes can open a new dialog.
  forgetMe();
}

void KeyframesDialog::forgetMe() {
  SceneState* s = scene_ ? scene_() : nullptr;
  // The pointer is cleared only when it names this dialog, so a dialog that was never registered
  // leaves another one's entry alone.
  if (s && s->view.keyframesDialog == static_cast<QWidget*>(this)) {
    s->view.keyframesDialog = nullptr;
  }
}

QAbstractButton* KeyframesDialog::addPictureButton(int id, const QString& text) {
  const ButtonPictures pictures = drawButtonPictures(text, buttonSizeFor(text, font()));
  auto* picture = new PictureButton(pictures.up, pictures.pressed, this);
  // Besides the pictures, the caption is also set as the button's text.
  picture->setText(text);
  buttons_.emplace_back(id, picture);
  return picture;
}

QAbstractButton* KeyframesDialog::button(int id) const {
  for (const auto& entry : buttons_) {
    if (entry.first == id) return entry.second;
  }
  // Unknown ids give null.
  return nullptr;
}

QString KeyframesDialog::frameText() const {
  return frameBox_->text();
}
QString KeyframesDialog::keysText() const {
  return keysBox_->text();
}
QString KeyframesDialog::lengthText() const {
  return lengthBox_->text();
}

void KeyframesDialog::showFrame(int frame) {
  frameBox_->setText(QString::number(frame));
}

void KeyframesDialog::redrawKeyTicks() {
  std::vector<int> frames;
  SceneState* s = scene_();
  if (s) {
    const KeyframeTable& table = s->keyframes;
    // The count is clamped to 0..kMaxKeys, so a table read from a file cannot make the copy run
    // outside keyFrames.
    const int count = table.keyCount < 0 ? 0 : std::min<int>(table.keyCount, kMaxKeys);
    // Entry 0 stands for frame 0 and gets no tick. Example: keyCount 3 with keyFrames 0, 50, 120,
    // 300 gives ticks 50, 120 and 300, and "Keys:" shows 3.
    frames.assign(table.keyFrames + 1, table.keyFrames + 1 + count);
  }
  keysBox_->setText(QString::number(frames.size()));
  slider_->setKeyTicks(std::move(frames));
}

void KeyframesDialog::onAddKey() {
  SceneState* s = scene_();
  if (!s) return;
  const AddKeyResult added = AddKey(*s, slider_->value());
  // StartValues and Refused leave the key frames as they were, so the ticks are not redrawn.
  if (added == AddKeyResult::Added || added == AddKeyResult::Replaced) redrawKeyTicks();
}

void KeyframesDialog::onClearAll() {
  SceneState* s = scene_();
  if (!s) return;
  ClearAllKeys(*s);
  // The ticks and key count are set directly here rather than re-read from the table.
  slider_->setKeyTicks({});
  keysBox_->setText("0");
  // Without the blocker, moving the slider back to 0 would call onSliderMoved and scrub the
  // freshly cleared table.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(0);
  showFrame(0);
}

void KeyframesDialog::onSliderMoved(int position) {
  // The box follows the slider even when ScrubTimeline refuses the frame, such as a position at or
  // past the built length.
  showFrame(position);
  if (SceneState* s = scene_()) ScrubTimeline(*s, position);
}

void KeyframesDialog::onLengthChanged(int length) {
  lengthBox_->setText(QString::number(length));
  // Keys beyond the new end remain in the table; paintEvent only hides their ticks.
  slider_->setRange(0, length);
  redrawKeyTicks();
}

void KeyframesDialog::mirrorTable() {
  SceneState* s = scene_();
  if (!s) return;
  const KeyframeTable& table = s->keyframes;
  const int count = table.keyCount < 0 ? 0 : std::min<int>(table.keyCount, kMaxKeys);
  const std::vector<int>& ticks = slider_->keyTicks();
  // Ticks are rebuilt only when the count or any key frame differs, so an unchanged table causes
  // no repaint on each timer tick.
  if (static_cast<int>(ticks.size()) != count ||
      !std::equal(ticks.begin(), ticks.end(), table.keyFrames + 1)) {
    redrawKeyTicks();
  }
  const QSignalBlocker quiet(slider_);  // following playback is not scrubbing
  if (s->timelinePlaying) {
    slider_->setValue(table.currentFrame);
    showFrame(table.currentFrame);
  } else if (wasPlaying_ && table.currentFrame == 0 && table.builtLength > 0) {
    // Playback ran to its end: the slider rests on the last frame while the table rewinds.
    slider_->setValue(table.builtLength);
    showFrame(table.builtLength);
  }
  // Remembered every tick, so the end of playback is caught on the first tick after it.
  wasPlaying_ = s->timelinePlaying;
}

void KeyframesDialog::rewindSlider() {
  // Blocked so the rewind only shows frame 0 and does not scrub the scene.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(0);
  showFrame(0);
}

void registerKeyframesDialog(QtShell& shell, CMainFrame& frame) {
  // Each dialog reads the scene of whichever view is active when a handler runs, and sends its
  // commands to this frame.
  shell.registerModeless(ModelessWindow::KeyframesDialog, [&shell, &frame]() -> QWidget* {
    return new KeyframesDialog(
        shell, sceneOfActiveView, [&frame](int command) { frame.runCommand(command); },
        shell.owner.data());
  });
  frame.setCommandHandler(kCmdKeyframes, [&shell] {
    SceneState* s = sceneOfActiveView();
    // Does nothing without an active scene or while that scene already records an open dialog.
    if (!s || s->view.keyframesDialog) return;
    s->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);
  });
}

}  // namespace vantorix
