// The camera path through whole frames: an instant recording writes one pose a frame, the
// space bar hands it over and puts the camera back where it started, and the replay shows
// the recorded poses and loops, restarting the flights with it; a full track ends the
// recording by itself; "Stop Sequence" and "Play Sequece" stop and replay the same path.
#include "animation/CameraRecording.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/SequencePlayback.h"
#include "assets/ModelData.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {
namespace {

struct CameraPose {
  float position[3];
  float heading;
};

CameraPose poseOf(const SceneCamera& camera) {
  return {{camera.position[0], camera.position[1], camera.position[2]}, camera.headingDegrees};
}

CameraPose sampleOf(const MotionTrack& track, int i) {
  return {{static_cast<float>(track.samples[0][i]), static_cast<float>(track.samples[1][i]),
           static_cast<float>(track.samples[2][i])},
          static_cast<float>(track.samples[3][i])};
}

void expectSamePose(const CameraPose& got, const CameraPose& want, const std::string& what) {
  SCOPED_TRACE(what);
  for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(got.position[axis], want.position[axis]);
  EXPECT_EQ(got.heading, want.heading);
}

class CameraRecordingTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    scene->view.keyframesDialogCreated = kFlagOn;
    scene->view.startupFrameCounter = 6.0f;
    scene->environment.skyBoxOn = kFlagOff;
    scene->navigation.movementSpeed = 10.0f;
    scene->camera.maxHeadingStep = scene->camera.maxPitchStep = 5.0f;
    shell.deckOpen = true;
  }

  void press(int key, bool down) { shell.keys[key] = down; }

  void frameWithSpace() {
    press(keys::kSpace, true);
    runFrame();
    press(keys::kSpace, false);
  }

  // Records `frames` frames flying forward and turning, then one with the space bar.
  void recordPath(int frames) {
    instantCameraRecord(*scene, &shell);
    press('W', true);
    press(keys::kLeft, true);
    for (int i = 0; i < frames; ++i) runFrame();
    press('W', false);
    press(keys::kLeft, false);
    frameWithSpace();
  }

  std::unique_ptr<ModelStore> store;
};

TEST_F(CameraRecordingTest, TheSpaceBarHandsThePathOverAndTheReplayLoopsOverIt) {
  SceneState& s = *scene;
  const MotionTrack& track = cameraTrack(s);
  const CameraPose start = poseOf(s.camera);
  constexpr int kRecorded = 8;
  recordPath(kRecorded);
  const int n = kRecorded + 1;  // the frame of the space bar is recorded too

  EXPECT_EQ(track.replayLength, n);
  EXPECT_EQ(s.exportSettings.settingsFrameCount, static_cast<float>(n))
      << "the export writes as many frames as the path holds";
  EXPECT_TRUE(flagOn(s.navigation.cameraPlaying));
  EXPECT_TRUE(flagOff(s.navigation.cameraRecording));
  EXPECT_EQ(shell.events.front(), "deck:hide");
  EXPECT_EQ(shell.events.back(), "deck:show");
  EXPECT_NE(sampleOf(track, n - 1).position[2], start.position[2]) << "the camera moved";
  EXPECT_NE(sampleOf(track, n - 1).heading, start.heading) << "and turned";

  // The replay: sample 0 .. n-1, then 0 again.
  for (int j = 0; j < 2 * n + 1; ++j) {
    runFrame();
    expectSamePose(poseOf(s.camera), sampleOf(track, j % n), "replay frame " + std::to_string(j));
  }
}

TEST_F(CameraRecordingTest, EachLoopOfThePathRestartsTheFlightsWithIt) {
  SceneState& s = *scene;
  s.navigation.playModelsWithCamera = kFlagOn;  // as the program starts
  s.slots[3].flightRecorded = kFlagOn;
  s.motionTracks[3].replayLength = 100;
  recordPath(4);
  const int n = 5;
  EXPECT_TRUE(flagOn(s.slots[3].flightPlaying)) << "ending the recording plays the flights";
  for (int j = 0; j < n; ++j) runFrame();
  // The flight went on for n frames; the loop at the next camera step starts it again.
  runFrame();
  EXPECT_EQ(s.motionTracks[3].sampleIndex, 1);
}

TEST_F(CameraRecordingTest, AFullTrackEndsTheRecordingWithNothingWrittenPastIt) {
  SceneState& s = *scene;
  MotionTrack& track = cameraTrack(s);
  instantCameraRecord(s, &shell);
  runFrame();
  track.sampleIndex = kMotionSamples - 2;  // two samples left
  press('W', true);
  runFrame();
  EXPECT_TRUE(flagOn(s.navigation.cameraRecording));
  runFrame();
  press('W', false);
  EXPECT_TRUE(flagOff(s.navigation.cameraRecording)) << "the last sample ended the recording";
  EXPECT_TRUE(flagOn(s.navigation.cameraPlaying));
  EXPECT_EQ(track.replayLength, kMotionSamples);
  ASSERT_FALSE(shell.statuses.empty());
  EXPECT_EQ(shell.statuses.back(), kCameraTrackFullNote);
}

TEST_F(CameraRecordingTest, StopSequenceStopsEverythingAndPlaySequeceReplaysTheSamePath) {
  SceneState& s = *scene;
  s.keyframes.builtLength = 40;
  s.slots[2].flightRecorded = kFlagOn;
  s.motionTracks[2].replayLength = 30;
  s.flightPaths[2].shotCount = 12;
  recordPath(5);
  for (int j = 0; j < 3; ++j) runFrame();
  s.navigation.forwardSpeed = 3.0f;

  stopSequences(s);
  EXPECT_TRUE(flagOff(s.navigation.cameraPlaying));
  EXPECT_TRUE(flagOff(s.slots[2].flightPlaying));
  EXPECT_TRUE(flagOff(s.flightPaths[2].shotPlaying));
  EXPECT_FALSE(s.timelinePlaying);
  EXPECT_TRUE(flagOn(s.chainingOff));
  EXPECT_EQ(s.navigation.forwardSpeed, 0.0f);
  EXPECT_TRUE(flagOn(s.navigation.manualCameraActive)) << "the timeline still leaves the camera";
  const CameraPose stopped = poseOf(s.camera);
  runFrame();
  expectSamePose(poseOf(s.camera), stopped, "the camera stands still after the stop");

  for (int twice = 0; twice < 2; ++twice) {
    startSequencePlayback(s);
    EXPECT_EQ(cameraTrack(s).replayLength, 6) << "the same path, however often it is played";
    EXPECT_TRUE(flagOn(s.slots[2].flightPlaying));
    EXPECT_TRUE(flagOn(s.flightPaths[2].shotPlaying));
    EXPECT_TRUE(s.timelinePlaying);
    runFrame();
    expectSamePose(poseOf(s.camera), sampleOf(cameraTrack(s), 0), "from its first sample");
  }
}

}  // namespace
}  // namespace vantorix
