// Height maps and the ground pictures the terrains combine. The terrain repeats its height map
// at the far edges (row 256 is row 0), so both maps tile; a map picture lies over its height
// map row for row, first row at the top.
#include "Generators.h"
#include "Noise.h"

#include <cmath>

namespace catalogue {

namespace {

// Every height map is kSide by kSide floats stored row by row, so sample (x, y) sits at index y *
// kSide + x.
constexpr int kSide = 256;

using Heights = std::vector<float>;

// Both coordinates wrap, so the neighbours of an edge cell come from the opposite edge. Adding
// kSide before the modulo keeps small negative offsets valid: x = -1 gives 255 and x = 256 gives
// 0.
float& cell(Heights& h, int x, int y) {
  return h[size_t((y + kSide) % kSide) * kSide + size_t((x + kSide) % kSide)];
}

// Material slides down slopes steeper than the talus angle: rounds peaks, fills valleys.
void thermalErosion(Heights& h, int iterations, float talus) {
  // Each pass first collects every move in delta and then applies them all, so the result does not
  // depend on scan order. A cell can shed material to several lower neighbours in the same pass.
  for (int it = 0; it < iterations; ++it) {
    Heights delta(h.size(), 0.0f);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        float here = cell(h, x, y);
        const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          float diff = here - cell(h, x + nx[k], y + ny[k]);
          if (diff > talus) {
            // Only 12% of the excess over talus moves per neighbour per pass. With diff 0.05 and
            // talus 0.012, 0.00456 moves, so steep drops relax over many iterations.
            float move = (diff - talus) * 0.12f;
            delta[size_t(y) * kSide + x] -= move;
            // The neighbour index wraps the same way cell() does, so material crosses the edges
            // and the map still tiles.
            delta[size_t((y + ny[k] + kSide) % kSide) * kSide +
                  size_t((x + nx[k] + kSide) % kSide)] += move;
          }
        }
      }
    // Total height is conserved, because every amount taken from one cell is added to a neighbour.
    for (size_t i = 0; i < h.size(); ++i) h[i] += delta[i];
  }
}

// Water carves: droplets run downhill picking up material and leave it where they slow down.
void hydraulicErosion(Heights& h, int droplets, uint32_t seed) {
  Rng rng(seed);
  // Each droplet starts at a random cell with no sediment and walks at most 48 steps.
  for (int d = 0; d < droplets; ++d) {
    int x = rng.below(kSide), y = rng.below(kSide);
    float sediment = 0;
    for (int step = 0; step < 48; ++step) {
      int bx = x, by = y;
      // The 3x3 search keeps the first strictly lower cell it finds. If nothing is lower, the
      // droplet's own cell stays chosen.
      float lowest = cell(h, x, y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (cell(h, x + dx, y + dy) < lowest) {
            lowest = cell(h, x + dx, y + dy);
            bx = x + dx;
            by = y + dy;
          }
      float drop = cell(h, x, y) - lowest;
      // A pit or flat spot ends the droplet, which drops all the sediment it carries there.
      if (bx == x && by == y) {
        cell(h, x, y) += sediment;
        break;
      }
      // Erosion per step is 30% of the drop, capped at 0.01: a drop of 0.02 takes 0.006, and a
      // drop of 0.1 takes only 0.01.
      float take = std::min(drop * 0.3f, 0.01f);
      cell(h, x, y) -= take;
      sediment += take;
      // Each step leaves 8% of the load at the next cell, so the rest keeps travelling downhill.
      float leave = sediment * 0.08f;
      cell(h, bx, by) += leave;
      sediment -= leave;
      // bx and by can be -1 or kSide, so they are wrapped back into the map before the next step.
      x = (bx + kSide) % kSide;
      y = (by + kSide) % kSide;
    }
  }
}

// Maps the smallest value to lo and the largest to hi linearly. On a flat map the 1e-6 floor
// avoids dividing by zero and every value becomes lo.
void normalise(Heights& h, float lo, float hi) {
  float mn = h[0], mx = h[0];
  for (float v : h) {
    mn = std::min(mn, v);
    mx = std::max(mx, v);
  }
  for (float& v : h) v = lo + (hi - lo) * (v - mn) / std::max(1e-6f, mx - mn);
}

// Each height is clamped to 0..255 and rounded: 249.6 becomes 250, and -0.3 becomes 0.
std::vector<uint8_t> toBytes(const Heights& h) {
  std::vector<uint8_t> b(h.size());
  for (size_t i = 0; i < h.size(); ++i)
    b[i] = uint8_t(std::lround(std::min(255.0f, std::max(0.0f, h[i]))));
  return b;
}

Heights mountains() {
  // The terrain uses every sixteenth sample, so the shapes that matter span 32 samples or more:
  // two or three ranges with broad valleys between them, and finer relief for the map picture.
  Heights h(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float u = float(x) / kSide * 2, v = float(y) / kSide * 2;
      float base = fbm(u, v, 0.0f, 3131, {4, 2.0f, 0.5f}, 2);
      float crest = ridged(u * 1.5f, v * 1.5f, 0.5f, 3137, {5, 2.0f, 0.45f}, 3);
      h[size_t(y) * kSide + x] = 0.6f * (base * 0.5f + 0.5f) + 0.8f * crest * crest;
    }
  // Normalising first makes the power below act on 0..1, where 0.5 becomes about 0.33 while 1
  // stays 1.
  normalise(h, 0.0f, 1.0f);
  for (float& v : h) v = std::pow(v, 1.6f);  // broad valleys, steep summits
  hydraulicErosion(h, 30000, 77);
  thermalErosion(h, 25, 0.012f);
  // Using 4..250 as the final range keeps every value inside what toBytes stores without clamping.
  normalise(h, 4.0f, 250.0f);
  return h;
}

Heights roundMap() {
  Heights h(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // dx and dy are a cell centre's offset from the map centre, so r is 0 in the middle and 1 at
      // the inscribed circle. Beyond that circle the dome is 0, and sqrt(1 - r²) gives 0.8 at r =
      // 0.6.
      float dx = (x + 0.5f) / kSide - 0.5f, dy = (y + 0.5f) / kSide - 0.5f;
      float r = std::hypot(dx, dy) / 0.5f;
      float dome = std::sqrt(std::max(0.0f, 1.0f - r * r));
      float u = float(x) / kSide * 8, v = float(y) / kSide * 8;
      float rough = fbm(u, v, 0.3f, 4141, {5}, 8) * 0.06f;
      float crater = 0;
      float cd = cellDistance(u * 0.75f, v * 0.75f, 4143, 6);
      // Within 0.3 of a cell feature the ground changes. Below 0.22 a bowl sinks by up to 0.06,
      // and from 0.22 to 0.3 a rim falls from 0.04 to 0. For example, cd = 0.11 gives -0.03 and cd
      // = 0.26 gives 0.02.
      if (cd < 0.3f)
        crater = (cd < 0.22f ? -0.06f * (1 - cd / 0.22f) : 0.04f * (1 - (cd - 0.22f) / 0.08f));
      // Roughness and craters are multiplied by the dome, so they fade towards its edge. The max
      // keeps cells outside the circle at 0.
      h[size_t(y) * kSide + x] = std::max(0.0f, dome * (0.85f + rough + crater));
    }
  thermalErosion(h, 8, 0.01f);
  normalise(h, 0.0f, 240.0f);
  return h;
}

// Samples bilinearly, where u and v are fractions of the map. u = 0.5 + 0.5/256 gives fx = 128.5,
// which blends samples 128 and 129 equally. The wrap in cell() makes the x0 + 1 neighbour at the
// edge come from the far side.
float heightAt(const Heights& h, float u, float v) {
  float fx = u * kSide, fy = v * kSide;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Heights& m = const_cast<Heights&>(h);
  return mixf(mixf(cell(m, x0, y0), cell(m, x0 + 1, y0), tx),
              mixf(cell(m, x0, y0 + 1), cell(m, x0 + 1, y0 + 1), tx), ty);
}

Image terrainPicture(const Heights& h, int size) {
  Image img = paint(size, size, [&](float u, float v) {
    float e = 1.0f / kSide;
    // The /255 brings heights to 0..1, which the thresholds below assume. dx and dy are central
    // differences taken one sample either side.
    float here = heightAt(h, u, v) / 255.0f;
    float dx = (heightAt(h, u + e, v) - heightAt(h, u - e, v)) / 255.0f;
    float dy = (heightAt(h, u, v + e) - heightAt(h, u, v - e)) / 255.0f;
    float slope = std::hypot(dx, dy) * 12;
    float n = fbm(u * 40, v * 40, 0.1f, 515, {4}, 40);
    Rgb c = mix(rgb8(70, 104, 46), rgb8(110, 128, 60), clamp01(0.5f + n));
    // Colours layer in order: grass, earth by height, rock by slope, then snow. Snow needs more
    // height as slope grows, so steep faces stay bare.
    c = mix(c, rgb8(118, 100, 76), smoothstep(0.3f, 0.55f, here + n * 0.05f));
    c = mix(c, rgb8(120, 114, 108), smoothstep(0.3f, 0.7f, slope));
    c = mix(c, rgb8(240, 244, 250), smoothstep(0.7f, 0.78f, here + n * 0.04f - slope * 0.1f));
    // Ground rising towards +u or +v is darkened, and brightness is held between 0.35 and 1.3.
    float light = 1.0f - (dx + dy) * 6.0f;
    return c * std::max(0.35f, std::min(1.3f, light));
  });
  liftPureBlack(img);
  return img;
}

// Farmland seen from above: parcels with crop rows and hedges. Repeats in both directions.
Image fields(int size) {
  const int grid = 8;
  // Uses a fixed seed, so the parcels come out the same on every run.
  Rng rng(6060);
  struct Parcel {
    Rgb colour;
    float split;  // 0..1 position of the inner boundary
    bool vertical;
    Rgb second;
    float rowAngle;
  };
  std::vector<Parcel> parcels;
  const Rgb palette[] = {rgb8(110, 150, 60), rgb8(150, 170, 70), rgb8(200, 180, 90),
                         rgb8(170, 130, 80), rgb8(90, 120, 50),  rgb8(210, 200, 120),
                         rgb8(130, 110, 70), rgb8(120, 160, 90)};
  // A braced list evaluates its elements left to right, so the random draws happen in member order
  // for each of the 64 parcels.
  for (int i = 0; i < grid * grid; ++i)
    parcels.push_back({palette[rng.below(8)], 0.3f + 0.4f * rng.uniform(), rng.uniform() < 0.5f,
                       palette[rng.below(8)], rng.uniform() < 0.5f ? 0.0f : 1.5708f});
  Image img = paint(size, size, [&](float u, float v) {
    float wu = u + 0.01f * gradientNoise(u * 8, v * 8, 0.2f, 61, 8),
          wv = v + 0.01f * gradientNoise(u * 8, v * 8, 5.2f, 61, 8);
    // The warped coordinates are wrapped back into 0..1, so each pixel lands in a parcel and the
    // picture repeats.
    wu -= std::floor(wu);
    wv -= std::floor(wv);
    // The modulo keeps the index below grid if wu * grid rounds up to 8.
    int cx = int(wu * grid) % grid, cy = int(wv * grid) % grid;
    float lx = wu * grid - cx, ly = wv * grid - cy;
    const Parcel& p = parcels[size_t(cy) * grid + cx];
    bool second = p.vertical ? lx > p.split : ly > p.split;
    Rgb c = second ? p.second : p.colour;
    // The two halves of a parcel take their rows from different axes, so their crop rows cross.
    float along = (second == p.vertical) ? lx : ly;
    float rows = 0.5f + 0.5f * std::sin(along * 120.0f + (p.rowAngle > 0 ? 1.0f : 0.0f));
    c = c * (0.9f + 0.1f * rows);
    c = c * (0.9f + 0.2f * fbm(u * 30, v * 30, 0.5f, 62, {3}, 30));
    float edge = std::min(std::min(lx, 1 - lx), std::min(ly, 1 - ly));
    float inner = std::fabs((p.vertical ? lx : ly) - p.split);
    // The hedge is full within 0.01 of a parcel side or of the inner split, and gone by 0.03.
    float hedge = 1.0f - smoothstep(0.01f, 0.03f, std::min(edge, inner));
    return mix(c, rgb8(46, 72, 34), hedge * 0.9f);
  });
  liftPureBlack(img);
  return img;
}

// A city seen from above: blocks of roofs between streets, a park or two and a winding river.
Image city(int size) {
  const int blocks = 16;
  Image img = paint(size, size, [&](float u, float v) {
    float bx = u * blocks, by = v * blocks;
    int ix = int(bx), iy = int(by);
    float lx = bx - ix, ly = by - iy;
    uint32_t h = hash3(ix % blocks, iy % blocks, 0, 8080);
    float street = std::min(std::min(lx, 1 - lx), std::min(ly, 1 - ly));
    Rgb c;
    // A block's outer 0.08 on each side is street, so streets between blocks are 0.16 wide. Blocks
    // whose hash has its low four bits clear become parks.
    if (street < 0.08f)
      c = rgb8(92, 92, 96);
    else if ((h & 15) == 0)
      c = rgb8(70, 110, 60) * (0.9f + 0.2f * fbm(u * 60, v * 60, 0, 81, {3}, 60));
    else {
      // Buildings: a few roofs per block.
      int sub = 2 + int((h >> 4) & 1);
      // sub is 2 or 3, taken from bit 4 of the block hash; it splits the block into sub × sub
      // roofs, and rx, ry pick the roof.
      int rx = int(lx * sub), ry = int(ly * sub);
      // Because rx and ry are below 4, ix * 4 + rx gives each roof of a block its own hash input.
      uint32_t r = hash3(ix * 4 + rx, iy * 4 + ry, 1, 8081);
      float tone = 0.35f + 0.35f * float(r & 255) / 255.0f;
      // About one roof in three gets a warm tint; the rest are grey. Tone ranges from 0.35 to 0.7.
      c = (r >> 8) % 3 == 0 ? Rgb{tone * 1.1f, tone * 0.8f, tone * 0.65f} : grey(tone);
      float sx = lx * sub - rx, sy = ly * sub - ry;
      if (std::min(std::min(sx, 1 - sx), std::min(sy, 1 - sy)) < 0.06f) c = c * 0.7f;
    }
    // Both sines make whole or near-whole periods across u, so the river meets itself at the side
    // edges.
    float riverY = 0.55f + 0.08f * std::sin(u * 6.2831853f) + 0.03f * std::sin(u * 18.85f);
    // The river is solid within 0.018 of its centre line and fades out by 0.026.
    float river = 1.0f - smoothstep(0.018f, 0.026f, std::fabs(v - riverY));
    return mix(c, rgb8(60, 80, 96), river);
  });
  liftPureBlack(img);
  return img;
}

Image desertGround(int size) {
  Image img = paint(size, size, [](float u, float v) {
    float warp = fbm(u * 3, v * 3, 0.2f, 7070, {4}, 3);
    // The dunes make whole periods across the picture (6 along u, 2 along v), so the stripes tile,
    // and the warp bends them.
    float dunes = 0.5f + 0.5f * std::sin((u * 6 + v * 2 + warp * 1.2f) * 6.2831853f);
    float ripples = 0.5f + 0.5f * std::sin((u * 90 + v * 30 + warp * 20) * 6.2831853f / 3);
    float grain = fbm(u * 120, v * 120, 0.7f, 7071, {3}, 120);
    Rgb c = mix(rgb8(196, 150, 96), rgb8(236, 204, 150), dunes * 0.8f + 0.1f);
    c = c * (0.94f + 0.06f * ripples + 0.08f * grain);
    return c;
  });
  liftPureBlack(img);
  return img;
}

}  // namespace

// Each job is a name, a cost the runner sorts by (largest first), and a function that writes
// through Output.
void addTerrainJobs(std::vector<Job>& jobs) {
  jobs.push_back({"mountains", 14, [](Output& o) {
                    // The raw map and its 1024 picture come from the same heights, so the picture
                    // lies over the map row for row.
                    Heights h = mountains();
                    o.bytes("Textures/Terrain.raw", toBytes(h));
                    o.jpeg("Textures/Terrain.jpg", terrainPicture(h, 1024), 90);
                  }});
  jobs.push_back(
      {"planet edge", 3, [](Output& o) { o.bytes("Textures/Roundmap.raw", toBytes(roundMap())); }});
  jobs.push_back({"fields", 8, [](Output& o) { o.jpeg("Textures/Fields.jpg", fields(1024), 90); }});
  jobs.push_back({"city", 3, [](Output& o) { o.jpeg("Textures/London1.jpg", city(512), 90); }});
  jobs.push_back({"desert ground", 8,
                  [](Output& o) { o.jpeg("SkyBox/DesertGround.jpg", desertGround(1024), 90); }});
}

}  // namespace catalogue
