/*
 * The scene-side effects of the model page controls, each a plain function that reads or writes
 * one slot's fields of SceneState, plus the shared effects, lighting and navigation. Slider
 * handling turns a float sliderMode into up to three float fields through fieldsOfMode; the
 * templates let one lookup serve both the const view (showPageSliders) and the writable path
 * (movePageSliders, typePageSliderValue). Each PageSwitch maps to a flag and click-counter pair
 * that pressSwitch advances and syncSwitchCounter realigns. Buttons step counters or raise float
 * requests, and the frame serves them afterwards.
 */
#include "models/ModelPageHandlers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/Shell.h"
#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// ---- slider modes -----------------------------------------------------------------------

constexpr int kAngleMinimum = -360;
constexpr int kAngleMaximum = 360;
constexpr int kFadeMaximum = 255;

// float for a scene that is written, const float for one that is only shown.
template <typename Scene>
using FieldOf = std::remove_reference_t<decltype((std::declval<Scene&>().effects.radialBlurOn))>;

// The fields the three sliders drive in one mode; a null entry drives nothing. `Value` is
// float, or const float where the fields are only shown.
template <typename Value>
struct ModeFields {
  // All three default to null, so a value-initialised ModeFields{} (an unknown mode, or the
  // rotation while it is locked) drives nothing.
  Value* field[kPageSliderCount] = {nullptr, nullptr, nullptr};
};

// The three entries point at consecutive elements of one three-float array, e.g. rotation[0..2]
// for sliders 1..3; Value takes the array's constness.
template <typename Value>
ModeFields<Value> triple(Value* values) {
  return ModeFields<Value>{{&values[0], &values[1], &values[2]}};
}

// The fields of `mode`, whatever rotateSelected says.
template <typename Scene, typename Value = FieldOf<Scene>>
ModeFields<Value> fieldsOfMode(Scene& scene, int slot, float mode) {
  // Binding with auto& keeps Scene's constness, so from showPageSliders' const scene every
  // returned pointer is a const float*.
  auto& s = scene.slots[slot];
  auto& fx = scene.effects;
  if (selectorIs(mode, sliderModes::kRotation)) return triple(s.rotation);
  if (selectorIs(mode, sliderModes::kPosition)) return triple(s.position);
  if (selectorIs(mode, sliderModes::kScale)) return triple(s.scale);
  // The blur is the only mode whose fields live in the shared effects rather than the slot, so
  // every page's blur sliders drive the same three values.
  if (selectorIs(mode, sliderModes::kRadialBlur))
    return ModeFields<Value>{{&fx.radialBlurPasses, &fx.radialBlurStrength, &fx.radialBlurZoom}};
  // Fade has a single field, so sliders 2 and 3 get null and show no value.
  if (selectorIs(mode, sliderModes::kFade)) return ModeFields<Value>{{&s.fade, nullptr, nullptr}};
  if (selectorIs(mode, sliderModes::kSpindleRotation)) return triple(s.spindleRotate);
  if (selectorIs(mode, sliderModes::kSpindlePan)) return triple(s.spindlePan);
  if (selectorIs(mode, sliderModes::kColourLight)) return triple(s.colourLight);
  if (selectorIs(mode, sliderModes::kAmbientLight)) return triple(s.ambientLight);
  // A sliderMode matching none of the nine, e.g. one read from a damaged scene file, falls through
  // to all-null fields.
  return ModeFields<Value>{};
}

// Both elements must be on; chooseSliderMode always writes the two together.
bool rotateSelected(const ModelSlot& slot) {
  return flagOn(slot.rotateSelected[0]) && flagOn(slot.rotateSelected[1]);
}

// The fields a slider move writes now: the rotation only while "Rotate X,Y,Z" is chosen.
template <typename Scene>
auto writableFields(Scene& scene, int slot) {
  const ModelSlot& s = scene.slots[slot];
  using Fields = decltype(fieldsOfMode(scene, slot, s.sliderMode));
  // With the rotation locked the writable set is empty, while fieldsOfMode still returns the
  // rotation, so the page shows the angles but marks them as not driven.
  if (selectorIs(s.sliderMode, sliderModes::kRotation) && !rotateSelected(s)) return Fields{};
  return fieldsOfMode(scene, slot, s.sliderMode);
}

// These two modes take values only from slider moves, which stay inside the slider range; typed
// values are stored unclamped.
bool takesTypedValues(float mode) {
  return !selectorIs(mode, sliderModes::kFade) && !selectorIs(mode, sliderModes::kRadialBlur);
}

// Only slider 1 in fade mode uses 0..255; sliders 2 and 3 in fade mode keep -360..360 although
// they drive nothing.
int maximumOf(float mode, int axis) {
  return axis == 0 && selectorIs(mode, sliderModes::kFade) ? kFadeMaximum : kAngleMaximum;
}
int minimumOf(float mode, int axis) {
  return axis == 0 && selectorIs(mode, sliderModes::kFade) ? 0 : kAngleMinimum;
}

// A field far outside int (or NaN, from a damaged scene file) must not make the cast undefined.
int truncated(float value) {
  // NaN is handled before the clamp, because std::clamp passes NaN through and casting NaN to int
  // is undefined.
  if (std::isnan(value)) return 0;
  constexpr float kLow = float(std::numeric_limits<int>::min());
  // INT_MAX itself rounds up to 2147483648.0f, which would overflow the cast; INT_MIN is exact. So
  // 3e9f becomes 2147483520, and the cast truncates toward zero, -3.7f giving -3.
  constexpr float kHigh = 2147483520.0f;  // the largest float below INT_MAX
  return int(std::clamp(value, kLow, kHigh));
}

// ---- switches ---------------------------------------------------------------------------

template <typename Value>
struct SwitchFields {
  Value* flag;
  Value* clicks;
  bool pressedIsOff;  // the pressed state stores 0 and rest stores 2
};

template <typename Scene, typename Value = FieldOf<Scene>>
SwitchFields<Value> switchFields(Scene& scene, int slot, PageSwitch which) {
  auto& s = scene.slots[slot];
  // Most pairs live in the slot, but ManualYaw, SpotLights and RadialBlur point at shared fields,
  // so pressing them on any page changes the same state.
  switch (which) {
    case PageSwitch::Shiny:
      return {&s.shiny, &s.shinyClicks, false};
    case PageSwitch::TextureCoordinates:
      return {&s.textureCoordinates, &s.textureCoordinatesClicks, false};
    case PageSwitch::LightsOverlay:
      return {&s.lightsOverlay, &s.lightsOverlayClicks, false};
    case PageSwitch::DisableLighting:
      return {&s.disableLighting, &s.disableLightingClicks, false};
    case PageSwitch::CloseFog:
      return {&s.closeFog, &s.closeFogClicks, false};
    case PageSwitch::StopBanking:
      return {&s.stopBanking, &s.stopBankingClicks, false};
    case PageSwitch::ManualYaw:
      return {&scene.slotsShared.manualYaw, &scene.slotsShared.manualYawClicks, false};
    case PageSwitch::SpotLights:
      return {&scene.lighting.spotLightOn, &scene.lighting.spotLightClicks, false};
    case PageSwitch::RadialBlur:
      return {&scene.effects.radialBlurOn, &scene.effects.radialBlurClicks, false};
    case PageSwitch::InternalColours:
      // Its first press turns internal colours back on: the button starts from "off".
      return {&s.internalColoursOff, &s.internalColoursClicks, true};
    case PageSwitch::Reflect:
      return {&s.reflect, &s.reflectClicks, false};
    case PageSwitch::Glass:
      return {&s.glass, &s.glassClicks, false};
    case PageSwitch::ChaseShip:
      return {&s.chaseShip, &s.chaseShipClicks, false};
  }
  // Reached only for a value that is none of the enumerators.
  return {nullptr, nullptr, false};
}

// ---- buttons ----------------------------------------------------------------------------

// Quarter turns: 0 -> 2 -> 4 -> 6 -> 0. A value no press stores (a damaged scene file) starts
// again from the next quarter above it.
float nextQuarterTurn(float state) {
  // Traced: 0 -> 2, 2 -> 4, 4 -> 6, 6 -> 0; an odd 3 goes to 4 and a negative value to 2.
  if (state < flipStates::kOneQuarter) return flipStates::kOneQuarter;
  if (state < flipStates::kTwoQuarters) return flipStates::kTwoQuarters;
  if (state < flipStates::kThreeQuarters) return flipStates::kThreeQuarters;
  return flipStates::kNoTurn;
}

// Without a shell the caller's request is still raised; only hiding the deck is skipped.
void hideDeck(Shell* shell) {
  if (shell) shell->hideControlDeck();
}

void raiseAndHide(float& request, Shell* shell) {
  request = kFlagOn;
  hideDeck(shell);
}

}  // namespace

// ---- slider modes -----------------------------------------------------------------------

void chooseSliderMode(SceneState& scene, int slot, float mode) {
  ModelSlot& s = scene.slots[slot];
  // Every choice rewrites rotateSelected, so leaving the rotation and coming back unlocks it
  // again.
  s.sliderMode = mode;
  const float rotate = selectorIs(mode, sliderModes::kRotation) ? kFlagOn : kFlagOff;
  s.rotateSelected[0] = rotate;
  s.rotateSelected[1] = rotate;
  // The counter is resynced so that the next "Blur On / Off" press switches the blur off instead
  // of being spent catching the counter up.
  if (selectorIs(mode, sliderModes::kRadialBlur)) {
    scene.effects.radialBlurOn = kFlagOn;
    syncSwitchCounter(scene, slot, PageSwitch::RadialBlur);
  }
}

bool sliderModeChosen(const SceneState& scene, int slot, float mode) {
  const ModelSlot& s = scene.slots[slot];
  if (!selectorIs(s.sliderMode, mode)) return false;
  // Non-rotation modes only need sliderMode to match; the rotation also needs rotateSelected, so a
  // sliderMode of 0 with rotateSelected off leaves every radio unmarked.
  return !selectorIs(mode, sliderModes::kRotation) || rotateSelected(s);
}

PageSlidersShown showPageSliders(const SceneState& scene, int slot) {
  const float mode = scene.slots[slot].sliderMode;
  // `shown` ignores the rotation lock and `written` honours it; their difference gives hasValue
  // true with drives false.
  const auto shown = fieldsOfMode(scene, slot, mode);
  const auto written = writableFields(scene, slot);
  PageSlidersShown result{};
  for (int axis = 0; axis < kPageSliderCount; ++axis) {
    PageSliderShown& out = result.slider[axis];
    out.minimum = minimumOf(mode, axis);
    out.maximum = maximumOf(mode, axis);
    out.drives = written.field[axis] != nullptr;
    out.hasValue = shown.field[axis] != nullptr;
    out.value = out.hasValue ? truncated(*shown.field[axis]) : 0;
    // Sliders with nothing to show wait in the middle of the usual range.
    out.position = std::clamp(out.hasValue ? out.value : 50, out.minimum, out.maximum);
    out.typable = out.drives && takesTypedValues(mode);
  }
  return result;
}

PageSlidersShown movePageSliders(SceneState& scene, int slot, const int positions[3]) {
  // All three positions are written, including sliders the user did not move; null entries are
  // skipped, so a locked rotation writes nothing.
  const auto fields = writableFields(scene, slot);
  for (int axis = 0; axis < kPageSliderCount; ++axis)
    if (fields.field[axis]) *fields.field[axis] = float(positions[axis]);
  // The fresh view lets the page redraw sliders and boxes from what was actually stored.
  return showPageSliders(scene, slot);
}

bool typePageSliderValue(SceneState& scene, int slot, int axis, int value) {
  // The axis is checked before indexing, and the mode before the lookup, so fade and blur refuse
  // typed values although their fields exist.
  if (axis < 0 || axis >= kPageSliderCount) return false;
  if (!takesTypedValues(scene.slots[slot].sliderMode)) return false;
  float* field = writableFields(scene, slot).field[axis];
  if (!field) return false;
  *field = float(value);
  return true;
}

// ---- switches ---------------------------------------------------------------------------

void pressSwitch(SceneState& scene, int slot, PageSwitch which) {
  const auto f = switchFields(scene, slot, which);
  // Ordinary switches go through clickToggle; the inverted one keeps its own counting below.
  if (!f.pressedIsOff) {
    clickToggle(*f.flag, *f.clicks);
  } else {
    *f.clicks += 1.0f;
    if (*f.clicks <= 1.0f) {
      *f.flag = kFlagOff;
    } else if (*f.clicks >= 2.0f) {
      *f.flag = kFlagOn;
      *f.clicks = 0.0f;
    }
  }
  // Only switching the blur on changes the slider mode; switching it off leaves sliderMode as it
  // was.
  if (which == PageSwitch::RadialBlur && flagOn(*f.flag))
    chooseSliderMode(scene, slot, sliderModes::kRadialBlur);
}

bool switchPressed(const SceneState& scene, int slot, PageSwitch which) {
  const auto f = switchFields(scene, slot, which);
  // For the inverted switch the pressed state is the flag off.
  return f.pressedIsOff ? flagOff(*f.flag) : flagOn(*f.flag);
}

void syncSwitchCounter(SceneState& scene, int slot, PageSwitch which) {
  *switchFields(scene, slot, which).clicks = switchPressed(scene, slot, which) ? 1.0f : 0.0f;
}

LabelledTexts labelledTexts(PageSwitch which) {
  switch (which) {
    case PageSwitch::InternalColours:
      return {"Internal Colors Off", "Internal Colors On"};
    case PageSwitch::Reflect:
      return {"Reflect", "Textured"};
    case PageSwitch::Glass:
      return {"Glass Off", "Glass On"};
    case PageSwitch::ChaseShip:
      return {"Chase Ship Off", "Chase Ship On"};
    default:
      // Every check-box switch lands here.
      return {nullptr, nullptr};
  }
}

// ---- buttons ----------------------------------------------------------------------------

void pressFlipRight(SceneState& scene, int slot) {
  ModelSlot& s = scene.slots[slot];
  // flipFamily records which flip was pressed last; each family keeps its own state, so
  // alternating between them does not reset either.
  s.flipFamily = flipFamilies::kRight;
  s.flipRightState = nextQuarterTurn(s.flipRightState);
}

void pressFlipUp(SceneState& scene, int slot) {
  ModelSlot& s = scene.slots[slot];
  s.flipFamily = flipFamilies::kUp;
  s.flipUpState = nextQuarterTurn(s.flipUpState);
}

void pressRemoveObjectUp(SceneState& scene, int slot) {
  // No bound is applied here; skipLast and skipFirst may go negative until the frame corrects
  // them.
  scene.slots[slot].skipLast += 1.0f;
}
void pressReplaceObjectUp(SceneState& scene, int slot) {
  scene.slots[slot].skipLast -= 1.0f;
}
void pressRemoveObjectDown(SceneState& scene, int slot) {
  scene.slots[slot].skipFirst += 1.0f;
}
void pressReplaceObjectDown(SceneState& scene, int slot) {
  scene.slots[slot].skipFirst -= 1.0f;
}

void selectMaterial(SceneState& scene, int slot, int line) {
  // Only negative lines are ignored; there is no check against the number of materials.
  if (line < 0) return;
  scene.slots[slot].selectedMaterial = line;
}

void chooseCatalogueItem(SceneState& scene, int slot, int item) {
  if (item < 1) return;
  // Example: item 3 stores a request of 6.0f; only slot 0 also marks the shared
  // builtInModelChosen.
  scene.slots[slot].builtInModelRequest = 2.0f * float(item);
  if (slot == 0) scene.slotsShared.builtInModelChosen = kFlagOn;
}

void pressLoadModel(SceneState& scene, int slot, Shell* shell) {
  ModelSlot& s = scene.slots[slot];
  s.userSkinLoaded = kFlagOff;
  raiseAndHide(s.loadModelRequest, shell);
}

void pressLoadTexture(SceneState& scene, int slot, Shell* shell) {
  raiseAndHide(scene.slots[slot].loadSkinRequest, shell);
}

void pressLoadShiny(SceneState& scene, int slot, Shell* shell) {
  raiseAndHide(scene.slots[slot].loadShinyRequest, shell);
}

void pressLoadLights(SceneState& scene, int slot, Shell* shell) {
  raiseAndHide(scene.slots[slot].loadLightsRequest, shell);
}

void pressLoadTextureMaterial(SceneState& scene, int slot, Shell* shell) {
  raiseAndHide(scene.slots[slot].loadMaterialTextureRequest, shell);
}

// Slot and shell are unused: the request always goes to slot 0 and, unlike the file buttons, the
// deck stays shown.
void pressAddOnModel(SceneState& scene, int, Shell*) {
  scene.slots[0].addOnPartRequest = kFlagOn;
}

void flyModel(SceneState& scene, int slot) {
  ModelSlot& s = scene.slots[slot];
  s.flightRecorded = kFlagOn;
  s.flying = kFlagOn;
  s.modelFlying = kFlagOn;
  // Recording restarts at sample 0, and playing and handed-over are cleared, so the next play
  // measures this flight's length.
  scene.motionTracks[slot].sampleIndex = 0;
  s.flightPlaying = kFlagOff;
  s.flightHandedOver = kFlagOff;
  // Every flight is a new one, whatever ended the last: its first frame restarts the others.
  s.flightStartHandled = kFlagOff;
  // The camera remembers where the flight started, and the keys and mouse steer it.
  scene.navigation.savePoseRequest = kFlagOn;
  scene.navigation.freeTurning = kFlagOn;
  // Shot recording state is reset only while bullets are on; otherwise the previous shots are left
  // alone.
  if (flagOn(scene.effects.bulletsOn)) {
    FlightPath& shots = scene.flightPaths[slot];
    shots.shotRecording = kFlagOn;
    shots.shotPlaying = kFlagOff;
    shots.shotIndex = 0;
    shots.shotCount = 0;
    s.bulletRing.ringIndex = 0;
    s.bulletRing.shotsLoaded = kFlagOff;
  }
}

void playModel(SceneState& scene, int slot) {
  ModelSlot& s = scene.slots[slot];
  MotionTrack& track = scene.motionTracks[slot];
  // Only the first hand-over fixes the length: a second press just plays on.
  if (flagOff(s.flightHandedOver)) {
    // Example: a flight that recorded 240 samples replays 240 from sample 0; a second press skips
    // this and keeps the length and position.
    track.replayLength = track.sampleIndex;
    track.sampleIndex = 0;
  }
  s.flying = kFlagOff;
  s.flightHandedOver = kFlagOn;
  s.flightPlaying = kFlagOn;
  // Restores the camera pose that flyModel asked to save.
  scene.navigation.restorePoseRequest = kFlagOn;
}

void stopModel(SceneState& scene, int slot) {
  // flightHandedOver stays on, so a later play resumes without re-measuring the replay length.
  scene.slots[slot].flightPlaying = kFlagOff;
}

void pressColourBlur(SceneState& scene, int, Shell* shell) {
  // Without a shell nothing changes, not even the deck.
  if (!shell) return;
  Effects& fx = scene.effects;
  shell->hideControlDeck();
  uint32_t chosen = fx.radialBlurColourRef;
  // `chosen` starts as the current colour, and it is stored only when chooseColour returns true,
  // so a cancel keeps the last colour.
  if (shell->chooseColour(fx.radialBlurColourRef, chosen)) fx.radialBlurColourRef = chosen;
  constexpr float kChannelScale = 1.0f / 255.0f;
  // The lowest byte feeds channel 0, e.g. 0x00FF8000 gives {0, 128/255, 1}; the channels are
  // recomputed even after a cancel.
  fx.radialBlurColour[0] = float(fx.radialBlurColourRef & 0xFF) * kChannelScale;
  fx.radialBlurColour[1] = float((fx.radialBlurColourRef >> 8) & 0xFF) * kChannelScale;
  fx.radialBlurColour[2] = float((fx.radialBlurColourRef >> 16) & 0xFF) * kChannelScale;
  shell->showControlDeck();
  fx.radialBlurColourOn = kFlagOn;
}

// ---- page creation ----------------------------------------------------------------------

void applyPageCreation(SceneState& scene, int slot) {
  // Only sets slotShown, so creating the page again changes nothing more.
  scene.slots[slot].slotShown = kFlagOn;
}

}  // namespace vantorix
