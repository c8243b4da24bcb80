// The video export's rules without GL: the desk's sizes and frame counts, what its controls
// store, and how playback is rewound and started for a video.
#include "export/VideoExport.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// videoManualSize 2 selects the typed size, while any other value used here uses the preset at
// videoPresetIndex. Typed sizes round down to multiples of four, so 641 x 481 becomes 640 x 480. A
// typed rate applies only with a typed size.
TEST(VideoFormat, PresetsGiveTheirFramesAndTypedSizesRoundDownToMultiplesOfFour) {
  const struct {
    const char* name;
    int manualSize, presetIndex, width, height, fps;
    VideoFormat want;
  } cases[] = {
      {"DV NTSC preset", 0, 0, 0, 0, 0, {720, 576, 25}},
      {"mini cam gives the frame its window always gave", 0, 6, 0, 0, 0, {60, 40, 30}},
      {"cinemascope uses the label's 1032 pixels", 0, 7, 0, 0, 0, {1032, 556, 25}},
      {"widescreen uses the label's 1032 pixels", 0, 8, 0, 0, 0, {1032, 376, 25}},
      {"full HD", 0, 10, 0, 0, 0, {1920, 1080, 25}},
      {"a typed size at the typed rate", 2, 3, 641, 481, 12, {640, 480, 12}},
      {"a typed rate alone leaves the preset's rate", 0, 9, 0, 0, 12, {1280, 720, 30}},
      {"an index out of range is the first preset", 0, 57, 0, 0, 0, {720, 576, 25}},
      {"a negative typed size gives no frame", 2, 0, -8, 100, 25, {0, 100, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    ExportSettings& video = scene->exportSettings;
    video.videoManualSize = c.manualSize;
    video.videoPresetIndex = c.presetIndex;
    video.videoManualWidth = c.width;
    video.videoManualHeight = c.height;
    video.videoManualFps = c.fps;
    // Only videoManualSize, the preset index, the typed size and the typed rate are set, and they
    // alone decide the format.
    const VideoFormat got = chosenVideoFormat(video);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.framesPerSecond, c.want.framesPerSecond);
  }
}

// Sizes must be 4 to 8192 pixels and rates 1 to 1000 frames per second. Both ends of each range
// pass, and the first value past each end fails. 8196 is the next multiple of four above 8192.
TEST(VideoFormat, OnlySizesAndRatesAVideoCanHavePass) {
  const struct {
    VideoFormat format;
    const char* problem;  // a part of the message, or null when the format is fine
  } cases[] = {
      {{640, 480, 25}, nullptr},
      {{4, 4, 1}, nullptr},
      {{8192, 8192, 1000}, nullptr},
      {{0, 480, 25}, "asks for 0 x 480"},
      {{8196, 480, 25}, "4 to 8192 pixels"},
      {{640, 480, 0}, "asks for 0."},
      {{640, 480, 1001}, "1 to 1000 frames per second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.width) + "x" + std::to_string(c.format.height) + "@" +
                 std::to_string(c.format.framesPerSecond));
    // An empty string means the format is fine; otherwise the message names the problem.
    const std::string problem = videoFormatProblem(c.format);
    if (!c.problem) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

// The order is: a typed count when its flag is on and the count is above 0, then the copy of the
// camera recording's count, then the timeline's built length. Fractions round up, so 7.25 gives 8
// and 2.5 gives 3. A count between 1 and 2 and a negative length both give 0, and 1e12 is held at
// INT_MAX.
TEST(VideoFrameCount, TheFirstSourceThatAppliesDecides) {
  const struct {
    const char* name;
    float typedOn, typed, copy;
    int32_t builtLength;
    int want;
  } cases[] = {
      {"the typed number wins", kFlagOn, 30, 120, 50, 30},
      {"a typed fraction rounds up", kFlagOn, 7.25f, 0, 50, 8},
      {"a typed 0 leaves it to the recording", kFlagOn, 0, 120, 50, 120},
      {"a number typed before the last export is ignored", kFlagOff, 30, 0, 50, 50},
      {"the camera recording's count", kFlagOff, 0, 120, 50, 120},
      {"a recorded fraction rounds up", kFlagOff, 0, 2.5f, 50, 3},
      {"no recording: the timeline's length", kFlagOff, 0, 0, 50, 50},
      {"a count between 1 and 2 gives nothing", kFlagOff, 0, 1.5f, 50, 0},
      {"a timeline built backwards gives nothing", kFlagOff, 0, 0, -20, 0},
      {"a huge typed count stays a whole number", kFlagOn, 1e12f, 0, 0, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    scene->exportSettings.videoFrameCountOn = c.typedOn;
    scene->exportSettings.videoFrameCount = c.typed;
    scene->exportSettings.settingsFrameCountCopy = c.copy;
    scene->keyframes.builtLength = c.builtLength;
    EXPECT_EQ(exportFrameCount(*scene), c.want);
  }
}

// Only slots with flightRecorded on count, and each replay length is held at kMotionSamples. For
// example, 41 against kMotionSamples + 500 gives kMotionSamples, and 41 against 12 gives 41. Any
// built timeline takes precedence over flights.
TEST(VideoFrameCount, WithoutTimelineOrCameraRecordingTheLongestFlightDecides) {
  auto scene = makeSceneState();
  scene->slots[1].flightRecorded = kFlagOn;
  scene->motionTracks[1].replayLength = 41;
  scene->slots[4].flightRecorded = kFlagOn;
  scene->motionTracks[4].replayLength = kMotionSamples + 500;  // claimed by a damaged file
  scene->motionTracks[5].replayLength = 9000;                  // never flown: not counted
  EXPECT_EQ(exportFrameCount(*scene), kMotionSamples);
  EXPECT_EQ(deskFrameCount(*scene), kMotionSamples);
  scene->motionTracks[4].replayLength = 12;
  EXPECT_EQ(exportFrameCount(*scene), 41);
  scene->keyframes.builtLength = 30;
  EXPECT_EQ(exportFrameCount(*scene), 30) << "a timeline keeps its own length";
}

// The desk shows settingsFrameCount truncated, so 90.7 gives 90. A recording of 1.0 falls through
// to the timeline's 40, and an earlier export's copy of 1.5 shows 0.
TEST(VideoFrameCount, TheDeskStartsFromTheRecordingOrTheTimeline) {
  const struct {
    const char* name;
    float recorded, copy;
    int32_t builtLength;
    int want;
  } cases[] = {
      {"a camera recording's frames, truncated", 90.7f, 0, 40, 90},
      {"else the timeline's length", 1.0f, 0, 40, 40},
      {"an earlier export's count between 1 and 2 shows 0", 0, 1.5f, 40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    scene->exportSettings.settingsFrameCount = c.recorded;
    scene->exportSettings.settingsFrameCountCopy = c.copy;
    scene->keyframes.builtLength = c.builtLength;
    EXPECT_EQ(deskFrameCount(*scene), c.want);
  }
}

// A timeline, a flight of slot 1 longer than one sample or a camera recording each gives something
// to record. A one-sample flight counts as nothing.
TEST(VideoFrameCount, NothingToRecordWithoutTimelineFlightOrCameraRecording) {
  const struct {
    const char* name;
    float recorded;
    int32_t slot1Replay, builtLength;
    bool want;
  } cases[] = {
      {"an empty scene", 0, 0, 0, true},       {"a one-sample flight is nothing", 0, 1, 0, true},
      {"a timeline", 0, 0, 12, false},         {"a flight of slot 1", 0, 30, 0, false},
      {"a camera recording", 45, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = makeSceneState();
    scene->exportSettings.settingsFrameCount = c.recorded;
    scene->motionTracks[0].replayLength = c.slot1Replay;
    scene->keyframes.builtLength = c.builtLength;
    EXPECT_EQ(nothingToRecord(*scene), c.want);
  }
}

// The fields are checked after each control in turn, so each control is shown to change only its
// own fields.
TEST(VideoClipDeskRules, EachControlStoresItsOwnFields) {
  auto scene = makeSceneState();
  ExportSettings& video = scene->exportSettings;
  video.videoManualFps = 25;

  deskRateEdited(*scene, 12);
  EXPECT_EQ(video.videoManualFps, 12);
  // Only editing the width switches videoManualSize to 2.
  EXPECT_EQ(video.videoManualSize, 0) << "a rate alone does not switch to the typed size";
  deskWidthEdited(*scene, 641);
  EXPECT_EQ(video.videoManualSize, 2);
  EXPECT_EQ(video.videoManualWidth, 641);
  deskHeightEdited(*scene, 481);
  EXPECT_EQ(video.videoManualHeight, 481);
  deskPresetChosen(*scene, 9);
  EXPECT_EQ(video.videoManualSize, 0);
  EXPECT_EQ(video.videoPresetIndex, 9);
  // Choosing a preset switches back to it but keeps the typed width and height for the next edit.
  EXPECT_EQ(video.videoManualWidth, 641) << "the typed size stays for the next edit";
  deskFrameCountEdited(*scene, 75);
  EXPECT_TRUE(flagOn(video.videoFrameCountOn));
  EXPECT_EQ(video.videoFrameCount, 75.0f);

  // Each toggle flips videoDisplayOff and sets videoDisplayToggle to match: 1 when off, 0 when on.
  deskDisplayToggled(*scene);
  EXPECT_TRUE(flagOn(video.videoDisplayOff));
  EXPECT_EQ(video.videoDisplayToggle, 1.0f);
  deskDisplayToggled(*scene);
  EXPECT_TRUE(flagOff(video.videoDisplayOff));
  EXPECT_EQ(video.videoDisplayToggle, 0.0f);
}

// All three export flags start on so the test shows that cancelling clears each of them.
TEST(VideoClipDeskRules, CancelClosesTheDeskAndBringsTheKeyframesDialogBack) {
  auto scene = makeSceneState();
  HeadlessShell shell;
  ExportSettings& video = scene->exportSettings;
  video.videoDeskOpen = kFlagOn;
  video.videoDeskRequest = kFlagOn;
  video.videoExporting = kFlagOn;
  scene->view.keyframesDialog = shell.createModeless(ModelessWindow::KeyframesDialog);
  shell.events.clear();

  deskCancelled(*scene, shell);

  EXPECT_TRUE(flagOff(video.videoDeskOpen));
  EXPECT_TRUE(flagOff(video.videoDeskRequest));
  EXPECT_TRUE(flagOff(video.videoExporting));
  // Showing the keyframes dialog again is the only window event.
  EXPECT_EQ(shell.events, std::vector<std::string>{"modeless:show"});
}

// With Play Models on, the flight replays, the timeline and the shot tracks are rewound and
// started. With it off, their positions stay at 12 and 9. settingsFrameCountCopy takes 64 either
// way.
TEST(VideoExportPlayback, PlayModelsDecidesWhetherTheReplaysAreRewoundBeforeTheSaveDialog) {
  for (const bool playModels : {true, false}) {
    SCOPED_TRACE(playModels ? "Play Models on" : "Play Models off");
    auto scene = makeSceneState();
    scene->navigation.playModelsWithCamera = playModels ? kFlagOn : kFlagOff;
    scene->slots[1].flightRecorded = kFlagOn;
    scene->motionTracks[1].sampleIndex = 12;
    scene->keyframes.builtLength = 20;
    scene->keyframes.currentFrame = 9;
    scene->flightPaths[3].shotIndex = 5;
    scene->exportSettings.settingsFrameCount = 64.0f;

    rewindForVideoExport(*scene);

    EXPECT_EQ(flagOn(scene->slots[1].flightPlaying), playModels);
    EXPECT_EQ(scene->motionTracks[1].sampleIndex, playModels ? 0 : 12);
    EXPECT_EQ(scene->keyframes.currentFrame, playModels ? 0 : 9);
    EXPECT_EQ(scene->timelinePlaying, playModels);
    EXPECT_EQ(flagOn(scene->flightPaths[3].shotTrackFull), playModels) << "firing is blocked";
    EXPECT_EQ(flagOn(scene->effects.keyFireReplaying), playModels);
    EXPECT_EQ(scene->exportSettings.settingsFrameCountCopy, 64.0f) << "taken in any case";
  }
}

// In mode 2, anti-aliasing is turned on and the passes go from 1 to 16, the sample count set here.
// In mode 0, anti-aliasing is turned off even though it was on before, and passes are not checked.
TEST(VideoExportPlayback, FramesAreSinglePassUnlessTheUserHasAntiAliasingOn) {
  const struct {
    int32_t mode;
    float onBefore;
    bool wantOn;
    int32_t wantPasses;
  } cases[] = {
      {2, kFlagOff, true, 16},
      {0, kFlagOn, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto scene = makeSceneState();
    scene->view.antiAliasMode = c.mode;
    scene->view.antiAliasOn = c.onBefore;
    scene->view.antiAliasSamples = 16;
    scene->view.antiAliasPasses = 1;
    startBatchExport(*scene);
    EXPECT_EQ(flagOn(scene->view.antiAliasOn), c.wantOn);
    if (c.wantOn) {
      EXPECT_EQ(scene->view.antiAliasPasses, c.wantPasses);
    }
  }
}

// The timeline is rewound from frame 17 to 0 and played, with chaining off. A projection is
// requested because planet detail is on.
TEST(VideoExportPlayback, BatchStartPlaysTheTimelineFromZeroWithChainingOff) {
  auto scene = makeSceneState();
  scene->keyframes.builtLength = 30;
  scene->keyframes.currentFrame = 17;
  scene->environment.planetDetailOn = kFlagOn;
  startBatchExport(*scene);
  EXPECT_TRUE(scene->timelinePlaying);
  EXPECT_EQ(scene->keyframes.currentFrame, 0);
  EXPECT_TRUE(flagOn(scene->chainingOff));
  EXPECT_TRUE(flagOn(scene->view.reprojectRequest)) << "planet detail follows the projection";
}

// A flight-only scene exports without a timeline: playing the empty table would set every
// keyed value to 0 on the first frame and fade every model out.
TEST(VideoExportPlayback, AnEmptyTimelineDoesNotPlayOrTouchTheScene) {
  // The fade and position are set to values that playing an empty table would zero, so any touch
  // would show.
  auto scene = makeSceneState();
  scene->slots[0].fade = 100.0f;
  scene->slots[0].position[2] = -240.0f;
  scene->keyframes.builtLength = 0;
  startBatchExport(*scene);
  EXPECT_FALSE(scene->timelinePlaying);
  EXPECT_EQ(scene->slots[0].fade, 100.0f);
  EXPECT_EQ(scene->slots[0].position[2], -240.0f);
}

}  // namespace
}  // namespace vantorix
