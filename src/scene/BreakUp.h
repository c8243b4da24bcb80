// The break-up reset: broken models whole and opaque again. Ending a flight, each loop of a
// flight replay, a camera path's loop and the start of a video export all put the scene
// back together with it.
#pragma once

#include "scene/SceneState.h"

namespace vantorix {

inline void resetBreakUp(ModelSlot& slot) {
  slot.breakingUp = 0.0f;
  slot.breakUpCounter = 0.0f;
  slot.breakUpAngle = 0.0f;
  slot.fade = 100.0f;
}

inline void resetAllBreakUps(SceneState& scene) {
  for (ModelSlot& slot : scene.slots) resetBreakUp(slot);
}

}  // namespace vantorix
