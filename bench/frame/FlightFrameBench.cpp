// Whole frames per second of the start-up composition at 640 x 480 in the headless context,
// with bullets and flights:
//
//   SquadronNoBullets  eight slots replaying recorded flights, bullets off
//   SquadronReplay     the same with bullets on: each slot shoots its recorded shots (30 ring
//                      entries a slot a frame), hit-tested against all eight
//   EightFlown         all eight slots flown at once with F held: eight rings firing,
//                      recording
//
// One iteration is one renderFrame without pacing, finished on the GPU; the fps counter is
// iterations per wall-clock second. Compare SquadronReplay and EightFlown with
// SquadronNoBullets.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "frame/FramePipeline.h"
#include "models/ModelPageHandlers.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace {

using namespace vantorix;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRecordedFrames = 40;  // frames each squadron flight is flown for

enum class Setting { SquadronNoBullets, SquadronReplay, EightFlown };

// The program as the batch render starts it, drawing into its own frame target.
struct Program {
  std::unique_ptr<EglContext> context;
  std::unique_ptr<SceneState> scene = makeSceneState();
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  HeadlessShell shell;
  FrameTarget target;
  std::unique_ptr<FrameContext> frame;

  bool start(std::string& error) {
    context = EglContext::create(error);
    if (!context) return false;
    if (!createFrameTarget(target, kWidth, kHeight)) {
      error = "no 640 x 480 frame target";
      return false;
    }
    StartUpOptions options;
    options.programDirectory = VANTORIX_CATALOGUE_DIR;
    startUpDefaultComposition(*scene, *store, shell, shapes, options);
    scene->view.clientWidth = kWidth;
    scene->view.clientHeight = kHeight;
    applyProjection(scene->view, kWidth, kHeight);
    frame = std::make_unique<FrameContext>(FrameContext{*scene, shell, target});
    frame->pacing = false;
    frame->store = store.get();
    frame->shapes = &shapes;
    return true;
  }

  ~Program() {
    if (target.drawFramebuffer) destroyFrameTarget(target);
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) renderFrame(*frame);
  }

  // Each slot in turn flies off in its own direction, firing, and hands over with the space
  // bar; every flight restarts the ones before, so all eight replay together.
  void recordSquadron() {
    for (int k = 0; k < kModelSlotCount; ++k) {
      scene->camera.position[0] = 0.0f;
      scene->camera.position[1] = 0.0f;
      scene->camera.position[2] = 0.0f;
      scene->camera.headingDegrees = -30.0f + 8.0f * static_cast<float>(k);
      flyModel(*scene, k);
      shell.keys['F'] = true;
      shell.keys['W'] = true;
      runFrames(1);
      shell.keys['W'] = false;
      runFrames(kRecordedFrames - 1);
      shell.keys['F'] = false;
      shell.keys[keys::kSpace] = true;
      runFrames(1);
      shell.keys[keys::kSpace] = false;
    }
  }

  // The camera back at the start, standing still, looking ahead.
  void resetCamera() {
    for (float& p : scene->camera.position) p = 0.0f;
    scene->camera.headingDegrees = 0.0f;
    scene->navigation.forwardSpeed = 0.0f;
    scene->navigation.strafeSpeed = 0.0f;
  }

  void prepare(Setting setting) {
    for (ModelSlot& slot : scene->slots) slot.slotShown = kFlagOn;
    scene->effects.bulletsOn = kFlagOn;
    if (setting == Setting::EightFlown) {
      for (int k = 0; k < kModelSlotCount; ++k) flyModel(*scene, k);
      shell.keys['F'] = true;
      return;
    }
    recordSquadron();
    resetCamera();
    if (setting == Setting::SquadronNoBullets) scene->effects.bulletsOn = kFlagOff;
  }
};

void BM_Frame(benchmark::State& state, Setting setting) {
  Program program;
  std::string error;
  if (!program.start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  program.prepare(setting);
  // Past the start-up warm-up and the first loads.
  program.runFrames(4);
  glFinish();
  for (auto _ : state) {
    renderFrame(*program.frame);
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The drawing runs on llvmpipe's own threads: the rate is per wall-clock second.
BENCHMARK_CAPTURE(BM_Frame, SquadronNoBullets, Setting::SquadronNoBullets)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame, SquadronReplay, Setting::SquadronReplay)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame, EightFlown, Setting::EightFlown)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
