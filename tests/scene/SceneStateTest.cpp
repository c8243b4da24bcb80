#include <gtest/gtest.h>

#include "scene/SceneState.h"

namespace vantorix {
namespace {

TEST(SceneState, CapacitiesAreTheFixedOnes) {
  SceneState* s = nullptr;
  EXPECT_EQ(sizeof(s->keyframes.tracks) / sizeof(s->keyframes.tracks[0]), 313u);
  EXPECT_EQ(sizeof(s->keyframes.tracks[0].keyValue) / sizeof(float), 10000u);
  EXPECT_EQ(sizeof(s->keyframes.tracks[0].frameValue) / sizeof(float), 10000u);
  EXPECT_EQ(sizeof(s->keyframes.keyFrames) / sizeof(int32_t), 10001u);
  EXPECT_EQ(sizeof(s->motionTracks) / sizeof(MotionTrack), 9u);
  EXPECT_EQ(sizeof(s->motionTracks[0].samples), 6u * 16550u * sizeof(double));
  EXPECT_EQ(sizeof(s->flightPaths) / sizeof(FlightPath), 8u);
  EXPECT_EQ(sizeof(s->flightPaths[0].channels), 9u * 36550u * sizeof(double));
}

TEST(SceneState, ConstructionIsZeroExceptTheListedValues) {
  auto scene = makeSceneState();
  const float expected[8][3] = {{0, 0, -150},   {100, 0, -100}, {-50, 0, -100}, {20, 30, -100},
                                {30, -50, -120}, {20, 50, -140}, {10, -50, -120}, {40, -10, -170}};
  for (int k = 0; k < kModelSlotCount; ++k) {
    for (int a = 0; a < 3; ++a) EXPECT_EQ(scene->slots[k].position[a], expected[k][a]);
    EXPECT_EQ(scene->slots[k].slotShown, 0.0f);
    EXPECT_TRUE(scene->slots[k].modelPath.empty());
  }
  EXPECT_EQ(scene->exportSettings.videoFrameRate, 50.0f);
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_EQ(scene->keyframes.tracks[312].frameValue[9999], 0.0f);
  EXPECT_EQ(scene->motionTracks[8].samples[5][16549], 0.0);
  EXPECT_EQ(scene->view.renderContext, nullptr);
  EXPECT_FALSE(scene->timelinePlaying);
}

}  // namespace
}  // namespace vantorix
