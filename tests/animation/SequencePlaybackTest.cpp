/*
 * Checks what startSequencePlayback resets and starts: the camera path, each slot's recorded
 * flight, shot path, bullet ring, break-up and fade, the key-fire effect, and the keyframe
 * timeline. Every case builds its own scene, sets the state before the call and compares the state
 * after it, so no case leans on another.
 */
#include <gtest/gtest.h>

#include "animation/SequencePlayback.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// A camera recording not yet handed over turns its sample count into the replay length, while one
// already handed over keeps its stored length. In every case the index rewinds to 0, recording
// stops and a pose restore is requested.
TEST(SequencePlayback, CameraPathIsHandedOverOnceAndReplaysFromItsFirstSample) {
  const struct {
    const char* name;
    float handedOver;
    int32_t sampleIndex;   // before
    int32_t replayLength;  // before
    int32_t wantLength;
    bool wantPlaying;
  } cases[] = {
      {"a recording still running becomes the path", kFlagOff, 40, 0, 40, true},
      {"a path handed over keeps its length", kFlagOn, 10, 25, 25, true},
      {"no path: nothing replays", kFlagOff, 0, 0, 0, false},
      {"a count past the track replays the whole track only", kFlagOff, kMotionSamples + 7, 0,
       kMotionSamples, true},
  };
  // In the last case the sample index is 7 past kMotionSamples, and the length is clamped to
  // kMotionSamples so the replay reads only what the track holds. With no samples, nothing is set
  // to play.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    MotionTrack& track = cameraTrack(*scene);
    scene->navigation.cameraHandedOver = c.handedOver;
    // Recording starts on or off depending on the handed-over value, so the call is checked from
    // both states.
    scene->navigation.cameraRecording = c.handedOver >= 2.0f ? kFlagOff : kFlagOn;
    track.sampleIndex = c.sampleIndex;
    track.replayLength = c.replayLength;

    startSequencePlayback(*scene);

    EXPECT_EQ(track.replayLength, c.wantLength);
    EXPECT_EQ(track.sampleIndex, 0);
    EXPECT_EQ(flagOn(scene->navigation.cameraPlaying), c.wantPlaying);
    EXPECT_TRUE(flagOff(scene->navigation.cameraRecording));
    EXPECT_TRUE(flagOn(scene->navigation.cameraHandedOver));
    EXPECT_TRUE(flagOn(scene->navigation.restorePoseRequest));
  }
}

// Only slot 2, the one marked as recorded, starts replaying its flight. Every slot's shot path
// switches from recording to playing, and each slot's counters rewind whether or not it was
// recorded.
TEST(SequencePlayback, RecordedFlightsShotsAndKeyFireStartOver) {
  auto scene = makeSceneState();
  scene->slots[2].flightRecorded = kFlagOn;
  for (int k = 0; k < kModelSlotCount; ++k) {
    scene->motionTracks[k].sampleIndex = 30 + k;
    scene->flightPaths[k].shotIndex = 9;
    scene->flightPaths[k].shotRecording = kFlagOn;
    scene->slots[k].bulletRing.ringIndex = 4;
    scene->slots[k].breakingUp = kFlagOn;
    scene->slots[k].breakUpCounter = 60.0f;
    scene->slots[k].fade = 20.0f;
  }
  scene->effects.keyFireIndex = 77;
  scene->effects.keyFireClicks = 3.0f;
  // The explosion frame is set and checked on slot 0 only.
  scene->slots[0].explosionFrame = 5;

  startSequencePlayback(*scene);

  for (int k = 0; k < kModelSlotCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(flagOn(scene->slots[k].flightPlaying), k == 2);
    EXPECT_EQ(scene->motionTracks[k].sampleIndex, 0);
    EXPECT_TRUE(flagOn(scene->flightPaths[k].shotPlaying));
    EXPECT_TRUE(flagOff(scene->flightPaths[k].shotRecording));
    EXPECT_EQ(scene->flightPaths[k].shotIndex, 0);
    EXPECT_EQ(scene->slots[k].bulletRing.ringIndex, 0);
    EXPECT_TRUE(flagOff(scene->slots[k].breakingUp));
    EXPECT_EQ(scene->slots[k].breakUpCounter, 0.0f);
    EXPECT_EQ(scene->slots[k].fade, 100.0f);
  }
  EXPECT_EQ(scene->effects.keyFireIndex, 0);
  EXPECT_EQ(scene->effects.keyFireClicks, 0.0f);
  EXPECT_EQ(scene->slots[0].explosionFrame, 0);
}

// Frame 7 rewinds to 0 for both lengths, but the timeline starts playing only when its built
// length is above 0.
TEST(SequencePlayback, TimelinePlaysFromFrameZeroOnlyWhenItHoldsFrames) {
  for (int32_t length : {0, 12}) {
    SCOPED_TRACE(length);
    auto scene = makeSceneState();
    scene->keyframes.builtLength = length;
    scene->keyframes.currentFrame = 7;
    startSequencePlayback(*scene);
    EXPECT_EQ(scene->keyframes.currentFrame, 0);
    EXPECT_EQ(scene->timelinePlaying, length > 0);
  }
}

}  // namespace
}  // namespace vantorix
