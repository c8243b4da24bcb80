// Bullets through whole frames: F fires from a flown slot, the shot flies on and is tested
// against the slots' triangle shapes where the slots are drawn (scaled and turned with them),
// the shots are recorded with the flight and replayed with it, and a shot track never runs
// past its end.
#include "effects/Bullets.h"

#include "effects/BulletControls.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "animation/Timeline.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "assets/PictureFixtures.h"
#include "export/VideoProbe.h"
#include "models/ModelPageHandlers.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

constexpr int kShooter = 0;
constexpr int kTarget = 1;
constexpr int kFarAway = 1000000;  // distance of the ring entries a test does not fire

class BulletsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    buildCollisionShapes(shapes, 25.0f);
    frame->store = store.get();
    SetUpScene();
  }

  // A scene of its own for each case (after replaceScene).
  void SetUpScene() {
    frame->shapes = &shapes;
    SceneState& s = *scene;
    s.view.keyframesDialogCreated = kFlagOn;
    s.view.startupFrameCounter = 6.0f;
    s.environment.skyBoxOn = kFlagOff;
    s.camera.maxHeadingStep = s.camera.maxPitchStep = 5.0f;
    s.effects.bulletsOn = kFlagOn;
    s.effects.hitTestMode = 2.0f;
    s.effects.bulletSpeed = 0.0f;  // one unit a frame: no shot jumps over a face
  }

  // Slot `slot` shown at `z` on the line of fire.
  void showTarget(int slot, float z) {
    ModelSlot& t = scene->slots[slot];
    t.slotShown = kFlagOn;
    t.position[0] = t.position[1] = 0.0f;
    t.position[2] = z;
  }

  // The shooter flies from the origin with its other ring entries far off, so that only the
  // shot the test fires can hit.
  void flyShooter(float heading) {
    SceneState& s = *scene;
    s.camera.headingDegrees = heading;
    flyModel(s, kShooter);
    for (Bullet& b : s.slots[kShooter].bulletRing.bullets) b.distance = kFarAway;
  }

  // A hit shows as the hit switch until the slot's explosion step turns it into its sprite.
  bool wasHit(int slot) const {
    return flagOn(scene->slots[slot].slotHit) || flagOn(scene->slots[slot].exploding);
  }

  // F for one frame, then frames until `slot` is hit; the frame of the hit (counting the
  // frame of the shot as 1), or 0 when none came within `frames`. Every slot hit meanwhile is
  // marked in `hitSeen`.
  int fireAndWatch(int slot, int frames) {
    for (bool& seen : hitSeen) seen = false;
    shell.keys['F'] = true;
    for (int f = 1; f <= frames; ++f) {
      runFrame();
      shell.keys['F'] = false;
      for (int k = 0; k < kModelSlotCount; ++k) hitSeen[k] = hitSeen[k] || wasHit(k);
      if (wasHit(slot)) return f;
    }
    return 0;
  }

  bool hitSeen[kModelSlotCount] = {};

  std::unique_ptr<ModelStore> store;
  CollisionShapes shapes;
};

// The target stands with its point down (rotation x 90), so the shot meets a face of its
// pyramid at the middle of its height, where the pyramid is half as wide as its base: 12.5
// units before the target's centre, or 25 where the target is stretched along the line of
// fire. The shot flies one unit a frame and is tested a frame after it is placed.
TEST_F(BulletsTest, AShotHitsTheTargetWhereItsTrianglesAre) {
  struct Case {
    const char* name;
    float rotationY;
    float scale[3];
    int hitFrame;
  };
  const Case cases[] = {
      {"face on", 0.0f, {0.0f, 0.0f, 0.0f}, 89},
      {"stretched along the line of fire", 0.0f, {0.0f, 0.0f, 10.0f}, 77},
      {"turned a quarter and stretched across it", 90.0f, {0.0f, 0.0f, 10.0f}, 89},
      {"turned a quarter and stretched along it", 90.0f, {10.0f, 0.0f, 0.0f}, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replaceScene();
    SetUpScene();
    showTarget(kTarget, -100.25f);
    ModelSlot& aim = scene->slots[kTarget];
    aim.rotation[0] = 90.0f;
    aim.rotation[1] = c.rotationY;
    for (int axis = 0; axis < 3; ++axis) aim.scale[axis] = c.scale[axis];
    flyShooter(0.0f);
    EXPECT_EQ(fireAndWatch(kTarget, 100), c.hitFrame);
  }
}

TEST_F(BulletsTest, AShotPastTheTargetHitsNothing) {
  showTarget(kTarget, -100.25f);
  scene->slots[kTarget].rotation[0] = 90.0f;
  // The shooter itself and a hidden slot on the line of fire (whose shape was never placed)
  // are never hit either. The shot leaves from inside the shooter, which flies turned a
  // quarter, so that the shot crosses one of its faces on the way out.
  scene->slots[kShooter].slotShown = kFlagOn;
  scene->slots[kShooter].flipRightState = flipStates::kOneQuarter;
  ModelSlot& hidden = scene->slots[2];
  hidden.position[0] = hidden.position[1] = 0.0f;
  hidden.position[2] = -60.0f;
  flyShooter(30.0f);
  EXPECT_EQ(fireAndWatch(kTarget, 100), 0);
  EXPECT_FALSE(hitSeen[kShooter]);
  EXPECT_FALSE(hitSeen[2]);

  // Aimed at it, the same shot hits.
  replaceScene();
  SetUpScene();
  showTarget(kTarget, -100.25f);
  scene->slots[kTarget].rotation[0] = 90.0f;
  scene->slots[kShooter].slotShown = kFlagOn;
  scene->slots[kShooter].flipRightState = flipStates::kOneQuarter;
  flyShooter(0.0f);
  EXPECT_GT(fireAndWatch(kTarget, 100), 0);
  EXPECT_FALSE(hitSeen[kShooter]);
}

TEST_F(BulletsTest, NothingIsHitWithHitTestingOrBulletsOff) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "hit test mode 4" : "bullets off");
    replaceScene();
    SetUpScene();
    showTarget(kTarget, -100.25f);
    scene->slots[kTarget].rotation[0] = 90.0f;
    flyShooter(0.0f);
    if (mode == 0) scene->effects.hitTestMode = 4.0f;
    if (mode == 1) scene->effects.bulletsOn = kFlagOff;
    EXPECT_EQ(fireAndWatch(kTarget, 100), 0);
    if (mode == 1) {
      EXPECT_TRUE(flagOff(scene->slots[kShooter].bulletRing.bulletsShown)) << "nothing fired";
    }
  }
}

TEST_F(BulletsTest, HeldFShootsEveryThirdFrameAroundTheRing) {
  SceneState& s = *scene;
  BulletRing& ring = s.slots[kShooter].bulletRing;
  // F does nothing while no slot is flown.
  shell.keys['F'] = true;
  runFrame();
  EXPECT_EQ(ring.ringIndex, 0);
  EXPECT_TRUE(flagOff(ring.bulletsShown));

  flyModel(s, kShooter);
  const int expected[] = {1, 1, 1, 2, 2, 2, 3};
  for (int f = 0; f < 7; ++f) {
    runFrame();
    EXPECT_EQ(ring.ringIndex, expected[f]) << "frame " << f + 1;
  }
  EXPECT_TRUE(flagOn(ring.bulletsShown));
  EXPECT_TRUE(flagOn(ring.fireKeySeen));

  // The 31st shot takes entry 0 again.
  ring.ringIndex = kRingSize;
  ring.bullets[0].distance = 500;
  ring.shotCooldown = 0.0f;
  ring.cooldownCounter = 0.0f;
  runFrame();
  EXPECT_EQ(ring.ringIndex, 1);
  EXPECT_LT(ring.bullets[0].distance, 5) << "entry 0 left the muzzle again";
}

TEST_F(BulletsTest, ShotsReplayAsRecordedAndLoop) {
  SceneState& s = *scene;
  FlightPath& path = s.flightPaths[kShooter];
  BulletRing& ring = s.slots[kShooter].bulletRing;
  s.effects.bulletSpeed = 4.0f;
  flyModel(s, kShooter);
  shell.keys['F'] = true;
  shell.keys[keys::kLeft] = true;  // the shots leave in changing directions
  for (int f = 0; f < 4; ++f) runFrame();
  shell.keys['F'] = false;
  shell.keys[keys::kLeft] = false;
  shell.keys[keys::kSpace] = true;
  runFrame();
  shell.keys[keys::kSpace] = false;
  constexpr int kFrames = 5;
  ASSERT_EQ(path.shotCount, kFrames * kRingSize) << "thirty entries a flown frame";
  EXPECT_TRUE(flagOn(path.shotPlaying));
  EXPECT_TRUE(flagOff(path.shotRecording));
  EXPECT_EQ(path.shotIndex, 0);

  for (int j = 0; j < 2 * kFrames; ++j) {
    runFrame();
    const int first = (j % kFrames) * kRingSize;
    SCOPED_TRACE("replay frame " + std::to_string(j));
    for (int c = 1; c < kRingSize; ++c) {
      EXPECT_EQ(ring.bullets[c].distance, static_cast<int32_t>(path.channels[4][first + c]));
      EXPECT_EQ(ring.bullets[c].heading, static_cast<float>(path.channels[7][first + c]));
    }
    EXPECT_EQ(ring.bullets[0].distance, 0) << "the entry at the ring position sits on the muzzle";
    EXPECT_EQ(ring.muzzle[2], static_cast<float>(path.channels[2][first + kRingSize - 1]));
  }
}

TEST_F(BulletsTest, WhileTheTimelinePlaysItsFrameReplaysOneMoreEntryPerRing) {
  SceneState& s = *scene;
  flyModel(s, kShooter);
  shell.keys['F'] = true;
  runFrame();
  shell.keys['F'] = false;
  shell.keys[keys::kSpace] = true;
  runFrame();
  shell.keys[keys::kSpace] = false;
  FlightPath& path = s.flightPaths[kShooter];
  ASSERT_EQ(path.shotCount, 2 * kRingSize);

  AddKey(s, 0);
  AddKey(s, 30);
  PlayTimeline(s);
  runFrame();
  // The bullet pass after the frame's passes, then the timeline frame's single pass.
  EXPECT_EQ(path.shotIndex, kRingSize + 1);
  EXPECT_EQ(s.slots[kShooter].bulletRing.bullets[0].pitch,
            static_cast<float>(path.channels[6][kRingSize]));
}

TEST_F(BulletsTest, AShotTrackNeverRunsPastItsEnd) {
  SceneState& s = *scene;
  FlightPath& path = s.flightPaths[kShooter];
  flyModel(s, kShooter);

  // At the limit the flight ends by itself: the shots and the flight replay, and the camera
  // goes back to where the flight started.
  path.shotIndex = kShotTrackLimit - kRingSize;
  runFrame();
  EXPECT_EQ(path.shotIndex, 0);
  EXPECT_EQ(path.shotCount, kShotTrackLimit);
  EXPECT_TRUE(flagOn(path.shotTrackFull));
  EXPECT_TRUE(flagOn(path.shotPlaying));
  EXPECT_TRUE(flagOff(s.slots[kShooter].flying));
  EXPECT_TRUE(flagOn(s.slots[kShooter].flightPlaying));

  // Even a track already past the limit takes nothing beyond its last entry. A write past one
  // channel's end would land on the next channel's first entry.
  flyModel(s, kShooter);
  path.shotIndex = kFlightEntries - 10;
  for (int channel = 1; channel < kFlightChannels; ++channel) path.channels[channel][0] = 555.0;
  runFrame();
  for (int channel = 1; channel < kFlightChannels; ++channel)
    EXPECT_EQ(path.channels[channel][0], 555.0) << "channel " << channel;
  EXPECT_EQ(path.shotCount, kFlightEntries) << "the flight ended with a full track";
  EXPECT_TRUE(flagOff(s.slots[kShooter].flying));

  // A replay never reads past its entries, whatever count it was given.
  path.shotCount = kFlightEntries + 100;
  path.shotIndex = kFlightEntries - 5;
  runFrame();
  EXPECT_GE(path.shotIndex, 0);
  EXPECT_LT(path.shotIndex, kFlightEntries);
}

TEST_F(BulletsTest, BulletTypesLoadIntoTheChosenSlotOnlyWithBulletsOn) {
  SceneState& s = *scene;
  s.effects.bulletsOn = kFlagOff;
  s.slots[2].bulletChoiceRequest = 10.0f;
  runFrame();
  EXPECT_EQ(s.slots[2].bulletChoiceRequest, 10.0f) << "waits for bullets on";
  if (!std::filesystem::exists("Models/PhotonTorpedo.3ds"))
    GTEST_SKIP() << "no generated catalogue in " << std::filesystem::current_path();

  // The catalogue's names are the program folder's; the test runs in the build folder.
  const std::filesystem::path here = std::filesystem::current_path();
  ASSERT_TRUE(loadBulletType(s, *store, shell, 2, 10.0f));
  std::filesystem::current_path(here);
  EXPECT_EQ(s.slots[2].bulletChoiceRequest, 0.0f);
  EXPECT_EQ(s.slots[2].bulletModelPath, "Models/PhotonTorpedo.3ds");
  EXPECT_EQ(s.slots[2].bulletModelPathLength, 24.0f);
  EXPECT_EQ(s.slots[2].bulletTexturePath, "Textures/Yellow.jpg");
  EXPECT_NE(s.slots[2].bulletTexture, 0u);
  EXPECT_GT(store->record(store::kFirstBullet + 2).objectCount, 0);
  EXPECT_EQ(store->record(store::kFirstBullet + 3).objectCount, 0) << "slot 4 keeps its own";
  EXPECT_FALSE(loadBulletType(s, *store, shell, 2, 3.0f)) << "3 names no type";

  // A mesh that is not there keeps the bullet the slot had, and says so.
  const int objects = store->record(store::kFirstBullet + 2).objectCount;
  EXPECT_TRUE(loadUserBulletModel(s, *store, shell, 2, "no/such/bullet.3ds") == false);
  EXPECT_EQ(store->record(store::kFirstBullet + 2).objectCount, objects);
  EXPECT_EQ(s.slots[2].bulletModelPath, "Models/PhotonTorpedo.3ds");
  EXPECT_FALSE(shell.messages.empty());
}

TEST_F(BulletsTest, TheTextureChooserReplacesTheTargetsTextureOnlyWithAPictureThatLoads) {
  testing::ScratchFolder folder;
  const std::string picture = folder.file("Tracer.png");
  {
    const std::vector<uint8_t> bytes = testimage::png(2, 2, std::vector<uint8_t>(12, 200));
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  SceneState& s = *scene;
  chooseBulletTarget(s, 2);
  const TextureName before = s.slots[1].bulletTexture;
  for (bool accepted : {false, true}) {
    pressLoadBulletTexture(s, &shell);
    shell.fileAnswers.push_back({accepted, accepted ? folder.file("none.png") : picture});
    serveBulletTextureChooser(s, shell);
  }
  EXPECT_EQ(s.slots[1].bulletTexture, before) << "cancelled, then a picture that is not there";
  EXPECT_EQ(shell.fileRequests.back().filter, "Texture Files (*.jpg)|*.*|All Files (*.*)|*.*||");

  pressLoadBulletTexture(s, &shell);
  shell.fileAnswers.push_back({true, picture});
  serveBulletTextureChooser(s, shell);
  EXPECT_NE(s.slots[1].bulletTexture, before);
  EXPECT_EQ(s.slots[1].bulletTexturePath, picture);
  EXPECT_EQ(s.slots[1].bulletTexturePathLength, float(picture.size()));
  EXPECT_EQ(s.slots[0].bulletTexturePath, "") << "slot 1 keeps its own";
}

}  // namespace
}  // namespace vantorix
