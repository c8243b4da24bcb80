// Lighting: the lights and fogs the drawing stages set up for themselves.
//
// Nothing here keeps state between frames: each stage that relies on a light or a fog calls
// its set-up again, after loading its model-view matrix (light positions are taken through
// the current matrix). Every set-up enables what it configures; a stage that enabled fog
// disables it again before it ends.
//
// Light colours set on pages are 0..255 and divided by 255 here; the fog distances are
// slider values scaled as each set-up says. All need a current GL context.
//
// Sections:
//   slot lights   applySlotLight, applySpotLight, applyModelLight, applyFlightMeshLight
//   fogs          terrain, model, close, planet, particle, fire, tunnel; applySlotFog
//   settings page what the "Settings" page's light controls do to the scene (no GL)
#pragma once

namespace vantorix {

struct SceneState;

// ---- slot lights ------------------------------------------------------------------------

// Light 1 for slot `slot` (0..7): at slotLightOffset x 60 + scale + environmentLightPosition
// (w = 1), ambient and diffuse ambientLight / 255, specular colourLight / 255; smooth shading,
// the nicest perspective correction, light 1 on.
void applySlotLight(const SceneState& scene, int slot);

// Whether the spot light is switched on and aimed at slot `slot` (spotTarget 2, 4 .. 16).
bool spotLightAimedAt(const SceneState& scene, int slot);

// Light 0, when spotLightAimedAt: a spot at spotPosition pointing along +z (Top) or -z
// (Bottom) with an 80-degree cutoff and exponent 100, plus a strong front specular
// material (5, 5, 5, 1) with shininess 5. Does nothing for any other slot.
void applySpotLight(const SceneState& scene, int slot);

// Light 2 for slot `slot`: with the slot lit, light 2 shines at 2 x modelLightPosition when
// the slot's modelLightOn is on and is switched off otherwise. With disableLighting on, light
// 2 is left alone and lighting as a whole goes off.
void applyModelLight(const SceneState& scene, int slot);

// Light 1 of the flight window and the flight mesh, which are drawn in eye space: ambient 0.5,
// diffuse 1, at environmentLightPosition x 60 (w = 1), on.
void applyFlightMeshLight(const SceneState& scene);

// ---- fogs -------------------------------------------------------------------------------

// A linear fog with the nicest hint, enabled. `density` is set although linear fog ignores
// it. Shared by every set-up below.
void applyLinearFog(const float colour[4], float density, float start, float end);

// Background colour, starts at terrainFogNear x 500, complete at terrainFogFar x 500 + 10000.
void applyTerrainFog(const SceneState& scene);
// The same fog, set up by each model slot while the scene fog is on.
void applyModelFog(const SceneState& scene);
// Background colour from terrainFogNear x 5 to terrainFogFar x 5: fog right at the model.
void applyCloseFog(const SceneState& scene);
// planetFogColour / 255 (alpha 0), distances x cameraDepth x 5000, the end + 10000.
void applyPlanetFog(const SceneState& scene);
// Background colour; system `system` (0..2)'s distances x cameraDepth x 5000, the end + 10000.
void applyParticleFog(const SceneState& scene, int system);
// Black; fire distances x cameraDepth x 5000, the end + 10000.
void applyFireFog(const SceneState& scene);
// Black, from the eye to tunnelFogFar x 500 + 10000.
void applyTunnelFog(const SceneState& scene);

// The fog of a model slot: slot 1 with closeFog on gets the close fog; otherwise the model fog
// while terrainFogOn is on. Returns whether fog was enabled (the slot disables it afterwards).
bool applySlotFog(const SceneState& scene, int slot);

// ---- settings page ----------------------------------------------------------------------
// Slots are 0..7 here; the scene's selectors name them 2, 4 .. 16. The page itself moves its
// sliders and marks to the values these leave behind.

// "Environment Light": the sliders edit environmentLightPosition; single model light off.
void chooseEnvironmentLight(SceneState& scene);
// "Spot Light Top" (fromBelow false) and "Spot Light Bottom": the spot shines, the sliders
// edit spotPosition.
void chooseSpotLight(SceneState& scene, bool fromBelow);
// "Single Model Light": the sliders edit slot 1's light offset.
void chooseSingleModelLight(SceneState& scene);
// "Seperate Easrth Light": the sliders edit earthLightPosition.
void chooseEarthLight(SceneState& scene);
// A box of the "Spot Light Selector": the spot light belongs to `slot`.
void chooseSpotTarget(SceneState& scene, int slot);
// A box of the "Model Light Selector": toggles the slot's model light, or in single model
// light mode picks the slot whose offset the sliders edit. Slot 1's box also counts clicks
// made in single model light mode and switches slot 2's model light off.
void clickModelLightBox(SceneState& scene, int slot);

// The three values the light sliders and their edit boxes show in the current mode (a
// slot's light offset shows x 30). Returns false, with zeros, where the mode names nothing
// for the sliders to edit (a single model light without a slot).
bool lightSliderValues(const SceneState& scene, float shown[3]);
// A slider moved: stores the two speeds and the three light values where lightMode says; in
// single model light mode the offset takes value / 30 with the remainder dropped.
void storeSettingsSliders(SceneState& scene, int movementSpeed, int yawSpeed, const int light[3]);
// A whole number typed into the light edit box of `axis`: in single model light mode, when
// the picked and the edited slot agree, that offset component becomes value / 30 (remainder
// dropped). Returns whether it was stored.
bool typeLightOffset(SceneState& scene, int axis, int value);
// Page creation: every slot whose model light is on counts one click, and the sliders edit
// the model light.
void prepareLightSettings(SceneState& scene);

// The mode radio button that carries the mark: none while the sliders edit the model light,
// which only the model light selector names.
enum class LightRadio { None, Environment, SpotTop, SpotBottom, SingleModel, Earth };
LightRadio lightRadioShown(const SceneState& scene);
// The slot (0..7) whose "Spot Light Selector" button is marked, or -1.
int spotTargetShown(const SceneState& scene);
// Whether the "Model Light Selector" box of `slot` is marked: in single model light mode only
// the box of the slot being edited, otherwise the boxes of slots whose model light is on.
bool modelLightBoxMarked(const SceneState& scene, int slot);

}  // namespace vantorix
