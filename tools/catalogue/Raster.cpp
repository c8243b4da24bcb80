/*
 * Implements the drawing helpers over Image's flat row-major pixel vector: colour ramps, bilinear
 * sampling, antialiased shapes, additive glows, resizing, copying and a 5 x 7 bitmap font. Each
 * shape routine clips its bounding box to the picture before touching pixels and blends through
 * mix, so shapes lying partly or wholly off the picture are simply cut off. Text is built on the
 * same path: findGlyph supplies a glyph's rows and each ink cell is painted as a scaled square
 * with blendRect. Channels are plain floats; addGlow can push them above 1, and clampImage or
 * liftPureBlack bring them back into range.
 */
#include "Raster.h"

#include <array>
#include <cstring>

namespace catalogue {

// Stops must not be empty and must be sorted by position; x before the first stop or after the
// last takes that stop's colour. For example, with black at 0 and white at 0.5, x = 0.25 gives t =
// 0.5 and a mid grey.
Rgb ramp(const std::vector<RampStop>& stops, float x) {
  if (x <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (x <= stops[i].at) {
      // The 1e-6 floor keeps two stops at the same position from dividing by zero.
      float t = (x - stops[i - 1].at) / std::max(1e-6f, stops[i].at - stops[i - 1].at);
      return mix(stops[i - 1].colour, stops[i].colour, t);
    }
  }
  return stops.back().colour;
}

Rgb Image::sample(float u, float v) const {
  // Maps [0,1] onto pixel indices 0..w-1, so u = 0 lands on the first pixel and u = 1 on the last.
  // With w = 5 and u = 0.6, fx = 2.4, giving x0 = 2, x1 = 3 and tx = 0.4.
  float fx = clamp01(u) * (w - 1), fy = clamp01(v) * (h - 1);
  int x0 = int(fx), y0 = int(fy);
  // At the far edge x0 is already w-1, so the neighbour is clamped to the same pixel instead of
  // reading past the row.
  int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  float tx = fx - x0, ty = fy - y0;
  return mix(mix(at(x0, y0), at(x1, y0), tx), mix(at(x0, y1), at(x1, y1), tx), ty);
}

Rgb Image::sampleWrapped(float u, float v) const {
  // Keeps only the fractional part of u and v, then shifts by half a pixel so that pixel centres
  // sit at (i + 0.5) / w. With w = 4 and u = 0.05, fx = -0.3, floor gives x0 = -1 and tx = 0.7.
  float fx = (u - std::floor(u)) * w - 0.5f, fy = (v - std::floor(v)) * h - 0.5f;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  // Adding w before the second modulo turns negative indices such as -1 into w-1, so the blend
  // wraps across the seam.
  auto px_ = [&](int x, int y) { return at(((x % w) + w) % w, ((y % h) + h) % h); };
  return mix(mix(px_(x0, y0), px_(x0 + 1, y0), tx), mix(px_(x0, y0 + 1), px_(x0 + 1, y0 + 1), tx),
             ty);
}

void liftPureBlack(Image& img) {
  // 1.5/255 survives rounding to 8 bits as 1 and keeps JPEG ringing from reaching 0.
  const float floorLevel = 3.0f / 255.0f;
  // Clamps each channel into [3/255, 1], so overbright values are also cut back to 1.
  for (Rgb& c : img.px) {
    c.r = std::max(floorLevel, std::min(1.0f, c.r));
    c.g = std::max(floorLevel, std::min(1.0f, c.g));
    c.b = std::max(floorLevel, std::min(1.0f, c.b));
  }
}

void clampImage(Image& img) {
  for (Rgb& c : img.px) c = {clamp01(c.r), clamp01(c.g), clamp01(c.b)};
}

void fillRect(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
  // With a = 1, mix returns c exactly, so this overwrites rather than blends.
  blendRect(img, x0, y0, x1, y1, c, 1.0f);
}

// The rectangle is half-open: x0 and y0 are included, x1 and y1 are not. After clipping, an empty
// or inverted rectangle leaves the loops with nothing to do.
void blendRect(Image& img, int x0, int y0, int x1, int y1, Rgb c, float a) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(img.w, x1);
  y1 = std::min(img.h, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) img.at(x, y) = mix(img.at(x, y), c, a);
}

// Draws four bands of the given width just inside the rectangle; the corners are painted twice,
// which changes nothing because the fill is opaque.
void strokeRect(Image& img, int x0, int y0, int x1, int y1, Rgb c, int width) {
  fillRect(img, x0, y0, x1, y0 + width, c);
  fillRect(img, x0, y1 - width, x1, y1, c);
  fillRect(img, x0, y0, x0 + width, y1, c);
  fillRect(img, x1 - width, y0, x1, y1, c);
}

void fillCircle(Image& img, float cx, float cy, float r, Rgb c, float a) {
  // The bounding box has a one-pixel margin and its upper bound is inclusive, unlike blendRect.
  int x0 = std::max(0, int(cx - r - 1)), x1 = std::min(img.w - 1, int(cx + r + 1));
  int y0 = std::max(0, int(cy - r - 1)), y1 = std::min(img.h - 1, int(cy + r + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Gives a one-pixel antialiased rim: pixel centres within r - 0.5 are fully covered and
      // those beyond r + 0.5 are untouched. With r = 3, a pixel centre at distance 3 gets cover
      // 0.5.
      float cover = clamp01(r - d + 0.5f);
      if (cover > 0) img.at(x, y) = mix(img.at(x, y), c, cover * a);
    }
}

void drawLine(Image& img, float x0, float y0, float x1, float y1, Rgb c, float width, float a) {
  float len = std::hypot(x1 - x0, y1 - y0);
  int bx0 = std::max(0, int(std::min(x0, x1) - width - 1)),
      bx1 = std::min(img.w - 1, int(std::max(x0, x1) + width + 1));
  int by0 = std::max(0, int(std::min(y0, y1) - width - 1)),
      by1 = std::min(img.h - 1, int(std::max(y0, y1) + width + 1));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Projects the pixel centre onto the segment. Clamping t to [0,1] measures distance to the
      // nearer endpoint past either end, which gives round caps; a zero-length line uses t = 0 and
      // draws a dot.
      float t =
          len > 0 ? clamp01(((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len)) : 0;
      float d = std::hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0)));
      // The same one-pixel ramp as fillCircle, applied to half the stroke width.
      float cover = clamp01(width * 0.5f - d + 0.5f);
      if (cover > 0) img.at(x, y) = mix(img.at(x, y), c, cover * a);
    }
}

void addGlow(Image& img, float cx, float cy, float radius, Rgb c) {
  // Three radii out, the gaussian has fallen to about exp(-4.5), roughly 1%, so pixels beyond that
  // are left out.
  int reach = int(radius * 3 + 1);
  int x0 = std::max(0, int(cx) - reach), x1 = std::min(img.w - 1, int(cx) + reach);
  int y0 = std::max(0, int(cy) - reach), y1 = std::min(img.h - 1, int(cy) + reach);
  // k = exp(-d² / (2 radius²)), so a pixel one radius from the centre receives about 61% of c.
  float inv = 1.0f / (2 * radius * radius);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float k = std::exp(-(dx * dx + dy * dy) * inv);
      // The colour is added without clamping, so overlapping glows can push channels above 1.
      img.at(x, y) = img.at(x, y) + c * k;
    }
}

Image resize(const Image& img, int w, int h) {
  Image out(w, h);
  // Box filter when shrinking, bilinear when growing.
  float sx = float(img.w) / w, sy = float(img.h) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Bilinear sampling is used only when neither axis shrinks; if either axis shrinks, both
      // axes are box-averaged.
      if (sx <= 1 && sy <= 1) {
        out.at(x, y) = img.sample((x + 0.5f) / w, (y + 0.5f) / h);
        continue;
      }
      // Each output pixel averages the source span [x * sx, (x + 1) * sx). Shrinking 400 to 200
      // gives sx = 2, so output x covers source pixels 2x and 2x + 1. The max keeps at least one
      // source pixel on an axis that is growing.
      int xa = int(x * sx), xb = std::max(xa + 1, int((x + 1) * sx));
      int ya = int(y * sy), yb = std::max(ya + 1, int((y + 1) * sy));
      Rgb sum;
      for (int yy = ya; yy < std::min(yb, img.h); ++yy)
        for (int xx = xa; xx < std::min(xb, img.w); ++xx) sum = sum + img.at(xx, yy);
      // Divides by the number of source pixels actually summed after clipping to the source size,
      // so the edge cells stay correctly weighted.
      out.at(x, y) = sum * (1.0f / float((std::min(xb, img.w) - xa) * (std::min(yb, img.h) - ya)));
    }
  return out;
}

void blit(Image& dst, const Image& src, int x, int y) {
  // Copies colours only, overwriting the destination with no blending, and drops any source pixel
  // that falls outside dst; the alpha vector is not copied.
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i)
      if (x + i >= 0 && x + i < dst.w && y + j >= 0 && y + j < dst.h)
        dst.at(x + i, y + j) = src.at(i, j);
}

namespace {

// Each row string holds five characters, one per column, read left to right.
struct Glyph {
  char ch;
  const char* rows[7];
};

// 5 x 7 capitals, digits and punctuation; '#' is ink.
const Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'"', {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
};

const Glyph* findGlyph(char c) {
  // Folds lower case to capitals, since the table holds only capitals.
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // Linear search of the table; characters it lacks return nullptr.
  for (const Glyph& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;
}

}  // namespace

int textWidth(const std::string& text, int scale) {
  // Each character advances six cells (five of ink plus a gap), and the trailing gap is dropped.
  // "AB" at scale 2 is 2 * 12 - 2 = 22 pixels wide; an empty string gives -scale.
  return int(text.size()) * 6 * scale - scale;
}

void drawText(Image& img, int x, int y, const std::string& text, Rgb c, int scale, float a) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = findGlyph(text[i]);
    // Unknown characters draw nothing but still take their advance, because gx is computed from i.
    if (!g) continue;
    int gx = x + int(i) * 6 * scale;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[row][col] == '#')
          blendRect(img, gx + col * scale, y + row * scale, gx + (col + 1) * scale,
                    y + (row + 1) * scale, c, a);
  }
}

void drawTextCentred(Image& img, int cx, int y, const std::string& text, Rgb c, int scale) {
  // Integer halving, so odd widths sit one pixel left of true centre.
  drawText(img, cx - textWidth(text, scale) / 2, y, text, c, scale);
}

void drawTextOutlined(Image& img, int x, int y, const std::string& text, Rgb c, Rgb outline,
                      int scale) {
  // Offset is half the scale but at least one pixel; scale 1 or 3 gives 1, scale 4 gives 2.
  int o = std::max(1, scale / 2);
  // Stamps the outline at the eight surrounding offsets. Each stamp is blended at 0.8, so where
  // stamps overlap the outline builds up darker.
  for (int dy = -o; dy <= o; dy += o)
    for (int dx = -o; dx <= o; dx += o)
      if (dx || dy) drawText(img, x + dx, y + dy, text, outline, scale, 0.8f);
  // The fill goes last, opaque, so it covers the inner part of the outline.
  drawText(img, x, y, text, c, scale);
}

}  // namespace catalogue
