#include "persistence/PersistenceStages.h"

#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void ServeSequenceRequest(FrameContext& frame) {
  traceStage(frame, "sequenceRequest");
  SceneState& scene = frame.scene;
  if (flagOn(scene.nextSequenceRequest) && scene.sequencesBlocked <= 1) {
    // The numbered sequences load here once the built-in sequence reader exists.
  }
  scene.nextSequenceRequest = kFlagOff;
}

}  // namespace vantorix
