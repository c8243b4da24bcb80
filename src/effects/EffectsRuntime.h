// EffectsRuntime: the effects' state kept beside the scene rather than in it. The six particle
// emitters, the shared fire particles, the random numbers both draw from, and the clock the
// trail's capture rate is measured by.
//
// One runtime belongs to each scene for the whole run: the window's view owns one seeded from
// the time of day, the batch renderer one seeded from the command line, so a render of a scene
// draws the same particles every time. Frames reach it through FrameContext::effectsRuntime;
// stages that need it draw nothing without one.
#pragma once

#include <cstdint>

#include "effects/EffectRandom.h"
#include "effects/Fire.h"
#include "effects/Particles.h"
#include "scene/SceneState.h"

namespace vantorix {

// The clock of the trail captures. In the window it is the wall clock; a batch render sets
// secondsPerFrame so that time moves by one video frame per frame, however fast frames render.
struct TrailClock {
  double secondsPerFrame = 0.0;  // above 0: the frame clock; otherwise the wall clock
  double frameSeconds = 0.0;     // the frame clock's time
};

// The clock's time, in seconds; the frame clock moves on by one frame at each call, so call it
// once a frame.
double tickTrailClock(TrailClock& clock);

struct EffectsRuntime {
  // Every system re-initialised, the fire particles all dead.
  explicit EffectsRuntime(uint32_t seed);

  EffectRandom random;
  ParticleSystemEmitters particles[kParticleSystemCount];
  FireSystem fire;
  TrailClock trailClock;
};

// A seed from the time of day, for the window: each run draws different patterns.
uint32_t timeOfDaySeed();

}  // namespace vantorix
