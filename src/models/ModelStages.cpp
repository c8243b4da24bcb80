/*
 * Frame stages for the model slots and static sets: each records a trace with the one-based slot
 * or set number, then hands the frame's scene to the drawing or request code, with the slot and
 * set draws skipped when the frame has no model store.
 */
#include "models/ModelStages.h"

#include "models/ModelSlotDrawing.h"
#include "models/StaticModels.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void drawModelSlot(FrameContext& frame, int slot) {
  traceStage(frame, "slot", slot + 1);
  if (frame.store) DrawModelSlot(frame.scene, *frame.store, slot);
}

void serveModelSlotRequests(FrameContext& frame, int slot) {
  traceStage(frame, "slotRequests", slot + 1);
}

void drawStaticSet(FrameContext& frame, int set) {
  traceStage(frame, "staticSet", set + 1);
  if (frame.store) DrawStaticSet(frame.scene, *frame.store, frame.shell, set);
}

void serveStaticSetRequests(FrameContext& frame, int set) {
  traceStage(frame, "staticSetRequests", set + 1);
  ServeStaticSetFileRequests(frame, set);
}

void runStartupWarmUp(SceneState& scene) {
  float& counter = scene.view.startupFrameCounter;
  // Counting stops above 4, so the jump to 6 on frame 3 ends the warm-up for good. From 0, frame 1
  // reaches 1 and clears, frame 2 reaches 2 and changes nothing, and frame 3 reaches 3 and sets
  // the switches.
  if (counter <= 4.0f) counter += 1.0f;
  if (counter <= 1.0f) {
    for (ModelSlot& slot : scene.slots) slot.internalColoursOff = kFlagOff;
  } else if (counter == 3.0f) {
    for (int k = 0; k < kModelSlotCount; ++k) {
      scene.slots[k].internalColoursOff = k < 5 ? kFlagOn : kFlagOff;
    }
    counter = 6.0f;
  }
}

}  // namespace vantorix
