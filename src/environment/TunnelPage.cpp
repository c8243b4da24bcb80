/*
 * Builds the "Tunnel" page's widgets and sends every control through the tunnel functions, which
 * keep the rules and edit the SceneState. The page only reads control values and writes back what
 * those functions report. onInitPage builds the slider, fog and button groups, opens the page on
 * the scene, then shows the scene's values. Each handler looks the scene up afresh through the
 * context and does nothing when there is none.
 */
#include "environment/TunnelPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <iterator>

#include "app/PageControls.h"
#include "environment/Tunnel.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The fog end slider's scale; showFogSlider places tunnelFogFar on the same range.
constexpr SliderRange kFogRange{0, 360};

// Control numbers.
constexpr int kSliderMode = 1058;
// Slider i pairs with box i, so a number typed into kBoxes[i] moves kSliders[i].
constexpr int kSliders[3] = {1059, 1060, 1061};
constexpr int kBoxes[3] = {1062, 1063, 1064};
constexpr int kFogFar = 1014;
constexpr int kFogOn = 1018;
constexpr int kLoadTexture = 1001;
constexpr int kChangeColour = 1002;
constexpr int kReset = 1003;
constexpr int kTunnelOn = 1010;
constexpr int kType = 1004;

// The double blanks part the three slider names.
const char* const kSliderModeItems[] = {
    "Tunnel Speed (X)  Tunnel Twist (Y)  Tunnel Rotate (Z)",
    "Tunnel Position (X)  Position (Y)  Position (Z)",
    "Tunnel Scale (X)  Scale (Y)  Scale (Z)",
    "Tunnel Wrap (X) Wrap (Y)",
};
// Indices match chooseTunnelType: item 0 is Starfield 1, item 1 is Warp.
const char* const kTypeItems[] = {"Starfield 1", "Warp"};

}  // namespace

CmyPage12::CmyPage12(DeckContext context) : CDeckPage("Tunnel", std::move(context)) {}

// ---- building -------------------------------------------------------------------------------

void CmyPage12::onInitPage(QWidget* window) {
  // The widgets must exist before showSceneValues runs, because it dereferences fog_, fogFar_ and
  // tunnelOn_ once sliderMode_ is set.
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(buildSliders(window));
  layout->addWidget(buildFog(window));
  layout->addWidget(buildButtons(window));
  layout->addStretch();

  if (SceneState* scene = context().scene()) openTunnelPage(*scene);
  // setCurrentIndex does not emit activated, so these lines pick display items without calling the
  // chooser handlers or changing the scene's mode or type.
  sliderMode_->setCurrentIndex(0);
  type_->setCurrentIndex(0);
  showSceneValues();
}

QWidget* CmyPage12::buildSliders(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  sliderMode_ = numberedCombo(kSliderModeItems, int(std::size(kSliderModeItems)), kSliderMode, box);
  layout->addWidget(sliderMode_);
  // activated fires only on a user's choice, never on the programmatic selections made in
  // onInitPage and showSceneValues.
  QObject::connect(sliderMode_, &QComboBox::activated, window,
                   [this](int item) { sliderModeChosen(item); });

  sliders_ = new SliderTripleBox(context(), box);
  numberTriple(*sliders_, kSliders, kBoxes);
  for (int i = 0; i < 3; ++i) {
    // The triple chooses no fields of its own: every move goes through the tunnel's rules.
    QObject::connect(sliders_->slider(i), &QSlider::valueChanged, window,
                     [this] { sliderMoved(); });
    // Each box reports its own index, so valueTyped knows which field and slider it addresses.
    acceptWholeNumbers(sliders_->editBox(i), [this, i](int value) { valueTyped(i, value); });
  }
  layout->addWidget(sliders_);
  return box;
}

QWidget* CmyPage12::buildFog(QWidget* window) {
  auto* row = new QWidget(window);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  fog_ = numbered(new QCheckBox(QStringLiteral("Fog On / Off"), row), kFogOn);
  // clicked comes only from the user, so setting the check state in fogClicked or showSceneValues
  // does not toggle the fog again.
  QObject::connect(fog_, &QCheckBox::clicked, window, [this] { fogClicked(); });
  layout->addWidget(fog_);
  fogFar_ = numbered(new QSlider(Qt::Horizontal, row), kFogFar);
  fogFar_->setRange(kFogRange.minimum, kFogRange.maximum);
  // The fog slider shares sliderMoved, because storeTunnelSliders stores the fog end and all three
  // sliders in one call.
  QObject::connect(fogFar_, &QSlider::valueChanged, window, [this] { sliderMoved(); });
  layout->addWidget(fogFar_, 1);
  return row;
}

QWidget* CmyPage12::buildButtons(QWidget* window) {
  auto* box = new QWidget(window);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  QPushButton* load = numberedButton("Load Texture", kLoadTexture, box);
  // The button only raises tunnelTextureRequest; the tunnel stage serves it and holds it back
  // while the timeline plays.
  connectFileRequest(load, context(),
                     [](SceneState& s) { return &s.environment.tunnelTextureRequest; });
  QPushButton* colour = numberedButton("Change Color", kChangeColour, box);
  QObject::connect(colour, &QPushButton::clicked, window, [this] { changeColour(); });
  QPushButton* reset = numberedButton("Reset", kReset, box);
  QObject::connect(reset, &QPushButton::clicked, window, [this] { this->reset(); });
  tunnelOn_ = numberedButton("Tunnel On", kTunnelOn, box);
  QObject::connect(tunnelOn_, &QPushButton::clicked, window, [this] { tunnelOnClicked(); });
  for (QPushButton* b : {load, colour, reset, tunnelOn_}) buttons->addWidget(b);
  layout->addLayout(buttons);

  type_ = numberedCombo(kTypeItems, int(std::size(kTypeItems)), kType, box);
  // Chosen again, a preset is applied again: the user's way back to it.
  QObject::connect(type_, &QComboBox::activated, window, [this](int item) {
    if (SceneState* scene = context().scene()) chooseTunnelType(*scene, item);
  });
  layout->addWidget(type_, 0, Qt::AlignLeft);
  return box;
}

// ---- handlers -------------------------------------------------------------------------------

void CmyPage12::sliderModeChosen(int item) {
  SceneState* scene = context().scene();
  if (!scene) return;
  chooseTunnelSliderMode(*scene, item);
  // Moves the sliders to the new mode's values. In the wrap mode count is 2, so slider 3 keeps its
  // old position.
  showSliders();
}

void CmyPage12::sliderMoved() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // For example, in mode 0 slider 3 at 53 stores rotate 10 (53 / 5, truncated). Its box then reads
  // 10, while the slider stays where it was dragged.
  const int positions[3] = {sliders_->slider(0)->value(), sliders_->slider(1)->value(),
                            sliders_->slider(2)->value()};
  storeTunnelSliders(*scene, fogFar_->value(), positions);
  const TunnelSliderValues values = tunnelSliderValues(*scene);
  for (int i = 0; i < values.count; ++i)
    sliders_->editBox(i)->setText(wholeNumberText(values.box[i]));
}

void CmyPage12::valueTyped(int box, int value) {
  SceneState* scene = context().scene();
  if (!scene) return;
  // In the speed mode, typing 7 into box 2 moves slider 3 to 35 without setting tunnelRotate.
  moveQuietly(sliders_->slider(box), kAngleRange, typeTunnelValue(*scene, box, value));
}

void CmyPage12::changeColour() {
  SceneState* scene = context().scene();
  if (!scene || !context().shell) return;
  uint32_t picked = 0;
  // The dialog opens on the remembered colour. On cancel, finishTunnelColour still resets the
  // drawing colour from that remembered value.
  const bool accepted = context().shell->chooseColour(scene->environment.tunnelColourRef, picked);
  // The dialog ran its own event loop: look the scene up again.
  if (SceneState* after = context().scene()) finishTunnelColour(*after, accepted, picked);
}

void CmyPage12::reset() {
  SceneState* scene = context().scene();
  if (!scene) return;
  // resetTunnel also turns the fog off. showSceneValues then refreshes every control, including
  // the fog box and the caption.
  resetTunnel(*scene);
  showSceneValues();
}

void CmyPage12::tunnelOnClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  clickTunnelOn(*scene);
  // The caption comes from the scene, so it names what the next click does.
  tunnelOn_->setText(QString::fromUtf8(tunnelOnCaption(*scene)));
}

void CmyPage12::fogClicked() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const bool on = clickTunnelFog(*scene);
  // The check state follows the click counter, not Qt's own toggle. The fog slider is refreshed
  // only when the fog comes on.
  fog_->setChecked(on);
  if (on) showFogSlider();
}

// ---- showing the scene ----------------------------------------------------------------------

void CmyPage12::showSceneValues() {
  SceneState* scene = context().scene();
  if (!scene || !sliderMode_) return;
  const float mode = scene->environment.tunnelSliderMode;
  for (int item = 0; item < sliderMode_->count(); ++item)
    if (selectorIs(mode, float(item))) sliderMode_->setCurrentIndex(item);
  showSliders();
  fog_->setChecked(flagOn(scene->lighting.tunnelFogOn));
  showFogSlider();
  tunnelOn_->setText(QString::fromUtf8(tunnelOnCaption(*scene)));
}

void CmyPage12::showSliders() {
  SceneState* scene = context().scene();
  if (!scene) return;
  const TunnelSliderValues values = tunnelSliderValues(*scene);
  for (int i = 0; i < values.count; ++i) {
    moveQuietly(sliders_->slider(i), kAngleRange, values.slider[i]);
    sliders_->editBox(i)->setText(wholeNumberText(values.box[i]));
  }
}

void CmyPage12::showFogSlider() {
  SceneState* scene = context().scene();
  if (!scene) return;
  moveQuietly(fogFar_, kFogRange, scene->lighting.tunnelFogFar);
}

}  // namespace vantorix
