/*
 * Builds the "Motion Blur" page: an item list with a slider triple, Load Texture and Reset
 * buttons, and eight model boxes. Unlike the fire page, choosing an item goes through
 * chooseTrailItem into the scene, and trailSliders takes no item index, so the scene decides which
 * fields the sliders drive. The edit boxes are disabled, and only slider moves reach the scene.
 * onInitPage runs openMotionBlurPage, selects item 0 and shows the scene. Every handler does
 * nothing when the context has no scene.
 */
#include "effects/MotionBlurPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/PageControls.h"
#include "effects/Blur.h"
#include "effects/EffectPageParts.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Control numbers.
constexpr int kItems = 1284;
constexpr int kSliders[3] = {1278, 1279, 1280};
constexpr int kBoxes[3] = {1281, 1282, 1283};
constexpr int kLoadTexture = 1285;
constexpr int kReset = 1286;
// Model boxes are numbered consecutively from here, so slot 7 is 1025.
constexpr int kFirstModelBox = 1018;

}  // namespace

CmyPage13::CmyPage13(DeckContext context) : CDeckPage("Motion Blur", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage13::onInitPage(QWidget* window) {
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildSliders(window));
  layout->addWidget(buildModels(window));
  layout->addStretch();

  if (SceneState* scene = context().scene()) openMotionBlurPage(*scene);
  items_->setCurrentIndex(0);
  showSceneValues();
}

QWidget* CmyPage13::buildSliders(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  items_ = numberedList(kItems, kTrailItemCount, trailItemText, box);
  // The chosen index goes to chooseTrailItem, which stores the choice in the scene before the
  // sliders are shown again.
  QObject::connect(items_, &QComboBox::activated, window, [this](int item) { itemChosen(item); });
  layout->addWidget(items_);
  sliders_ = new SliderTripleBox(context(), box);
  numberTriple(*sliders_, kSliders, kBoxes);
  for (int i = 0; i < 3; ++i) {
    QObject::connect(sliders_->slider(i), &QSlider::valueChanged, window,
                     [this] { sliderMoved(); });
    // The boxes stand beside the sliders but show nothing of the trail.
    sliders_->editBox(i)->setEnabled(false);
  }
  layout->addWidget(sliders_);

  auto* buttons = new QHBoxLayout;
  QPushButton* load = numberedButton("Load Texture", kLoadTexture, box);
  // The lambda names the request field in whichever scene it is given, rather than holding a
  // pointer into one scene.
  connectFileRequest(load, context(), [](SceneState& s) { return &s.effects.trailPictureRequest; });
  QPushButton* reset = numberedButton("Reset", kReset, box);
  QObject::connect(reset, &QPushButton::clicked, window, [this] { this->reset(); });
  buttons->addWidget(load);
  buttons->addWidget(reset);
  buttons->addStretch();
  layout->addLayout(buttons);
  return box;
}

QWidget* CmyPage13::buildModels(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("On / Off Keyframe"), window);
  auto* grid = new QGridLayout(box);
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    models_[slot] = numbered(new QCheckBox(QStringLiteral("Model %1 On / Off").arg(slot + 1), box),
                             kFirstModelBox + slot);
    QObject::connect(models_[slot], &QCheckBox::clicked, window, [this, slot] {
      if (SceneState* scene = context().scene())
        models_[slot]->setChecked(clickTrailModel(*scene, slot));
    });
    // Two rows of four boxes, slot / 4 giving the row and slot % 4 the column.
    grid->addWidget(models_[slot], slot / 4, slot % 4);
  }
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage13::itemChosen(int item) {
  SceneState* scene = context().scene();
  if (!scene) return;
  chooseTrailItem(*scene, item);
  showSliders();
}

void CmyPage13::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // trailSliders takes no item: the fields it gives follow the item chooseTrailItem stored.
  storeSliderMove(*sliders_, trailSliders(*scene), false);
}

void CmyPage13::reset() {
  SceneState* scene = context().scene();
  if (!scene) return;
  resetMotionBlur(*scene);
  // After a reset the list returns to item 0 and every control is shown again.
  items_->setCurrentIndex(0);
  showSceneValues();
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage13::showSceneValues() {
  SceneState* scene = context().scene();
  // items_ is null until onInitPage has built the widgets, so earlier calls return without
  // touching them.
  if (!scene || !items_) return;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    ModelSlot& s = scene->slots[slot];
    // The click counter of each slot whose trail is on is set to 1 before its box is shown. Slots
    // whose trail is off keep their counter.
    if (flagOn(s.trailModelOn)) s.trailModelClicks = 1.0f;
    models_[slot]->setChecked(flagOn(s.trailModelOn));
  }
  showSliders();
}

void CmyPage13::showSliders() {
  SceneState* scene = context().scene();
  if (!scene) return;
  showEffectSliders(*sliders_, trailSliders(*scene), false);
}

}  // namespace vantorix
