/*
 * Checks the lighting and fog set-ups against the GL state they leave, and the Settings page's
 * light controls against the scene fields they write. ReadBackAsSetUp walks a table of cases: each
 * gets a fresh SceneState and a reset GL state, then its arrange and setUp steps run, and its
 * light, material, fog and enable state is read back through read(). FogPicture draws a fogged
 * wall into a frame target and checks one resolved pixel. The LightSettings tests need no GL; they
 * drive the slider, radio and box handlers and check the mode codes, slot codes and per-slot
 * fields that result.
 */
#include "render/Lighting.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/FrameTarget.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

// One value read back after a set-up. `light` 0 reads fog or general state with glGetFloatv;
// GL_FRONT reads the front material.
struct Readback {
  GLenum light;
  GLenum pname;
  // The length of want sets how many of the four read values are compared, so a one-value query
  // such as GL_SPOT_CUTOFF lists one number.
  std::vector<float> want;
};

struct Switch {
  GLenum cap;
  bool on;
};

struct SetUpCase {
  const char* name;
  // Runs after resetState, so besides filling the scene it may set GL state directly, as the light
  // 2 cases do with glEnable.
  std::function<void(SceneState&)> arrange;
  // Holds only the call under test; its results are what values and switches check.
  std::function<void(const SceneState&)> setUp;
  std::vector<Readback> values;
  std::vector<Switch> switches;
};

std::vector<float> read(const Readback& r) {
  // The -99 marks entries GL did not write, so a want longer than the query's result fails instead
  // of matching zeros.
  GLfloat v[4] = {-99, -99, -99, -99};
  if (r.light == GL_FRONT) {
    glGetMaterialfv(GL_FRONT, r.pname, v);
  } else if (r.light != 0) {
    glGetLightfv(r.light, r.pname, v);
  } else if (r.pname == GL_FOG_MODE || r.pname == GL_FOG_HINT || r.pname == GL_SHADE_MODEL ||
             r.pname == GL_PERSPECTIVE_CORRECTION_HINT) {
    GLint i = 0;
    // These four are enum codes: read as an integer, then turned into a float so they compare with
    // kLinear, kNicest and kSmooth.
    glGetIntegerv(r.pname, &i);
    v[0] = static_cast<float>(i);
  } else {
    glGetFloatv(r.pname, v);
  }
  // Only the first want.size() values come back, which keeps the index loop in the test inside
  // got.
  return std::vector<float>(v, v + r.want.size());
}

// Puts the state every set-up touches back to the opposite of what the cases expect.
void resetState() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (GLenum cap : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_FOG}) glDisable(cap);
  // Lighting starts on and lights and fog start off, so every switch a case expects is the call's
  // own doing; the disableLighting case relies on lighting being on here.
  glEnable(GL_LIGHTING);
  // Flat shading, fastest hints and exponential fog are the opposite of the smooth, nicest and
  // linear values the cases want.
  glShadeModel(GL_FLAT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_FOG_HINT, GL_FASTEST);
  glFogi(GL_FOG_MODE, GL_EXP);
}

const float kLinear = static_cast<float>(GL_LINEAR);
const float kNicest = static_cast<float>(GL_NICEST);
const float kSmooth = static_cast<float>(GL_SMOOTH);

// Every fog case expects linear mode and the nicest hint, so only colour, density and distances
// vary between them.
std::vector<Readback> fog(std::vector<float> colour, float density, float start, float end) {
  return {{0, GL_FOG_COLOR, std::move(colour)}, {0, GL_FOG_DENSITY, {density}},
          {0, GL_FOG_START, {start}},           {0, GL_FOG_END, {end}},
          {0, GL_FOG_MODE, {kLinear}},          {0, GL_FOG_HINT, {kNicest}}};
}

void setBackground(SceneState& s) {
  s.view.backgroundRed = 0.25f;
  s.view.backgroundGreen = 0.5f;
  s.view.backgroundBlue = 0.75f;
}

class LightingSetUps : public HeadlessGlTest {};

TEST_F(LightingSetUps, ReadBackAsSetUp) {
  const std::vector<float> background{0.25f, 0.5f, 0.75f, 1.0f};
  const std::vector<float> black{0, 0, 0, 1};
  const std::vector<SetUpCase> cases = {
      {"slot light of slot 2",
       [](SceneState& s) {
         // The wanted position {65, 7, -51} fits environment position plus scale plus 60 × offset:
         // 1 + 4 + 60, 2 + 5 + 0, 3 + 6 − 60. The next case checks the 60 alone.
         for (int a = 0; a < 3; ++a) s.lighting.environmentLightPosition[a] = float(a + 1);
         const float scale[3] = {4, 5, 6}, offset[3] = {1, 0, -1};
         // Ambient 255, 51, 0 reads back as 1, 0.2, 0 (each / 255) for both ambient and diffuse;
         // colourLight 0, 102, 255 becomes the specular 0, 0.4, 1.
         const float ambient[3] = {255, 51, 0}, colour[3] = {0, 102, 255};
         for (int a = 0; a < 3; ++a) {
           s.slots[1].scale[a] = scale[a];
           s.slots[1].slotLightOffset[a] = offset[a];
           s.slots[1].ambientLight[a] = ambient[a];
           s.slots[1].colourLight[a] = colour[a];
         }
       },
       [](const SceneState& s) { applySlotLight(s, 1); },
       {{GL_LIGHT1, GL_POSITION, {65, 7, -51, 1}},
        {GL_LIGHT1, GL_AMBIENT, {1, 0.2f, 0, 1}},
        {GL_LIGHT1, GL_DIFFUSE, {1, 0.2f, 0, 1}},
        {GL_LIGHT1, GL_SPECULAR, {0, 0.4f, 1, 1}},
        {0, GL_SHADE_MODEL, {kSmooth}},
        {0, GL_PERSPECTIVE_CORRECTION_HINT, {kNicest}}},
       {{GL_LIGHT1, true}}},
      {"slot light offset (1, 0, 0) alone sits at x 60",
       [](SceneState& s) { s.slots[0].slotLightOffset[0] = 1; },
       [](const SceneState& s) { applySlotLight(s, 0); },
       {{GL_LIGHT1, GL_POSITION, {60, 0, 0, 1}}},
       {{GL_LIGHT1, true}}},
      {"spot light from the top on slot 2",
       [](SceneState& s) {
         s.lighting.spotLightOn = kFlagOn;
         // spotTarget 4 goes with slot index 1: applySpotLight lights for index 1 but not for 0 or
         // 2, as the "another slot" case shows.
         s.lighting.spotTarget = 4;
         // spotFromBelow 2 gives the direction z +2; the next case's 4 gives −2.
         s.lighting.spotFromBelow = 2;
         for (int a = 0; a < 3; ++a) s.lighting.spotPosition[a] = float(10 * (a + 1));
       },
       [](const SceneState& s) { applySpotLight(s, 1); },
       {{GL_LIGHT0, GL_POSITION, {10, 20, 30, 1}},
        {GL_LIGHT0, GL_SPOT_DIRECTION, {0, 0, 2}},
        {GL_LIGHT0, GL_SPOT_CUTOFF, {80}},
        {GL_LIGHT0, GL_SPOT_EXPONENT, {100}},
        {GL_FRONT, GL_SPECULAR, {5, 5, 5, 1}},
        {GL_FRONT, GL_SHININESS, {5}},
        {0, GL_SHADE_MODEL, {kSmooth}}},
       {{GL_LIGHT0, true}}},
      {"spot light from the bottom",
       [](SceneState& s) {
         s.lighting.spotLightOn = kFlagOn;
         s.lighting.spotTarget = 2;
         s.lighting.spotFromBelow = 4;
       },
       [](const SceneState& s) { applySpotLight(s, 0); },
       {{GL_LIGHT0, GL_SPOT_DIRECTION, {0, 0, -2}}},
       {{GL_LIGHT0, true}}},
      {"spot light aimed at another slot",
       [](SceneState& s) {
         s.lighting.spotLightOn = kFlagOn;
         // Target 4 with slot indices 0 and 2: neither call may switch light 0 on.
         s.lighting.spotTarget = 4;
       },
       [](const SceneState& s) {
         applySpotLight(s, 0);
         applySpotLight(s, 2);
       },
       {},
       {{GL_LIGHT0, false}}},
      {"spot light switched off",
       [](SceneState& s) { s.lighting.spotTarget = 2; },
       [](const SceneState& s) { applySpotLight(s, 0); },
       {},
       {{GL_LIGHT0, false}}},
      {"model light on slot 3",
       [](SceneState& s) {
         s.slots[2].modelLightOn = kFlagOn;
         // The position 1, 2, 3 reads back doubled as 2, 4, 6, with ambient 0.5 and diffuse 1.
         for (int a = 0; a < 3; ++a) s.lighting.modelLightPosition[a] = float(a + 1);
       },
       [](const SceneState& s) { applyModelLight(s, 2); },
       {{GL_LIGHT2, GL_POSITION, {2, 4, 6, 1}},
        {GL_LIGHT2, GL_AMBIENT, {0.5f, 0.5f, 0.5f, 1}},
        {GL_LIGHT2, GL_DIFFUSE, {1, 1, 1, 1}}},
       {{GL_LIGHT2, true}, {GL_LIGHTING, true}}},
      {"model light off",
       [](SceneState&) { glEnable(GL_LIGHT2); },
       [](const SceneState& s) { applyModelLight(s, 0); },
       {},
       {{GL_LIGHT2, false}, {GL_LIGHTING, true}}},
      {"disable lighting leaves light 2 alone",
       [](SceneState& s) {
         s.slots[0].disableLighting = kFlagOn;
         // Light 2 is on beforehand, so the case shows applyModelLight switching GL_LIGHTING off
         // without touching GL_LIGHT2.
         glEnable(GL_LIGHT2);
       },
       [](const SceneState& s) { applyModelLight(s, 0); },
       {},
       {{GL_LIGHT2, true}, {GL_LIGHTING, false}}},
      {"flight mesh light",
       [](SceneState& s) {
         // Read back as 60, 120, 180: 60 times the environment position.
         for (int a = 0; a < 3; ++a) s.lighting.environmentLightPosition[a] = float(a + 1);
       },
       [](const SceneState& s) { applyFlightMeshLight(s); },
       {{GL_LIGHT1, GL_POSITION, {60, 120, 180, 1}},
        {GL_LIGHT1, GL_AMBIENT, {0.5f, 0.5f, 0.5f, 1}},
        {GL_LIGHT1, GL_DIFFUSE, {1, 1, 1, 1}}},
       {{GL_LIGHT1, true}}},
      {"terrain fog",
       [](SceneState& s) {
         setBackground(s);
         // The wanted start 1000 and end 11500, together with 0 and 10000 for distances 0 in the
         // next case, fit start = 500 × near and end = 10000 + 500 × far.
         s.lighting.terrainFogNear = 2;
         s.lighting.terrainFogFar = 3;
       },
       [](const SceneState& s) { applyTerrainFog(s); },
       fog(background, 0.05f, 1000, 11500),
       {{GL_FOG, true}}},
      {"terrain fog at distances 0",
       [](SceneState& s) { setBackground(s); },
       [](const SceneState& s) { applyTerrainFog(s); },
       fog(background, 0.05f, 0, 10000),
       {{GL_FOG, true}}},
      {"model fog of slot 2 while the scene fog is on",
       [](SceneState& s) {
         setBackground(s);
         s.lighting.terrainFogOn = kFlagOn;
         // Near 1 and far 1 give 500 and 10500, the terrain fog's numbers for those distances.
         s.lighting.terrainFogNear = 1;
         s.lighting.terrainFogFar = 1;
         s.slots[1].closeFog = kFlagOn;  // only slot 1 has a close fog
       },
       [](const SceneState& s) { EXPECT_TRUE(applySlotFog(s, 1)); },
       fog(background, 0.05f, 500, 10500),
       {{GL_FOG, true}}},
      {"close fog of slot 1 wins over the scene fog",
       [](SceneState& s) {
         setBackground(s);
         s.lighting.terrainFogOn = kFlagOn;
         s.lighting.terrainFogNear = 2;
         s.lighting.terrainFogFar = 3;
         // The same distances 2 and 3 give 10 and 15 with density 0.55 here, against 1000 and
         // 11500 for the terrain fog.
         s.slots[0].closeFog = kFlagOn;
       },
       [](const SceneState& s) { EXPECT_TRUE(applySlotFog(s, 0)); },
       fog(background, 0.55f, 10, 15),
       {{GL_FOG, true}}},
      {"no slot fog while the scene fog is off",
       [](SceneState& s) { s.slots[1].closeFog = kFlagOn; },
       [](const SceneState& s) { EXPECT_FALSE(applySlotFog(s, 1)); },
       {},
       {{GL_FOG, false}}},
      {"planet fog",
       [](SceneState& s) {
         setBackground(s);
         const float colour[3] = {51, 102, 255};
         // The colour reads back as 0.2, 0.4, 1 with alpha 0, while the cases on the background
         // colour want alpha 1.
         for (int a = 0; a < 3; ++a) s.lighting.planetFogColour[a] = colour[a];
         s.navigation.cameraDepth = 2;
         s.lighting.planetFogNear = 1;
         s.lighting.planetFogFar = 3;
       },
       [](const SceneState& s) { applyPlanetFog(s); },
       fog({0.2f, 0.4f, 1, 0}, 0.15f, 10000, 40000),
       {{GL_FOG, true}}},
      {"particle fog of system 2",
       [](SceneState& s) {
         setBackground(s);
         s.navigation.cameraDepth = 2;
         s.effects.particles[1].particleFogNear = 0.5f;
         s.effects.particles[1].particleFogFar = 1;
         // If the wrong system's distances were read, this 7 would change the end; the wanted 5000
         // and 20000 come from system index 1's 0.5 and 1.
         s.effects.particles[0].particleFogFar = 7;  // another system's distances
       },
       [](const SceneState& s) { applyParticleFog(s, 1); },
       fog(background, 0.15f, 5000, 20000),
       {{GL_FOG, true}}},
      {"fire fog",
       [](SceneState& s) {
         setBackground(s);
         // Fire fog wants black whatever the background colour.
         s.navigation.cameraDepth = 0.5f;
         s.lighting.fireFogNear = 1;
         s.lighting.fireFogFar = 2;
       },
       [](const SceneState& s) { applyFireFog(s); },
       fog(black, 0.15f, 2500, 15000),
       {{GL_FOG, true}}},
      {"tunnel fog",
       [](SceneState& s) {
         setBackground(s);
         // Tunnel fog also ignores the background and wants black.
         s.lighting.tunnelFogFar = 4;
       },
       [](const SceneState& s) { applyTunnelFog(s); },
       fog(black, 0.05f, 0, 12000),
       {{GL_FOG, true}}},
  };

  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene per case, so one case's arrange edits never reach the next.
    auto scene = makeSceneState();
    // Reset comes before arrange, because arrange may itself set GL state that the reset would
    // undo.
    resetState();
    c.arrange(*scene);
    c.setUp(*scene);
    for (const Readback& r : c.values) {
      const std::vector<float> got = read(r);
      for (size_t i = 0; i < r.want.size(); ++i) {
        EXPECT_NEAR(got[i], r.want[i], 1e-4f)
            << "pname 0x" << std::hex << r.pname << " [" << i << "]";
      }
    }
    for (const Switch& s : c.switches) {
      EXPECT_EQ(glIsEnabled(s.cap) == GL_TRUE, s.on) << "cap 0x" << std::hex << s.cap;
    }
    // Each case is also checked to leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  resetState();
}

class FogPicture : public FrameFixture {};

// A white wall three quarters of the way to the end of a terrain fog at distances 0 takes a
// quarter of its own colour and three quarters of the background; one close by stays white.
TEST_F(FogPicture, FarWallTakesTheBackgroundColour) {
  struct Case {
    float depth;
    Rgb want;
  };
  // The terrain fog at distances 0 runs linearly from 0 to 10000. At depth 7500 the factor is
  // (10000 − 7500) / 10000 = 0.25, so red and green are 0.25 × 255 ≈ 64, with the background's red
  // and green counting as 0, while blue stays 255. At depth 100 the factor is 0.99, and 0.99 × 255
  // ≈ 252.
  const Case cases[] = {{7500, {64, 64, 255}}, {100, {252, 252, 255}}};
  scene->view.backgroundBlue = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    bindFrameTarget(target);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (GLenum cap : {GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST}) glDisable(cap);
    applyTerrainFog(*scene);
    glColor3f(1, 1, 1);
    const float z = -c.depth, w = c.depth;  // wide enough to fill the view
    glBegin(GL_QUADS);
    glVertex3f(-w, -w, z);
    glVertex3f(w, -w, z);
    glVertex3f(w, w, z);
    glVertex3f(-w, w, z);
    glEnd();
    // Fog is switched off after the draw, so it does not carry into the next case's clear and
    // draw.
    glDisable(GL_FOG);
    resolveFrameTarget(target);
    // Checks the centre pixel, within 4 per channel.
    expectPixelNear(kWidth / 2, kHeight / 2, c.want, 4, "wall");
  }
}

// ---- the Settings page's light controls ----------------------------------------------------

TEST(LightSettings, SlidersWriteWhereTheModeSays) {
  struct Case {
    const char* name;
    float mode;
    std::function<const float*(const SceneState&)> field;
    float stored[3];
    float shown[3];
  };
  const int light[3] = {59, -61, 7};
  const Case cases[] = {
      {"environment",
       2,
       [](const SceneState& s) { return s.lighting.environmentLightPosition; },
       {59, -61, 7},
       {59, -61, 7}},
      {"no mode yet counts as environment",
       0,
       [](const SceneState& s) { return s.lighting.environmentLightPosition; },
       {59, -61, 7},
       {59, -61, 7}},
      {"spot",
       4,
       [](const SceneState& s) { return s.lighting.spotPosition; },
       {59, -61, 7},
       {59, -61, 7}},
      {"model light",
       6,
       [](const SceneState& s) { return s.lighting.modelLightPosition; },
       {59, -61, 7},
       {59, -61, 7}},
      {"single model light: slot 2's offset in 30s",
       8,
       [](const SceneState& s) { return s.slots[1].slotLightOffset; },
       {1, -2, 0},
       {30, -60, 0}},
      {"earth",
       10,
       [](const SceneState& s) { return s.lighting.earthLightPosition; },
       {59, -61, 7},
       {59, -61, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    scene->lighting.lightMode = c.mode;
    // lightOffsetSlot 4 picks slots[1] but matters only in mode 8. There 59, −61, 7 are stored as
    // whole 30s toward zero (59 / 30 ≈ 1.97 → 1, giving 1, −2, 0) and shown as 30, −60, 0. In
    // every mode the speeds 12 and 34 are stored as given.
    scene->lighting.lightOffsetSlot = 4;
    storeSettingsSliders(*scene, 12, 34, light);
    EXPECT_EQ(scene->navigation.movementSpeed, 12);
    EXPECT_EQ(scene->navigation.yawSpeed, 34);
    float shown[3];
    lightSliderValues(*scene, shown);
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(c.field(*scene)[a], c.stored[a]) << a;
      EXPECT_EQ(shown[a], c.shown[a]) << a;
    }
  }
}

TEST(LightSettings, SingleModelLightSlidersWithNoSlotStoreNothing) {
  auto scene = makeSceneState();
  scene->lighting.lightMode = 8;
  scene->lighting.lightOffsetSlot = 0;  // the "Environment Light" button leaves this
  const int light[3] = {90, 90, 90};
  storeSettingsSliders(*scene, 0, 0, light);
  // With no slot picked, not even slot index 0 takes the x offset that 90 would give.
  for (const ModelSlot& slot : scene->slots) EXPECT_EQ(slot.slotLightOffset[0], 0);
}

TEST(LightSettings, TypedOffsetOnlyWhenPickedAndEditedSlotAgree) {
  struct Case {
    float mode;
    float offsetSlot;
    int32_t slotIndex;
    bool stored;
  };
  // Only mode 8 with picked slot and edited slot both 6 stores anything; code 6 picks slots[2],
  // and −95 is kept in 30s as −3.
  const Case cases[] = {{8, 6, 6, true}, {8, 6, 4, false}, {6, 6, 6, false}, {8, 0, 0, false}};
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    scene->lighting.lightMode = c.mode;
    scene->lighting.lightOffsetSlot = c.offsetSlot;
    scene->lighting.lightSlotIndex = c.slotIndex;
    EXPECT_EQ(typeLightOffset(*scene, 2, -95), c.stored);
    EXPECT_EQ(scene->slots[2].slotLightOffset[2], c.stored ? -3.0f : 0.0f);
  }
}

TEST(LightSettings, RadioButtonsSetModeAndSwitches) {
  auto scene = makeSceneState();
  LightingFog& l = scene->lighting;
  chooseSingleModelLight(*scene);
  EXPECT_EQ(l.lightMode, 8);
  EXPECT_EQ(l.singleModelLight, kFlagOn);
  // Code 2 names slot index 0. The codes fit 2 × (index + 1), as chooseSpotTarget(7) giving 16
  // below also shows.
  EXPECT_EQ(l.lightOffsetSlot, 2);
  EXPECT_EQ(l.lightSlotIndex, 2);
  chooseEnvironmentLight(*scene);
  EXPECT_EQ(l.lightMode, 2);
  EXPECT_EQ(l.singleModelLight, kFlagOff);
  EXPECT_EQ(l.lightOffsetSlot, 0);
  chooseSpotLight(*scene, true);
  EXPECT_EQ(l.lightMode, 4);
  EXPECT_EQ(l.spotFromBelow, 4);
  EXPECT_EQ(l.spotLightOn, kFlagOn);
  chooseSpotLight(*scene, false);
  EXPECT_EQ(l.spotFromBelow, 2);
  chooseEarthLight(*scene);
  EXPECT_EQ(l.lightMode, 10);
  chooseSpotTarget(*scene, 7);
  EXPECT_EQ(l.spotTarget, 16);
}

TEST(LightSettings, ModelLightBoxesToggleAndPickTheEditedSlot) {
  auto scene = makeSceneState();
  LightingFog& l = scene->lighting;
  // Picks code 6, which is slot index 2, as the edited slot and sets mode 6.
  clickModelLightBox(*scene, 2);  // slot 3 on
  EXPECT_EQ(scene->slots[2].modelLightOn, kFlagOn);
  EXPECT_EQ(l.modelLightChosen, kFlagOn);
  EXPECT_EQ(l.lightMode, 6);
  EXPECT_EQ(l.lightSlotIndex, 6);
  clickModelLightBox(*scene, 2);  // and off again
  EXPECT_EQ(scene->slots[2].modelLightOn, kFlagOff);
  EXPECT_EQ(l.modelLightChosen, kFlagOff);
  EXPECT_EQ(l.lightMode, 0);
  // A second click switches the light off and brings the click count back to 0.
  EXPECT_EQ(scene->slots[2].modelLightClicks, 0);

  scene->slots[1].modelLightOn = kFlagOn;
  clickModelLightBox(*scene, 0);  // slot 1's box switches slot 2's light off
  EXPECT_EQ(scene->slots[0].modelLightOn, kFlagOn);
  EXPECT_EQ(scene->slots[1].modelLightOn, kFlagOff);

  chooseSingleModelLight(*scene);
  // In single model light mode the click only moves the picked slot, to code 10 (index 4).
  clickModelLightBox(*scene, 4);  // single model light: picks slot 5, toggles nothing
  EXPECT_EQ(l.lightOffsetSlot, 10);
  EXPECT_EQ(scene->slots[4].modelLightOn, kFlagOff);
  EXPECT_EQ(scene->slots[4].modelLightClicks, 0);
  clickModelLightBox(*scene, 0);  // slot 1's box still counts the click
  // Index 0 was clicked once before, so this click makes 2; its light stays on and the pick moves
  // to code 2.
  EXPECT_EQ(scene->slots[0].modelLightClicks, 2);
  EXPECT_EQ(scene->slots[0].modelLightOn, kFlagOn);
  EXPECT_EQ(l.lightOffsetSlot, 2);
}

TEST(LightSettings, PageCreationCountsLitSlotsOnce) {
  auto scene = makeSceneState();
  scene->slots[3].modelLightOn = kFlagOn;
  // Counts one click for each lit slot and sets mode 6, so the next click on that box turns the
  // light off.
  prepareLightSettings(*scene);
  EXPECT_EQ(scene->slots[3].modelLightClicks, 1);
  EXPECT_EQ(scene->slots[2].modelLightClicks, 0);
  EXPECT_EQ(scene->lighting.lightMode, 6);
  clickModelLightBox(*scene, 3);  // the next click switches it off
  EXPECT_EQ(scene->slots[3].modelLightOn, kFlagOff);
}

// What the page shows for a scene it opens onto: the mode radio, the spot button and the
// model light marks all follow the fields.
TEST(LightSettings, PageShowsModeSpotAndMarksFromTheScene) {
  struct Case {
    const char* name;
    float mode;
    float spotFromBelow;
    LightRadio radio;
  };
  // Mode codes 0 and 2 show the environment radio, 4 splits on spotFromBelow 2 or 4, and 6 and any
  // unnamed code such as 7 show no radio.
  const Case cases[] = {
      {"no mode yet is the environment light", 0, 0, LightRadio::Environment},
      {"environment", 2, 0, LightRadio::Environment},
      {"spot from the top", 4, 2, LightRadio::SpotTop},
      {"spot from below", 4, 4, LightRadio::SpotBottom},
      {"model light has no radio", 6, 0, LightRadio::None},
      {"single model light", 8, 0, LightRadio::SingleModel},
      {"earth", 10, 0, LightRadio::Earth},
      {"a code no radio names", 7, 0, LightRadio::None},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    scene->lighting.lightMode = c.mode;
    scene->lighting.spotFromBelow = c.spotFromBelow;
    EXPECT_EQ(lightRadioShown(*scene), c.radio) << c.name;
  }

  auto scene = makeSceneState();
  // A scene with no spot target yet shows −1; target 6 shows index 2.
  EXPECT_EQ(spotTargetShown(*scene), -1);
  scene->lighting.spotTarget = 6;
  EXPECT_EQ(spotTargetShown(*scene), 2);

  scene->slots[1].modelLightOn = kFlagOn;
  scene->slots[4].modelLightOn = kFlagOn;
  for (int slot = 0; slot < kModelSlotCount; ++slot)
    EXPECT_EQ(modelLightBoxMarked(*scene, slot), slot == 1 || slot == 4) << slot;
  // In single model light mode only the edited slot's box is marked, lit or not.
  chooseSingleModelLight(*scene);
  // In single model mode this picks index 6, the only box that may then show a mark.
  clickModelLightBox(*scene, 6);
  for (int slot = 0; slot < kModelSlotCount; ++slot)
    EXPECT_EQ(modelLightBoxMarked(*scene, slot), slot == 6) << slot;
  EXPECT_FALSE(modelLightBoxMarked(*scene, 8));
  float shown[3];
  EXPECT_TRUE(lightSliderValues(*scene, shown));
  scene->lighting.lightOffsetSlot = 0;  // a scene file's single mode without a slot
  // With offset slot 0 the sliders have no slot to show, so the call reports false.
  EXPECT_FALSE(lightSliderValues(*scene, shown));
}

}  // namespace
}  // namespace vantorix
