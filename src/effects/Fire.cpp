/*
 * Runs the flame, a single pool of fire particles that every slot shares. Particles are born near
 * a burning slot, moved and aged by a time step worked out from the fire speed, and drawn as
 * camera-facing textured squares added onto the picture. drawSlotFire is the frame stage: it sets
 * the GL state, steps the pool in the last anti-aliasing pass, then draws. Births, motion and
 * colour read the Fire page's fields, and the page functions map its five items onto slider rules,
 * keep the click counters in step with the switches, restore defaults and serve the texture
 * chooser. The random numbers come from the effects runtime, so the same seed draws the same
 * flame.
 */
#include "effects/Fire.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "assets/PictureTexture.h"
#include "effects/EffectRandom.h"
#include "effects/EffectsRuntime.h"
#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "render/Lighting.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kFireTextureFilter = "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||";

constexpr float kOffsetScale = 0.025f;  // firePosition units per scene unit
// Births sit 9 units back along z from the slot, and the scaled firePosition offset is added on
// top.
constexpr float kBirthDepth = 1.0f - 10.0f;
constexpr float kVelocityScale = 0.001f;
constexpr float kGravityScale = 6.6666667e-05f;  // 1 / 15000 as the flame was tuned with it
constexpr float kDrift = 0.0005f;
constexpr float kChannelScale = 1.0f / 255.0f;
constexpr float kSpeedFactor = 1.0833334f;
constexpr float kStepBase = 55.0f - 1.0f;
constexpr double kLargestStep = 1000000.0;
constexpr double kBirthsPerTimeUnit = 0.1;
constexpr float kDarkeningPerTimeUnit = 0.0005f;
constexpr float kSizeScale = 0.025f;
constexpr float kFireAlpha = 0.5f;

constexpr EffectSliderRange kNoRange{0, 0};
constexpr EffectSliderRange kSpeedRange{-49, 360};
constexpr EffectSliderRange kSizeRange{0, 360};
constexpr EffectSliderRange kColourRange{0, 255};

const char* const kItemTexts[kFireItemCount] = {
    "Fire Position (XYZ)",
    "Fire Speed [X] Fire Size {Y}",
    "Fire Gravity (XYZ)",
    "Fire Colours   Red (X)  Green (Y)  Blue (Z)",
    "Fire Fog  Start Fog {X} End Fog {Y}",
};

// Adding in 64 bits and then clamping keeps a long-lived particle's age at the int32 ends instead
// of wrapping to negative.
int32_t saturatedAge(int32_t age, int32_t dt) {
  const int64_t sum = static_cast<int64_t>(age) + dt;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// One billboard corner: the particle's centre moved rs along the camera's right and us along its
// up, with texture coordinate (s, t).
void corner(const float p[3], const float r[3], const float u[3], float rs, float us, float s,
            float t) {
  glTexCoord2f(s, t);
  glVertex3f(p[0] + (r[0] * rs + u[0] * us), p[1] + (r[1] * rs + u[1] * us),
             p[2] + (r[2] * rs + u[2] * us));
}

void set3(float v[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// The three sliders drive consecutive entries of one array and share one range.
EffectSliders three(float* values, EffectSliderRange range) {
  EffectSliders s;
  s.count = 3;
  for (int i = 0; i < 3; ++i) {
    s.field[i] = &values[i];
    s.range[i] = range;
  }
  return s;
}

EffectSliders two(float* first, EffectSliderRange firstRange, float* second,
                  EffectSliderRange secondRange) {
  EffectSliders s;
  s.count = 2;
  s.field[0] = first;
  s.field[1] = second;
  s.range[0] = firstRange;
  s.range[1] = secondRange;
  // The third slider drives nothing, and its range collapses to 0..0.
  s.range[2] = kNoRange;
  return s;
}

}  // namespace

// ---- particles --------------------------------------------------------------------------

int32_t fireTimeStep(float fireSpeed) {
  // fireSpeed 0 gives a step of 54. The slider's ends give about 0.92 at -49, which the cast
  // truncates to 0, and 444 at 360.
  const double step = static_cast<double>(fireSpeed * kSpeedFactor + kStepBase);
  // NaN compares unequal to itself, so a NaN speed gives step 0: no births and no movement.
  if (!(step == step)) return 0;  // NaN
  // Clamping to plus or minus 1,000,000 before the cast keeps a huge or infinite speed inside
  // int32.
  return static_cast<int32_t>(std::clamp(step, -kLargestStep, kLargestStep));
}

void respawnFire(FireSystem& fire, const SceneState& scene, int slot, int index,
                 EffectRandom& random) {
  FireParticle& p = fire.particles[index];
  const ModelSlot& s = scene.slots[slot];
  const Effects& fx = scene.effects;
  // With the slot's own fire off, the particle is reborn where it died; only its velocity, colour,
  // alive flag and age are renewed.
  if (flagOn(s.slotFireOn)) {
    p.position[0] = fire.centre[0] + (fx.firePosition[0] * kOffsetScale + s.position[0]);
    p.position[1] = fire.centre[1] + (fx.firePosition[1] * kOffsetScale + s.position[1]);
    p.position[2] =
        fire.centre[2] + (s.position[2] + kBirthDepth + fx.firePosition[2] * kOffsetScale);
  }
  // Three draws are taken per birth in this order, and x takes the last. Reordering them changes
  // every seeded flame.
  const int r3 = random.below1000();
  const int r2 = random.below1000();
  const int r1 = random.below1000();
  // Example: r1 500 with gravity x 360 gives 0.5 × 360 / 15000 − 0.0005 = 0.0115 per time unit.
  p.velocity[0] =
      static_cast<float>(r1) * kVelocityScale * fx.fireGravity[0] * kGravityScale - kDrift;
  p.velocity[1] = static_cast<float>(r2) * kVelocityScale * fx.fireGravity[1] * kGravityScale;
  p.velocity[2] =
      static_cast<float>(r3) * kVelocityScale * fx.fireGravity[2] * kGravityScale - kDrift;
  // Colour fields 0..255 become 0..1 channels; 100 gives about 0.39.
  for (int i = 0; i < 3; ++i) p.colour[i] = fx.fireColour[i] * kChannelScale;
  p.alive = 1;
  p.age = 0;
}

void updateFire(FireSystem& fire, const SceneState& scene, int slot, int32_t dt,
                EffectRandom& random) {
  // The birth budget is dt × 0.1. The default step 54 gives 5.4, so the test budget > births holds
  // for births 0 to 5, and the first six dead particles in index order are reborn.
  const double budget = dt * kBirthsPerTimeUnit;
  int births = 0;
  for (int i = 0; i < kFireParticleCount; ++i) {
    FireParticle& p = fire.particles[i];
    if (!p.alive && budget > births) {
      respawnFire(fire, scene, slot, i, random);
      ++births;
    } else if (p.age > kFireLifetime) {
      p.alive = 0;
    } else {
      const float step = static_cast<float>(dt);
      for (int axis = 0; axis < 3; ++axis) {
        // Position moves with the old velocity scaled by dt, and the acceleration is added
        // afterwards.
        p.position[axis] += p.velocity[axis] * step;
        p.velocity[axis] += p.acceleration[axis];
      }
      p.age = saturatedAge(p.age, dt);
    }
  }
}

int liveFireParticles(const FireSystem& fire) {
  int live = 0;
  for (const FireParticle& p : fire.particles) live += p.alive ? 1 : 0;
  return live;
}

// ---- frame ------------------------------------------------------------------------------

void drawFire(const FireSystem& fire, const SceneState& scene) {
  // Half size of a square: fireSize 75, the reset value, gives 75 × 0.025 + 1 = 2.875.
  const float s = scene.effects.fireSize * kSizeScale + 1.0f;
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Entries 0, 4, 8 and 1, 5, 9 are the matrix's first two rows. For the camera's rotation just
  // applied, these are its right and up axes in world space.
  const float r[3] = {m[0], m[4], m[8]};  // the camera's right
  const float u[3] = {m[1], m[5], m[9]};  // and up
  bindPictureTexture(scene.effects.fireTexture);
  glEnable(GL_BLEND);
  // drawSlotFire has turned depth writes off, so particles are hidden behind the scene's models
  // without hiding each other.
  glEnable(GL_DEPTH_TEST);
  // Each square as the two triangles of its four-corner strip, all in one batch.
  glBegin(GL_TRIANGLES);
  for (const FireParticle& p : fire.particles) {
    if (!p.alive) continue;
    // Older particles darken: at age 1000, 0.5 is taken off each channel.
    const float f = static_cast<float>(p.age) * kDarkeningPerTimeUnit;
    glColor4f(p.colour[0] - f, p.colour[1] - f, p.colour[2] - f, kFireAlpha);
    // The two triangles are (top left, bottom left, top right) and (top right, bottom left, bottom
    // right), which together cover the square.
    corner(p.position, r, u, -s, s, 0, 1);   // top left
    corner(p.position, r, u, -s, -s, 0, 0);  // bottom left
    corner(p.position, r, u, s, s, 1, 1);    // top right
    corner(p.position, r, u, s, s, 1, 1);
    corner(p.position, r, u, -s, -s, 0, 0);
    corner(p.position, r, u, s, -s, 1, 0);  // bottom right
  }
  glEnd();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

void drawSlotFire(FrameContext& frame, int slot) {
  EffectsRuntime* runtime = frame.effectsRuntime;
  SceneState& scene = frame.scene;
  if (!runtime || slot < 0 || slot >= kModelSlotCount) return;
  if (!flagOn(scene.effects.fireOn)) return;
  // Slot 1's flame stays drawn, frozen where it was, while only its own switch is off.
  const bool slotBurns = flagOn(scene.slots[slot].slotFireOn);
  // The pool is shared, so slot 1 draws whatever particles the burning slots last left.
  if (slot > 0 && !slotBurns) return;

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  applyCamera(frame);
  glEnable(GL_BLEND);
  // ONE, ONE adds each square onto the picture and ignores the 0.5 alpha, so overlapping particles
  // brighten.
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_LIGHTING);
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  if (flagOn(scene.lighting.fireFogOn)) applyFireFog(scene);
  // With several slots burning, each one steps the same pool in the last pass. The flame then ages
  // once per burning slot each frame, and new particles are born at whichever slot stepped them.
  if (slotBurns && frame.lastPass())
    updateFire(runtime->fire, scene, slot, fireTimeStep(scene.effects.fireSpeed), runtime->random);
  drawFire(runtime->fire, scene);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_LIGHTING);
  glDisable(GL_FOG);
}

// ---- "Fire" page --------------------------------------------------------------------------

const char* fireItemText(int item) {
  // Items outside 0..4 read as an empty string.
  return item >= 0 && item < kFireItemCount ? kItemTexts[item] : "";
}

EffectSliders fireSliders(SceneState& scene, int item) {
  Effects& fx = scene.effects;
  LightingFog& light = scene.lighting;
  switch (item) {
    case 0:
      return three(fx.firePosition, kEffectAngleRange);
    case 1:
      // Item 1 pairs speed (-49..360) with size (0..360). Item 4 drives the fog's near and far
      // distances, which live in the lighting state, not in the effects.
      return two(&fx.fireSpeed, kSpeedRange, &fx.fireSize, kSizeRange);
    case 2:
      return three(fx.fireGravity, kEffectAngleRange);
    case 3:
      return three(fx.fireColour, kColourRange);
    case 4:
      return two(&light.fireFogNear, kEffectAngleRange, &light.fireFogFar, kEffectAngleRange);
    default:
      // Any other item has count 0, so no field is driven.
      return {};
  }
}

void syncFireCounters(SceneState& scene) {
  Effects& fx = scene.effects;
  // This counter runs opposite to the others. clickFireOn turns the fire off on the click that
  // brings it to 1, turns it on at 2 and resets it to 0, so on pairs with 0.
  fx.fireClicks = flagOn(fx.fireOn) ? 0.0f : 1.0f;
  scene.lighting.fireFogClicks = flagOn(scene.lighting.fireFogOn) ? 1.0f : 0.0f;
  for (ModelSlot& s : scene.slots) {
    // Only switches that are on have their counter reset; an off slot keeps whatever count it had.
    if (flagOn(s.slotFireOn)) s.slotFireClicks = 1.0f;
    if (flagOn(s.starMode)) s.starModeClicks = 1.0f;
  }
}

void openFirePage(SceneState& scene) {
  Effects& fx = scene.effects;
  // Only the first opening turns the fire on, but slot 1's own switch is set on at every opening.
  if (flagOff(fx.firePageSeen)) fx.fireOn = kFlagOn;
  fx.firePageSeen = kFlagOn;
  scene.slots[0].slotFireOn = kFlagOn;
  syncFireCounters(scene);
}

bool clickFireOn(SceneState& scene) {
  Effects& fx = scene.effects;
  fx.fireClicks += 1.0f;
  if (fx.fireClicks <= 1.0f) {
    fx.fireOn = kFlagOff;
  } else if (fx.fireClicks >= 2.0f) {
    fx.fireOn = kFlagOn;
    fx.fireClicks = 0.0f;
  }
  return flagOn(fx.fireOn);
}

const char* fireOnCaption(const SceneState& scene) {
  return flagOn(scene.effects.fireOn) ? "Turn Fire Off" : "Turn Fire On";
}

bool clickFireFog(SceneState& scene) {
  LightingFog& light = scene.lighting;
  clickToggle(light.fireFogOn, light.fireFogClicks);
  return flagOn(light.fireFogOn);
}

bool clickSlotFire(SceneState& scene, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return false;
  ModelSlot& s = scene.slots[slot];
  clickToggle(s.slotFireOn, s.slotFireClicks);
  return flagOn(s.slotFireOn);
}

bool clickStar(SceneState& scene, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return false;
  ModelSlot& s = scene.slots[slot];
  clickToggle(s.starMode, s.starModeClicks);
  return flagOn(s.starMode);
}

void resetFire(SceneState& scene) {
  Effects& fx = scene.effects;
  set3(fx.fireColour, 100, 150, 100);
  set3(fx.firePosition, -69, -195, 71);
  fx.fireSize = 75.0f;
  set3(fx.fireGravity, 360, 0, 0);
  fx.fireSpeed = 0.0f;
  scene.lighting.fireFogFar = 33.0f;
  for (ModelSlot& s : scene.slots) {
    s.slotFireOn = kFlagOff;
    s.slotFireClicks = 0.0f;
  }
  scene.lighting.fireFogOn = kFlagOff;
  scene.lighting.fireFogClicks = 0.0f;
}

void serveFireTextureRequest(SceneState& scene, Shell& shell) {
  // Nothing happens unless takeRequest reports a pending request.
  if (!takeRequest(scene.effects.fireTextureRequest)) return;
  if (shell.controlDeckOpen()) shell.hideControlDeck();
  FileChooserRequest chooser;
  chooser.filter = kFireTextureFilter;
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  if (answer.accepted) {
    // A chosen picture marks paths as absolute before it loads. A cancelled chooser leaves the
    // texture and that flag as they were.
    scene.view.pictureAbsolutePath = kFlagOn;
    LoadPictureTexture(answer.fileName, scene.effects.fireTexture, true);
  }
  if (shell.controlDeckOpen()) shell.showControlDeck();
}

}  // namespace vantorix
