#include "export/VideoExport.h"

#include <climits>
#include <cmath>

#include "animation/SequencePlayback.h"
#include "export/AviWriter.h"
#include "export/BitmapHeader.h"
#include "export/Compressors.h"
#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/BreakUp.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

// The frames of the presets as the desk's labels promise them; the mini-cam frame is the one
// its 64 x 64 window always gave.
const VideoPreset kVideoPresets[kVideoPresetCount] = {
    {1113, "DV AVI   NTSC 720 x 576  (25 fps)", 720, 576, 25},
    {1114, "DV AVI   PAL   720 x 480   (30 fps)", 720, 480, 30},
    {1115, "DV AVI  PAL   576 x 432   (25 fps)", 576, 432, 25},
    {1116, "VCD NTSC     352 X 240   (30 fps)", 352, 240, 30},
    {1117, "SVCD  PA;L    480 x 576   (25 fps)", 480, 576, 25},
    {1118, "SVCD  NYSC  480 x 480   (30 fps)", 480, 480, 30},
    {1119, "MINI CAM       64 x 64       (30 fps)", 60, 40, 30},
    {1318, "Cinemascope  1032 x 556  (25 fps)", 1032, 556, 25},
    {1319, "Widescreen    1032 x 376  (25 fps)", 1032, 376, 25},
    {1412, "H D Video       1280 x 720 (30 fps)", 1280, 720, 30},
    {1413, "H D Video       1920 x 1080 (25 fps)", 1920, 1080, 25},
};

namespace {

const char kCaption[] = "Vantorix";

// A count typed or recorded as a float: a fractional count rounds up.
int wholeFramesRoundedUp(float count) {
  if (!(count > 0.0f)) return 0;  // also NaN
  const double frames = std::ceil(static_cast<double>(count));
  return frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames);
}

int wholeFramesTruncated(float count) {
  if (!(count > 0.0f)) return 0;
  return count >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

void hideIfOpen(Shell& shell, WindowRef window) {
  if (window) shell.hideModeless(window);
}

void showIfOpen(Shell& shell, WindowRef window) {
  if (window) shell.showModeless(window);
}

// The dialogs that would cover the picture step aside for the whole command.
void hideDialogs(SceneState& scene, Shell& shell) {
  hideIfOpen(shell, scene.view.cameraControlDialog);
  shell.hideControlDeck();
  hideIfOpen(shell, scene.view.keyframesDialog);
}

void restoreDialogs(SceneState& scene, Shell& shell) {
  showIfOpen(shell, scene.view.cameraControlDialog);
  shell.hideControlDeck();
  showIfOpen(shell, scene.view.keyframesDialog);
}

FileChooserRequest videoSaveRequest() {
  FileChooserRequest request;
  request.title = kVideoSaveTitle;
  request.filter = kVideoSaveFilter;
  request.defaultExtension = "avi";
  request.save = true;
  return request;
}

// The timeline restarts from frame 0; without a camera path to keep time, it plays. A
// timeline with no keys has nothing to play: its empty frame 0 would set every keyed value,
// each slot's fade among them, to 0, and a flight-only export would show no model.
void rewindTimelineForExport(SceneState& scene) {
  scene.keyframes.currentFrame = 0;
  if (cameraTrack(scene).replayLength <= 1 && scene.keyframes.builtLength >= 1) {
    scene.timelinePlaying = true;
  }
}

// The export's frame target, made and destroyed with the scene's context current.
class ExportTarget {
 public:
  explicit ExportTarget(VideoExportHost& host) : host_(host) {}
  ~ExportTarget() {
    if (created_ && host_.makeContextCurrent()) destroyFrameTarget(target);
  }
  ExportTarget(const ExportTarget&) = delete;
  ExportTarget& operator=(const ExportTarget&) = delete;

  bool create(int width, int height) {
    created_ = host_.makeContextCurrent() && createFrameTarget(target, width, height);
    return created_;
  }

  FrameTarget target;

 private:
  VideoExportHost& host_;
  bool created_ = false;
};

// While frames are written the scene is projected for the video's frame, not the window's;
// afterwards the view's next frame projects for the window again.
class VideoProjection {
 public:
  VideoProjection(ViewWindow& view, const FrameTarget& target)
      : view_(view), width_(view.clientWidth), height_(view.clientHeight) {
    view.clientWidth = target.width;
    view.clientHeight = target.height;
    bindFrameTarget(target);
    applyProjection(view, target.width, target.height);
  }
  ~VideoProjection() {
    view_.clientWidth = width_;
    view_.clientHeight = height_;
    view_.reprojectRequest = kFlagOn;
  }
  VideoProjection(const VideoProjection&) = delete;
  VideoProjection& operator=(const VideoProjection&) = delete;

 private:
  ViewWindow& view_;
  int width_;
  int height_;
};

FrameLoopTally recordFrames(VideoExportHost& host, FrameTarget& target, AviWriter& writer,
                            int frames) {
  SceneState& scene = host.scene();
  VideoProjection projection(scene.view, target);
  FrameContext frame{scene, host.shell(), target};
  host.completeFrameContext(frame);
  host.framesBegin(frames, target.width, target.height);
  const FrameLoopTally tally = runFrameLoop(
      frame, [&host](FrameContext& f) { host.renderFrame(f); }, writer, 0, frames - 1,
      [&host](const FrameLoopStep& step, const std::vector<uint8_t>& bgr) {
        return host.frameWritten(step, bgr);
      });
  host.framesEnd();
  return tally;
}

std::string cancelledText(int written, int frames, const std::string& fileName) {
  return "Export cancelled: " + std::to_string(written) + " of " + std::to_string(frames) +
         " frames were written to " + fileName + ".";
}

std::string noFrameTargetText(const VideoFormat& format) {
  return "The OpenGL driver refuses a " + std::to_string(format.width) + " x " +
         std::to_string(format.height) + " frame buffer; no video was written.";
}

}  // namespace

// ---- presets and sizes ------------------------------------------------------------------

VideoFormat chosenVideoFormat(const ExportSettings& settings) {
  if (settings.videoManualSize >= 2) {
    return {roundDownToMultipleOf4(settings.videoManualWidth),
            roundDownToMultipleOf4(settings.videoManualHeight), settings.videoManualFps};
  }
  const int index = settings.videoPresetIndex >= 0 && settings.videoPresetIndex < kVideoPresetCount
                        ? settings.videoPresetIndex
                        : 0;
  const VideoPreset& preset = kVideoPresets[index];
  return {preset.width, preset.height, preset.framesPerSecond};
}

std::string videoFormatProblem(const VideoFormat& format) {
  const auto sideFits = [](int side) { return side >= kMinVideoSide && side <= kMaxVideoSide; };
  if (!sideFits(format.width) || !sideFits(format.height)) {
    return "A video frame is " + std::to_string(kMinVideoSide) + " to " +
           std::to_string(kMaxVideoSide) + " pixels wide and high; the Video Clip Desk asks for " +
           std::to_string(format.width) + " x " + std::to_string(format.height) +
           " (width and height are rounded down to multiples of 4).";
  }
  if (format.framesPerSecond < 1 || format.framesPerSecond > kMaxVideoFramesPerSecond) {
    return "A video plays 1 to " + std::to_string(kMaxVideoFramesPerSecond) +
           " frames per second; the Video Clip Desk asks for " +
           std::to_string(format.framesPerSecond) + ".";
  }
  return "";
}

// ---- frame counts -----------------------------------------------------------------------

namespace {

// A scene of recorded flights and no timeline plays as long as its longest flight; without
// this it would export an empty video although the desk accepts it.
int longestRecordedFlight(const SceneState& scene) {
  int longest = 0;
  for (int k = 0; k < kModelSlotCount; ++k) {
    if (!flagOn(scene.slots[k].flightRecorded)) continue;
    const int32_t length = scene.motionTracks[k].replayLength;
    const int playable = length < 0 ? 0 : length > kMotionSamples ? kMotionSamples : length;
    if (playable > longest) longest = playable;
  }
  return longest;
}

int timelineOrFlightFrames(const SceneState& scene) {
  if (scene.keyframes.builtLength > 0) return scene.keyframes.builtLength;
  return longestRecordedFlight(scene);
}

}  // namespace

int deskFrameCount(const SceneState& scene) {
  const ExportSettings& video = scene.exportSettings;
  if (video.settingsFrameCount >= 2.0f) return wholeFramesTruncated(video.settingsFrameCount);
  if (video.settingsFrameCountCopy <= 1.0f) return timelineOrFlightFrames(scene);
  return 0;
}

int exportFrameCount(const SceneState& scene) {
  const ExportSettings& video = scene.exportSettings;
  if (flagOn(video.videoFrameCountOn) && video.videoFrameCount > 0.0f) {
    return wholeFramesRoundedUp(video.videoFrameCount);
  }
  if (video.settingsFrameCountCopy >= 2.0f) {
    return wholeFramesRoundedUp(video.settingsFrameCountCopy);
  }
  if (video.settingsFrameCountCopy <= 1.0f) return timelineOrFlightFrames(scene);
  return 0;
}

bool nothingToRecord(const SceneState& scene) {
  return scene.exportSettings.settingsFrameCount <= 1.0f &&
         scene.motionTracks[0].replayLength <= 1 && scene.keyframes.builtLength == 0;
}

// ---- the desk's controls ---------------------------------------------------------------

void deskFrameCountEdited(SceneState& scene, int frames) {
  scene.exportSettings.videoFrameCountOn = kFlagOn;
  scene.exportSettings.videoFrameCount = static_cast<float>(frames);
}

void deskWidthEdited(SceneState& scene, int width) {
  scene.exportSettings.videoManualSize = 2;
  scene.exportSettings.videoManualWidth = width;
}

void deskHeightEdited(SceneState& scene, int height) {
  scene.exportSettings.videoManualSize = 2;
  scene.exportSettings.videoManualHeight = height;
}

void deskRateEdited(SceneState& scene, int framesPerSecond) {
  scene.exportSettings.videoManualFps = framesPerSecond;
}

void deskPresetChosen(SceneState& scene, int presetIndex) {
  scene.exportSettings.videoManualSize = 0;
  scene.exportSettings.videoPresetIndex = presetIndex;
}

void deskDisplayToggled(SceneState& scene) {
  clickToggle(scene.exportSettings.videoDisplayOff, scene.exportSettings.videoDisplayToggle);
}

void deskCancelled(SceneState& scene, Shell& shell) {
  ExportSettings& video = scene.exportSettings;
  video.videoDeskOpen = kFlagOff;
  video.videoExporting = kFlagOff;
  video.videoDeskRequest = kFlagOff;
  showIfOpen(shell, scene.view.keyframesDialog);
}

// ---- playback ---------------------------------------------------------------------------

void prepareVideoExport(SceneState& scene) {
  scene.view.antiAliasOn = kFlagOff;
  if (flagOn(scene.environment.planetDetailOn)) scene.view.reprojectRequest = kFlagOn;
  scene.chainingOff = kFlagOn;
}

void rewindForVideoExport(SceneState& scene) {
  if (flagOn(scene.navigation.playModelsWithCamera)) {
    cameraTrack(scene).sampleIndex = 0;
    for (int k = 0; k < kModelSlotCount; ++k) {
      scene.motionTracks[k].sampleIndex = 0;
      if (flagOn(scene.slots[k].flightRecorded)) scene.slots[k].flightPlaying = kFlagOn;
    }
    if (scene.keyframes.builtLength >= 1) {
      scene.keyframes.currentFrame = 0;
      scene.timelinePlaying = true;
    }
    Effects& effects = scene.effects;
    effects.keyFireReplaying = kFlagOn;
    effects.keyFireIndex = 0;
    effects.keyFireClicks = 0.0f;
    scene.slots[0].explosionFrame = 0;
    // The replayed shots fire; the user's fire key does not add any.
    for (int k = 0; k < kModelSlotCount; ++k) {
      FlightPath& path = scene.flightPaths[k];
      path.shotPlaying = kFlagOn;
      path.shotRecording = kFlagOff;
      path.shotTrackFull = kFlagOn;
      path.shotIndex = 0;
      scene.slots[k].bulletRing.ringIndex = 0;
    }
    resetAllBreakUps(scene);
  }
  scene.exportSettings.settingsFrameCountCopy = scene.exportSettings.settingsFrameCount;
}

void startVideoExportPlayback(SceneState& scene) {
  startSequencePlayback(scene);
  ViewWindow& view = scene.view;
  if (view.antiAliasMode >= 2) {
    view.antiAliasPasses = view.antiAliasSamples;
    view.antiAliasOn = kFlagOn;
  }
}

void startBatchExport(SceneState& scene) {
  prepareVideoExport(scene);
  rewindForVideoExport(scene);
  rewindTimelineForExport(scene);
  startVideoExportPlayback(scene);
}

// ---- the frame loop ---------------------------------------------------------------------

FrameLoopTally runFrameLoop(FrameContext& frame, const std::function<void(FrameContext&)>& render,
                            AviWriter& writer, int first, int last, const FrameLoopReport& report) {
  FrameLoopTally tally;
  frame.pacing = false;
  frame.videoExportRunning = true;
  const std::vector<uint8_t> notRead;
  for (int n = 0; n <= last; ++n) {
    render(frame);
    // An abandoned frame is half drawn: it is not written, and the loop ends.
    if (frame.stopRequested()) {
      tally.stopped = true;
      break;
    }
    // Planet detail follows the projection, which the frame just used up.
    if (flagOn(frame.scene.environment.planetDetailOn)) frame.scene.view.reprojectRequest = kFlagOn;
    FrameLoopStep step;
    step.frame = n;
    step.written = n >= first;
    std::vector<uint8_t> pixels;
    if (step.written) {
      pixels = readFrameBgr(frame.target);
      // A target of another size than the writer's frames would be read past its end.
      const bool fits = pixels.size() == writer.bitmapHeader.sizeImage;
      if (fits && writer.writeFrame(pixels.data())) {
        ++tally.written;
      } else {
        ++tally.failures;
      }
    }
    step.writtenSoFar = tally.written;
    step.failedSoFar = tally.failures;
    if (report && !report(step, step.written ? pixels : notRead)) {
      tally.stopped = n < last;
      break;
    }
  }
  frame.videoExportRunning = false;
  return tally;
}

// ---- the command ------------------------------------------------------------------------

VideoExportOutcome GenerateAvi(VideoExportHost& host) {
  SceneState& scene = host.scene();
  Shell& shell = host.shell();
  ExportSettings& video = scene.exportSettings;
  VideoExportOutcome outcome;

  hideDialogs(scene, shell);
  prepareVideoExport(scene);
  video.videoDeskRequest = kFlagOn;
  if (video.videoDeskOpen < 2.0f) return outcome;  // the next frame makes the desk
  video.videoDeskRequest = kFlagOff;

  outcome.end = VideoExportEnd::NothingToRecord;
  if (nothingToRecord(scene)) {
    showMessage(shell, kNothingToRecordText, kCaption);
    return outcome;
  }
  rewindForVideoExport(scene);
  // A flight of slot 1 alone, or a recorded count between 1 and 2, gives no frames: say so
  // instead of writing an empty video.
  outcome.framesToWrite = exportFrameCount(scene);
  if (outcome.framesToWrite <= 0) {
    showMessage(shell, kNothingToRecordText, kCaption);
    return outcome;
  }
  const VideoFormat format = chosenVideoFormat(video);
  const std::string problem = videoFormatProblem(format);
  if (!problem.empty()) {
    outcome.end = VideoExportEnd::BadFormat;
    showMessage(shell, problem, kCaption, MessageIcon::Warning);
    return outcome;
  }

  AviWriter writer(shell, host.compressorChooser());
  const FileChooserAnswer answer = shell.chooseFile(videoSaveRequest());
  if (!answer.accepted || answer.fileName.empty()) {
    outcome.end = VideoExportEnd::SaveCancelled;
    return outcome;
  }
  writer.fileName = answer.fileName;
  // MP4 and Matroska names keep their own extension; every other name becomes an AVI.
  if (!containerForFileName(writer.fileName)) writer.ensureAviExtension();
  outcome.lastVideoPath = answer.fileName;
  outcome.fileName = writer.fileName;

  video.videoFrameRate = format.framesPerSecond;
  writer.frameRate = video.videoFrameRate;
  writer.setFrameSize(format.width, format.height);
  {
    ExportTarget target(host);
    if (!target.create(format.width, format.height)) {
      outcome.end = VideoExportEnd::NoFrameTarget;
      showMessage(shell, noFrameTargetText(format), kCaption, MessageIcon::Error);
    } else {
      rewindTimelineForExport(scene);
      video.videoExporting = kFlagOn;
      if (!writer.open()) {
        outcome.end = VideoExportEnd::WriterFailed;
      } else {
        startVideoExportPlayback(scene);
        const FrameLoopTally tally =
            recordFrames(host, target.target, writer, outcome.framesToWrite);
        scene.effects.motionTrailOn = kFlagOff;
        outcome.framesWritten = tally.written;
        outcome.end = tally.stopped ? VideoExportEnd::Cancelled : VideoExportEnd::Finished;
      }
    }
    restoreDialogs(scene, shell);
    // A file whose end could not be written (a full disk) is cut short: the writer has said
    // so, and it is not offered for viewing.
    if (!writer.close() && outcome.end == VideoExportEnd::Finished) {
      outcome.end = VideoExportEnd::WriterFailed;
    }
  }
  scene.demoOff = kFlagOn;

  if (outcome.end == VideoExportEnd::Cancelled) {
    showMessage(shell, cancelledText(outcome.framesWritten, outcome.framesToWrite, writer.fileName),
                kCaption, MessageIcon::Information);
  }
  // The file written, which is the chosen path only when it needed no extension.
  if (outcome.framesWritten > 0 && outcome.end != VideoExportEnd::WriterFailed &&
      shell.messageBox(kViewVideoQuestion, kCaption, MessageButtons::YesNo,
                       MessageIcon::Question) == MessageAnswer::Yes) {
    shell.openDocument(writer.fileName);
  }
  video.videoExporting = kFlagOff;
  video.videoDeskRequest = kFlagOff;
  video.videoDeskOpen = kFlagOff;
  video.videoFrameCountOn = kFlagOff;
  shell.setWaitCursor(false);
  return outcome;
}

}  // namespace vantorix
