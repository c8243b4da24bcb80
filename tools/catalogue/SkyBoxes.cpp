// The seven sky box sets. Every face is sampled from one function of view direction through
// the corner table the sky box stage draws that face with, so neighbouring faces meet without
// a seam. "Plane Stars" and "Sky 2" put one picture on all six faces; theirs are made so that
// their edges are quiet (and the star picture tiles, because the tunnel repeats it).
#include "Generators.h"
#include "Noise.h"

#include <cmath>
#include <functional>

namespace catalogue {

namespace {

constexpr float kPi = 3.14159265358979f;

enum Face { Front, Back, Bottom, Top, Left, Right };

struct V3 {
  float x, y, z;
};

V3 norm(V3 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

// Texture coordinate (s, t) of a face to the direction of that texel from the box centre.
V3 faceDirection(Face f, float s, float t) {
  float a = 2 * s - 1, b = 2 * t - 1;
  switch (f) {
    case Front:
      return norm({a, b, -1});
    case Back:
      return norm({-a, b, 1});
    case Bottom:
      return norm({-a, -1, b});
    case Top:
      return norm({-a, 1, -b});
    case Left:
      return norm({-1, b, -a});
    default:
      return norm({1, b, a});
  }
}

// The inverse: where a direction lands on a face, if it faces it.
bool faceCoordinates(Face f, V3 d, float& s, float& t) {
  float m;
  switch (f) {
    case Front:
      if (d.z >= 0) return false;
      m = -d.z;
      s = (d.x / m + 1) / 2;
      t = (d.y / m + 1) / 2;
      return true;
    case Back:
      if (d.z <= 0) return false;
      m = d.z;
      s = (1 - d.x / m) / 2;
      t = (d.y / m + 1) / 2;
      return true;
    case Bottom:
      if (d.y >= 0) return false;
      m = -d.y;
      s = (1 - d.x / m) / 2;
      t = (d.z / m + 1) / 2;
      return true;
    case Top:
      if (d.y <= 0) return false;
      m = d.y;
      s = (1 - d.x / m) / 2;
      t = (1 - d.z / m) / 2;
      return true;
    case Left:
      if (d.x >= 0) return false;
      m = -d.x;
      s = (1 - d.z / m) / 2;
      t = (d.y / m + 1) / 2;
      return true;
    default:
      if (d.x <= 0) return false;
      m = d.x;
      s = (d.z / m + 1) / 2;
      t = (d.y / m + 1) / 2;
      return true;
  }
}

using SkyFunction = std::function<Rgb(V3)>;

Image renderFace(Face f, int size, const SkyFunction& sky) {
  // The first picture row is the top of the face: t = 1.
  return paint(size, size, [&](float u, float v) { return sky(faceDirection(f, u, 1.0f - v)); });
}

struct Star {
  V3 dir;
  Rgb colour;
  float size;  // gaussian radius in texels at 1024
};

std::vector<Star> starField(uint32_t seed, int count, V3 bandPole, float bandShare) {
  Rng rng(seed);
  std::vector<Star> stars;
  V3 p = norm(bandPole);
  while (int(stars.size()) < count) {
    V3 d = norm({rng.gaussian(), rng.gaussian(), rng.gaussian()});
    float band = std::fabs(d.x * p.x + d.y * p.y + d.z * p.z);
    // Thin out stars away from the galactic band.
    if (rng.uniform() > (1 - bandShare) + bandShare * std::exp(-band * band / 0.02f)) continue;
    float mag = std::pow(rng.uniform(), 6.0f);
    float tint = rng.uniform();
    Rgb c = tint < 0.2f    ? rgb8(170, 190, 255)
            : tint < 0.75f ? rgb8(255, 250, 240)
            : tint < 0.92f ? rgb8(255, 226, 170)
                           : rgb8(255, 180, 140);
    stars.push_back({d, c * (0.25f + 1.6f * mag), 0.45f + 1.1f * mag});
  }
  return stars;
}

void splatStars(Image& img, Face f, const std::vector<Star>& stars) {
  float scale = img.w / 1024.0f;
  for (const Star& st : stars) {
    float s, t;
    if (!faceCoordinates(f, st.dir, s, t)) continue;
    float px = s * img.w, py = (1 - t) * img.h;
    if (px < -8 || py < -8 || px > img.w + 8 || py > img.h + 8) continue;
    float r = std::max(0.5f, st.size * scale);
    addGlow(img, px, py, r, st.colour);
    if (st.size > 1.2f) addGlow(img, px, py, r * 4, st.colour * 0.06f);
  }
}

float dirNoise(V3 d, float scale, uint32_t seed, Fractal f = {}) {
  return fbm(d.x * scale, d.y * scale, d.z * scale, seed, f);
}

Rgb nebula(V3 d, uint32_t seed, V3 bandPole) {
  V3 p = norm(bandPole);
  float band = std::fabs(d.x * p.x + d.y * p.y + d.z * p.z);
  float warp = dirNoise(d, 1.5f, seed + 1, {3});
  float n = fbm(d.x * 2.2f + warp, d.y * 2.2f - warp, d.z * 2.2f, seed, {6, 2.0f, 0.55f});
  float milky = std::exp(-band * band / 0.05f) * clamp01(0.4f + n);
  float cloud = smoothstep(0.05f, 0.6f, n) * std::exp(-band * band / 0.2f);
  float dust = smoothstep(0.1f, 0.5f, dirNoise(d, 5.0f, seed + 7, {4}));
  Rgb c = rgb8(80, 86, 130) * milky * 0.75f;
  c = c + mix(rgb8(190, 50, 120), rgb8(40, 130, 190), clamp01(0.5f + warp)) * cloud * 0.9f;
  // One bright emission nebula ahead and to the left of the start view.
  V3 e = norm({-0.5f, 0.25f, -0.8f});
  float near = d.x * e.x + d.y * e.y + d.z * e.z;
  float glow = smoothstep(0.9f, 0.99f, near + 0.04f * n) * clamp01(0.3f + n * 1.5f);
  c = c + mix(rgb8(255, 90, 120), rgb8(255, 180, 140), clamp01(n * 2)) * glow * 0.8f;
  c = c * (1.0f - dust * 0.7f * milky);
  return c + rgb8(4, 4, 10);
}

// Distant horizon silhouettes, as an elevation angle for each compass direction.
float horizonHeight(V3 d, uint32_t seed, float amplitude, float roughness) {
  float az = std::atan2(d.x, -d.z);
  float cx = std::cos(az), cz = std::sin(az);
  return amplitude *
         clamp01(0.4f + 1.6f * fbm(cx * 3.0f, cz * 3.0f, 0.5f, seed, {6, 2.1f, roughness}));
}

// The ground below every land sky: "SkyBox/SkyBoxGround.jpg" is the shared bottom face, so the
// sides of every set use the same ground from 30 degrees below the horizon down. It lies under
// the green, desert, sunset and snow skies alike, so it is muted dry country: sand and soil in
// crisp-edged drifts, tufts of dry grass, winding dry channels, scrub and scattered stones,
// detailed enough for a camera looking straight down.
Rgb sharedGround(V3 d) {
  float k = 1.0f / std::max(0.05f, -d.y);
  float gx = d.x * k, gz = d.z * k;  // ground plane: the bottom face spans -1..1
  float wx = fbm(gx * 2.0f, gz * 2.0f, 0.3f, 2220, {3});
  float wz = fbm(gx * 2.0f, gz * 2.0f, 0.6f, 2229, {3});
  float px = gx + 0.2f * wx, pz = gz + 0.2f * wz;
  // Pale sand drifts over darker soil, with crisp edges.
  float drift = fbm(px * 3.0f, pz * 3.0f, 0.7f, 2221, {4});
  Rgb soil = rgb8(128, 112, 84), sand = rgb8(164, 146, 110);
  float sandy = smoothstep(-0.04f, 0.04f, drift);
  Rgb c = mix(soil, sand, sandy);
  c = mix(c, rgb8(146, 130, 98), smoothstep(0.22f, 0.27f, drift));
  // Wind ripples across the sand.
  float ripple = std::sin((px * 0.8f + pz * 0.6f) * 260.0f + 6.0f * wx);
  c = c * (1.0f + 0.05f * ripple * sandy);
  // Dry grass where a second field is high, with a ragged edge.
  float grass = fbm(px * 5.0f, pz * 5.0f, 1.7f, 2222, {4}) +
                0.08f * gradientNoise(gx * 40, gz * 40, 0.1f, 2227);
  c = mix(c, rgb8(128, 128, 82), smoothstep(0.18f, 0.21f, grass) * 0.85f);
  // Grain of soil at several scales.
  float grain = fbm(gx * 28.0f, gz * 28.0f, 0.5f, 2223, {3});
  c = c * (0.9f + 0.16f * grain);
  // Winding dry channels along the zero line of a warped field: pale bed, darker banks.
  float line = std::fabs(gradientNoise(px * 2.2f, pz * 2.2f, 0.9f, 2224) +
                         0.15f * gradientNoise(px * 9.0f, pz * 9.0f, 0.4f, 2231));
  c = c * (1.0f - 0.3f * (1.0f - smoothstep(0.02f, 0.035f, line)));
  c = mix(c, rgb8(200, 188, 158), 1.0f - smoothstep(0.008f, 0.014f, line));
  // Scrub: small dark bushes with a sharp outline, denser on the grass.
  float scrub = gradientNoise(gx * 70.0f, gz * 70.0f, 0.2f, 2225);
  float density = 0.52f - 0.16f * smoothstep(0.18f, 0.21f, grass);
  c = mix(c, rgb8(68, 74, 48), smoothstep(density, density + 0.05f, scrub));
  // Boulders: a few in every patch of ground, lit from one side with a shadow on the other.
  const float cells = 14.0f;
  float bx = gx * cells, bz = gz * cells;
  uint32_t h = hash3(int(std::floor(bx)), int(std::floor(bz)), 0, 2230);
  if ((h & 7) == 0) {
    float ox = 0.3f + 0.4f * float((h >> 4) & 255) / 255.0f;
    float oz = 0.3f + 0.4f * float((h >> 12) & 255) / 255.0f;
    float r = 0.05f + 0.12f * std::pow(float((h >> 20) & 255) / 255.0f, 2.0f);
    float dx = bx - std::floor(bx) - ox, dz = bz - std::floor(bz) - oz;
    // Irregular outline: the radius wobbles with the direction.
    float a = std::atan2(dz, dx);
    float wobble = 1.0f + 0.25f * std::sin(3 * a + float(h & 15)) + 0.12f * std::sin(5 * a);
    float dist = std::hypot(dx, dz) / (r * wobble);
    float shadow = std::hypot(dx - r * 0.35f, dz - r * 0.35f) / r;
    c = c * (1.0f - 0.45f * (1.0f - smoothstep(0.9f, 1.1f, shadow)));
    float lit = clamp01(0.75f - 0.6f * (dx + dz) / r);
    c = mix(c, rgb8(168, 160, 146) * (0.7f + 0.45f * lit), 1.0f - smoothstep(0.9f, 1.0f, dist));
  }
  return c;
}

struct LandSky {
  uint32_t seed;
  Rgb zenith, horizon;      // sky colours
  Rgb nearGround;           // ground tint close to the horizon
  Rgb hillColour, hillTop;  // silhouette base and summit
  float hillHeight;         // radians
  float snowLine;           // fraction of the hill height above which it is white (> 1: none)
  float cloudCover;         // 0 clear .. 1 overcast
  Rgb cloudLit, cloudShade;
  V3 sun;
  Rgb sunColour;
  float sunGlow;
};

Rgb landSky(V3 d, const LandSky& L) {
  float elev = std::asin(std::max(-1.0f, std::min(1.0f, d.y)));
  V3 s = norm(L.sun);
  float sunDot = d.x * s.x + d.y * s.y + d.z * s.z;
  if (elev < 0) {
    // The set's own ground down to about 25 degrees, the shared ground from the bottom face's
    // edges (35 degrees down and lower) on.
    float k = 1.0f / std::max(0.05f, -d.y);
    float share = smoothstep(0.42f, 0.6f, -elev);
    Rgb ground;
    if (share < 1) {
      float detail = fbm(d.x * k * 6.0f, d.z * k * 6.0f, 0.9f, L.seed + 70, {4});
      ground = L.nearGround * (0.9f + 0.25f * detail);
    }
    if (share > 0) ground = mix(ground, sharedGround(d), share);
    float haze = std::exp(-(-elev) * 14.0f);
    return mix(ground, L.horizon, haze * 0.6f);
  }
  Rgb sky = mix(L.horizon, L.zenith, std::pow(clamp01(elev / 1.2f), 0.55f));
  sky = sky + L.sunColour * (std::pow(clamp01(sunDot), 40.0f) * L.sunGlow +
                             std::pow(clamp01(sunDot), 4.0f) * 0.25f * L.sunGlow);
  if (sunDot > 0.9994f) sky = mix(sky, Rgb{1, 0.98f, 0.9f}, smoothstep(0.9994f, 0.9997f, sunDot));
  if (L.cloudCover > 0 && elev > 0.01f) {
    float k = 1.0f / (d.y + 0.06f);
    float cx = d.x * k * 1.5f, cz = d.z * k * 1.5f;
    float n = fbm(cx, cz, 0.4f, L.seed + 50, {5, 2.0f, 0.5f});
    float cover = smoothstep(0.55f - L.cloudCover, 0.85f - L.cloudCover, n + 0.1f);
    // Thick cloud is brighter on top: lightness follows density.
    float lit = clamp01(0.3f + 1.2f * n);
    Rgb cloud = mix(L.cloudShade, L.cloudLit, lit);
    cloud = cloud + L.sunColour * std::pow(clamp01(sunDot), 8.0f) * 0.4f;
    float fade = smoothstep(0.01f, 0.15f, elev);
    sky = mix(sky, cloud, cover * fade * 0.9f);
  }
  float hill = horizonHeight(d, L.seed, L.hillHeight, 0.55f);
  if (elev < hill) {
    float rel = elev / std::max(1e-4f, L.hillHeight);
    Rgb c = mix(L.hillColour, L.hillTop, clamp01(rel));
    float shade = dirNoise(d, 30.0f, L.seed + 9, {3});
    c = c * (0.85f + 0.3f * shade);
    if (rel > L.snowLine + 0.1f * shade) c = mix(c, rgb8(236, 240, 246), 0.9f);
    float haze = 0.25f * (1.0f - clamp01(rel));
    return mix(c, L.horizon, haze);
  }
  return sky;
}

struct FaceFile {
  Face face;
  const char* path;
};

// Smooth skies are sampled at `detail` texels per side and enlarged; stars are drawn at full size.
void writeSet(Output& out, const std::vector<FaceFile>& faces, int size, const SkyFunction& sky,
              const std::vector<Star>* stars = nullptr, int detail = 0) {
  for (const FaceFile& f : faces) {
    Image img = detail > 0 && detail < size ? resize(renderFace(f.face, detail, sky), size, size)
                                            : renderFace(f.face, size, sky);
    if (stars) splatStars(img, f.face, *stars);
    if (stars)
      clampImage(img);
    else
      liftPureBlack(img);
    out.jpeg(f.path, img, 92);
  }
}

void universeOfStars(Output& out) {
  V3 pole{0.3f, 0.8f, 0.5f};
  auto stars = starField(31337, 14000, pole, 0.55f);
  // The file names follow the set's face table: its bottom face is "Left.jpg", and so on.
  writeSet(
      out,
      {{Front, "SkyBox/Front.jpg"},
       {Back, "SkyBox/Back.jpg"},
       {Bottom, "SkyBox/Left.jpg"},
       {Top, "SkyBox/Right.jpg"},
       {Left, "SkyBox/Top.jpg"},
       {Right, "SkyBox/Bottom.jpg"}},
      1024, [&](V3 d) { return nebula(d, 4242, pole); }, &stars, 512);
}

// One square star picture for all faces and the tunnel: it repeats in both directions and its
// nebula fades out towards the edges so that faces meet in plain star field.
void planeStars(Output& out) {
  const int size = 1024;
  Image img = paint(size, size, [&](float u, float v) {
    float n = fbm(u * 4, v * 4, 0.2f, 777, {6, 2.0f, 0.55f}, 4);
    float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    float keep = smoothstep(0.02f, 0.25f, edge);
    Rgb c = mix(rgb8(20, 30, 90), rgb8(110, 40, 120), clamp01(0.5f + n)) *
            smoothstep(0.0f, 0.6f, n + 0.2f) * 0.6f * keep;
    return c + rgb8(3, 3, 8);
  });
  Rng rng(99);
  for (int i = 0; i < 3500; ++i) {
    float x = rng.uniform() * size, y = rng.uniform() * size;
    float mag = std::pow(rng.uniform(), 6.0f);
    Rgb c = rng.uniform() < 0.3f ? rgb8(190, 205, 255) : rgb8(255, 246, 232);
    // Wrapped copies keep the picture repeating.
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox)
        addGlow(img, x + ox * size, y + oy * size, 0.5f + 1.1f * mag, c * (0.3f + 1.5f * mag));
  }
  clampImage(img);
  out.jpeg("SkyBox/stars1.jpg", img, 92);
}

void sky1(Output& out) {
  LandSky L{101,
            rgb8(52, 104, 190),
            rgb8(182, 208, 232),
            rgb8(96, 118, 66),
            rgb8(70, 96, 72),
            rgb8(100, 124, 110),
            0.12f,
            0.8f,
            0.45f,
            rgb8(250, 250, 252),
            rgb8(170, 178, 192),
            {0.5f, 0.6f, -0.6f},
            rgb8(255, 244, 220),
            0.6f};
  auto f = [&](V3 d) { return landSky(d, L); };
  writeSet(out,
           {{Front, "SkyBox/SkyBoxFront.jpg"},
            {Back, "SkyBox/SkyBoxBack.jpg"},
            {Top, "SkyBox/SkyBoxSky.jpg"},
            {Left, "SkyBox/SkyBoxLeft.jpg"},
            {Right, "SkyBox/SkyBoxRight.jpg"}},
           512, f);
  // The shared ground is looked at straight on more than any other face: twice the detail.
  writeSet(out, {{Bottom, "SkyBox/SkyBoxGround.jpg"}}, 1024, f);
}

// "Sky 2": one cloudy-sky picture on all six faces; its clouds thin out to an even blue at
// the edges.
void sky2(Output& out) {
  Image img = paint(512, 512, [&](float u, float v) {
    float n = fbm(u * 3, v * 3, 0.8f, 5150, {6});
    float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    float cover = smoothstep(0.0f, 0.35f, n + 0.1f) * smoothstep(0.03f, 0.2f, edge);
    float shade = clamp01(0.5f + fbm(u * 3 + 0.05f, v * 3 + 0.05f, 0.8f, 5150, {4}));
    Rgb sky = rgb8(88, 140, 214);
    Rgb cloud = mix(rgb8(176, 184, 200), rgb8(252, 252, 255), shade);
    return mix(sky, cloud, cover);
  });
  liftPureBlack(img);
  out.jpeg("SkyBox/Image32.jpg", img, 92);
}

void desertSky(Output& out) {
  LandSky L{303,
            rgb8(70, 130, 210),
            rgb8(226, 214, 190),
            rgb8(214, 170, 110),
            rgb8(176, 112, 70),
            rgb8(214, 150, 96),
            0.06f,
            2.0f,
            0.08f,
            rgb8(255, 252, 246),
            rgb8(220, 210, 200),
            {-0.3f, 0.9f, -0.3f},
            rgb8(255, 250, 230),
            0.8f};
  writeSet(out,
           {{Front, "SkyBox/FrontDesert.jpg"},
            {Back, "SkyBox/BackDesert.jpg"},
            {Top, "SkyBox/TopDesert.jpg"},
            {Left, "SkyBox/LeftDesert.jpg"},
            {Right, "SkyBox/RightDesert.jpg"}},
           512, [&](V3 d) { return landSky(d, L); });
}

void sunsetSky(Output& out) {
  LandSky L{404,
            rgb8(40, 52, 110),
            rgb8(250, 150, 70),
            rgb8(92, 70, 56),
            rgb8(40, 34, 44),
            rgb8(70, 50, 60),
            0.07f,
            2.0f,
            0.5f,
            rgb8(255, 170, 110),
            rgb8(110, 70, 90),
            {0.12f, 0.05f, -1.0f},
            rgb8(255, 170, 80),
            1.6f};
  writeSet(out,
           {{Front, "SkyBox/FrontSun.jpg"},
            {Back, "SkyBox/BackSun.jpg"},
            {Top, "SkyBox/TopSun.jpg"},
            {Left, "SkyBox/LeftSun.jpg"},
            {Right, "SkyBox/RightSun.jpg"}},
           512, [&](V3 d) { return landSky(d, L); });
}

void snowSky(Output& out) {
  LandSky L{505,
            rgb8(96, 130, 180),
            rgb8(206, 216, 228),
            rgb8(226, 232, 240),
            rgb8(84, 90, 104),
            rgb8(120, 126, 140),
            0.2f,
            0.55f,
            0.5f,
            rgb8(244, 246, 250),
            rgb8(150, 158, 176),
            {0.6f, 0.4f, 0.4f},
            rgb8(255, 250, 240),
            0.4f};
  writeSet(out,
           {{Front, "SkyBox/FrontSnow.jpg"},
            {Back, "SkyBox/BackSnow.jpg"},
            {Top, "SkyBox/TopSnow.jpg"},
            {Left, "SkyBox/LeftSnow.jpg"},
            {Right, "SkyBox/RightSnow.jpg"}},
           512, [&](V3 d) { return landSky(d, L); });
}

}  // namespace

bool skyFaceCoordinates(int face, float x, float y, float z, float& s, float& t) {
  return faceCoordinates(Face(face), norm({x, y, z}), s, t);
}

std::vector<SkySet> skySets() {
  return {{"Universe Of Stars",
           {"SkyBox/Front.jpg", "SkyBox/Back.jpg", "SkyBox/Left.jpg", "SkyBox/Right.jpg",
            "SkyBox/Top.jpg", "SkyBox/Bottom.jpg"}},
          {"Plane Stars",
           {"SkyBox/stars1.jpg", "SkyBox/stars1.jpg", "SkyBox/stars1.jpg", "SkyBox/stars1.jpg",
            "SkyBox/stars1.jpg", "SkyBox/stars1.jpg"}},
          {"Sky 1",
           {"SkyBox/SkyBoxFront.jpg", "SkyBox/SkyBoxBack.jpg", "SkyBox/SkyBoxGround.jpg",
            "SkyBox/SkyBoxSky.jpg", "SkyBox/SkyBoxLeft.jpg", "SkyBox/SkyBoxRight.jpg"}},
          {"Sky 2",
           {"SkyBox/Image32.jpg", "SkyBox/Image32.jpg", "SkyBox/Image32.jpg", "SkyBox/Image32.jpg",
            "SkyBox/Image32.jpg", "SkyBox/Image32.jpg"}},
          {"Sky 3",
           {"SkyBox/FrontDesert.jpg", "SkyBox/BackDesert.jpg", "SkyBox/SkyBoxGround.jpg",
            "SkyBox/TopDesert.jpg", "SkyBox/LeftDesert.jpg", "SkyBox/RightDesert.jpg"}},
          {"Sky 4",
           {"SkyBox/FrontSun.jpg", "SkyBox/BackSun.jpg", "SkyBox/SkyBoxGround.jpg",
            "SkyBox/TopSun.jpg", "SkyBox/LeftSun.jpg", "SkyBox/RightSun.jpg"}},
          {"Sky 5",
           {"SkyBox/FrontSnow.jpg", "SkyBox/BackSnow.jpg", "SkyBox/SkyBoxGround.jpg",
            "SkyBox/TopSnow.jpg", "SkyBox/LeftSnow.jpg", "SkyBox/RightSnow.jpg"}}};
}

void addSkyBoxJobs(std::vector<Job>& jobs) {
  jobs.push_back({"universe of stars", 45, universeOfStars});
  jobs.push_back({"plane stars", 14, planeStars});
  jobs.push_back({"sky 1", 35, sky1});
  jobs.push_back({"sky 2", 2, sky2});
  jobs.push_back({"desert sky", 12, desertSky});
  jobs.push_back({"sunset sky", 12, sunsetSky});
  jobs.push_back({"snow sky", 12, snowSky});
}

}  // namespace catalogue
