/*
 * Builds the Settings deck page in Qt and keeps it in step with the scene. Each widget signal goes
 * to a handler that writes through the lighting and speed functions into SceneState and then reads
 * the stored values back into the widgets, since the lighting functions decide what is stored.
 * Every handler returns early while context().scene() is null. onInitPage builds the three rows,
 * prepares the light settings, then shows the scene's values.
 */
#include "render/SettingsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "app/PageControls.h"
#include "render/Lighting.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Both speed sliders use this range, when built and when showSceneValues moves them.
constexpr SliderRange kSpeedRange{0, 100};
// Selector grids place slot s at row s / 4, column s % 4: slot 5 lands at row 1, column 1.
constexpr int kSelectorColumns = 4;

// Control numbers.
constexpr int kMovementSpeed = 1014;
constexpr int kYawSpeed = 1370;
constexpr int kLightSliders[3] = {1084, 1085, 1086};
constexpr int kLightEdits[3] = {1087, 1088, 1089};
constexpr int kSpotTargetBoxes[kModelSlotCount] = {1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360};
// The numbers skip 1368, which the Earth mode radio uses.
constexpr int kModelLightBoxes[kModelSlotCount] = {1361, 1362, 1363, 1364, 1365, 1366, 1367, 1369};
constexpr int kHelp = 1003;

// What choosing a mode does to the marks of the model light selector.
enum class ModelLightMarks {
  // modeChosen leaves every box as it is.
  Kept,
  Cleared,  // the environment light is common to every slot: no box stays marked
  Shown,    // the box of the slot the sliders now edit
};

// One row of kModeRadios: the radio value also serves as the button's id in modes_, so
// showModeRadio can find the button from lightRadioShown, while the click handler receives the
// row's index.
struct ModeRadio {
  LightRadio radio;
  const char* text;
  int control;
  // Applies the mode to the scene; the two spot rows wrap chooseSpotLight with false for top and
  // true for bottom.
  void (*choose)(SceneState&);
  ModelLightMarks marks;
};

// In the order of the page, top to bottom.
const ModeRadio kModeRadios[] = {
    {LightRadio::Environment, "Environment Light", 1349, chooseEnvironmentLight,
     ModelLightMarks::Cleared},
    {LightRadio::SpotTop, "Spot Light Top", 1350, [](SceneState& s) { chooseSpotLight(s, false); },
     ModelLightMarks::Kept},
    {LightRadio::SpotBottom, "Spot Light Bottom", 1352,
     [](SceneState& s) { chooseSpotLight(s, true); }, ModelLightMarks::Kept},
    {LightRadio::SingleModel, "Single Model Light", 1351, chooseSingleModelLight,
     ModelLightMarks::Shown},
    {LightRadio::Earth, "Seperate Easrth Light", 1368, chooseEarthLight, ModelLightMarks::Kept},
};

// Slots count from 0 but are labelled from 1: slot 0 shows as Model 1.
QString slotName(int slot) {
  return QStringLiteral("Model %1").arg(slot + 1);
}

QSlider* speedSlider(int control, QWidget* parent) {
  auto* slider = numbered(new QSlider(Qt::Horizontal, parent), control);
  slider->setRange(kSpeedRange.minimum, kSpeedRange.maximum);
  return slider;
}

// The content is reparented into the group box, so the box deletes it along with itself.
QGroupBox* groupAround(const QString& title, QWidget* content, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(group);
  content->setParent(group);
  layout->addWidget(content);
  return group;
}

}  // namespace

CmyPage4::CmyPage4(DeckContext context) : CDeckPage("Settings", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage4::onInitPage(QWidget* window) {
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildSpeeds(window));
  layout->addWidget(buildModes(window));
  layout->addWidget(buildSelectors(window));
  auto* help = numbered(makeHelpButton(context(), "LightDialog.rtf", window), kHelp);
  layout->addWidget(help, 0, Qt::AlignRight);
  layout->addStretch();

  // The lighting is prepared before showSceneValues reads it back into the widgets.
  if (SceneState* scene = context().scene()) prepareLightSettings(*scene);
  showSceneValues();
}

QWidget* CmyPage4::buildSpeeds(QWidget* window) {
  auto* row = new QWidget(window);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  movementSpeed_ = speedSlider(kMovementSpeed, row);
  layout->addWidget(groupAround(QStringLiteral("Movement Speed"), movementSpeed_, row));
  yawSpeed_ = speedSlider(kYawSpeed, row);
  layout->addWidget(groupAround(QStringLiteral("Yaw Speed"), yawSpeed_, row));
  // Either speed slider writes all five slider values at once through sliderMoved.
  for (QSlider* slider : {movementSpeed_, yawSpeed_})
    QObject::connect(slider, &QSlider::valueChanged, window, [this] { sliderMoved(); });
  return row;
}

QWidget* CmyPage4::buildModes(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* radios = new QVBoxLayout;
  // Button ids are LightRadio values, not table indexes; the clicked lambda captures the table
  // index for modeChosen.
  modes_ = new QButtonGroup(box);
  for (int index = 0; index < static_cast<int>(std::size(kModeRadios)); ++index) {
    const ModeRadio& mode = kModeRadios[index];
    auto* radio = numbered(new QRadioButton(QString::fromUtf8(mode.text), box), mode.control);
    modes_->addButton(radio, static_cast<int>(mode.radio));
    radios->addWidget(radio);
    QObject::connect(radio, &QRadioButton::clicked, window, [this, index] { modeChosen(index); });
  }
  layout->addLayout(radios);

  lightSliders_ = new SliderTripleBox(context(), box);
  numberTriple(*lightSliders_, kLightSliders, kLightEdits);
  for (int axis = 0; axis < 3; ++axis) {
    // The triple chooses no fields of its own: every move goes through the lighting rules.
    QObject::connect(lightSliders_->slider(axis), &QSlider::valueChanged, window,
                     [this] { sliderMoved(); });
    // A typed number goes to lightValueTyped for its axis rather than straight to the slider.
    acceptWholeNumbers(lightSliders_->editBox(axis),
                       [this, axis](int value) { lightValueTyped(axis, value); });
  }
  layout->addWidget(lightSliders_, 1);
  return box;
}

QWidget* CmyPage4::buildSelectors(QWidget* window) {
  auto* row = new QWidget(window);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* spot = new QGroupBox(QStringLiteral("Spot Light Selector"), row);
  auto* spotGrid = new QGridLayout(spot);
  // Ids here are slot numbers, so showSceneValues can check the button of the slot spotTargetShown
  // returns.
  spotTargets_ = new QButtonGroup(spot);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    auto* radio = numbered(new QRadioButton(slotName(slot), spot), kSpotTargetBoxes[slot]);
    spotTargets_->addButton(radio, slot);
    spotGrid->addWidget(radio, slot / kSelectorColumns, slot % kSelectorColumns);
    QObject::connect(radio, &QRadioButton::clicked, window, [this, slot] {
      // Only the scene changes; no other widget is refreshed after choosing a spot target.
      if (SceneState* scene = context().scene()) chooseSpotTarget(*scene, slot);
    });
  }
  layout->addWidget(spot);

  auto* model = new QGroupBox(QStringLiteral("Model Light Selector"), row);
  auto* modelGrid = new QGridLayout(model);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    auto* box = numbered(new QCheckBox(slotName(slot), model), kModelLightBoxes[slot]);
    modelLightBoxes_[slot] = box;
    modelGrid->addWidget(box, slot / kSelectorColumns, slot % kSelectorColumns);
    QObject::connect(box, &QCheckBox::clicked, window,
                     [this, slot] { modelLightBoxClicked(slot); });
  }
  layout->addWidget(model);
  return row;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage4::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const int light[3] = {lightSliders_->slider(0)->value(), lightSliders_->slider(1)->value(),
                        lightSliders_->slider(2)->value()};
  // The speeds and all three light sliders are stored together, whichever slider moved.
  storeSettingsSliders(*scene, movementSpeed_->value(), yawSpeed_->value(), light);
  float shown[3];
  // When the lighting stored the move, the edit boxes show the stored values as whole numbers;
  // otherwise they echo the raw slider positions.
  const bool stored = lightSliderValues(*scene, shown);
  for (int axis = 0; axis < 3; ++axis) {
    lightSliders_->editBox(axis)->setText(stored ? wholeNumberText(shown[axis])
                                                 : QString::number(light[axis]));
  }
}

void CmyPage4::lightValueTyped(int axis, int value) {
  SceneState* scene = context().scene();
  // A typed value the lighting rejects changes nothing on the page.
  if (!scene || !typeLightOffset(*scene, axis, value)) return;
  float shown[3];
  lightSliderValues(*scene, shown);
  // Only the typed axis's slider follows; its edit box keeps the text as typed.
  moveQuietly(lightSliders_->slider(axis), kAngleRange, shown[axis]);
}

void CmyPage4::modeChosen(int radio) {
  SceneState* scene = context().scene();
  if (!scene) return;
  // radio is a row of kModeRadios, not a LightRadio value.
  const ModeRadio& mode = kModeRadios[radio];
  mode.choose(*scene);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    if (mode.marks == ModelLightMarks::Cleared) modelLightBoxes_[slot]->setChecked(false);
    if (mode.marks == ModelLightMarks::Shown) showModelLightMark(slot);
  }
  // Reread after every mode change, so the sliders and edit boxes show what lightSliderValues now
  // reports.
  showLightSliders();
}

void CmyPage4::modelLightBoxClicked(int slot) {
  SceneState* scene = context().scene();
  if (!scene) return;
  clickModelLightBox(*scene, slot);
  // With singleModelLight on, every box is reread from the scene; otherwise only the clicked
  // slot's box.
  if (flagOn(scene->lighting.singleModelLight)) {
    for (int other = 0; other < kModelSlotCount; ++other) showModelLightMark(other);
  } else {
    showModelLightMark(slot);
    if (slot == 0) showModelLightMark(1);  // slot 1's box switched slot 2's light off
  }
  // The mode radio and the sliders are then reread from the scene, after clickModelLightBox has
  // run.
  showModeRadio();
  showLightSliders();
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage4::showSceneValues() {
  SceneState* scene = context().scene();
  // modes_ stays null until onInitPage has built the widgets, so a call before that does nothing.
  if (!scene || !modes_) return;
  moveQuietly(movementSpeed_, kSpeedRange, scene->navigation.movementSpeed);
  moveQuietly(yawSpeed_, kSpeedRange, scene->navigation.yawSpeed);
  showLightSliders();
  showModeRadio();
  const int target = spotTargetShown(*scene);
  // A negative target means no spot target, and the group is cleared.
  if (target >= 0) {
    spotTargets_->button(target)->setChecked(true);
  } else {
    clearGroup(spotTargets_);
  }
  for (int slot = 0; slot < kModelSlotCount; ++slot) showModelLightMark(slot);
}

void CmyPage4::showLightSliders() {
  SceneState* scene = context().scene();
  if (!scene) return;
  float shown[3];
  lightSliderValues(*scene, shown);
  for (int axis = 0; axis < 3; ++axis) {
    moveQuietly(lightSliders_->slider(axis), kAngleRange, shown[axis]);
    lightSliders_->editBox(axis)->setText(wholeNumberText(shown[axis]));
  }
}

void CmyPage4::showModeRadio() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const LightRadio radio = lightRadioShown(*scene);
  // None leaves no mode radio checked.
  if (radio == LightRadio::None) {
    clearGroup(modes_);
  } else {
    modes_->button(static_cast<int>(radio))->setChecked(true);
  }
}

void CmyPage4::showModelLightMark(int slot) {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The box shows what modelLightBoxMarked reports, whatever the click did to it.
  modelLightBoxes_[slot]->setChecked(modelLightBoxMarked(*scene, slot));
}

}  // namespace vantorix
