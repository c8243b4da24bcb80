/*
 * Turns presses, list choices, slider moves and file choosers of the bullet controls into values
 * in scene.effects and the model slots. The on/off switches are flag-and-counter pairs that
 * clickToggle flips and fieldsOf locates; the bullets button has a pair of its own. The chosen
 * target model is stored, and bulletTargetSlot turns it back into the slot index that the type
 * list and both choosers need. A chooser takes two calls: a press sets a request flag and hides
 * the control deck, and a later serve call takes the request, asks the shell for a file, loads it
 * into the target slot and shows the deck again.
 */
#include "effects/BulletControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/Bullets.h"
#include "effects/Explosions.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// List item i asks for the i-th of these bullet choices; items past the end are ignored.
constexpr float kBulletTypeRequests[] = {bulletChoices::kBullet1, bulletChoices::kBullet2,
                                         bulletChoices::kBullet3, bulletChoices::kLasers,
                                         bulletChoices::kPhotons};
// The seven sizes are stored as hitTestMode 0, 2, ..., 12.
constexpr int kHitTestSizes = 7;  // "Very Small" .. "XX-Large"
constexpr int kModels = 8;

const char kModelFilter[] = "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||";
const char kModelExtension[] = "3ds";
const char kModelInitialName[] = "*3ds";
const char kTextureFilter[] = "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

struct SwitchFields {
  float* flag;
  float* clicks;
};

// EnableFade, and any value outside the listed cases, maps to the fadeHold pair.
SwitchFields fieldsOf(SceneState& scene, BulletSwitch which) {
  Effects& fx = scene.effects;
  switch (which) {
    case BulletSwitch::BreakUp:
      return {&fx.breakUpOn, &fx.breakUpClicks};
    case BulletSwitch::Explosion1:
      return {&fx.explosionType1, &fx.explosionType1Clicks};
    case BulletSwitch::Explosion2:
      return {&fx.explosionType2, &fx.explosionType2Clicks};
    case BulletSwitch::Explosion3:
      return {&fx.explosionType3, &fx.explosionType3Clicks};
    case BulletSwitch::TestExplosion:
      return {&fx.testExplosion, &fx.testExplosionClicks};
    case BulletSwitch::EnableFade:
      break;
  }
  return {&fx.fadeHold, &fx.fadeHoldClicks};
}

void syncCounter(float flag, float& clicks) {
  if (flagOn(flag)) clicks = 1.0f;
  if (flagOff(flag)) clicks = 0.0f;
}

// A field as its slider shows it: truncated toward zero, kept within the range.
int positionFor(float value, int minimum, int maximum) {
  // NaN shows as the range minimum, or as 0 when the minimum is negative, so a NaN drift shows 0.
  if (std::isnan(value)) return minimum < 0 ? 0 : minimum;
  // Values are truncated, so 7.9 shows 7 and -2.5 shows -2. Comparing as floats before converting
  // keeps a value such as 1e20 from going through a float-to-int conversion it cannot fit.
  const float whole = std::trunc(value);
  if (whole <= static_cast<float>(minimum)) return minimum;
  if (whole >= static_cast<float>(maximum)) return maximum;
  return static_cast<int>(whole);
}

void hideDeck(Shell* shell) {
  // A null shell skips the hiding.
  if (shell && shell->controlDeckOpen()) shell->hideControlDeck();
}

void showDeckAgain(Shell& shell) {
  if (shell.controlDeckOpen()) shell.showControlDeck();
}

}  // namespace

// ---- switches ---------------------------------------------------------------------------

void pressBulletsButton(SceneState& scene) {
  clickToggle(scene.effects.bulletsOn, scene.effects.bulletsClicks);
}

const char* bulletsButtonCaption(const SceneState& scene) {
  return flagOn(scene.effects.bulletsOn) ? "Bullets On" : "Bullets Off";
}

void pressBulletSwitch(SceneState& scene, BulletSwitch which) {
  if (which == BulletSwitch::TestExplosion) {
    // The test explosion goes through pressTestExplosion instead of the plain toggle.
    pressTestExplosion(scene);
    return;
  }
  const SwitchFields f = fieldsOf(scene, which);
  clickToggle(*f.flag, *f.clicks);
}

bool bulletSwitchTicked(const SceneState& scene, BulletSwitch which) {
  const Effects& fx = scene.effects;
  switch (which) {
    case BulletSwitch::BreakUp:
      return flagOn(fx.breakUpOn);
    case BulletSwitch::Explosion1:
      return flagOn(fx.explosionType1);
    case BulletSwitch::Explosion2:
      return flagOn(fx.explosionType2);
    case BulletSwitch::Explosion3:
      return flagOn(fx.explosionType3);
    case BulletSwitch::TestExplosion:
      return flagOn(fx.testExplosion);
    case BulletSwitch::EnableFade:
      break;
  }
  // EnableFade reads as ticked while fadeHold is off.
  return flagOff(fx.fadeHold);
}

void syncBulletCounters(SceneState& scene) {
  for (BulletSwitch which :
       {BulletSwitch::BreakUp, BulletSwitch::Explosion1, BulletSwitch::Explosion2,
        BulletSwitch::Explosion3, BulletSwitch::TestExplosion, BulletSwitch::EnableFade}) {
    const SwitchFields f = fieldsOf(scene, which);
    syncCounter(*f.flag, *f.clicks);
  }
  // The bullets button's pair is not a BulletSwitch, so it is synced separately.
  syncCounter(scene.effects.bulletsOn, scene.effects.bulletsClicks);
}

// ---- choices ----------------------------------------------------------------------------

void chooseBulletTarget(SceneState& scene, int model) {
  if (model < 1 || model > kModels) return;
  // Model 1 is stored as 0 and models 2..8 as their own numbers; a number outside 1..8 changes
  // nothing.
  scene.effects.bulletTarget = model == 1 ? 0.0f : static_cast<float>(model);
}

int bulletTargetSlot(const SceneState& scene) {
  const float target = scene.effects.bulletTarget;
  // Any target of 1 or less, including the 0 stored for model 1, is slot 0, and 3.0 gives slot 2;
  // a value matching no model gives -1, which makes the type list and both choosers do nothing.
  if (target <= 1.0f) return 0;
  for (int model = 2; model <= kModels; ++model) {
    if (selectorIs(target, static_cast<float>(model))) return model - 1;
  }
  return -1;
}

void chooseBulletType(SceneState& scene, int item) {
  const int slot = bulletTargetSlot(scene);
  if (slot < 0 || item < 0 || item >= static_cast<int>(std::size(kBulletTypeRequests))) return;
  scene.slots[slot].bulletChoiceRequest = kBulletTypeRequests[item];
}

void chooseHitTestSize(SceneState& scene, int size) {
  if (size < 0 || size >= kHitTestSizes) return;
  // Sizes are stored doubled: size 3 gives hitTestMode 6.
  scene.effects.hitTestMode = 2.0f * static_cast<float>(size);
}

// ---- sliders ----------------------------------------------------------------------------

void moveBulletSliders(SceneState& scene, const BulletSliderPositions& p) {
  Effects& fx = scene.effects;
  fx.bulletSpeed = static_cast<float>(p.bulletSpeed);
  // The copy is kept equal to bulletSpeed on every slider move.
  fx.bulletSpeedCopy = fx.bulletSpeed;
  fx.explosionSize = static_cast<float>(p.explosionSize);
  fx.explosionSpeed = static_cast<float>(p.explosionSpeed);
  fx.breakUpSpeed = static_cast<float>(p.breakUpSpeed);
  for (int axis = 0; axis < 3; ++axis) fx.explosionDrift[axis] = static_cast<float>(p.drift[axis]);
}

BulletSliderPositions bulletSliderPositions(const SceneState& scene) {
  const Effects& fx = scene.effects;
  BulletSliderPositions p{};
  p.bulletSpeed = positionFor(fx.bulletSpeed, 0, kBulletSliderMaximum);
  p.explosionSize = positionFor(fx.explosionSize, 0, kBulletSliderMaximum);
  p.explosionSpeed = positionFor(fx.explosionSpeed, 0, kBulletSliderMaximum);
  p.breakUpSpeed = positionFor(fx.breakUpSpeed, 0, kBulletSliderMaximum);
  for (int axis = 0; axis < 3; ++axis)
    p.drift[axis] = positionFor(fx.explosionDrift[axis], -kDriftSliderRange, kDriftSliderRange);
  return p;
}

int driftShown(const SceneState& scene, int axis) {
  if (axis < 0 || axis > 2) return 0;
  // The box shows whatever the field holds, within what a whole number can show.
  return positionFor(scene.effects.explosionDrift[axis], -1000000000, 1000000000);
}

// ---- choosers ---------------------------------------------------------------------------

void pressLoadBulletModel(SceneState& scene, Shell* shell) {
  scene.effects.bulletModelRequest = kFlagOn;
  hideDeck(shell);
}

void serveBulletModelChooser(SceneState& scene, ModelStore& store, Shell& shell) {
  // Does nothing unless takeRequest accepts the request flag that pressLoadBulletModel set.
  if (!takeRequest(scene.effects.bulletModelRequest)) return;
  FileChooserRequest chooser;
  chooser.filter = kModelFilter;
  chooser.defaultExtension = kModelExtension;
  chooser.initialName = kModelInitialName;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  // The slot is looked up after the chooser closes, and a file is loaded only when it was accepted
  // and the target names a slot; the deck is shown again either way.
  const int slot = bulletTargetSlot(scene);
  if (answer.accepted && slot >= 0) loadUserBulletModel(scene, store, shell, slot, answer.fileName);
  showDeckAgain(shell);
}

void pressLoadBulletTexture(SceneState& scene, Shell* shell) {
  scene.effects.bulletTextureRequest = kFlagOn;
  hideDeck(shell);
}

void serveBulletTextureChooser(SceneState& scene, Shell& shell) {
  if (!takeRequest(scene.effects.bulletTextureRequest)) return;
  FileChooserRequest chooser;
  // Only a filter is given, with no default extension or initial name, unlike the model chooser.
  chooser.filter = kTextureFilter;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  const int slot = bulletTargetSlot(scene);
  if (answer.accepted && slot >= 0) loadUserBulletTexture(scene, slot, answer.fileName);
  showDeckAgain(shell);
}

}  // namespace vantorix
