/*
 * Checks the scene record's fixed array sizes and its construction values. It also checks that
 * records made ahead by prepareSceneStates come out as freshly constructed as those made on
 * demand. The tables list every non-zero construction value and some start-up fields that must
 * still be zero, reading the far ends of the large arrays to show these are cleared too.
 * motionScale and turnScale are shown to write the first two static set counts.
 */
#include <gtest/gtest.h>

#include "scene/SceneState.h"

namespace vantorix {
namespace {

TEST(SceneState, CapacitiesAreTheFixedOnes) {
  SceneState* s = nullptr;
  // sizeof does not evaluate its operand, so the null pointer is never dereferenced.
  EXPECT_EQ(sizeof(s->keyframes.tracks) / sizeof(s->keyframes.tracks[0]), 313u);
  EXPECT_EQ(sizeof(s->keyframes.tracks[0].keyValue) / sizeof(float), 10000u);
  EXPECT_EQ(sizeof(s->keyframes.tracks[0].frameValue) / sizeof(float), 10000u);
  // There is one more key frame entry than track values: 10001 against 10000.
  EXPECT_EQ(sizeof(s->keyframes.keyFrames) / sizeof(int32_t), 10001u);
  EXPECT_EQ(sizeof(s->motionTracks) / sizeof(MotionTrack), 9u);
  EXPECT_EQ(sizeof(s->motionTracks[0].samples), 6u * 16550u * sizeof(double));
  EXPECT_EQ(sizeof(s->flightPaths) / sizeof(FlightPath), 8u);
  EXPECT_EQ(sizeof(s->flightPaths[0].channels), 9u * 36550u * sizeof(double));
}

TEST(SceneState, ConstructionIsZeroExceptTheListedValues) {
  auto scene = makeSceneState();
  const float expected[8][3] = {{0, 0, -150},    {100, 0, -100}, {-50, 0, -100},  {20, 30, -100},
                                {30, -50, -120}, {20, 50, -140}, {10, -50, -120}, {40, -10, -170}};
  for (int k = 0; k < kModelSlotCount; ++k) {
    for (int a = 0; a < 3; ++a) EXPECT_EQ(scene->slots[k].position[a], expected[k][a]);
    EXPECT_EQ(scene->slots[k].slotShown, 0.0f);
    EXPECT_TRUE(scene->slots[k].modelPath.empty());
  }
  EXPECT_EQ(scene->exportSettings.videoFrameRate, 50.0f);
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  // Reading the final elements of the largest arrays shows that zeroing reaches their far ends.
  EXPECT_EQ(scene->keyframes.tracks[312].frameValue[9999], 0.0f);
  EXPECT_EQ(scene->motionTracks[8].samples[5][16549], 0.0);
  EXPECT_EQ(scene->view.renderContext, nullptr);
  EXPECT_FALSE(scene->timelinePlaying);
}

// Every construction value, one row each; a row that is not listed here must be zero.
TEST(SceneState, ConstructionValuesTable) {
  auto scene = makeSceneState();
  const SceneState& s = *scene;
  struct Row {
    const char* field;
    double actual;
    double expected;
  };
  // Each actual value is widened to double and compared exactly, so every listed field must hold
  // exactly that whole number.
  const Row rows[] = {
      {"slot 1 fade", s.slots[0].fade, 100},
      {"slot 8 fade", s.slots[7].fade, 100},
      {"slot 1 position z", s.slots[0].position[2], -150},
      {"slot 8 position x", s.slots[7].position[0], 40},
      {"skyBoxOn", s.environment.skyBoxOn, 2.0},
      {"skyBoxType", s.environment.skyBoxType, 0},
      {"skyBoxSize", static_cast<double>(s.environment.skyBoxSize), 50000000},
      {"videoFrameRate", static_cast<double>(s.exportSettings.videoFrameRate), 50},
      {"bitmapPixelsPerMetre", static_cast<double>(s.exportSettings.bitmapPixelsPerMetre), 2952},
      {"textureSideExtraPower", static_cast<double>(s.view.textureSideExtraPower), 1},
      // Start-up values, not construction values: still zero here.
      {"tunnelSpeed", s.environment.tunnelSpeed, 0},
      {"breakUpSpeed", s.effects.breakUpSpeed, 0},
      {"set 1 count (motionScale)", s.staticSets[0].setCount, 0},
      {"maxPitchStep", s.camera.maxPitchStep, 0},
      {"antiAliasSamples", static_cast<double>(s.view.antiAliasSamples), 0},
      {"videoManualFps", static_cast<double>(s.exportSettings.videoManualFps), 0},
      {"freeTurning", s.navigation.freeTurning, 0},
      {"hitTestMode", s.effects.hitTestMode, 0},
      {"particle 1 count", s.effects.particles[0].count, 0},
      {"camera track replayLength", static_cast<double>(s.motionTracks[kCameraTrack].replayLength),
       0},
      {"shotTrackFull of slot 8", s.flightPaths[7].shotTrackFull, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.actual, row.expected) << row.field;
  }
  EXPECT_EQ(s.view.splashWindow, nullptr);
  EXPECT_EQ(s.view.deckPages[kDeckPageCount - 1], nullptr);
  EXPECT_TRUE(s.environment.heightMapPath.path.empty());
  EXPECT_TRUE(s.slots[7].bulletModelPath.empty());
}

// Records made ahead on the second thread are whole and distinct, and as many as were asked
// for; after them, or after a drop, makeSceneState makes its own again.
TEST(SceneState, RecordsMadeAheadAreFreshRecords) {
  // True only for a record showing construction values, including a zero far end of the keyframe
  // tables and an empty model path.
  auto constructed = [](const SceneState& s) {
    return s.slots[0].fade == 100.0f && s.slots[7].position[2] == -170.0f &&
           s.environment.skyBoxSize == 50000000 && s.keyframes.keyCount == 0 &&
           s.keyframes.tracks[312].frameValue[9999] == 0.0f && s.slots[7].modelPath.empty();
  };
  // Two records are asked for ahead. The first is then altered, so the checks show the second
  // holds none of its changes, and the third, past the two asked for, is still constructed.
  prepareSceneStates(2);
  auto first = makeSceneState();
  first->slots[0].fade = 7.0f;
  first->keyframes.keyCount = 3;
  auto second = makeSceneState();
  auto third = makeSceneState();
  ASSERT_TRUE(first && second && third);
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(second.get(), third.get());
  EXPECT_TRUE(constructed(*second));
  EXPECT_TRUE(constructed(*third));

  // A prepared record is dropped unused, and the next makeSceneState must still give a constructed
  // record.
  prepareSceneStates(1);
  dropPreparedSceneStates();
  auto afterDrop = makeSceneState();
  ASSERT_TRUE(afterDrop);
  EXPECT_TRUE(constructed(*afterDrop));
}

TEST(SceneState, MotionAndTurnScaleAreTheStaticSetCounts) {
  auto scene = makeSceneState();
  // The scales write straight through to the counts of static sets 1 and 2.
  motionScale(*scene) = 3.0f;
  turnScale(*scene) = 5.0f;
  EXPECT_EQ(scene->staticSets[0].setCount, 3.0f);
  EXPECT_EQ(scene->staticSets[1].setCount, 5.0f);
}

}  // namespace
}  // namespace vantorix
