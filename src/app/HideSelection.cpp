/*
 * Maps each Hide Selection command to the float switch it drives in the scene and flips that
 * switch; the planet item acts on the whole planet array at once.
 */
#include "app/HideSelection.h"

#include "app/Commands.h"

namespace vantorix {

namespace {

constexpr float kShown = 2.0f;
constexpr float kHidden = 0.0f;

bool toggleSwitch(float& shown) {
  // NOTE: exactly 0.0, not the FloatFlag "off" rule: a switch holding 1.0 counts as shown here.
  bool becomesShown = shown == kHidden;
  shown = becomesShown ? kShown : kHidden;
  return becomesShown;
}

bool toggleAllPlanets(Environment& environment) {
  bool anyHidden = false;
  // One exactly-zero planet is enough: {2, 0, 2, ...} turns every planet on, and only when none is
  // zero do all go off.
  for (float shown : environment.planetShown) anyHidden = anyHidden || shown == kHidden;
  for (float& shown : environment.planetShown) shown = anyHidden ? kShown : kHidden;
  return anyHidden;
}

float* slotSwitch(SceneState& scene, int command) {
  static const int kSlotCommands[kModelSlotCount] = {kCmdHideModel1, kCmdHideModel2, kCmdHideModel3,
                                                     kCmdHideModel4, kCmdHideModel5, kCmdHideModel6,
                                                     kCmdHideModel7, kCmdHideModel8};
  // Searched in step with kSlotCommands, so model slot k answers the k-th Hide Model command.
  for (int k = 0; k < kModelSlotCount; ++k)
    if (kSlotCommands[k] == command) return &scene.slots[k].slotShown;
  if (command == kCmdHideStatic1) return &scene.staticSets[0].setShown;
  if (command == kCmdHideStatic2) return &scene.staticSets[1].setShown;
  if (command == kCmdHideTerrain) return &scene.environment.terrainShown;
  return nullptr;
}

}  // namespace

HideToggleResult toggleHideSelection(SceneState& scene, int command) {
  if (command == kCmdHidePlanets) return {true, toggleAllPlanets(scene.environment)};
  float* shown = slotSwitch(scene, command);
  // A command with no switch returns known as false and changes nothing.
  if (!shown) return {};
  return {true, toggleSwitch(*shown)};
}

}  // namespace vantorix
