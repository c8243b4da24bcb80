// The stage table against the frame order written out by hand, and time across the
// anti-aliasing passes: a frame drawn in 8 passes moves the scene exactly as far as one drawn
// in 1 pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// One slot's steps in its place in the main pass.
void addSlotSteps(Trace& t, int slot) {
  const std::string k = std::to_string(slot);
  for (const char* step : {"slot:", "flightSample:", "flightMesh:", "slotRequests:"}) {
    t.push_back(step + k);
  }
}

// The main pass with every condition true (all slots shown and flown), written from the
// frame's description rather than from the table.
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
  Trace t = {"motionBlurCapture", "radialBlur", "skyBox",      "tunnel",      "terrain", "planets",
             "wireframe",         "slot:1",     "addOnPart:1", "addOnPart:2", "keyFire"};
  for (int slot = 2; slot <= 8; ++slot) t.push_back("slot:" + std::to_string(slot));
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

  Trace passTrace(PassKind kind) {
    trace.clear();
    frame->trace = &trace;
    runFrameStages(*frame, kind);
    return trace;
  }
};

TEST_F(FrameStagesTest, PassesFollowTheFrameOrder) {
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
    slot.breakUpCounter = 3.0f;
    s.effects.breakUpSpeed = 2.0f;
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
  const MovingState eight = runMovingScene(8);
  expectSameMotion(one, eight);
}

}  // namespace
}  // namespace vantorix
