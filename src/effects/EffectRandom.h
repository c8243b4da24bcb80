// EffectRandom: the pseudo-random numbers the particle systems and the fire draw from.
//
// A linear congruential generator with the classic 15-bit output (0..32767). It is owned by
// the effects runtime beside the scene, never global: the same seed draws the same numbers in
// the same order on every machine, so a batch render of a scene is the same every time, while
// the window seeds it from the time of day.
#pragma once

#include <cstdint>

namespace vantorix {

class EffectRandom {
 public:
  static constexpr int kMaximum = 32767;

  explicit EffectRandom(uint32_t seed = 1) : state_(seed) {}

  void reseed(uint32_t seed) { state_ = seed; }

  // A whole number 0..32767.
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  // Uniform in [0, 1], both ends included.
  float unit() { return static_cast<float>(next()) / static_cast<float>(kMaximum); }

  // A whole number 0..999, as the fire draws its velocities.
  int below1000() { return next() % 1000; }

 private:
  uint32_t state_;
};

}  // namespace vantorix
