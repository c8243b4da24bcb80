// Frame stages of the effects: blur, key fire, fire, bullets, particles.
#pragma once

namespace vantorix {

struct FrameContext;

void captureMotionBlur(FrameContext& frame);
void serveMotionBlurTextureRequest(FrameContext& frame);
void setUpRadialBlur(FrameContext& frame);
void compositeBlur(FrameContext& frame);
void drawKeyFire(FrameContext& frame);             // the explosion picture fired with the fire key
void drawKeyFireBanner(FrameContext& frame);       // banner and stop key while fire keys record
void drawSlotFire(FrameContext& frame, int slot);  // slot 0..7, when its fire switch is on
void runBulletPass(FrameContext& frame);
void runTimelineBulletPass(FrameContext& frame);  // the reduced pass of the timeline frame
void serveBulletModelRequests(FrameContext& frame);
void keepShotBooks(FrameContext& frame);
void drawParticleSystems(FrameContext& frame);
void serveParticleTextureRequest(FrameContext& frame);

}  // namespace vantorix
