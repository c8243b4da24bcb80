// Video export speed: the desktop's "Generate Avi" against `vantorix render`, the same scene
// at the same size, in the same run.
//
// The scene is the start-up composition with a 60-frame timeline; both write uncompressed AVI
// at 720 x 576 (the desk's first preset). The desktop side runs the command as the program
// does, with the progress dialog painted and its events served after every frame (Qt's
// offscreen platform stands in for the screen); only the GL context is a headless one. Both
// sides include starting the scene and reading the file; `render` also makes its own GL
// context. The "frames_per_second" counter is the figure to compare.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "animation/Timeline.h"
#include "app/RenderCommand.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "export/Compressors.h"
#include "export/ExportProgressDialog.h"
#include "export/VideoExport.h"
#include "frame/FramePipeline.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace {

using namespace vantorix;

constexpr int kFrames = 60;

std::string scratchFolder() {
  static const std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path() / "vantorix-bench-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

// The start-up composition with slot 1 moving over kFrames frames, as a scene file.
const std::string& sceneFile() {
  static const std::string path = [] {
    std::string error;
    auto context = EglContext::create(error);
    HeadlessShell shell;
    ModelStore store;
    CollisionShapes shapes;
    auto scene = makeSceneState();
    startUpDefaultComposition(*scene, store, shell, shapes);
    AddKey(*scene, 0);
    scene->slots[0].position[0] += 60.0f;
    AddKey(*scene, kFrames);
    const std::string name = scratchFolder() + "/bench.vtrx";
    writeSceneFile(name, *scene, error);
    return name;
  }();
  return path;
}

class BenchExportHost : public VideoExportHost {
 public:
  BenchExportHost(SceneState& scene, HeadlessShell& shell, ModelStore& store,
                  CollisionShapes& shapes)
      : scene_(scene),
        shell_(shell),
        store_(store),
        shapes_(shapes),
        chooser_(ScriptedCompressorChooser::byName("rawvideo")) {}
  SceneState& scene() override { return scene_; }
  Shell& shell() override { return shell_; }
  CompressorChooser& compressorChooser() override { return chooser_; }
  bool makeContextCurrent() override { return true; }
  void completeFrameContext(FrameContext& frame) override {
    frame.store = &store_;
    frame.shapes = &shapes_;
  }
  void renderFrame(FrameContext& frame) override { vantorix::renderFrame(frame); }
  void framesBegin(int frames, int width, int height) override {
    progress_ = std::make_unique<ExportProgressDialog>(frames, width, height);
    progress_->show();
  }
  bool frameWritten(const FrameLoopStep& step, const std::vector<uint8_t>& bgr) override {
    progress_->showFrame(step.writtenSoFar, bgr, true);
    QCoreApplication::processEvents();
    return true;
  }
  void framesEnd() override { progress_.reset(); }

 private:
  SceneState& scene_;
  HeadlessShell& shell_;
  ModelStore& store_;
  CollisionShapes& shapes_;
  ScriptedCompressorChooser chooser_;
  std::unique_ptr<ExportProgressDialog> progress_;
};

void BM_DesktopExport(benchmark::State& state) {
  const std::string& scenePath = sceneFile();
  std::string error;
  auto context = EglContext::create(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    HeadlessShell shell;
    shell.messageAnswers.push_back(MessageAnswer::No);
    shell.fileAnswers.push_back({true, scratchFolder() + "/desktop.avi"});
    ModelStore store;
    CollisionShapes shapes;
    auto scene = makeSceneState();
    startUpDefaultComposition(*scene, store, shell, shapes);
    StoreAssetReloader reloader(*scene, store, shell);
    readSceneFile(scenePath, *scene, reloader);
    scene->exportSettings.videoDeskOpen = kFlagOn;
    deskPresetChosen(*scene, 0);
    BenchExportHost host(*scene, shell, store, shapes);
    if (GenerateAvi(host).framesWritten != kFrames) state.SkipWithError("frames missing");
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RenderCommand(benchmark::State& state) {
  const std::string& scenePath = sceneFile();
  const std::string video = scratchFolder() + "/render.avi";
  for (auto _ : state) {
    std::ostringstream out, err;
    if (runRenderCommand({scenePath, "-o", video, "--size", "720x576", "--fps", "25"}, out, err) !=
        0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DesktopExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
