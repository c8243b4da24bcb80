#include "app/RenderCommand.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "effects/EffectsRuntime.h"
#include "export/AviWriter.h"
#include "export/BitmapHeader.h"
#include "export/Compressors.h"
#include "export/VideoExport.h"
#include "frame/FramePipeline.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "persistence/Sequences.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kMaxSide = 8192;
constexpr int kMaxFramesPerSecond = 1000;
constexpr int kMaxFrameNumber = 999999;

std::atomic<bool> gInterrupted{false};

extern "C" void onInterrupt(int) {
  gInterrupted = true;
}

bool parseWholeNumber(const std::string& text, int low, int high, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  return x != std::string::npos && parseWholeNumber(text.substr(0, x), 1, kMaxSide, width) &&
         parseWholeNumber(text.substr(x + 1), 1, kMaxSide, height);
}

std::string defaultCodec(const std::string& outputPath) {
  const auto container = containerForFileName(outputPath);
  if (!container || *container == VideoContainer::Avi) return "rawvideo";
  const auto offered = availableCompressors(*container);
  return findCompressor(offered, "libx264") ? "libx264" : "mpeg4";
}

std::string absolute(const std::string& path) {
  std::error_code ignored;
  const auto full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

class InterruptGuard {
 public:
  InterruptGuard() {
    gInterrupted = false;
    previousInt_ = std::signal(SIGINT, onInterrupt);
    previousTerm_ = std::signal(SIGTERM, onInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

// The frame target of a run, destroyed on every way out of it.
class OwnedFrameTarget {
 public:
  OwnedFrameTarget() = default;
  ~OwnedFrameTarget() {
    if (created_) destroyFrameTarget(target);
  }
  OwnedFrameTarget(const OwnedFrameTarget&) = delete;
  OwnedFrameTarget& operator=(const OwnedFrameTarget&) = delete;

  bool create(int width, int height) {
    created_ = createFrameTarget(target, width, height);
    return created_;
  }

  FrameTarget target;

 private:
  bool created_ = false;
};

// Everything one run holds. The members go in reverse order, whichever step the run ends
// at: the writer finishes its file, the frame target goes while its context is still
// current, the context goes last.
struct RenderRun {
  std::string scenePath;   // absolute
  std::string outputPath;  // absolute
  std::unique_ptr<EglContext> context;
  HeadlessShell shell;
  std::unique_ptr<SceneState> scene;
  std::unique_ptr<ModelStore> store;
  CollisionShapes shapes;
  int frames = 0;      // frames of the sequence
  int firstFrame = 0;  // the range written, counted from 0
  int lastFrame = 0;
  OwnedFrameTarget target;
  std::unique_ptr<ScriptedCompressorChooser> chooser;
  std::unique_ptr<AviWriter> writer;
  int videoWidth = 0;  // the frame size: the requested one cut to multiples of 4
  int videoHeight = 0;
};

struct FrameTally {
  int written = 0;
  int failures = 0;
  bool interrupted = false;
};

bool openContext(RenderRun& run, std::ostream& err) {
  std::string error;
  run.context = EglContext::create(error);
  if (!run.context) {
    err << "vantorix render: no OpenGL context: " << error << "\n";
    return false;
  }
  return true;
}

// Reads the scene into the program as the user sees it after start-up: catalogue textures
// and models loaded, the default composition (no demo) in place. Starts playback as the
// desktop's export does and settles the frame count the same way, unless --frames gives it.
bool openScene(RenderRun& run, const RenderOptions& options, std::ostream& err) {
  run.shell.echo = &err;
  run.scene = makeSceneState();
  run.store = std::make_unique<ModelStore>();
  run.shell.writeProfileInt("ShowDemo", "Value", 2);
  startUpScene(*run.scene, *run.store, run.shell, run.shapes, StartUpOptions{});
  StoreAssetReloader reloader(*run.scene, *run.store, run.shell);
  SceneReadOptions readOptions;
  readOptions.variant = options.reader;
  if (options.reader != SceneReader::Full) showBuiltInSlots(*run.scene);
  const SceneReadResult read = readSceneFile(run.scenePath, *run.scene, reloader, readOptions);
  if (!read.complete) {
    err << "vantorix render: " << read.error << "\n";
    return false;
  }
  startBatchExport(*run.scene);
  run.frames = options.frames > 0 ? options.frames : exportFrameCount(*run.scene);
  if (run.frames <= 0) {
    err << "vantorix render: " << options.scenePath
        << " has no timeline to play; give the number of frames with --frames N\n";
    return false;
  }
  return true;
}

// The part of the sequence to write: all of it, or --start..--end with --end cut to the
// sequence's last frame.
bool settleRange(RenderRun& run, const RenderOptions& options, std::ostream& out,
                 std::ostream& err) {
  const int last = run.frames - 1;
  if (options.start > last) {
    err << "vantorix render: --start " << options.start << " is past the last frame " << last
        << " of the sequence (frames count from 0)\n";
    return false;
  }
  run.firstFrame = options.start;
  run.lastFrame = options.end < 0 || options.end > last ? last : options.end;
  if (options.end > last) {
    out << "--end " << options.end << " is past the sequence; writing frames up to " << last
        << "\n";
  }
  return true;
}

// The frames are drawn at the video's size: the requested one cut to multiples of 4.
bool settleVideoSize(RenderRun& run, const RenderOptions& options, std::ostream& out,
                     std::ostream& err) {
  run.videoWidth = roundDownToMultipleOf4(options.width);
  run.videoHeight = roundDownToMultipleOf4(options.height);
  if (run.videoWidth <= 0 || run.videoHeight <= 0) {
    err << "vantorix render: " << options.width << "x" << options.height
        << " is too small for a video frame (at least 4x4)\n";
    return false;
  }
  if (run.videoWidth != options.width || run.videoHeight != options.height) {
    out << "video frames are " << run.videoWidth << "x" << run.videoHeight
        << " (sides cut to multiples of 4)\n";
  }
  return true;
}

bool createTarget(RenderRun& run, std::ostream& err) {
  if (!run.target.create(run.videoWidth, run.videoHeight)) {
    err << "vantorix render: the OpenGL driver refuses a " << run.videoWidth << "x"
        << run.videoHeight << " frame buffer\n";
    return false;
  }
  run.scene->view.clientWidth = run.videoWidth;
  run.scene->view.clientHeight = run.videoHeight;
  bindFrameTarget(run.target.target);
  applyProjection(run.scene->view, run.videoWidth, run.videoHeight);
  return true;
}

bool openWriter(RenderRun& run, const RenderOptions& options) {
  CompressorChoice choice;
  choice.codec = options.codec.empty() ? defaultCodec(run.outputPath) : options.codec;
  choice.quality = options.quality;
  run.chooser =
      std::make_unique<ScriptedCompressorChooser>(ScriptedCompressorChooser::fixed(choice));
  run.writer = std::make_unique<AviWriter>(run.shell, *run.chooser);
  AviWriter& writer = *run.writer;
  writer.fileName = run.outputPath;
  writer.frameRate = options.framesPerSecond;
  writer.setFrameSize(run.videoWidth, run.videoHeight);
  return writer.open() != 0;  // the writer has said why not
}

// Plays the sequence one step per frame and writes the frames of the range, the same loop
// the desktop's export runs, until the range is done or the user interrupts; the file is
// finished either way.
FrameTally renderFrames(RenderRun& run, const RenderOptions& options, std::ostream& out) {
  FrameContext frame{*run.scene, run.shell, run.target.target};
  frame.store = run.store.get();
  frame.shapes = &run.shapes;
  auto effects = std::make_unique<EffectsRuntime>(options.seed);
  // Trail captures keep to the video's time, however fast the frames render.
  effects->trailClock.secondsPerFrame = 1.0 / options.framesPerSecond;
  loadParticleSprites(*effects);
  frame.effectsRuntime = effects.get();
  InterruptGuard guard;
  const int toWrite = run.lastFrame - run.firstFrame + 1;
  if (run.firstFrame > 0) out << "playing frames 0 to " << run.firstFrame - 1 << " unwritten\n";
  // About twenty progress updates, whatever the length; a log file gets no flood of them.
  const int progressStep = toWrite / 20 > 0 ? toWrite / 20 : 1;
  const FrameLoopTally loop = runFrameLoop(
      frame, [](FrameContext& f) { renderFrame(f); }, *run.writer, run.firstFrame, run.lastFrame,
      [&](const FrameLoopStep& step, const std::vector<uint8_t>&) {
        const int done = step.writtenSoFar + step.failedSoFar;
        if (step.written && (done % progressStep == 0 || done == toWrite)) {
          out << "\rframe " << done << "/" << toWrite << std::flush;
        }
        return !gInterrupted;
      });
  out << "\n";
  run.writer->close();
  FrameTally tally;
  tally.written = loop.written;
  tally.failures = loop.failures;
  tally.interrupted = loop.stopped;
  return tally;
}

int reportEnd(const RenderRun& run, const FrameTally& tally, std::ostream& out, std::ostream& err) {
  if (tally.interrupted) {
    err << "vantorix render: interrupted; " << run.outputPath << " holds the " << tally.written
        << " frames written so far\n";
    return 130;
  }
  if (tally.failures > 0) {
    err << "vantorix render: " << tally.failures << " of " << run.lastFrame - run.firstFrame + 1
        << " frames could not be written\n";
    return 1;
  }
  out << "wrote " << tally.written << " frames to " << run.outputPath << "\n";
  return 0;
}

}  // namespace

bool parseRenderArguments(const std::vector<std::string>& arguments, RenderOptions& options,
                          bool& listOnly, std::ostream& err) {
  listOnly = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    auto value = [&]() -> std::string { return hasValue ? arguments[++i] : std::string(); };
    if (a == "--list-codecs") {
      listOnly = true;
    } else if (a == "-o" || a == "--output") {
      options.outputPath = value();
    } else if (a == "--size") {
      const std::string size = value();
      if (!parseSize(size, options.width, options.height)) {
        err << "vantorix render: --size wants WIDTHxHEIGHT, each 1 to " << kMaxSide << ", not \""
            << size << "\"\n";
        return false;
      }
    } else if (a == "--fps") {
      const std::string fps = value();
      if (!parseWholeNumber(fps, 1, kMaxFramesPerSecond, options.framesPerSecond)) {
        err << "vantorix render: --fps wants a whole number from 1 to " << kMaxFramesPerSecond
            << ", not \"" << fps << "\"\n";
        return false;
      }
    } else if (a == "--frames") {
      const std::string frames = value();
      if (!parseWholeNumber(frames, 1, kMaxFrameNumber + 1, options.frames)) {
        err << "vantorix render: --frames wants a whole number from 1, not \"" << frames << "\"\n";
        return false;
      }
    } else if (a == "--start" || a == "--end") {
      const std::string frame = value();
      int& bound = a == "--start" ? options.start : options.end;
      if (!parseWholeNumber(frame, 0, kMaxFrameNumber, bound)) {
        err << "vantorix render: " << a << " wants a frame number from 0, not \"" << frame
            << "\"\n";
        return false;
      }
    } else if (a == "--reader") {
      const std::string reader = value();
      if (reader == "full") {
        options.reader = SceneReader::Full;
      } else if (reader == "sequence") {
        options.reader = SceneReader::Sequence;
      } else if (reader == "demo") {
        options.reader = SceneReader::Demo;
      } else {
        err << "vantorix render: --reader takes full, sequence or demo, not \"" << reader << "\"\n";
        return false;
      }
    } else if (a == "--seed") {
      const std::string seed = value();
      int parsed = 0;
      if (!parseWholeNumber(seed, 0, 2147483647, parsed)) {
        err << "vantorix render: --seed wants a whole number from 0, not \"" << seed << "\"\n";
        return false;
      }
      options.seed = static_cast<uint32_t>(parsed);
    } else if (a == "--codec") {
      options.codec = value();
    } else if (a == "--quality") {
      const std::string quality = value();
      if (!parseWholeNumber(quality, 0, kMaxQuality, options.quality)) {
        err << "vantorix render: --quality wants 0 to 100, not \"" << quality << "\"\n";
        return false;
      }
    } else if (!a.empty() && a[0] == '-') {
      err << "vantorix render: unknown option \"" << a << "\"\n";
      return false;
    } else if (options.scenePath.empty()) {
      options.scenePath = a;
    } else {
      err << "vantorix render: one scene file only (\"" << a << "\" is a second)\n";
      return false;
    }
  }
  if (listOnly) return true;
  if (options.scenePath.empty() || options.outputPath.empty()) {
    err << "usage: vantorix render SCENE.vtrx -o OUT.avi [--size WxH] [--fps N] [--frames N] "
           "[--start N] [--end M] [--codec NAME] [--quality Q] [--reader full|sequence|demo]\n"
           "       [--seed N]\n"
           "       vantorix render --list-codecs\n";
    return false;
  }
  if (options.end >= 0 && options.end < options.start) {
    err << "vantorix render: --end " << options.end << " comes before --start " << options.start
        << "\n";
    return false;
  }
  if (!containerForFileName(options.outputPath)) {
    err << "vantorix render: the output must end in .avi, .mp4 or .mkv: \"" << options.outputPath
        << "\"\n";
    return false;
  }
  return true;
}

int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
  RenderRun run;
  // Paths on the command line are the user's; the catalogue's are the program directory's.
  run.scenePath = absolute(options.scenePath);
  run.outputPath = absolute(options.outputPath);
  if (!openContext(run, err) || !openScene(run, options, err) ||
      !settleRange(run, options, out, err) || !settleVideoSize(run, options, out, err) ||
      !createTarget(run, err) || !openWriter(run, options)) {
    return 1;
  }
  return reportEnd(run, renderFrames(run, options, out), out, err);
}

int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err) {
  RenderOptions options;
  bool listOnly = false;
  if (!parseRenderArguments(arguments, options, listOnly, err)) return 2;
  if (listOnly) {
    for (const CodecListing& codec : listCodecs()) {
      out << codec.name << "\t" << codec.description << "\n";
    }
    return 0;
  }
  return runRender(options, out, err);
}

}  // namespace vantorix
