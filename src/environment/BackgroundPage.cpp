/*
 * Builds the Background page as a scrolled column of groups. Every control is made through named,
 * which gives it its number as object name and adds it to the Tab chain in the order it is made.
 * Handlers reach the scene through withScene, or through runWithRenderingContext when the work
 * needs the model store and shell. They pass each SliderTripleState that comes back to
 * showSliders, so the page keeps no values of its own. showSceneValues reads the scene back into
 * every control; it does nothing until onInitPage has built the widgets.
 */
#include "environment/BackgroundPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <climits>

#include "app/SliderTriple.h"
#include "environment/BackgroundControls.h"
#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "environment/Terrain.h"
#include "persistence/Sequences.h"
#include "render/AntiAliasing.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Fixed width in pixels of each number box beside a slider.
constexpr int kEditBoxWidth = 56;

// Index 0 is a prompt, and the handler in buildTopStrip acts only on items 1 to
// kListedSequenceCount.
const QStringList kSequenceItems = {"Select Sequences",
                                    "Snow in The Mountains",
                                    "Patrol",
                                    "Desert Run",
                                    "Flying Blocks",
                                    "Grand Canyon",
                                    "Warp to Earth",
                                    "Spitfire quadron",
                                    "Chase Vader",
                                    "Shuttle Re-entry",
                                    "Lost Amongst the Stones",
                                    "X-Wing Vs Tie Fighters",
                                    "Vanishing point",
                                    "Crash Site"};
// The combo indexes in these lists go unchanged to chooseSkySet, choosePlanet, chooseTerrain and
// chooseAntiAliasSamples.
const QStringList kSkySetItems = {
    "Universe Of Stars", "Plane Stars", "Sky 1", "Sky 2", "Sky 3", "Sky 4", "Sky 5"};
const QStringList kPlanetItems = {"Planet Earth", "The Moon", "Mars", "Jupiter", "Saturn", "Venus"};
const QStringList kTerrainItems = {"Select Terrain", "Mountains ", "Sunset", "Planet Edge",
                                   "Fields",         "Snow",       "Desert"};
const QStringList kAntiAliasItems = {"Anti-Aliase Settings ", "Set  8   x  Aliase",
                                     "Set 16  x  Aliase", "Set 32  x  Aliase", "Set 64  x  Aliase"};

// Object names of the three sliders and their boxes, pair by pair: slider i sits on grid row i
// with box i beside it.
constexpr int kSliderNumbers[3] = {1054, 1055, 1056};
constexpr int kBoxNumbers[3] = {1057, 1058, 1059};

// One row of the planet-mode table: the caption, the number used as object name, and the mode
// handed to choosePlanetMode.
struct PlanetModeRadio {
  const char* text;
  int number;
  PlanetMode mode;
};
// Order matters: buildPlanetModes puts the first three rows in the left column and takes the first
// button as freeRotate_, so FreeRotate must stay first.
const PlanetModeRadio kPlanetModeRadios[] = {
    {"Free Rotate Planets X Y Z", 1063, PlanetMode::FreeRotate},
    {"Key  Rotate Planets X Y Z", 1414, PlanetMode::KeyRotate},
    {"Pan and Zoom Planets X Y Z", 1025, PlanetMode::PanAndZoom},
    {"Fade", 1341, PlanetMode::Fade},
    {"Planet Colour", 1342, PlanetMode::Colour},
    {"Planet Fog", 1343, PlanetMode::Fog},
    {"Fog Colour", 1344, PlanetMode::FogColour},
};

struct MapModeRadio {
  const char* text;
  int number;
  MapMode mode;
};
// showTerrainModeTicks matches buttons to scale, move and rotate flags by index, so this order
// must match its modes array.
const MapModeRadio kMapModeRadios[] = {
    {"Scale Map", 1106, MapMode::Scale},
    {"Move Map", 1114, MapMode::Move},
    {"Rotate Map", 1127, MapMode::Rotate},
};

struct FileButton {
  const char* text;
  int number;
  // A pointer to a member of Environment, so one loop can bind each button to its own request
  // field in whichever scene is current when it is clicked.
  float Environment::*request;
};
const FileButton kTerrainFileButtons[] = {
    {"Load MapTexture", 1125, &Environment::loadMapTextureRequest},
    {"Load Map Detail", 1002, &Environment::loadMapDetailRequest},
    {"Load RAW Map", 1003, &Environment::loadHeightMapRequest},
};

// buildSkyBackgrounds places entry k at row k / 3, column k % 3.
struct FaceButton {
  const char* text;
  int number;
  SkyFace face;
};
// Two rows of three, as the faces pair up: front and back, top and bottom, left and right.
const FaceButton kFaceButtons[] = {
    {"Front", 1263, kSkyFront}, {"Top", 1260, kSkyTop},       {"Left", 1261, kSkyLeft},
    {"Back", 1080, kSkyBack},   {"Bottom", 1264, kSkyBottom}, {"Right", 1262, kSkyRight},
};

// The whole number an edit box shows for a field: truncated, within int.
int wholeNumber(float value) {
  return sliderPositionFor({INT_MIN, INT_MAX}, value);
}

QComboBox* makeCombo(const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  // The first item is selected, which for several lists is the caption item.
  combo->setCurrentIndex(0);
  return combo;
}

}  // namespace

CmyPage2::CmyPage2(DeckContext context) : CDeckPage("Background Controls", std::move(context)) {}

// ---- building -----------------------------------------------------------------------------

template <typename Control>
Control* CmyPage2::named(Control* control, int number) {
  // The number becomes a decimal string; for example, 1381 becomes the name "1381".
  control->setObjectName(QString::number(number));
  // The vector grows in construction order, and onInitPage turns that order into the Tab order.
  tabChain_.push_back(control);
  return control;
}

void CmyPage2::withScene(const std::function<void(SceneState&)>& act) const {
  // If there is no scene, act is never called.
  if (SceneState* scene = context().scene()) act(*scene);
}

void CmyPage2::connectToggle(QCheckBox* box, bool (*toggle)(SceneState&)) {
  // A click sets the tick to whatever the toggle function returns, so the scene decides the box's
  // state, not Qt's own toggling.
  QObject::connect(box, &QCheckBox::clicked, box, [this, box, toggle] {
    withScene([box, toggle](SceneState& s) { box->setChecked(toggle(s)); });
  });
}

void CmyPage2::onInitPage(QWidget* window) {
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  // On a screen too small for the whole page it scrolls rather than clips.
  auto* scroll = new QScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->addWidget(buildTopStrip(content));
  column->addWidget(buildSelectionGroups(content));
  column->addWidget(buildSliderArea(content));
  column->addWidget(buildModeGroups(content));
  column->addWidget(buildSkyBackgrounds(content));
  // The stretch keeps the groups packed at the top when the window is taller than the content.
  column->addStretch(1);
  scroll->setWidget(content);
  // This chains each control to the one made before it; with fewer than two controls the loop does
  // nothing.
  for (size_t i = 1; i < tabChain_.size(); ++i)
    QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);

  // Counters are synced before showSceneValues reads the switches.
  withScene(syncBackgroundCounters);
  // setText does not emit textEdited, so this start value reaches the box without changing the
  // scene.
  skyBoxSize_->setText(QString::number(kSizeBoxStart));
  // This works only now, because showSceneValues returns early while sequences_ is still null.
  showSceneValues();
}

QWidget* CmyPage2::buildTopStrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  sequences_ = named(makeCombo(kSequenceItems, strip), 1381);
  row->addWidget(sequences_);
  row->addStretch(1);
  // activated fires only on a user's choice, not on setCurrentIndex, so building the combo starts
  // no sequence.
  QObject::connect(sequences_, &QComboBox::activated, sequences_, [this](int item) {
    // Item 0 and anything past the listed count are ignored.
    if (item < 1 || item > kListedSequenceCount) return;
    context().runWithRenderingContext([item](SceneState& s, ModelStore& store, Shell& shell) {
      chooseListedSequence(s, store, shell, item);
    });
    // A sequence is a whole scene: every open page shows it.
    refreshOpenControlDecks();
  });
  return strip;
}

QWidget* CmyPage2::buildSelectionGroups(QWidget* parent) {
  auto* groups = new QWidget(parent);
  auto* row = new QHBoxLayout(groups);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(buildSkySelection(groups), 0, Qt::AlignTop);
  row->addWidget(buildPlanetSelection(groups), 0, Qt::AlignTop);
  row->addWidget(buildHeightMap(groups), 0, Qt::AlignTop);
  row->addStretch(1);
  return groups;
}

QWidget* CmyPage2::buildSkySelection(QWidget* parent) {
  auto* group = new QGroupBox(QStringLiteral("Sky Box Selection"), parent);
  auto* column = new QVBoxLayout(group);
  skySets_ = named(makeCombo(kSkySetItems, group), 1004);
  column->addWidget(skySets_);
  QObject::connect(skySets_, &QComboBox::activated, skySets_, [this](int item) {
    SceneState* scene = context().scene();
    if (!scene) return;
    // The sky set changes straight on the scene; only the clear to black runs inside the rendering
    // context.
    chooseSkySet(*scene, item);
    context().runWithRenderingContext([](SceneState&, ModelStore&, Shell&) { clearToBlack(); });
  });
  return group;
}

QWidget* CmyPage2::buildPlanetSelection(QWidget* parent) {
  auto* group = new QGroupBox(QStringLiteral("Planet Selection"), parent);
  auto* column = new QVBoxLayout(group);
  planets_ = named(makeCombo(kPlanetItems, group), 1015);
  auto* loadTextures = named(new QPushButton(QStringLiteral("Load Textures"), group), 1065);
  clouds_ = named(new QPushButton(QStringLiteral("Clouds"), group), 1382);
  planetDetail_ = named(new QCheckBox(QStringLiteral("Set Planet detail "), group), 1018);
  column->addWidget(planets_);
  column->addWidget(loadTextures);
  column->addWidget(clouds_);
  column->addWidget(planetDetail_);

  QObject::connect(planets_, &QComboBox::activated, planets_, [this](int item) {
    SceneState* scene = context().scene();
    if (!scene) return;
    // The slider state for the new planet comes first. Then the planet radios reset to Free
    // Rotate, and the terrain ticks and Clouds button are read again from the scene.
    showSliders(choosePlanet(*scene, item));
    tickOnlyFreeRotate(true);
    showTerrainModeTicks();
    showCloudsButton();
  });
  QObject::connect(loadTextures, &QPushButton::clicked, loadTextures, [this] {
    context().runWithRenderingContext(
        [](SceneState& s, ModelStore&, Shell& shell) { loadPlanetTexture(s, shell); });
  });
  QObject::connect(clouds_, &QPushButton::clicked, clouds_, [this] {
    context().runWithRenderingContext(
        [](SceneState& s, ModelStore&, Shell& shell) { loadCloudsOrRingsTexture(s, shell); });
  });
  connectToggle(planetDetail_, togglePlanetDetail);
  return group;
}

QWidget* CmyPage2::buildHeightMap(QWidget* parent) {
  auto* group = new QGroupBox(QStringLiteral("Height Map "), parent);
  auto* column = new QVBoxLayout(group);
  terrains_ = named(makeCombo(kTerrainItems, group), 1124);
  column->addWidget(terrains_);
  QObject::connect(terrains_, &QComboBox::activated, terrains_, [this](int item) {
    withScene([item](SceneState& s) { chooseTerrain(s, item); });
  });
  for (const FileButton& file : kTerrainFileButtons) {
    auto* button = named(new QPushButton(QString::fromUtf8(file.text), group), file.number);
    column->addWidget(button);
    // The member pointer is copied out so the lambda keeps it after the loop variable goes away.
    const auto request = file.request;
    connectFileRequest(button, context(),
                       [request](SceneState& s) { return &(s.environment.*request); });
  }
  auto* multitexture = named(new QPushButton(QStringLiteral("Multi Textured"), group), 1010);
  column->addWidget(multitexture);
  QObject::connect(multitexture, &QPushButton::clicked, multitexture,
                   [this] { withScene(toggleMultitexture); });
  return group;
}

QWidget* CmyPage2::buildSliderArea(QWidget* parent) {
  auto* area = new QWidget(parent);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    sliders_[i] = named(new QSlider(Qt::Horizontal, area), kSliderNumbers[i]);
    sliders_[i]->setAccessibleName(QStringLiteral("Slider%1").arg(i + 1));
    // This is only the start range; showSliders may set another when shown.setsRange is true.
    sliders_[i]->setRange(kAngleSpan.minimum, kAngleSpan.maximum);
    boxes_[i] = named(new QLineEdit(area), kBoxNumbers[i]);
    boxes_[i]->setFixedWidth(kEditBoxWidth);
    boxes_[i]->setAlignment(Qt::AlignRight);
    grid->addWidget(sliders_[i], i, 0);
    grid->addWidget(boxes_[i], i, 1);
    // The page moves sliders and writes boxes with their signals blocked, so these are the
    // user's own moves and keystrokes.
    QObject::connect(sliders_[i], &QSlider::valueChanged, area, [this] { sliderMoved(); });
    QObject::connect(boxes_[i], &QLineEdit::textEdited, area,
                     [this, i](const QString& text) { boxTyped(i, text); });
  }
  return area;
}

QWidget* CmyPage2::buildModeGroups(QWidget* parent) {
  auto* groups = new QWidget(parent);
  auto* row = new QHBoxLayout(groups);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(buildPlanetModes(groups), 0, Qt::AlignTop);
  row->addWidget(buildTerrainModes(groups), 0, Qt::AlignTop);
  row->addWidget(buildAntiAliasing(groups), 0, Qt::AlignTop);
  row->addStretch(1);
  return groups;
}

QWidget* CmyPage2::buildPlanetModes(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* grid = new QGridLayout(box);
  // A QButtonGroup is exclusive by default, so ticking one planet mode unticks the others.
  planetModes_ = new QButtonGroup(box);
  int index = 0;
  for (const PlanetModeRadio& radio : kPlanetModeRadios) {
    auto* button = named(new QRadioButton(QString::fromUtf8(radio.text), box), radio.number);
    planetModes_->addButton(button);
    // Rotation and pan on the left; fade, colour and fog on the right.
    const bool left = index < 3;
    // For example, index 4 ("Planet Colour") gives row 1, column 1.
    grid->addWidget(button, left ? index : index - 3, left ? 0 : 1);
    ++index;
    const PlanetMode mode = radio.mode;
    QObject::connect(button, &QRadioButton::clicked, button, [this, mode] {
      SceneState* scene = context().scene();
      if (!scene) return;
      // choosePlanetMode returns the slider state for the new mode, and the terrain ticks are read
      // again from the scene.
      showSliders(choosePlanetMode(*scene, mode));
      showTerrainModeTicks();
    });
  }
  // This is the first button added, which is the first table row, Free Rotate.
  freeRotate_ = planetModes_->buttons().first();
  return box;
}

QWidget* CmyPage2::buildTerrainModes(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* column = new QVBoxLayout(box);
  mapModes_ = new QButtonGroup(box);
  for (const MapModeRadio& radio : kMapModeRadios) {
    auto* button = named(new QRadioButton(QString::fromUtf8(radio.text), box), radio.number);
    mapModes_->addButton(button);
    column->addWidget(button);
    const MapMode mode = radio.mode;
    QObject::connect(button, &QRadioButton::clicked, button, [this, mode] {
      SceneState* scene = context().scene();
      if (!scene) return;
      showSliders(chooseMapMode(*scene, mode));
    });
  }
  // The start caption; clicks and showSceneValues replace it with the caption the terrain rules
  // return.
  fog_ = named(new QPushButton(QStringLiteral("Fog Off"), box), 1126);
  column->addWidget(fog_);
  QObject::connect(fog_, &QPushButton::clicked, fog_, [this] {
    SceneState* scene = context().scene();
    if (!scene) return;
    // One click returns both the new slider state and the button's next caption.
    const FogButtonClick click = clickTerrainFog(*scene);
    showSliders(click.sliders);
    fog_->setText(QString::fromUtf8(click.caption));
    showTerrainModeTicks();
  });
  wireframe_ = named(new QCheckBox(QStringLiteral("Wireframe On/Off"), box), 1520);
  column->addWidget(wireframe_);
  connectToggle(wireframe_, toggleWireframe);
  return box;
}

QWidget* CmyPage2::buildAntiAliasing(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* column = new QVBoxLayout(box);
  antiAliasing_ = named(new QCheckBox(QStringLiteral("Set Anti-Aliasing"), box), 1410);
  antiAliasSamples_ = named(makeCombo(kAntiAliasItems, box), 1411);
  column->addWidget(antiAliasing_);
  column->addWidget(antiAliasSamples_);
  // The lambda has no captures, so it converts to the plain function pointer that connectToggle
  // takes.
  connectToggle(antiAliasing_, [](SceneState& s) { return toggleAntiAliasing(s.view); });
  QObject::connect(antiAliasSamples_, &QComboBox::activated, antiAliasSamples_, [this](int item) {
    withScene([item](SceneState& s) { chooseAntiAliasSamples(s.view, item); });
  });
  return box;
}

QWidget* CmyPage2::buildSkyBackgrounds(QWidget* parent) {
  auto* group = new QGroupBox(QStringLiteral("Sky Box Backgrounds"), parent);
  auto* grid = new QGridLayout(group);
  int index = 0;
  for (const FaceButton& face : kFaceButtons) {
    auto* button = named(new QPushButton(QString::fromUtf8(face.text), group), face.number);
    // For example, index 4 ("Bottom") goes to row 1, column 1.
    grid->addWidget(button, index / 3, index % 3);
    ++index;
    const SkyFace which = face.face;
    QObject::connect(button, &QPushButton::clicked, button, [this, which] {
      withScene([which](SceneState& s) { requestSkyFace(s, which); });
    });
  }
  skyBoxOn_ = named(new QCheckBox(QStringLiteral("SkyBox On / Off"), group), 1317);
  // Column 3 holds the switch on row 0 and the size row on row 1, beside the face buttons.
  grid->addWidget(skyBoxOn_, 0, 3);
  connectToggle(skyBoxOn_, toggleSkyBox);
  auto* sizeLabel = new QLabel(QStringLiteral("Input Size"), group);
  skyBoxSize_ = named(new QLineEdit(group), 1000);
  sizeLabel->setBuddy(skyBoxSize_);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(sizeLabel);
  sizeRow->addWidget(skyBoxSize_);
  grid->addLayout(sizeRow, 1, 3);
  QObject::connect(skyBoxSize_, &QLineEdit::textEdited, skyBoxSize_, [this](const QString& text) {
    // The raw text goes to typeSkyBoxSize on each keystroke, and the box does not validate it.
    withScene([&text](SceneState& s) { typeSkyBoxSize(s, text.toStdString()); });
  });
  return group;
}

// ---- showing ------------------------------------------------------------------------------

void CmyPage2::showSliders(const SliderTripleState& shown) {
  for (int i = 0; i < 3; ++i) {
    // This blocks valueChanged so that moves made here do not call sliderMoved again.
    QSignalBlocker quietSlider(sliders_[i]);
    QSlider* slider = sliders_[i];
    // Steps run in this order: range, centre, enabling, value. For example, with startsFromMiddle
    // and shows[i] both set, the centre is overwritten by the value.
    if (shown.setsRange) slider->setRange(shown.range.minimum, shown.range.maximum);
    if (shown.startsFromMiddle) slider->setValue(kSliderMiddle);
    // Only sliders 2 and 3, with their boxes, are enabled or disabled; the first is always left as
    // it is.
    if (shown.setsEnabled && i > 0) {
      slider->setEnabled(shown.secondAndThirdOn);
      boxes_[i]->setEnabled(shown.secondAndThirdOn);
    }
    if (shown.shows[i]) {
      // The position is fitted to the slider's range as it is after any range change above.
      slider->setValue(sliderPositionFor({slider->minimum(), slider->maximum()}, shown.value[i]));
      boxes_[i]->setText(QString::number(wholeNumber(shown.value[i])));
    }
  }
}

void CmyPage2::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // All three positions are read together, so the rules always see the whole triple.
  const int positions[3] = {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value()};
  showSliders(moveBackgroundSliders(*scene, positions));
}

void CmyPage2::boxTyped(int box, const QString& text) {
  bool whole = false;
  // Surrounding spaces are dropped, so " 12 " gives 12; "1.5" or "abc" fails, and the scene and
  // slider stay unchanged.
  const int value = text.trimmed().toInt(&whole);
  if (!whole) return;  // half-typed ("-", "") or not a number: the field keeps its value
  withScene([this, box, value](SceneState& s) {
    // If typePlanetValue turns the value down, the slider is not moved.
    if (!typePlanetValue(s, box, value)) return;
    // This stops the slider move from calling sliderMoved with the typed value.
    QSignalBlocker quiet(sliders_[box]);
    sliders_[box]->setValue(value);
  });
}

void CmyPage2::showCloudsButton() {
  withScene([this](SceneState& s) {
    const CloudsButton button = cloudsButtonFor(s.environment.selectedPlanet);
    clouds_->setEnabled(button.enabled);
    // A null caption leaves the button's current text in place.
    if (button.text) clouds_->setText(QString::fromUtf8(button.text));
  });
}

void CmyPage2::showTerrainModeTicks() {
  withScene([this](SceneState& s) {
    // The order matches kMapModeRadios: scale, move, rotate.
    const float modes[] = {s.environment.scaleMapMode, s.environment.moveMapMode,
                           s.environment.rotateMapMode};
    const QList<QAbstractButton*> radios = mapModes_->buttons();
    // An exclusive group will not untick its checked button, so exclusivity is switched off while
    // the ticks are set.
    mapModes_->setExclusive(false);
    for (int i = 0; i < radios.size(); ++i) radios[i]->setChecked(flagOn(modes[i]));
    mapModes_->setExclusive(true);
  });
}

void CmyPage2::tickOnlyFreeRotate(bool tick) {
  // Exclusivity is off so that every radio can be unticked; with tick false, the group is left
  // with none ticked.
  planetModes_->setExclusive(false);
  for (QAbstractButton* radio : planetModes_->buttons()) radio->setChecked(false);
  freeRotate_->setChecked(tick);
  planetModes_->setExclusive(true);
}

void CmyPage2::showSceneValues() {
  SceneState* scene = context().scene();
  // Before onInitPage runs, sequences_ is null, so a call then does nothing.
  if (!scene || !sequences_) return;
  const Environment& env = scene->environment;
  wireframe_->setChecked(flagOn(env.wireframeOn));
  antiAliasing_->setChecked(flagOn(scene->view.antiAliasOn));
  skyBoxOn_->setChecked(flagOn(env.skyBoxOn));
  planetDetail_->setChecked(flagOn(env.earthCloudsOn));
  // A mode of at most 1 ticks Free Rotate; any higher value, for example 2.0, leaves every planet
  // radio unticked.
  tickOnlyFreeRotate(env.planetSliderMode <= 1.0f);
  showTerrainModeTicks();
  fog_->setText(QString::fromUtf8(terrainFogCaption(*scene)));
  showCloudsButton();
  // The sliders are set last, from backgroundPageSliders: the angle range centred on Earth's spin.
  showSliders(backgroundPageSliders(*scene));
}

}  // namespace vantorix
