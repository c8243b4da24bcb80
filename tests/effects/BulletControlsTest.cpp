// What the "Bullets" page's controls do to the scene, without widgets or GL.
#include "effects/BulletControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "assets/ChunkBuilder.h"
#include "assets/ModelData.h"
#include "export/VideoProbe.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

class BulletControlsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SceneState> scene = makeSceneState();
  HeadlessShell shell;
};

TEST_F(BulletControlsTest, TheTargetNamesTheSlotEveryChoiceAppliesTo) {
  struct Case {
    float target;
    int slot;
  };
  // 1.0 or less is model 1; 2 to 8 their models; anything else no radio stores names none.
  const Case cases[] = {{-3.0f, 0}, {0.0f, 0},  {1.0f, 0},  {2.0f, 1}, {5.0f, 4},
                        {8.0f, 7},  {1.5f, -1}, {9.0f, -1}, {NAN, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    scene->effects.bulletTarget = c.target;
    EXPECT_EQ(bulletTargetSlot(*scene), c.slot);
  }

  for (int model = 1; model <= 8; ++model) {
    chooseBulletTarget(*scene, model);
    EXPECT_EQ(scene->effects.bulletTarget, model == 1 ? 0.0f : float(model));
    EXPECT_EQ(bulletTargetSlot(*scene), model - 1);
  }

  // The type list asks for the type in the target slot only.
  chooseBulletTarget(*scene, 3);
  const float requests[] = {2.0f, 4.0f, 6.0f, 8.0f, 10.0f};
  for (int item = 0; item < 5; ++item) {
    chooseBulletType(*scene, item);
    EXPECT_EQ(scene->slots[2].bulletChoiceRequest, requests[item]) << "item " << item;
  }
  chooseBulletType(*scene, 5);
  EXPECT_EQ(scene->slots[2].bulletChoiceRequest, 10.0f) << "no sixth type";
  for (int k : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(scene->slots[k].bulletChoiceRequest, 0.0f);
  scene->effects.bulletTarget = 1.5f;
  chooseBulletType(*scene, 0);
  EXPECT_EQ(scene->slots[0].bulletChoiceRequest, 0.0f) << "a target no radio names";
}

TEST_F(BulletControlsTest, SwitchesToggleWithTheirCounters) {
  Effects& fx = scene->effects;
  pressBulletsButton(*scene);
  EXPECT_STREQ(bulletsButtonCaption(*scene), "Bullets On");
  pressBulletsButton(*scene);
  EXPECT_STREQ(bulletsButtonCaption(*scene), "Bullets Off");
  EXPECT_TRUE(flagOff(fx.bulletsOn));

  // "Enable Fade" is ticked while the fade is not held.
  EXPECT_TRUE(bulletSwitchTicked(*scene, BulletSwitch::EnableFade));
  pressBulletSwitch(*scene, BulletSwitch::EnableFade);
  EXPECT_TRUE(flagOn(fx.fadeHold));
  EXPECT_FALSE(bulletSwitchTicked(*scene, BulletSwitch::EnableFade));

  // "Test Explosion" starts slot 1's explosion, and stops it again.
  pressBulletSwitch(*scene, BulletSwitch::TestExplosion);
  EXPECT_TRUE(flagOn(fx.testExplosion));
  EXPECT_TRUE(flagOn(scene->slots[0].slotHit));
  EXPECT_TRUE(flagOn(scene->slots[0].exploding));
  pressBulletSwitch(*scene, BulletSwitch::TestExplosion);
  EXPECT_TRUE(flagOff(fx.testExplosion));
  EXPECT_TRUE(flagOff(scene->slots[0].slotHit));
  EXPECT_TRUE(flagOff(scene->slots[0].exploding));

  // A switch that is on from the start (a scene file) goes off with the first click once
  // the page has shown it.
  fx.explosionType2 = kFlagOn;
  fx.explosionType2Clicks = 0.0f;
  syncBulletCounters(*scene);
  pressBulletSwitch(*scene, BulletSwitch::Explosion2);
  EXPECT_TRUE(flagOff(fx.explosionType2));
}

TEST_F(BulletControlsTest, SlidersStoreTheirPositionsAndShowTheFieldsWithinTheirRanges) {
  BulletSliderPositions moved{};
  moved.bulletSpeed = 37;
  moved.explosionSize = 5;
  moved.explosionSpeed = 100;
  moved.breakUpSpeed = 3;
  moved.drift[0] = -360;
  moved.drift[1] = 12;
  moved.drift[2] = 360;
  moveBulletSliders(*scene, moved);
  const Effects& fx = scene->effects;
  EXPECT_EQ(fx.bulletSpeed, 37.0f);
  EXPECT_EQ(fx.bulletSpeedCopy, 37.0f);
  EXPECT_EQ(fx.explosionSize, 5.0f);
  EXPECT_EQ(fx.explosionSpeed, 100.0f);
  EXPECT_EQ(fx.breakUpSpeed, 3.0f);
  EXPECT_EQ(fx.explosionDrift[0], -360.0f);
  EXPECT_EQ(driftShown(*scene, 1), 12);

  // Values from elsewhere (a scene file) show at the slider's end, truncated toward zero.
  scene->effects.bulletSpeed = 250.0f;
  scene->effects.explosionSize = -4.0f;
  scene->effects.explosionSpeed = std::numeric_limits<float>::quiet_NaN();
  scene->effects.breakUpSpeed = 1.9f;
  scene->effects.explosionDrift[0] = -7.6f;
  scene->effects.explosionDrift[1] = 1e30f;
  const BulletSliderPositions p = bulletSliderPositions(*scene);
  EXPECT_EQ(p.bulletSpeed, 100);
  EXPECT_EQ(p.explosionSize, 0);
  EXPECT_EQ(p.explosionSpeed, 0);
  EXPECT_EQ(p.breakUpSpeed, 1);
  EXPECT_EQ(p.drift[0], -7);
  EXPECT_EQ(p.drift[1], 360);
  EXPECT_EQ(driftShown(*scene, 0), -7);
  EXPECT_EQ(scene->effects.bulletSpeed, 250.0f) << "showing changes nothing";

  // The hidden sizes: only "Small" leaves hit testing on.
  for (int size = 0; size < 7; ++size) {
    chooseHitTestSize(*scene, size);
    EXPECT_EQ(scene->effects.hitTestMode, 2.0f * size);
  }
  chooseHitTestSize(*scene, 7);
  EXPECT_EQ(scene->effects.hitTestMode, 12.0f);
}

TEST_F(BulletControlsTest, TheModelChooserLoadsOnlyAConfirmedFileThatReads) {
  testing::ScratchFolder folder;
  const std::string bulletFile = folder.file("Dart.3ds");
  {
    using namespace test3ds;
    const std::vector<uint8_t> bytes =
        mainChunk({version(3), meshData({meshVersion(), squareObject("Dart")})}).bytes();
    std::ofstream(bulletFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ModelStore store;
  const int record = store::kFirstBullet + 4;
  chooseBulletTarget(*scene, 5);
  shell.deckOpen = true;

  // Cancelled: nothing loads, and the deck comes back.
  pressLoadBulletModel(*scene, &shell);
  EXPECT_TRUE(flagOn(scene->effects.bulletModelRequest));
  serveBulletModelChooser(*scene, store, shell);
  EXPECT_TRUE(flagOff(scene->effects.bulletModelRequest));
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].filter, "3DS Files (*.3ds)|*.*|All Files (*.*)|*.*||");
  EXPECT_EQ(shell.fileRequests[0].defaultExtension, "3ds");
  EXPECT_EQ(shell.fileRequests[0].initialName, "*3ds");
  EXPECT_EQ(store.record(record).objectCount, 0);
  EXPECT_EQ(shell.events,
            (std::vector<std::string>{"deck:hide", "chooser:Choose Files", "deck:show"}));

  // Confirmed and readable.
  pressLoadBulletModel(*scene, &shell);
  shell.fileAnswers.push_back({true, bulletFile});
  serveBulletModelChooser(*scene, store, shell);
  const int objects = store.record(record).objectCount;
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(scene->slots[4].bulletModelPath, bulletFile) << "kept for the scene file";
  EXPECT_EQ(scene->slots[4].bulletModelPathLength, float(bulletFile.size()));

  // Confirmed but unreadable: the bullet stays, and the loader says why.
  pressLoadBulletModel(*scene, &shell);
  shell.fileAnswers.push_back({true, "Models/NoSuchBullet.3ds"});
  serveBulletModelChooser(*scene, store, shell);
  EXPECT_EQ(store.record(record).objectCount, objects);
  EXPECT_EQ(scene->slots[4].bulletModelPath, bulletFile);
  EXPECT_FALSE(shell.messages.empty());

  // The chooser opens only for a raised request.
  const size_t asked = shell.fileRequests.size();
  serveBulletModelChooser(*scene, store, shell);
  serveBulletTextureChooser(*scene, shell);
  EXPECT_EQ(shell.fileRequests.size(), asked);
}

}  // namespace
}  // namespace vantorix
