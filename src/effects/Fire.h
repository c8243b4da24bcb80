// Fire: one shared set of additive billboards that every model slot with its fire on feeds.
//
// Particles are born near a burning slot, drift off with a small random velocity whose spread
// the fire's gravity values set, darken with age and die after 2000 time units. The set is
// updated and drawn once for every burning slot, so two burning slots move it twice a frame
// and its births alternate between them. Updates happen in the frame's last anti-aliasing pass
// only; every pass draws.
//
// The set lives beside the scene in the EffectsRuntime. The update needs no GL; drawing and
// the stage need a current GL context; the page rules at the end touch neither.
//
// Sections:
//   particles     FireParticle, FireSystem, births and updates (no GL)
//   frame         drawFire, drawSlotFire
//   "Fire" page   its items and controls (no GL)
#pragma once

#include <cstdint>

#include "effects/EffectSliders.h"

namespace vantorix {

class EffectRandom;
class Shell;
struct FrameContext;
struct SceneState;

// ---- particles --------------------------------------------------------------------------

constexpr int kFireParticleCount = 7300;
constexpr int32_t kFireLifetime = 2000;  // a particle older than this dies, time units

struct FireParticle {
  float position[3];      // world position
  float velocity[3];      // distance per time unit
  float acceleration[3];  // added to the velocity on each update; always 0
  float colour[3];        // 0..1
  int32_t age;            // time units lived
  uint8_t alive;          // 1 while in use
};

struct FireSystem {
  FireParticle particles[kFireParticleCount] = {};  // all dead at creation
  float centre[3] = {};                             // added to every birth position
};

// The whole time units one update moves the set on: fireSpeed x 1.0833334 + 54, truncated
// (speed 0 gives 54, -49 gives 0, 360 gives 444). Values beyond what the page's edit boxes
// can make are held to +-1000000.
int32_t fireTimeStep(float fireSpeed);

// Birth of particle `index` at slot `slot` (0..7). A slot whose fire is off gives no new
// position: the particle is reborn where it was.
void respawnFire(FireSystem& fire, const SceneState& scene, int slot, int index,
                 EffectRandom& random);

// One update for slot `slot` with time step `dt`: dead particles are born while fewer than
// dt x 0.1 were born in this update; particles past kFireLifetime die; the others move and age.
void updateFire(FireSystem& fire, const SceneState& scene, int slot, int32_t dt,
                EffectRandom& random);

int liveFireParticles(const FireSystem& fire);

// ---- frame ------------------------------------------------------------------------------

// Draws the live particles as camera-facing squares of fireTexture, darkening with age, with
// blending and the depth test as the stage set them. Uses the current model-view matrix.
void drawFire(const FireSystem& fire, const SceneState& scene);

// The fire stage of slot `slot` (0..7): slot 1 whenever fireOn, the others while their fire is
// on too; with the fire fog when it is on. Needs the frame's EffectsRuntime.
void drawSlotFire(FrameContext& frame, int slot);

// ---- "Fire" page (no GL) ------------------------------------------------------------------

constexpr int kFireItemCount = 5;
const char* fireItemText(int item);

// The fields and ranges item `item` gives the sliders; nothing for other items.
EffectSliders fireSliders(SceneState& scene, int item);

// Page initialisation: the fire goes on at the first opening; slot 1's fire goes on (every
// opening); the toggles' counters follow their switches.
void openFirePage(SceneState& scene);

// The toggles' click counters in line with their switches (page initialisation, and again after
// a scene was opened).
void syncFireCounters(SceneState& scene);

// "Turn Fire Off": toggles fireOn. Its counter stands at 0 while the fire is on and at 1 while
// it is off, so each click does what the caption says. Returns whether the fire is now on.
bool clickFireOn(SceneState& scene);
const char* fireOnCaption(const SceneState& scene);

// "Activate Fog": toggles the fire fog. Returns whether it is now on.
bool clickFireFog(SceneState& scene);

// "Model 1" .. "Model 8" (slot 0..7): toggles the slot's fire. "Star 1" .. "Star 8": toggles
// its star sprite. Each returns whether the switch is now on.
bool clickSlotFire(SceneState& scene, int slot);
bool clickStar(SceneState& scene, int slot);

// "Reset": colour, position, size, gravity, speed and the fog end back to their defaults; every
// slot's fire and the fire fog off.
void resetFire(SceneState& scene);

// "Load Texture", served at once: the deck hides, a picture chooser runs, and the chosen
// picture becomes the fire's texture (a cancelled chooser changes nothing); the deck shows
// again. Needs a current GL context.
void serveFireTextureRequest(SceneState& scene, Shell& shell);

}  // namespace vantorix
