// Deterministic randomness: a seeded generator, lattice gradient noise (optionally periodic so
// that textures and height maps tile) and fractal sums of it.
#pragma once

#include <cstdint>

namespace catalogue {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  float uniform() { return float(next() >> 40) * (1.0f / 16777216.0f); }  // [0,1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return int(next() % uint64_t(n)); }
  float gaussian();

 private:
  uint64_t state_;
};

uint32_t hash3(int x, int y, int z, uint32_t seed);

// Gradient noise in about [-1, 1]. A period > 0 makes the pattern repeat every `period` units
// along x and y (z is never wrapped).
float gradientNoise(float x, float y, float z, uint32_t seed, int period = 0);

struct Fractal {
  int octaves = 5;
  float lacunarity = 2.0f;
  float gain = 0.5f;
};

// Fractal sum normalised to about [-1, 1].
float fbm(float x, float y, float z, uint32_t seed, Fractal f = {}, int period = 0);
// Sharp crests where the noise crosses zero, in [0, 1].
float ridged(float x, float y, float z, uint32_t seed, Fractal f = {}, int period = 0);
// Distance to the nearest of randomly placed points, one per unit cell (2D, optional period).
float cellDistance(float x, float y, uint32_t seed, int period = 0);

}  // namespace catalogue
