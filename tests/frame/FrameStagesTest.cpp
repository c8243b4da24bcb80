// The stage table against the frame order written out by hand, and time across the
// anti-aliasing passes: a frame drawn in 8 passes moves the scene exactly as far as one drawn
// in 1 pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "frame/FramePipeline.h"
#include "frame/FrameStages.h"
#include "render/PassLoop.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

using Trace = std::vector<std::string>;

// One slot's steps in its place in the main pass: drawn, its hit shape placed where it was
// drawn, its explosion, its flight sample and mesh, its requests.
void addSlotSteps(Trace& t, int slot) {
  const std::string k = std::to_string(slot);
  for (const char* step :
       {"slot:", "slotShape:", "explosion:", "flightSample:", "flightMesh:", "slotRequests:"}) {
    t.push_back(step + k);
  }
}

// The main pass with every condition true (all slots shown and flown, bullets on and hit
// testing on), written from the frame's description rather than from the table.
Trace mainPassOrder() {
  Trace t = {"motionBlurCapture", "motionBlurRequest",
             "radialBlur",        "skyBox",
             "skyBoxRequests",    "tunnel",
             "terrain",           "terrainRequests",
             "planets",           "flightWindow",
             "wireframe"};
  addSlotSteps(t, 1);
  t.push_back("addOnPart:1");
  t.push_back("addOnPart:2");
  t.push_back("keyFire");
  t.push_back("keyFireBanner");
  for (int slot = 2; slot <= 8; ++slot) addSlotSteps(t, slot);
  for (int set = 1; set <= 2; ++set) {
    t.push_back("staticSet:" + std::to_string(set));
    t.push_back("staticSetRequests:" + std::to_string(set));
  }
  t.push_back("blurComposite");
  for (int slot = 1; slot <= 8; ++slot) t.push_back("fire:" + std::to_string(slot));
  return t;
}

// The timeline frame draws the same picture without flight window, flight meshes, file
// choosers or slot requests; the static sets keep their catalogue requests (served as drawn).
// The add-on parts follow slot 1 in both.
Trace timelinePassOrder() {
  Trace t = {"motionBlurCapture", "radialBlur", "skyBox",   "tunnel",
             "terrain",           "planets",    "wireframe"};
  for (int slot = 1; slot <= 8; ++slot) {
    for (const char* step : {"slot:", "slotShape:", "explosion:"})
      t.push_back(step + std::to_string(slot));
    if (slot == 1) {
      for (const char* step : {"addOnPart:1", "addOnPart:2", "keyFire"}) t.push_back(step);
    }
  }
  t.push_back("staticSet:1");
  t.push_back("staticSet:2");
  t.push_back("blurComposite");
  for (int slot = 1; slot <= 8; ++slot) t.push_back("fire:" + std::to_string(slot));
  return t;
}

class FrameStagesTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    scene->view.keyframesDialogCreated = kFlagOn;
    scene->environment.skyBoxOn = kFlagOff;
  }

  // The slot shapes are placed only where there are shapes and models to place.
  void withShapesAndModels() {
    store = std::make_unique<ModelStore>();
    buildCollisionShapes(shapes, 25.0f);
    frame->store = store.get();
    frame->shapes = &shapes;
  }

  Trace passTrace(PassKind kind) {
    trace.clear();
    frame->trace = &trace;
    runFrameStages(*frame, kind);
    return trace;
  }

  std::unique_ptr<ModelStore> store;
  CollisionShapes shapes;
};

TEST_F(FrameStagesTest, PassesFollowTheFrameOrder) {
  withShapesAndModels();
  scene->effects.bulletsOn = kFlagOn;
  scene->effects.hitTestMode = 2.0f;
  for (ModelSlot& s : scene->slots) {
    s.slotShown = kFlagOn;
    s.flying = kFlagOn;
  }
  for (AddOnPart& part : scene->addOnParts.parts) part.partShown = kFlagOn;
  EXPECT_EQ(passTrace(PassKind::Main), mainPassOrder());
  EXPECT_EQ(passTrace(PassKind::Timeline), timelinePassOrder());

  scene->timelinePlaying = true;
  const Trace kept = {"skyBoxRequests", "slotRequests:1", "keyFireBanner"};
  EXPECT_EQ(passTrace(PassKind::Main), kept) << "the main pass while the timeline draws";
}

TEST_F(FrameStagesTest, TableRowsAreWellFormed) {
  int count = 0;
  const FrameStage* stages = frameStages(count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    const FrameStage& s = stages[i];
    SCOPED_TRACE(s.name);
    EXPECT_NE(s.work, 0) << "a stage does something";
    EXPECT_NE(s.runs & (kInMainPass | kInTimelinePass), 0) << "a stage runs in some pass";
    if (s.over == StageOver::Frame) {
      EXPECT_NE(s.run, nullptr);
      EXPECT_EQ(s.runAt, nullptr);
    } else {
      EXPECT_EQ(s.run, nullptr);
      EXPECT_NE(s.runAt, nullptr);
    }
    if (s.runs & kInLastPassOnly) {
      EXPECT_TRUE(s.work & kAdvancesTime);
    }
    if (s.runs & kWhileTimelinePlays) {
      EXPECT_TRUE(s.runs & kInMainPass);
    }
    if (s.work & kPlacesShapes) {
      EXPECT_FALSE(s.work & kDraws) << "a drawing stage starts from the seam, not the placement";
      ASSERT_GT(i, 0);
      EXPECT_STREQ(stages[i - 1].name, "slot") << "the placement is the slot's";
    }
  }
}

TEST_F(FrameStagesTest, LastPassStagesRunOncePerFrame) {
  scene->slots[2].flying = kFlagOn;
  scene->view.antiAliasOn = kFlagOn;
  scene->view.antiAliasSamples = 8;
  const Trace& t = runFrame();
  EXPECT_EQ(std::count(t.begin(), t.end(), "flightMesh:3"), 8);
  EXPECT_EQ(std::count(t.begin(), t.end(), "flightSample:3"), 1);
  const auto sample = std::find(t.begin(), t.end(), "flightSample:3");
  const auto lastPass = std::find(t.begin(), t.end(), "pass:7");
  EXPECT_LT(lastPass, sample) << "recorded in the last pass";
}

// ---- time across anti-aliasing passes ------------------------------------------------------

// Everything in the scene that moves with frames.
struct MovingState {
  float camera[3];
  float planetRotation[3];
  float planetPosition[3];
  float earthCloudAngle;
  float terrainRotation[3];
  float terrainPosition[3];
  float tunnelPhase;
  float breakUpAngle;
  // Bullets, explosions, key fire and a flight.
  int32_t explosionFrame;
  float explosionTimer;
  float breakUpCounter;
  float fade;
  float explosionOffset[3];
  int32_t bulletDistance[kRingSize];
  int32_t keyFireIndex;
  int32_t flightSamples;
  int32_t shotIndex;
};

MovingState movingState(const SceneState& s) {
  MovingState m{};
  for (int axis = 0; axis < 3; ++axis) {
    m.camera[axis] = s.camera.position[axis];
    m.planetRotation[axis] = s.environment.planetRotation[1][axis];
    m.planetPosition[axis] = s.environment.planetPosition[1][axis];
    m.terrainRotation[axis] = s.environment.terrainRotation[axis];
    m.terrainPosition[axis] = s.environment.terrainPosition[axis];
  }
  m.earthCloudAngle = s.environment.earthCloudAngle;
  m.tunnelPhase = s.environment.tunnelPhase;
  m.breakUpAngle = s.slots[0].breakUpAngle;
  m.explosionFrame = s.slots[0].explosionFrame;
  m.explosionTimer = s.slots[0].explosionTimer;
  m.breakUpCounter = s.slots[0].breakUpCounter;
  m.fade = s.slots[0].fade;
  for (int axis = 0; axis < 3; ++axis) m.explosionOffset[axis] = s.effects.explosionOffset[axis];
  for (int c = 0; c < kRingSize; ++c)
    m.bulletDistance[c] = s.slots[1].bulletRing.bullets[c].distance;
  m.keyFireIndex = s.effects.keyFireIndex;
  m.flightSamples = s.motionTracks[1].sampleIndex;
  m.shotIndex = s.flightPaths[1].shotIndex;
  return m;
}

void expectSameMotion(const MovingState& one, const MovingState& eight) {
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE("axis " + std::to_string(axis));
    EXPECT_FLOAT_EQ(one.camera[axis], eight.camera[axis]) << "camera";
    EXPECT_FLOAT_EQ(one.planetRotation[axis], eight.planetRotation[axis]) << "planet spin";
    EXPECT_FLOAT_EQ(one.planetPosition[axis], eight.planetPosition[axis]) << "planet drift";
    EXPECT_FLOAT_EQ(one.terrainRotation[axis], eight.terrainRotation[axis]) << "terrain spin";
    EXPECT_FLOAT_EQ(one.terrainPosition[axis], eight.terrainPosition[axis]) << "terrain drift";
  }
  EXPECT_FLOAT_EQ(one.earthCloudAngle, eight.earthCloudAngle) << "Earth's clouds";
  EXPECT_FLOAT_EQ(one.tunnelPhase, eight.tunnelPhase) << "tunnel";
  EXPECT_FLOAT_EQ(one.breakUpAngle, eight.breakUpAngle) << "break-up tumble";
  EXPECT_EQ(one.explosionFrame, eight.explosionFrame) << "explosion picture";
  EXPECT_FLOAT_EQ(one.explosionTimer, eight.explosionTimer) << "explosion timer";
  EXPECT_FLOAT_EQ(one.breakUpCounter, eight.breakUpCounter) << "break-up frames";
  EXPECT_FLOAT_EQ(one.fade, eight.fade) << "fade";
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_FLOAT_EQ(one.explosionOffset[axis], eight.explosionOffset[axis]) << "explosion drift";
  for (int c = 0; c < kRingSize; ++c)
    EXPECT_EQ(one.bulletDistance[c], eight.bulletDistance[c]) << "bullet " << c;
  EXPECT_EQ(one.keyFireIndex, eight.keyFireIndex) << "key-fire recording";
  EXPECT_EQ(one.flightSamples, eight.flightSamples) << "flight samples";
  EXPECT_EQ(one.shotIndex, eight.shotIndex) << "shot recording";
}

class FrameTimeTest : public FrameFixture {
 protected:
  static constexpr int kFrames = 4;

  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    // A three-object model for slot 1, so that the tumble turns each piece further.
    ModelData& model = store->record(store::kFirstSlot);
    ModelObject piece;
    piece.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    piece.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    piece.faces = {{{0, 1, 2}}};
    piece.vertexCount = 3;
    piece.faceCount = 1;
    model.objects = {piece, piece, piece};
    model.objectCount = 3;
  }

  // A scene in which everything that can move does, then kFrames frames of it.
  MovingState runMovingScene(int passes) {
    replaceScene();
    SceneState& s = *scene;
    s.view.keyframesDialogCreated = kFlagOn;
    s.view.startupFrameCounter = 6.0f;
    s.view.antiAliasOn = passes > 1 ? kFlagOn : kFlagOff;
    s.view.antiAliasSamples = passes;
    s.navigation.forwardSpeed = 3.0f;
    s.camera.maxHeadingStep = s.camera.maxPitchStep = 5.0f;
    Environment& env = s.environment;
    env.skyBoxOn = kFlagOn;
    env.planetShown[0] = kFlagOn;  // Earth, with its clouds
    env.earthCloudsOn = kFlagOn;
    env.planetShown[1] = kFlagOn;  // the Moon, spinning and drifting
    for (int axis = 0; axis < 3; ++axis) {
      env.planetSpin[1][axis] = 30.0f * (axis + 1);
      env.planetVelocity[1][axis] = 0.5f;
      env.terrainSpin[axis] = 3.0f;
      env.terrainVelocity[axis] = 7.0f;
    }
    env.terrainShown = kFlagOn;
    env.tunnelOn = kFlagOn;
    env.tunnelSpeed = 50.0f;
    ModelSlot& slot = s.slots[0];
    slot.slotShown = kFlagOn;
    s.effects.breakUpSpeed = 2.0f;
    // Slot 1 explodes and breaks up (close to its fade); slot 2 is flown and records shots
    // while its ring flies; the fire key records.
    Effects& fx = s.effects;
    fx.bulletsOn = kFlagOn;
    fx.bulletSpeed = 10.0f;
    fx.explosionSpeed = 12.0f;
    fx.explosionType1 = kFlagOn;
    fx.breakUpOn = kFlagOn;
    fx.explosionDrift[0] = 30.0f;
    slot.slotHit = kFlagOn;
    slot.breakingUp = kFlagOn;
    slot.breakUpCounter = 48.0f;
    fx.keyFireBurst = kFlagOn;
    fx.keyFireRecording = kFlagOn;
    s.slots[1].flying = kFlagOn;
    s.slots[1].bulletRing.bulletsShown = kFlagOn;
    s.flightPaths[1].shotRecording = kFlagOn;
    for (int i = 0; i < kFrames; ++i) runFrame();
    return movingState(s);
  }

  std::unique_ptr<ModelStore> store;
};

TEST_F(FrameTimeTest, EightPassesMoveTheSceneAsFarAsOne) {
  const MovingState one = runMovingScene(1);
  ASSERT_NE(one.camera[2], 0.0f) << "the camera moved";
  ASSERT_NE(one.tunnelPhase, 0.0f) << "the tunnel streamed";
  ASSERT_NE(one.breakUpAngle, 0.0f) << "the pieces tumbled";
  ASSERT_LT(one.fade, 100.0f) << "the broken model faded";
  ASSERT_GT(one.explosionFrame, 0) << "the explosion ran";
  ASSERT_EQ(one.flightSamples, kFrames) << "one sample a frame";
  ASSERT_EQ(one.shotIndex, kFrames * kRingSize) << "thirty shot entries a frame";
  const MovingState eight = runMovingScene(8);
  expectSameMotion(one, eight);
}

}  // namespace
}  // namespace vantorix
