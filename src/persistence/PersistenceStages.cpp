#include "persistence/PersistenceStages.h"

#include "render/FrameContext.h"

namespace vantorix {

void ServeSequenceRequest(FrameContext& frame) {
  traceStage(frame, "sequenceRequest");
}

}  // namespace vantorix
