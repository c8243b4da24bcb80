#include "environment/Terrain.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

struct Colour {
  int r, g, b;
};

TextureName solidTexture(Colour c) {
  return vantorix::solidTexture(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                static_cast<uint8_t>(c.b));
}

// Makes a folder current for the life of the object and goes back afterwards, so tests that
// touch the current directory leave the others as they found them.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// The eye sits at the origin looking down -z, 10000 units above the flat default terrain,
// whose near edge is behind the eye and far edge 60000 units ahead. With the 45-degree view
// the ground fills the bottom rows up to about row 14 of 48; above it the background shows.
// Row 4 looks at the ground about 29000 units ahead, row 13 about 52000 units ahead.
class TerrainTest : public FrameFixture {
 protected:
  static constexpr int kGroundRow = 4;
  static constexpr int kFarGroundRow = 13;
  static constexpr int kSkyRow = 40;

  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    glClearColor(0, 0, 0, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    scene->environment.skyBoxOn = kFlagOff;  // an untextured box would paint the view white
    scene->environment.terrainShown = kFlagOn;
  }

  void expectPixel(int y, Colour want, const std::string& what) {
    expectPixelNear(kWidth / 2, y, {want.r, want.g, want.b}, 12, what);
  }
};

// The detail texture modulates the map at double strength on the second unit, so a white
// detail doubles the map colour; without multitexturing the map shows as it is.
TEST_F(TerrainTest, FlatTerrainColoursTheLowerPictureWithItsTextures) {
  struct Case {
    const char* what;
    float multitextureOn;
    Colour ground;
  };
  const Case cases[] = {{"map alone", kFlagOff, {100, 50, 0}},
                        {"map times white detail, doubled", kFlagOn, {200, 100, 0}}};
  scene->environment.mapTexture = solidTexture({100, 50, 0});
  scene->environment.detailTexture = solidTexture({255, 255, 255});
  for (const Case& c : cases) {
    scene->environment.multitextureOn = c.multitextureOn;
    runFrame();
    expectPixel(kGroundRow, c.ground, c.what);
    expectPixel(kFarGroundRow, c.ground, c.what);
    expectPixel(kSkyRow, {0, 0, 0}, std::string(c.what) + ", above the horizon");
  }
}

TEST_F(TerrainTest, HiddenTerrainShowsTheBackgroundAndItsRequestsWait) {
  scene->environment.mapTexture = solidTexture({200, 0, 0});
  scene->environment.terrainShown = kFlagOff;
  scene->environment.loadMapTextureRequest = kFlagOn;
  runFrame();
  expectPixel(kGroundRow, {0, 0, 0}, "hidden terrain");
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_TRUE(flagOn(scene->environment.loadMapTextureRequest));

  scene->environment.terrainShown = kFlagOn;
  runFrame();
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].filter, "Map Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_TRUE(flagOff(scene->environment.loadMapTextureRequest));
  // A cancelled chooser changes nothing: the built-in textures stay in charge.
  EXPECT_TRUE(flagOff(scene->environment.mapTextureUserSet));
  runFrame();
  expectPixel(kGroundRow, {200, 0, 0}, "terrain shown again");
}

// Fog from 30000 to 60000 units: the near ground keeps its colour, the far ground turns
// towards the background colour.
TEST_F(TerrainTest, TerrainFogTintsTheFarGroundWithTheBackground) {
  scene->environment.mapTexture = solidTexture({200, 0, 0});
  scene->view.backgroundBlue = 1.0f;
  scene->lighting.terrainFogOn = kFlagOn;
  scene->lighting.terrainFogNear = 60.0f;
  scene->lighting.terrainFogFar = 100.0f;
  runFrame();
  expectPixel(kGroundRow, {200, 0, 0}, "near ground");
  const Rgb far = pixel(kWidth / 2, kFarGroundRow);
  EXPECT_GT(far.b, 120) << "far ground should be mostly fog";
  EXPECT_LT(far.r, 100);
  EXPECT_FALSE(glIsEnabled(GL_FOG));

  scene->lighting.terrainFogOn = kFlagOff;
  runFrame();
  expectPixel(kFarGroundRow, {200, 0, 0}, "far ground without fog");
}

// The wireframe switch runs after the terrain, so its polygon mode reaches the terrain from
// the next frame on: only the grid lines keep the ground colour then.
TEST_F(TerrainTest, WireframeSwitchDrawsTheTerrainAsLinesFromTheNextFrame) {
  scene->environment.mapTexture = solidTexture({200, 0, 0});
  const auto groundPixels = [this] {
    int count = 0;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < kWidth; ++x) count += pixel(x, y).r > 100 ? 1 : 0;
    }
    return count;
  };
  runFrame();
  EXPECT_EQ(groundPixels(), 10 * kWidth);
  scene->environment.wireframeOn = kFlagOn;
  runFrame();
  runFrame();
  EXPECT_LT(groundPixels(), 10 * kWidth / 2);
  scene->environment.wireframeOn = kFlagOff;
  runFrame();
  runFrame();
  EXPECT_EQ(groundPixels(), 10 * kWidth);
}

class TerrainFileTest : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    if (noUsableGl()) return;
    folder =
        std::filesystem::temp_directory_path() /
        ("vantorix-terrain-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    TerrainTest::TearDown();
  }

  std::filesystem::path folder;
};

TEST_F(TerrainFileTest, HeightMapRequestLoadsTheChosenFile) {
  std::vector<uint8_t> heights(kHeightMapSize);
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<uint8_t>(i * 7 + i / 256);
  {
    std::ofstream out(folder / "hills.raw", std::ios::binary);
    out.write(reinterpret_cast<const char*>(heights.data()), heights.size());
  }
  CurrentFolder inside(folder);
  shell.fileAnswers.push_back({true, "hills.raw"});
  scene->environment.loadHeightMapRequest = kFlagOn;
  runFrame();

  const Environment& env = scene->environment;
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "RAW Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(std::equal(heights.begin(), heights.end(), env.heightMap));
  EXPECT_TRUE(flagOn(env.heightMapUserSet));
  EXPECT_TRUE(flagOn(scene->view.chooserUsed));
  EXPECT_EQ(env.heightMapPath.path, "hills.raw");
  EXPECT_EQ(env.heightMapPath.length, 9.0f);
  EXPECT_TRUE(flagOff(env.loadHeightMapRequest));
}

TEST_F(TerrainFileTest, CancelledHeightMapChooserKeepsTheHeights) {
  CurrentFolder inside(folder);
  scene->environment.heightMap[5] = 42;
  scene->environment.loadHeightMapRequest = kFlagOn;
  runFrame();  // no scripted answer: cancelled
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(scene->environment.heightMap[5], 42);
  EXPECT_TRUE(flagOff(scene->environment.heightMapUserSet));
  EXPECT_EQ(scene->environment.heightMapPath.path, "");
}

// The settings a built-in terrain brings, whether or not its files are beside the program.
TEST_F(TerrainFileTest, TerrainChoiceAppliesItsSettingsOnce) {
  struct Case {
    float code;
    float placement, heightOffset;
    bool multitexture, fog;
    float skyBoxType;
  };
  const Case cases[] = {
      {2, 0, 0, false, false, 0},  {4, 3, -100, true, true, 6}, {6, 0, 0, false, false, 0},
      {8, 2, -100, true, true, 0}, {10, 0, 0, false, false, 7}, {12, 0, 0, true, false, 5},
  };
  CurrentFolder keep(folder);  // the choice enters the program directory; come back after
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Environment& env = scene->environment;
    env.multitextureOn = kFlagOff;
    env.skyBoxType = 0;
    env.terrainPlacement = 7;
    scene->lighting.terrainFogOn = kFlagOff;
    env.terrainChoice = c.code;
    applyTerrainChoice(*scene, shell);
    EXPECT_EQ(env.terrainChoice, 0.0f);
    EXPECT_EQ(env.terrainPlacement, c.placement);
    EXPECT_EQ(env.terrainHeightOffset, c.heightOffset);
    EXPECT_EQ(flagOn(env.multitextureOn), c.multitexture);
    EXPECT_EQ(flagOn(scene->lighting.terrainFogOn), c.fog);
    EXPECT_EQ(env.skyBoxType, c.skyBoxType);
  }
}

// The sunset stores the background colour and adds its tint to the raw channel values.
TEST_F(TerrainFileTest, SunsetTintsTheBackgroundOnTopOfTheStoredColour) {
  CurrentFolder keep(folder);
  scene->view.backgroundColor = 0x00000AC8;  // red 200, green 10, blue 0
  scene->environment.terrainChoice = 4;
  applyTerrainChoice(*scene, shell);
  EXPECT_EQ(shell.profileInt("Red", "Value", -1), 200);
  EXPECT_EQ(shell.profileInt("Green", "Value", -1), 10);
  EXPECT_EQ(shell.profileInt("Blue", "Value", -1), 0);
  EXPECT_FLOAT_EQ(scene->view.backgroundRed, 200.5058824f);
  EXPECT_FLOAT_EQ(scene->view.backgroundGreen, 10.41568628f);
  EXPECT_FLOAT_EQ(scene->view.backgroundBlue, 0.25490198f);
  glDisable(GL_FOG);
}

TEST(TerrainHeightTest, LastColumnAndRowWrapToTheFirstSamples) {
  std::vector<uint8_t> heights(kHeightMapSize);
  heights[0] = 9;
  heights[16] = 200;
  heights[3 * 256 + 5] = 77;
  EXPECT_EQ(TerrainHeight(heights.data(), 5, 3), 77);
  EXPECT_EQ(TerrainHeight(heights.data(), 272, 256), 200);
  EXPECT_EQ(TerrainHeight(heights.data(), 256, 256), 9);
  EXPECT_EQ(TerrainHeight(heights.data(), -1, 0), 0);
  EXPECT_EQ(TerrainHeight(nullptr, 5, 3), 0);
}

}  // namespace
}  // namespace vantorix
