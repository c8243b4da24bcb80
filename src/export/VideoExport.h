// VideoExport: the "Generate Avi" command, the "Video Clip Desk"'s presets and frame counts,
// and the frame loop that the desktop program and `vantorix render` both write videos with.
//
// Frames are rendered into a frame target of exactly the video's size, never into the view's
// own: the window keeps its size, menu and place, and nothing about the desktop can change
// the frames. One step of the animation per frame, so the frame rate only decides how fast
// the video plays back.
//
// Sections: presets and sizes; frame counts; the desk's controls; playback; the frame loop;
// the command.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantorix {

struct SceneState;
struct ExportSettings;
struct FrameContext;
class AviWriter;
class CompressorChooser;
class Shell;

// ---- presets and sizes ------------------------------------------------------------------

constexpr int kVideoPresetCount = 11;

struct VideoPreset {
  int radioId;       // control number of the desk's radio button
  const char* text;  // its caption
  int width;         // pixels of every frame
  int height;
  int framesPerSecond;
};
extern const VideoPreset kVideoPresets[kVideoPresetCount];

constexpr int kMinVideoSide = 4;     // pixels; frames are multiples of 4 on each side
constexpr int kMaxVideoSide = 8192;  // pixels; what every driver here can draw into
constexpr int kMaxVideoFramesPerSecond = 1000;

struct VideoFormat {
  int width = 0;  // pixels, a multiple of 4
  int height = 0;
  int framesPerSecond = 0;
};

// What the desk asks for: once its width or height was edited, the typed size rounded down to
// multiples of 4 at the typed rate; otherwise the chosen preset (the first for an index out
// of range).
VideoFormat chosenVideoFormat(const ExportSettings& settings);

// Empty when frames of this format can be written, else the message that says why not.
std::string videoFormatProblem(const VideoFormat& format);

// ---- frame counts -----------------------------------------------------------------------

// The "Number of Frames" the desk shows when it is made: the last camera recording's frames,
// else the timeline's length, else 0.
int deskFrameCount(const SceneState& scene);

// Frames an export writes, from the first source that applies: the number typed on the desk,
// the camera recording's count taken by this export, the timeline's length. A fractional
// count rounds up; 0 when no source gives frames.
int exportFrameCount(const SceneState& scene);

// Neither a timeline, nor a flight of slot 1, nor a camera recording to play.
bool nothingToRecord(const SceneState& scene);

// ---- the desk's controls ---------------------------------------------------------------

// What the "Video Clip Desk" stores when the user changes its controls. The desk's window is
// only a view onto these fields.
void deskFrameCountEdited(SceneState& scene, int frames);     // "Number of Frames"
void deskWidthEdited(SceneState& scene, int width);           // " Width": the typed size rules
void deskHeightEdited(SceneState& scene, int height);         // "Height": the typed size rules
void deskRateEdited(SceneState& scene, int framesPerSecond);  // "fps": used with a typed size
void deskPresetChosen(SceneState& scene, int presetIndex);    // a preset rules
void deskDisplayToggled(SceneState& scene);                   // "Turn On/Off Display"
// "Cancel": the desk is done with until the next "Generate Avi"; the Keyframes dialog returns.
void deskCancelled(SceneState& scene, Shell& shell);

// ---- playback ---------------------------------------------------------------------------

// The command's first changes: single-pass frames, planets re-projected, no chaining into
// the built-in sequences.
void prepareVideoExport(SceneState& scene);

// Every replay back to its start (while "Play Models" is on), shots with firing blocked, and
// the camera recording's count taken for this export.
void rewindForVideoExport(SceneState& scene);

// Right before the first frame: the timeline from frame 0, everything else as "Play Sequece"
// starts it, and the user's anti-aliasing back on.
void startVideoExportPlayback(SceneState& scene);

// All of the above in the command's order, with the timeline rewound: what `vantorix render`
// does so that it plays what the desktop exports.
void startBatchExport(SceneState& scene);

// ---- the frame loop ---------------------------------------------------------------------

struct FrameLoopStep {
  int frame = 0;         // number of the frame in the sequence, from 0
  bool written = false;  // false: only rendered, to reach the first frame of the range
  int writtenSoFar = 0;  // frames in the file after this one
  int failedSoFar = 0;   // frames the writer could not take so far
};

// Told about every frame once it is finished, with the frame's pixels when it was written;
// returning false ends the loop after that frame.
using FrameLoopReport =
    std::function<bool(const FrameLoopStep& step, const std::vector<uint8_t>& bgr)>;

struct FrameLoopTally {
  int written = 0;
  int failures = 0;
  bool stopped = false;  // the report asked to stop before the last frame
};

// Renders frames 0..last of the playing animation into frame.target, whose size must be the
// writer's frame size, and hands frames first..last to the writer (the frames before `first`
// are rendered, so the animation reaches `first` exactly as in a whole run, but not read or
// written). `render` runs the frame pipeline's renderFrame. The writer stays open.
FrameLoopTally runFrameLoop(FrameContext& frame, const std::function<void(FrameContext&)>& render,
                            AviWriter& writer, int first, int last, const FrameLoopReport& report);

// ---- the command ------------------------------------------------------------------------

// What the command needs from the program around it: the desktop passes the view, its GL
// context and a progress dialog; tests pass a headless context.
class VideoExportHost {
 public:
  virtual ~VideoExportHost() = default;
  virtual SceneState& scene() = 0;
  virtual Shell& shell() = 0;
  virtual CompressorChooser& compressorChooser() = 0;
  // Makes the scene's GL context current; false when there is none now.
  virtual bool makeContextCurrent() = 0;
  // Adds the model store and the collision shapes to a frame context of the scene.
  virtual void completeFrameContext(FrameContext& frame) = 0;
  virtual void renderFrame(FrameContext& frame) = 0;
  // Progress of the frames being written. frameWritten reports each finished frame and
  // returns false when the user cancels; it must leave the scene's GL context current.
  virtual void framesBegin(int frames, int width, int height) = 0;
  virtual bool frameWritten(const FrameLoopStep& step, const std::vector<uint8_t>& bgr) = 0;
  virtual void framesEnd() = 0;
};

enum class VideoExportEnd {
  DeskRequested,    // first use: the desk is made at the next frame
  NothingToRecord,  // message shown, desk open
  BadFormat,        // the desk asks for a size or rate no video can have; message shown
  SaveCancelled,    // no file chosen
  NoFrameTarget,    // the driver refused the frame buffer; message shown, no file
  WriterFailed,     // the writer said why (or the compressor chooser was cancelled)
  Finished,         // every frame was handed to the writer
  Cancelled,        // the user stopped it; the file holds the frames written so far
};

struct VideoExportOutcome {
  VideoExportEnd end = VideoExportEnd::DeskRequested;
  std::string lastVideoPath;  // the path as chosen in the save dialog
  std::string fileName;       // the file written, with the extension the writer added
  int framesToWrite = 0;
  int framesWritten = 0;
};

constexpr const char* kVideoSaveTitle = "Save a Vantorix Video Clip";
constexpr const char* kVideoSaveFilter =
    "AVI Files (*.avi)|*.avi|MP4 Files (*.mp4)|*.mp4|Matroska Files (*.mkv)|*.mkv|"
    "All Files (*.*)|*.*||";
constexpr const char* kNothingToRecordText =
    "Please create or load a keyframe sequence. There currently nothing to record.";
constexpr const char* kViewVideoQuestion =
    "Would You Like to View the Video to open the AVI in your default Media Player Software";

// "Generate Avi" (32771): the menu item, the Keyframes dialog's "Export Video" and the desk's
// "OK". The first use asks for the desk; once it is open, records the video it describes.
VideoExportOutcome GenerateAvi(VideoExportHost& host);

}  // namespace vantorix
