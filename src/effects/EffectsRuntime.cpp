/*
 * Advances the trail clock and builds the effects runtime, whose random numbers are seeded before
 * every particle system is re-initialised from them.
 */
#include "effects/EffectsRuntime.h"

#include <chrono>

namespace vantorix {

double tickTrailClock(TrailClock& clock) {
  // With secondsPerFrame 0.04, successive calls return 0.04, 0.08 and 0.12, however long each
  // frame took.
  if (clock.secondsPerFrame > 0.0) {
    clock.frameSeconds += clock.secondsPerFrame;
    return clock.frameSeconds;
  }
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

EffectsRuntime::EffectsRuntime(uint32_t seed) : random(seed) {
  for (int system = 0; system < kParticleSystemCount; ++system)
    reinitialiseSystem(particles[system], system);
}

uint32_t timeOfDaySeed() {
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace vantorix
