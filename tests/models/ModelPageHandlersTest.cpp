// What the model pages' controls do to the scene, without widgets.
#include "animation/CameraRecording.h"
#include "models/ModelPageHandlers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// Handler tests on one scene s and a headless shell that records deck events and file and colour
// requests. The deck starts open so that hiding it is visible.
class ModelPageHandlers : public ::testing::Test {
 protected:
  const std::unique_ptr<SceneState> scene = makeSceneState();
  SceneState& s = *scene;
  HeadlessShell shell;

  void SetUp() override { shell.deckOpen = true; }
};

// ---- slider modes -----------------------------------------------------------------------

using FieldsOf = std::function<std::array<float*, 3>(SceneState&, int slot)>;

// One slider mode: its stored mode number, a getter for the three fields its sliders write on a
// given slot, and the first slider's maximum.
struct ModeCase {
  const char* name;
  float mode;
  FieldsOf fields;  // null entries: the slider drives nothing
  int slider1Maximum;
};

// Points at the three components of a float[3] field such as position or scale.
std::array<float*, 3> three(float* v) {
  return {&v[0], &v[1], &v[2]};
}

// Built once and returned by reference. The mode numbers are the even values 0 to 16. Each getter
// takes the slot, except blur, whose fields live in the shared effects.
const std::vector<ModeCase>& modeCases() {
  static const std::vector<ModeCase> cases = {
      {"rotation", 0, [](SceneState& sc, int k) { return three(sc.slots[k].rotation); }, 360},
      {"position", 2, [](SceneState& sc, int k) { return three(sc.slots[k].position); }, 360},
      {"scale", 4, [](SceneState& sc, int k) { return three(sc.slots[k].scale); }, 360},
      {"blur", 6,
       [](SceneState& sc, int) {
         Effects& fx = sc.effects;
         return std::array<float*, 3>{&fx.radialBlurPasses, &fx.radialBlurStrength,
                                      &fx.radialBlurZoom};
       },
       360},
      {"fade", 8,
       [](SceneState& sc, int k) {
         // Fade drives only the first slider; the other two are null.
         return std::array<float*, 3>{&sc.slots[k].fade, nullptr, nullptr};
       },
       255},
      {"spindle rotation", 10,
       [](SceneState& sc, int k) { return three(sc.slots[k].spindleRotate); }, 360},
      {"spindle pan", 12, [](SceneState& sc, int k) { return three(sc.slots[k].spindlePan); }, 360},
      {"colour light", 14, [](SceneState& sc, int k) { return three(sc.slots[k].colourLight); },
       360},
      {"ambient light", 16, [](SceneState& sc, int k) { return three(sc.slots[k].ambientLight); },
       360},
  };
  return cases;
}

TEST_F(ModelPageHandlers, EachModeDrivesItsOwnFieldsOnItsRange) {
  constexpr int kSlot = 2;
  for (const ModeCase& c : modeCases()) {
    SCOPED_TRACE(c.name);
    // A fresh scene per case keeps one mode's writes from changing the values the next case
    // snapshots.
    const auto fresh = makeSceneState();
    SceneState& sc = *fresh;
    chooseSliderMode(sc, kSlot, c.mode);
    EXPECT_EQ(sc.slots[kSlot].sliderMode, c.mode);
    // Choosing mode 0 also sets both rotateSelected flags; any other mode leaves them off.
    const bool rotate = c.mode == 0.0f;
    EXPECT_EQ(flagOn(sc.slots[kSlot].rotateSelected[0]), rotate);
    EXPECT_EQ(flagOn(sc.slots[kSlot].rotateSelected[1]), rotate);

    const PageSlidersShown before = showPageSliders(sc, kSlot);
    EXPECT_EQ(before.slider[0].maximum, c.slider1Maximum);
    // The first slider runs from -360 to 360, except fade's, which runs from 0 to 255; the second
    // always ends at 360.
    EXPECT_EQ(before.slider[0].minimum, c.slider1Maximum == 255 ? 0 : -360);
    EXPECT_EQ(before.slider[1].maximum, 360);

    // Every field of the other modes, to see that none of them moves.
    std::vector<std::pair<float*, float>> others;
    for (const ModeCase& other : modeCases())
      if (other.mode != c.mode)
        for (float* field : other.fields(sc, kSlot))
          if (field) others.emplace_back(field, *field);

    // Distinct signed positions show which axis went to which field, and that a negative value is
    // stored as given.
    const int positions[3] = {11, -22, 33};
    const PageSlidersShown after = movePageSliders(sc, kSlot, positions);
    const std::array<float*, 3> fields = c.fields(sc, kSlot);
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE(axis);
      // drives tells whether a slider writes a field; fade's second and third sliders do not.
      EXPECT_EQ(after.slider[axis].drives, fields[axis] != nullptr);
      if (!fields[axis]) continue;
      EXPECT_EQ(*fields[axis], float(positions[axis]));
      EXPECT_EQ(after.slider[axis].value, positions[axis]);
    }
    // The snapshot taken before moving must be unchanged. It includes blur's shared effects, so a
    // slot mode that wrote them would show here.
    for (const auto& [field, value] : others) EXPECT_EQ(*field, value);
  }
}

TEST_F(ModelPageHandlers, RotationIsWrittenOnlyWhileRotateIsChosen) {
  s.slots[0].rotation[1] = 120.0f;
  // A fresh scene: mode 0 but "Rotate X,Y,Z" not chosen yet.
  EXPECT_FALSE(sliderModeChosen(s, 0, sliderModes::kRotation));
  const int positions[3] = {5, 6, 7};
  // Mode 0 without the rotate choice drives nothing: rotation keeps 0 and 120, yet the sliders
  // still show the stored values.
  PageSlidersShown shown = movePageSliders(s, 0, positions);
  EXPECT_EQ(s.slots[0].rotation[0], 0.0f);
  EXPECT_EQ(s.slots[0].rotation[1], 120.0f);
  EXPECT_FALSE(shown.slider[0].drives);
  EXPECT_EQ(shown.slider[1].value, 120);  // still shown
  // A typed value is refused as well while rotation is not chosen.
  EXPECT_FALSE(typePageSliderValue(s, 0, 1, 9));

  chooseSliderMode(s, 0, sliderModes::kRotation);
  EXPECT_TRUE(sliderModeChosen(s, 0, sliderModes::kRotation));
  movePageSliders(s, 0, positions);
  EXPECT_EQ(s.slots[0].rotation[1], 6.0f);

  // Choosing another mode clears the rotate choice again, so rotation is written only between
  // choosing mode 0 and choosing any other mode.
  chooseSliderMode(s, 0, sliderModes::kScale);
  EXPECT_EQ(s.slots[0].rotateSelected[0], 0.0f);
  EXPECT_FALSE(sliderModeChosen(s, 0, sliderModes::kRotation));
  EXPECT_TRUE(sliderModeChosen(s, 0, sliderModes::kScale));
}

TEST_F(ModelPageHandlers, TypedValuesAreStoredUnclampedExceptInFadeAndBlur) {
  chooseSliderMode(s, 0, sliderModes::kRotation);
  // A typed 500 is stored as is; only the slider position is clamped to 360, while the value box
  // shows 500.
  EXPECT_TRUE(typePageSliderValue(s, 0, 0, 500));
  EXPECT_EQ(s.slots[0].rotation[0], 500.0f);
  PageSlidersShown shown = showPageSliders(s, 0);
  EXPECT_EQ(shown.slider[0].position, 360);
  EXPECT_EQ(shown.slider[0].value, 500);
  EXPECT_TRUE(shown.slider[0].typable);

  chooseSliderMode(s, 0, sliderModes::kAmbientLight);
  EXPECT_TRUE(typePageSliderValue(s, 0, 2, -7));
  EXPECT_EQ(s.slots[0].ambientLight[2], -7.0f);
  EXPECT_FALSE(typePageSliderValue(s, 0, 3, 1));  // no fourth box

  s.slots[0].fade = 100.0f;
  chooseSliderMode(s, 0, sliderModes::kFade);
  // Fade and blur take no typed values: the call returns false, the field keeps its value and the
  // box is not typable.
  EXPECT_FALSE(typePageSliderValue(s, 0, 0, 30));
  EXPECT_EQ(s.slots[0].fade, 100.0f);
  EXPECT_FALSE(showPageSliders(s, 0).slider[0].typable);

  chooseSliderMode(s, 0, sliderModes::kRadialBlur);
  EXPECT_FALSE(typePageSliderValue(s, 0, 0, 30));
  EXPECT_EQ(s.effects.radialBlurPasses, 0.0f);
}

TEST_F(ModelPageHandlers, ShownPositionsStayInTheRangeWhateverTheField) {
  struct Case {
    float value;
    int position;
    int shownValue;
  };
  // huge is past the int range: the position is clamped to 360 and the shown value stops at
  // 2147483520, the largest float below 2^31; NaN shows as 0 at position 0.
  const float huge = 1e20f;
  // Fractions are cut toward zero, so 12.9 shows 12 and -12.9 shows -12.
  const Case cases[] = {{400.0f, 360, 400},      {-400.0f, -360, -400},
                        {12.9f, 12, 12},         {-12.9f, -12, -12},
                        {huge, 360, 2147483520}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
  chooseSliderMode(s, 1, sliderModes::kPosition);
  for (const Case& c : cases) {
    s.slots[1].position[0] = c.value;
    const PageSliderShown shown = showPageSliders(s, 1).slider[0];
    EXPECT_EQ(shown.position, c.position) << c.value;
    EXPECT_EQ(shown.value, c.shownValue) << c.value;
  }
  // Fade's slider ends at 255; the sliders it leaves idle wait at 50.
  chooseSliderMode(s, 1, sliderModes::kFade);
  // 300 is past fade's end of 255, so the slider is clamped to position 255.
  s.slots[1].fade = 300.0f;
  const PageSlidersShown fade = showPageSliders(s, 1);
  EXPECT_EQ(fade.slider[0].position, 255);
  // An idle slider has no value and rests at position 50.
  EXPECT_FALSE(fade.slider[1].hasValue);
  EXPECT_EQ(fade.slider[1].position, 50);
  // A mode no radio button stores drives nothing.
  s.slots[1].sliderMode = 3.0f;
  const PageSlidersShown unknown = showPageSliders(s, 1);
  const int positions[3] = {1, 2, 3};
  // Moving the sliders under mode 3 writes no position field.
  movePageSliders(s, 1, positions);
  EXPECT_FALSE(unknown.slider[0].drives);
  EXPECT_EQ(s.slots[1].position[1], 0.0f);
}

TEST_F(ModelPageHandlers, SelectBlurAndBlurOnOffGoTogether) {
  chooseSliderMode(s, 0, sliderModes::kRotation);
  // Choosing blur mode switches the blur on, marks its switch pressed and clears the rotate choice
  // left by mode 0.
  chooseSliderMode(s, 0, sliderModes::kRadialBlur);
  EXPECT_EQ(s.effects.radialBlurOn, kFlagOn);
  EXPECT_TRUE(switchPressed(s, 0, PageSwitch::RadialBlur));
  EXPECT_EQ(s.slots[0].rotateSelected[0], 0.0f);
  // The box shows its mark, so its next press switches the blur off.
  pressSwitch(s, 0, PageSwitch::RadialBlur);
  EXPECT_EQ(s.effects.radialBlurOn, 0.0f);
  // The click counter goes back to 0 with the flag, so the next press switches the blur on again.
  EXPECT_EQ(s.effects.radialBlurClicks, 0.0f);

  // Switching the blur on chooses the blur mode.
  chooseSliderMode(s, 0, sliderModes::kRotation);
  pressSwitch(s, 0, PageSwitch::RadialBlur);
  EXPECT_EQ(s.effects.radialBlurOn, kFlagOn);
  EXPECT_EQ(s.slots[0].sliderMode, sliderModes::kRadialBlur);
  EXPECT_EQ(s.slots[0].rotateSelected[1], 0.0f);
  // Switching it off leaves the mode alone.
  pressSwitch(s, 0, PageSwitch::RadialBlur);
  EXPECT_EQ(s.effects.radialBlurOn, 0.0f);
  EXPECT_EQ(s.slots[0].sliderMode, sliderModes::kRadialBlur);
}

// ---- switches ---------------------------------------------------------------------------

struct SwitchCase {
  PageSwitch which;
  const char* name;
  // Both getters return references: to the switch's stored state and to its press counter, on the
  // slot, or in shared state for manual yaw, spot lights and radial blur.
  std::function<float&(SceneState&, int slot)> flag;
  std::function<float&(SceneState&, int slot)> clicks;
};

// Built once; getters of shared switches ignore the slot argument.
const std::vector<SwitchCase>& switchCases() {
  static const std::vector<SwitchCase> cases = {
      {PageSwitch::Shiny, "shiny",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].shiny; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].shinyClicks; }},
      {PageSwitch::TextureCoordinates, "texture coordinates",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].textureCoordinates; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].textureCoordinatesClicks; }},
      {PageSwitch::LightsOverlay, "lights",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].lightsOverlay; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].lightsOverlayClicks; }},
      {PageSwitch::DisableLighting, "disable lighting",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].disableLighting; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].disableLightingClicks; }},
      {PageSwitch::CloseFog, "close fog",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].closeFog; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].closeFogClicks; }},
      {PageSwitch::StopBanking, "stop banking",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].stopBanking; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].stopBankingClicks; }},
      {PageSwitch::ManualYaw, "manual yaw",
       [](SceneState& sc, int) -> float& { return sc.slotsShared.manualYaw; },
       [](SceneState& sc, int) -> float& { return sc.slotsShared.manualYawClicks; }},
      {PageSwitch::SpotLights, "spot lights",
       [](SceneState& sc, int) -> float& { return sc.lighting.spotLightOn; },
       [](SceneState& sc, int) -> float& { return sc.lighting.spotLightClicks; }},
      {PageSwitch::RadialBlur, "radial blur",
       [](SceneState& sc, int) -> float& { return sc.effects.radialBlurOn; },
       [](SceneState& sc, int) -> float& { return sc.effects.radialBlurClicks; }},
      {PageSwitch::Reflect, "reflect",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].reflect; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].reflectClicks; }},
      {PageSwitch::Glass, "glass",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].glass; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].glassClicks; }},
      {PageSwitch::ChaseShip, "chase ship",
       [](SceneState& sc, int k) -> float& { return sc.slots[k].chaseShip; },
       [](SceneState& sc, int k) -> float& { return sc.slots[k].chaseShipClicks; }},
  };
  return cases;
}

TEST_F(ModelPageHandlers, TwoPressesSwitchOnThenBackToRest) {
  constexpr int kSlot = 3;
  for (const SwitchCase& c : switchCases()) {
    SCOPED_TRACE(c.name);
    const auto fresh = makeSceneState();
    SceneState& sc = *fresh;
    // From rest, one press sets the flag to kFlagOn and the counter to 1, and a second press sets
    // both back to 0.
    pressSwitch(sc, kSlot, c.which);
    EXPECT_EQ(c.flag(sc, kSlot), kFlagOn);
    EXPECT_EQ(c.clicks(sc, kSlot), 1.0f);
    EXPECT_TRUE(switchPressed(sc, kSlot, c.which));
    pressSwitch(sc, kSlot, c.which);
    EXPECT_EQ(c.flag(sc, kSlot), 0.0f);
    EXPECT_EQ(c.clicks(sc, kSlot), 0.0f);
    EXPECT_FALSE(switchPressed(sc, kSlot, c.which));
  }
}

TEST_F(ModelPageHandlers, InternalColoursFirstPressTurnsTheColoursBackOn) {
  s.slots[1].internalColoursOff = kFlagOn;  // as the start-up scene leaves it
  EXPECT_FALSE(switchPressed(s, 1, PageSwitch::InternalColours));
  // Internal colours are stored inverted, as internalColoursOff: the first press clears it to 0
  // while the counter goes to 1, and the second press restores kFlagOn.
  pressSwitch(s, 1, PageSwitch::InternalColours);
  EXPECT_EQ(s.slots[1].internalColoursOff, 0.0f);
  EXPECT_EQ(s.slots[1].internalColoursClicks, 1.0f);
  EXPECT_TRUE(switchPressed(s, 1, PageSwitch::InternalColours));
  pressSwitch(s, 1, PageSwitch::InternalColours);
  EXPECT_EQ(s.slots[1].internalColoursOff, kFlagOn);
  EXPECT_EQ(s.slots[1].internalColoursClicks, 0.0f);
}

TEST_F(ModelPageHandlers, SyncedCountersMakeTheNextPressChangeTheSwitch) {
  // Switches set by something else than their press (a catalogue item, a scene file).
  s.slots[0].shiny = kFlagOn;
  s.slots[0].glass = 0.0f;
  s.slots[0].glassClicks = 1.0f;
  s.slots[0].internalColoursOff = 0.0f;
  // Each counter is set from its flag: 1 for shiny on, 0 for glass off despite its stale 1, and 1
  // for internal colours, whose Off flag of 0 means the colours are on.
  for (PageSwitch which : {PageSwitch::Shiny, PageSwitch::Glass, PageSwitch::InternalColours})
    syncSwitchCounter(s, 0, which);
  EXPECT_EQ(s.slots[0].shinyClicks, 1.0f);
  EXPECT_EQ(s.slots[0].glassClicks, 0.0f);
  EXPECT_EQ(s.slots[0].internalColoursClicks, 1.0f);

  // With the counters in step, each next press flips its switch: shiny off, glass on, internal
  // colours off again.
  pressSwitch(s, 0, PageSwitch::Shiny);
  pressSwitch(s, 0, PageSwitch::Glass);
  pressSwitch(s, 0, PageSwitch::InternalColours);
  EXPECT_EQ(s.slots[0].shiny, 0.0f);
  EXPECT_EQ(s.slots[0].glass, kFlagOn);
  EXPECT_EQ(s.slots[0].internalColoursOff, kFlagOn);
}

TEST_F(ModelPageHandlers, LabelledButtonsNameTheirStates) {
  struct Case {
    PageSwitch which;
    std::string rest, pressed;
  };
  const Case cases[] = {
      {PageSwitch::InternalColours, "Internal Colors Off", "Internal Colors On"},
      {PageSwitch::Reflect, "Reflect", "Textured"},
      {PageSwitch::Glass, "Glass Off", "Glass On"},
      {PageSwitch::ChaseShip, "Chase Ship Off", "Chase Ship On"},
  };
  for (const Case& c : cases) {
    // Each labelled switch has a rest text and a pressed text; Reflect's pressed text is
    // "Textured".
    EXPECT_EQ(labelledTexts(c.which).rest, c.rest);
    EXPECT_EQ(labelledTexts(c.which).pressed, c.pressed);
  }
  // An unlabelled switch such as Shiny has a null rest text.
  EXPECT_EQ(labelledTexts(PageSwitch::Shiny).rest, nullptr);
}

// ---- buttons ----------------------------------------------------------------------------

TEST_F(ModelPageHandlers, FlipsStepByQuarterTurnsAndRememberTheFamily) {
  // Right flips step through 2, 4 and 6 and wrap to 0, so the fifth press gives 2 again; every
  // press records the right family.
  const float expected[] = {2.0f, 4.0f, 6.0f, 0.0f, 2.0f};
  for (float state : expected) {
    pressFlipRight(s, 4);
    EXPECT_EQ(s.slots[4].flipRightState, state);
    EXPECT_EQ(s.slots[4].flipFamily, flipFamilies::kRight);
  }
  // Flip up keeps a state of its own, starting at 0, so its first press gives 2.
  pressFlipUp(s, 4);
  EXPECT_EQ(s.slots[4].flipFamily, flipFamilies::kUp);
  EXPECT_EQ(s.slots[4].flipUpState, 2.0f);
  EXPECT_EQ(s.slots[4].flipRightState, 2.0f);  // the other family keeps its state
  // A state no press stores goes on to the next quarter above it.
  s.slots[4].flipUpState = 3.0f;
  pressFlipUp(s, 4);
  EXPECT_EQ(s.slots[4].flipUpState, 4.0f);
  // 40 is beyond the last step of 6, so the press wraps to 0.
  s.slots[4].flipUpState = 40.0f;
  pressFlipUp(s, 4);
  EXPECT_EQ(s.slots[4].flipUpState, 0.0f);
}

TEST_F(ModelPageHandlers, ObjectRangeButtonsCountBothWays) {
  // Traced: two remove-up presses and one replace-up leave skipLast at 1, one replace-down takes
  // skipFirst to -1, and two remove-down presses bring it to 1.
  pressRemoveObjectUp(s, 1);
  pressRemoveObjectUp(s, 1);
  pressReplaceObjectUp(s, 1);
  pressReplaceObjectDown(s, 1);  // may go below 0: the frame puts it back
  EXPECT_EQ(s.slots[1].skipLast, 1.0f);
  EXPECT_EQ(s.slots[1].skipFirst, -1.0f);
  pressRemoveObjectDown(s, 1);
  pressRemoveObjectDown(s, 1);
  EXPECT_EQ(s.slots[1].skipFirst, 1.0f);
}

TEST_F(ModelPageHandlers, CatalogueItemsAskForTheirModel) {
  chooseCatalogueItem(s, 0, 0);  // "Select a Model"
  EXPECT_EQ(s.slots[0].builtInModelRequest, 0.0f);
  EXPECT_EQ(s.slotsShared.builtInModelChosen, 0.0f);

  // Item 3 asks for model 6 and item 12 for model 24, twice the item in both cases; only item 12
  // sets builtInModelChosen.
  chooseCatalogueItem(s, 4, 3);
  EXPECT_EQ(s.slots[4].builtInModelRequest, 6.0f);
  EXPECT_EQ(s.slotsShared.builtInModelChosen, 0.0f);  // the item's preset decides

  chooseCatalogueItem(s, 0, 12);
  EXPECT_EQ(s.slots[0].builtInModelRequest, 24.0f);
  EXPECT_EQ(s.slotsShared.builtInModelChosen, kFlagOn);
}

TEST_F(ModelPageHandlers, MaterialListLineBecomesTheSelection) {
  // The list's line index becomes selectedMaterial as is.
  selectMaterial(s, 5, 2);
  EXPECT_EQ(s.slots[5].selectedMaterial, 2);
  selectMaterial(s, 5, -1);  // the selection cleared: nothing to take
  EXPECT_EQ(s.slots[5].selectedMaterial, 2);
}

// Each load button raises its slot's request flag and hides the deck, without opening a chooser
// itself; a null shell only skips the deck.
TEST_F(ModelPageHandlers, FileButtonsRaiseTheirRequestAndHideTheDeck) {
  struct Case {
    const char* name;
    void (*press)(SceneState&, int, Shell*);
    std::function<float&(SceneState&)> request;
  };
  constexpr int kSlot = 6;
  const Case cases[] = {
      {"model", pressLoadModel,
       [](SceneState& sc) -> float& { return sc.slots[kSlot].loadModelRequest; }},
      {"texture", pressLoadTexture,
       [](SceneState& sc) -> float& { return sc.slots[kSlot].loadSkinRequest; }},
      {"shiny", pressLoadShiny,
       [](SceneState& sc) -> float& { return sc.slots[kSlot].loadShinyRequest; }},
      {"lights", pressLoadLights,
       [](SceneState& sc) -> float& { return sc.slots[kSlot].loadLightsRequest; }},
      {"material texture", pressLoadTextureMaterial,
       [](SceneState& sc) -> float& { return sc.slots[kSlot].loadMaterialTextureRequest; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fresh = makeSceneState();
    shell.events.clear();
    c.press(*fresh, kSlot, &shell);
    EXPECT_EQ(c.request(*fresh), kFlagOn);
    EXPECT_EQ(shell.events, std::vector<std::string>{"deck:hide"});
    EXPECT_TRUE(shell.fileRequests.empty());  // the chooser is the frame's or the page's
    // Without a shell the request is raised all the same.
    c.request(*fresh) = 0.0f;
    c.press(*fresh, kSlot, nullptr);
    EXPECT_EQ(c.request(*fresh), kFlagOn);
  }

  // Loading a model also clears the slot's userSkinLoaded flag.
  s.slots[2].userSkinLoaded = kFlagOn;
  pressLoadModel(s, 2, &shell);
  EXPECT_EQ(s.slots[2].userSkinLoaded, 0.0f);

  pressAddOnModel(s, 0, &shell);
  EXPECT_EQ(s.slots[0].addOnPartRequest, kFlagOn);
}

TEST_F(ModelPageHandlers, FlyPlayAndStopAModel) {
  s.slots[3].flightPlaying = kFlagOn;
  s.motionTracks[3].sampleIndex = 99;
  // Flying rewinds the slot's motion track to sample 0, stops any replay, and asks navigation to
  // save the pose and turn freely; with bullets off, no shots are recorded.
  flyModel(s, 3);
  EXPECT_EQ(s.slots[3].flying, kFlagOn);
  EXPECT_EQ(s.slots[3].flightRecorded, kFlagOn);
  EXPECT_EQ(s.slots[3].modelFlying, kFlagOn);
  EXPECT_EQ(s.slots[3].flightPlaying, 0.0f);
  EXPECT_EQ(s.slots[3].flightHandedOver, 0.0f);
  EXPECT_EQ(s.motionTracks[3].sampleIndex, 0);
  EXPECT_EQ(s.navigation.savePoseRequest, kFlagOn);
  EXPECT_EQ(s.navigation.freeTurning, kFlagOn);
  EXPECT_EQ(s.flightPaths[3].shotRecording, 0.0f);  // bullets are off

  s.motionTracks[3].sampleIndex = 37;  // frames the flight recorded
  // The first play after a flight copies the 37 recorded samples into replayLength, rewinds and
  // restores the pose. It then sets flightHandedOver, so a second press keeps both length and
  // index.
  playModel(s, 3);
  EXPECT_EQ(s.motionTracks[3].replayLength, 37);
  EXPECT_EQ(s.motionTracks[3].sampleIndex, 0);
  EXPECT_EQ(s.slots[3].flying, 0.0f);
  EXPECT_EQ(s.slots[3].flightPlaying, kFlagOn);
  EXPECT_EQ(s.slots[3].flightHandedOver, kFlagOn);
  EXPECT_EQ(s.navigation.restorePoseRequest, kFlagOn);

  // A second press plays on from where the replay is.
  s.motionTracks[3].sampleIndex = 12;
  playModel(s, 3);
  EXPECT_EQ(s.motionTracks[3].replayLength, 37);
  EXPECT_EQ(s.motionTracks[3].sampleIndex, 12);

  // Stop only clears flightPlaying; the replay stays at sample 12.
  stopModel(s, 3);
  EXPECT_EQ(s.slots[3].flightPlaying, 0.0f);
  EXPECT_EQ(s.motionTracks[3].sampleIndex, 12);
}

TEST_F(ModelPageHandlers, FlyingWithBulletsRecordsTheShots) {
  s.effects.bulletsOn = kFlagOn;
  s.flightPaths[1].shotPlaying = kFlagOn;
  s.flightPaths[1].shotIndex = 50;
  s.flightPaths[1].shotCount = 60;
  s.slots[1].bulletRing.ringIndex = 7;
  // With bullets on, flying starts a fresh shot recording: playback stops, and the shot index, the
  // count and the slot's bullet ring all go back to 0.
  flyModel(s, 1);
  EXPECT_EQ(s.flightPaths[1].shotRecording, kFlagOn);
  EXPECT_EQ(s.flightPaths[1].shotPlaying, 0.0f);
  EXPECT_EQ(s.flightPaths[1].shotIndex, 0);
  EXPECT_EQ(s.flightPaths[1].shotCount, 0);
  EXPECT_EQ(s.slots[1].bulletRing.ringIndex, 0);
}

TEST_F(ModelPageHandlers, InstantCameraRecordStartsTheCameraPath) {
  CameraNavigation& nav = s.navigation;
  nav.slidersMoved = kFlagOn;
  nav.cameraSliderHeading = 30.0f;
  nav.cameraOffset[2] = 5.0f;
  // Channels 92 to 98, counted from 1 and hence the -1, all start at 4, so the checks below show
  // which of them the record clears.
  for (int channel = 92; channel <= 98; ++channel) s.keyframes.tracks[channel - 1].initial = 4.0f;
  nav.cameraPlaying = kFlagOn;
  cameraTrack(s).sampleIndex = 80;
  cameraTrack(s).replayLength = 80;

  // Traced: the sliders and camera offset reset, channels 93 to 97 are zeroed while 92 and 98 keep
  // 4, sequences are blocked for 2, and recording starts with playback stopped.
  instantCameraRecord(s, &shell);
  EXPECT_EQ(nav.cameraSliderHeading, 0.0f);
  EXPECT_EQ(nav.cameraOffset[2], 0.0f);
  EXPECT_EQ(nav.slidersMoved, 0.0f);
  EXPECT_EQ(s.keyframes.tracks[92 - 1].initial, 4.0f);
  for (int channel = 93; channel <= 97; ++channel)
    EXPECT_EQ(s.keyframes.tracks[channel - 1].initial, 0.0f) << channel;
  EXPECT_EQ(s.keyframes.tracks[98 - 1].initial, 4.0f);
  EXPECT_EQ(s.sequencesBlocked, 2);
  EXPECT_EQ(nav.manualCameraActive, kFlagOn);
  EXPECT_EQ(nav.cameraRecording, kFlagOn);
  EXPECT_EQ(nav.cameraPlaying, 0.0f);
  EXPECT_EQ(nav.cameraHandedOver, 0.0f);
  EXPECT_EQ(nav.savePoseRequest, kFlagOn);
  EXPECT_EQ(cameraTrack(s).sampleIndex, 0);
  EXPECT_EQ(cameraTrack(s).replayLength, 80);  // the old path's length until the hand-over
  EXPECT_FALSE(s.timelinePlaying);             // no keys built
  EXPECT_EQ(shell.events, std::vector<std::string>{"deck:hide"});
}

TEST_F(ModelPageHandlers, InstantCameraRecordRestartsFlownSlotsShotsAndTimeline) {
  s.navigation.playModelsWithCamera = kFlagOn;
  s.effects.bulletsOn = kFlagOn;
  s.keyframes.builtLength = 100;
  s.slots[2].flightRecorded = kFlagOn;
  s.motionTracks[2].sampleIndex = 40;
  s.motionTracks[5].sampleIndex = 41;
  s.slots[4].fade = 20.0f;
  s.slots[4].breakUpCounter = 9.0f;
  s.flightPaths[6].shotCount = 10;
  s.flightPaths[6].shotIndex = 4;
  s.flightPaths[6].shotRecording = kFlagOn;
  s.slots[6].bulletRing.ringIndex = 3;
  s.flightPaths[7].shotIndex = 4;  // no shots recorded: left alone

  // With models playing along with the camera, only slot 2, which has a recorded flight, starts
  // playing; slot 5's track rewinds too without playing. Faded slot 4 comes back to 100 and loses
  // its break-up count.
  instantCameraRecord(s, nullptr);
  EXPECT_EQ(s.slots[2].flightPlaying, kFlagOn);
  EXPECT_EQ(s.slots[5].flightPlaying, 0.0f);
  EXPECT_EQ(s.motionTracks[2].sampleIndex, 0);
  EXPECT_EQ(s.motionTracks[5].sampleIndex, 0);
  EXPECT_EQ(s.slots[4].fade, 100.0f);
  EXPECT_EQ(s.slots[4].breakUpCounter, 0.0f);
  // Slot 6 had 10 recorded shots, so it switches from recording to playing from index 0; slot 7
  // had none and keeps index 4.
  EXPECT_EQ(s.flightPaths[6].shotPlaying, kFlagOn);
  EXPECT_EQ(s.flightPaths[6].shotRecording, 0.0f);
  EXPECT_EQ(s.flightPaths[6].shotIndex, 0);
  EXPECT_EQ(s.slots[6].bulletRing.ringIndex, 0);
  EXPECT_EQ(s.flightPaths[7].shotIndex, 4);
  // With 100 built frames the timeline starts playing, unlike the test before, which had none.
  EXPECT_TRUE(s.timelinePlaying);
}

TEST_F(ModelPageHandlers, ColourBlurKeepsTheLastColourOnCancel) {
  Effects& fx = s.effects;
  shell.colourAnswers.push_back({true, 0x00FF8000});  // blue 255, green 128, red 0
  pressColourBlur(s, 0, &shell);
  // The stored value keeps red in the low byte, green in the next and blue in the third, so
  // 0x00FF8000 splits into 0, 128/255 and 1.
  EXPECT_EQ(fx.radialBlurColourRef, 0x00FF8000u);
  EXPECT_FLOAT_EQ(fx.radialBlurColour[0], 0.0f);
  EXPECT_FLOAT_EQ(fx.radialBlurColour[1], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(fx.radialBlurColour[2], 1.0f);
  EXPECT_EQ(fx.radialBlurColourOn, kFlagOn);
  // The deck is hidden while the chooser is open and shown again afterwards.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"deck:hide", "deck:show"}));

  fx.radialBlurColour[2] = 0.5f;
  pressColourBlur(s, 0, &shell);  // no answer queued: cancelled
  // Cancel keeps the stored value and rebuilds the float colour from it, so the 0.5 written just
  // before goes back to 1.
  EXPECT_EQ(fx.radialBlurColourRef, 0x00FF8000u);
  EXPECT_FLOAT_EQ(fx.radialBlurColour[2], 1.0f);

  auto untouched = makeSceneState();
  // Without a shell no colour can be chosen, and the blur colour stays off.
  pressColourBlur(*untouched, 0, nullptr);
  EXPECT_EQ(untouched->effects.radialBlurColourOn, 0.0f);
}

TEST_F(ModelPageHandlers, CreatingAPageShowsItsSlot) {
  // Creating page 7 shows slot 7 only; slot 6 stays hidden.
  applyPageCreation(s, 7);
  EXPECT_EQ(s.slots[7].slotShown, kFlagOn);
  EXPECT_EQ(s.slots[6].slotShown, 0.0f);
}

}  // namespace
}  // namespace vantorix
