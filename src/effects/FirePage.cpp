/*
 * Builds the "Fire" page's widgets and hands every user action to the fire functions, which alone
 * change the SceneState; the page only forwards events and shows what comes back. onInitPage
 * builds the item list with its slider triple, the setting buttons, the model boxes and the star
 * boxes, then runs openFirePage, picks item 0 and calls showSceneValues. The slider triple drives
 * whatever fields fireSliders gives for the current item, so every move or typed value fetches
 * them again. Each handler first takes the scene from the context and does nothing when there is
 * none.
 */
#include "effects/FirePage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include "app/PageControls.h"
#include "effects/EffectPageParts.h"
#include "effects/Fire.h"
#include "effects/ParticleControls.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Control numbers.
constexpr int kItems = 1451;
// Slider i and edit box i are paired by index when numberTriple numbers the triple.
constexpr int kSliders[3] = {1452, 1453, 1454};
constexpr int kBoxes[3] = {1455, 1456, 1457};
constexpr int kFireOn = 1459;
constexpr int kFog = 1384;
constexpr int kLoadTexture = 1458;
constexpr int kReset = 1460;
// These numbers are not consecutive: slots 0..3 take 1018..1021 and slots 4..7 take 1026..1029.
constexpr int kModelBoxes[kModelSlotCount] = {1018, 1019, 1020, 1021, 1026, 1027, 1028, 1029};
constexpr int kFirstStar = 1509;

const char* const kModelTexts[kModelSlotCount] = {"Model 1", " Model 2", "Model 3", "Model 4",
                                                  "Model 5", "Model 6",  "Model 7", "Model 8"};

// The layout is built with the box as its parent, so it becomes the box's layout and the box owns
// it.
QGridLayout* gridIn(QGroupBox* box) {
  return new QGridLayout(box);
}

}  // namespace

CmyPage16::CmyPage16(DeckContext context) : CDeckPage("Fire", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage16::onInitPage(QWidget* window) {
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildControls(window));
  layout->addWidget(buildSettings(window));
  layout->addWidget(buildModels(window));
  layout->addWidget(buildStars(window));
  layout->addStretch();

  // openFirePage runs before the first showing, so the caption and boxes already show the fire and
  // slot 1's fire on. With no scene, the page is built and showSceneValues shows nothing.
  if (SceneState* scene = context().scene()) openFirePage(*scene);
  // Item 0 is chosen before showing so that showSliders binds the first item's fields.
  items_->setCurrentIndex(0);
  showSceneValues();
}

QWidget* CmyPage16::buildControls(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("Fire Controls"), window);
  auto* layout = new QVBoxLayout(box);
  items_ = numberedList(kItems, kFireItemCount, fireItemText, box);
  // The chosen index is not passed on; showSliders reads it back from items_->currentIndex().
  QObject::connect(items_, &QComboBox::activated, window, [this] { showSliders(); });
  layout->addWidget(items_);
  sliders_ = new SliderTripleBox(context(), box);
  numberTriple(*sliders_, kSliders, kBoxes);
  for (int i = 0; i < 3; ++i) {
    QObject::connect(sliders_->slider(i), &QSlider::valueChanged, window,
                     [this] { sliderMoved(); });
    // A whole number typed into box i is written to the field that slider i drives for the current
    // item.
    acceptWholeNumbers(sliders_->editBox(i), [this, i](int value) { valueTyped(i, value); });
  }
  layout->addWidget(sliders_);
  return box;
}

QWidget* CmyPage16::buildSettings(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("Fire Settings"), window);
  auto* layout = new QHBoxLayout(box);
  fire_ = numberedButton("Turn Fire Off", kFireOn, box);
  QObject::connect(fire_, &QPushButton::clicked, window, [this] { fireClicked(); });
  fog_ = numberedButton("Activate Fog", kFog, box);
  QObject::connect(fog_, &QPushButton::clicked, window, [this] { fogClicked(); });
  QPushButton* load = numberedButton("Load Texture", kLoadTexture, box);
  QObject::connect(load, &QPushButton::clicked, window, [this] { loadTexture(); });
  QPushButton* reset = numberedButton("Reset", kReset, box);
  QObject::connect(reset, &QPushButton::clicked, window, [this] { this->reset(); });
  // The buttons are laid out left to right in this order, with a stretch after them.
  for (QPushButton* b : {fire_, fog_, load, reset}) layout->addWidget(b);
  layout->addStretch();
  return box;
}

QWidget* CmyPage16::buildModels(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("Activate fire on models"), window);
  QGridLayout* grid = gridIn(box);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    models_[slot] =
        numbered(new QCheckBox(QString::fromUtf8(kModelTexts[slot]), box), kModelBoxes[slot]);
    QObject::connect(models_[slot], &QCheckBox::clicked, window, [this, slot] {
      // The box is set to the switch state clickSlotFire returns, so it shows the scene rather
      // than Qt's own toggle. With no scene, Qt's toggle stands.
      if (SceneState* scene = context().scene())
        models_[slot]->setChecked(clickSlotFire(*scene, slot));
    });
    // Two rows of four: slot 5 gives row 5 / 4 = 1 and column 5 % 4 = 1.
    grid->addWidget(models_[slot], slot / 4, slot % 4);
  }
  return box;
}

QWidget* CmyPage16::buildStars(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("Set Star"), window);
  QGridLayout* grid = gridIn(box);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    stars_[slot] =
        numbered(new QCheckBox(QStringLiteral("Star %1").arg(slot + 1), box), kFirstStar + slot);
    QObject::connect(stars_[slot], &QCheckBox::clicked, window, [this, slot] {
      if (SceneState* scene = context().scene()) stars_[slot]->setChecked(clickStar(*scene, slot));
    });
    grid->addWidget(stars_[slot], slot / 4, slot % 4);
  }
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage16::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The fields are fetched anew for each move, so the item selected at that moment decides which
  // fields the move writes.
  storeSliderMove(*sliders_, fireSliders(*scene, items_->currentIndex()), true);
}

void CmyPage16::valueTyped(int box, int value) {
  SceneState* scene = context().scene();
  if (!scene) return;
  const EffectSliders sliders = fireSliders(*scene, items_->currentIndex());
  // Items with fewer fields ignore the surplus boxes. An item for which fireSliders gives nothing
  // ignores every box.
  if (box >= sliders.count) return;
  *sliders.field[box] = static_cast<float>(value);
  // After a typed value is stored, the sliders are shown again from the fields, so they follow the
  // box.
  showEffectSliders(*sliders_, sliders, false);
}

void CmyPage16::fireClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The returned state is not used; the caption below is read back from the scene.
  clickFireOn(*scene);
  fire_->setText(QString::fromUtf8(fireOnCaption(*scene)));
}

void CmyPage16::fogClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // fogButtonCaption gives "De-Activate Fog" while the fog is on and "Activate Fog" while it is
  // off.
  fog_->setText(QString::fromUtf8(fogButtonCaption(clickFireFog(*scene))));
}

void CmyPage16::loadTexture() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // The request is raised first because serveFireTextureRequest serves this request; it runs at
  // once inside the rendering context, which it needs for the texture.
  scene->effects.fireTextureRequest = kFlagOn;
  // The chooser runs its own event loop; nothing of this page is touched after it.
  context().runWithRenderingContext(
      [](SceneState& s, ModelStore&, Shell& shell) { serveFireTextureRequest(s, shell); });
}

void CmyPage16::reset() {
  SceneState* scene = context().scene();
  if (!scene) return;
  resetFire(*scene);
  // After a reset the list returns to item 0, then every control is shown again from the reset
  // scene.
  items_->setCurrentIndex(0);
  showSceneValues();
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage16::showSceneValues() {
  SceneState* scene = context().scene();
  // items_ is null until onInitPage has built the widgets, so an earlier call returns without
  // touching them.
  if (!scene || !items_) return;
  // The counters are brought in line with their switches before anything is shown, as after a
  // scene is opened.
  syncFireCounters(*scene);
  showSliders();
  fire_->setText(QString::fromUtf8(fireOnCaption(*scene)));
  // The fog caption follows the scene's fireFogOn flag, as fogClicked's does after a click.
  fog_->setText(QString::fromUtf8(fogButtonCaption(flagOn(scene->lighting.fireFogOn))));
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    models_[slot]->setChecked(flagOn(scene->slots[slot].slotFireOn));
    stars_[slot]->setChecked(flagOn(scene->slots[slot].starMode));
  }
}

void CmyPage16::showSliders() {
  SceneState* scene = context().scene();
  if (!scene) return;
  showEffectSliders(*sliders_, fireSliders(*scene, items_->currentIndex()), true);
}

}  // namespace vantorix
