// The break-up reset: broken models whole and opaque again. Ending a flight, each loop of a
// flight replay, a camera path's loop and the start of a video export all put the scene
// back together with it.
#pragma once

#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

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

// Every slot's recorded shots replay again from their first entry, with the break-up reset
// whenever the scene starts over.
inline void restartShotReplays(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    FlightPath& path = scene.flightPaths[k];
    path.shotPlaying = kFlagOn;
    path.shotRecording = kFlagOff;
    path.shotIndex = 0;
    scene.slots[k].bulletRing.ringIndex = 0;
  }
}

}  // namespace vantorix
