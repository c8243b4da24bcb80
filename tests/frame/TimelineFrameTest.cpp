/*
 * Checks that a played timeline advances one frame per rendered frame. Each frame runs the
 * "timelineFrame" stage and applies the next keyed value to slot 1's x. After the last key,
 * playback stops and the timeline rewinds to frame 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "animation/Timeline.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

class TimelineFrameTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    scene->view.keyframesDialogCreated = kFlagOn;  // past the first frame
  }
  bool ranTimelineFrame() {
    const auto& stages = runFrame();
    return std::find(stages.begin(), stages.end(), "timelineFrame") != stages.end();
  }
};

TEST_F(TimelineFrameTest, PlayedFramesApplyDrawAndAdvanceUntilTheEnd) {
  scene->slots[0].position[0] = 0.0f;
  AddKey(*scene, 0);
  scene->slots[0].position[0] = 3.0f;
  AddKey(*scene, 3);
  scene->slots[0].position[0] = -50.0f;  // the live value the first played frame replaces
  PlayTimeline(*scene);

  // Keys at frames 0 and 3 hold x = 0 and x = 3, so the three shown frames are expected to give 1,
  // 2 and 3.
  for (int shown = 0; shown < 3; ++shown) {
    EXPECT_TRUE(ranTimelineFrame()) << shown;
    EXPECT_FLOAT_EQ(scene->slots[0].position[0], shown + 1.0f);
  }
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(scene->keyframes.currentFrame, 0);
  EXPECT_FALSE(ranTimelineFrame());
}

}  // namespace
}  // namespace vantorix
