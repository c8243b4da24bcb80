#include "environment/Planets.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/ImageFixtures.h"
#include "scene/ValueConventions.h"
#include "support/FirstUsePictures.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kBlack{0, 0, 0};

const char* const kPlanetNames[kPlanetCount] = {"Earth",   "Moon",   "Mars",
                                                "Jupiter", "Saturn", "Venus"};

// Where each planet stands before planetPosition is added, and its radius.
constexpr float kBaseOffset[kPlanetCount][3] = {{0, 0, -400000},       {-50000, 0, -50000},
                                                {50000, 0, -50000},    {50000, 0, -9000000},
                                                {-550000, 0, -800000}, {-10000, -10000, -100000}};
constexpr float kRadius[kPlanetCount] = {100000,      10000.35f,  30000.35f,
                                         1500000.35f, 125000.35f, 30000.35f};

TextureName solidTexture(Colour c) {
  return vantorix::solidTexture(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                static_cast<uint8_t>(c.b));
}

// The eye sits at the origin looking down -z with the light at the eye (environment light
// position zero), so a planet in front of it shows its texture at full strength.
class PlanetsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    glClearColor(0, 0, 0, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Environment& env = scene->environment;
    env.skyBoxOn = kFlagOff;  // an untextured box would paint the background white
    for (int p = 0; p < kPlanetCount; ++p) {
      env.planetTexture[p] = solidTexture(kRed);
      env.planetFade[p] = 100.0f;
    }
    env.saturnRingTexture = solidTexture(kGreen);
  }

  // Shows only `planet`, its centre `distance` straight ahead of the eye.
  void showAlone(int planet, float distance) {
    Environment& env = scene->environment;
    for (float& shown : env.planetShown) shown = kFlagOff;
    env.planetShown[planet] = kFlagOn;
    env.planetPosition[planet][0] = -kBaseOffset[planet][0];
    env.planetPosition[planet][1] = -kBaseOffset[planet][1];
    env.planetPosition[planet][2] = -distance - kBaseOffset[planet][2];
  }

  void expectPixel(int x, int y, Colour want, const std::string& what) {
    expectPixelNear(x, y, {want.r, want.g, want.b}, 40, what);
  }
};

TEST_F(PlanetsTest, ShownPlanetCoversTheCentreAndHiddenOneLeavesTheBackground) {
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    showAlone(planet, 3 * kRadius[planet]);
    runFrame();
    expectPixel(kWidth / 2, kHeight / 2, kRed, std::string(kPlanetNames[planet]) + " shown");
    scene->environment.planetShown[planet] = kFlagOff;
    runFrame();
    expectPixel(kWidth / 2, kHeight / 2, kBlack, std::string(kPlanetNames[planet]) + " hidden");
  }
}

// Key angles that cancel Saturn's own tilt lay the rings flat towards the eye: at 600000
// units the picture's half-width is about 331000 units, so the outermost ring (270000 to
// 300000) lies 26 to 29 pixels either side of the centre and the gap inside it
// (260000 to 270000) at 25.
TEST_F(PlanetsTest, SaturnRingsShowBesideTheSphereWithTheirGaps) {
  Environment& env = scene->environment;
  showAlone(kSaturn, 600000);
  env.planetKeyRotate = kFlagOn;
  env.planetKeyRotation[kSaturn][0] = -110.0f;
  env.planetKeyRotation[kSaturn][1] = -30.0f;
  runFrame();
  const int row = kHeight / 2;
  expectPixel(kWidth / 2, row, kRed, "sphere");
  expectPixel(kWidth / 2 + 27, row, kGreen, "outer ring, right");
  expectPixel(kWidth / 2 - 28, row, kGreen, "outer ring, left");
  expectPixel(kWidth / 2 + 25, row, kBlack, "gap inside the outer ring");
  expectPixel(kWidth / 2 + 17, row, kBlack, "between sphere and rings");
}

TEST_F(PlanetsTest, FadeZeroLetsThePlanetBehindShowThrough) {
  Environment& env = scene->environment;
  showAlone(kEarth, 3 * kRadius[kEarth]);
  env.planetShown[kMoon] = kFlagOn;  // drawn after Earth, right in front of it
  env.planetPosition[kMoon][0] = -kBaseOffset[kMoon][0];
  env.planetPosition[kMoon][2] = -50000 - kBaseOffset[kMoon][2];
  env.planetTexture[kMoon] = solidTexture(kGreen);
  env.planetFade[kMoon] = 0.0f;
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, kRed, "Earth through a faded Moon");
  env.planetFade[kMoon] = 100.0f;
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, kGreen, "opaque Moon");
}

// Clouds and glow are added over the sphere: a green cloud layer and a blue glow turn the
// red Earth white, and the clouds turn a little every frame.
TEST_F(PlanetsTest, EarthCloudsAndGlowAddOverTheSphere) {
  Environment& env = scene->environment;
  showAlone(kEarth, 3 * kRadius[kEarth]);
  env.earthCloudTexture = solidTexture(kGreen);
  env.earthGlowTexture = solidTexture(kBlue);
  env.earthCloudsOn = kFlagOn;
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, {255, 255, 255}, "Earth under clouds and glow");
  EXPECT_NEAR(env.earthCloudAngle, 0.01f, 1e-6);
  env.earthCloudsOn = kFlagOff;
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, kRed, "Earth without clouds");
  EXPECT_NEAR(env.earthCloudAngle, 0.01f, 1e-6);
}

// Fog distances of 0 make the fog complete 10000 units out, far short of Earth.
TEST_F(PlanetsTest, PlanetFogTintsThePlanetAndTheStageSwitchesItOff) {
  showAlone(kEarth, 3 * kRadius[kEarth]);
  LightingFog& lighting = scene->lighting;
  lighting.planetFogOn = kFlagOn;
  lighting.planetFogColour[2] = 255.0f;
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, kBlue, "fogged Earth");

  runPlanetStage(*frame);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// Motion belongs to the frame, not to the pass: eight anti-aliasing passes still move a
// planet once, and hidden planets move too.
TEST_F(PlanetsTest, PlanetsMoveOncePerFrameWhetherShownOrNot) {
  Environment& env = scene->environment;
  for (float& shown : env.planetShown) shown = kFlagOff;
  env.planetShown[kMars] = kFlagOn;
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasSamples = 8;
  env.planetVelocity[kEarth][0] = 1.0f;
  env.planetVelocity[kSaturn][0] = 1.0f;
  env.planetVelocity[kMars][2] = -1.0f;
  runFrame();
  EXPECT_FLOAT_EQ(env.planetPosition[kEarth][0], 20.0f);
  EXPECT_FLOAT_EQ(env.planetPosition[kSaturn][0], 60.0f);
  EXPECT_FLOAT_EQ(env.planetPosition[kMars][2], -20.0f);
}

TEST(PlanetMotion, SpinAndVelocityPerFrame) {
  struct Case {
    int planet;
    float spin, velocity;
    float rotationAfter, positionAfter;
  };
  const Case cases[] = {
      {kEarth, 300, 1, 1, 20},   {kMoon, 100, 1, 1, 20},   {kMars, -50, 2, -0.5f, 40},
      {kJupiter, 100, 1, 1, 20}, {kSaturn, 100, 1, 3, 60}, {kVenus, 100, -1, 1, -20},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    Environment& env = scene->environment;
    for (int axis = 0; axis < 3; ++axis) {
      env.planetSpin[c.planet][axis] = c.spin;
      env.planetVelocity[c.planet][axis] = c.velocity;
    }
    advancePlanets(env);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(env.planetRotation[c.planet][axis], c.rotationAfter, 1e-4)
          << kPlanetNames[c.planet] << " axis " << axis;
      EXPECT_FLOAT_EQ(env.planetPosition[c.planet][axis], c.positionAfter)
          << kPlanetNames[c.planet] << " axis " << axis;
    }
  }
}

class EarthDetailTest : public PlanetsTest {
 protected:
  void SetUp() override {
    PlanetsTest::SetUp();
    if (noUsableGl()) return;
    previous_ = std::filesystem::current_path();
    folder_ = ::testing::TempDir() + "vantorix_planets_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_ + "/Textures");
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    PlanetsTest::TearDown();
  }

  void writePicture(const std::string& name, Colour c) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    testimage::writeFile(folder_ + "/Textures/" + name, testimage::bmp(4, 4, rgb));
  }

  std::filesystem::path previous_;
  std::string folder_;
};

TEST_F(EarthDetailTest, PlainEarthRequestLoadsItsPictureOnceAndClears) {
  Environment& env = scene->environment;
  writePicture("Earth.jpg", kBlue);
  showAlone(kEarth, 3 * kRadius[kEarth]);
  env.earthDetailRequest = 4.0f;
  runFrame();
  EXPECT_EQ(env.earthDetailRequest, 0.0f);
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, kBlue, "plain Earth");
}

TEST_F(EarthDetailTest, MissingDetailedPicturesKeepTheOldTextures) {
  Environment& env = scene->environment;
  showAlone(kEarth, 3 * kRadius[kEarth]);
  const TextureName earth = env.planetTexture[kEarth];
  const TextureName clouds = env.earthCloudTexture;
  env.earthDetailRequest = 2.0f;
  runFrame();
  EXPECT_EQ(env.earthDetailRequest, 0.0f);
  EXPECT_EQ(env.planetTexture[kEarth], earth);
  EXPECT_EQ(env.earthCloudTexture, clouds);
  expectPixel(kWidth / 2, kHeight / 2, kRed, "Earth as before");
}

// The start-up decodes ahead the pictures planetPicturesShown names; they must be the very
// ones the planet stage binds, no more and no fewer.
TEST_F(PlanetsTest, PicturesShownAreTheOnesTheStageBinds) {
  if (noUsableGl()) return;
  struct Case {
    const char* name;
    std::vector<int> shown;
    bool clouds;
  };
  const Case cases[] = {
      {"none", {}, false},
      {"Earth without clouds", {kEarth}, false},
      {"Earth with clouds and glow", {kEarth}, true},
      {"Saturn and its rings, Venus", {kSaturn, kVenus}, false},
      {"all of them", {0, 1, 2, 3, 4, 5}, true},
  };
  const FirstUsePictures pictures;
  Environment& env = scene->environment;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p < kPlanetCount; ++p) {
      env.planetTexture[p] = pictures.make();
      env.planetShown[p] = kFlagOff;
    }
    for (int p : c.shown) env.planetShown[p] = kFlagOn;
    env.saturnRingTexture = pictures.make();
    env.earthCloudTexture = pictures.make();
    env.earthGlowTexture = pictures.make();
    env.earthCloudsOn = c.clouds ? kFlagOn : kFlagOff;
    const std::vector<TextureName> listed = planetPicturesShown(env);
    runFrame();
    std::vector<TextureName> all(std::begin(env.planetTexture), std::end(env.planetTexture));
    all.insert(all.end(), {env.saturnRingTexture, env.earthCloudTexture, env.earthGlowTexture});
    for (TextureName name : all) {
      const bool isListed = std::find(listed.begin(), listed.end(), name) != listed.end();
      EXPECT_EQ(FirstUsePictures::bound(name), isListed) << "texture " << name;
    }
  }
}

}  // namespace
}  // namespace vantorix
