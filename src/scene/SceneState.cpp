#include "scene/SceneState.h"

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

}  // namespace

std::unique_ptr<SceneState> makeSceneState() {
  // Value-initialisation zero-fills the whole block (about 55 MB) before the strings are
  // constructed, so every field not named here starts at zero.
  auto scene = std::make_unique<SceneState>();
  applyConstructionValues(*scene);
  return scene;
}

}  // namespace vantorix
