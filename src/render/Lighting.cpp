/*
 * Sets up the GL lights and fogs a drawing stage asks for, from values in SceneState, and
 * implements the light controls of the settings page as plain edits of that state. Light 1 serves
 * a slot or the flight mesh, light 0 is the spot and light 2 is the per-slot model light. Every
 * fog goes through applyLinearFog with distances scaled from slider values. The page functions
 * share slotSelector and slotNamed to turn slot indices 0..7 into the selectors 2..16 and back.
 * They also share sliderTarget, which picks the three floats the light sliders edit from
 * lightMode.
 */
#include "render/Lighting.h"

#include <GL/gl.h>

#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr float kColourScale = 1.0f / 255.0f;  // page colours are 0..255
constexpr float kSlotLightOffsetStep = 60.0f;  // scene units per stored offset unit

constexpr float kHalfGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

constexpr float kSpotSpecular[4] = {5.0f, 5.0f, 5.0f, 1.0f};
constexpr float kSpotShininess = 5.0f;
constexpr float kSpotCutoff = 80.0f;
constexpr float kSpotExponent = 100.0f;
constexpr float kSpotTop[3] = {0.0f, 0.0f, 2.0f};
constexpr float kSpotBottom[3] = {0.0f, 0.0f, -2.0f};

// Fog distances: the terrain and tunnel sliders count in 500s, the camera-relative fogs in
// cameraDepth x 5000s; the far ends lie 10000 further out so that 0 still fogs something.
constexpr float kSceneFogScale = 500.0f;
constexpr float kCloseFogScale = 5.0f;
constexpr float kDepthFogScale = 5000.0f;
constexpr float kFogEndMargin = 10000.0f;
constexpr float kSceneFogDensity = 0.05f;
constexpr float kCloseFogDensity = 0.55f;
constexpr float kDepthFogDensity = 0.15f;

// The view's background components are used as they are, without the 1/255 page-colour scale.
void backgroundColour(const SceneState& scene, float colour[4]) {
  colour[0] = scene.view.backgroundRed;
  colour[1] = scene.view.backgroundGreen;
  colour[2] = scene.view.backgroundBlue;
  colour[3] = 1.0f;
}

void applyDepthScaledFog(const SceneState& scene, const float colour[4], float nearValue,
                         float farValue) {
  // Example: with cameraDepth 0.5 the depth is 2500, so a near of 2 and a far of 4 fog from 5000
  // to 4 x 2500 + 10000 = 20000.
  const float depth = scene.navigation.cameraDepth * kDepthFogScale;
  applyLinearFog(colour, kDepthFogDensity, nearValue * depth, farValue * depth + kFogEndMargin);
}

constexpr int kOffsetSliderStep = 30;  // slider units per stored light offset unit

float slotSelector(int slot) {
  // Slot 0 gives 2 and slot 7 gives 16; the selector is always even and never below 2.
  return 2.0f * static_cast<float>(slot + 1);
}

// The slot (0..7) a 2, 4 .. 16 selector names, or -1.
int slotNamed(float selector) {
  for (int slot = 0; slot < kModelSlotCount; ++slot) {
    // Goes through selectorIs rather than ==, and the first matching slot wins. A selector such as
    // 0 that no slot produces gives -1.
    if (selectorIs(selector, slotSelector(slot))) return slot;
  }
  return -1;
}

// Where the light sliders write in the current mode; null in modes without a target.
template <typename Scene>
auto sliderTarget(Scene& scene) -> decltype(&scene.lighting.spotPosition[0]) {
  auto& l = scene.lighting;
  // Modes at or below kEnvironment are tested first, so every such value edits the environment
  // light; lightRadioShown keeps the same order of tests.
  if (l.lightMode <= lightModes::kEnvironment) return l.environmentLightPosition;
  if (selectorIs(l.lightMode, lightModes::kSpot)) return l.spotPosition;
  if (selectorIs(l.lightMode, lightModes::kModel)) return l.modelLightPosition;
  if (selectorIs(l.lightMode, lightModes::kSingleModel)) {
    const int slot = slotNamed(l.lightOffsetSlot);
    if (slot < 0) return nullptr;
    // In single model light mode the sliders edit the chosen slot's own offset, not a scene-wide
    // position.
    return scene.slots[slot].slotLightOffset;
  }
  if (selectorIs(l.lightMode, lightModes::kEarth)) return l.earthLightPosition;
  return nullptr;
}

}  // namespace

// ---- slot lights ------------------------------------------------------------------------

void applySlotLight(const SceneState& scene, int slot) {
  const ModelSlot& s = scene.slots[slot];
  const float* environment = scene.lighting.environmentLightPosition;
  float position[4];
  for (int axis = 0; axis < 3; ++axis) {
    position[axis] =
        s.slotLightOffset[axis] * kSlotLightOffsetStep + s.scale[axis] + environment[axis];
  }
  position[3] = 1.0f;
  // The pages keep three channels; the alpha the lighting equations would ignore is 1.
  const float ambient[4] = {s.ambientLight[0] * kColourScale, s.ambientLight[1] * kColourScale,
                            s.ambientLight[2] * kColourScale, 1.0f};
  const float specular[4] = {s.colourLight[0] * kColourScale, s.colourLight[1] * kColourScale,
                             s.colourLight[2] * kColourScale, 1.0f};
  glShadeModel(GL_SMOOTH);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, ambient);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_LIGHT1);
}

bool spotLightAimedAt(const SceneState& scene, int slot) {
  const LightingFog& l = scene.lighting;
  return flagOn(l.spotLightOn) && selectorIs(l.spotTarget, slotSelector(slot));
}

void applySpotLight(const SceneState& scene, int slot) {
  // Returns before touching light 0, so for any other slot light 0 stays as the seam reset left it
  // (off).
  if (!spotLightAimedAt(scene, slot)) return;
  const LightingFog& l = scene.lighting;
  glEnable(GL_LIGHT0);
  glShadeModel(GL_SMOOTH);
  // The specular material is set on the front face and stays until the next seam reset, not just
  // while light 0 shines.
  glMaterialfv(GL_FRONT, GL_SPECULAR, kSpotSpecular);
  glMaterialf(GL_FRONT, GL_SHININESS, kSpotShininess);
  const float position[4] = {l.spotPosition[0], l.spotPosition[1], l.spotPosition[2], 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, kSpotCutoff);
  glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, kSpotExponent);
  // A spotFromBelow value that meets neither test sets no direction, so light 0 keeps the
  // direction it already had.
  if (l.spotFromBelow <= spotDirections::kTop) {
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, kSpotTop);
  } else if (l.spotFromBelow >= spotDirections::kBottom) {
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, kSpotBottom);
  }
}

void applyModelLight(const SceneState& scene, int slot) {
  const ModelSlot& s = scene.slots[slot];
  if (flagOn(s.disableLighting)) {
    glDisable(GL_LIGHTING);
    return;
  }
  // When disableLighting is neither on nor off by these tests, the function returns without
  // touching light 2 or lighting.
  if (!flagOff(s.disableLighting)) return;
  if (flagOff(s.modelLightOn)) {
    glDisable(GL_LIGHT2);
  } else if (flagOn(s.modelLightOn)) {
    const float* p = scene.lighting.modelLightPosition;
    // Doubles the stored position: (5, 0, 1) becomes (10, 0, 2).
    const float position[4] = {2.0f * p[0], 2.0f * p[1], 2.0f * p[2], 1.0f};
    glLightfv(GL_LIGHT2, GL_AMBIENT, kHalfGrey);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, kWhite);
    glLightfv(GL_LIGHT2, GL_POSITION, position);
    glEnable(GL_LIGHT2);
  }
}

void applyFlightMeshLight(const SceneState& scene) {
  // Unlike applySlotLight, no slot offset or scale enters; only the environment position is scaled
  // by the same step of 60.
  const float* p = scene.lighting.environmentLightPosition;
  const float position[4] = {p[0] * kSlotLightOffsetStep, p[1] * kSlotLightOffsetStep,
                             p[2] * kSlotLightOffsetStep, 1.0f};
  glLightfv(GL_LIGHT1, GL_AMBIENT, kHalfGrey);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, kWhite);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
}

// ---- fogs -------------------------------------------------------------------------------

void applyLinearFog(const float colour[4], float density, float start, float end) {
  // Every fog parameter is set before GL_FOG is enabled, and the caller's colour array is read
  // during the glFogfv call.
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, colour);
  glFogf(GL_FOG_DENSITY, density);
  glHint(GL_FOG_HINT, GL_NICEST);
  glFogf(GL_FOG_START, start);
  glFogf(GL_FOG_END, end);
  glEnable(GL_FOG);
}

void applyTerrainFog(const SceneState& scene) {
  const LightingFog& l = scene.lighting;
  float colour[4];
  backgroundColour(scene, colour);
  // Example: near 2 and far 4 fog from 1000 to 4 x 500 + 10000 = 12000.
  applyLinearFog(colour, kSceneFogDensity, l.terrainFogNear * kSceneFogScale,
                 l.terrainFogFar * kSceneFogScale + kFogEndMargin);
}

void applyModelFog(const SceneState& scene) {
  applyTerrainFog(scene);
}

// Uses the same terrain sliders at a scale of 5 and with no end margin: near 2 and far 4 fog from
// 10 to 20.
void applyCloseFog(const SceneState& scene) {
  const LightingFog& l = scene.lighting;
  float colour[4];
  backgroundColour(scene, colour);
  applyLinearFog(colour, kCloseFogDensity, l.terrainFogNear * kCloseFogScale,
                 l.terrainFogFar * kCloseFogScale);
}

void applyPlanetFog(const SceneState& scene) {
  const LightingFog& l = scene.lighting;
  // The planet fog's alpha was never given a value, so it is the record's zero.
  const float colour[4] = {l.planetFogColour[0] * kColourScale, l.planetFogColour[1] * kColourScale,
                           l.planetFogColour[2] * kColourScale, 0.0f};
  applyDepthScaledFog(scene, colour, l.planetFogNear, l.planetFogFar);
}

void applyParticleFog(const SceneState& scene, int system) {
  // `system` indexes the particle array directly, so it must be a valid system index.
  const ParticleSettings& p = scene.effects.particles[system];
  float colour[4];
  backgroundColour(scene, colour);
  applyDepthScaledFog(scene, colour, p.particleFogNear, p.particleFogFar);
}

void applyFireFog(const SceneState& scene) {
  const LightingFog& l = scene.lighting;
  applyDepthScaledFog(scene, kBlack, l.fireFogNear, l.fireFogFar);
}

void applyTunnelFog(const SceneState& scene) {
  // Starts at 0, so the fog begins right at the eye.
  applyLinearFog(kBlack, kSceneFogDensity, 0.0f,
                 scene.lighting.tunnelFogFar * kSceneFogScale + kFogEndMargin);
}

bool applySlotFog(const SceneState& scene, int slot) {
  // The close fog of slot 0 is tested first and wins over the scene fog, so the two are never both
  // set up.
  if (slot == 0 && flagOn(scene.slots[0].closeFog)) {
    applyCloseFog(scene);
    return true;
  }
  if (flagOn(scene.lighting.terrainFogOn)) {
    applyModelFog(scene);
    return true;
  }
  return false;
}

// ---- settings page ----------------------------------------------------------------------

void chooseEnvironmentLight(SceneState& scene) {
  LightingFog& l = scene.lighting;
  // Setting lightOffsetSlot to 0 picks no slot, because 0 is none of the selectors 2..16 that
  // slotSelector produces.
  l.lightMode = lightModes::kEnvironment;
  l.singleModelLight = kFlagOff;
  l.lightOffsetSlot = 0.0f;
}

void chooseSpotLight(SceneState& scene, bool fromBelow) {
  LightingFog& l = scene.lighting;
  l.lightMode = lightModes::kSpot;
  l.spotFromBelow = fromBelow ? spotDirections::kBottom : spotDirections::kTop;
  l.spotLightOn = kFlagOn;
}

void chooseSingleModelLight(SceneState& scene) {
  LightingFog& l = scene.lighting;
  l.lightMode = lightModes::kSingleModel;
  l.singleModelLight = kFlagOn;
  // Picks slot 0 (selector 2). lightSlotIndex 2 names the same slot, so typeLightOffset's
  // agreement check passes straight away.
  l.lightOffsetSlot = slotSelector(0);
  l.lightSlotIndex = 2;
}

void chooseEarthLight(SceneState& scene) {
  scene.lighting.lightMode = lightModes::kEarth;
}

void chooseSpotTarget(SceneState& scene, int slot) {
  // Slots outside 0..7 are ignored, which leaves the previous target in place.
  if (slot < 0 || slot >= kModelSlotCount) return;
  scene.lighting.spotTarget = slotSelector(slot);
}

void clickModelLightBox(SceneState& scene, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return;
  LightingFog& l = scene.lighting;
  ModelSlot& s = scene.slots[slot];
  // Records the clicked slot as its selector number (slot 2 gives 6), the value typeLightOffset
  // compares with lightOffsetSlot.
  l.lightSlotIndex = 2 * (slot + 1);
  const bool firstBox = slot == 0;
  if (firstBox) {
    // The first box counts a click in every mode, so in single model light mode its count still
    // rises while nothing else toggles.
    s.modelLightClicks += 1.0f;
    scene.slots[1].modelLightOn = kFlagOff;
  }
  if (flagOff(l.singleModelLight)) {
    if (!firstBox) s.modelLightClicks += 1.0f;
    // Clicks toggle the light. From 0 the first click gives 1 and switches it on, with lightMode
    // set to kModel. The next click gives 2, switches it off, sets lightMode to 0 and resets the
    // count to 0.
    if (s.modelLightClicks <= 1.0f) {
      s.modelLightOn = kFlagOn;
      l.modelLightChosen = kFlagOn;
      l.lightMode = lightModes::kModel;
    } else if (s.modelLightClicks >= 2.0f) {
      s.modelLightOn = kFlagOff;
      l.modelLightChosen = kFlagOff;
      l.lightMode = 0.0f;
      s.modelLightClicks = 0.0f;
    }
  } else if (flagOn(l.singleModelLight)) {
    l.lightOffsetSlot = slotSelector(slot);
  }
}

bool lightSliderValues(const SceneState& scene, float shown[3]) {
  const float* values = sliderTarget(scene);
  const bool offset = selectorIs(scene.lighting.lightMode, lightModes::kSingleModel);
  for (int axis = 0; axis < 3; ++axis) {
    const float value = values ? values[axis] : 0.0f;
    // Example: in single model light mode an offset of 2 shows as 60.
    shown[axis] = offset ? value * kOffsetSliderStep : value;
  }
  return values != nullptr;
}

void storeSettingsSliders(SceneState& scene, int movementSpeed, int yawSpeed, const int light[3]) {
  // The speeds are stored even when the mode names no light target.
  scene.navigation.movementSpeed = static_cast<float>(movementSpeed);
  scene.navigation.yawSpeed = static_cast<float>(yawSpeed);
  float* target = sliderTarget(scene);
  if (!target) return;
  const bool offset = selectorIs(scene.lighting.lightMode, lightModes::kSingleModel);
  for (int axis = 0; axis < 3; ++axis) {
    // Integer division drops the remainder: a slider at 65 stores 2, which then shows as 60.
    target[axis] = static_cast<float>(offset ? light[axis] / kOffsetSliderStep : light[axis]);
  }
}

bool typeLightOffset(SceneState& scene, int axis, int value) {
  const LightingFog& l = scene.lighting;
  if (axis < 0 || axis > 2 || !selectorIs(l.lightMode, lightModes::kSingleModel)) return false;
  const int slot = slotNamed(l.lightOffsetSlot);
  // Both the picked slot and the last box clicked must name the same slot; otherwise nothing is
  // stored.
  if (slot < 0 || slotNamed(static_cast<float>(l.lightSlotIndex)) != slot) return false;
  scene.slots[slot].slotLightOffset[axis] = static_cast<float>(value / kOffsetSliderStep);
  return true;
}

void prepareLightSettings(SceneState& scene) {
  for (ModelSlot& s : scene.slots) {
    if (!flagOn(s.modelLightOn)) continue;
    // A count of 1 means the next click on that box reaches 2 and switches the light off. Any lit
    // slot also sets the mode to kModel.
    s.modelLightClicks = 1.0f;
    scene.lighting.lightMode = lightModes::kModel;
  }
}

LightRadio lightRadioShown(const SceneState& scene) {
  const LightingFog& l = scene.lighting;
  if (l.lightMode <= lightModes::kEnvironment) return LightRadio::Environment;
  if (selectorIs(l.lightMode, lightModes::kSpot)) {
    return l.spotFromBelow >= spotDirections::kBottom ? LightRadio::SpotBottom
                                                      : LightRadio::SpotTop;
  }
  if (selectorIs(l.lightMode, lightModes::kSingleModel)) return LightRadio::SingleModel;
  if (selectorIs(l.lightMode, lightModes::kEarth)) return LightRadio::Earth;
  // kModel, and any other value none of these tests match, marks no radio button.
  return LightRadio::None;
}

int spotTargetShown(const SceneState& scene) {
  return slotNamed(scene.lighting.spotTarget);
}

bool modelLightBoxMarked(const SceneState& scene, int slot) {
  if (slot < 0 || slot >= kModelSlotCount) return false;
  if (flagOn(scene.lighting.singleModelLight))
    return slotNamed(scene.lighting.lightOffsetSlot) == slot;
  return flagOn(scene.slots[slot].modelLightOn);
}

}  // namespace vantorix
