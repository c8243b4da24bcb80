/*
 * Checks the keyframe timeline: the channel table that maps each channel number to one float
 * inside SceneState, how AddKey keeps keys in frame order and fills in the per-frame values
 * between them, and how playing, scrubbing, stopping, clearing and chaining read and change that
 * table. Most keys are made by setting slot 1's x position and calling AddKey, so channel kSlot1X
 * carries the values checked. The fixture's play helper starts the timeline, then applies and
 * advances each frame in turn until playback stops.
 */
#include <gtest/gtest.h>

#include <set>

#include "animation/ChannelTable.h"
#include "animation/Timeline.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

constexpr int kSlot1X = 25;  // model 1 position x

class TimelineTest : public ::testing::Test {
 protected:
  std::unique_ptr<SceneState> scene = makeSceneState();
  // Declared after scene, so it binds to the table of a scene that already exists; members are set
  // up in the order they are declared.
  KeyframeTable& table = scene->keyframes;

  void keyAt(int frame, float slot1X) {
    scene->slots[0].position[0] = slot1X;
    AddKey(*scene, frame);
  }
  // Channels are numbered from 1 and tracks from 0, hence channel − 1.
  float frameValue(int channel, int frame) const {
    return table.tracks[channel - 1].frameValue[frame];
  }
  // Plays until the timeline stops (at most `limit` frames); returns the frames shown.
  std::vector<int> play(int limit = 20000) {
    std::vector<int> shown;
    PlayTimeline(*scene);
    // The limit stops a timeline that never ends. Each frame is recorded before it is applied and
    // advanced, so the list holds every frame shown, once.
    while (scene->timelinePlaying && static_cast<int>(shown.size()) < limit) {
      shown.push_back(table.currentFrame);
      ApplyTimelineFrame(*scene, table.currentFrame, true);
      AdvanceTimeline(*scene);
    }
    return shown;
  }
};

// Walks every channel and checks that its address lies within the bytes of one SceneState and has
// not been seen before, so writing one channel cannot change another. Exactly 48 of the channels
// must report a model pose slot.
TEST(ChannelTableTest, EveryChannelIsItsOwnFieldInsideTheRecord) {
  auto scene = makeSceneState();
  const char* begin = reinterpret_cast<const char*>(scene.get());
  const char* end = begin + sizeof(SceneState);
  std::set<const float*> seen;
  int poseChannels = 0;
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const float* field = &channelValue(*scene, channel);
    EXPECT_TRUE(reinterpret_cast<const char*>(field) >= begin &&
                reinterpret_cast<const char*>(field) < end)
        << channel;
    EXPECT_TRUE(seen.insert(field).second) << "channel " << channel << " shares a field";
    if (modelPoseSlot(channel) >= 0) ++poseChannels;
  }
  EXPECT_EQ(poseChannels, 48);
}

// Spot-checks the ends of the channel blocks, so a block shifted by one would point a landmark at
// its neighbour. Slot blocks are 18 channels wide: slot 0's position starts at 25 and slot 1's at
// 43.
TEST(ChannelTableTest, LandmarkChannelsReachTheirParameters) {
  auto scene = makeSceneState();
  SceneState& s = *scene;
  const struct {
    int channel;
    float* field;
  } cases[] = {
      {1, &s.slots[0].scale[0]},
      {24, &s.slots[7].scale[2]},
      {25, &s.slots[0].position[0]},
      {30, &s.slots[0].rotation[2]},
      {31, &s.slots[0].spindleRotate[0]},
      {42, &s.slots[1].spindlePan[2]},
      {43, &s.slots[1].position[0]},
      {84, &s.slots[7].rotation[2]},
      {85, &s.slots[0].trailModelOn},
      {93, &s.navigation.cameraSliderHeading},
      {95, &s.navigation.cameraOffset[2]},
      {96, &s.navigation.cameraOffset[0]},
      {100, &s.camera.position[2]},
      {101, &s.staticSets[0].setPosition[0]},
      {104, &s.staticSets[0].setRotation[0]},
      {112, &s.staticSets[1].setRotation[2]},
      {113, &s.environment.tunnelSpeed},
      {123, &s.environment.tunnelWrap[1]},
      {124, &s.effects.particles[0].rotation[0]},
      {154, &s.effects.particles[0].particleFogNear},
      {155, &s.effects.particles[1].rotation[0]},
      {216, &s.effects.particles[2].particleFogNear},
      {217, &s.effects.firePosition[0]},
      {227, &s.effects.fireColour[2]},
      {228, &s.slots[0].fade},
      {239, &s.environment.terrainRotation[0]},
      {265, &s.slots[7].slotLightOffset[2]},
      {267, &s.effects.radialBlurStrength},
      {274, &s.effects.particleResetValues[1][2]},
      {277, &s.lighting.earthLightPosition[2]},
      {278, &s.environment.planetPosition[0][0]},
      {281, &s.environment.planetRotation[0][0]},
      {298, &s.environment.planetRotation[5][2]},
      {313, &s.environment.planetPosition[5][2]},
  };
  // Compares addresses, not values, so each channel must name exactly the listed field. The camera
  // offset is one place where the channel order differs from the field order: 95 is offset[2] and
  // 96 is offset[0].
  for (const auto& c : cases) EXPECT_EQ(&channelValue(s, c.channel), c.field) << c.channel;
}

TEST_F(TimelineTest, KeysAtZeroHundredTwoHundredInterpolateInEqualSteps) {
  keyAt(0, 0.0f);
  keyAt(100, 10.0f);
  keyAt(200, 30.0f);
  // The frame-0 key only sets start values, so three keyAt calls make two keys.
  EXPECT_EQ(table.keyCount, 2);
  EXPECT_EQ(table.builtSegments, 2);
  EXPECT_EQ(table.builtLength, 200);
  // The first segment steps by (10 − 0) / 100 = 0.1, and frame 0 already holds one step, so frame
  // f holds 0.1 × (f + 1) and frame 99 reaches 10.
  for (int f = 0; f < 100; ++f) EXPECT_NEAR(frameValue(kSlot1X, f), 0.1f * (f + 1), 1e-4f) << f;
  for (int f = 100; f < 200; ++f) {
    // The second segment steps by 0.2 from 10, so frame 199 reaches 10 + 0.2 × 100 = 30.
    EXPECT_NEAR(frameValue(kSlot1X, f), 10.0f + 0.2f * (f - 99), 1e-4f) << f;
  }
  EXPECT_EQ(frameValue(kSlot1X, 200), 0.0f);  // frame e belongs to the next segment

  std::vector<int> expected(200);
  for (int f = 0; f < 200; ++f) expected[f] = f;
  EXPECT_EQ(play(), expected);
  // After frame 199 the table rewinds to 0, while the slot keeps the last value applied, 30.
  EXPECT_EQ(table.currentFrame, 0);
  EXPECT_NEAR(scene->slots[0].position[0], 30.0f, 1e-4f);
}

TEST_F(TimelineTest, FirstSegmentUsesDifferencesLaterOnesValues) {
  scene->slots[0].position[0] = 5.0f;
  AddKey(*scene, 0);  // initial 5
  keyAt(4, 9.0f);     // steps of (9 - 5) / 4
  keyAt(6, 1.0f);     // from 9 to 1 in 2 frames
  // The first segment steps from the start value 5 by (9 − 5) / 4 = 1, giving 6, 7, 8 and 9. The
  // next one goes from 9 to 1 in two steps of −4, giving 5 and 1.
  const float expected[] = {6, 7, 8, 9, 5, 1};
  for (int f = 0; f < 6; ++f) EXPECT_FLOAT_EQ(frameValue(kSlot1X, f), expected[f]) << f;
}

// A file keeps its keys in the order it stores them, also out of frame order: a segment of
// zero or negative length writes no frame.
TEST_F(TimelineTest, ZeroAndNegativeSegmentsOfAStoredTableWriteNoFrame) {
  struct Case {
    const char* name;
    int secondFrame;
    int builtLength;
  };
  const Case cases[] = {{"same frame twice", 100, 100}, {"earlier frame", 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = makeSceneState();
    fresh->slots[0].position[0] = 10.0f;
    AddKey(*fresh, 100);
    KeyframeTable& stored = fresh->keyframes;
    std::vector<float> before(stored.tracks[kSlot1X - 1].frameValue,
                              stored.tracks[kSlot1X - 1].frameValue + kMaxFrames);
    // Key 2 is written straight into the table, bypassing AddKey's ordering, so its frame can
    // equal or come before key 1's frame of 100.
    stored.keyFrames[2] = c.secondFrame;  // as a file read would leave it
    stored.tracks[kSlot1X - 1].keyValue[c.secondFrame] = 99.0f;
    stored.keyCount = 2;
    BuildSegments(stored);
    const float* after = stored.tracks[kSlot1X - 1].frameValue;
    EXPECT_EQ(stored.keyCount, 2);
    EXPECT_EQ(stored.builtSegments, 2);
    // The built length follows the last key's frame even when that frame is earlier, here 40,
    // while every frame value stays as it was.
    EXPECT_EQ(stored.builtLength, c.builtLength);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after));
  }
}

// "+ Add Key" keeps the keys in frame order whatever order they are added in, and the table
// comes out exactly as if they had been added from the first frame to the last: a key added
// at frame 118 of a 450-frame timeline no longer ends playback at 118.
TEST_F(TimelineTest, AddedKeysStayInFrameOrder) {
  struct Key {
    int frame;
    float value;
  };
  const struct {
    const char* name;
    std::vector<Key> added;    // in the order the user adds them
    std::vector<Key> inOrder;  // the table they must make
  } cases[] = {
      {"before the last", {{150, 1}, {450, 3}, {118, 2}}, {{118, 2}, {150, 1}, {450, 3}}},
      {"before the first", {{300, 5}, {450, 6}, {20, 4}}, {{20, 4}, {300, 5}, {450, 6}}},
      {"between two", {{100, 1}, {300, 3}, {200, 2}}, {{100, 1}, {200, 2}, {300, 3}}},
      {"at a key's frame", {{100, 1}, {300, 3}, {100, 7}}, {{100, 7}, {300, 3}}},
      {"at the last key's frame", {{100, 1}, {300, 3}, {300, 8}}, {{100, 1}, {300, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables start from 10 at frame 0 and differ only in the order the keys arrive. Matching
    // frame values therefore mean the ordering rebuilt the same table.
    auto built = [](const std::vector<Key>& keys) {
      auto s = makeSceneState();
      s->slots[0].position[0] = 10.0f;
      AddKey(*s, 0);
      for (const Key& key : keys) {
        s->slots[0].position[0] = key.value;
        EXPECT_NE(AddKey(*s, key.frame), AddKeyResult::Refused);
      }
      return s;
    };
    const auto got = built(c.added);
    const auto expected = built(c.inOrder);
    const KeyframeTable& t = got->keyframes;
    // A key added at an existing key's frame replaces that key, so those cases keep two keys.
    ASSERT_EQ(t.keyCount, static_cast<int>(c.inOrder.size()));
    for (int key = 1; key <= t.keyCount; ++key) {
      EXPECT_EQ(t.keyFrames[key], c.inOrder[key - 1].frame) << key;
    }
    EXPECT_EQ(t.builtSegments, t.keyCount);
    EXPECT_EQ(t.builtLength, c.inOrder.back().frame);
    EXPECT_EQ(lastKeyFrame(t), c.inOrder.back().frame);
    const float* frames = t.tracks[kSlot1X - 1].frameValue;
    const float* wanted = expected->keyframes.tracks[kSlot1X - 1].frameValue;
    EXPECT_TRUE(std::equal(frames, frames + kMaxFrames, wanted));
  }
  // Replacing is allowed when the table is full; a new key is not.
  auto full = makeSceneState();
  AddKey(*full, 50);
  // The key count is forced to kMaxKeys with the last key at 9000. Adding at 9000 replaces that
  // key, while 9001 would need a new entry and is refused.
  full->keyframes.keyCount = kMaxKeys;
  full->keyframes.keyFrames[kMaxKeys] = 9000;
  EXPECT_EQ(AddKey(*full, 9000), AddKeyResult::Replaced);
  EXPECT_EQ(AddKey(*full, 9001), AddKeyResult::Refused);
  EXPECT_EQ(full->keyframes.keyCount, kMaxKeys);
}

TEST_F(TimelineTest, KeyAtFrameZeroOnlyTakesTheStartValues) {
  scene->timelineDrivesCamera = kFlagOn;
  scene->slots[0].position[0] = 7.0f;
  EXPECT_EQ(AddKey(*scene, 0), AddKeyResult::StartValues);
  EXPECT_EQ(table.tracks[kSlot1X - 1].initial, 7.0f);
  EXPECT_EQ(frameValue(kSlot1X, 0), 7.0f);
  EXPECT_EQ(table.keyCount, 0);
  EXPECT_EQ(table.builtSegments, 0);
  // A frame-0 key also hands the camera back from the timeline.
  EXPECT_EQ(scene->timelineDrivesCamera, kFlagOff);
}

TEST_F(TimelineTest, KeysOutsideTheArraysAreRefused) {
  // Frames below 0 and from 10000 up are refused, while 9999 is accepted, so keys run from frame 0
  // to 9999.
  for (int frame : {-1, 10000, 12000}) {
    EXPECT_EQ(AddKey(*scene, frame), AddKeyResult::Refused) << frame;
  }
  EXPECT_EQ(table.keyCount, 0);
  EXPECT_EQ(AddKey(*scene, 9999), AddKeyResult::Added);
  table.keyCount = kMaxKeys;  // a full table takes no further key
  EXPECT_EQ(AddKey(*scene, 5), AddKeyResult::Refused);
  EXPECT_EQ(table.keyCount, kMaxKeys);
}

TEST_F(TimelineTest, ClearKeysKeepsTheFrameZeroKey) {
  keyAt(0, 3.0f);
  keyAt(50, 8.0f);
  // The last key entry is set by hand to show that clearing zeroes the key list up to index
  // kMaxKeys.
  table.keyFrames[kMaxKeys] = 77;
  const float frameZero = frameValue(kSlot1X, 0);  // the first segment's first step
  ClearKeys(table);
  EXPECT_EQ(table.keyCount, 0);
  EXPECT_EQ(table.builtLength, 0);
  EXPECT_EQ(table.builtSegments, 1);  // the caller resets it
  // The start value 3 and frame 0's value survive, while later frames and stored key values are
  // zeroed.
  EXPECT_EQ(table.tracks[kSlot1X - 1].initial, 3.0f);
  EXPECT_EQ(frameValue(kSlot1X, 0), frameZero);
  EXPECT_EQ(frameValue(kSlot1X, 10), 0.0f);
  EXPECT_EQ(table.tracks[kSlot1X - 1].keyValue[50], 0.0f);
  EXPECT_EQ(table.keyFrames[1], 0);
  EXPECT_EQ(table.keyFrames[kMaxKeys], 0);
}

// Every channel holds 42 at frame 3 and the scene is zeroed before each apply, so a channel still
// at 0 was skipped. Model 3's pose channels are skipped because it is flown; the camera channels
// are skipped only during playback, with the manual camera active.
TEST_F(TimelineTest, FlownModelsAndCameraPathKeepTheirChannels) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    table.tracks[channel - 1].frameValue[3] = 42.0f;
  }
  table.keyCount = 2;                     // a table built from keys
  scene->slots[2].modelFlying = kFlagOn;  // model 3
  scene->navigation.manualCameraActive = kFlagOn;
  struct Case {
    bool playback;
    float cameraValue;
  };
  for (const Case c : {Case{false, 42.0f}, Case{true, 0.0f}}) {
    auto& s = *scene;
    for (int channel = 1; channel <= kChannelCount; ++channel) channelValue(s, channel) = 0.0f;
    ApplyTimelineFrame(s, 3, c.playback);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
      float expected = 42.0f;
      if (modelPoseSlot(channel) == 2) expected = 0.0f;
      if (isCameraChannel(channel)) expected = c.cameraValue;
      EXPECT_EQ(channelValue(s, channel), expected) << channel << " playback " << c.playback;
    }
  }
}

TEST_F(TimelineTest, ScrubbingAppliesOnlyInsideTheBuiltFramesAndNotWithOneKey) {
  keyAt(100, 10.0f);
  scene->slots[0].position[0] = -1.0f;
  // Scrubbing is refused with exactly one key. With keys at 100 and 200 it is refused at or past
  // the built length of 200.
  EXPECT_FALSE(ScrubTimeline(*scene, 50));  // exactly one key
  EXPECT_EQ(scene->slots[0].position[0], -1.0f);

  keyAt(200, 30.0f);
  scene->slots[0].position[0] = -1.0f;
  for (int frame : {200, 250}) {
    EXPECT_FALSE(ScrubTimeline(*scene, frame)) << frame;
    EXPECT_EQ(scene->slots[0].position[0], -1.0f);
  }
  // Frame 49 is the fiftieth step of 0.1 toward 10, giving 5. A scrub that applies also gives the
  // camera to the timeline.
  EXPECT_TRUE(ScrubTimeline(*scene, 49));
  EXPECT_NEAR(scene->slots[0].position[0], 5.0f, 1e-4f);
  EXPECT_EQ(table.currentFrame, 49);
  EXPECT_EQ(scene->timelineDrivesCamera, kFlagOn);
}

TEST_F(TimelineTest, PlayStopResumeAndEnd) {
  keyAt(10, 1.0f);
  EXPECT_EQ(play(4).size(), 4u);
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_EQ(scene->chainingOff, kFlagOn);
  EXPECT_EQ(scene->timelineDrivesCamera, kFlagOn);

  scene->navigation.cameraPlaying = kFlagOn;
  cameraTrack(*scene).sampleIndex = 9;
  scene->slots[3].flightPlaying = kFlagOn;
  scene->slots[3].flying = kFlagOn;
  scene->motionTracks[3].sampleIndex = 5;
  // Stopping keeps frame 4, stops the camera and flight replays and rewinds their indices, but
  // leaves the model flying.
  StopTimeline(*scene);
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(table.currentFrame, 4);
  EXPECT_EQ(scene->navigation.cameraPlaying, kFlagOff);
  EXPECT_EQ(cameraTrack(*scene).sampleIndex, 0);
  EXPECT_EQ(scene->slots[3].flightPlaying, kFlagOff);
  EXPECT_EQ(scene->motionTracks[3].sampleIndex, 0);
  EXPECT_EQ(scene->slots[3].flying, kFlagOn);  // a flown model goes on being flown

  // Playing again resumes at 4 and ends after frame 9, the last frame before the key at 10, then
  // rewinds to 0.
  EXPECT_EQ(play(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(table.currentFrame, 0);
}

TEST_F(TimelineTest, EmptyTableStopsOnItsFirstFrameAndPastTheEndStopsToo) {
  // An empty table shows frame 0 once. A current frame past the built length also shows once, then
  // rewinds.
  EXPECT_EQ(play(), std::vector<int>{0});
  keyAt(10, 1.0f);
  table.currentFrame = 30;  // a shorter table loaded under a later frame
  EXPECT_EQ(play(), std::vector<int>{30});
  EXPECT_EQ(table.currentFrame, 0);
}

// With no key to play, playback touches neither the fade nor the position, even after start values
// are taken.
TEST_F(TimelineTest, PlayingATableWithoutKeysLeavesTheSceneAsItIs) {
  scene->slots[0].fade = 100.0f;
  scene->slots[0].position[2] = -240.0f;
  EXPECT_EQ(play(), std::vector<int>{0});
  EXPECT_EQ(scene->slots[0].fade, 100.0f);
  EXPECT_EQ(scene->slots[0].position[2], -240.0f);

  keyAt(0, 3.0f);  // start values only: still no key to play
  scene->slots[0].position[0] = -7.0f;
  play();
  EXPECT_EQ(scene->slots[0].position[0], -7.0f);
}

TEST_F(TimelineTest, ClearAllEmptiesTheTableAndStops) {
  keyAt(0, 2.0f);
  keyAt(10, 1.0f);
  play(3);
  const float frameZero = frameValue(kSlot1X, 0);
  // Unlike ClearKeys, this stops playback and sets the built segments to 0, while keeping the
  // start value 2 and frame 0's value.
  ClearAllKeys(*scene);
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(scene->chainingOff, kFlagOn);
  EXPECT_EQ(table.keyCount, 0);
  EXPECT_EQ(table.builtSegments, 0);
  EXPECT_EQ(table.currentFrame, 0);
  EXPECT_EQ(frameValue(kSlot1X, 0), frameZero);
  EXPECT_EQ(table.tracks[kSlot1X - 1].initial, 2.0f);
}

TEST_F(TimelineTest, ChainingRequestsTheNextSequenceNearTheLastKey) {
  struct Case {
    float demoOff, chainingOff;
    int frame;
    bool requested;
  };
  // With a key at 100, a request is made from frame 95 on but not at 94, and it raises the
  // sequence number from 3 to 4. demoOff or chainingOff at 2 blocks the request, while both at 1
  // still allow it.
  const Case cases[] = {
      {0, 0, 95, true}, {0, 0, 94, false}, {2, 0, 99, false}, {0, 2, 99, false}, {1, 1, 96, true},
  };
  for (const Case& c : cases) {
    auto fresh = makeSceneState();
    fresh->slots[0].position[0] = 1.0f;
    AddKey(*fresh, 100);
    fresh->demoOff = c.demoOff;
    fresh->chainingOff = c.chainingOff;
    fresh->keyframes.currentFrame = c.frame;
    fresh->sequenceNumber = 3.0f;
    ChainTimeline(*fresh);
    EXPECT_EQ(flagOn(fresh->nextSequenceRequest), c.requested) << c.frame;
    EXPECT_EQ(fresh->sequenceNumber, c.requested ? 4.0f : 3.0f);
  }
}

TEST_F(TimelineTest, PlayNextSequenceDoesNothingOnceTheDemoIsOff) {
  scene->chainingOff = kFlagOn;
  // With chaining off, a request is made and chaining comes back on, leaving the sequence number
  // at 1. With the demo off, nothing is requested and the sequence number stays 0.
  PlayNextSequence(*scene);
  EXPECT_EQ(scene->nextSequenceRequest, kFlagOn);
  EXPECT_EQ(scene->chainingOff, kFlagOff);
  EXPECT_EQ(scene->sequenceNumber, 1.0f);

  auto off = makeSceneState();
  off->demoOff = kFlagOn;
  PlayNextSequence(*off);
  EXPECT_EQ(off->nextSequenceRequest, kFlagOff);
  EXPECT_EQ(off->sequenceNumber, 0.0f);
}

}  // namespace
}  // namespace vantorix
