// The particle engine and the fire set per update, and one 640 x 480 headless frame with every
// effect on: three particle systems, fire on all eight slots, the motion-blur trail and the
// radial blur (no models or pictures loaded, so the effects' own cost shows).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "effects/EffectsRuntime.h"
#include "frame/FramePipeline.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

// The argument is both the particle capacity and the emission rate. Each timed iteration is one
// update step of 0.5, and items processed count iterations × slots.
void BM_ParticleUpdate(benchmark::State& state) {
  const int slots = static_cast<int>(state.range(0));
  ParticleEmitter emitter;
  allocateParticles(emitter, static_cast<float>(slots));
  emitter.rate = slots;
  emitter.rateVariation = 1.0f;
  emitter.continuous = true;
  emitter.lifetime = {25.0f, 50.0f};
  emitter.speed = {0.0f, 1.3f};
  emitter.positionSpread[0] = emitter.positionSpread[1] = emitter.positionSpread[2] = 10.0f;
  emitter.directionSpread[1] = 0.5f;
  emitter.alphaStart = emitter.alphaEnd = {1.0f, 1.0f};
  emitter.sizeStart = {5.0f, 5.0f};
  emitter.sizeEnd = {0.12f, 5.0f};
  // The fixed seed makes every run draw the same random sequence, so timings are comparable.
  EffectRandom random(1);
  for (auto _ : state) updateEmitter(emitter, 0.5f, random);
  state.SetItemsProcessed(state.iterations() * slots);
}
// The last size is the engine's maximum particle count.
BENCHMARK(BM_ParticleUpdate)->Arg(300)->Arg(800)->Arg(kMaxParticleCount);

void BM_FireUpdate(benchmark::State& state) {
  auto scene = makeSceneState();
  scene->slots[0].slotFireOn = kFlagOn;
  scene->effects.fireGravity[0] = 360.0f;
  auto fire = std::make_unique<FireSystem>();
  EffectRandom random(1);
  // The argument, 0 or 360, is turned into the integer time step by fireTimeStep, so the two cases
  // compare step sizes on the same fire set.
  const int32_t dt = fireTimeStep(static_cast<float>(state.range(0)));
  for (auto _ : state) updateFire(*fire, *scene, 0, dt, random);
  // Each update is counted as one pass over all kFireParticleCount particles.
  state.SetItemsProcessed(state.iterations() * kFireParticleCount);
}
BENCHMARK(BM_FireUpdate)->Arg(0)->Arg(360);

// Turns on every effect without loading models or pictures. There are three particle systems of
// 800 each, stacked at heights 0, 100 and −100 at depth −230, fire on every slot, the motion trail
// and the radial blur.
void everyEffectOn(SceneState& scene) {
  scene.environment.skyBoxOn = kFlagOff;
  scene.view.startupFrameCounter = 6.0f;
  scene.view.keyframesDialogCreated = kFlagOn;
  const float heights[kParticleSystemCount] = {0.0f, 100.0f, -100.0f};
  for (int s = 0; s < kParticleSystemCount; ++s) {
    ParticleSettings& p = scene.effects.particles[s];
    p.on = kFlagOn;
    p.resetRequest = kFlagOn;
    p.count = 800.0f;
    p.position[1] = heights[s];
    p.position[2] = -230.0f;
    p.spread[0] = p.spread[1] = p.spread[2] = 10.0f;
    p.colour[1] = 200.0f;
    p.ageA = 50.0f;
    p.ageB = 25.0f;
    p.speed = 25.0f;
    p.size = 1.0f;
  }
  scene.effects.fireOn = kFlagOn;
  for (ModelSlot& slot : scene.slots) slot.slotFireOn = kFlagOn;
  scene.effects.fireGravity[0] = 360.0f;
  scene.effects.fireColour[0] = 100.0f;
  scene.effects.fireSize = 75.0f;
  scene.effects.motionTrailOn = kFlagOn;
  scene.effects.radialBlurOn = kFlagOn;
}

void BM_EveryEffectFrame640x480(benchmark::State& state) {
  std::string error;
  auto context = EglContext::create(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  FrameTarget target;
  if (!createFrameTarget(target, 640, 480)) {
    state.SkipWithError("no 640 x 480 frame target");
    return;
  }
  auto scene = makeSceneState();
  scene->view.clientWidth = 640;
  scene->view.clientHeight = 480;
  // The projection must match the 640 × 480 target, or the frame would be drawn with the scene's
  // default view.
  applyProjection(scene->view, 640, 480);
  everyEffectOn(*scene);
  HeadlessShell shell;
  auto effects = std::make_unique<EffectsRuntime>(1);
  // 0.04 seconds per frame is 25 frames per second for the trail's clock.
  effects->trailClock.secondsPerFrame = 0.04;
  FrameContext frame{*scene, shell, target};
  // Without pacing, renderFrame does not wait between frames, so the loop measures drawing only.
  frame.pacing = false;
  frame.effectsRuntime = effects.get();
  // The untimed warm-up frames let particle and fire counts reach their steady state before
  // measuring.
  for (int warm = 0; warm < 40; ++warm) renderFrame(frame);  // particles and fire fill up
  for (auto _ : state) {
    renderFrame(frame);
    readFrameBgr(target);  // waits for the frame, as a video writer would
  }
  // The target is released before the context, which is freed when it leaves scope.
  destroyFrameTarget(target);
}
BENCHMARK(BM_EveryEffectFrame640x480)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantorix

BENCHMARK_MAIN();
