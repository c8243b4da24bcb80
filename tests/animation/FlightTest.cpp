// Flights through whole frames: a slot flown with scripted keys records one pose a frame,
// the space bar hands the recording over, and the replay shows the recorded poses from the
// first and loops; a new flight restarts the replays of the slots flown before; a full track
// stops recording without writing past its end.
#include "animation/Flight.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "animation/Timeline.h"
#include "assets/ModelData.h"
#include "models/ModelPageHandlers.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

struct Pose {
  float position[3];
  float rotation[3];
};

Pose poseOf(const ModelSlot& slot) {
  Pose p{};
  for (int axis = 0; axis < 3; ++axis) {
    p.position[axis] = slot.position[axis];
    p.rotation[axis] = slot.rotation[axis];
  }
  return p;
}

Pose sampleOf(const MotionTrack& track, int i) {
  Pose p{};
  for (int axis = 0; axis < 3; ++axis) {
    p.position[axis] = static_cast<float>(track.samples[axis][i]);
    p.rotation[axis] = static_cast<float>(track.samples[3 + axis][i]);
  }
  return p;
}

void expectSamePose(const Pose& got, const Pose& want, const std::string& what) {
  SCOPED_TRACE(what);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(got.position[axis], want.position[axis]) << "position " << axis;
    EXPECT_EQ(got.rotation[axis], want.rotation[axis]) << "rotation " << axis;
  }
}

class FlightTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    scene->view.keyframesDialogCreated = kFlagOn;
    scene->view.startupFrameCounter = 6.0f;
    scene->environment.skyBoxOn = kFlagOff;
    scene->navigation.movementSpeed = 10.0f;  // W adds 1.01 to the speed a frame
    scene->camera.maxHeadingStep = scene->camera.maxPitchStep = 5.0f;
    shell.deckOpen = true;
  }

  void press(int key, bool down) { shell.keys[key] = down; }

  // One frame with the space bar down: the flights end.
  void endFlights() {
    press(keys::kSpace, true);
    runFrame();
    press(keys::kSpace, false);
  }

  // Flies slot `slot` for `frames` frames, speeding up and turning left, then ends the flight.
  void flyAndEnd(int slot, int frames) {
    flyModel(*scene, slot);
    press('W', true);
    press(keys::kLeft, true);
    for (int i = 0; i < frames; ++i) runFrame();
    press('W', false);
    press(keys::kLeft, false);
    endFlights();
  }

  int count(const std::string& event) const {
    return static_cast<int>(std::count(shell.events.begin(), shell.events.end(), event));
  }

  std::unique_ptr<ModelStore> store;
};

TEST_F(FlightTest, ReplayShowsTheRecordedPosesFromTheFirstAndLoops) {
  SceneState& s = *scene;
  const MotionTrack& track = s.motionTracks[0];
  flyModel(s, 0);
  press('W', true);
  press(keys::kLeft, true);
  constexpr int kFlown = 6;
  float headingBefore[kFlown];
  for (int i = 0; i < kFlown; ++i) {
    headingBefore[i] = s.camera.headingDegrees;
    runFrame();
  }
  press('W', false);
  press(keys::kLeft, false);
  ASSERT_EQ(track.sampleIndex, kFlown) << "one sample a frame";
  EXPECT_GE(count("deck:hide"), kFlown) << "the deck stays hidden while the slot is flown";
  for (int i = 0; i < kFlown; ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    // The model turned with the camera and flew on from where it was.
    EXPECT_EQ(track.samples[4][i], -headingBefore[i]);
    if (i > 1) {
      EXPECT_TRUE(track.samples[0][i] != track.samples[0][i - 1] ||
                  track.samples[2][i] != track.samples[2][i - 1]);
    }
  }

  endFlights();
  const int n = kFlown + 1;  // the frame of the space bar is flown too
  EXPECT_TRUE(flagOff(s.slots[0].flying));
  EXPECT_TRUE(flagOn(s.slots[0].flightPlaying));
  EXPECT_EQ(track.replayLength, n);
  EXPECT_EQ(track.sampleIndex, 0);
  EXPECT_EQ(shell.events.back(), "deck:show");

  for (int j = 0; j < 2 * n; ++j) {
    if (j == n - 1) s.slots[0].fade = 40.0f;  // broken up and faded in the last frame
    runFrame();
    expectSamePose(poseOf(s.slots[0]), sampleOf(track, j % n), "replay frame " + std::to_string(j));
    if (j == n - 1) {
      EXPECT_EQ(s.slots[0].fade, 100.0f) << "whole again at the loop";
    }
  }
}

TEST_F(FlightTest, ANewFlightRestartsTheSlotsFlownBefore) {
  SceneState& s = *scene;
  flyAndEnd(0, 4);
  runFrame();
  runFrame();
  ASSERT_EQ(s.motionTracks[0].sampleIndex, 2) << "slot 1 is two frames into its replay";

  flyModel(s, 1);
  runFrame();
  expectSamePose(poseOf(s.slots[0]), sampleOf(s.motionTracks[0], 0), "slot 1 from its start");
  EXPECT_EQ(s.motionTracks[0].sampleIndex, 1);
  EXPECT_TRUE(flagOff(s.slots[2].flightPlaying)) << "a slot never flown does not replay";

  // The second flight ends; the first flight's replay went on meanwhile.
  endFlights();
  EXPECT_EQ(s.motionTracks[1].replayLength, 2);
  EXPECT_TRUE(flagOn(s.slots[0].flightPlaying));
  EXPECT_TRUE(flagOn(s.slots[1].flightPlaying));
}

TEST_F(FlightTest, AFullTrackStopsRecordingButTheFlightGoesOn) {
  SceneState& s = *scene;
  MotionTrack& track = s.motionTracks[0];
  flyModel(s, 0);
  track.sampleIndex = kMotionSamples - 2;
  // A write past the end of one channel would land on the next channel's first sample.
  for (int channel = 1; channel < kMotionChannels; ++channel) track.samples[channel][0] = 777.0;

  for (int i = 0; i < 4; ++i) runFrame();
  EXPECT_EQ(track.sampleIndex, kMotionSamples);
  EXPECT_TRUE(flagOn(s.slots[0].flying)) << "still flying";
  for (int channel = 1; channel < kMotionChannels; ++channel)
    EXPECT_EQ(track.samples[channel][0], 777.0) << "channel " << channel;
  ASSERT_EQ(shell.statuses.size(), 1u) << "said once";
  EXPECT_EQ(shell.statuses[0], kFlightTrackFullNote);

  endFlights();
  EXPECT_EQ(track.replayLength, kMotionSamples);
  for (int i = 0; i < 3; ++i) runFrame();
  EXPECT_EQ(track.sampleIndex, 3);

  // A length beyond what a track holds replays what it holds.
  track.replayLength = kMotionSamples + 500;
  track.sampleIndex = kMotionSamples - 1;
  runFrame();
  EXPECT_EQ(track.sampleIndex, 0) << "looped at the end of the track";
}

TEST_F(FlightTest, PlayModelWithoutAFlightLeavesTheSlotWhereItIs) {
  SceneState& s = *scene;
  s.slots[0].position[0] = 33.0f;
  flyModel(s, 0);
  playModel(s, 0);
  EXPECT_EQ(s.motionTracks[0].replayLength, 0);
  for (int i = 0; i < 3; ++i) runFrame();
  EXPECT_TRUE(flagOn(s.slots[0].flightPlaying));
  EXPECT_EQ(s.slots[0].position[0], 33.0f);
}

TEST_F(FlightTest, WhileTheTimelinePlaysOnlyFlightsThatOwnTheirPoseReplay) {
  SceneState& s = *scene;
  flyAndEnd(0, 3);
  flyAndEnd(1, 3);
  // The timeline holds slot 2 at x = 60 in every frame.
  s.slots[1].modelFlying = kFlagOff;
  s.slots[1].position[0] = 60.0f;
  AddKey(s, 0);
  AddKey(s, 20);
  PlayTimeline(s);
  const int32_t slot2Index = s.motionTracks[1].sampleIndex;
  const int32_t slot1Index = s.motionTracks[0].sampleIndex;
  runFrame();
  EXPECT_EQ(s.motionTracks[0].sampleIndex, slot1Index + 1) << "slot 1's flight owns its pose";
  EXPECT_EQ(s.motionTracks[1].sampleIndex, slot2Index) << "slot 2 is the timeline's";
  EXPECT_EQ(s.slots[1].position[0], 60.0f);
}

TEST_F(FlightTest, TheFlownModelTheWindowAndTheBannerAreInFrontOfTheEye) {
  SceneState& s = *scene;
  // A red rectangle as the flight mesh; a green banner.
  ModelData& mesh = store->record(store::kFlightMesh);
  mesh.objects = {rectangle(-150.0f, 150.0f, -100.0f, 100.0f)};
  mesh.objectCount = 1;
  s.slots[0].skinTexture = solidTexture(255, 0, 0);
  s.slotsShared.bannerTexture = solidTexture(0, 255, 0);
  flyModel(s, 0);
  runFrame();
  const Rgb centre = pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 150) << "the flown model ahead";
  EXPECT_LT(centre.b, 60);
  expectPixelNear(kWidth / 2, 3, {0, 255, 0}, 8, "the recording banner");

  // Steering by hand, slot 1's pilot sees no model; another slot's flight shows its own.
  s.slotsShared.manualYaw = kFlagOn;
  runFrame();
  expectPixelNear(kWidth / 2, kHeight / 2, {0, 0, 255}, 8, "no model under manual yaw");

  // After the flight, neither model nor banner.
  endFlights();
  s.slotsShared.manualYaw = kFlagOff;
  runFrame();
  expectPixelNear(kWidth / 2, kHeight / 2, {0, 0, 255}, 8, "no model after the flight");
  expectPixelNear(kWidth / 2, 3, {0, 0, 255}, 8, "no banner after the flight");
}

}  // namespace
}  // namespace vantorix
