// Fuzz target: the scene reader with its load steps (shot replays, camera replay, the reload
// calls with their cut paths, the table rebuild, the playing rule), in each of its three
// variants, reading the fuzzer's bytes into one scene again and again as the program does.
// Every input that reads is then drawn as one 16 x 12 frame off-screen, so values no page
// would give (huge counts, NaN, infinities) meet the frame too: run with -timeout, a frame
// that does not end in time is a finding.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "animation/Timeline.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "effects/EffectsRuntime.h"
#include "frame/FramePipeline.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/SceneState.h"

namespace {

using namespace vantorix;

// Takes every path the reader hands out; the paths must be cut within their stored text.
class CheckingReloader : public AssetReloader {
 public:
  void reloadBulletModel(int slot, const std::string& path) override { check(slot, 8, path); }
  void reloadBulletTexture(int slot, const std::string& path) override { check(slot, 8, path); }
  void reloadSlotModel(int slot, const std::string& path) override { check(slot, 8, path); }
  void reloadSlotSkin(int slot, const std::string& path) override { check(slot, 8, path); }
  void reloadStaticModel(int set, const std::string& path) override { check(set, 2, path); }
  void reloadStaticSkin(int set, const std::string& path) override { check(set, 2, path); }
  void reloadMapTexture(const std::string& path) override { check(0, 1, path); }
  void reloadDetailTexture(const std::string& path) override { check(0, 1, path); }
  void reloadHeightMap(const std::string& path) override { check(0, 1, path); }

  size_t limit = 0;  // the size of the input: no stored path can be longer

 private:
  void check(int index, int count, const std::string& path) const {
    if (index < 0 || index >= count || path.size() > limit) std::abort();
  }
};

// What the capacities promise after any read, complete or not.
void checkCapacities(const SceneState& scene) {
  const KeyframeTable& table = scene.keyframes;
  if (table.keyCount < 0 || table.keyCount > kMaxKeys) std::abort();
  for (const MotionTrack& track : scene.motionTracks) {
    if (track.replayLength < 0 || track.replayLength > kMotionSamples) std::abort();
  }
  for (const FlightPath& path : scene.flightPaths) {
    if (path.shotCount < 0 || path.shotCount > kFlightEntries) std::abort();
  }
}

// What one frame needs, made once for the whole run: no catalogue, so the models are empty
// and the pictures missing, but every stage runs.
struct FrameBench {
  std::unique_ptr<EglContext> context;
  FrameTarget target;
  HeadlessShell shell;
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  std::unique_ptr<EffectsRuntime> effects = std::make_unique<EffectsRuntime>(1);
  std::filesystem::path startFolder = std::filesystem::current_path();

  FrameBench() {
    std::string error;
    context = EglContext::create(error);
    if (!context || !createFrameTarget(target, 16, 12)) std::abort();  // no GL: no fuzzing
    buildCollisionShapes(shapes, 1.0f);
  }

  void draw(SceneState& scene) {
    scene.view.clientWidth = target.width;
    scene.view.clientHeight = target.height;
    bindFrameTarget(target);
    applyProjection(scene.view, target.width, target.height);
    FrameContext frame{scene, shell, target};
    frame.pacing = false;
    frame.store = store.get();
    frame.shapes = &shapes;
    frame.effectsRuntime = effects.get();
    renderFrame(frame);
    // Stages that load from the catalogue make the program folder current; the fuzzer's
    // corpus paths are relative to where it started.
    std::filesystem::current_path(startFolder);
    shell.messages.clear();
    shell.fileRequests.clear();
    shell.events.clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One scene for the whole run, as the program has one: what earlier inputs left behind
  // stays, as it would after a failed load. The key table is reset as far as the reader
  // relies on it; clearing all 25 MB of it per input would slow the fuzzer a hundredfold and
  // only changes the numbers held.
  static std::unique_ptr<SceneState> scene = makeSceneState();
  static FrameBench bench;
  bool drawn = false;
  CheckingReloader reloader;
  reloader.limit = size;
  for (SceneReader variant : {SceneReader::Full, SceneReader::Sequence, SceneReader::Demo}) {
    KeyframeTable& table = scene->keyframes;
    table.keyCount = 0;
    table.builtLength = 0;
    table.builtSegments = 0;
    scene->loadCounter = 0.0f;
    ArchiveReader in("fuzz.vtrx", data, size);
    SceneReadOptions options;
    options.variant = variant;
    const SceneReadResult result = ReadSceneStream(in, *scene, reloader, options);
    if (result.complete != result.error.empty()) std::abort();
    checkCapacities(*scene);
    if (result.complete) {
      for (int key = 1; key <= table.keyCount; ++key) {
        if (table.keyFrames[key] < 1 || table.keyFrames[key] > kLastKeyFrame) std::abort();
      }
      if (!drawn) bench.draw(*scene);
      drawn = true;
    }
  }
  return 0;
}
