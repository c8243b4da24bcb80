/*
 * Lays out the "Static Models" page in three rows plus a help button: the set and catalogue combos
 * with the two load buttons, the slider-mode radios beside the slider triple and the "Number of
 * Models" box, and the caption buttons with the two check boxes. Each control hands its input to
 * the matching page function of StaticModels.h, which changes the scene. showSceneValues and
 * showSetValues then read the scene back into the widgets. The sliders are rebound to the selected
 * set's triple whenever the set or the slider mode changes. The handlers and display routines
 * fetch the scene from the context first and do nothing without one.
 */
#include "models/StaticModelsPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "app/PageControls.h"
#include "models/StaticModels.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Control numbers.
constexpr int kSet = 1004;
constexpr int kCatalogue = 1176;
constexpr int kLoadModels = 1101;
constexpr int kLoadTexture = 1002;
// Index i of kSliders and kBoxes pairs slider i with its edit box, in axis order 0..2 as
// numberTriple takes them.
constexpr int kSliders[3] = {1091, 1092, 1093};
constexpr int kBoxes[3] = {1094, 1095, 1096};
constexpr int kCount = 1000;
constexpr int kInternalColours = 1102;
constexpr int kReflect = 1120;
constexpr int kGlass = 1003;
constexpr int kShiny = 1123;
constexpr int kTextureCoordinates = 1339;
constexpr int kHelp = 1330;

// The combo index is the set index chooseStaticSet takes: item 0 is set 1, item 1 is set 2.
const char* const kSetItems[] = {"Static Model 1", "Static Model 2"};
// The last, empty item is part of the combo as the page has always had it.
const char* const kCatalogueItems[] = {"Select a Model", "Blocks",     "Tree",
                                       "Tie Fighter",    "Tie Bomber", "Asteroid",
                                       "Canyon",         "Tubes",      ""};

// A radio's position in kSliderModeRadios is also its id in sliderModes_, which showSceneValues
// uses to check the radio whose mode equals setSliderMode.
struct SliderModeRadio {
  const char* text;
  int control;
  float mode;
};
const SliderModeRadio kSliderModeRadios[] = {
    {"Rotate X Y Z", 1098, setSliderModes::kRotation},
    {"Pan and Zoom X Y Z", 1099, setSliderModes::kPosition},
    {"Spacing", 1100, setSliderModes::kSpacing},
    {"Scale", 1109, setSliderModes::kScale},
};

// The sliders always drive the triple the scene names at the moment they move: the selected
// set's, in the current mode.
TripleFields currentTriple(SceneState& scene) {
  // setSliderFields gives null when the page has no set or the mode names no triple, and an empty
  // TripleFields is returned then.
  float* fields = setSliderFields(scene);
  return fields ? TripleFields{{&fields[0], &fields[1], &fields[2]}} : TripleFields{};
}

// With no set selected both pointers stay empty, which showShiny reads as unchecked.
ClickFields selectedShiny(SceneState& scene) {
  const int set = selectedSetIndex(scene);
  if (set < 0) return {};
  StaticModelSet& s = scene.staticSets[set];
  return {&s.shiny, &s.shinyClicks};
}

// Both sets share this switch, so the box binds to staticSetsShared whichever set is selected.
ClickFields sharedTextureCoordinates(SceneState& scene) {
  StaticSetsShared& shared = scene.staticSetsShared;
  return {&shared.staticTextureCoordinates, &shared.staticTextureCoordinatesClicks};
}

}  // namespace

CmyPage5::CmyPage5(DeckContext context) : CDeckPage("Static Models", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage5::onInitPage(QWidget* window) {
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildChoosers(window));
  layout->addWidget(buildSliders(window));
  layout->addWidget(buildSwitches(window));
  layout->addWidget(numbered(makeHelpButton(context(), "StaticHelp.rtf", window), kHelp), 0,
                    Qt::AlignRight);
  layout->addStretch();

  // openStaticModelsPage runs before the read-back, so the widgets show what it set: the selected
  // set shown and the click counters matched to their switches.
  if (SceneState* scene = context().scene()) openStaticModelsPage(*scene);
  // Both combos start at item 0. showSceneValues then moves the set combo to the selected set if
  // there is one, while the catalogue combo stays on "Select a Model".
  set_->setCurrentIndex(0);
  catalogue_->setCurrentIndex(0);
  showSceneValues();
}

QWidget* CmyPage5::buildChoosers(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  set_ = numberedCombo(kSetItems, int(std::size(kSetItems)), kSet, box);
  // QComboBox emits activated only on a user choice, not on setCurrentIndex, so showSceneValues
  // can move the combo without running chooseStaticSet again.
  QObject::connect(set_, &QComboBox::activated, window, [this](int item) { setChosen(item); });
  catalogue_ = numberedCombo(kCatalogueItems, int(std::size(kCatalogueItems)), kCatalogue, box);
  QObject::connect(catalogue_, &QComboBox::activated, window, [this](int item) {
    if (SceneState* scene = context().scene()) chooseSetCatalogueItem(*scene, item);
  });
  QPushButton* loadModels = numberedButton("Load Models", kLoadModels, box);
  QObject::connect(loadModels, &QPushButton::clicked, window, [this] {
    if (SceneState* scene = context().scene()) requestSetModel(*scene);
  });
  QPushButton* loadTexture = numberedButton("Load Texture", kLoadTexture, box);
  QObject::connect(loadTexture, &QPushButton::clicked, window, [this] {
    if (SceneState* scene = context().scene()) requestSetSkin(*scene);
  });
  for (QWidget* w : {static_cast<QWidget*>(set_), static_cast<QWidget*>(catalogue_),
                     static_cast<QWidget*>(loadModels), static_cast<QWidget*>(loadTexture)})
    layout->addWidget(w);
  return box;
}

QWidget* CmyPage5::buildSliders(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* radios = new QVBoxLayout;
  sliderModes_ = new QButtonGroup(box);
  for (int i = 0; i < int(std::size(kSliderModeRadios)); ++i) {
    const SliderModeRadio& r = kSliderModeRadios[i];
    auto* radio = numbered(new QRadioButton(QString::fromUtf8(r.text), box), r.control);
    sliderModes_->addButton(radio, i);
    radios->addWidget(radio);
    // Each radio captures its own mode value; the group id i is only used for checking radios.
    QObject::connect(radio, &QRadioButton::clicked, window,
                     [this, mode = r.mode] { sliderModeChosen(mode); });
  }
  layout->addLayout(radios);

  auto* right = new QVBoxLayout;
  sliders_ = new SliderTripleBox(context(), box);
  numberTriple(*sliders_, kSliders, kBoxes);
  for (int axis = 0; axis < 3; ++axis) {
    acceptWholeNumbers(sliders_->editBox(axis),
                       [this, axis](int value) { valueTyped(axis, value); });
  }
  right->addWidget(sliders_);
  auto* countGroup = new QGroupBox(QStringLiteral("Number of Models"), box);
  auto* countLayout = new QHBoxLayout(countGroup);
  count_ = numbered(new QLineEdit(countGroup), kCount);
  acceptWholeNumbers(count_, [this](int count) {
    if (SceneState* scene = context().scene()) typeSetCount(*scene, count);
  });
  // kMaxSetCount is 25, so the validator and the tooltip allow 0 to 25 per axis, which is at most
  // 25^3 = 15625 copies.
  const int mostCopies = static_cast<int>(kMaxSetCount);
  count_->setValidator(new QIntValidator(0, mostCopies, count_));
  count_->setToolTip(QStringLiteral("0 to %1 along each axis").arg(mostCopies));
  // Whatever was typed, the box ends up showing the count the set has.
  QObject::connect(count_, &QLineEdit::editingFinished, count_, [this] {
    if (SceneState* scene = context().scene()) {
      // With no set selected the box keeps whatever was typed.
      const int set = selectedSetIndex(*scene);
      if (set >= 0) count_->setText(wholeNumberText(scene->staticSets[set].setCount));
    }
  });
  countLayout->addWidget(count_);
  right->addWidget(countGroup, 0, Qt::AlignLeft);
  layout->addLayout(right, 1);
  return box;
}

QWidget* CmyPage5::buildSwitches(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  using Click = const char* (*)(SceneState&);
  // Each click function toggles the selected set's switch and returns the caption for the new
  // state, and that caption replaces the button text.
  auto captionButton = [this, box, window](const char* text, int control, Click click) {
    QPushButton* b = numberedButton(text, control, box);
    QObject::connect(b, &QPushButton::clicked, window, [this, b, click] {
      if (SceneState* scene = context().scene()) b->setText(QString::fromUtf8(click(*scene)));
    });
    return b;
  };
  // The build-time texts are replaced by the scene's own captions when showSceneValues runs at the
  // end of onInitPage.
  internalColours_ =
      captionButton("Internal Colors Off", kInternalColours, clickSetInternalColours);
  reflect_ = captionButton("Reflect", kReflect, clickSetReflect);
  glass_ = captionButton("Glass", kGlass, clickSetGlass);
  shiny_ =
      numbered(new ClickCounterBox(QStringLiteral("Shiny"), context(), selectedShiny, box), kShiny);
  textureCoordinates_ = numbered(new ClickCounterBox(QStringLiteral("Texture Co-ordinats"),
                                                     context(), sharedTextureCoordinates, box),
                                 kTextureCoordinates);
  // After the toggle has run: the mark shows the switch, whatever the counter held.
  QObject::connect(shiny_, &QCheckBox::clicked, window, [this] { showShiny(); });
  // As with showShiny, once ClickCounterBox has toggled, the mark is forced to the shared switch.
  QObject::connect(textureCoordinates_, &QCheckBox::clicked, window, [this] {
    if (SceneState* scene = context().scene())
      textureCoordinates_->setChecked(flagOn(scene->staticSetsShared.staticTextureCoordinates));
  });
  for (QWidget* w : {static_cast<QWidget*>(internalColours_), static_cast<QWidget*>(reflect_),
                     static_cast<QWidget*>(glass_), static_cast<QWidget*>(shiny_),
                     static_cast<QWidget*>(textureCoordinates_)})
    layout->addWidget(w);
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage5::setChosen(int item) {
  SceneState* scene = context().scene();
  if (!scene) return;
  // chooseStaticSet may show set 2 and update the Shiny counter. showSetValues then refreshes the
  // count, the Shiny mark and the slider binding for the newly selected set.
  chooseStaticSet(*scene, item);
  showSetValues();
}

void CmyPage5::sliderModeChosen(float mode) {
  SceneState* scene = context().scene();
  if (!scene) return;
  chooseSetSliderMode(*scene, mode);
  // The sliders are rebound so they now drive the new mode's triple. The same kAngleRange serves
  // all four modes on this page.
  sliders_->choose(kAngleRange, currentTriple);
}

void CmyPage5::valueTyped(int axis, int value) {
  SceneState* scene = context().scene();
  // The slider moves only if typeSetSliderValue stored the value; with no set, or an axis it
  // refuses, neither slider nor scene changes.
  if (!scene || !typeSetSliderValue(*scene, axis, value)) return;
  moveQuietly(sliders_->slider(axis), sliderPositionFor(kAngleRange, float(value)));
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage5::showSceneValues() {
  SceneState* scene = context().scene();
  // A null set_ means onInitPage has not built the widgets yet.
  if (!scene || !set_) return;
  const int set = selectedSetIndex(*scene);
  if (set >= 0) set_->setCurrentIndex(set);
  // The group is cleared first so that, when setSliderMode matches none of the four modes, no
  // radio stays checked from before.
  clearGroup(sliderModes_);
  for (int i = 0; i < int(std::size(kSliderModeRadios)); ++i) {
    if (selectorIs(scene->staticSetsShared.setSliderMode, kSliderModeRadios[i].mode))
      sliderModes_->button(i)->setChecked(true);
  }
  showSetValues();
  textureCoordinates_->setChecked(flagOn(scene->staticSetsShared.staticTextureCoordinates));
  // These captions come from the switches as they stand, so a reopened scene shows its own state
  // rather than the texts the buttons were built with.
  internalColours_->setText(QString::fromUtf8(internalColoursCaption(*scene)));
  reflect_->setText(QString::fromUtf8(reflectCaption(*scene)));
  glass_->setText(QString::fromUtf8(glassCaption(*scene)));
}

// What choosing a set shows: its count, its "Shiny" switch and its triple.
void CmyPage5::showSetValues() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const int set = selectedSetIndex(*scene);
  // With no set selected the count box is emptied.
  count_->setText(set >= 0 ? wholeNumberText(scene->staticSets[set].setCount) : QString());
  showShiny();
  sliders_->choose(kAngleRange, currentTriple);
}

void CmyPage5::showShiny() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const ClickFields shiny = selectedShiny(*scene);
  // A null flag, meaning no set is selected, shows the box unchecked.
  shiny_->setChecked(shiny.flag && flagOn(*shiny.flag));
}

}  // namespace vantorix
