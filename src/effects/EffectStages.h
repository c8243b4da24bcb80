// Frame stages of the effects: blur, key fire, fire, bullets, particles.
#pragma once

namespace vantorix {

struct FrameContext;

void drawKeyFire(FrameContext& frame);        // the explosion picture fired with the fire key
void drawKeyFireBanner(FrameContext& frame);  // banner and stop key while fire keys record
void runBulletPass(FrameContext& frame);
void runTimelineBulletPass(FrameContext& frame);  // the reduced pass of the timeline frame
void serveBulletModelRequests(FrameContext& frame);
void keepShotBooks(FrameContext& frame);

}  // namespace vantorix
