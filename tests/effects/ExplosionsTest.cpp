// Explosions through whole frames: the sprite's pace, the break-up count and fade (the same
// with 8 anti-aliasing passes as with 1), what the sprite shows, the follow-up bursts, and the
// "Key Fire" bursts recorded and replayed at the same frames.
#include "effects/Explosions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/ModelData.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

class ExplosionsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // Without a usable GL context the rest of the setup is skipped, so no model store or scene
    // settings exist for the test.
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    // The frame only borrows the store; the fixture's unique_ptr owns it and keeps it alive for
    // every frame the test runs.
    frame->store = store.get();
    // A pure blue background means an additively drawn sprite is easy to recognise: a red sprite
    // turns the centre pixel magenta, a green one turns it cyan.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    SetUpScene(1);
  }

  // A scene of its own drawn in `passes` anti-aliasing passes, bullets on, slot 1 shown
  // straight ahead.
  void SetUpScene(int passes) {
    // The scene is set up from scratch on each call, so `freshScene` can give every case in a loop
    // the same starting point.
    SceneState& s = *scene;
    s.view.keyframesDialogCreated = kFlagOn;
    s.view.startupFrameCounter = 6.0f;
    // The anti-aliasing flag is switched on only for more than one pass, while the sample count
    // always takes `passes`; with 1 pass it is off and the count is 1.
    s.view.antiAliasOn = passes > 1 ? kFlagOn : kFlagOff;
    s.view.antiAliasSamples = passes;
    s.environment.skyBoxOn = kFlagOff;
    s.effects.bulletsOn = kFlagOn;
    s.effects.explosionSize = 30.0f;
    s.effects.explosionType1 = kFlagOn;
    ModelSlot& slot1 = s.slots[0];
    slot1.slotShown = kFlagOn;
    // Slot 1 sits 150 units straight ahead on the view axis, so its sprite covers the window
    // centre that the pixel checks sample.
    slot1.position[0] = slot1.position[1] = 0.0f;
    slot1.position[2] = -150.0f;
  }

  // The old scene is swapped out before setup, so the timers, flags and offsets of one case cannot
  // leak into the next.
  void freshScene(int passes) {
    replaceScene();
    SetUpScene(passes);
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }

  std::unique_ptr<ModelStore> store;
};

// The frame-count tests run once with a single pass and once with 8 passes, which checks that
// drawing a frame several times does not advance the timers several times.
const int kPassCounts[] = {1, 8};

// The cases fit a picture length of speed divided by 6, rounded up, with at least one drawing: 0
// gives 1, 12 gives 2, and 100/6 = 16.7 gives 17.
TEST_F(ExplosionsTest, TheSpriteStepsEverySpeedOverSixDrawingsForFifteenPictures) {
  struct Case {
    float speed;
    int drawingsPerPicture;
  };
  const Case cases[] = {{0.0f, 1}, {6.0f, 1}, {12.0f, 2}, {100.0f, 17}};
  for (int passes : kPassCounts) {
    for (const Case& c : cases) {
      SCOPED_TRACE("speed " + std::to_string(c.speed) + ", " + std::to_string(passes) + " passes");
      freshScene(passes);
      scene->effects.explosionSpeed = c.speed;
      ModelSlot& slot1 = scene->slots[0];
      slot1.slotHit = kFlagOn;
      // One drawing short of a full picture, so the sprite must still be on picture 0.
      runFrames(c.drawingsPerPicture - 1);
      EXPECT_EQ(slot1.explosionFrame, 0);
      runFrame();
      EXPECT_EQ(slot1.explosionFrame, 1);
      EXPECT_TRUE(flagOff(slot1.slotHit)) << "the hit became the explosion";
      // Up to this point 15d - 1 frames have run, where d is the number of drawings per picture.
      // For speed 100 that is 17 + 254 = 271 frames, and picture 15 is still showing.
      runFrames(14 * c.drawingsPerPicture - 1);
      EXPECT_TRUE(flagOn(slot1.exploding)) << "the fifteenth picture shows";
      // Frame 15d (255 for speed 100) ends the explosion and resets the picture to 0.
      runFrame();
      EXPECT_TRUE(flagOff(slot1.exploding)) << "over after fifteen pictures";
      EXPECT_EQ(slot1.explosionFrame, 0);
    }
  }
}

// With the fade running, it drops by 10 per frame from frame 50 onward: 90 after 50 frames, 70
// after 52. Holding the fade keeps it at 100 while the break-up counter still counts up to 52.
// "Test Explosion" keeps the counter at 0 and restarts the explosion.
TEST_F(ExplosionsTest, ABrokenUpSlotFadesFromItsFiftiethFrameUnlessTheFadeIsHeld) {
  struct Case {
    const char* name;
    bool fadeHeld;
    bool testExplosion;
    float fadeAfter50;
    float fadeAfter52;
    float counterAfter52;
  };
  const Case cases[] = {
      {"fading", false, false, 90.0f, 70.0f, 52.0f},
      {"\"Enable Fade\" off", true, false, 100.0f, 100.0f, 52.0f},
      {"\"Test Explosion\" on", false, true, 100.0f, 100.0f, 0.0f},
  };
  for (int passes : kPassCounts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(passes) + " passes");
      freshScene(passes);
      Effects& fx = scene->effects;
      fx.breakUpOn = kFlagOn;
      fx.fadeHold = c.fadeHeld ? kFlagOn : kFlagOff;
      fx.testExplosion = c.testExplosion ? kFlagOn : kFlagOff;
      ModelSlot& slot1 = scene->slots[0];
      slot1.slotHit = kFlagOn;
      // The first frame turns the hit into a break-up, and 48 more frames make 49 frames in which
      // the slot is still whole.
      runFrame();
      EXPECT_TRUE(flagOn(slot1.breakingUp));
      runFrames(48);
      EXPECT_EQ(slot1.fade, 100.0f) << "whole for 49 frames";
      runFrame();
      EXPECT_EQ(slot1.fade, c.fadeAfter50);
      runFrames(2);
      EXPECT_EQ(slot1.fade, c.fadeAfter52);
      EXPECT_EQ(slot1.breakUpCounter, c.counterAfter52);
      if (c.testExplosion) {
        EXPECT_TRUE(flagOn(slot1.exploding)) << "explodes again and again";
      }
    }
  }
}

TEST_F(ExplosionsTest, TheSpriteIsAddedOntoThePictureFromTheChosenSequence) {
  // Both sequences are filled with one solid colour each, so whichever picture frame 1 shows, the
  // expected sum with the blue background is fixed: red gives (255, 0, 255) and green gives (0,
  // 255, 255).
  const TextureName red = solidTexture(255, 0, 0);
  const TextureName green = solidTexture(0, 255, 0);
  struct Case {
    const char* name;
    bool type1;
    bool type2;
    Rgb want;
  };
  const Case cases[] = {
      {"\"Explosion 1\"", true, false, {255, 0, 255}},
      {"\"Explosion 2\"", false, true, {0, 255, 255}},
      {"both: \"Explosion 2\" wins", true, true, {0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshScene(1);
    Effects& fx = scene->effects;
    for (int i = 0; i < kExplosionPictures; ++i) {
      fx.explosionSequenceA[i] = red;
      fx.explosionSequenceB[i] = green;
    }
    fx.explosionType1 = c.type1 ? kFlagOn : kFlagOff;
    fx.explosionType2 = c.type2 ? kFlagOn : kFlagOff;
    scene->slots[0].slotHit = kFlagOn;
    runFrame();
    // The tolerance of 8 per channel allows for small blending and filtering differences.
    expectPixelNear(kWidth / 2, kHeight / 2, c.want, 8, "the sprite on the blue background");
  }

  // Without bullets no slot explodes.
  freshScene(1);
  // With bullets off, the hit is never consumed. The background stays pure blue and `slotHit` is
  // still set afterwards.
  scene->effects.bulletsOn = kFlagOff;
  scene->slots[0].slotHit = kFlagOn;
  runFrame();
  expectPixelNear(kWidth / 2, kHeight / 2, {0, 0, 255}, 8, "nothing without bullets");
  EXPECT_TRUE(flagOn(scene->slots[0].slotHit)) << "the hit waits";
}

// Speed 100 keeps the explosion running far longer than the 10 frames sampled here (17 drawings
// per picture). The x offset grows by 50 × 0.02 = 1 per drawing, reaching 10, while the y offset
// stays 0 because its drift is 0.
TEST_F(ExplosionsTest, TheDriftMovesEveryLaterSpriteFurther) {
  Effects& fx = scene->effects;
  fx.explosionDrift[0] = 50.0f;
  fx.explosionSpeed = 100.0f;  // a long explosion
  scene->slots[0].slotHit = kFlagOn;
  runFrames(10);
  EXPECT_FLOAT_EQ(fx.explosionOffset[0], 10.0f) << "50 x 0.02 per drawing";
  EXPECT_EQ(fx.explosionOffset[1], 0.0f);
}

// Slot 1 alone is hit, yet the follow-up burst counter moves by one for each of the three shown
// slots in a frame: 3 on the first burst frame and 6 on the next. Drawing the burst at slots 2 and
// 3 does not make them explode.
TEST_F(ExplosionsTest, FollowUpBurstsAppearAtEveryShownSlot) {
  Effects& fx = scene->effects;
  fx.explosionType3 = kFlagOn;
  for (int k = 1; k < 3; ++k) scene->slots[k].slotShown = kFlagOn;
  scene->slots[0].slotHit = kFlagOn;
  // These 11 frames leave slot 1 on picture 11. This relies on the default speed giving one
  // drawing per picture.
  runFrames(11);
  ASSERT_EQ(scene->slots[0].explosionFrame, 11);
  EXPECT_TRUE(flagOff(fx.secondBurst)) << "not before picture 12";
  runFrame();
  ASSERT_TRUE(flagOn(fx.secondBurst));
  // Slot 1 started it and drew it; slots 2 and 3 drew it too in the same frame.
  EXPECT_EQ(fx.secondBurstFrame, 3);
  runFrame();
  EXPECT_EQ(fx.secondBurstFrame, 6);
  EXPECT_TRUE(flagOff(scene->slots[1].exploding)) << "only slot 1 was hit";
}

TEST_F(ExplosionsTest, KeyFireBurstsReplayAtTheFramesTheyWereRecorded) {
  SceneState& s = *scene;
  Effects& fx = s.effects;
  // Pressing before the loop starts recording at frame 0. The presses at frames 20 and 40 start
  // the second and third bursts.
  s.effects.bulletsOn = kFlagOff;  // key fire works without bullets
  s.slotsShared.bannerTexture = solidTexture(0, 255, 0);
  std::vector<bool> recorded;
  pressKeyFire(s);
  for (int f = 0; f < 60; ++f) {
    if (f == 20 || f == 40) pressKeyFire(s);
    runFrame();
    // One entry is kept per frame: whether a burst was showing then. It serves as the reference
    // for the frame-by-frame replay check below.
    recorded.push_back(flagOn(fx.keyFireBurst));
  }
  expectPixelNear(kWidth / 2, 3, {0, 255, 0}, 8, "the banner while recording");
  // Three bursts; each ends as its fifteenth picture is drawn.
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), true), 3 * 14);
  EXPECT_EQ(fx.keyFireIndex, 60);
  EXPECT_EQ(fx.keyFireClicks, 3.0f);

  // Space held for exactly one frame switches from recording to replaying and rewinds the index to
  // 0.
  shell.keys[keys::kSpace] = true;
  runFrame();
  shell.keys[keys::kSpace] = false;
  EXPECT_TRUE(flagOff(fx.keyFireRecording));
  EXPECT_TRUE(flagOn(fx.keyFireReplaying));
  EXPECT_EQ(fx.keyFireIndex, 0) << "the replay starts from the first frame";

  for (int f = 0; f < 60; ++f) {
    runFrame();
    // Frame f of the replay must match frame f of the recording, so the bursts fall on frames 0,
    // 20 and 40 again.
    EXPECT_EQ(flagOn(fx.keyFireBurst), recorded[f]) << "frame " << f;
  }
  expectPixelNear(kWidth / 2, 3, {0, 0, 255}, 8, "no banner while replaying");

  pressResetKeyfire(s);
  EXPECT_TRUE(flagOff(fx.keyFireReplaying));
  // Entry 25 lay inside the second burst (frames 20 to 33), so it was non-zero before the reset; 0
  // here shows the table was cleared.
  EXPECT_EQ(fx.keyFireTable[25], 0.0);
}

TEST_F(ExplosionsTest, TheKeyFireTableIsNeverReadOrWrittenPastItsEnd) {
  Effects& fx = scene->effects;
  // The switch behind the table would take a write past its end.
  fx.bulletsOn = kFlagOn;
  pressKeyFire(*scene);
  // Starting at the last entry, two frames are enough to fill the table. `bulletsOn` keeping its
  // value shows that no write landed beyond the last entry.
  fx.keyFireIndex = kKeyFireFrames - 1;
  fx.keyFireBurst = kFlagOff;
  runFrames(2);
  EXPECT_EQ(fx.bulletsOn, kFlagOn);
  EXPECT_TRUE(flagOff(fx.keyFireRecording)) << "a full table ends the recording";
  EXPECT_TRUE(flagOn(fx.keyFireReplaying));

  // In replay from the last entry, the first frame wraps the index back to 0 and the second
  // advances it to 1.
  fx.keyFireIndex = kKeyFireFrames - 1;
  runFrames(2);
  EXPECT_EQ(fx.keyFireIndex, 1) << "the replay goes round the table";
}

}  // namespace
}  // namespace vantorix
