#include "effects/EffectStages.h"

#include "render/FrameContext.h"

namespace vantorix {

// The effects draw nothing until their subsystems are built; the stages already run in
// their places so the frame order is fixed.
void captureMotionBlur(FrameContext& frame) {
  traceStage(frame, "motionBlurCapture");
}
void serveMotionBlurTextureRequest(FrameContext& frame) {
  traceStage(frame, "motionBlurRequest");
}
void setUpRadialBlur(FrameContext& frame) {
  traceStage(frame, "radialBlur");
}
void compositeBlur(FrameContext& frame) {
  traceStage(frame, "blurComposite");
}
void drawKeyFire(FrameContext& frame) {
  traceStage(frame, "keyFire");
}
void drawKeyFireBanner(FrameContext& frame) {
  traceStage(frame, "keyFireBanner");
}
void drawSlotFire(FrameContext& frame, int slot) {
  traceStage(frame, "fire", slot + 1);
}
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
void drawParticleSystems(FrameContext& frame) {
  traceStage(frame, "particles");
}
void serveParticleTextureRequest(FrameContext& frame) {
  traceStage(frame, "particleRequest");
}

}  // namespace vantorix
