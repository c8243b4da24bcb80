// The largest scene a file can hold in keys (10000) with all nine motion tracks full:
// writing and reading it, next to cp copying a file of the same size, and rebuilding the
// whole timeline.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "animation/Timeline.h"
#include "persistence/SceneFile.h"
#include "scene/SceneState.h"

namespace vantorix {
namespace {

// Keys at frames 1..9999 and a 10000th again at 9999; every channel moves; full tracks.
std::unique_ptr<SceneState> makeLargestScene() {
  auto scene = makeSceneState();
  KeyframeTable& table = scene->keyframes;
  table.keyCount = kMaxKeys;
  for (int key = 1; key <= kMaxKeys; ++key) {
    const int frame = key <= kLastKeyFrame ? key : kLastKeyFrame;
    table.keyFrames[key] = frame;
    for (int channel = 0; channel < kChannelCount; ++channel) {
      table.tracks[channel].keyValue[frame] = static_cast<float>(channel + key) * 0.01f;
    }
  }
  for (MotionTrack& track : scene->motionTracks) {
    track.replayLength = kMotionSamples;
    for (auto& channel : track.samples) {
      for (int i = 0; i < kMotionSamples; ++i) channel[i] = i * 0.5;
    }
  }
  return scene;
}

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtrx-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

void setBytes(benchmark::State& state, const std::string& file) {
  const auto size = static_cast<int64_t>(std::filesystem::file_size(file));
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_WriteScene(benchmark::State& state) {
  auto scene = makeLargestScene();
  Folder folder;
  const std::string file = (folder.path / "largest.vtrx").string();
  std::string error;
  for (auto _ : state) {
    if (!writeSceneFile(file, *scene, error)) state.SkipWithError(error.c_str());
  }
  setBytes(state, file);
}
BENCHMARK(BM_WriteScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadScene(benchmark::State& state) {
  auto scene = makeLargestScene();
  Folder folder;
  const std::string file = (folder.path / "largest.vtrx").string();
  std::string error;
  writeSceneFile(file, *scene, error);
  auto target = makeSceneState();
  AssetReloader none;
  SceneReadOptions options;
  options.loadSteps = state.range(0) != 0;  // with the rebuild and the other load steps
  for (auto _ : state) {
    ClearKeys(target->keyframes);
    const SceneReadResult result = readSceneFile(file, *target, none, options);
    if (!result.complete) state.SkipWithError(result.error.c_str());
  }
  setBytes(state, file);
}
BENCHMARK(BM_ReadScene)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("loadSteps")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same number of bytes through cp (process start included), as a yardstick.
void BM_CopyWithCp(benchmark::State& state) {
  auto scene = makeLargestScene();
  Folder folder;
  const std::string file = (folder.path / "largest.vtrx").string();
  const std::string copy = (folder.path / "copy.vtrx").string();
  std::string error;
  writeSceneFile(file, *scene, error);
  const std::string command = "cp '" + file + "' '" + copy + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  setBytes(state, file);
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full rebuild of 9999 frames, as after a load: as 9999 one-frame segments (10000 keys)
// and as one segment of 9999 frames.
void BM_BuildSegments(benchmark::State& state) {
  auto scene = makeLargestScene();
  KeyframeTable& table = scene->keyframes;
  if (state.range(0) == 1) {
    table.keyCount = 1;
    table.keyFrames[1] = kLastKeyFrame;
  }
  for (auto _ : state) {
    table.builtSegments = 0;
    table.builtLength = 0;
    BuildSegments(table);
    benchmark::DoNotOptimize(table.tracks[0].frameValue[kLastKeyFrame - 1]);
  }
  state.counters["builtLength"] = table.builtLength;
}
BENCHMARK(BM_BuildSegments)->Arg(10000)->Arg(1)->ArgName("keys")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantorix

BENCHMARK_MAIN();
