/*
 * Builds the widgets of the "Bullets" page, wires each one to the BulletControls functions over
 * the scene, and copies scene values back into the widgets. onInitPage stacks five sections in a
 * scroll area and then calls showSceneValues. Every handler first asks the context for the scene
 * and does nothing when there is none. The widget pointers are filled while the page is built and
 * are read by the handlers and by the show methods. showSceneValues returns early until bullets_
 * exists, so it is harmless before the page is built.
 */
#include "effects/BulletPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "app/PageControls.h"
#include "effects/Explosions.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Control numbers.
constexpr int kBulletsButton = 1003;
// Model m gets control kFirstTarget + m - 1, so "Model 3 Bullet" is 1400. Its button-group id is m
// itself.
constexpr int kFirstTarget = 1398;  // "Model 1 Bullet" .. "Model 8 Bullet": 1398 .. 1405
constexpr int kType = 1004;
constexpr int kLoadModel = 1395;
constexpr int kLoadTexture = 1396;
constexpr int kBulletSpeed = 1389;
// Size index s gets kFirstSize + s, so "XX-Large" (6) is 1429.
constexpr int kFirstSize = 1423;  // "Very Small" .. "XX-Large": 1423 .. 1429
constexpr int kExplosionSize = 1014;
constexpr int kExplosionSpeed = 1430;
constexpr int kBreakUpSpeed = 1433;
// Indexed by axis x, y, z. The y slider's number lies outside the run of the other two, so the
// numbers cannot be computed from a base.
constexpr int kDriftSliders[3] = {1434, 1311, 1435};
constexpr int kDriftBoxes[3] = {1436, 1437, 1438};
constexpr int kKeyFire = 1441;
constexpr int kResetKeyfire = 1442;

// The position in this list is the item number chooseBulletType receives, 0..4.
const char* const kTypeItems[] = {"Bullet 1", "Bullet 2", "Bullet 3", "Lasers", "Photons"};
// The index is both the size passed to chooseHitTestSize and the button-group id, so
// showSceneValues' button(1) is "Small".
const char* const kSizeItems[] = {"Very Small", "Small",   "Medium",  "Large",
                                  "Very Large", "X-Large", "XX-Large"};

// Ties a check box's caption and control number to the switch its clicks toggle.
struct SwitchBox {
  const char* text;
  int control;
  BulletSwitch which;
};
// This order sets the switches_ index, the grid cell (three per row, so "Explosion 3" starts row
// 1) and the order showSwitches walks. The six entries match switches_[6].
const SwitchBox kSwitchBoxes[] = {
    {"Activate Break Up Model", 1018, BulletSwitch::BreakUp},
    {"Explosion 1", 1431, BulletSwitch::Explosion1},
    {"Explosion 2", 1432, BulletSwitch::Explosion2},
    {"Explosion 3", 1440, BulletSwitch::Explosion3},
    {"Test Explosion", 1439, BulletSwitch::TestExplosion},
    {"Enable Fade", 1448, BulletSwitch::EnableFade},
};

// numbered registers the control number and hands back the widget it was given.
QPushButton* button(const char* text, int control, QWidget* parent) {
  return numbered(new QPushButton(QString::fromUtf8(text), parent), control);
}

QGroupBox* group(const char* title, QWidget* parent) {
  return new QGroupBox(QString::fromUtf8(title), parent);
}

// The page's picture: a ship firing a stream of tracer rounds at an exploding target.
QPixmap drawPagePicture() {
  // The picture is 160 by 60: a grey triangle ship at the left, yellow tracers in the middle and a
  // radial blast centred at (136, 30).
  QPixmap picture(160, 60);
  picture.fill(QColor(8, 8, 24));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(160, 170, 190));
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(QPolygon({QPoint(8, 22), QPoint(34, 30), QPoint(8, 38)}));
  painter.setBrush(QColor(255, 220, 60));
  // Draws tracers at x = 42, 56, 70, 84, 98 and 112, six 8-by-2 bars; 126 fails the test.
  for (int x = 42; x < 118; x += 14) painter.drawRect(x, 29, 8, 2);
  QRadialGradient blast(QPointF(136, 30), 20);
  blast.setColorAt(0.0, QColor(255, 255, 200));
  blast.setColorAt(0.5, QColor(255, 140, 20));
  // The gradient's last stop is fully transparent, so the blast has no hard rim.
  blast.setColorAt(1.0, QColor(80, 0, 0, 0));
  painter.setBrush(blast);
  painter.drawEllipse(QPointF(136, 30), 20, 20);
  return picture;
}

}  // namespace

// Titles the page "Bullets" and moves the context into the base.
CBullet::CBullet(DeckContext context) : CDeckPage("Bullets", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CBullet::onInitPage(QWidget* window) {
  // Created without a parent; setWidget below hands it to the scroll area.
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(buildIntroduction(content));
  layout->addWidget(buildBulletChoices(content));
  layout->addWidget(buildSliders(content));
  layout->addWidget(buildExplosionSwitches(content));
  layout->addWidget(buildExplosionPosition(content));
  // The stretch keeps the sections packed at the top when the window is taller than they are.
  layout->addStretch();

  // Scrolls where a small screen cannot show it whole.
  auto* scroll = new QScrollArea(window);
  // Lets the content widen with the scroll area instead of keeping its own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // Runs last, once every control exists, to fill them from the scene.
  showSceneValues();
}

QWidget* CBullet::buildIntroduction(QWidget* content) {
  auto* box = new QWidget(content);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  for (const char* text :
       {"Turn the \"Bullets Off\" to On Then Select Model 1 to 8 ",
        "Press \"F\" On keyboard to Fire Bullets", "On model tab and Press \"Fly Model\" Button"})
    texts->addWidget(new QLabel(QString::fromUtf8(text), box));
  // Stretch factor 1 gives the instruction lines the spare width, keeping the picture and the
  // button at their own size.
  layout->addLayout(texts, 1);
  auto* picture = new QLabel(box);
  picture->setPixmap(drawPagePicture());
  layout->addWidget(picture);
  // The caption starts as "Bullets Off" and is replaced by bulletsButtonCaption after each press
  // and each refresh.
  bullets_ = button("Bullets Off", kBulletsButton, box);
  QObject::connect(bullets_, &QPushButton::clicked, box, [this] { bulletsPressed(); });
  layout->addWidget(bullets_, 0, Qt::AlignTop);
  return box;
}

QWidget* CBullet::buildBulletChoices(QWidget* content) {
  QGroupBox* box = group("Select bullet on Model for loading ", content);
  auto* layout = new QGridLayout(box);
  targets_ = new QButtonGroup(box);
  for (int model = 1; model <= 8; ++model) {
    auto* radio = numbered(new QRadioButton(QStringLiteral("Model %1 Bullet").arg(model), box),
                           kFirstTarget + model - 1);
    // Ids run 1..8, which is why showSceneValues looks up slot t as button(t + 1).
    targets_->addButton(radio, model);
    // Four per row: models 1–4 in row 0 and 5–8 in row 1. Row 2 holds the type list and the load
    // buttons.
    layout->addWidget(radio, (model - 1) / 4, (model - 1) % 4);
    QObject::connect(radio, &QRadioButton::clicked, box, [this, model] {
      if (SceneState* scene = context().scene()) chooseBulletTarget(*scene, model);
    });
  }
  layout->addWidget(new QLabel(QStringLiteral("Bullet Model Selection"), box), 2, 0);
  type_ = numbered(new QComboBox(box), kType);
  for (const char* item : kTypeItems) type_->addItem(QString::fromUtf8(item));
  // activated reports only user choices, including picking the already shown item again, so
  // re-choosing a type asks for it once more.
  QObject::connect(type_, &QComboBox::activated, box, [this](int item) {
    if (SceneState* scene = context().scene()) chooseBulletType(*scene, item);
  });
  layout->addWidget(type_, 2, 1);
  QPushButton* loadModel = button("Load model", kLoadModel, box);
  QObject::connect(loadModel, &QPushButton::clicked, box, [this] { loadModelPressed(); });
  layout->addWidget(loadModel, 2, 2);
  QPushButton* loadTexture = button("Load Texture", kLoadTexture, box);
  QObject::connect(loadTexture, &QPushButton::clicked, box, [this] { loadTexturePressed(); });
  layout->addWidget(loadTexture, 2, 3);

  // The hit-test sizes stay out of the user's reach: only "Small" tests.
  sizes_ = new QButtonGroup(box);
  for (int size = 0; size < int(std::size(kSizeItems)); ++size) {
    auto* radio =
        numbered(new QRadioButton(QString::fromUtf8(kSizeItems[size]), box), kFirstSize + size);
    // Hidden and disabled, so the user cannot click them; showSceneValues still checks "Small"
    // when hit testing is on.
    radio->setHidden(true);
    radio->setEnabled(false);
    sizes_->addButton(radio, size);
    QObject::connect(radio, &QRadioButton::clicked, box, [this, size] {
      if (SceneState* scene = context().scene()) chooseHitTestSize(*scene, size);
    });
  }
  return box;
}

// Every trackbar, whatever it controls, calls slidersMoved, which reads all of them together.
QSlider* CBullet::trackbar(int control, int minimum, int maximum, QWidget* parent) {
  auto* slider = numbered(new QSlider(Qt::Horizontal, parent), control);
  slider->setRange(minimum, maximum);
  // Connected after setRange, so the range's own clamping of the value reaches no handler.
  QObject::connect(slider, &QSlider::valueChanged, parent, [this] { slidersMoved(); });
  return slider;
}

QWidget* CBullet::buildSliders(QWidget* content) {
  auto* box = new QWidget(content);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  struct Row {
    const char* title;
    int control;
    // Holds the address of the member pointer, so one loop both creates each slider and stores it.
    QSlider** slider;
  };
  const Row rows[] = {
      {"Bullet Speed", kBulletSpeed, &bulletSpeed_},
      {"Explosion Size", kExplosionSize, &explosionSize_},
      {"Explosion Speed", kExplosionSpeed, &explosionSpeed_},
      {"Break Up Speed", kBreakUpSpeed, &breakUpSpeed_},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    QGroupBox* g = group(rows[i].title, box);
    auto* inner = new QVBoxLayout(g);
    *rows[i].slider = trackbar(rows[i].control, 0, kBulletSliderMaximum, g);
    (*rows[i].slider)->setAccessibleName(QString::fromUtf8(rows[i].title));
    inner->addWidget(*rows[i].slider);
    // Lays the four out in a 2-by-2 grid: speed and size on top, explosion speed and break-up
    // speed below.
    layout->addWidget(g, i / 2, i % 2);
  }
  return box;
}

QWidget* CBullet::buildExplosionSwitches(QWidget* content) {
  QGroupBox* box = group("Explosion Types", content);
  auto* layout = new QGridLayout(box);
  for (int i = 0; i < int(std::size(kSwitchBoxes)); ++i) {
    const SwitchBox& s = kSwitchBoxes[i];
    switches_[i] = numbered(new QCheckBox(QString::fromUtf8(s.text), box), s.control);
    // Captures the switch by value from the table entry, not the loop index.
    QObject::connect(switches_[i], &QCheckBox::clicked, box,
                     [this, which = s.which] { switchClicked(which); });
    layout->addWidget(switches_[i], i / 3, i % 3);
  }
  QPushButton* keyFire = button("Key Fire", kKeyFire, box);
  QObject::connect(keyFire, &QPushButton::clicked, box, [this] {
    if (SceneState* scene = context().scene()) pressKeyFire(*scene);
  });
  QPushButton* reset = button("Reset Keyfire", kResetKeyfire, box);
  QObject::connect(reset, &QPushButton::clicked, box, [this] {
    if (SceneState* scene = context().scene()) pressResetKeyfire(*scene);
  });
  // Row 2 sits below the two rows of check boxes.
  layout->addWidget(keyFire, 2, 0);
  layout->addWidget(reset, 2, 1);
  return box;
}

QWidget* CBullet::buildExplosionPosition(QWidget* content) {
  QGroupBox* box = group("Explosion Position", content);
  auto* layout = new QGridLayout(box);
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis runs -360..360.
    drift_[axis] = trackbar(kDriftSliders[axis], -kDriftSliderRange, kDriftSliderRange, box);
    drift_[axis]->setAccessibleName(QStringLiteral("Explosion Position %1").arg("XYZ"[axis]));
    driftBoxes_[axis] = numbered(new QLineEdit(box), kDriftBoxes[axis]);
    // Read-only; showDrift fills the box with driftShown.
    driftBoxes_[axis]->setReadOnly(true);
    driftBoxes_[axis]->setMaximumWidth(70);
    layout->addWidget(drift_[axis], axis, 0);
    layout->addWidget(driftBoxes_[axis], axis, 1);
  }
  layout->setColumnStretch(0, 1);
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CBullet::bulletsPressed() {
  SceneState* scene = context().scene();
  if (!scene) return;
  pressBulletsButton(*scene);
  // The caption is read back after the press, so it names the new state.
  bullets_->setText(QString::fromUtf8(bulletsButtonCaption(*scene)));
}

void CBullet::switchClicked(BulletSwitch which) {
  SceneState* scene = context().scene();
  if (!scene) return;
  // All six boxes are redrawn from the scene, because a tick follows scene state rather than the
  // click. "Enable Fade" is ticked while fadeHold is off, and Qt's own toggle is overwritten.
  pressBulletSwitch(*scene, which);
  showSwitches(*scene);
}

void CBullet::slidersMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // Value-initialised, so every field starts at zero before being read.
  BulletSliderPositions p{};
  p.bulletSpeed = bulletSpeed_->value();
  p.explosionSize = explosionSize_->value();
  p.explosionSpeed = explosionSpeed_->value();
  p.breakUpSpeed = breakUpSpeed_->value();
  for (int axis = 0; axis < 3; ++axis) p.drift[axis] = drift_[axis]->value();
  // All positions are written in one call, even when only one slider moved.
  moveBulletSliders(*scene, p);
  // Only the drift boxes are refreshed; the sliders are not read back.
  showDrift(*scene);
}

void CBullet::loadModelPressed() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // Sends the request up and hides the deck before the chooser runs under the rendering context,
  // which the header says it needs.
  pressLoadBulletModel(*scene, context().shell);
  // The chooser runs its own event loop; nothing of this page is touched after it.
  context().runWithRenderingContext([](SceneState& s, ModelStore& store, Shell& shell) {
    serveBulletModelChooser(s, store, shell);
  });
}

void CBullet::loadTexturePressed() {
  SceneState* scene = context().scene();
  if (!scene) return;
  pressLoadBulletTexture(*scene, context().shell);
  // Same pattern as the model chooser; the store is not used for textures.
  context().runWithRenderingContext(
      [](SceneState& s, ModelStore&, Shell& shell) { serveBulletTextureChooser(s, shell); });
}

// ---- showing the scene ----------------------------------------------------------------------

void CBullet::showSceneValues() {
  SceneState* scene = context().scene();
  // The bullets_ check skips the refresh until onInitPage has built the widgets.
  if (!scene || !bullets_) return;
  // Counters are set to follow their switches, so the next click always changes the state.
  syncBulletCounters(*scene);
  bullets_->setText(QString::fromUtf8(bulletsButtonCaption(*scene)));
  const int target = bulletTargetSlot(*scene);
  clearGroup(targets_);
  // The group is cleared first, so a target of -1 leaves no radio button checked.
  if (target >= 0) targets_->button(target + 1)->setChecked(true);
  clearGroup(sizes_);
  // Any hitTestMode of 2 or more shows "Small"; otherwise no size is checked.
  if (scene->effects.hitTestMode >= 2.0f) sizes_->button(1)->setChecked(true);
  // The positions come back truncated and clamped to each slider's range.
  const BulletSliderPositions p = bulletSliderPositions(*scene);
  moveQuietly(bulletSpeed_, p.bulletSpeed);
  moveQuietly(explosionSize_, p.explosionSize);
  moveQuietly(explosionSpeed_, p.explosionSpeed);
  moveQuietly(breakUpSpeed_, p.breakUpSpeed);
  for (int axis = 0; axis < 3; ++axis) moveQuietly(drift_[axis], p.drift[axis]);
  showDrift(*scene);
  showSwitches(*scene);
}

void CBullet::showSwitches(const SceneState& scene) {
  for (int i = 0; i < int(std::size(kSwitchBoxes)); ++i)
    switches_[i]->setChecked(bulletSwitchTicked(scene, kSwitchBoxes[i].which));
}

void CBullet::showDrift(const SceneState& scene) {
  for (int axis = 0; axis < 3; ++axis)
    driftBoxes_[axis]->setText(QString::number(driftShown(scene, axis)));
}

}  // namespace vantorix
