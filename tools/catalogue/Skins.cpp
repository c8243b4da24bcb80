// Skins of the built-in craft: hull plating, camouflage, paint, bricks and police-box panels.
#include "Generators.h"
#include "Noise.h"

#include <cmath>

namespace catalogue {

namespace {

// Callers fill this with brace lists in field order: seed, base, variation, columns, rows, seam,
// greebles, windowRows, windowColour. For example, {811, base, 0.06f, 12, 12, 0.3f, 0.35f} sets
// greebles to 0.35 and leaves windowRows at 0, so reordering the fields changes every caller.
struct Plating {
  uint32_t seed;
  Rgb base;
  float variation = 0.08f;  // tone difference between plates
  int columns = 16, rows = 16;
  float seam = 0.35f;     // darkening of the plate seams
  // This is compared against a hash byte divided by 255. At 0 no plate gets detail; at 1 every
  // plate does except those whose byte is 255.
  float greebles = 0.0f;  // share of plates with surface detail
  // At 0 no windows are drawn.
  int windowRows = 0;     // rows of small windows across the picture
  Rgb windowColour = rgb8(40, 44, 60);
};

// Each texel's colour is built in stages: a tone from a per-plate hash, fine grain noise, optional
// greeble boxes, then seam darkening. The windows are filled over the finished picture afterwards.
Image plating(int size, const Plating& p) {
  Image img = paint(size, size, [&](float u, float v) {
    float px = u * p.columns, py = v * p.rows;
    int ix = int(px), iy = int(py);
    // Plates in alternate rows are offset like brickwork.
    float offset = (iy & 1) ? 0.5f : 0.0f;
    // The plate index is taken again after the shift, so odd rows use different plates. For
    // example, px 3.7 becomes 4.2, giving plate 4 with lx 0.2.
    px += offset;
    ix = int(px);
    float lx = px - ix, ly = py - iy;
    uint32_t h = hash3(ix, iy, 0, p.seed);
    // The low hash byte is mapped to -1..1. Byte 0 gives a tone of 1 - variation and byte 255
    // gives 1 + variation.
    float tone = 1.0f + p.variation * (float(h & 255) / 127.5f - 1.0f);
    Rgb c = p.base * tone;
    float grain = fbm(u * 50, v * 50, 0.3f, p.seed + 1, {3});
    c = c * (0.96f + 0.06f * grain);
    // This uses the second hash byte, so whether a plate has greebles does not depend on its tone.
    if (float((h >> 8) & 255) / 255.0f < p.greebles) {
      // Raised detail: small boxes inside the plate.
      float gx = lx * 4, gy = ly * 3;
      // The plate is split into a 4 by 3 grid of sub-cells. One sub-cell in four ((g & 3) == 0) is
      // scaled by 0.8, 0.9, 1.0 or 1.1, chosen by the next two hash bits.
      uint32_t g = hash3(ix * 8 + int(gx), iy * 8 + int(gy), 1, p.seed);
      if ((g & 3) == 0) c = c * (0.8f + 0.1f * float((g >> 2) & 3));
    }
    // This is the distance to the nearest plate edge, in plate units. Within 0.04 of an edge the
    // colour ramps down to 1 - p.seam at the edge itself; with seam 0.35 that is 65% brightness.
    float seam = std::min(std::min(lx, 1 - lx), std::min(ly, 1 - ly));
    c = c * (1.0f - p.seam * (1.0f - smoothstep(0.0f, 0.04f, seam)));
    return c;
  });
  if (p.windowRows > 0) {
    // The window generator has its own seed, so the same Plating always gives the same windows.
    Rng rng(p.seed + 5);
    for (int r = 0; r < p.windowRows; ++r) {
      // Rows are centred in equal bands. At size 512 with 10 rows, y is 25, 76, 128 and so on.
      int y = int((r + 0.5f) * size / float(p.windowRows));
      // Window boxes run from x to x+4 and from y-1 to y+2, step 9 pixels apart and each appear
      // with 85% chance.
      for (int x = 4; x < size - 4; x += 9)
        if (rng.uniform() < 0.85f) fillRect(img, x, y - 1, x + 4, y + 2, p.windowColour);
    }
  }
  liftPureBlack(img);
  return img;
}

// v0 and v1 are fractions of the height and the band spans the full width. For example, 0.18 to
// 0.24 at 512 gives rows 92 to 122.
void stripe(Image& img, float v0, float v1, Rgb c) {
  fillRect(img, 0, int(v0 * img.h), img.w, int(v1 * img.h), c);
}

// The saucer seen from above: concentric decks, radial ribs and the bridge in the middle.
Image saucerTop(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    // r is the distance from the centre doubled, so r is 1 at the middle of each edge and above 1
    // in the corners.
    float r = std::hypot(x, y) * 2, a = std::atan2(y, x);
    Rgb c = rgb8(196, 200, 206);
    // |sin| is near zero on thin lines. That gives about 12 rings over r from 0 to 1 and 48 radial
    // ribs, each darkened to 0.92 or 0.94.
    float ring = std::fabs(std::sin(r * 38.0f));
    float rib = std::fabs(std::sin(a * 24.0f));
    c = c * (0.92f + 0.08f * smoothstep(0.0f, 0.2f, ring)) *
        (0.94f + 0.06f * smoothstep(0.0f, 0.15f, rib));
    // Darker panels of the hull pattern in two bands.
    float band = std::fabs(std::sin(a * 6.0f + r * 3.0f));
    if (r > 0.35f && r < 0.9f && band > 0.8f) c = c * 0.86f;
    // Later tests override earlier ones: the centre disc, then the red rim band at r 0.915 to
    // 0.945, then flat grey over the corners.
    if (r < 0.12f) c = mix(rgb8(220, 224, 230), rgb8(150, 160, 180), r / 0.12f);
    if (std::fabs(r - 0.93f) < 0.015f) c = rgb8(120, 60, 60);
    if (r > 1.0f) c = rgb8(170, 174, 180);
    return c;
  });
  // Windows around the rim.
  for (int i = 0; i < 140; ++i) {
    float a = 6.2831853f * i / 140.0f;
    // 0.47 of the size is r = 0.94 in the shader's units, which lies within the red rim band. The
    // dot radius is 3.36 pixels at size 1024.
    float rr = 0.47f * size;
    fillCircle(img, size / 2 + std::cos(a) * rr, size / 2 + std::sin(a) * rr, size / 400.0f + 0.8f,
               rgb8(250, 236, 170));
  }
  drawTextCentred(img, size / 2, int(size * 0.3f), "NCC-1701", rgb8(60, 60, 70),
                  std::max(1, size / 160));
  liftPureBlack(img);
  return img;
}

Image spitfire(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    // A fixed seed gives the same camouflage on every run, and the threshold on the noise picks
    // one of two colours.
    float n = fbm(u * 6, v * 6, 0.4f, 1940, {4}, 6);
    Rgb c = n > 0.02f ? rgb8(70, 82, 48) : rgb8(120, 102, 70);  // dark green and dark earth
    // The sine product is zero on 24 vertical and 12 horizontal lines, which darken to 0.92.
    float panel = std::fabs(std::sin(u * 3.14159f * 24)) * std::fabs(std::sin(v * 3.14159f * 12));
    c = c * (0.92f + 0.08f * smoothstep(0.0f, 0.1f, panel));
    return c;
  });
  // Underside band in sky grey and roundels.
  blendRect(img, 0, int(size * 0.82f), size, size, rgb8(170, 180, 170), 0.9f);
  // Circles are drawn from largest to smallest, so each one covers the centre of the last and
  // leaves rings at 1, 0.85, 0.55 and 0.3 of the radius.
  auto roundel = [&](float cx, float cy, float r) {
    fillCircle(img, cx, cy, r, rgb8(220, 190, 40));
    fillCircle(img, cx, cy, r * 0.85f, rgb8(30, 40, 110));
    fillCircle(img, cx, cy, r * 0.55f, rgb8(235, 235, 235));
    fillCircle(img, cx, cy, r * 0.3f, rgb8(170, 30, 30));
  };
  roundel(size * 0.25f, size * 0.4f, size * 0.09f);
  roundel(size * 0.75f, size * 0.4f, size * 0.09f);
  drawText(img, int(size * 0.42f), int(size * 0.65f), "QV-K", rgb8(200, 200, 190),
           std::max(1, size / 100));
  liftPureBlack(img);
  return img;
}

Image carPaint(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    // This is a gaussian highlight centred at v = 0.3 with width 0.08, adding at most 0.5 grey.
    float sheen = std::exp(-std::pow((v - 0.3f) / 0.08f, 2.0f)) * 0.5f;
    Rgb c = mix(rgb8(200, 20, 24), rgb8(110, 8, 12), v);
    c = c + grey(sheen);
    // The stripe is 8% of the width and is a 60/40 blend of the paint and near-white.
    if (std::fabs(u - 0.5f) < 0.04f) c = c * 0.6f + rgb8(240, 240, 240) * 0.4f;  // racing stripe
    return c;
  });
  liftPureBlack(img);
  return img;
}

Image xwing(int size) {
  Image img = plating(size, {811, rgb8(214, 214, 208), 0.06f, 12, 12, 0.3f, 0.35f});
  stripe(img, 0.18f, 0.24f, rgb8(180, 40, 36));
  stripe(img, 0.72f, 0.76f, rgb8(180, 40, 36));
  return img;
}

Image tardis(int size) {
  Image img(size, size, rgb8(20, 52, 120));
  int border = size / 16;
  // Sign box across the top.
  fillRect(img, 0, 0, size, size / 8, rgb8(16, 26, 60));
  drawTextCentred(img, size / 2, size / 32, "POLICE BOX", rgb8(240, 240, 240),
                  std::max(1, size / 90));
  // Two doors of three rows of panels; windows in the top row.
  for (int door = 0; door < 2; ++door) {
    // At size 512 the border is 32, so the doors span x 32 to 240 and 272 to 480. That leaves a
    // 32-pixel gap between them and equal margins.
    int x0 = border + door * (size - border) / 2, x1 = x0 + (size - 3 * border) / 2;
    for (int row = 0; row < 4; ++row) {
      // Four rows fill the height below the sign. At 512, y0 is 80, 184, 288 and 392, and each
      // panel is 88 high, leaving border/2 gaps.
      int y0 = size / 8 + border / 2 + row * (size - size / 8 - border) / 4;
      int y1 = y0 + (size - size / 8 - border) / 4 - border / 2;
      // The top row is a pale window crossed by two bars in the base colour.
      if (row == 0) {
        fillRect(img, x0, y0, x1, y1, rgb8(230, 236, 240));
        drawLine(img, (x0 + x1) / 2.0f, float(y0), (x0 + x1) / 2.0f, float(y1), rgb8(20, 52, 120),
                 size / 80.0f);
        drawLine(img, float(x0), (y0 + y1) / 2.0f, float(x1), (y0 + y1) / 2.0f, rgb8(20, 52, 120),
                 size / 80.0f);
      } else {
        fillRect(img, x0, y0, x1, y1, rgb8(26, 62, 138));
        strokeRect(img, x0, y0, x1, y1, rgb8(12, 36, 90), std::max(1, size / 128));
      }
    }
  }
  // The noise varies eight times faster across u than along v, giving streaks along v.
  Image grain = paint(size, size, [](float u, float v) {
    return grey(0.95f + 0.08f * fbm(u * 80, v * 10, 0, 33, {3}));
  });
  // Only the red channel of the grey grain is used as the factor. This relies on both images
  // having the same size and texel order.
  for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] * grain.px[i].r;
  liftPureBlack(img);
  return img;
}

Image bricks(int size) {
  Image img = paint(size, size, [&](float u, float v) {
    int rows = 16, cols = 8;
    float py = v * rows;
    int iy = int(py);
    float px = u * cols + ((iy & 1) ? 0.5f : 0.0f);
    int ix = int(px);
    float lx = px - ix, ly = py - iy;
    // The modulo gives the half brick past the right edge of odd rows the same hash as the half
    // brick at the left edge, so the colours match when the picture repeats horizontally.
    uint32_t h = hash3(ix % cols, iy, 0, 2020);
    Rgb brick = mix(rgb8(150, 70, 50), rgb8(186, 104, 74), float(h & 255) / 255.0f);
    brick = brick * (0.9f + 0.15f * fbm(u * 60, v * 60, 0.5f, 2021, {3}));
    // Bricks are 1/8 of the width and 1/16 of the height. That makes 4% of the width and 8% of the
    // height both 0.005 of the picture, so joints are equally thick both ways.
    bool mortar = lx < 0.04f || lx > 0.96f || ly < 0.08f || ly > 0.92f;
    return mortar ? rgb8(190, 184, 170) : brick;
  });
  liftPureBlack(img);
  return img;
}

Image colonialOne(int size) {
  Image img =
      plating(size, {1111, rgb8(230, 230, 226), 0.04f, 10, 10, 0.2f, 0.1f, 6, rgb8(60, 70, 90)});
  stripe(img, 0.42f, 0.47f, rgb8(40, 60, 140));
  stripe(img, 0.48f, 0.50f, rgb8(170, 40, 40));
  return img;
}

Image viperTail(int size) {
  Image img = plating(size, {1212, rgb8(220, 218, 206), 0.05f, 8, 8, 0.3f, 0.25f});
  // The three red bands sit at 0.20 to 0.24, 0.28 to 0.32 and 0.36 to 0.40 of the height.
  for (int i = 0; i < 3; ++i) stripe(img, 0.2f + i * 0.08f, 0.24f + i * 0.08f, rgb8(170, 30, 30));
  drawText(img, size / 10, size * 3 / 4, "VIPER 7242", rgb8(40, 40, 40), std::max(1, size / 110));
  return img;
}

}  // namespace

// Appends two jobs. Nothing is generated here; each lambda renders and writes its pictures through
// the given Output when the job runs.
void addSkinJobs(std::vector<Job>& jobs) {
  jobs.push_back({"starship skins", 8, [](Output& o) {
                    o.jpeg("Textures/Saucer-UpEnterprise.jpg", saucerTop(1024));
                    // These configurations use all nine Plating fields, including window rows and
                    // a warm window colour.
                    o.jpeg("Textures/EnterpriseTexture.jpg",
                           plating(512, {1701, rgb8(200, 204, 210), 0.07f, 16, 16, 0.3f, 0.15f, 10,
                                         rgb8(250, 236, 170)}));
                    o.jpeg("Textures/EnterpriseDTexture.jpg",
                           plating(512, {1702, rgb8(186, 190, 196), 0.1f, 24, 24, 0.25f, 0.2f, 14,
                                         rgb8(250, 236, 170)}));
                    o.jpeg("Textures/EnterpriseETexture.jpg",
                           plating(512, {1703, rgb8(170, 176, 186), 0.12f, 20, 28, 0.3f, 0.25f, 12,
                                         rgb8(250, 236, 170)}));
                    o.jpeg("Textures/SpaceStationTexture.jpg",
                           plating(512, {1704, rgb8(176, 180, 176), 0.1f, 12, 12, 0.35f, 0.5f, 8,
                                         rgb8(255, 220, 120)}));
                  }});
  jobs.push_back({"craft skins", 8, [](Output& o) {
                    o.jpeg("Textures/SpitfireTexture.jpg", spitfire(512));
                    o.jpeg("Textures/CarTexture.jpg", carPaint(256));
                    o.jpeg("Textures/XWDOWN.jpg", xwing(512));
                    o.jpeg("Textures/TardisImage.jpg", tardis(512));
                    o.jpeg("Textures/Bricks.jpg", bricks(512));
                    o.jpeg("Textures/Col-One-Tex.jpg", colonialOne(512));
                    o.jpeg("Textures/vipertail.jpg", viperTail(512));
                    // This brace list ends at greebles, so no windows are drawn.
                    o.jpeg("Textures/raptorHull.jpg",
                           plating(512, {1313, rgb8(104, 110, 100), 0.1f, 10, 10, 0.4f, 0.4f}));
                    o.jpeg("Textures/BSG-Base.jpg",
                           plating(512, {1401, rgb8(150, 150, 146), 0.12f, 20, 12, 0.4f, 0.6f}));
                    o.jpeg("Textures/BSG-Engine.jpg",
                           plating(512, {1402, rgb8(130, 132, 130), 0.12f, 12, 20, 0.4f, 0.6f}));
                    o.jpeg("Textures/BSG-Head.jpg",
                           plating(512, {1403, rgb8(156, 154, 148), 0.1f, 16, 16, 0.45f, 0.7f}));
                    o.jpeg("Textures/BSG-Head-Bottom.jpg",
                           plating(512, {1404, rgb8(120, 122, 120), 0.12f, 16, 16, 0.45f, 0.7f}));
                  }});
}

}  // namespace catalogue
