/*
 * Builds the Qt controls of the Particles page and forwards each control to the Qt-free rules in
 * ParticleControls.h, then refreshes captions and values from the scene. Every handler does
 * nothing while the context has no scene. Refreshing runs as a chain: showSceneValues sets the on
 * captions and calls showEditedSystem, which shows the edited system's count, switches and clamp
 * ticks and ends with showSliders. The sliders always show the fields of the current list item for
 * the edited system, looked up again on each move or typed value.
 */
#include "effects/ParticlesPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/PageControls.h"
#include "effects/EffectPageParts.h"
#include "effects/ParticleControls.h"
#include "effects/Particles.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Control numbers.
constexpr int kItems = 1004;
// Slider i is paired with edit box i; the three triples are numbered by index.
constexpr int kSliders[3] = {1014, 1046, 1047};
constexpr int kBoxes[3] = {1051, 1048, 1049};
constexpr int kCount = 1000;
constexpr int kOnButtons[kParticleSystemCount] = {1314, 1003, 1005};
constexpr int kSystemRadios[kParticleSystemCount] = {1449, 1450, 1451};
constexpr int kSimple = 1315;
constexpr int kFog = 1384;
constexpr int kLoadTexture = 1002;
// In the order of model slots 0..7, matching the slot numbers clickClampBox takes.
constexpr int kClampBoxes[kModelSlotCount] = {1018, 1019, 1020, 1021, 1026, 1027, 1028, 1029};
constexpr int kReset = 1313;
constexpr int kHelp = 1362;

// Only the first captions; particlesOnCaption replaces them as soon as the scene is shown.
const char* const kOnTexts[kParticleSystemCount] = {"Turn Particles 1 Off", "Turn Particles 2 On",
                                                    "Turn Particles 3 On"};
const char* const kClampTexts[kModelSlotCount] = {"Clamp to Model 1", " Model 2", "Model 3",
                                                  "Model 4",          "Model 5",  "Model 6",
                                                  "Model 7",          "Model 8"};

}  // namespace

CmyPage14::CmyPage14(DeckContext context) : CDeckPage("Particles", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage14::onInitPage(QWidget* window) {
  // The order of the four builders is the top-to-bottom order of the page.
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildSliders(window));
  layout->addWidget(buildSystems(window));
  layout->addWidget(buildButtons(window));
  layout->addWidget(buildClamps(window));
  layout->addStretch();

  // The opening rules run before the values are shown, so the captions already reflect system 1
  // being on.
  if (SceneState* scene = context().scene()) openParticlesPage(*scene);
  items_->setCurrentIndex(0);
  // With a scene, showSceneValues replaces this with the opening caption; without one, the caption
  // stays as set here.
  simple_->setText(QStringLiteral("Simple Off"));
  showSceneValues();
}

QWidget* CmyPage14::buildSliders(QWidget* window) {
  auto* box = new QGroupBox(window);
  auto* layout = new QVBoxLayout(box);
  // Items 0..10 come from particleItemText, and the added empty item 11 makes particleSliders
  // return no fields.
  items_ = numberedList(kItems, kParticleItemCount, particleItemText, box);
  items_->addItem(QString());  // the list has always ended with an empty item
  QObject::connect(items_, &QComboBox::activated, window, [this](int item) { itemChosen(item); });
  layout->addWidget(items_);

  sliders_ = new SliderTripleBox(context(), box);
  numberTriple(*sliders_, kSliders, kBoxes);
  for (int i = 0; i < 3; ++i) {
    // Every move goes through the particle rules, for the item and system of the moment.
    QObject::connect(sliders_->slider(i), &QSlider::valueChanged, window,
                     [this] { sliderMoved(); });
    acceptWholeNumbers(sliders_->editBox(i), [this, i](int value) { valueTyped(i, value); });
  }
  layout->addWidget(sliders_);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Number of Particles"), box));
  count_ = numbered(new QLineEdit(box), kCount);
  count_->setMaximumWidth(100);
  acceptWholeNumbers(count_, [this](int count) { countTyped(count); });
  // The validator keeps typing within the engine's count range, and the tooltip shows the same
  // bounds.
  count_->setValidator(new QIntValidator(kMinParticleCount, kMaxParticleCount, count_));
  count_->setToolTip(QStringLiteral("%1 to %2").arg(kMinParticleCount).arg(kMaxParticleCount));
  // Whatever was typed, the box ends up showing the count the system will have.
  QObject::connect(count_, &QLineEdit::editingFinished, window, [this] { showEditedSystem(); });
  countRow->addWidget(count_);
  countRow->addStretch();
  layout->addLayout(countRow);
  return box;
}

QWidget* CmyPage14::buildSystems(QWidget* window) {
  auto* box = new QGroupBox(window);
  auto* grid = new QGridLayout(box);
  // Each radio's id in the group is its system number, which lets showEditedSystem find it with
  // systems_->button(system).
  systems_ = new QButtonGroup(box);
  // Made row by row, so that Tab goes along the rows.
  for (int system = 0; system < kParticleSystemCount; ++system) {
    on_[system] = numberedButton(kOnTexts[system], kOnButtons[system], box);
    QObject::connect(on_[system], &QPushButton::clicked, window,
                     [this, system] { onClicked(system); });
    // On buttons fill row 0 and radios fill row 1, one column per system.
    grid->addWidget(on_[system], 0, system);
  }
  for (int system = 0; system < kParticleSystemCount; ++system) {
    auto* radio =
        numbered(new QRadioButton(QStringLiteral("Control Particles %1").arg(system + 1), box),
                 kSystemRadios[system]);
    systems_->addButton(radio, system);
    QObject::connect(radio, &QRadioButton::clicked, window,
                     [this, system] { systemChosen(system); });
    grid->addWidget(radio, 1, system);
  }
  return box;
}

QWidget* CmyPage14::buildButtons(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  simple_ = numberedButton("Simple Off", kSimple, box);
  QObject::connect(simple_, &QPushButton::clicked, window, [this] { simpleClicked(); });
  fog_ = numberedButton("Activate Fog", kFog, box);
  QObject::connect(fog_, &QPushButton::clicked, window, [this] { fogClicked(); });
  QPushButton* load = numberedButton("Load Texture", kLoadTexture, box);
  // Load Texture only sets the scene's particleTextureRequest; the chooser and loading happen
  // later in the frame, in serveParticleTextureRequest.
  connectFileRequest(load, context(),
                     [](SceneState& s) { return &s.effects.particleTextureRequest; });
  QPushButton* reset = numberedButton("Reset", kReset, box);
  // The local `reset` button hides the member function, hence this->reset().
  QObject::connect(reset, &QPushButton::clicked, window, [this] { this->reset(); });
  QPushButton* help = numbered(makeHelpButton(context(), "ParticleDialog.rtf", box), kHelp);
  // The help button is built and numbered but kept hidden.
  help->hide();
  for (QPushButton* b : {simple_, fog_, load, reset, help}) layout->addWidget(b);
  layout->addStretch();
  return box;
}

QWidget* CmyPage14::buildClamps(QWidget* window) {
  auto* box = new QGroupBox(window);
  auto* grid = new QGridLayout(box);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    clamps_[slot] =
        numbered(new QCheckBox(QString::fromUtf8(kClampTexts[slot]), box), kClampBoxes[slot]);
    QObject::connect(clamps_[slot], &QCheckBox::clicked, window,
                     [this, slot](bool ticked) { clampClicked(slot, ticked); });
    // Two rows of four: slot 5, for example, goes to row 1, column 1.
    grid->addWidget(clamps_[slot], slot / 4, slot % 4);
  }
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage14::itemChosen(int) {
  // The index from the signal is not used; showSliders reads items_->currentIndex() itself.
  if (context().scene()) showSliders();
}

void CmyPage14::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The fields are looked up again for each move, so a change of item or of edited system since
  // the last move is followed.
  storeSliderMove(*sliders_, particleSliders(*scene, items_->currentIndex()), true);
}

void CmyPage14::valueTyped(int box, int value) {
  SceneState* scene = context().scene();
  if (!scene) return;
  const EffectSliders sliders = particleSliders(*scene, items_->currentIndex());
  // A box beyond the current item's field count is ignored; for example, a third box typed under a
  // two-field item changes nothing.
  if (box >= sliders.count) return;
  // The typed number is kept as it is, beyond the slider's range too.
  *sliders.field[box] = static_cast<float>(value);
  showEffectSliders(*sliders_, sliders, false);
}

void CmyPage14::countTyped(int count) {
  // typeParticleCount clamps the count and asks for a re-initialisation; the box is corrected on
  // editingFinished.
  if (SceneState* scene = context().scene()) typeParticleCount(*scene, count);
}

void CmyPage14::onClicked(int system) {
  SceneState* scene = context().scene();
  if (!scene) return;
  clickParticlesOn(*scene, system);
  on_[system]->setText(QString::fromUtf8(particlesOnCaption(*scene, system)));
  // Clicking may change the edited system, so the whole edited-system view is refreshed, not only
  // this button's caption.
  showEditedSystem();
}

void CmyPage14::systemChosen(int system) {
  SceneState* scene = context().scene();
  if (!scene) return;
  chooseParticleSystem(*scene, system);
  showEditedSystem();
}

void CmyPage14::simpleClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The caption follows the state clickSimple returns, not the old caption.
  simple_->setText(QString::fromUtf8(simpleCaption(clickSimple(*scene))));
}

void CmyPage14::fogClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  fog_->setText(QString::fromUtf8(fogButtonCaption(clickParticleFog(*scene))));
}

void CmyPage14::clampClicked(int slot, bool ticked) {
  SceneState* scene = context().scene();
  if (!scene) return;
  clickClampBox(*scene, slot, ticked);
  // The ticks are rebuilt from the scene, so at most one box shows a tick. Ticking box 4 while box
  // 2 is ticked moves the tick, and unticking leaves none (-1).
  const int shown = clampBoxTicked(*scene);
  for (int s = 0; s < kModelSlotCount; ++s) clamps_[s]->setChecked(s == shown);
}

void CmyPage14::reset() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // Reset makes system 1 the edited one and changes its values, so the list goes back to its first
  // item and everything is shown again.
  resetParticles(*scene);
  items_->setCurrentIndex(0);
  showSceneValues();
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage14::showSceneValues() {
  SceneState* scene = context().scene();
  // The items_ check keeps this from touching controls before onInitPage has built them.
  if (!scene || !items_) return;
  for (int system = 0; system < kParticleSystemCount; ++system)
    on_[system]->setText(QString::fromUtf8(particlesOnCaption(*scene, system)));
  showEditedSystem();
  // Runs after showEditedSystem, so the opening caption replaces the one that call set.
  simple_->setText(QString::fromUtf8(simpleOpeningCaption(*scene)));
}

void CmyPage14::showEditedSystem() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const int system = controlledParticleSystem(*scene);
  // With no edited system, the radios and count box are cleared, while the Simple and Fog captions
  // keep their last text.
  if (system >= 0) {
    systems_->button(system)->setChecked(true);
    const ParticleSettings& p = scene->effects.particles[system];
    count_->setText(wholeNumberText(p.count));
    simple_->setText(QString::fromUtf8(simpleCaption(flagOn(p.simple))));
    fog_->setText(QString::fromUtf8(fogButtonCaption(flagOn(p.particleFogOn))));
  } else {
    clearGroup(systems_);
    count_->clear();
  }
  const int clamped = clampBoxTicked(*scene);
  for (int slot = 0; slot < kModelSlotCount; ++slot) clamps_[slot]->setChecked(slot == clamped);
  showSliders();
}

void CmyPage14::showSliders() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // For the empty item or when no system is edited, particleSliders gives a count of 0.
  showEffectSliders(*sliders_, particleSliders(*scene, items_->currentIndex()), true);
}

}  // namespace vantorix
