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
  std::vector<float> want;
};

struct Switch {
  GLenum cap;
  bool on;
};

struct SetUpCase {
  const char* name;
  std::function<void(SceneState&)> arrange;
  std::function<void(const SceneState&)> setUp;
  std::vector<Readback> values;
  std::vector<Switch> switches;
};

std::vector<float> read(const Readback& r) {
  GLfloat v[4] = {-99, -99, -99, -99};
  if (r.light == GL_FRONT) {
    glGetMaterialfv(GL_FRONT, r.pname, v);
  } else if (r.light != 0) {
    glGetLightfv(r.light, r.pname, v);
  } else if (r.pname == GL_FOG_MODE || r.pname == GL_FOG_HINT || r.pname == GL_SHADE_MODEL ||
             r.pname == GL_PERSPECTIVE_CORRECTION_HINT) {
    GLint i = 0;
    glGetIntegerv(r.pname, &i);
    v[0] = static_cast<float>(i);
  } else {
    glGetFloatv(r.pname, v);
  }
  return std::vector<float>(v, v + r.want.size());
}

// Puts the state every set-up touches back to the opposite of what the cases expect.
void resetState() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (GLenum cap : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_FOG}) glDisable(cap);
  glEnable(GL_LIGHTING);
  glShadeModel(GL_FLAT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_FOG_HINT, GL_FASTEST);
  glFogi(GL_FOG_MODE, GL_EXP);
}

const float kLinear = static_cast<float>(GL_LINEAR);
const float kNicest = static_cast<float>(GL_NICEST);
const float kSmooth = static_cast<float>(GL_SMOOTH);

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
         for (int a = 0; a < 3; ++a) s.lighting.environmentLightPosition[a] = float(a + 1);
         const float scale[3] = {4, 5, 6}, offset[3] = {1, 0, -1};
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
         s.lighting.spotTarget = 4;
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
         glEnable(GL_LIGHT2);
       },
       [](const SceneState& s) { applyModelLight(s, 0); },
       {},
       {{GL_LIGHT2, true}, {GL_LIGHTING, false}}},
      {"flight mesh light",
       [](SceneState& s) {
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
         s.effects.particles[0].particleFogFar = 7;  // another system's distances
       },
       [](const SceneState& s) { applyParticleFog(s, 1); },
       fog(background, 0.15f, 5000, 20000),
       {{GL_FOG, true}}},
      {"fire fog",
       [](SceneState& s) {
         setBackground(s);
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
         s.lighting.tunnelFogFar = 4;
       },
       [](const SceneState& s) { applyTunnelFog(s); },
       fog(black, 0.05f, 0, 12000),
       {{GL_FOG, true}}},
  };

  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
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
    glDisable(GL_FOG);
    resolveFrameTarget(target);
    const Rgb p = pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p.r, c.want.r, 4);
    EXPECT_NEAR(p.g, c.want.g, 4);
    EXPECT_NEAR(p.b, c.want.b, 4);
  }
}

}  // namespace
}  // namespace vantorix
