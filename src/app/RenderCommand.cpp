#include "app/RenderCommand.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/Interrupts.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "effects/EffectsRuntime.h"
#include "export/AviWriter.h"
#include "export/BitmapHeader.h"
#include "export/Compressors.h"
#include "export/FfmpegLibraries.h"
#include "export/VideoExport.h"
#include "frame/FramePipeline.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "persistence/Sequences.h"
#include "platform/EglContext.h"
#include "platform/FileAccess.h"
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
  std::string scenePath;     // absolute
  std::string outputPath;    // absolute, as given
  ReplacementTarget output;  // the file replaced at the end (through a link, its target)
  TemporaryFile temporary;   // where the frames go until the video is complete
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
  bool closed = false;  // the writer finished the file (index, trailer, flush)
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
  startUpDefaultComposition(*run.scene, *run.store, run.shell, run.shapes);
  StoreAssetReloader reloader(*run.scene, *run.store, run.shell);
  SceneReadOptions readOptions;
  readOptions.variant = options.reader;
  if (!options.readerGiven) {
    const SceneReaderChoice choice = findSceneReader(run.scenePath);
    if (!choice.found) {
      err << "vantorix render: " << choice.error << "\n";
      return false;
    }
    readOptions.variant = choice.reader;
    if (choice.reader != SceneReader::Full) {
      err << "vantorix render: " << options.scenePath << " is read with the "
          << sceneReaderName(choice.reader) << " reader\n";
    }
  }
  // A built-in sequence shows every slot, as its load does.
  if (readOptions.variant != SceneReader::Full) showBuiltInSlots(*run.scene);
  const SceneReadResult read = readSceneFile(run.scenePath, *run.scene, reloader, readOptions);
  if (!read.complete) {
    err << "vantorix render: " << read.error << "\n";
    return false;
  }
  for (const std::string& note : read.notes) err << "vantorix render: " << note << "\n";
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

std::string chosenCodec(const RenderOptions& options, const std::string& outputPath) {
  return options.codec.empty() ? defaultCodec(outputPath) : options.codec;
}

// Says why on `err` when FFmpeg's libraries could not be opened: no video can be written.
bool ffmpegAvailable(std::ostream& err) {
  std::string problem;
  if (ffmpegLoaded(&problem)) return true;
  err << "vantorix render: " << problem << "\n";
  return false;
}

// Everything about the output that can be known without rendering, settled before anything
// is written: a failed render never touches the file already there.
bool checkOutput(RenderRun& run, const RenderOptions& options, std::ostream& err) {
  if (!ffmpegAvailable(err)) return false;
  const VideoContainer container = *containerForFileName(run.outputPath);
  const std::string codec = chosenCodec(options, run.outputPath);
  if (!findCompressor(availableCompressors(container), codec)) {
    err << "vantorix render: the codec \"" << codec << "\" cannot write "
        << containerTitle(container) << " files here; vantorix render --list-codecs shows those "
        << "that can\n";
    return false;
  }
  std::string message;
  if (!resolveReplacement(run.outputPath, run.output, message)) {
    err << "vantorix render: " << message << "\n";
    return false;
  }
  return true;
}

bool openWriter(RenderRun& run, const RenderOptions& options, std::ostream& err) {
  std::string message;
  const size_t dot = run.output.path.find_last_of('.');
  if (!createTemporaryBeside(run.output, run.output.path.substr(dot), run.temporary, message)) {
    err << "vantorix render: " << message << "\n";
    return false;
  }
  ::close(run.temporary.fd);  // the writer opens the file by its name
  run.temporary.fd = -1;
  CompressorChoice choice;
  choice.codec = chosenCodec(options, run.outputPath);
  choice.quality = options.quality;
  run.chooser =
      std::make_unique<ScriptedCompressorChooser>(ScriptedCompressorChooser::fixed(choice));
  run.writer = std::make_unique<AviWriter>(run.shell, *run.chooser);
  AviWriter& writer = *run.writer;
  writer.fileName = run.temporary.path;
  writer.messageName = run.outputPath;
  writer.toolMessages = true;
  writer.frameRate = options.framesPerSecond;
  writer.setFrameSize(run.videoWidth, run.videoHeight);
  if (writer.open() == 0) {  // the writer has said why not
    run.writer.reset();
    discardTemporary(run.temporary);
    return false;
  }
  return true;
}

// Plays the sequence one step per frame and writes the frames of the range, the same loop
// the desktop's export runs, until the range is done or the user interrupts; the file is
// finished either way.
FrameTally renderFrames(RenderRun& run, const RenderOptions& options, const InterruptGuard& guard,
                        std::ostream& out) {
  FrameContext frame{*run.scene, run.shell, run.target.target};
  frame.store = run.store.get();
  frame.shapes = &run.shapes;
  auto effects = std::make_unique<EffectsRuntime>(options.seed);
  // Trail captures keep to the video's time, however fast the frames render.
  effects->trailClock.secondsPerFrame = 1.0 / options.framesPerSecond;
  loadParticleSprites(*effects);
  frame.effectsRuntime = effects.get();
  frame.stop = &guard.flag();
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
        // A frame the writer could not take (a full disk) ends the run: the rest would fail
        // the same way.
        return !guard.stopped() && step.failedSoFar == 0;
      });
  out << "\n";
  FrameTally tally;
  tally.written = loop.written;
  tally.failures = loop.failures;
  tally.interrupted = guard.stopped();
  tally.closed = run.writer->close() != 0;
  return tally;
}

// The video replaces the output only when it is whole: finished, or cut short by an
// interrupt with every frame so far in it. Otherwise the temporary file goes and whatever
// was at the output stays.
int reportEnd(RenderRun& run, const FrameTally& tally, const InterruptGuard& guard,
              std::ostream& out, std::ostream& err) {
  const bool whole = tally.closed && tally.failures == 0;
  std::string message;
  if (!whole) {
    discardTemporary(run.temporary);
  } else if (!commitReplacement(run.temporary, run.output, message)) {
    err << "vantorix render: " << message << "\n";
    return 1;
  }
  if (tally.interrupted) {
    if (whole) {
      err << "vantorix render: interrupted; " << run.outputPath << " holds the " << tally.written
          << " frames written so far\n";
    } else {
      err << "vantorix render: interrupted, and the video could not be finished; " << run.outputPath
          << " was left as it was\n";
    }
    return guard.exitCode();
  }
  if (!whole) {
    if (tally.failures > 0) {
      err << "vantorix render: frame " << run.firstFrame + tally.written << " could not be written"
          << " (" << tally.written << " of " << run.lastFrame - run.firstFrame + 1 << " were); "
          << run.outputPath << " was left as it was\n";
    } else {
      err << "vantorix render: the end of the video could not be written; " << run.outputPath
          << " was left as it was\n";
    }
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
      if (!parseSize(size, 1, kMaxSide, options.width, options.height)) {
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
        err << "vantorix render: --frames wants a whole number from 1 to " << kMaxFrameNumber + 1
            << ", not \"" << frames << "\"\n";
        return false;
      }
    } else if (a == "--start" || a == "--end") {
      const std::string frame = value();
      int& bound = a == "--start" ? options.start : options.end;
      if (!parseWholeNumber(frame, 0, kMaxFrameNumber, bound)) {
        err << "vantorix render: " << a << " wants a frame number from 0 to " << kMaxFrameNumber
            << ", not \"" << frame << "\"\n";
        return false;
      }
    } else if (a == "--reader") {
      const std::string reader = value();
      options.readerGiven = true;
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
        err << "vantorix render: --seed wants a whole number from 0 to 2147483647, not \"" << seed
            << "\"\n";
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
    err << commandUsage("render");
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
  InterruptGuard guard;
  RenderRun run;
  // Paths on the command line are the user's; the catalogue's are the program directory's.
  run.scenePath = absolute(options.scenePath);
  run.outputPath = absolute(options.outputPath);
  if (!checkOutput(run, options, err)) return 2;
  // Each step of the set-up is short; an interrupt during one is seen after it.
  const auto stopped = [&] { return guard.stopped(); };
  if (!openContext(run, err) || stopped() || !openScene(run, options, err) || stopped() ||
      !settleRange(run, options, out, err) || !settleVideoSize(run, options, out, err) ||
      !createTarget(run, err) || stopped() || !openWriter(run, options, err)) {
    if (stopped()) {
      err << "vantorix render: interrupted before the first frame; " << options.outputPath
          << " was not touched\n";
      return guard.exitCode();
    }
    return 1;
  }
  return reportEnd(run, renderFrames(run, options, guard, out), guard, out, err);
}

int runRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err) {
  RenderOptions options;
  bool listOnly = false;
  if (!parseRenderArguments(arguments, options, listOnly, err)) return 2;
  if (listOnly) {
    if (!ffmpegAvailable(err)) return 1;
    for (const CodecListing& codec : listCodecs()) {
      out << codec.name << "\t" << codec.description << "\n";
    }
    return 0;
  }
  return runRender(options, out, err);
}

}  // namespace vantorix
