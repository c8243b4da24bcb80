// What the "Particles" page's controls do to the scene, without Qt. Every control acts on the
// system the page edits (particleControlled: 0, 2, 4 for systems 1, 2, 3); systems are 0..2
// here.
#pragma once

#include "effects/EffectSliders.h"

namespace vantorix {

struct ParticleSettings;
struct SceneState;

// The items of the parameter list; a twelfth, empty item chooses nothing.
constexpr int kParticleItemCount = 11;
const char* particleItemText(int item);

// The system the page edits (0..2), or -1 when particleControlled names none.
int controlledParticleSystem(const SceneState& scene);

// The fields and ranges item `item` gives the sliders, for the system the page edits. Nothing
// (count 0) for the empty item or when no system is edited.
EffectSliders particleSliders(SceneState& scene, int item);

// The page's first showing: system 1 goes on and starts afresh. Every showing counts one click
// on each toggle whose switch is on.
void openParticlesPage(SceneState& scene);

// "Number of Particles": the count, held to kMinParticleCount..kMaxParticleCount, for the
// next re-initialisation, which the edit asks for. Returns the count stored.
float typeParticleCount(SceneState& scene, int count);

// "Turn Particles 1 Off", "Turn Particles 2 On", "Turn Particles 3 On": toggles the system.
// Switching system 1 off, or system 2 or 3 on, makes it the one the page edits. Returns
// whether the system is now on.
bool clickParticlesOn(SceneState& scene, int system);
const char* particlesOnCaption(const SceneState& scene, int system);

// "Control Particles 1" .. "3".
void chooseParticleSystem(SceneState& scene, int system);

// "Simple Off": toggles the point emitter; switching it on starts the system afresh. Returns
// whether it is now on.
bool clickSimple(SceneState& scene);
// The caption after a click, and the one the page shows when it opens.
const char* simpleCaption(bool on);
const char* simpleOpeningCaption(const SceneState& scene);

// "Activate Fog": toggles the edited system's fog. Returns whether it is now on.
bool clickParticleFog(SceneState& scene);
const char* fogButtonCaption(bool on);  // shared with the Fire page

// "Clamp to Model 1" .. "Model 8": ticking box `slot` (0..7) attaches the system to that model;
// unticking detaches it.
void clickClampBox(SceneState& scene, int slot, bool ticked);
// The box that shows a tick: the model the edited system is attached to, or -1.
int clampBoxTicked(const SceneState& scene);

// "Reset": the settings back to their reset values; system 1 becomes the edited one.
void resetParticles(SceneState& scene);

}  // namespace vantorix
