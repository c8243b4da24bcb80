#include "scene/SceneState.h"

#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// Slot positions at the construction of the view; the start-up scene and File New set
// their own.
constexpr float kConstructionSlotPositions[kModelSlotCount][3] = {
    {0, 0, -150},    {100, 0, -100}, {-50, 0, -100},  {20, 30, -100},
    {30, -50, -120}, {20, 50, -140}, {10, -50, -120}, {40, -10, -170},
};

constexpr float kConstructionSlotFade = 100.0f;              // fully opaque
constexpr int32_t kConstructionSkyBoxSize = 50000000;        // scene units per side
constexpr float kConstructionVideoFrameRate = 50.0f;         // the start-up scene sets 25
constexpr int32_t kConstructionBitmapPixelsPerMetre = 2952;  // about 75 dots per inch
// Picture textures get the power of two above their size, not the nearest one.
constexpr int32_t kConstructionTextureSideExtraPower = 1;

void applyConstructionValues(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      scene.slots[k].position[axis] = kConstructionSlotPositions[k][axis];
    }
    scene.slots[k].fade = kConstructionSlotFade;
  }
  scene.environment.skyBoxOn = kFlagOn;
  scene.environment.skyBoxSize = kConstructionSkyBoxSize;
  scene.exportSettings.videoFrameRate = kConstructionVideoFrameRate;
  scene.exportSettings.bitmapPixelsPerMetre = kConstructionBitmapPixelsPerMetre;
  scene.view.textureSideExtraPower = kConstructionTextureSideExtraPower;
}

std::unique_ptr<SceneState> newSceneState() {
  // Value-initialisation zero-fills the whole block (about 55 MB) before the strings are
  // constructed, so every field not named here starts at zero.
  auto scene = std::make_unique<SceneState>();
  applyConstructionValues(*scene);
  return scene;
}

// Records made on a second thread, in the order they are asked for.
class PreparedRecords {
 public:
  ~PreparedRecords() { drop(); }

  void prepare(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::promise<std::unique_ptr<SceneState>>> promises(count);
    for (auto& promise : promises) records_.push_back(promise.get_future());
    workers_.emplace_back([promises = std::move(promises)]() mutable {
      for (auto& promise : promises) promise.set_value(newSceneState());
    });
  }

  std::unique_ptr<SceneState> take() {
    std::future<std::unique_ptr<SceneState>> record;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (records_.empty()) return nullptr;
      record = std::move(records_.front());
      records_.pop_front();
    }
    return record.get();
  }

  void drop() {
    std::deque<std::future<std::unique_ptr<SceneState>>> unused;
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      unused.swap(records_);
      workers.swap(workers_);
    }
    for (std::thread& worker : workers) worker.join();
  }

 private:
  std::mutex mutex_;
  std::deque<std::future<std::unique_ptr<SceneState>>> records_;
  std::vector<std::thread> workers_;
};

PreparedRecords& preparedRecords() {
  static PreparedRecords records;
  return records;
}

}  // namespace

std::unique_ptr<SceneState> makeSceneState() {
  std::unique_ptr<SceneState> scene = preparedRecords().take();
  return scene ? std::move(scene) : newSceneState();
}

void prepareSceneStates(int count) {
  if (count > 0) preparedRecords().prepare(count);
}

void dropPreparedSceneStates() {
  preparedRecords().drop();
}

}  // namespace vantorix
