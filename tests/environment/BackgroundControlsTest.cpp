// The Background page's rules without widgets: which fields each control writes, how the planet
// and terrain groups hand the shared sliders to each other, what the sliders are to show, and
// the at-once picture loads of the planet group.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/ImageFixtures.h"
#include "environment/BackgroundControls.h"
#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "environment/Terrain.h"
#include "render/AntiAliasing.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

// Used only to label traces and failure messages, indexed by planet number.
const char* const kPlanetNames[kPlanetCount] = {"Earth",   "Moon",   "Mars",
                                                "Jupiter", "Saturn", "Venus"};

// Every terrain mode on, as if each had been left on by a scene file.
void switchAllTerrainModesOn(Environment& env) {
  env.scaleMapMode = kFlagOn;
  env.moveMapMode = kFlagOn;
  env.rotateMapMode = kFlagOn;
  env.terrainFogSliders = kFlagOn;
}

// A slider counts as wanted when its index is below `values.size()`, and every other slider must
// be hidden. Its value is compared only when it is both wanted and shown, so a wrongly hidden
// slider reports one failure, not two.
void expectShows(const SliderTripleState& shown, const std::vector<float>& values,
                 const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    const bool wanted = i < static_cast<int>(values.size());
    EXPECT_EQ(shown.shows[i], wanted) << what << " slider " << i + 1;
    if (wanted && shown.shows[i]) {
      EXPECT_EQ(shown.value[i], values[i]) << what << " slider " << i + 1;
    }
  }
}

// ---- planet combo -------------------------------------------------------------------------

TEST(PlanetCombo, SelectsShowsAndTakesTheSlidersFromTheTerrain) {
  for (int item = 0; item < kPlanetCount; ++item) {
    SCOPED_TRACE(kPlanetNames[item]);
    auto scene = makeSceneState();
    Environment& env = scene->environment;
    switchAllTerrainModesOn(env);
    env.planetSliderMode = planetSliderModes::kFade;
    // The spin on x differs per planet, and 400 lies outside the angle span. This shows the
    // planet's own spin is shown as stored, without clamping.
    const float spin[3] = {10.0f + item, -20.0f, 400.0f};
    for (int axis = 0; axis < 3; ++axis) env.planetSpin[item][axis] = spin[axis];

    const SliderTripleState shown = choosePlanet(*scene, item);

    // The combo stores the planet as 2 × (item + 1): item 0 gives 2 and the last item gives 12.
    EXPECT_EQ(env.selectedPlanet, 2.0f * (item + 1));
    EXPECT_EQ(selectedPlanetIndex(env.selectedPlanet), item);
    EXPECT_EQ(env.planetShown[item], kFlagOn);
    // Choosing a planet sets the slider mode back to rotation (it was fade), clears all four
    // terrain modes, and shows the spin triple.
    EXPECT_EQ(env.planetSliderMode, planetSliderModes::kRotation);
    EXPECT_EQ(env.scaleMapMode, kFlagOff);
    EXPECT_EQ(env.moveMapMode, kFlagOff);
    EXPECT_EQ(env.rotateMapMode, kFlagOff);
    EXPECT_EQ(env.terrainFogSliders, kFlagOff);
    expectShows(shown, {spin[0], spin[1], spin[2]}, "spin");
    EXPECT_FALSE(shown.setsRange);  // the range stays as the last mode left it
    const bool far = item == kJupiter || item == kSaturn;
    // Only Jupiter and Saturn ask for a new projection.
    EXPECT_EQ(scene->view.reprojectRequest, far ? kFlagOn : kFlagOff);
  }
}

TEST(PlanetCombo, CloudsButtonServesEarthAndSaturnOnly) {
  struct Case {
    float selected;
    bool enabled;
    const char* text;
  };
  // Only Earth and Saturn enable the button, with "Clouds" and "Rings". Every other value, no
  // planet included, disables it and gives a null caption.
  const Case cases[] = {
      {selectedPlanets::kEarth, true, "Clouds"}, {selectedPlanets::kMoon, false, nullptr},
      {selectedPlanets::kMars, false, nullptr},  {selectedPlanets::kJupiter, false, nullptr},
      {selectedPlanets::kSaturn, true, "Rings"}, {selectedPlanets::kVenus, false, nullptr},
      {selectedPlanets::kNone, false, nullptr},
  };
  for (const Case& c : cases) {
    const CloudsButton button = cloudsButtonFor(c.selected);
    EXPECT_EQ(button.enabled, c.enabled) << c.selected;
    EXPECT_STREQ(button.text, c.text) << c.selected;
  }
}

TEST(PlanetCombo, ItemsOutsideTheListChangeNothing) {
  auto scene = makeSceneState();
  scene->environment.moveMapMode = kFlagOn;
  // One item below and one just past the list: nothing is shown, the selection stays none, and the
  // "Move Map" mode stays on.
  for (int item : {-1, kPlanetCount}) {
    const SliderTripleState shown = choosePlanet(*scene, item);
    expectShows(shown, {}, "item " + std::to_string(item));
  }
  EXPECT_EQ(scene->environment.selectedPlanet, selectedPlanets::kNone);
  EXPECT_EQ(scene->environment.moveMapMode, kFlagOn);
}

// ---- planet mode radios -------------------------------------------------------------------

// The Moon selected, each triple holding values of its own.
std::unique_ptr<SceneState> moonScene() {
  // The triples start at 1, 11, 21, 31 and 41, so a shown value tells which field it came from;
  // the fade and the fog near/far values are separate too.
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  LightingFog& lighting = scene->lighting;
  env.selectedPlanet = selectedPlanets::kMoon;
  for (int axis = 0; axis < 3; ++axis) {
    env.planetSpin[kMoon][axis] = 1.0f + axis;
    env.planetKeyRotation[kMoon][axis] = 11.0f + axis;
    env.planetVelocity[kMoon][axis] = 21.0f + axis;
    env.planetColour[axis] = 31.0f + axis;
    lighting.planetFogColour[axis] = 41.0f + axis;
  }
  env.planetFade[kMoon] = 75.0f;
  lighting.planetFogNear = 5.0f;
  lighting.planetFogFar = 6.0f;
  return scene;
}

TEST(PlanetModes, EachRadioStoresItsModeAndShowsItsTriple) {
  struct Case {
    const char* name;
    PlanetMode mode;
    float sliderMode;
    float keyRotate;  // expected planetKeyRotate (starting from 1.0, "off but untouched")
    bool fogOn;
    SliderSpan range;
    int enabledSet;  // -1 untouched, 0 sliders 2 and 3 disabled, 1 enabled
    std::vector<float> shows;
  };
  // Free and key rotation both store mode 0 and differ only in `planetKeyRotate`; the other radios
  // leave it at the 1.0 they found. The fog flag goes on only for the two fog radios. Fade uses
  // the range 0 to 100 and disables sliders 2 and 3. Fog colour uses 0 to 255. Pan and zoom is the
  // only radio that enables sliders 2 and 3.
  const Case cases[] = {
      {"Free Rotate", PlanetMode::FreeRotate, 0, kFlagOff, false, kAngleSpan, -1, {1, 2, 3}},
      {"Key Rotate", PlanetMode::KeyRotate, 0, kFlagOn, false, kAngleSpan, -1, {11, 12, 13}},
      {"Pan and Zoom", PlanetMode::PanAndZoom, 2, 1.0f, false, kAngleSpan, 1, {21, 22, 23}},
      {"Fade", PlanetMode::Fade, 4, 1.0f, false, {0, 100}, 0, {75}},
      {"Planet Colour", PlanetMode::Colour, 6, 1.0f, false, kAngleSpan, -1, {31, 32, 33}},
      {"Planet Fog", PlanetMode::Fog, 8, 1.0f, true, kAngleSpan, -1, {5, 6}},
      {"Fog Colour", PlanetMode::FogColour, 10, 1.0f, true, {0, 255}, -1, {41, 42, 43}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = moonScene();
    Environment& env = scene->environment;
    switchAllTerrainModesOn(env);
    env.planetKeyRotate = 1.0f;

    const SliderTripleState shown = choosePlanetMode(*scene, c.mode);

    EXPECT_EQ(env.planetSliderMode, c.sliderMode);
    EXPECT_EQ(env.planetKeyRotate, c.keyRotate);
    EXPECT_EQ(flagOn(scene->lighting.planetFogOn), c.fogOn);
    // The terrain's fog, move and rotate end; "Scale Map" keeps its sliders.
    EXPECT_EQ(env.scaleMapMode, kFlagOn);
    EXPECT_EQ(env.moveMapMode, kFlagOff);
    EXPECT_EQ(env.rotateMapMode, kFlagOff);
    EXPECT_EQ(env.terrainFogSliders, kFlagOff);
    EXPECT_EQ(env.selectedPlanet, selectedPlanets::kMoon);
    EXPECT_TRUE(shown.setsRange);
    EXPECT_EQ(shown.range.minimum, c.range.minimum);
    EXPECT_EQ(shown.range.maximum, c.range.maximum);
    EXPECT_TRUE(shown.startsFromMiddle);
    EXPECT_EQ(shown.setsEnabled, c.enabledSet >= 0);
    if (c.enabledSet >= 0) {
      EXPECT_EQ(shown.secondAndThirdOn, c.enabledSet == 1);
    }
    expectShows(shown, c.shows, c.name);
  }
}

TEST(PlanetModes, PlanetTriplesShowNothingWithoutASelectedPlanet) {
  for (PlanetMode mode : {PlanetMode::FreeRotate, PlanetMode::PanAndZoom, PlanetMode::Fade}) {
    // With no planet selected, the radios still set the range, but a per-planet triple (rotation,
    // velocity, fade) shows no slider.
    auto scene = moonScene();
    scene->environment.selectedPlanet = selectedPlanets::kNone;
    const SliderTripleState shown = choosePlanetMode(*scene, mode);
    EXPECT_TRUE(shown.setsRange);
    expectShows(shown, {}, "no planet");
  }
}

// ---- slider moves and typed values --------------------------------------------------------

TEST(BackgroundSliders, PlanetCasesWriteTheFieldsOfTheCurrentMode) {
  using FieldOf = std::function<float*(SceneState&)>;
  struct Case {
    const char* name;
    float sliderMode;
    float keyRotate;
    float selected;
    // Returns a pointer to the first float the move should write. The checks then walk `written`
    // consecutive floats from it.
    FieldOf field;  // first of the fields written, null when nothing is
    int written;    // how many sliders write (and show)
  };
  const Case cases[] = {
      {"free spin", 0, kFlagOff, selectedPlanets::kMoon,
       [](SceneState& s) { return s.environment.planetSpin[kMoon]; }, 3},
      {"key rotation sets the fixed angles", 0, kFlagOn, selectedPlanets::kMoon,
       [](SceneState& s) { return s.environment.planetKeyRotation[kMoon]; }, 3},
      {"rotation needs a planet", 0, kFlagOff, selectedPlanets::kNone, nullptr, 0},
      {"velocity", 2, kFlagOff, selectedPlanets::kVenus,
       [](SceneState& s) { return s.environment.planetVelocity[kVenus]; }, 3},
      {"velocity needs a planet", 2, kFlagOff, selectedPlanets::kNone, nullptr, 0},
      {"fade takes slider 1", 4, kFlagOff, selectedPlanets::kSaturn,
       [](SceneState& s) { return &s.environment.planetFade[kSaturn]; }, 1},
      {"colour without a planet", 6, kFlagOff, selectedPlanets::kNone,
       [](SceneState& s) { return s.environment.planetColour; }, 3},
      {"fog colour without a planet", 10, kFlagOff, selectedPlanets::kNone,
       [](SceneState& s) { return s.lighting.planetFogColour; }, 3},
      {"a mode no radio stores", 5, kFlagOff, selectedPlanets::kEarth, nullptr, 0},
  };
  // -40 and 300 are stored unchanged, so moving a slider does not clamp the position here.
  const int positions[3] = {-40, 7, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    Environment& env = scene->environment;
    env.planetSliderMode = c.sliderMode;
    env.planetKeyRotate = c.keyRotate;
    env.selectedPlanet = c.selected;
    // 0.5 matches no position, so any angle changed by mistake shows up.
    constexpr float kUntouched = 0.5f;
    for (int planet = 0; planet < kPlanetCount; ++planet) {
      for (int axis = 0; axis < 3; ++axis) {
        env.planetSpin[planet][axis] = kUntouched;
        env.planetKeyRotation[planet][axis] = kUntouched;
      }
    }

    const SliderTripleState shown = moveBackgroundSliders(*scene, positions);

    // The accessor is called after the move, and a null accessor means no field may change.
    const float* written = c.field ? c.field(*scene) : nullptr;
    for (int i = 0; i < c.written; ++i) EXPECT_EQ(written[i], positions[i]) << "slider " << i + 1;
    std::vector<float> shows;
    for (int i = 0; i < c.written; ++i) shows.push_back(static_cast<float>(positions[i]));
    expectShows(shown, shows, c.name);
    // No other planet angle moved.
    for (int planet = 0; planet < kPlanetCount; ++planet) {
      for (int axis = 0; axis < 3; ++axis) {
        for (const float* angle :
             {&env.planetSpin[planet][axis], &env.planetKeyRotation[planet][axis]}) {
          // Pointer arithmetic excludes the written triple from the untouched check. With
          // `written` null, every spin and key angle must still be 0.5.
          const bool isCase = written && angle >= written && angle < written + c.written;
          if (!isCase) {
            EXPECT_EQ(*angle, kUntouched) << kPlanetNames[planet] << " axis " << axis;
          }
        }
      }
    }
  }
}

// Slider 1 is the near distance and slider 2 the far one. Slider 3 is ignored, so the third fog
// colour channel keeps its 9.
TEST(BackgroundSliders, PlanetFogTakesSlidersOneAndTwo) {
  auto scene = makeSceneState();
  scene->environment.planetSliderMode = planetSliderModes::kFog;
  scene->lighting.planetFogColour[2] = 9.0f;
  const int positions[3] = {12, 34, 56};
  const SliderTripleState shown = moveBackgroundSliders(*scene, positions);
  EXPECT_EQ(scene->lighting.planetFogNear, 12.0f);
  EXPECT_EQ(scene->lighting.planetFogFar, 34.0f);
  EXPECT_EQ(scene->lighting.planetFogColour[2], 9.0f);
  expectShows(shown, {12, 34}, "fog");
}

TEST(BackgroundSliders, MapModesAndThePlanetColourShareTheSliders) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  const int positions[3] = {3, -4, 5};

  // "Planet Colour", then "Move Map": one move drives both.
  choosePlanetMode(*scene, PlanetMode::Colour);
  // The map radio leaves the planet slider mode on colour (see `MapModes`), so one move writes
  // both the planet colour and the terrain velocity.
  chooseMapMode(*scene, MapMode::Move);
  moveBackgroundSliders(*scene, positions);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(env.planetColour[axis], positions[axis]);
    EXPECT_EQ(env.terrainVelocity[axis], positions[axis]);
  }

  // "Scale Map" hands the planet sliders back to rotation, which needs a planet: only the
  // scale moves.
  const int next[3] = {9, 8, 7};
  // "Scale Map" puts the planet slider mode back to rotation, and rotation without a selected
  // planet writes nothing.
  chooseMapMode(*scene, MapMode::Scale);
  moveBackgroundSliders(*scene, next);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(env.terrainScale[axis], next[axis]);
    EXPECT_EQ(env.planetColour[axis], positions[axis]);
    EXPECT_EQ(env.terrainVelocity[axis], positions[axis]);
  }
}

TEST(BackgroundSliders, TerrainCasesTakeThePositionsInTheirOwnFields) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  LightingFog& lighting = scene->lighting;
  const int positions[3] = {60, 20, -1};

  // Only one terrain target is on at a time here. "Rotate Map" writes the terrain spin, and is
  // switched off before the fog sliders are tried.
  env.rotateMapMode = kFlagOn;
  moveBackgroundSliders(*scene, positions);
  EXPECT_EQ(env.terrainSpin[0], 60.0f);
  EXPECT_EQ(env.terrainSpin[2], -1.0f);

  env.rotateMapMode = kFlagOff;
  env.terrainFogSliders = kFlagOn;
  const SliderTripleState shown = moveBackgroundSliders(*scene, positions);
  EXPECT_EQ(lighting.terrainFogFar, 60.0f);  // slider 1 is the far distance
  EXPECT_EQ(lighting.terrainFogNear, 20.0f);
  expectShows(shown, {60, 20}, "terrain fog");
  // Scale and velocity remain at their initial 0, so only the active terrain target takes the
  // positions.
  EXPECT_EQ(env.terrainScale[0], 0.0f);
  EXPECT_EQ(env.terrainVelocity[0], 0.0f);
}

TEST(BackgroundSliders, TypedValuesReachOnlyThePlanetFieldTheirBoxStandsFor) {
  struct Case {
    const char* name;
    float sliderMode;
    float selected;
    int box;
    bool writes;
  };
  // Boxes count from 0. A box writes only when the current mode has a field for it: fade has one
  // and fog has two. Per-planet modes also need a selected planet, and box 3 is past the three
  // boxes.
  const Case cases[] = {
      {"spin y", 0, selectedPlanets::kMars, 1, true},
      {"spin without a planet", 0, selectedPlanets::kNone, 0, false},
      {"fade box 1", 4, selectedPlanets::kMars, 0, true},
      {"fade box 2 stands for nothing", 4, selectedPlanets::kMars, 1, false},
      {"fog far", 8, selectedPlanets::kNone, 1, true},
      {"fog box 3 stands for nothing", 8, selectedPlanets::kNone, 2, false},
      {"no such box", 6, selectedPlanets::kNone, 3, false},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    scene->environment.planetSliderMode = c.sliderMode;
    scene->environment.selectedPlanet = c.selected;
    // Scale mode is on, so the check below can show that typed values never reach the terrain
    // triple, even when a terrain mode is active.
    scene->environment.scaleMapMode = kFlagOn;
    EXPECT_EQ(typePlanetValue(*scene, c.box, 123), c.writes) << c.name;
    EXPECT_EQ(scene->environment.terrainScale[0], 0.0f) << "typing leaves the terrain alone";
  }
  auto scene = makeSceneState();
  scene->environment.selectedPlanet = selectedPlanets::kMars;
  // The scene is new, so the slider mode is still the spin mode the earlier "spin y" case used:
  // box 1 writes Mars's y spin.
  typePlanetValue(*scene, 1, -45);
  EXPECT_EQ(scene->environment.planetSpin[kMars][1], -45.0f);
  scene->environment.planetSliderMode = planetSliderModes::kFog;
  typePlanetValue(*scene, 1, 70);
  EXPECT_EQ(scene->lighting.planetFogFar, 70.0f);
}

// ---- terrain controls ---------------------------------------------------------------------

TEST(MapModes, EachRadioEndsTheOtherTerrainModesAndThePlanetSelection) {
  struct Case {
    const char* name;
    MapMode mode;
    // A pointer to the flag this radio should leave on; the loop below compares addresses to find
    // it.
    float Environment::*on;
    float planetSliderModeAfter;
  };
  const Case cases[] = {
      {"Scale Map", MapMode::Scale, &Environment::scaleMapMode, 0.0f},
      {"Move Map", MapMode::Move, &Environment::moveMapMode, 6.0f},
      {"Rotate Map", MapMode::Rotate, &Environment::rotateMapMode, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    Environment& env = scene->environment;
    switchAllTerrainModesOn(env);
    env.selectedPlanet = selectedPlanets::kSaturn;
    env.planetSliderMode = planetSliderModes::kColour;
    for (int axis = 0; axis < 3; ++axis) {
      env.terrainScale[axis] = 1.0f + axis;
      env.terrainVelocity[axis] = 11.0f + axis;
      env.terrainSpin[axis] = 21.0f + axis;
    }

    const SliderTripleState shown = chooseMapMode(*scene, c.mode);

    const float* modes[] = {&env.scaleMapMode, &env.moveMapMode, &env.rotateMapMode};
    // Exactly one of the three map flags may be on: the one `c.on` points at.
    for (const float* mode : modes) EXPECT_EQ(*mode, mode == &(env.*c.on) ? kFlagOn : kFlagOff);
    EXPECT_EQ(env.terrainFogSliders, kFlagOff);
    EXPECT_EQ(env.selectedPlanet, selectedPlanets::kNone);
    // "Scale Map" sets the planet slider mode back to rotation (0), while "Move" and "Rotate"
    // leave it on colour (6).
    EXPECT_EQ(env.planetSliderMode, c.planetSliderModeAfter);
    // The triple shown depends on the mode: scale, velocity or spin, each seeded with different
    // values so a wrong triple fails.
    const float* triple = c.mode == MapMode::Scale  ? env.terrainScale
                          : c.mode == MapMode::Move ? env.terrainVelocity
                                                    : env.terrainSpin;
    expectShows(shown, {triple[0], triple[1], triple[2]}, c.name);
    // Only positions: range and enabled state stay as the planet controls left them.
    EXPECT_FALSE(shown.setsRange);
    EXPECT_FALSE(shown.setsEnabled);
  }
}

TEST(TerrainFogButton, FirstClickTakesTheSlidersSecondGivesThemBack) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  LightingFog& lighting = scene->lighting;
  env.moveMapMode = kFlagOn;
  env.selectedPlanet = selectedPlanets::kEarth;
  env.planetSliderMode = planetSliderModes::kFogColour;
  lighting.terrainFogFar = 80.0f;
  lighting.terrainFogNear = 3.0f;
  // Before the first click, the caption reads "Fog Off", matching the fog being off.
  EXPECT_STREQ(terrainFogCaption(*scene), "Fog Off");

  // The first click turns fog on and sets the counter to 1. It takes the sliders away from the map
  // mode and from the planet (selection cleared, mode back to rotation), and shows far then near.
  const FogButtonClick first = clickTerrainFog(*scene);
  EXPECT_STREQ(first.caption, "Fog On");
  EXPECT_EQ(lighting.terrainFogOn, kFlagOn);
  EXPECT_EQ(lighting.terrainFogClicks, 1.0f);
  EXPECT_EQ(env.terrainFogSliders, kFlagOn);
  EXPECT_EQ(env.moveMapMode, kFlagOff);
  EXPECT_EQ(env.selectedPlanet, selectedPlanets::kNone);
  EXPECT_EQ(env.planetSliderMode, planetSliderModes::kRotation);
  expectShows(first.sliders, {80, 3}, "far, then near");

  // The second click turns fog off, sets the counter back to 0, and hands the sliders back without
  // showing any.
  const FogButtonClick second = clickTerrainFog(*scene);
  EXPECT_STREQ(second.caption, "Fog Off");
  EXPECT_EQ(lighting.terrainFogOn, kFlagOff);
  EXPECT_EQ(lighting.terrainFogClicks, 0.0f);
  EXPECT_EQ(env.terrainFogSliders, kFlagOff);
  expectShows(second.sliders, {}, "second click");
}

TEST(TerrainCombo, ItemsAskForTheirTerrainAndDropTheUsersTextures) {
  // Items 0 to 6 store 2 × item as both choice and selection. Item 0 hides the terrain. The user's
  // map and detail textures are dropped, but the user height map is kept, and any planet selection
  // ends.
  for (int item = 0; item <= 6; ++item) {
    SCOPED_TRACE(item);
    auto scene = makeSceneState();
    Environment& env = scene->environment;
    env.mapTextureUserSet = kFlagOn;
    env.detailTextureUserSet = kFlagOn;
    env.heightMapUserSet = kFlagOn;
    env.selectedPlanet = selectedPlanets::kMars;
    env.terrainSelection = terrainChoices::kSnow;

    chooseTerrain(*scene, item);

    EXPECT_EQ(env.mapTextureUserSet, kFlagOff);
    EXPECT_EQ(env.detailTextureUserSet, kFlagOff);
    EXPECT_EQ(env.heightMapUserSet, kFlagOn);
    EXPECT_EQ(env.selectedPlanet, selectedPlanets::kNone);
    EXPECT_EQ(env.terrainChoice, 2.0f * item);
    EXPECT_EQ(env.terrainSelection, 2.0f * item);
    EXPECT_EQ(env.terrainShown, item == 0 ? kFlagOff : kFlagOn);
  }
}

TEST(TerrainCombo, SelectTerrainRemembersWhatIsStillPending) {
  auto scene = makeSceneState();
  scene->environment.terrainChoice = terrainChoices::kDesert;
  // With a non-zero choice pending, item 0 keeps that choice and copies it into the selection,
  // instead of writing 0.
  chooseTerrain(*scene, 0);
  EXPECT_EQ(scene->environment.terrainSelection, terrainChoices::kDesert);
  EXPECT_EQ(scene->environment.terrainChoice, terrainChoices::kDesert);

  // An item past the list leaves the selection as it was.
  chooseTerrain(*scene, 7);  // no such item
  EXPECT_EQ(scene->environment.terrainSelection, terrainChoices::kDesert);
}

// ---- toggles ------------------------------------------------------------------------------

TEST(BackgroundToggles, TwoClicksSwitchOnAndBackOff) {
  struct Case {
    const char* name;
    // `toggleMultitexture` returns nothing, so its lambda reads the flag back to give the same
    // check-mark answer as the other toggles.
    std::function<bool(SceneState&)> click;  // returns the check mark, where there is one
    std::function<float&(SceneState&)> flag;
    std::function<float&(SceneState&)> clicks;
  };
  const Case cases[] = {
      {"Wireframe On/Off", toggleWireframe,
       [](SceneState& s) -> float& { return s.environment.wireframeOn; },
       [](SceneState& s) -> float& { return s.environment.wireframeClicks; }},
      {"Multi Textured",
       [](SceneState& s) {
         toggleMultitexture(s);
         return flagOn(s.environment.multitextureOn);
       },
       [](SceneState& s) -> float& { return s.environment.multitextureOn; },
       [](SceneState& s) -> float& { return s.environment.multitextureClicks; }},
      {"SkyBox On / Off", toggleSkyBox,
       [](SceneState& s) -> float& { return s.environment.skyBoxOn; },
       [](SceneState& s) -> float& { return s.environment.skyBoxClicks; }},
      {"Set Anti-Aliasing", [](SceneState& s) { return toggleAntiAliasing(s.view); },
       [](SceneState& s) -> float& { return s.view.antiAliasOn; },
       [](SceneState& s) -> float& { return s.view.antiAliasClicks; }},
      {"Set Planet detail ", togglePlanetDetail,
       [](SceneState& s) -> float& { return s.environment.earthCloudsOn; },
       [](SceneState& s) -> float& { return s.environment.planetDetailClicks; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    // The flag is forced off first, so each toggle must go on with counter 1, then off with
    // counter 0.
    c.flag(*scene) = kFlagOff;
    EXPECT_TRUE(c.click(*scene));
    EXPECT_EQ(c.flag(*scene), kFlagOn);
    EXPECT_EQ(c.clicks(*scene), 1.0f);
    EXPECT_FALSE(c.click(*scene));
    EXPECT_EQ(c.flag(*scene), kFlagOff);
    EXPECT_EQ(c.clicks(*scene), 0.0f);
  }
}

TEST(BackgroundToggles, AntiAliasingKeepsItsModeAndRestoresThePlainProjectionWhenOff) {
  auto scene = makeSceneState();
  ViewWindow& view = scene->view;
  // Switching on sets mode 2 without asking for a new projection. Switching off sets mode 0 and
  // does ask for one.
  toggleAntiAliasing(view);
  EXPECT_EQ(view.antiAliasMode, 2);
  EXPECT_EQ(view.reprojectRequest, kFlagOff);
  toggleAntiAliasing(view);
  EXPECT_EQ(view.antiAliasMode, 0);
  EXPECT_EQ(view.reprojectRequest, kFlagOn);
}

TEST(BackgroundToggles, PlanetDetailAsksForTheDetailedEarthThenThePlainOne) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  // The first click asks for the detailed Earth and a new projection. The request is cleared by
  // hand so that the second click can be seen to ask for the plain Earth without a new projection.
  togglePlanetDetail(*scene);
  EXPECT_EQ(env.earthDetailRequest, earthDetails::kDetailed);
  EXPECT_EQ(scene->view.reprojectRequest, kFlagOn);
  scene->view.reprojectRequest = kFlagOff;
  togglePlanetDetail(*scene);
  EXPECT_EQ(env.earthDetailRequest, earthDetails::kPlain);
  EXPECT_EQ(scene->view.reprojectRequest, kFlagOff);
}

TEST(BackgroundToggles, MakingThePageLetsTheNextClickSwitchOff) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  env.wireframeOn = kFlagOn;
  env.earthCloudsOn = kFlagOn;
  env.skyBoxOn = kFlagOff;
  scene->view.antiAliasOn = 1.0f;  // off

  // Each counter is set from its flag: on gives 1 and off gives 0. An `antiAliasOn` of 1.0 counts
  // as off here.
  syncBackgroundCounters(*scene);
  EXPECT_EQ(env.wireframeClicks, 1.0f);
  EXPECT_EQ(env.planetDetailClicks, 1.0f);
  EXPECT_EQ(env.skyBoxClicks, 0.0f);
  EXPECT_EQ(scene->view.antiAliasClicks, 0.0f);

  // Earth's clouds were on: the first click asks for the plain Earth.
  EXPECT_FALSE(togglePlanetDetail(*scene));
  EXPECT_EQ(env.earthDetailRequest, earthDetails::kPlain);
  EXPECT_EQ(env.earthCloudsOn, kFlagOff);
  EXPECT_FALSE(toggleWireframe(*scene));
}

TEST(BackgroundPageSliders, ShowEarthsSpinOnTheAngleRangeWhateverTheMode) {
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  env.planetSliderMode = planetSliderModes::kVelocity;
  env.selectedPlanet = selectedPlanets::kMoon;
  env.planetSpin[kEarth][0] = 4.0f;
  env.planetSpin[kEarth][1] = -500.0f;
  env.planetVelocity[kMoon][0] = 99.0f;
  // Whatever the slider mode and selection, the page shows Earth's spin on the ±360 range with all
  // three sliders enabled. -500 is shown unclamped, and the unset z spin shows as 0.
  const SliderTripleState shown = backgroundPageSliders(*scene);
  EXPECT_TRUE(shown.setsRange);
  EXPECT_EQ(shown.range.minimum, -360);
  EXPECT_EQ(shown.range.maximum, 360);
  EXPECT_TRUE(shown.startsFromMiddle);
  EXPECT_TRUE(shown.setsEnabled);
  EXPECT_TRUE(shown.secondAndThirdOn);
  expectShows(shown, {4, -500, 0}, "Earth's spin");
}

// ---- anti-aliasing and sky box ------------------------------------------------------------

TEST(AntiAliasCombo, ItemsSetTheSampleCount) {
  struct Case {
    int item;
    int32_t samples;
  };
  // Items 1 to 4 give 4, 8, 16 and 32 samples. Items 0, 5 and -1 must leave the count at the
  // starting 8.
  const Case cases[] = {{0, 8}, {1, 4}, {2, 8}, {3, 16}, {4, 32}, {5, 8}, {-1, 8}};
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    scene->view.antiAliasSamples = 8;
    chooseAntiAliasSamples(scene->view, c.item);
    EXPECT_EQ(scene->view.antiAliasSamples, c.samples) << "item " << c.item;
  }
}

TEST(SkyBoxControls, FaceButtonsRaiseOnlyTheirOwnRequest) {
  for (SkyFace face : {kSkyFront, kSkyBack, kSkyBottom, kSkyTop, kSkyLeft, kSkyRight}) {
    auto scene = makeSceneState();
    // Each face button raises its own request and leaves the other five off.
    requestSkyFace(*scene, face);
    for (int other = 0; other < kSkyFaceCount; ++other)
      EXPECT_EQ(scene->environment.skyFaceRequest[other], other == face ? kFlagOn : kFlagOff)
          << face << " " << other;
  }
}

TEST(SkyBoxControls, InputSizeTakesWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool taken;
    int32_t size;
  };
  // Only the whole text as a decimal integer within int32 is taken. An empty text, a lone sign,
  // trailing letters, a fraction, or anything past 2147483647 is refused and leaves 777.
  const Case cases[] = {
      {"1000", true, 1000},       {"0", true, 0},
      {"-25", true, -25},         {"2147483647", true, 2147483647},
      {"", false, 777},           {"-", false, 777},
      {"12a", false, 777},        {"1.5", false, 777},
      {"2147483648", false, 777}, {"99999999999999999999", false, 777},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    scene->environment.skyBoxSize = 777;
    EXPECT_EQ(typeSkyBoxSize(*scene, c.text), c.taken) << '"' << c.text << '"';
    EXPECT_EQ(scene->environment.skyBoxSize, c.size) << '"' << c.text << '"';
  }
}

// ---- at-once picture loads ----------------------------------------------------------------

class PlanetPictureTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    // The process id in the folder name keeps test runs that share the temp directory out of each
    // other's way.
    folder_ = ::testing::TempDir() + "vantorix_planet_pictures_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
    shell.deckOpen = true;
    // Every planet, cloud and ring texture starts as a GL texture of its own, so a load shows up
    // as a changed name on just the texture it replaced.
    for (TextureName& texture : scene->environment.planetTexture) texture = solidTexture(9, 9, 9);
    scene->environment.earthCloudTexture = solidTexture(9, 9, 9);
    scene->environment.saturnRingTexture = solidTexture(9, 9, 9);
  }
  void TearDown() override {
    // `folder_` is empty when `SetUp` returned early for lack of GL, so there is nothing to
    // delete.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    FrameFixture::TearDown();
  }

  std::string picture(const std::string& name) {
    const std::string path = folder_ + "/" + name;
    // A 4×4 picture with every RGB byte 200, written as BMP.
    std::vector<uint8_t> rgb(4 * 4 * 3, 200);
    testimage::writeFile(path, testimage::bmp(4, 4, rgb));
    return path;
  }

  void answer(const std::string& path, bool accepted = true) {
    // Queues one chooser answer. Each test queues one answer per chooser request it expects, in
    // the order the requests happen.
    shell.fileAnswers.push_back({accepted, path});
  }

  std::string folder_;
};

TEST_F(PlanetPictureTest, ChosenPictureBecomesTheSelectedPlanetsTexture) {
  Environment& env = scene->environment;
  env.selectedPlanet = selectedPlanets::kMars;
  const TextureName before = env.planetTexture[kMars];
  const TextureName moon = env.planetTexture[kMoon];
  answer(picture("mars.bmp"));

  loadPlanetTexture(*scene, shell);

  // Only the selected planet's texture changes; the Moon's is compared to show the others are left
  // alone.
  EXPECT_NE(env.planetTexture[kMars], before);
  EXPECT_EQ(env.planetTexture[kMoon], moon);
  EXPECT_EQ(scene->view.pictureAbsolutePath, kFlagOn);
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "C++ Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  // The deck is hidden for exactly the time the chooser is open and shown again afterwards.
  EXPECT_EQ(shell.events,
            (std::vector<std::string>{"deck:hide", "chooser:Choose Files", "deck:show"}));
}

TEST_F(PlanetPictureTest, CancelledOrUnreadableChoiceKeepsTheTexture) {
  Environment& env = scene->environment;
  env.selectedPlanet = selectedPlanets::kEarth;
  const TextureName before = env.planetTexture[kEarth];
  // Three failures in a row: a cancelled chooser, a path to no file, and a three-byte file that
  // cannot be read as a picture. None of them changes the texture or shows a message, and each
  // attempt still opens the chooser.
  answer("", false);
  answer(folder_ + "/missing.jpg");
  const std::string broken = folder_ + "/broken.jpg";
  testimage::writeFile(broken, {0xFF, 0xD8, 0x00});
  answer(broken);
  for (int attempt = 0; attempt < 3; ++attempt) {
    loadPlanetTexture(*scene, shell);
    EXPECT_EQ(env.planetTexture[kEarth], before) << "attempt " << attempt;
  }
  EXPECT_EQ(shell.fileRequests.size(), 3u);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(PlanetPictureTest, CloudsGoToEarthRingsToSaturnAndOthersOpenNoChooser) {
  Environment& env = scene->environment;
  const TextureName clouds = env.earthCloudTexture;
  const TextureName rings = env.saturnRingTexture;

  env.selectedPlanet = selectedPlanets::kEarth;
  answer(picture("clouds.bmp"));
  loadCloudsOrRingsTexture(*scene, shell);
  EXPECT_NE(env.earthCloudTexture, clouds);
  EXPECT_EQ(env.saturnRingTexture, rings);

  env.selectedPlanet = selectedPlanets::kSaturn;
  answer(picture("rings.bmp"));
  loadCloudsOrRingsTexture(*scene, shell);
  EXPECT_NE(env.saturnRingTexture, rings);
  EXPECT_EQ(shell.fileRequests.size(), 2u);

  // Nothing to load into: no chooser, no texture changed.
  const TextureName jupiter = env.planetTexture[kJupiter];
  env.selectedPlanet = selectedPlanets::kJupiter;
  loadCloudsOrRingsTexture(*scene, shell);
  env.selectedPlanet = selectedPlanets::kNone;
  loadPlanetTexture(*scene, shell);
  EXPECT_EQ(shell.fileRequests.size(), 2u);
  EXPECT_EQ(env.planetTexture[kJupiter], jupiter);
}

}  // namespace
}  // namespace vantorix
