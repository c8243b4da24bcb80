// Explosion frames, sprites and the overlay pictures drawn additively over models. Everything
// meant to blend in has a pure black background, which the picture loader makes transparent.
#include "Generators.h"
#include "Noise.h"

#include <cmath>

namespace catalogue {

namespace {

constexpr float kPi = 3.14159265358979f;

// The ramp's stops run from black at heat 0 through dark red, orange and yellow to near white at
// 1, so cooler parts of the fireball add little light when blended additively.
Rgb fireColour(float heat) {
  static const std::vector<RampStop> fire = {
      {0.00f, rgb8(0, 0, 0)},      {0.18f, rgb8(90, 14, 4)},     {0.38f, rgb8(200, 60, 10)},
      {0.58f, rgb8(250, 140, 30)}, {0.78f, rgb8(255, 220, 110)}, {1.00f, rgb8(255, 255, 240)}};
  return ramp(fire, heat);
}

// One frame of a fireball that grows, flares, cools into smoke and fades, on black.
Image explosionFrame(int size, int frame, int frames, uint32_t seed, bool shockwave) {
  // t runs from 0 on the first frame to 1 on the last; frames must be at least 2 or this divides
  // by zero. With 15 frames, frame 7 gives t = 0.5.
  float t = float(frame) / float(frames - 1);
  // The square root makes the ball grow fast early: in half-widths of the picture, t = 0 gives
  // 0.18, t = 0.25 gives 0.54 and t = 1 gives 0.9.
  float radius = 0.18f + 0.72f * std::sqrt(t);
  // Heat climbs from 0.75 to 1 over the first 15% of the animation, then drops by 1.3 per unit of
  // t, reaching 0 near t = 0.92. At t = 0.5 it is 1 − 0.35 × 1.3 ≈ 0.55.
  float heat = t < 0.15f ? 0.75f + t / 0.15f * 0.25f : std::max(0.0f, 1.0f - (t - 0.15f) * 1.3f);
  float smoke = smoothstep(0.3f, 0.8f, t);
  // Brightness stays full until t = 0.7, then falls to 0.15 on the last frame.
  float fade = 1.0f - 0.85f * smoothstep(0.7f, 1.0f, t);
  Image img = paint(size, size, [&](float u, float v) {
    float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;
    // r is measured in fireball radii; pixels beyond 1.6 radii are returned black before any noise
    // is evaluated.
    float r = std::hypot(x, y) / radius;
    if (r > 1.6f) return Rgb{};
    float ang = std::atan2(y, x);
    // Dividing by the radius makes the noise pattern grow with the ball, and using time as the
    // third coordinate lets consecutive frames change smoothly.
    float n = fbm(x * 3.0f / radius, y * 3.0f / radius, t * 2.5f, seed, {5});
    // Sampling noise on a circle picked by the angle gives outline bulges that vary smoothly all
    // the way round, with no seam where atan2 wraps at ±π.
    float lobes = gradientNoise(std::cos(ang) * 2 + 5, std::sin(ang) * 2 + 5, t * 3, seed + 3);
    float edge = 1.0f - 0.25f * lobes + 0.35f * n;
    // Density is 1 inside edge − 0.3 and falls to 0 at the noisy edge itself.
    float density = 1.0f - smoothstep(edge - 0.3f, edge, r);
    if (density <= 0) return Rgb{};
    float core = clamp01(1.0f - r * 0.75f + n * 0.4f);
    Rgb fire = fireColour(clamp01(core * heat * 1.15f));
    Rgb smokeColour = rgb8(70, 62, 58) * (0.6f + 0.5f * clamp01(n + 0.5f));
    // The smoke share grows with both the animation's smoke value and the distance from the
    // centre, so the rim turns grey before the core does.
    Rgb c = mix(fire, smokeColour + fire * 0.6f, smoke * clamp01(0.4f + r * 0.8f));
    return c * density * fade;
  });
  // The ring only exists for the first 60% of the animation. Its radius goes from 0.3 to 1.02
  // half-widths while its strength falls linearly to 0.
  if (shockwave && t < 0.6f) {
    float ring = 0.3f + t * 1.2f;
    float strength = (1.0f - t / 0.6f);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float r = std::hypot((x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f) * 2;
        // This is a Gaussian band 0.03 wide. At 0.03 from the ring radius, k is e⁻¹ ≈ 0.37 of the
        // strength.
        float k = std::exp(-std::pow((r - ring) / 0.03f, 2.0f)) * strength;
        img.at(x, y) = img.at(x, y) + rgb8(150, 190, 255) * k;
      }
  }
  // The fixed seed throws the same 40 sparks on frames 0 to 4, but they ride outward with the
  // radius and fade with 1 − frame/5: full on frame 0, 0.2 on frame 4.
  if (frame < 5) {
    // Sparks thrown out in the first frames.
    Rng rng(seed + 17);
    for (int i = 0; i < 40; ++i) {
      float a = rng.uniform() * 2 * kPi, reach = radius * (0.9f + rng.uniform() * 0.9f);
      float len = 0.05f + 0.1f * rng.uniform();
      // Multiplying reach by 0.5 turns half-widths into picture units around the centre at 0.5.
      float x0 = 0.5f + std::cos(a) * reach * 0.5f, y0 = 0.5f + std::sin(a) * reach * 0.5f;
      float x1 = 0.5f + std::cos(a) * (reach + len) * 0.5f,
            y1 = 0.5f + std::sin(a) * (reach + len) * 0.5f;
      drawLine(img, x0 * size, y0 * size, x1 * size, y1 * size, rgb8(255, 220, 150), 1.5f,
               1.0f - frame / 5.0f);
    }
  }
  // The additive ring and sparks can push channels above 1, so the image is clamped before it is
  // returned.
  clampImage(img);
  return img;
}

void explosions(Output& out, const std::string& prefix, uint32_t seed, bool shockwave) {
  // Writes 15 pictures of 256×256, named prefix1.jpg to prefix15.jpg.
  for (int i = 0; i < 15; ++i)
    out.jpeg(prefix + std::to_string(i + 1) + ".jpg", explosionFrame(256, i, 15, seed, shockwave),
             92);
}

Image starSprite(int size) {
  Image img(size, size);
  float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
      float r = std::hypot(dx, dy);
      // The core is a tight Gaussian, the glow a wider one at 0.55. Each spike is thin across one
      // axis and decays exponentially along the other, which makes a cross.
      float core = std::exp(-r * r / 0.004f);
      float glow = std::exp(-r * r / 0.05f) * 0.55f;
      float spikes = (std::exp(-dx * dx / 0.0004f) * std::exp(-std::fabs(dy) * 3.5f) +
                      std::exp(-dy * dy / 0.0004f) * std::exp(-std::fabs(dx) * 3.5f)) *
                     0.8f;
      float k = core + glow + spikes;
      k *= 1.0f - smoothstep(0.8f, 1.0f, r);  // nothing reaches the border
      // Only the glow term adds the bluish tint.
      img.at(x, y) = Rgb{1.0f, 0.95f, 0.85f} * k + Rgb{0.3f, 0.45f, 1.0f} * glow * 0.4f;
    }
  clampImage(img);
  return img;
}

// Sphere-mapped highlight for the shiny overlay: the centre of the picture is what a surface
// facing the viewer reflects, the rim what it reflects at grazing angles.
Image shinyMap(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;
    float r = std::hypot(x, y);
    // Points outside the unit disc stay black. Since v points down, negative y is the top of the
    // picture.
    if (r > 1.0f) return Rgb{};
    // The key highlight sits upper-left at (−0.35, −0.4). The fill is weaker and sits lower-right.
    // The rim is brightest at the top, where 0.6 − 0.4y reaches 1.0, and dimmest at the bottom, at
    // 0.2. The sky term lights only the upper half.
    float key = std::exp(-(std::pow(x + 0.35f, 2.0f) + std::pow(y + 0.4f, 2.0f)) / 0.025f);
    float fill = std::exp(-(std::pow(x - 0.45f, 2.0f) + std::pow(y - 0.3f, 2.0f)) / 0.06f) * 0.35f;
    float rim = smoothstep(0.75f, 0.98f, r) * 0.45f * (0.6f - 0.4f * y);
    float sky = clamp01(-y) * 0.12f;
    return Rgb{1, 1, 1} * key + rgb8(200, 220, 255) * (fill + rim + sky);
  });
  clampImage(img);
  return img;
}

Image particleSprite(int size) {
  Image img(size, size);
  // Alpha is set equal to brightness, so the TGA written with it carries its own transparency.
  img.alpha.assign(size_t(size) * size, 0.0f);
  float c = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      // The (1 − r)^2.2 falloff plus a narrow central spike gives 1.4 at r = 0, which clamp01 cuts
      // to 1.
      float k = r >= 1.0f ? 0.0f : std::pow(1.0f - r, 2.2f) + 0.4f * std::exp(-r * r / 0.01f);
      k = clamp01(k);
      img.at(x, y) = Rgb{1.0f, 0.92f, 0.75f} * k;
      img.alpha[size_t(y) * size + x] = k;
    }
  return img;
}

Image lightWindows(int size) {
  Image img(size, size);
  // A fixed seed gives the same window layout on every run.
  Rng rng(4711);
  int rows = 32, cols = 24;
  float ch = float(size) / rows, cw = float(size) / cols;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // About 45% of the cells stay dark. Of the lit ones, about 80% are warm and the rest cool.
      if (rng.uniform() < 0.45f) continue;
      Rgb colour = rng.uniform() < 0.8f ? rgb8(255, 226, 150) : rgb8(200, 225, 255);
      float bright = 0.6f + 0.4f * rng.uniform();
      // Each window covers the middle half of its cell's width and the middle 40% of its height.
      // At size 512 a cell is about 21.3 × 16 pixels.
      int x0 = int(c * cw + cw * 0.25f), x1 = int(c * cw + cw * 0.75f);
      int y0 = int(r * ch + ch * 0.3f), y1 = int(r * ch + ch * 0.7f);
      fillRect(img, x0, y0, x1, y1, colour * bright);
      addGlow(img, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f, cw * 0.5f, colour * 0.08f);
    }
  // Navigation lights.
  addGlow(img, size * 0.05f, size * 0.5f, 5, rgb8(255, 40, 30));
  addGlow(img, size * 0.95f, size * 0.5f, 5, rgb8(40, 255, 60));
  clampImage(img);
  return img;
}

Image plain(int size, Rgb c) {
  return Image(size, size, c);
}

Image yellowGlow(int size) {
  Image img = paint(size, size, [](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    return mix(rgb8(255, 255, 190), rgb8(255, 200, 20), clamp01(r));
  });
  // Unlike the additive pictures above, these opaque fills go through liftPureBlack.
  liftPureBlack(img);
  return img;
}

Image coolShine(int size) {
  Image img = paint(size, size, [](float u, float v) {
    // Scaling v by 160 but u by only 2 makes the noise change fast down the picture, which gives
    // fine horizontal brushed streaks of amplitude 0.06.
    float brushed = fbm(u * 2, v * 160, 0.1f, 812, {3}, 0) * 0.06f;
    float sheen = 0.5f + 0.5f * std::sin((u + v * 0.6f) * 7.0f);
    // The streak is a diagonal band 0.06 wide along u = 0.45 + 0.4v.
    float streak = std::exp(-std::pow((u - v * 0.4f - 0.45f) / 0.06f, 2.0f));
    Rgb c = mix(rgb8(70, 92, 124), rgb8(196, 214, 236), sheen * 0.7f + 0.15f);
    return c + grey(brushed) + rgb8(255, 255, 255) * streak * 0.5f;
  });
  liftPureBlack(img);
  return img;
}

Image multicolour(int size) {
  Image img = paint(size, size, [](float u, float v) {
    // The angle around the centre is mapped to 0..1 so it can serve as a hue.
    float a = std::atan2(v - 0.5f, u - 0.5f) / (2 * kPi) + 0.5f;
    float n = fbm(u * 3, v * 3, 0.5f, 909, {4});
    float hue = a + n * 0.3f;
    // The three cosines are offset by thirds of a turn. At hue 0 this gives (1, 0.25, 0.25), a
    // red.
    Rgb c{0.5f + 0.5f * std::cos(2 * kPi * hue), 0.5f + 0.5f * std::cos(2 * kPi * (hue - 0.333f)),
          0.5f + 0.5f * std::cos(2 * kPi * (hue - 0.667f))};
    return c * (0.7f + 0.3f * clamp01(n + 0.5f));
  });
  liftPureBlack(img);
  return img;
}

Image deflector(int size) {
  Image img = paint(size, size, [](float u, float v) {
    float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
    // cos(40r) repeats every 2π/40 ≈ 0.157 of radius, so there are about six rings from the centre
    // to the rim.
    float rings = 0.5f + 0.5f * std::cos(r * 40.0f);
    float core = std::exp(-r * r / 0.05f);
    Rgb c = mix(rgb8(30, 60, 130), rgb8(120, 190, 255), rings * (1.0f - r) + 0.1f);
    c = c + rgb8(220, 240, 255) * core;
    // Past r = 0.92 the colour blends to grey and is fully grey by 0.96, forming a metal rim.
    if (r > 0.92f) c = mix(c, rgb8(150, 150, 160), smoothstep(0.92f, 0.96f, r));
    return c;
  });
  liftPureBlack(img);
  return img;
}

}  // namespace

void addEffectJobs(std::vector<Job>& jobs) {
  // The explosion jobs have cost 18 against 3 for the others, so they are started first. The two
  // sets differ in prefix, seed and shockwave.
  jobs.push_back(
      {"explosions A", 18, [](Output& o) { explosions(o, "Textures/Explode", 1313, false); }});
  jobs.push_back(
      {"explosions B", 18, [](Output& o) { explosions(o, "Explosions/Exp", 2727, true); }});
  jobs.push_back({"sprites", 3, [](Output& o) {
                    o.jpeg("Textures/Star.jpg", starSprite(256), 92);
                    o.jpeg("Textures/Particle.jpg", shinyMap(256), 92);
                    o.tga("Particles/particle.tga", particleSprite(64), true);
                    o.jpeg("Textures/LightWindows.jpg", lightWindows(512), 92);
                  }});
  jobs.push_back({"plain colours", 3, [](Output& o) {
                    o.jpeg("Textures/White.jpg", plain(64, Rgb{1, 1, 1}), 95);
                    // Both names get the same white picture; they differ only in the case of the
                    // first letter.
                    o.jpeg("Textures/white.jpg", plain(64, Rgb{1, 1, 1}), 95);
                    o.jpeg("Textures/Yellow.jpg", yellowGlow(128), 92);
                    o.jpeg("Textures/coolshine.jpg", coolShine(512), 92);
                    o.jpeg("Textures/Multicolour.jpg", multicolour(256), 92);
                    o.jpeg("Textures/Deflector.jpg", deflector(256), 92);
                  }});
}

}  // namespace catalogue
