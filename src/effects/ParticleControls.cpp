/*
 * Holds the scene-side rules of the particles page, with no widgets: which of the three particle
 * systems the page edits, the fields and ranges each of the eleven items gives the sliders, the
 * toggles with their click counters, the model clamp and the reset. The edited system is whichever
 * code the particleControlled selector matches. Every edit of the current system goes through
 * edited(), so with no system matched those calls change nothing and return an empty result, false
 * or 0.
 */
#include "effects/ParticleControls.h"

#include "effects/Particles.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The slider ranges the items use, besides the shared kEffectAngleRange.
constexpr EffectSliderRange kSpreadRange{0, 260};
constexpr EffectSliderRange kColourRange{0, 255};
constexpr EffectSliderRange kAgeRange{0, 200};
constexpr EffectSliderRange kPositiveRange{0, 360};

// The double blanks part the slider names; the item texts are the page's own, as users know
// them.
const char* const kItemTexts[kParticleItemCount] = {
    "Particle Rotate (X)  Rotate (Y)  Rotate (Z)",
    "Particles Position (XYZ)",
    "Particle Gravity  Speed 1 (X)  Gravity Up/Down (Y)  Double Direction (Z)",
    "Particle Gravity  Left/Right (X)  Gravity In/Out (Y)  Double Direction (Z)",
    "Paeticles Scale (XYZ)",
    "Particle Colours   Red (X)  Green (Y)  Blue (Z)",
    "Particles Maximum Age (X) Minimum Age (Y)  Speed (Z)",
    "Particles Direction 1 (XYZ)",
    "Particles Direction 2 (XYZ)",
    "Particles Size (X)",
    "Particle Fog Start (X) Particle Fog End (Y)",
};

// Index i of this table is system i; controlledParticleSystem and the page handoffs translate
// between the two.
const float kSystemCodes[kParticleSystemCount] = {
    particleSystems::kSystem1, particleSystems::kSystem2, particleSystems::kSystem3};

// Reset values per system: system 1 sits at height 0 with count 25, while systems 2 and 3 sit at
// +100 and -100 with count 800 each.
const float kResetHeights[kParticleSystemCount] = {0.0f, 100.0f, -100.0f};
const float kResetCounts[kParticleSystemCount] = {25.0f, 800.0f, 800.0f};
constexpr float kResetDepth = -200.0f;

// Binds three consecutive array elements, all with the same range.
EffectSliders three(float* values, EffectSliderRange range) {
  EffectSliders s;
  s.count = 3;
  for (int i = 0; i < 3; ++i) {
    s.field[i] = &values[i];
    s.range[i] = range;
  }
  return s;
}

// Binds the listed fields in order, so count equals the number of pointers: item 9 gives one field
// and item 10 gives two.
EffectSliders fields(std::initializer_list<float*> driven, EffectSliderRange range) {
  EffectSliders s;
  for (float* f : driven) {
    s.range[s.count] = range;
    s.field[s.count++] = f;
  }
  return s;
}

ParticleSettings* edited(SceneState& scene) {
  // With no system matched this returns null, and every caller then leaves the scene unchanged.
  const int system = controlledParticleSystem(scene);
  return system < 0 ? nullptr : &scene.effects.particles[system];
}

void set3(float v[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// What "Reset" gives every system; the fields only system 1 gets back come after.
void resetSystem(ParticleSettings& p, int system) {
  p.count = kResetCounts[system];
  set3(p.drift, 0, 0, 0);
  set3(p.position, 0, kResetHeights[system], kResetDepth);
  set3(p.spread, 10, 10, 10);
  p.gravityMax = 2.0f;
  p.gravityY = 0.0f;
  p.gravityMin = 0.0f;
  p.gravityX = 0.0f;
  p.gravityZ = 0.0f;
  set3(p.colour, 0, 200, 0);
  p.ageA = 50.0f;
  p.ageB = 25.0f;
  p.speed = 25.0f;
  p.size = 1.0f;
}

void resetSystemOneOnly(ParticleSettings& p) {
  p.particleFogOn = kFlagOff;
  p.particleFogClicks = 0.0f;
  set3(p.rotation, 0, 0, 0);
  set3(p.direction, 0, 0, 0);
  set3(p.directionSpread, 0, 0, 0);
  p.particleFogNear = 0.0f;
  p.particleFogFar = 0.0f;
  p.clampOn = kFlagOff;
  p.clampModel = 0.0f;
}

}  // namespace

const char* particleItemText(int item) {
  // An item outside 0..kParticleItemCount-1 gives an empty text.
  return item >= 0 && item < kParticleItemCount ? kItemTexts[item] : "";
}

int controlledParticleSystem(const SceneState& scene) {
  for (int system = 0; system < kParticleSystemCount; ++system) {
    // The first system whose code matches wins; -1 means the selector matches none of the three.
    if (selectorIs(scene.effects.particleControlled, kSystemCodes[system])) return system;
  }
  return -1;
}

EffectSliders particleSliders(SceneState& scene, int item) {
  ParticleSettings* p = edited(scene);
  if (!p) return {};
  switch (item) {
    case 0:
      return three(p->rotation, kEffectAngleRange);
    case 1:
      return three(p->drift, kEffectAngleRange);
    case 2:
      // gravityMin is the third slider of both item 2 and item 3, so both items move the same
      // field.
      return fields({&p->gravityMax, &p->gravityY, &p->gravityMin}, kEffectAngleRange);
    case 3:
      return fields({&p->gravityX, &p->gravityZ, &p->gravityMin}, kEffectAngleRange);
    case 4:
      return three(p->spread, kSpreadRange);
    case 5:
      return three(p->colour, kColourRange);
    case 6: {
      EffectSliders s = fields({&p->ageA, &p->ageB, &p->speed}, kAgeRange);
      // The two age sliders run 0..200, while the speed slider widens to 0..360.
      s.range[2] = kPositiveRange;
      return s;
    }
    case 7:
      return three(p->direction, kEffectAngleRange);
    case 8:
      return three(p->directionSpread, kEffectAngleRange);
    case 9:
      return fields({&p->size}, kPositiveRange);
    case 10:
      return fields({&p->particleFogNear, &p->particleFogFar}, kEffectAngleRange);
    default:
      return {};
  }
}

void openParticlesPage(SceneState& scene) {
  Effects& fx = scene.effects;
  // Only on the page's first opening does system 1 switch on and get a reset request; the seen
  // flag set next keeps this from happening again.
  if (flagOff(fx.particlesPageSeen)) {
    fx.particles[0].on = kFlagOn;
    fx.particles[0].resetRequest = kFlagOn;
  }
  fx.particlesPageSeen = kFlagOn;
  for (ParticleSettings& p : fx.particles) {
    // Each switch that is on gets its counter set to 1; counters of switches that are off keep
    // their value.
    if (flagOn(p.on)) p.onClicks = 1.0f;
    if (flagOn(p.simple)) p.simpleClicks = 1.0f;
    if (flagOn(p.particleFogOn)) p.particleFogClicks = 1.0f;
  }
}

float typeParticleCount(SceneState& scene, int count) {
  ParticleSettings* p = edited(scene);
  if (!p) return 0.0f;
  // The typed count is clamped, stored back as a float and answered with a reset request. The
  // stored value is returned, so the box can show the clamped number.
  p->count = static_cast<float>(clampParticleCount(static_cast<float>(count)));
  p->resetRequest = kFlagOn;
  return p->count;
}

bool clickParticlesOn(SceneState& scene, int system) {
  // An out-of-range system changes nothing and reports off.
  if (system < 0 || system >= kParticleSystemCount) return false;
  ParticleSettings& p = scene.effects.particles[system];
  clickToggle(p.on, p.onClicks);
  const bool on = flagOn(p.on);
  // System 1's button hands the page back to system 1 when it stops it; the others take the
  // page when they start.
  if (system == 0 ? !on : on) scene.effects.particleControlled = kSystemCodes[system];
  return on;
}

const char* particlesOnCaption(const SceneState& scene, int system) {
  static const char* const kOn[kParticleSystemCount] = {
      "Turn Particles Off", "Turn Particles 2 Off", "Turn Particles 3 Off"};
  static const char* const kOff[kParticleSystemCount] = {"Turn Particles On", "Turn Particles 2 On",
                                                         "Turn Particles 3 On"};
  // An out-of-range system gets an empty caption.
  if (system < 0 || system >= kParticleSystemCount) return "";
  return flagOn(scene.effects.particles[system].on) ? kOn[system] : kOff[system];
}

void chooseParticleSystem(SceneState& scene, int system) {
  if (system < 0 || system >= kParticleSystemCount) return;
  scene.effects.particleControlled = kSystemCodes[system];
}

bool clickSimple(SceneState& scene) {
  ParticleSettings* p = edited(scene);
  if (!p) return false;
  clickToggle(p->simple, p->simpleClicks);
  const bool on = flagOn(p->simple);
  // The point emitter starts empty; the textured one keeps what it had.
  if (on) p->resetRequest = kFlagOn;
  return on;
}

const char* simpleCaption(bool on) {
  return on ? "Simple On" : "Simple OFF";
}

const char* simpleOpeningCaption(const SceneState& scene) {
  return flagOn(scene.effects.particles[0].simple) ? "Simple ON" : "Simple Off";
}

bool clickParticleFog(SceneState& scene) {
  ParticleSettings* p = edited(scene);
  if (!p) return false;
  clickToggle(p->particleFogOn, p->particleFogClicks);
  return flagOn(p->particleFogOn);
}

const char* fogButtonCaption(bool on) {
  return on ? "De-Activate Fog" : "Activate Fog";
}

void clickClampBox(SceneState& scene, int slot, bool ticked) {
  ParticleSettings* p = edited(scene);
  if (!p || slot < 0 || slot >= kModelSlotCount) return;
  if (ticked) {
    p->clampOn = kFlagOn;
    // The clamp model stores the slot as 2 x (slot + 1): slot 0 gives 2, slot 7 gives 16.
    // clampBoxTicked reverses this.
    p->clampModel = 2.0f * static_cast<float>(slot + 1);
  } else {
    p->clampOn = kFlagOff;
    // Unticking clears both the switch and the stored model.
    p->clampModel = 0.0f;
  }
}

int clampBoxTicked(const SceneState& scene) {
  const int system = controlledParticleSystem(scene);
  if (system < 0) return -1;
  const ParticleSettings& p = scene.effects.particles[system];
  // -1 also when no system is edited, or when the stored model matches no slot's code.
  if (!flagOn(p.clampOn)) return -1;
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    if (selectorIs(p.clampModel, 2.0f * static_cast<float>(slot + 1))) return slot;
  }
  return -1;
}

void resetParticles(SceneState& scene) {
  Effects& fx = scene.effects;
  for (int system = 0; system < kParticleSystemCount; ++system)
    resetSystem(fx.particles[system], system);
  // After the shared reset, system 1 alone also gets these fields back.
  resetSystemOneOnly(fx.particles[0]);
  for (float(&v)[3] : fx.particleResetValues) set3(v, 0, 0, 0);
  for (float& v : fx.particleResetExtras) v = 0.0f;
  // The page returns to editing system 1.
  fx.particleControlled = particleSystems::kSystem1;
}

}  // namespace vantorix
