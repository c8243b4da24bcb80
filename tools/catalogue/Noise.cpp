/*
 * Deterministic randomness built on two mixers. Rng steps a 64-bit counter and scrambles it into
 * uniform and Gaussian draws. hash3 turns lattice coordinates and a seed into 32-bit values.
 * gradientNoise hashes a cell's eight corners into gradients and blends them; fbm and ridged sum
 * octaves of it, and cellDistance places one hashed point per cell. A period > 0 wraps x and y
 * before hashing, so the pattern repeats.
 */
#include "Noise.h"

#include <cmath>

namespace catalogue {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Rng::gaussian() {
  // Box–Muller transform; u1 is kept above zero because log(0) would make the result infinite.
  float u1 = std::max(1e-7f, uniform()), u2 = uniform();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

uint32_t hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x27D4EB2Du;
  h ^= uint32_t(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xC2B2AE35u;
  h = (h << 17) | (h >> 15);
  h ^= uint32_t(z) * 0x165667B1u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

namespace {

inline float fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

inline int wrap(int v, int period) {
  // A period of 0 or less turns wrapping off. C++ % keeps the sign of v, so wrap(-1, 4) gets -1
  // and shifts it up to 3.
  if (period <= 0) return v;
  int m = v % period;
  return m < 0 ? m + period : m;
}

inline float grad(uint32_t h, float x, float y, float z) {
  // Twelve edge directions of a cube, the classic choice.
  switch (h % 12) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x + z;
    case 5:
      return -x + z;
    case 6:
      return x - z;
    case 7:
      return -x - z;
    case 8:
      return y + z;
    case 9:
      return -y + z;
    case 10:
      return y - z;
    default:
      return -y - z;
  }
}

}  // namespace

float gradientNoise(float x, float y, float z, uint32_t seed, int period) {
  int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
  float xf = x - xi, yf = y - yi, zf = z - zi;
  float u = fade(xf), v = fade(yf), w = fade(zf);
  // Each corner's gradient is dotted with the offset from that corner. At a lattice point every
  // offset to corner 0 is zero, so the noise is 0 there.
  auto g = [&](int dx, int dy, int dz) {
    return grad(hash3(wrap(xi + dx, period), wrap(yi + dy, period), zi + dz, seed), xf - dx,
                yf - dy, zf - dz);
  };
  float x00 = g(0, 0, 0) + u * (g(1, 0, 0) - g(0, 0, 0));
  float x10 = g(0, 1, 0) + u * (g(1, 1, 0) - g(0, 1, 0));
  float x01 = g(0, 0, 1) + u * (g(1, 0, 1) - g(0, 0, 1));
  float x11 = g(0, 1, 1) + u * (g(1, 1, 1) - g(0, 1, 1));
  float y0 = x00 + v * (x10 - x00), y1 = x01 + v * (x11 - x01);
  return (y0 + w * (y1 - y0)) * 0.9f;
}

float fbm(float x, float y, float z, uint32_t seed, Fractal f, int period) {
  float sum = 0, amp = 1, norm = 0, freq = 1;
  for (int i = 0; i < f.octaves; ++i) {
    // The period grows with the frequency so every octave tiles over the same span: period 64 with
    // lacunarity 2 gives 64, 128, 256. The seed offset of 101·i keeps octaves from repeating each
    // other.
    int p = period > 0 ? int(period * freq + 0.5f) : 0;
    sum += amp * gradientNoise(x * freq, y * freq, z * freq, seed + uint32_t(i) * 101u, p);
    norm += amp;
    amp *= f.gain;
    freq *= f.lacunarity;
  }
  // Default weights give norm 1 + 0.5 + 0.25 + 0.125 + 0.0625 = 1.9375. With zero octaves this
  // would be 0/0.
  return sum / norm;
}

float ridged(float x, float y, float z, uint32_t seed, Fractal f, int period) {
  float sum = 0, amp = 1, norm = 0, freq = 1, weight = 1;
  for (int i = 0; i < f.octaves; ++i) {
    int p = period > 0 ? int(period * freq + 0.5f) : 0;
    float n =
        1.0f - std::fabs(gradientNoise(x * freq, y * freq, z * freq, seed + uint32_t(i) * 131u, p));
    // Squaring sharpens the crests. weight carries the previous octave's value, so a previous n of
    // 0.3 scales this octave by 0.6 and detail gathers on crests.
    n = n * n * weight;
    weight = std::min(1.0f, n * 2.0f);
    sum += amp * n;
    norm += amp;
    amp *= f.gain;
    freq *= f.lacunarity;
  }
  return sum / norm;
}

float cellDistance(float x, float y, uint32_t seed, int period) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float best = 9.0f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = xi + dx, cy = yi + dy;
      // Only the hash sees wrapped cell indices, so cells one period apart get the same offset
      // while the point stays beside the unwrapped cell. The offset comes from the hash's low and
      // high 16 bits.
      uint32_t h = hash3(wrap(cx, period), wrap(cy, period), 0, seed);
      float px = cx + (h & 0xFFFF) / 65535.0f, py = cy + (h >> 16) / 65535.0f;
      best = std::min(best, std::hypot(px - x, py - y));
    }
  return best;
}

}  // namespace catalogue
