/*
 * Tests the sky box through whole frames: the SkyBoxTest fixture clears to black, turns the box on
 * with type 0, and each test sets environment fields, calls runFrame and reads pixels, mostly the
 * centre one. Textures come from uploadTexture, and each face gets a flat colour so that a pixel
 * tells which face is in front. SkyFaceRequestTest adds a per-process temporary folder of small
 * BMP pictures, queues answers in shell.fileAnswers and checks that flagged faces are served in
 * order. The last tests use FirstUsePictures to check that skyBoxPicturesShown names only pictures
 * the stage binds, and that only faces in view get bound.
 */
#include "environment/SkyBox.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/ImageFixtures.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"
#include "support/FirstUsePictures.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

// Three 8-bit channels with no padding, so a vector of these is read by glTexImage2D as tightly
// packed RGB bytes.
struct Colour {
  uint8_t r, g, b;
};

// One colour per face, in face order: front, back, bottom, top, left, right.
constexpr Colour kFaceColours[kSkyFaceCount] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255},
};
// Labels for failure messages, in the same face order as kFaceColours.
const char* const kFaceNames[kSkyFaceCount] = {"front", "back", "bottom", "top", "left", "right"};

// A texture of width x height texels (rows bottom first), nearest filtering so that each
// texel stays one flat colour on screen.
TextureName uploadTexture(int width, int height, const std::vector<Colour>& texels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows of RGB bytes are rarely a multiple of four long (a 2-texel row is 6 bytes), so without
  // alignment 1 the default of 4 would make GL skip bytes between rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  return name;
}

// A 1x1 texture, so every texture coordinate on the face gives the same colour.
TextureName solidTexture(Colour c) {
  return uploadTexture(1, 1, {c});
}

// Reads level 0 back as RGBA and returns its first texel (bottom-left), so a loaded picture's
// colour can be checked without drawing it.
Colour firstTexel(TextureName name) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // RGBA rows are already 4-byte multiples; alignment 1 just makes the buffer size above exact for
  // any width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return {rgba[0], rgba[1], rgba[2]};
}

constexpr int kNear = 3;  // driver noise a flat face colour may show, per channel

// Inclusive per-channel tolerance: 197 against 200 passes, 196 fails.
bool near(int a, int b) {
  return std::abs(a - b) <= kNear;
}

class SkyBoxTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // Leaves GL untouched when there is no usable context.
    if (noUsableGl()) return;
    glClearColor(0, 0, 0, 0);
    // Source-only blending, so a face replaces the background even if blending is left enabled.
    glBlendFunc(GL_ONE, GL_ZERO);
    // The texture is multiplied by the current colour; the stage resets that colour to white, so a
    // face shows its texel colour unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    scene->environment.skyBoxOn = kFlagOn;
    // Type 0 selects set 0, as the SkySetIndex cases show.
    scene->environment.skyBoxType = 0.0f;
  }

  // Gives one set six flat faces from kFaceColours, so the colour at a pixel identifies the face
  // drawn there.
  void giveSetSolidFaces(int set) {
    for (int face = 0; face < kSkyFaceCount; ++face) {
      scene->environment.skyBoxTextures[set][face] = solidTexture(kFaceColours[face]);
    }
  }

  void expectPixel(int x, int y, Colour want, const std::string& what) {
    expectPixelNear(x, y, {want.r, want.g, want.b}, kNear, what);
  }
};

// The eye sits at the origin looking down -z; the terrain's rotation turns the box, so each
// rotation brings a different face in front of the eye.
TEST_F(SkyBoxTest, TerrainRotationBringsEachFaceIntoView) {
  struct Case {
    float rotation[3];
    int face;
  };
  // Rotations are in degrees about X, Y and Z; a quarter turn about Y brings the right face ahead
  // and one about X the bottom.
  const Case cases[] = {
      {{0, 0, 0}, kSkyFront},  {{0, 180, 0}, kSkyBack},  {{0, 90, 0}, kSkyRight},
      {{0, -90, 0}, kSkyLeft}, {{90, 0, 0}, kSkyBottom}, {{-90, 0, 0}, kSkyTop},
      {{90, 0, 90}, kSkyLeft},  // X first, then Z: the other order would show the bottom
  };
  giveSetSolidFaces(0);
  for (const Case& c : cases) {
    for (int axis = 0; axis < 3; ++axis) {
      scene->environment.terrainRotation[axis] = c.rotation[axis];
    }
    runFrame();
    expectPixel(kWidth / 2, kHeight / 2, kFaceColours[c.face], kFaceNames[c.face]);
  }
}

// The front face seen from inside: s grows to the right, t upwards.
TEST_F(SkyBoxTest, FrontPictureIsUprightAndUnmirrored) {
  // Texels are passed bottom row first: lowLeft and lowRight make row 0 and upLeft and upRight row
  // 1, so a mirrored or flipped face would swap the expected colours.
  const Colour lowLeft{200, 10, 10}, lowRight{10, 200, 10}, upLeft{10, 10, 200},
      upRight{200, 200, 10};
  giveSetSolidFaces(0);
  scene->environment.skyBoxTextures[0][kSkyFront] =
      uploadTexture(2, 2, {lowLeft, lowRight, upLeft, upRight});
  runFrame();
  // With the front face filling the view, each quarter point falls in one texel; y grows upward
  // here, as the labels show.
  expectPixel(kWidth / 4, kHeight / 4, lowLeft, "lower left");
  expectPixel(3 * kWidth / 4, kHeight / 4, lowRight, "lower right");
  expectPixel(kWidth / 4, 3 * kHeight / 4, upLeft, "upper left");
  expectPixel(3 * kWidth / 4, 3 * kHeight / 4, upRight, "upper right");
}

TEST_F(SkyBoxTest, SetsAndSwitchesDecideWhatIsDrawn) {
  struct Case {
    const char* name;
    float type;
    float on;
    int32_t size;
    float rotationY;
    Colour want;
  };
  const Colour sky3{90, 60, 30}, planeStars{40, 40, 120}, background{0, 0, 0};
  // Type values are mapped by skySetIndex: 1 reaches set 0 like 0 does, 2 reaches set 1 and 5 set
  // 4, while 2.5 names no set and leaves the black background.
  const Case cases[] = {
      {"type 1 is Universe Of Stars", 1.0f, kFlagOn, 50000000, 0, kFaceColours[kSkyFront]},
      {"Plane Stars on the right face", 2.0f, kFlagOn, 50000000, 90, planeStars},
      {"Sky 3 front", 5.0f, kFlagOn, 50000000, 0, sky3},
      {"box off", 0.0f, kFlagOff, 50000000, 0, background},
      {"size 0 shows nothing", 0.0f, kFlagOn, 0, 0, background},
      {"type naming no set", 2.5f, kFlagOn, 50000000, 0, background},
  };
  giveSetSolidFaces(0);
  // Only face 0 of set 1 is given, yet the case turned a quarter to the right face expects this
  // colour, so that set draws one picture on every face.
  scene->environment.skyBoxTextures[1][0] = solidTexture(planeStars);
  // Set 4 is checked only at rotation 0, so only its front face needs a colour.
  scene->environment.skyBoxTextures[4][kSkyFront] = solidTexture(sky3);
  for (const Case& c : cases) {
    scene->environment.skyBoxType = c.type;
    scene->environment.skyBoxOn = c.on;
    scene->environment.skyBoxSize = c.size;
    scene->environment.terrainRotation[1] = c.rotationY;
    runFrame();
    expectPixel(kWidth / 2, kHeight / 2, c.want, c.name);
  }
}

// Values at or below 1 give set 0, whole numbers 2 to 7 give the type minus one, and fractions or
// anything above 7 give -1.
TEST(SkySetIndex, TypeValuesToSets) {
  struct Case {
    float type;
    int set;
  };
  const Case cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1},     {3, 2},     {4, 3},
                        {5, 4},  {6, 5}, {7, 6}, {1.5f, -1}, {6.5f, -1}, {8, -1}};
  for (const Case& c : cases) EXPECT_EQ(skySetIndex(c.type), c.set) << c.type;
}

// Every state is first set opposite to what the stage should leave, so each expectation shows a
// change made by runSkyStage itself.
TEST_F(SkyBoxTest, StageLeavesLightingOnBlendingOffAndClearsTheFourthStyle) {
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.2f, 0.3f, 0.4f);
  scene->environment.skyBoxOn = kFlagOff;  // the style is cleared whether or not a box is drawn
  // All styles start on; afterwards style 2 must still be on and style 3 off.
  for (float& style : scene->environment.skyStyle) style = kFlagOn;
  runSkyStage(*frame);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // Red and blue read as 1 after the stage, so the current colour no longer tints textures.
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[2], 1.0f);
  EXPECT_EQ(scene->environment.skyStyle[2], kFlagOn);
  EXPECT_EQ(scene->environment.skyStyle[3], kFlagOff);
}

// Item 0 gives type 0 and style 0, items 1 to 3 give type item+1 and style item, and items 4 to 6
// give type item+1 with style 3; every item switches the box on.
TEST(SkySetChoice, ComboItemsPickTypeStyleAndSwitchTheBoxOn) {
  struct Case {
    int item;
    float type;
    int styleOn;
  };
  const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3},
                        {4, 5, 3}, {5, 6, 3}, {6, 7, 3}};
  // One scene serves every case; switching the box off before each call makes each check show that
  // call turning it on.
  auto scene = makeSceneState();
  for (const Case& c : cases) {
    scene->environment.skyBoxOn = kFlagOff;
    chooseSkySet(*scene, c.item);
    EXPECT_EQ(scene->environment.skyBoxOn, kFlagOn) << c.item;
    EXPECT_EQ(scene->environment.skyBoxType, c.type) << c.item;
    for (int style = 0; style < kSkyStyleCount; ++style) {
      EXPECT_EQ(scene->environment.skyStyle[style], style == c.styleOn ? kFlagOn : kFlagOff)
          << c.item << " style " << style;
    }
  }
  glClearColor(0, 0, 0, 0);
}

class SkyFaceRequestTest : public SkyBoxTest {
 protected:
  void SetUp() override {
    SkyBoxTest::SetUp();
    if (noUsableGl()) return;
    // The process id keeps the folders of test processes running at once apart.
    folder_ = ::testing::TempDir() + "vantorix_sky_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    SkyBoxTest::TearDown();
  }

  // Writes a 4x4 BMP of one flat colour (16 texels of 3 bytes) into the folder and returns its
  // full path for a queued file answer.
  std::string picture(const std::string& name, Colour c) {
    const std::string path = folder_ + "/" + name;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    testimage::writeFile(path, testimage::bmp(4, 4, rgb));
    return path;
  }

  std::string folder_;
};

TEST_F(SkyFaceRequestTest, ChosenPictureGoesOnItsFaceAndShows) {
  const Colour chosen{30, 160, 90};
  giveSetSolidFaces(0);
  // Names taken before the frame, to tell which faces got a new texture.
  const TextureName before[kSkyFaceCount] = {
      scene->environment.skyBoxTextures[0][0], scene->environment.skyBoxTextures[0][1],
      scene->environment.skyBoxTextures[0][2], scene->environment.skyBoxTextures[0][3],
      scene->environment.skyBoxTextures[0][4], scene->environment.skyBoxTextures[0][5]};
  scene->environment.skyFaceRequest[kSkyLeft] = kFlagOn;
  // The shell gives this answer to the next file request the frame makes.
  shell.fileAnswers.push_back({true, picture("left.bmp", chosen)});
  scene->environment.terrainRotation[1] = -90;  // the left face in view
  runFrame();

  // One flagged face makes exactly one request.
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Choose Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "SkyBox Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(scene->environment.skyFaceRequest[kSkyLeft], kFlagOff);
  EXPECT_EQ(scene->view.pictureAbsolutePath, kFlagOn);
  for (int face = 0; face < kSkyFaceCount; ++face) {
    const TextureName now = scene->environment.skyBoxTextures[0][face];
    // Only the requested face gets a new texture name; the other five keep theirs.
    EXPECT_EQ(now != before[face], face == kSkyLeft) << kFaceNames[face];
  }
  // The picture loaded this frame shows from the next one on.
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, chosen, "left face");
  EXPECT_EQ(shell.fileRequests.size(), 1u);  // served once
}

TEST_F(SkyFaceRequestTest, AllSixRequestsAreServedInTheirOrderInOneFrame) {
  // Requests are served front, back, left, right, top, bottom, not in index order (which puts
  // bottom and top third and fourth), so answer i lands on face order[i].
  const int order[kSkyFaceCount] = {kSkyFront, kSkyBack, kSkyLeft, kSkyRight, kSkyTop, kSkyBottom};
  for (int i = 0; i < kSkyFaceCount; ++i) {
    scene->environment.skyFaceRequest[i] = kFlagOn;
    // The red channel runs 40 to 240 in steps of 40, so each face's texel tells which answer it
    // received.
    const Colour c{static_cast<uint8_t>(40 * (i + 1)), 20, 200};
    shell.fileAnswers.push_back({true, picture("face" + std::to_string(i) + ".bmp", c)});
  }
  runFrame();
  ASSERT_EQ(shell.fileRequests.size(), 6u);
  for (int i = 0; i < kSkyFaceCount; ++i) {
    const TextureName name = scene->environment.skyBoxTextures[0][order[i]];
    ASSERT_NE(name, 0u) << kFaceNames[order[i]];
    EXPECT_TRUE(near(firstTexel(name).r, 40 * (i + 1))) << kFaceNames[order[i]];
  }
}

TEST_F(SkyFaceRequestTest, SingleTextureSetsTakeThePictureOnEveryFace) {
  const Colour chosen{220, 120, 20};
  // Type 4 selects set 3, whose one picture serves every face.
  scene->environment.skyBoxType = 4.0f;  // "Sky 2"
  scene->environment.skyFaceRequest[kSkyTop] = kFlagOn;
  shell.fileAnswers.push_back({true, picture("sky2.bmp", chosen)});
  runFrame();
  // The picture goes into face 0 whichever face was requested, and the other five stay 0.
  ASSERT_NE(scene->environment.skyBoxTextures[3][0], 0u);
  for (int face = 1; face < kSkyFaceCount; ++face) {
    EXPECT_EQ(scene->environment.skyBoxTextures[3][face], 0u);
  }
  scene->environment.terrainRotation[0] = 90;  // the bottom face, showing the same picture
  runFrame();
  expectPixel(kWidth / 2, kHeight / 2, chosen, "bottom of Sky 2");
}

TEST_F(SkyFaceRequestTest, CancelledOrUnreadableChoiceKeepsTheFace) {
  giveSetSolidFaces(0);
  const TextureName front = scene->environment.skyBoxTextures[0][kSkyFront];
  const TextureName back = scene->environment.skyBoxTextures[0][kSkyBack];
  scene->environment.skyFaceRequest[kSkyFront] = kFlagOn;
  scene->environment.skyFaceRequest[kSkyBack] = kFlagOn;
  shell.fileAnswers.push_back({});  // cancelled with an empty name
  // A path to a file that does not exist, so decoding fails.
  shell.fileAnswers.push_back({true, folder_ + "/missing.jpg"});
  runFrame();
  // Both requests are made and both flags cleared even though neither face changes.
  EXPECT_EQ(shell.fileRequests.size(), 2u);
  EXPECT_EQ(scene->environment.skyBoxTextures[0][kSkyFront], front);
  EXPECT_EQ(scene->environment.skyBoxTextures[0][kSkyBack], back);
  EXPECT_EQ(scene->environment.skyFaceRequest[kSkyFront], kFlagOff);
  EXPECT_EQ(scene->environment.skyFaceRequest[kSkyBack], kFlagOff);
}

// The start-up decodes ahead the pictures skyBoxPicturesShown names; the sky stage binds
// only those: the current set's faces while the box is on (the ones in view), nothing else.
TEST_F(SkyBoxTest, PicturesShownAreTheOnesTheStageBinds) {
  if (noUsableGl()) return;
  const FirstUsePictures pictures;
  Environment& env = scene->environment;
  for (int set = 0; set < kSkySetCount; ++set) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::to_string(set) + (on ? " on" : " off"));
      // Fresh names each case, so a name bound in an earlier case cannot count here.
      for (auto& faces : env.skyBoxTextures) {
        for (TextureName& face : faces) face = pictures.make();
      }
      // kTypeOfSet gives the type value that selects each set.
      env.skyBoxType = skyBoxTypes::kTypeOfSet[set];
      env.skyBoxOn = on ? kFlagOn : kFlagOff;
      const std::vector<TextureName> listed = skyBoxPicturesShown(env);
      EXPECT_EQ(listed.empty(), !on);
      runFrame();
      int boundCount = 0;
      for (const auto& faces : env.skyBoxTextures) {
        for (TextureName face : faces) {
          const bool isListed = std::find(listed.begin(), listed.end(), face) != listed.end();
          const bool bound = FirstUsePictures::bound(face);
          boundCount += bound;
          // A bound picture must be listed; a listed picture may stay unbound when its face is out
          // of view.
          EXPECT_TRUE(isListed || !bound) << "texture " << face;
        }
      }
      // Something is bound exactly when the box is on.
      EXPECT_EQ(boundCount > 0, on);
    }
  }
}

// Faces wholly outside the view are not drawn, so a face's picture is first read when the
// face first comes into view. Every pixel still shows the box: no face in view is left out.
TEST_F(SkyBoxTest, OnlyFacesInViewAreDrawnAndRead) {
  if (noUsableGl()) return;
  const FirstUsePictures pictures;  // one flat colour, the same on every face
  struct Case {
    float rotation[3];
    std::vector<int> inView;
  };
  const Case cases[] = {
      {{0, 0, 0}, {kSkyFront}},
      {{0, 45, 0}, {kSkyFront, kSkyRight}},
      {{180, 0, 0}, {kSkyBack}},
      {{-30, 45, 0}, {kSkyFront, kSkyTop, kSkyRight}},
      {{35, -135, 0}, {kSkyBack, kSkyBottom, kSkyLeft}},
  };
  Environment& env = scene->environment;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation[0]) + " " + std::to_string(c.rotation[1]));
    for (TextureName& face : env.skyBoxTextures[0]) face = pictures.make();
    for (int axis = 0; axis < 3; ++axis) env.terrainRotation[axis] = c.rotation[axis];
    runFrame();
    for (int face = 0; face < kSkyFaceCount; ++face) {
      const bool wanted = std::find(c.inView.begin(), c.inView.end(), face) != c.inView.end();
      EXPECT_EQ(FirstUsePictures::bound(env.skyBoxTextures[0][face]), wanted) << kFaceNames[face];
    }
    // Every third pixel in each direction is checked against the fixture picture's colour, so a
    // face left out would show black background.
    for (int y = 0; y < kHeight; y += 3) {
      for (int x = 0; x < kWidth; x += 3) {
        const Rgb at = pixel(x, y);
        ASSERT_TRUE(near(at.r, 200) && near(at.g, 100) && near(at.b, 50))
            << "no sky at " << x << ", " << y;
      }
    }
  }

  // The box leaves the last face's texture bound and clamped, as when every face is drawn.
  const TextureName right = env.skyBoxTextures[0][kSkyRight] = solidTexture(kFaceColours[0]);
  // Sets wrap to repeat and unbinds, so the checks below show DrawSkyBox itself rebinding and
  // clamping.
  glBindTexture(GL_TEXTURE_2D, right);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  // DrawSkyBox is called outside any frame, so the projection and an identity modelview at the
  // origin are set here by hand.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 100000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  DrawSkyBox(env, 0, 0, 0, 1000, 1000, 1000);
  GLint bound = 0, wrap = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  // Right is last in face order and stays bound even though, at identity, only the front face is
  // in view.
  EXPECT_EQ(static_cast<TextureName>(bound), right);
  EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
}

}  // namespace
}  // namespace vantorix
