#include "effects/EffectStages.h"

#include "render/FrameContext.h"

namespace vantorix {

// The effects draw nothing until their subsystems are built; the stages already stand in the
// frame's stage table (frame/FrameStages.cpp) so the frame order is fixed.
void drawKeyFire(FrameContext&) {}
void drawKeyFireBanner(FrameContext&) {}
void runBulletPass(FrameContext& frame) {
  traceStage(frame, "bulletPass");
}
void runTimelineBulletPass(FrameContext& frame) {
  traceStage(frame, "timelineBulletPass");
}
void serveBulletModelRequests(FrameContext& frame) {
  traceStage(frame, "bulletRequests");
}
void keepShotBooks(FrameContext& frame) {
  traceStage(frame, "shotBooks");
}

}  // namespace vantorix
