#include "scene/SceneState.h"

namespace vantorix {

namespace {

// Slot positions at the construction of the view; the start-up scene and File New set
// their own.
constexpr float kConstructionSlotPositions[kModelSlotCount][3] = {
    {0, 0, -150},  {100, 0, -100}, {-50, 0, -100}, {20, 30, -100},
    {30, -50, -120}, {20, 50, -140}, {10, -50, -120}, {40, -10, -170},
};

void applyConstructionValues(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      scene.slots[k].position[axis] = kConstructionSlotPositions[k][axis];
    }
  }
}

}  // namespace

std::unique_ptr<SceneState> makeSceneState() {
  // Value-initialisation zero-fills the whole block (about 55 MB) before the member
  // initialisers run, so every field not named here starts at zero.
  auto scene = std::make_unique<SceneState>();
  applyConstructionValues(*scene);
  return scene;
}

}  // namespace vantorix
