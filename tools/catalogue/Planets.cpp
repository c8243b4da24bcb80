// Planet maps (equirectangular, 2:1, north up), Earth's cloud layer and glow, and the ring
// and detail picture.
#include "Generators.h"
#include "Noise.h"

#include <cmath>

namespace catalogue {

namespace {

constexpr float kPi = 3.14159265358979f;

// A unit direction with y pointing north, plus the latitude and longitude it came from.
struct Dir {
  float x, y, z;
  float lat;  // radians, north positive
  float lon;  // radians
};

Dir direction(float u, float v) {
  // u sweeps longitude from 0 to 2π, and v runs from the north pole at 0 to the south pole at 1.
  // For example, u = 0, v = 0.5 gives (1, 0, 0).
  float lon = 2 * kPi * u, lat = kPi * (0.5f - v);
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon), lat, lon};
}

template <class F>
Image paintSphere(int w, int h, F f) {
  // Sampling noise at 3D points on the sphere, rather than at (u, v), leaves no seam where
  // longitude wraps and no pinching at the poles.
  return paint(w, h, [&](float u, float v) { return f(direction(u, v)); });
}

float noiseAt(const Dir& d, float scale, uint32_t seed, Fractal f = {}) {
  return fbm(d.x * scale, d.y * scale, d.z * scale, seed, f);
}

// Relief light from the west and north: each pixel is lit by the slope of a height field.
Image shadeRelief(const Image& base, const std::vector<float>& height, float strength) {
  // height must hold w·h values in the same row order as base. Columns wrap because longitude is
  // continuous; rows clamp at the poles. light drops as height rises to the east and south:
  // strength 0.8 with dx + dy = 0.25 gives 0.8. It never falls below 0.3, while negative slopes
  // brighten above 1.
  Image out = base;
  for (int y = 0; y < base.h; ++y)
    for (int x = 0; x < base.w; ++x) {
      int xl = (x + base.w - 1) % base.w, xr = (x + 1) % base.w;
      int yu = std::max(0, y - 1), yd = std::min(base.h - 1, y + 1);
      float dx = height[size_t(y) * base.w + xr] - height[size_t(y) * base.w + xl];
      float dy = height[size_t(yd) * base.w + x] - height[size_t(yu) * base.w + x];
      float light = 1.0f - strength * (dx + dy);
      out.at(x, y) = base.at(x, y) * std::max(0.3f, light);
    }
  return out;
}

// Craters on a sphere: a few sizes of cells in 3D, each holding at most one crater.
float craterHeight(const Dir& d, uint32_t seed, int scales, float density) {
  // Cell counts per sphere radius grow as 7·2.2^s (7, 15.4, 33.9…), so each later scale holds
  // more, smaller craters. All 27 neighbouring cells are checked, since a crater can spill over
  // its cell.
  float h = 0;
  for (int s = 0; s < scales; ++s) {
    float cell = 7.0f * std::pow(2.2f, float(s));
    float px = d.x * cell, py = d.y * cell, pz = d.z * cell;
    int ix = int(std::floor(px)), iy = int(std::floor(py)), iz = int(std::floor(pz));
    for (int dz = -1; dz <= 1; ++dz)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          uint32_t hsh = hash3(ix + dx, iy + dy, iz + dz, seed + uint32_t(s) * 977u);
          // The low hash byte decides whether a cell has a crater: density 0.55 keeps bytes up to
          // 140. The next three bytes place the centre inside the cell, and a second hash gives a
          // radius of 0.15 to 0.5 cell.
          if ((hsh & 0xFF) > uint32_t(255 * density)) continue;
          float cx = ix + dx + ((hsh >> 8) & 0xFF) / 255.0f,
                cy = iy + dy + ((hsh >> 16) & 0xFF) / 255.0f;
          float cz = iz + dz + ((hsh >> 24) & 0xFF) / 255.0f;
          float radius =
              0.15f + 0.35f * float(hash3(ix + dx, iy + dy, iz + dz, seed ^ 0x5bd1e995u) & 0xFFFF) /
                          65535.0f;
          float dist =
              std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy) + (pz - cz) * (pz - cz)) /
              radius;
          // dist is measured in crater radii, and beyond 2 nothing is added. The bowl falls to
          // −0.8 at the centre and rises to 0 at the edge, the rim peaks at 0.35 on dist 1, and
          // ejecta fades outside it. Dividing by s + 1 makes finer scales shallower.
          if (dist > 2.0f) continue;
          float bowl = dist < 1.0f ? (dist * dist - 1.0f) * 0.8f : 0.0f;
          float rim = std::exp(-(dist - 1.0f) * (dist - 1.0f) / 0.02f) * 0.35f;
          float ejecta = dist > 1.0f ? std::exp(-(dist - 1.0f) * 3.0f) * 0.08f : 0.0f;
          h += (bowl + rim + ejecta) / float(s + 1);
        }
  }
  return h;
}

Image earthMap(int w, int h, bool detailed) {
  uint32_t seed = 7101;
  int octaves = detailed ? 7 : 6;
  std::vector<float> height(size_t(w) * h);
  float relief = 0;
  Image img(w, h);
  auto colourAt = [&](const Dir& d) {
    // colourAt reports the pixel's height through relief, which the loop below reads right after
    // each call. Water leaves relief at 0, so seas shade flat.
    relief = 0;
    float warp = noiseAt(d, 2.0f, seed + 5, {3});
    // warp shifts the sample point so coastlines bend instead of following plain noise.
    float land = fbm(d.x * 1.7f + warp, d.y * 1.7f - warp, d.z * 1.7f + warp * 0.5f, seed,
                     {octaves, 2.0f, 0.55f});
    float moist = noiseAt(d, 2.6f, seed + 11, {4});
    // Sea level sits at land = 0.04.
    float alt = land - 0.04f;
    float absLat = std::fabs(d.lat) * 180.0f / kPi;
    // The ice edge wanders about 5 degrees either side of 73 degrees of latitude.
    float iceEdge = 73.0f + 5.0f * noiseAt(d, 5.0f, seed + 21, {3});
    Rgb c;
    if (alt < 0) {
      // Shallow shelves along the coasts, even deep water beyond.
      float depth = smoothstep(0.0f, 0.06f, -alt);
      float swell = noiseAt(d, 12.0f, seed + 51, {3}) * 0.04f;
      c = mix(rgb8(40, 118, 150), rgb8(14, 42, 96), depth) * (1.0f + swell);
    } else {
      float ridge = ridged(d.x * 6, d.y * 6, d.z * 6, seed + 31, {4});
      // Mountains need both height above 0.05 and a ridged crest, and their share raises relief.
      float mountain = smoothstep(0.05f, 0.2f, alt) * smoothstep(0.35f, 0.8f, ridge);
      relief = alt * 2.0f + mountain * 0.6f;
      float tropics = 1.0f - smoothstep(6.0f, 16.0f, absLat);
      // dryBelt peaks at 25 degrees and falls to exp(−1) at 17 and 33, so deserts favour those
      // latitudes unless moisture or the tropics outweigh it.
      float dryBelt = std::exp(-std::pow((absLat - 25.0f) / 8.0f, 2.0f));
      float inland = smoothstep(0.02f, 0.12f, alt);
      float dryness =
          clamp01(0.15f + 0.75f * dryBelt + 0.25f * inland - 1.1f * moist - 0.6f * tropics);
      Rgb forest = mix(rgb8(50, 90, 40), rgb8(28, 74, 30), tropics);
      Rgb grass = rgb8(110, 130, 66);
      Rgb desert =
          mix(rgb8(212, 178, 120), rgb8(190, 132, 80), clamp01(noiseAt(d, 9, seed + 41) + 0.5f));
      Rgb tundra = rgb8(122, 116, 96);
      // Each mix lays a layer over the last: grass where moisture is low, then desert, tundra
      // between 52 and 64 degrees, bare rock on mountains, and snow where mountain + 0.8·alt
      // climbs past 0.9.
      c = mix(forest, grass, smoothstep(-0.1f, 0.2f, -moist));
      c = mix(c, desert, smoothstep(0.45f, 0.65f, dryness));
      c = mix(c, tundra, smoothstep(52.0f, 64.0f, absLat));
      c = mix(c, rgb8(118, 100, 84), mountain * 0.8f);
      c = mix(c, rgb8(236, 238, 242), smoothstep(0.9f, 1.05f, mountain + alt * 0.8f));
    }
    // Polar ice covers land and sea alike, blended over 3 degrees.
    c = mix(c, rgb8(240, 244, 250), smoothstep(iceEdge - 1.5f, iceEdge + 1.5f, absLat));
    return c;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres are sampled, so the first row sits half a pixel below the pole.
      img.at(x, y) = colourAt(direction((x + 0.5f) / w, (y + 0.5f) / h));
      height[size_t(y) * w + x] = relief;
    }
  img = shadeRelief(img, height, 0.8f);
  liftPureBlack(img);
  return img;
}

Image earthClouds(int w, int h) {
  uint32_t seed = 8231;
  Image img = paintSphere(w, h, [&](const Dir& d) {
    // swirl bends the latitude bands. y is scaled by 5 against 3 for x and z, which packs cloud
    // features closer north to south than east to west.
    float swirl = noiseAt(d, 1.5f, seed + 3, {3}) * 2.5f;
    float band = std::sin(d.lat * 6.0f + swirl);
    float n = fbm(d.x * 3 + swirl * 0.4f, d.y * 5 + band * 0.3f, d.z * 3 - swirl * 0.4f, seed,
                  {7, 2.1f, 0.55f});
    float cover = smoothstep(0.02f, 0.45f, n + 0.12f * band);
    float absLat = std::fabs(d.lat);
    // Equatorial cover is cut to 85%, rising to full by 0.4 radian of latitude.
    cover *= 0.85f + 0.15f * smoothstep(0.0f, 0.4f, absLat);
    return grey(cover * 0.95f);
  });
  clampImage(img);
  return img;
}

Image corona(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    // r is 1 on the inscribed circle, and the corners beyond it stay black. The rim peaks at r =
    // 0.9, and the inner term grows as r^6: 0.35·0.5^6 ≈ 0.005 at r = 0.5.
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
    if (r > 1.0f) return Rgb{};
    float rim = std::exp(-std::pow((r - 0.9f) / 0.085f, 2.0f));
    float inner = std::pow(r, 6.0f) * 0.35f;
    float k = clamp01(rim + inner);
    return Rgb{0.35f, 0.62f, 1.0f} * k;
  });
  clampImage(img);
  return img;
}

Image moonMap(int w, int h) {
  uint32_t seed = 4409;
  std::vector<float> height(size_t(w) * h);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Dir d = direction((x + 0.5f) / w, (y + 0.5f) / h);
      // Dark maria lower the tone from 0.66 to 0.36. Heights here are small, so shading uses the
      // stronger factor 2.5.
      float maria = smoothstep(0.05f, 0.2f, noiseAt(d, 1.6f, seed, {4}));
      float grain = noiseAt(d, 24.0f, seed + 2, {4});
      float crater = craterHeight(d, seed + 9, 4, 0.55f);
      height[size_t(y) * w + x] = crater + grain * 0.05f;
      float tone = mixf(0.66f, 0.36f, maria) + grain * 0.06f + crater * 0.05f;
      img.at(x, y) = Rgb{tone, tone * 0.98f, tone * 0.95f};
    }
  img = shadeRelief(img, height, 2.5f);
  liftPureBlack(img);
  return img;
}

Image marsMap(int w, int h) {
  uint32_t seed = 5519;
  std::vector<float> height(size_t(w) * h);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Dir d = direction((x + 0.5f) / w, (y + 0.5f) / h);
      float dark =
          smoothstep(0.08f, 0.3f, noiseAt(d, 1.8f, seed, {5}) + 0.1f * std::sin(d.lat * 3));
      float dust = noiseAt(d, 8.0f, seed + 3, {5});
      float crater = craterHeight(d, seed + 17, 3, 0.3f);
      // A narrow trench near latitude −0.12 radian, 0.02 wide and wavering with noise. It appears
      // only where cos(lon − 4.4) exceeds 0.2. It is subtracted from height so the shading carves
      // it in.
      float canyon =
          std::exp(-std::pow((d.lat + 0.12f + 0.05f * noiseAt(d, 4, seed + 5)) / 0.02f, 2.0f)) *
          smoothstep(0.2f, 0.5f, std::cos(d.lon - 4.4f));
      height[size_t(y) * w + x] = crater + dust * 0.08f - canyon * 0.6f;
      Rgb c = mix(rgb8(196, 104, 56), rgb8(222, 142, 86), clamp01(dust + 0.5f));
      c = mix(c, rgb8(102, 58, 38), dark * 0.85f);
      float absLat = std::fabs(d.lat) * 180 / kPi;
      // The north cap starts at 78 degrees and the south cap at 81, each moved by noise scaled by
      // 4 degrees.
      float capEdge = (d.lat > 0 ? 78.0f : 81.0f) + 4.0f * noiseAt(d, 6, seed + 23, {3});
      c = mix(c, rgb8(244, 240, 236), smoothstep(capEdge - 1.5f, capEdge + 1.5f, absLat));
      img.at(x, y) = c;
    }
  img = shadeRelief(img, height, 1.8f);
  liftPureBlack(img);
  return img;
}

Rgb bandedGas(const Dir& d, uint32_t seed, const std::vector<RampStop>& palette, float turbulence,
              float bands) {
  // The warp and fine noise stretch y against x and z, so the disturbance varies quicker north to
  // south.
  float warp = fbm(d.x * 4, d.y * 10, d.z * 4, seed, {5}) * turbulence;
  float fine = fbm(d.x * 14, d.y * 40, d.z * 14, seed + 7, {4}) * turbulence * 0.4f;
  float lat = std::sin(d.lat) + warp * 0.08f + fine * 0.03f;
  // bands repeats the palette over sin(lat) from −1 to 1, so 3.2 gives 6.4 cycles pole to pole.
  // The fractional part picks the colour, and matching first and last stops hide each seam.
  float t = lat * bands;
  return ramp(palette, t - std::floor(t));
}

Image jupiterMap(int w, int h) {
  uint32_t seed = 9001;
  std::vector<RampStop> palette = {{0.00f, rgb8(226, 214, 190)}, {0.18f, rgb8(200, 160, 118)},
                                   {0.32f, rgb8(160, 104, 70)},  {0.45f, rgb8(214, 186, 150)},
                                   {0.60f, rgb8(238, 228, 208)}, {0.75f, rgb8(184, 136, 96)},
                                   {0.88f, rgb8(132, 92, 70)},   {1.00f, rgb8(226, 214, 190)}};
  const float spotLat = -22.0f * kPi / 180, spotLon = 1.3f;
  Image img = paintSphere(w, h, [&](const Dir& d) {
    float dl = d.lon - spotLon, dlat = d.lat - spotLat;
    // e is the elliptical distance from the spot's centre. It equals 1 on an ellipse 0.22 radian
    // wide in longitude and 0.11 in latitude.
    float e = std::sqrt(dl * dl / (0.22f * 0.22f) + dlat * dlat / (0.11f * 0.11f));
    // Inside the spot the flow turns round its centre.
    float swirl = std::exp(-e * e * 1.5f) * 2.5f;
    Dir dd = d;
    // Rotates x and z by up to 2.5 radians at the centre and not at all for e ≥ 1. bandedGas takes
    // its band position from d.lat, which is untouched, so the swirl shows only through the noise
    // sampled at the turned point.
    float s = std::sin(swirl * (1.0f - std::min(1.0f, e))),
          cs = std::cos(swirl * (1.0f - std::min(1.0f, e)));
    dd.x = d.x * cs - d.z * s;
    dd.z = d.x * s + d.z * cs;
    Rgb c = bandedGas(dd, seed, palette, 1.6f, 3.2f);
    if (e < 1.3f) {
      float core = 1.0f - smoothstep(0.0f, 1.0f, e);
      float ring = std::exp(-std::pow((e - 1.0f) / 0.15f, 2.0f));
      c = mix(c, rgb8(196, 84, 48), core * 0.85f);
      c = mix(c, rgb8(238, 220, 196), ring * 0.6f);
    }
    // Poles darken from 1.0 radian of latitude, reaching full at 1.45.
    float polar = smoothstep(1.0f, 1.45f, std::fabs(d.lat));
    return mix(c, rgb8(150, 120, 100), polar * 0.6f);
  });
  liftPureBlack(img);
  return img;
}

Image saturnMap(int w, int h) {
  std::vector<RampStop> palette = {{0.00f, rgb8(232, 214, 168)},
                                   {0.25f, rgb8(214, 188, 136)},
                                   {0.45f, rgb8(238, 224, 186)},
                                   {0.70f, rgb8(196, 166, 114)},
                                   {1.00f, rgb8(232, 214, 168)}};
  Image img = paintSphere(w, h, [&](const Dir& d) {
    // Low turbulence and four band cycles per unit of sin(lat) give calmer, finer bands than
    // Jupiter's.
    Rgb c = bandedGas(d, 3301, palette, 0.6f, 4.0f);
    float polar = smoothstep(1.1f, 1.5f, std::fabs(d.lat));
    return mix(c, rgb8(170, 160, 130), polar * 0.7f);
  });
  liftPureBlack(img);
  return img;
}

// Venus: a haze of soft latitude bands, bent into the broad chevron the upper clouds make,
// pulled into swirls by the wind, with streaks along the bands and a vortex at each pole. The
// contrast stays low: the planet is seen through its own haze.
Image venusMap(int w, int h) {
  uint32_t seed = 6607;
  // Eddies: places where the wind turns the bands round, each its own size and sense.
  struct Eddy {
    float x, y, z, radius, twist;
  };
  std::vector<Eddy> eddies;
  Rng rng(seed);
  for (int i = 0; i < 14; ++i) {
    // Taking asin of a uniform value spreads eddy centres evenly by area between about ±58
    // degrees, instead of crowding them at high latitude. Radii run from 0.12 to 0.3 radian, and
    // twists from 1.5 to 3 with a random sign.
    float lat = std::asin(rng.range(-0.85f, 0.85f)), lon = rng.range(0, 2 * kPi);
    eddies.push_back({std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon),
                      rng.range(0.12f, 0.3f),
                      rng.range(1.5f, 3.0f) * (rng.uniform() < 0.5f ? -1 : 1)});
  }
  Image img = paintSphere(w, h, [&](const Dir& original) {
    Dir d = original;
    for (const Eddy& e : eddies) {
      // Angular distance; the dot product is clamped so rounding above 1 cannot make acos return
      // NaN. Eddies act in turn on the already turned point, so overlapping ones compound. Past
      // 2.5 radii, where the twist factor would be exp(−6.25) ≈ 0.002, an eddy is skipped.
      float dist = std::acos(std::min(1.0f, d.x * e.x + d.y * e.y + d.z * e.z));
      if (dist > e.radius * 2.5f) continue;
      // Turn the point about the eddy's axis, most at its centre (Rodrigues' rotation).
      float a = e.twist * std::exp(-std::pow(dist / e.radius, 2.0f));
      // Each eddy axis is a unit vector, so the rotation keeps d on the sphere; the asin below
      // still clamps for rounding.
      float c = std::cos(a), s = std::sin(a), k = (d.x * e.x + d.y * e.y + d.z * e.z) * (1 - c);
      float x = d.x * c + (e.y * d.z - e.z * d.y) * s + e.x * k;
      float y = d.y * c + (e.z * d.x - e.x * d.z) * s + e.y * k;
      float z = d.z * c + (e.x * d.y - e.y * d.x) * s + e.z * k;
      d.x = x, d.y = y, d.z = z;
    }
    // lat and lon are recomputed because the noise and band terms below read them from the turned
    // point. Only the haze uses the original latitude.
    d.lat = std::asin(std::max(-1.0f, std::min(1.0f, d.y)));
    d.lon = std::atan2(d.z, d.x);
    float warpA = noiseAt(d, 1.8f, seed + 1, {4});
    float warpB = noiseAt(d, 3.6f, seed + 2, {4});
    // The chevron opens towards the west: bands lag further the further from the equator.
    float chevron = std::fabs(d.lat) * 2.2f + d.lon;
    float lat = d.lat + 0.10f * warpA + 0.05f * std::sin(chevron * 2.0f + warpB * 2.0f);
    float bands = 0.5f + 0.5f * std::sin(lat * 13.0f + 1.6f * warpA);
    float broad = 0.5f + 0.5f * std::sin(lat * 4.0f - 0.8f * warpB);
    // Streaks: noise stretched along the bands.
    float streak = fbm(d.x * 3.0f + warpB, lat * 18.0f, d.z * 3.0f - warpB, seed + 4, {5});
    // Polar vortices: spirals winding into each pole.
    float colat = kPi / 2 - std::fabs(d.lat);
    float spiral = 0.5f + 0.5f * std::sin(d.lon * 2.0f + colat * 22.0f + warpA * 3.0f);
    // Within 0.55 radian of a pole the spiral takes over, reaching its 70% share at 0.25 radian.
    float polar = 1.0f - smoothstep(0.25f, 0.55f, colat);
    float t = mixf(0.45f * bands + 0.35f * broad + 0.2f * (0.5f + streak), spiral, polar * 0.7f);
    Rgb c = ramp({{0.0f, rgb8(196, 156, 100)},
                  {0.35f, rgb8(222, 188, 132)},
                  {0.7f, rgb8(240, 220, 178)},
                  {1.0f, rgb8(250, 238, 206)}},
                 clamp01(t));
    // The haze veils everything a little, most of all towards the poles.
    Rgb haze = rgb8(232, 210, 164);
    // The haze covers 30% at the equator, rising to 50% at the poles.
    return mix(c, haze, 0.3f + 0.2f * (1.0f - std::cos(original.lat)));
  });
  liftPureBlack(img);
  return img;
}

// Saturn's rings take this picture on each of their annuli, which sample it near its inscribed
// circle; the terrain repeats it as a fine detail texture.
Image ringsAndDetail(int size) {
  uint32_t seed = 1205;
  Image img = paint(size, size, [&](float u, float v) {
    // A period of 64 at 64 samples per unit of u and v makes the grain repeat exactly once per
    // unit, so the picture can tile as a detail texture.
    float grain = fbm(u * 64, v * 64, 0.5f, seed, {4}, 64);
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
    float base = 0.55f + grain * 0.25f;
    Rgb c = Rgb{base * 1.0f, base * 0.94f, base * 0.84f};
    // Ring bands fill r from 0.7 to 1, and the gap centred at r = 0.93 dims them by up to 70%. The
    // blend fades in between 0.7 and 0.76 and never exceeds 80%, so the grain still shows through.
    if (r > 0.7f && r <= 1.0f) {
      float t = (r - 0.7f) / 0.3f;
      float bands = 0.5f + 0.5f * std::sin(t * 70.0f + std::sin(t * 9.0f) * 3.0f);
      float gap = std::exp(-std::pow((r - 0.93f) / 0.008f, 2.0f));
      Rgb ringColour = mix(rgb8(170, 150, 120), rgb8(236, 220, 188), bands);
      c = mix(c, ringColour * (1.0f - 0.7f * gap), smoothstep(0.7f, 0.76f, r) * 0.8f);
    }
    return c;
  });
  liftPureBlack(img);
  return img;
}

}  // namespace

void addPlanetJobs(std::vector<Job>& jobs) {
  // The plain Earth is the detailed one at half the size.
  jobs.push_back({"earth", 40, [](Output& o) {
                    Image detailed = earthMap(2048, 1024, true);
                    o.jpeg("Textures/DetailedEarth.jpg", detailed);
                    o.jpeg("Textures/Earth.jpg", resize(detailed, 1024, 512));
                  }});
  jobs.push_back({"earth clouds", 16,
                  [](Output& o) { o.jpeg("Textures/EarthCloud1.jpg", earthClouds(1024, 512)); }});
  jobs.push_back({"corona", 1, [](Output& o) { o.jpeg("Textures/Corona.jpg", corona(512)); }});
  jobs.push_back({"moon", 20, [](Output& o) { o.jpeg("Textures/Moon.jpg", moonMap(1024, 512)); }});
  jobs.push_back(
      {"mars", 15, [](Output& o) { o.jpeg("Textures/MarsImage.jpg", marsMap(1024, 512)); }});
  jobs.push_back(
      {"jupiter", 10, [](Output& o) { o.jpeg("Textures/jupiter.jpg", jupiterMap(1024, 512)); }});
  jobs.push_back(
      {"saturn", 8, [](Output& o) { o.jpeg("Textures/saturnmap.jpg", saturnMap(1024, 512)); }});
  jobs.push_back(
      {"venus", 8, [](Output& o) { o.jpeg("Textures/venus.jpg", venusMap(1024, 512)); }});
  jobs.push_back({"rings and detail", 2,
                  [](Output& o) { o.jpeg("Textures/Detail.jpg", ringsAndDetail(512)); }});
}

}  // namespace catalogue
