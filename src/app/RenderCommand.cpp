#include "app/RenderCommand.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "animation/Timeline.h"
#include "app/StartUpScene.h"
#include "assets/ModelData.h"
#include "export/AviWriter.h"
#include "export/Compressors.h"
#include "frame/FramePipeline.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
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

// Cuts a bottom-up BGR frame to the writer's size (multiples of 4), keeping the bottom-left
// corner as the window capture does.
void cropBottomLeft(const std::vector<uint8_t>& frame, int width, int cropWidth, int cropHeight,
                    std::vector<uint8_t>& cropped) {
  cropped.resize(static_cast<size_t>(cropWidth) * cropHeight * 3);
  for (int row = 0; row < cropHeight; ++row) {
    std::memcpy(&cropped[static_cast<size_t>(row) * cropWidth * 3],
                &frame[static_cast<size_t>(row) * width * 3], static_cast<size_t>(cropWidth) * 3);
  }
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

// The timeline starts from frame 0 and plays as "Play >" plays it, with the chaining into
// other built-in sequences off.
void startPlayback(SceneState& scene) {
  scene.keyframes.currentFrame = 0;
  scene.demoOff = kFlagOn;
  if (scene.keyframes.builtLength > 0) PlayTimeline(scene);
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
      if (!parseWholeNumber(frames, 1, 1000000, options.frames)) {
        err << "vantorix render: --frames wants a whole number from 1, not \"" << frames << "\"\n";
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
           "[--codec NAME] [--quality Q] [--reader full|sequence|demo]\n"
           "       vantorix render --list-codecs\n";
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
  // Paths on the command line are the user's; the catalogue's are the program directory's.
  const std::string scenePath = absolute(options.scenePath);
  const std::string outputPath = absolute(options.outputPath);

  std::string error;
  std::unique_ptr<EglContext> context = EglContext::create(error);
  if (!context) {
    err << "vantorix render: no OpenGL context: " << error << "\n";
    return 1;
  }
  HeadlessShell shell;
  shell.echo = &err;
  auto scene = makeSceneState();
  auto store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  // The scene is opened into the program as the user sees it after start-up: catalogue
  // textures and models loaded, the default composition (no demo) in place.
  shell.writeProfileInt("ShowDemo", "Value", 2);
  startUpScene(*scene, *store, shell, shapes, StartUpOptions{});
  StoreAssetReloader reloader(*scene, *store, shell);
  SceneReadOptions readOptions;
  readOptions.variant = options.reader;
  const SceneReadResult read = readSceneFile(scenePath, *scene, reloader, readOptions);
  if (!read.complete) {
    err << "vantorix render: " << read.error << "\n";
    return 1;
  }
  const int frames = options.frames > 0 ? options.frames : scene->keyframes.builtLength;
  if (frames <= 0) {
    err << "vantorix render: " << options.scenePath
        << " has no timeline to play; give the number of frames with --frames N\n";
    return 1;
  }

  FrameTarget target;
  if (!createFrameTarget(target, options.width, options.height)) {
    err << "vantorix render: the OpenGL driver refuses a " << options.width << "x" << options.height
        << " frame buffer\n";
    return 1;
  }
  scene->view.clientWidth = options.width;
  scene->view.clientHeight = options.height;
  applyProjection(scene->view, options.width, options.height);

  CompressorChoice choice;
  choice.codec = options.codec.empty() ? defaultCodec(outputPath) : options.codec;
  choice.quality = options.quality;
  ScriptedCompressorChooser chooser = ScriptedCompressorChooser::fixed(choice);
  AviWriter writer(shell, chooser);
  writer.fileName = outputPath;
  writer.frameRate = options.framesPerSecond;
  writer.setFrameSize(options.width, options.height);
  const int videoWidth = writer.bitmapHeader.width;
  const int videoHeight = writer.bitmapHeader.height;
  if (videoWidth <= 0 || videoHeight <= 0) {
    err << "vantorix render: " << options.width << "x" << options.height
        << " is too small for a video frame (at least 4x4)\n";
    return 1;
  }
  if (!writer.open()) return 1;  // the writer has said why
  if (videoWidth != options.width || videoHeight != options.height) {
    out << "video frames are " << videoWidth << "x" << videoHeight
        << " (sides cut to multiples of 4)\n";
  }

  startPlayback(*scene);
  FrameContext frame{*scene, shell, target};
  frame.pacing = false;
  frame.store = store.get();
  frame.shapes = &shapes;
  InterruptGuard guard;
  std::vector<uint8_t> cropped;
  int written = 0;
  int failures = 0;
  // About twenty progress updates, whatever the length; a log file gets no flood of them.
  const int progressStep = frames / 20 > 0 ? frames / 20 : 1;
  for (int i = 0; i < frames && !gInterrupted; ++i) {
    renderFrame(frame);
    const std::vector<uint8_t> pixels = readFrameBgr(target);
    const uint8_t* data = pixels.data();
    if (videoWidth != options.width || videoHeight != options.height) {
      cropBottomLeft(pixels, options.width, videoWidth, videoHeight, cropped);
      data = cropped.data();
    }
    if (writer.writeFrame(data)) {
      ++written;
    } else {
      ++failures;
    }
    if ((i + 1) % progressStep == 0 || i + 1 == frames) {
      out << "\rframe " << (i + 1) << "/" << frames << std::flush;
    }
  }
  out << "\n";
  writer.close();
  destroyFrameTarget(target);
  if (gInterrupted) {
    err << "vantorix render: interrupted; " << outputPath << " holds the " << written
        << " frames written so far\n";
    return 130;
  }
  if (failures > 0) {
    err << "vantorix render: " << failures << " of " << frames << " frames could not be written\n";
    return 1;
  }
  out << "wrote " << written << " frames to " << outputPath << "\n";
  return 0;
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
