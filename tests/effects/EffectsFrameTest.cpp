// The effects in headless frames, judged by pixel colour: particle systems, fire, the
// motion-blur trail and the radial blur; time moving once a frame; keyed particle settings.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "animation/Timeline.h"
#include "assets/ModelData.h"
#include "effects/Blur.h"
#include "effects/Fire.h"
#include "effects/Particles.h"
#include "render/Projection.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Box {
  int x0, y0, x1, y1;  // pixels, inclusive, y from the bottom row
};

class EffectsFrame : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    // The GL context is shared by the whole suite: put back what earlier tests changed.
    glClearColor(0, 0, 0, 0);
    scene->view.startupFrameCounter = 6.0f;  // no warm-up switching internal colours
    scene->environment.skyBoxOn = kFlagOff;  // a black sky
    white = solidTexture(255, 255, 255);
  }

  // The pixel column or row showing scene point (x, y) at depth `depth` in front of the camera.
  static int pixelX(float x, float depth) { return int(kWidth / 2.0 + x * pixelsPerUnit(depth)); }
  static int pixelY(float y, float depth) { return int(kHeight / 2.0 + y * pixelsPerUnit(depth)); }
  static double pixelsPerUnit(float depth) {
    return (kHeight / 2.0) / (depth * std::tan(kFieldOfViewDegrees / 2.0 * kPi / 180.0));
  }

  // Pixels in `box` (or outside it) whose colour `is` says.
  template <typename Test>
  int count(Box box, bool inside, Test is) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in = x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
        if (in == inside && is(pixel(x, y))) ++n;
      }
    }
    return n;
  }
  static bool reddish(Rgb p) { return p.r > 150 && p.g < 80 && p.b < 80; }
  static bool lit(Rgb p) { return p.r > 12 || p.g > 12 || p.b > 12; }

  // System 1 as the page leaves it, red, starting afresh at the next frame.
  ParticleSettings& redSystem() {
    ParticleSettings& p = scene->effects.particles[0];
    p.on = kFlagOn;
    p.resetRequest = kFlagOn;
    p.count = 300;
    p.position[2] = -230.0f;  // 46 units in front of the camera
    for (float& s : p.spread) s = 10.0f;
    p.colour[0] = 255.0f;
    p.ageA = 50.0f;
    p.ageB = 25.0f;
    p.speed = 25.0f;
    p.size = 1.0f;
    return p;
  }

  void giveSprite(TextureName sprite) {
    ParticleEmitter& textured = effects->particles[0].textured;
    textured.texture = sprite;
    textured.textured = true;
  }

  // Slot `slot` showing a white square `half` units across each way at `position`.
  ModelSlot& whiteSquare(int slot, float half, float x, float y, float z) {
    ModelData& model = store->record(store::kFirstSlot + slot);
    model.objects = {rectangle(-half, half, -half, half)};
    model.objectCount = 1;
    ModelSlot& s = scene->slots[slot];
    s.slotShown = kFlagOn;
    s.disableLighting = kFlagOn;
    s.fade = 100.0f;
    s.skinTexture = white;
    s.position[0] = x;
    s.position[1] = y;
    s.position[2] = z;
    return s;
  }

  std::unique_ptr<ModelStore> store;
  TextureName white = 0;
};

// ---- particles ----------------------------------------------------------------------------------

TEST_F(EffectsFrame, RedTexturedSystemShowsWhereItsEmitterIs) {
  if (noUsableGl()) GTEST_SKIP();
  giveSprite(white);
  redSystem();
  runFrame();
  // The spawn box is 10 units each way around 46 units in front, squares 5 units across; its
  // near side looks widest.
  const float reach = 10.0f + 2.5f;
  const float near = 46.0f - reach;
  const Box emitter{pixelX(-reach, near) - 1, pixelY(-reach, near) - 1, pixelX(reach, near) + 1,
                    pixelY(reach, near) + 1};
  EXPECT_GT(count(emitter, true, reddish), 150);
  EXPECT_EQ(count(emitter, false, lit), 0);
  EXPECT_EQ(capacityOf(effects->particles[0].textured), 300);
  EXPECT_EQ(liveParticles(effects->particles[0].textured), 150);  // rate 300 x step 0.5
}

TEST_F(EffectsFrame, SimpleSystemDrawsPointsThatKeepTheirSizeFarAway) {
  if (noUsableGl()) GTEST_SKIP();
  giveSprite(white);
  scene->effects.particlePointTexture = white;
  ParticleSettings& p = redSystem();
  p.position[2] = -5000.0f;  // 1000 units away: 5-unit squares shrink below a pixel
  const Box centre{kWidth / 2 - 8, kHeight / 2 - 8, kWidth / 2 + 8, kHeight / 2 + 8};
  runFrame();
  const int squares = count(centre, true, reddish);

  p.simple = kFlagOn;
  p.resetRequest = kFlagOn;
  runFrame();
  const int points = count(centre, true, reddish);
  EXPECT_GT(liveParticles(effects->particles[0].simple), 0);
  EXPECT_LE(squares, 4);
  // Points of about 5.7 pixels, whatever the distance.
  EXPECT_GE(points, 25);
  EXPECT_EQ(count(centre, false, lit), 0);
}

TEST_F(EffectsFrame, AttachedSystemFollowsItsModel) {
  if (noUsableGl()) GTEST_SKIP();
  giveSprite(white);
  ParticleSettings& p = redSystem();
  p.position[2] = 0.0f;
  p.clampOn = kFlagOn;
  p.clampModel = 6.0f;  // Model 3
  scene->slots[2].position[0] = 20.0f;
  scene->slots[2].position[2] = -60.0f;
  runFrame();
  const int x = pixelX(20, 60);
  const Box atModel{x - 6, kHeight / 2 - 6, x + 6, kHeight / 2 + 6};
  EXPECT_GT(count(atModel, true, reddish), 20);
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2).r, 0);

  // A model number the page cannot make leaves the system at its own place.
  p.clampModel = 40.0f;
  p.position[2] = -500.0f;
  runFrame();
  EXPECT_EQ(count(atModel, true, reddish), 0);
  EXPECT_GT(pixel(kWidth / 2, kHeight / 2).r, 150);
}

TEST_F(EffectsFrame, AFileCountOfABillionAllocatesNoMoreThanThePageAllows) {
  if (noUsableGl()) GTEST_SKIP();
  giveSprite(white);
  ParticleSettings& p = redSystem();
  p.count = 1e9f;
  runFrame();
  EXPECT_EQ(capacityOf(effects->particles[0].textured), kMaxParticleCount);
  EXPECT_EQ(p.count, float(kMaxParticleCount));
  EXPECT_EQ(liveParticles(effects->particles[0].textured), 150);
}

TEST_F(EffectsFrame, KeyedParticleColoursInterpolateOnTheTimeline) {
  if (noUsableGl()) GTEST_SKIP();
  ParticleSettings& p = redSystem();
  p.colour[0] = 255.0f;
  p.colour[2] = 0.0f;
  AddKey(*scene, 0);
  p.colour[0] = 0.0f;
  p.colour[2] = 255.0f;
  AddKey(*scene, 10);
  scene->keyframes.currentFrame = 4;  // shows frame 4: five tenths of the way
  PlayTimeline(*scene);
  runFrame();
  EXPECT_FLOAT_EQ(p.colour[0], 127.5f);
  EXPECT_FLOAT_EQ(p.colour[2], 127.5f);
  // The emitter the timeline frame drew took the keyed colour.
  const ParticleEmitter& e = effects->particles[0].textured;
  EXPECT_FLOAT_EQ(e.colourStartMin[0], 127.5f / 15.0f - 10.0f);
  EXPECT_FLOAT_EQ(e.colourStartMin[2], 127.5f / 15.0f - 10.0f);
  runFrame();
  EXPECT_FLOAT_EQ(p.colour[0], 102.0f);
}

// ---- fire
// ----------------------------------------------------------------------------------------

TEST_F(EffectsFrame, FireOnSlotThreeBurnsAtSlotThree) {
  if (noUsableGl()) GTEST_SKIP();
  Effects& fx = scene->effects;
  fx.fireOn = kFlagOn;
  fx.fireTexture = white;
  fx.fireColour[0] = 255.0f;
  fx.fireSize = 75.0f;
  scene->slots[2].slotFireOn = kFlagOn;
  scene->slots[2].position[0] = 20.0f;
  scene->slots[2].position[2] = -40.0f;  // births 9 units further away
  runFrame();
  const int x = pixelX(20, 49);
  const Box flame{x - 5, kHeight / 2 - 5, x + 5, kHeight / 2 + 5};
  EXPECT_GT(count(flame, true, reddish), 20);
  EXPECT_EQ(count(flame, false, lit), 0);
  EXPECT_EQ(liveFireParticles(effects->fire), 6);
}

TEST_F(EffectsFrame, TimeMovesOnceAFrameWhateverThePasses) {
  if (noUsableGl()) GTEST_SKIP();
  Effects& fx = scene->effects;
  fx.fireOn = kFlagOn;
  fx.fireTexture = white;
  scene->slots[0].slotFireOn = kFlagOn;
  giveSprite(white);
  redSystem();
  fx.motionTrailOn = kFlagOn;
  effects->trailClock.secondsPerFrame = 0.04;
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasSamples = 8;
  runFrame();
  EXPECT_EQ(scene->view.antiAliasPasses, 8);
  EXPECT_EQ(liveFireParticles(effects->fire), 6);
  EXPECT_EQ(liveParticles(effects->particles[0].textured), 150);
  EXPECT_DOUBLE_EQ(effects->trailClock.frameSeconds, 0.04);
  EXPECT_DOUBLE_EQ(fx.trailLastCapture, 0.04);
}

// ---- motion blur
// ---------------------------------------------------------------------------------

TEST_F(EffectsFrame, TrailLeavesAFadingCopyBehindAMovingSlot) {
  if (noUsableGl()) GTEST_SKIP();
  Effects& fx = scene->effects;
  fx.motionTrailOn = kFlagOn;
  fx.trailRate = 0.0f;  // a capture every frame at 25 frames a second
  fx.trailFade = 100.0f;
  for (float& t : fx.trailTint) t = 1.0f;
  effects->trailClock.secondsPerFrame = 0.04;
  ModelSlot& s = whiteSquare(0, 20, -40, 0, -150);
  s.trailModelOn = kFlagOn;
  const int y = kHeight / 2;
  const int left = pixelX(-40, 150);
  const int right = pixelX(40, 150);
  runFrame();
  EXPECT_GT(pixel(left, y).r, 240);
  EXPECT_EQ(pixel(right, y).r, 0);

  s.position[0] = 40.0f;
  runFrame();
  const Rgb trail = pixel(left, y);
  EXPECT_GT(trail.r, 40) << "the old place keeps a copy";
  EXPECT_LT(trail.r, 200) << "a faded one";
  EXPECT_GT(pixel(right, y).r, 240);
  EXPECT_EQ(pixel(kWidth / 2, y).r, 0);

  s.position[0] = 120.0f;  // out of view: the copies fade frame by frame
  runFrame();
  runFrame();
  EXPECT_LT(pixel(left, y).r, trail.r);
}

TEST_F(EffectsFrame, TrailWithoutModelsOnlyFadesAndChoosingThePictureIsServed) {
  if (noUsableGl()) GTEST_SKIP();
  Effects& fx = scene->effects;
  fx.motionTrailOn = kFlagOn;
  fx.trailPictureRequest = kFlagOn;
  shell.fileAnswers.push_back({true, "no/such/picture.jpg"});
  runFrame();
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].filter,
            "Motion Blur Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(fx.trailPictureRequest, kFlagOff);
  EXPECT_EQ(fx.trailPictureLoaded, kFlagOff);  // nothing loaded: the skins stay
  EXPECT_EQ(count({0, 0, -1, -1}, false, lit), 0);
}

// ---- radial blur
// ---------------------------------------------------------------------------------

TEST_F(EffectsFrame, RadialBlurBrightensAroundSlotOne) {
  if (noUsableGl()) GTEST_SKIP();
  whiteSquare(0, 40, 0, 0, -150);
  const int y = kHeight / 2;
  const int edge = pixelX(40, 150);  // the square's right edge
  const int beyond = edge + 1;
  runFrame();
  EXPECT_GT(pixel(kWidth / 2, y).r, 240);
  EXPECT_EQ(pixel(beyond, y).r, 0);

  Effects& fx = scene->effects;
  fx.radialBlurOn = kFlagOn;
  fx.radialBlurStrength = 200.0f;
  runFrame();
  EXPECT_GT(pixel(beyond, y).r, 30) << "the zoomed copies reach past the square";
  EXPECT_EQ(pixel(2, 2).r, 0);

  // With passes of -5 or less there are no copies.
  fx.radialBlurPasses = -5.0f;
  runFrame();
  EXPECT_EQ(pixel(beyond, y).r, 0);
}

TEST_F(EffectsFrame, RadialCopiesTakeTheChosenColour) {
  if (noUsableGl()) GTEST_SKIP();
  whiteSquare(0, 40, 0, 0, -150);
  Effects& fx = scene->effects;
  fx.radialBlurOn = kFlagOn;
  fx.radialBlurStrength = 200.0f;
  fx.radialBlurColourOn = kFlagOn;
  fx.radialBlurColour[0] = 0.0f;
  fx.radialBlurColour[1] = 0.0f;
  fx.radialBlurColour[2] = 1.0f;
  runFrame();
  const Rgb beyond = pixel(pixelX(40, 150) + 1, kHeight / 2);
  EXPECT_GT(beyond.b, 30);
  EXPECT_EQ(beyond.r, 0);
  EXPECT_EQ(beyond.g, 0);
}

}  // namespace
}  // namespace vantorix
