#include "persistence/PersistenceStages.h"

#include "persistence/Sequences.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void ServeSequenceRequest(FrameContext& frame) {
  traceStage(frame, "sequenceRequest");
  if (frame.store) {
    ServeSequenceRequest(frame.scene, *frame.store, frame.shell);
    return;
  }
  // A frame without the model store cannot load a scene: the request is dropped, and the
  // number still wraps, as in a frame that serves it.
  SceneState& scene = frame.scene;
  scene.nextSequenceRequest = kFlagOff;
  if (scene.sequenceNumber >= static_cast<float>(kNumberedSequenceCount - 1)) {
    scene.sequenceNumber = -1.0f;
  }
}

}  // namespace vantorix
