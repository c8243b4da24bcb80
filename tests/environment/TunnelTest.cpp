/*
 * Tests the tunnel in two ways: by drawing frames through FrameFixture and reading back pixels,
 * and by calling the tunnel page's functions directly on fresh scene states. The drawing tests
 * start from a black background and a green solid texture, so wall pixels and background pixels
 * are easy to tell apart. They also call resetTunnel before openTunnelPage, so the default tube is
 * in place and switched on before the first frame. The other tests need no GL: slider-to-field
 * mapping, the warp-mode dead band, the vertex grid and the page's buttons and boxes.
 */
#include "environment/Tunnel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/ImageFixtures.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

// Channels are bytes so a Colour can be inserted straight into the BMP pixel bytes that picture()
// builds.
struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlack{0, 0, 0};

TextureName solidTexture(Colour c) {
  return vantorix::solidTexture(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                static_cast<uint8_t>(c.b));
}

// The eye sits at the origin looking down -z, inside the default tube (radius 6000 there,
// open far end 252,000 units away) over a black background.
class TunnelTest : public FrameFixture {
 protected:
  // An early return without GL also skips creating the folder, so the GL-free TEST cases below
  // never depend on it.
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    glClearColor(0, 0, 0, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    scene->environment.skyBoxOn = kFlagOff;  // an untextured box would paint the background
    resetTunnel(*scene);
    openTunnelPage(*scene);
    scene->environment.tunnelTexture = solidTexture(kGreen);
    // The process id in the name keeps test processes running side by side from sharing one
    // folder.
    folder_ = ::testing::TempDir() + "vantorix_tunnel_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    FrameFixture::TearDown();
  }

  // Writes a 4x4 BMP of one colour (16 pixels of 3 bytes, 48 bytes) and returns its full path,
  // ready to be handed to the scripted file chooser.
  std::string picture(const std::string& name, Colour c) {
    const std::string path = folder_ + "/" + name;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    testimage::writeFile(path, testimage::bmp(4, 4, rgb));
    return path;
  }

  void expectPixel(int x, int y, Colour want, const std::string& what) {
    expectPixelNear(x, y, {want.r, want.g, want.b}, 40, what);
  }

  // Samples the midpoint of each frame edge, where the walls surround the view.
  void expectEdges(Colour want, const std::string& what) {
    expectPixel(0, kHeight / 2, want, what + ", left edge");
    expectPixel(kWidth - 1, kHeight / 2, want, what + ", right edge");
    expectPixel(kWidth / 2, 0, want, what + ", bottom edge");
    expectPixel(kWidth / 2, kHeight - 1, want, what + ", top edge");
  }

  std::string folder_;
};

// The centre stays black because the tube's far end is open onto the cleared background.
TEST_F(TunnelTest, WallsShowTheTextureAroundTheViewAndTheFarEndStaysOpen) {
  runFrame();
  expectEdges(kGreen, "tunnel on");
  expectPixel(kWidth / 2, kHeight / 2, kBlack, "looking down the tube");

  clickTunnelOn(*scene);  // the page's button: it was on, so it goes off
  ASSERT_TRUE(flagOff(scene->environment.tunnelOn));
  runFrame();
  expectEdges(kBlack, "tunnel off");
}

TEST_F(TunnelTest, DrawingColourTintsTheTexture) {
  scene->environment.tunnelTexture = solidTexture({255, 255, 255});
  // GL_MODULATE from SetUp multiplies the white texture by the drawing colour. The value
  // 0x00FF0000 therefore reads as blue 255 with red and green 0, and the walls come out pure blue.
  finishTunnelColour(*scene, true, 0x00FF0000u);  // 0x00BBGGRR: blue
  runFrame();
  expectEdges({0, 0, 255}, "blue tunnel");
}

// With eight anti-alias samples one frame draws several passes, yet the phase goes 0 to 0.0004 to
// 0.0008 over two frames. So it grows by one step per frame, and the file request is served once,
// not once per pass.
TEST_F(TunnelTest, EightPassFrameAdvancesThePhaseOnceAndServesTheTextureRequestOnce) {
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasSamples = 8;
  const Colour chosen{200, 40, 60};
  const TextureName before = scene->environment.tunnelTexture;
  scene->environment.tunnelTextureRequest = kFlagOn;
  shell.fileAnswers.push_back({true, picture("tube.bmp", chosen)});

  runFrame();
  EXPECT_FLOAT_EQ(scene->environment.tunnelPhase, 2.0f * 0.0002f);
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "Tunnel Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(scene->environment.tunnelTextureRequest, kFlagOff);
  // The scripted answer is the full path from picture(), and the chooser marks the picture path as
  // absolute.
  EXPECT_EQ(scene->view.pictureAbsolutePath, kFlagOn);
  EXPECT_NE(scene->environment.tunnelTexture, before);

  runFrame();
  EXPECT_FLOAT_EQ(scene->environment.tunnelPhase, 2.0f * 2.0f * 0.0002f);
  EXPECT_EQ(shell.fileRequests.size(), 1u);
  expectEdges(chosen, "chosen picture");
}

// While the tunnel is off, nothing is served: no chooser opens, the phase stays 0 and the type
// choice waits. Menu item 1 ("Warp") is held as request code 4.
TEST_F(TunnelTest, RequestsWaitWhileTheTunnelIsOff) {
  scene->environment.tunnelOn = kFlagOff;
  scene->environment.tunnelTextureRequest = kFlagOn;
  chooseTunnelType(*scene, 1);  // "Warp"
  runFrame();
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_FLOAT_EQ(scene->environment.tunnelPhase, 0.0f);
  EXPECT_EQ(scene->environment.tunnelTypeRequest, 4.0f);

  scene->environment.tunnelOn = kFlagOn;
  // With no scripted answer the chooser counts as cancelled. The type request is still served,
  // giving the Warp position z 11360 and scale z 1199960, and its code is cleared to 0.
  runFrame();
  EXPECT_EQ(shell.fileRequests.size(), 1u);  // cancelled: the texture stays as it was
  EXPECT_EQ(scene->environment.tunnelTypeRequest, 0.0f);
  EXPECT_EQ(scene->environment.tunnelPosition[2], 11360.0f);
  EXPECT_EQ(scene->environment.tunnelScale[2], 1199960.0f);
}

// The third slider in speed mode sets tunnelRotate to the position / 5 truncated toward zero;
// the mapping follows at the end of a frame, with a dead band between -30 and -29.9.
TEST(TunnelMapping, RotateSliderPicksTheMappingWithADeadBand) {
  // Worked cases: -150 / 5 = -30 turns warp on; -149 / 5 = -29.8 truncates to -29, off; -151 / 5 =
  // -30.2 truncates to -30, on. The warp state set before each case must not matter.
  struct Case {
    int slider;
    float warpBefore;
    float rotate;
    float warpAfter;
  } cases[] = {
      {-150, kFlagOff, -30.0f, kFlagOn}, {-149, kFlagOff, -29.0f, kFlagOff},
      {-149, kFlagOn, -29.0f, kFlagOff}, {-151, kFlagOff, -30.0f, kFlagOn},
      {-300, kFlagOn, -60.0f, kFlagOn},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    resetTunnel(*scene);
    scene->environment.tunnelWarpMode = c.warpBefore;
    // The sliders are speed, twist and rotate, since the reset scene is in speed mode. The
    // separate 120 lands in tunnelFogFar.
    const int sliders[3] = {7, 3, c.slider};
    storeTunnelSliders(*scene, 120, sliders);
    EXPECT_EQ(scene->lighting.tunnelFogFar, 120.0f);
    EXPECT_EQ(scene->environment.tunnelSpeed, 7.0f);
    EXPECT_EQ(scene->environment.tunnelTwist, 3.0f);
    EXPECT_EQ(scene->environment.tunnelRotate, c.rotate) << c.slider;
    updateTunnelWarpMode(scene->environment);
    EXPECT_EQ(scene->environment.tunnelWarpMode, c.warpAfter) << c.slider;
  }
  // Slider positions only give whole multiples, so a rotate value inside the dead band is set
  // directly.
  auto scene = makeSceneState();
  scene->environment.tunnelWarpMode = kFlagOn;
  scene->environment.tunnelRotate = -29.95f;  // inside the dead band: unchanged
  updateTunnelWarpMode(scene->environment);
  EXPECT_EQ(scene->environment.tunnelWarpMode, kFlagOn);
}

// Row 0 starts at angle 0 and row 8 is a quarter turn, so 32 rows close the ring. Each column
// steps 1 unit down -z and shrinks the radius from 60 by 1/12: column 12 has radius 59, column 32
// has 60 - 32/12.
TEST(TunnelGeometry, DefaultRingClosesAndNarrowsAlongTheTube) {
  auto scene = makeSceneState();
  resetTunnel(*scene);
  // Static storage keeps the grid off the test's stack.
  static TunnelGrid grid;
  buildTunnelVertices(scene->environment, grid);
  struct Case {
    int r, c;
    float x, y, z;
  } cases[] = {
      {0, 0, 60, 0, 0},
      {8, 0, 0, 60, 0},
      {16, 12, -59, 0, -12},
      {24, 0, 0, -60, 0},
      {32, 32, 60 - 32.0f / 12, 0, -32},
  };
  for (const Case& c : cases) {
    const float* v = grid.vertex[c.r][c.c];
    EXPECT_NEAR(v[0], c.x, 1e-3) << c.r << "," << c.c;
    EXPECT_NEAR(v[1], c.y, 1e-3) << c.r << "," << c.c;
    EXPECT_NEAR(v[2], c.z, 1e-6) << c.r << "," << c.c;
  }
}

// ---- the page's rules ------------------------------------------------------------------------

// A scene whose tunnel values all differ, so a value shown in the wrong place shows up.
std::unique_ptr<SceneState> distinctTunnel() {
  // Rotate -30 matches rotate-slider position -150, so the round trip below has an exact value to
  // return to.
  auto scene = makeSceneState();
  Environment& env = scene->environment;
  env.tunnelSpeed = 4;
  env.tunnelTwist = -7;
  env.tunnelRotate = -30;
  for (int i = 0; i < 3; ++i) {
    env.tunnelPosition[i] = 10.0f + i;
    env.tunnelScale[i] = 100.0f + i;
  }
  env.tunnelWrap[0] = 200;
  env.tunnelWrap[1] = 190;
  return scene;
}

// Mode 0 shows rotate five times larger on its slider (-30 becomes -150) but unscaled in its box.
// Modes 1 to 3 show position, scale and wrap; wrap has two values; unknown mode 9 shows nothing.
TEST(TunnelPage, SlidersShowTheModesFieldsWithRotateInFifths) {
  struct Case {
    float mode;
    float slider[3];
    float box[3];
    int count;
  } cases[] = {
      {0, {4, -7, -150}, {4, -7, -30}, 3},
      {1, {10, 11, 12}, {10, 11, 12}, 3},
      {2, {100, 101, 102}, {100, 101, 102}, 3},
      {3, {200, 190, 0}, {200, 190, 0}, 2},
      {9, {0, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    auto scene = distinctTunnel();
    scene->environment.tunnelSliderMode = c.mode;
    const TunnelSliderValues v = tunnelSliderValues(*scene);
    ASSERT_EQ(v.count, c.count) << "mode " << c.mode;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(v.slider[i], c.slider[i]) << "mode " << c.mode << " slider " << i;
      EXPECT_EQ(v.box[i], c.box[i]) << "mode " << c.mode << " box " << i;
    }
  }
}

// Moving the speed slider writes all three sliders back: the rotate slider must stand where
// the rotate value leaves it, or touching the speed would change the mapping.
TEST(TunnelPage, ShownSlidersWriteBackTheSameValues) {
  // Each mode's shown slider positions are written back, and every field must stay equal to an
  // untouched copy.
  for (float mode : {0.0f, 1.0f, 2.0f, 3.0f}) {
    auto scene = distinctTunnel();
    scene->environment.tunnelSliderMode = mode;
    const TunnelSliderValues v = tunnelSliderValues(*scene);
    const int positions[3] = {int(v.slider[0]), int(v.slider[1]), int(v.slider[2])};
    const auto reference = distinctTunnel();
    const Environment& before = reference->environment;
    storeTunnelSliders(*scene, 50, positions);
    const Environment& after = scene->environment;
    EXPECT_EQ(after.tunnelSpeed, before.tunnelSpeed) << mode;
    EXPECT_EQ(after.tunnelTwist, before.tunnelTwist) << mode;
    EXPECT_EQ(after.tunnelRotate, before.tunnelRotate) << mode;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(after.tunnelPosition[i], before.tunnelPosition[i]) << mode;
      EXPECT_EQ(after.tunnelScale[i], before.tunnelScale[i]) << mode;
    }
    EXPECT_EQ(after.tunnelWrap[1], before.tunnelWrap[1]) << mode;
  }
}

// typeTunnelValue returns where the box's slider moves. Typing 10 into the rotate box moves its
// slider to 50 (10 * 5), but tunnelRotate stays -30 until the slider is stored. Wrap mode's third
// box leaves scale z at its distinct 102.
TEST(TunnelPage, TypedValuesStoreWhereTheModeSaysAndMoveTheirSlider) {
  struct Case {
    const char* name;
    float mode;
    int box;
    float slider;                                    // where the box's slider goes
    std::function<float(const Environment&)> field;  // the field the box may change
    float stored;
  } cases[] = {
      {"speed", 0, 0, 10, [](const Environment& e) { return e.tunnelSpeed; }, 10},
      {"twist", 0, 1, 10, [](const Environment& e) { return e.tunnelTwist; }, 10},
      {"rotate waits for its slider", 0, 2, 50, [](const Environment& e) { return e.tunnelRotate; },
       -30},
      {"position z", 1, 2, 10, [](const Environment& e) { return e.tunnelPosition[2]; }, 10},
      {"scale x", 2, 0, 10, [](const Environment& e) { return e.tunnelScale[0]; }, 10},
      {"scale z", 2, 2, 10, [](const Environment& e) { return e.tunnelScale[2]; }, 10},
      {"wrap y", 3, 1, 10, [](const Environment& e) { return e.tunnelWrap[1]; }, 10},
      {"wrap mode's third box stores nothing", 3, 2, 10,
       [](const Environment& e) { return e.tunnelScale[2]; }, 102},
  };
  for (const Case& c : cases) {
    auto scene = distinctTunnel();
    scene->environment.tunnelSliderMode = c.mode;
    EXPECT_EQ(typeTunnelValue(*scene, c.box, 10), c.slider) << c.name;
    EXPECT_EQ(c.field(scene->environment), c.stored) << c.name;
  }
}

// Opening the page switches the tunnel on and resets the slider mode to 0. The caption names what
// the button will do next, so it reads "Tunnel Off" while the tunnel is on. Each click returns the
// new state.
TEST(TunnelPage, CreationSwitchesTheTunnelOnAndMatchesTheFogBox) {
  auto scene = makeSceneState();
  scene->environment.tunnelSliderMode = 2;
  scene->lighting.tunnelFogOn = kFlagOn;
  openTunnelPage(*scene);
  EXPECT_EQ(scene->environment.tunnelOn, kFlagOn);
  EXPECT_EQ(scene->environment.tunnelSliderMode, 0);
  EXPECT_STREQ(tunnelOnCaption(*scene), "Tunnel Off");
  EXPECT_FALSE(clickTunnelFog(*scene));  // one click after creation switches the fog off
  EXPECT_FALSE(clickTunnelOn(*scene));
  EXPECT_STREQ(tunnelOnCaption(*scene), "Tunnel On");
  EXPECT_TRUE(clickTunnelOn(*scene));
  EXPECT_STREQ(tunnelOnCaption(*scene), "Tunnel Off");

  chooseTunnelSliderMode(*scene, 3);
  EXPECT_EQ(scene->environment.tunnelSliderMode, 3);
  // Items outside 0 to 3 are ignored, so the mode stays 3.
  chooseTunnelSliderMode(*scene, 4);  // no such item
  chooseTunnelSliderMode(*scene, -1);
  EXPECT_EQ(scene->environment.tunnelSliderMode, 3);
}

}  // namespace
}  // namespace vantorix
