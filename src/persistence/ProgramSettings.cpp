/*
 * Works out what the Settings dialog shows when it opens and applies its two tick boxes. Each box
 * pairs a scene value with a click counter that opening the dialog may set to 1 and that each
 * click raises. The demo choice is also written to the settings store.
 */
#include "persistence/ProgramSettings.h"

#include "animation/Timeline.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kDemoOnValue = 0;
constexpr int kDemoOffValue = 2;

}  // namespace

SettingsDialogState openSettingsDialog(SceneState& scene) {
  SettingsDialogState state{};
  const ExportSettings& exportSettings = scene.exportSettings;
  // Both tests run, so a settingsFrameCount of 2 or more wins over the last key. For example, copy
  // 0 and count 150 show 150. With copy above 1 and count below 2, frameCount keeps the zero from
  // state{}.
  if (exportSettings.settingsFrameCountCopy <= 1.0f) {
    state.frameCount = lastKeyFrame(scene.keyframes);
  }
  if (exportSettings.settingsFrameCount >= 2.0f) {
    state.frameCount = static_cast<int>(exportSettings.settingsFrameCount);
  }
  state.demoOn = scene.showDemo <= 1.0f;
  if (scene.showDemo >= 2.0f) scene.showDemoClicks = 1.0f;
  state.nearPlaneOn = flagOn(scene.view.nearPlaneClose);
  if (state.nearPlaneOn) scene.view.nearPlaneClicks = 1.0f;
  return state;
}

// The value read back after switching the demo off is the "Demo Off" entry, 2 unless the
// store says otherwise.
bool clickDemoOn(SceneState& scene, Shell& shell) {
  // A count of 1 after the increment means the box was ticked, so it is switched off. Opening with
  // the demo off sets the count to 1, so the first click makes 2 and switches the demo on.
  scene.showDemoClicks += 1.0f;
  if (scene.showDemoClicks <= 1.0f) {
    scene.showDemo = static_cast<float>(kDemoOffValue);
    shell.writeProfileInt("ShowDemo", "Value", kDemoOffValue);
    scene.showDemo = static_cast<float>(shell.profileInt("Demo Off", "Value", kDemoOffValue));
    return false;
  }
  scene.showDemo = static_cast<float>(kDemoOnValue);
  shell.writeProfileInt("ShowDemo", "Value", kDemoOnValue);
  scene.showDemoClicks = 0.0f;
  return true;
}

bool clickNearPlane(SceneState& scene) {
  ViewWindow& view = scene.view;
  view.nearPlaneRequest = kFlagOn;
  clickToggle(view.nearPlaneClose, view.nearPlaneClicks);
  return flagOn(view.nearPlaneClose);
}

}  // namespace vantorix
