// Pictures in memory: linear float RGB(A) pixels, drawing helpers and the built-in bitmap font
// that banners, logos and contact-sheet labels are lettered with.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace catalogue {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb rgb8(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}
inline Rgb grey(float v) {
  return {v, v, v};
}

inline float clamp01(float v) {
  return std::min(1.0f, std::max(0.0f, v));
}
inline float mixf(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Rgb mix(Rgb a, Rgb b, float t) {
  return a + (b - a) * t;
}
inline float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float luminance(Rgb c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Colour ramp: stops sorted by position.
struct RampStop {
  float at;
  Rgb colour;
};
Rgb ramp(const std::vector<RampStop>& stops, float x);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  std::vector<float> alpha;  // empty unless the picture needs its own alpha channel

  Image() = default;
  Image(int width, int height, Rgb fill = {})
      : w(width), h(height), px(size_t(width) * height, fill) {}
  Rgb& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgb& at(int x, int y) const { return px[size_t(y) * w + x]; }
  Rgb sample(float u, float v) const;         // bilinear, u and v in [0,1], clamped at the edges
  Rgb sampleWrapped(float u, float v) const;  // bilinear, repeating
};

// Every texel the loader must keep opaque gets at least this much, because it turns pure
// black into transparency.
void liftPureBlack(Image& img);
// Clamps every channel to [0,1] (sprites rely on pure black staying exactly black).
void clampImage(Image& img);

void fillRect(Image& img, int x0, int y0, int x1, int y1, Rgb c);
void blendRect(Image& img, int x0, int y0, int x1, int y1, Rgb c, float a);
void strokeRect(Image& img, int x0, int y0, int x1, int y1, Rgb c, int width = 1);
void fillCircle(Image& img, float cx, float cy, float r, Rgb c, float a = 1.0f);
void drawLine(Image& img, float x0, float y0, float x1, float y1, Rgb c, float width = 1.0f,
              float a = 1.0f);
// Adds a soft round glow (gaussian) of the given colour.
void addGlow(Image& img, float cx, float cy, float radius, Rgb c);
Image resize(const Image& img, int w, int h);
void blit(Image& dst, const Image& src, int x, int y);

// Built-in 5 x 7 font. Lower case letters are drawn as capitals.
int textWidth(const std::string& text, int scale);
void drawText(Image& img, int x, int y, const std::string& text, Rgb c, int scale = 1,
              float a = 1.0f);
void drawTextCentred(Image& img, int cx, int y, const std::string& text, Rgb c, int scale = 1);
// Text with a soft dark outline, readable on any background.
void drawTextOutlined(Image& img, int x, int y, const std::string& text, Rgb c, Rgb outline,
                      int scale);

}  // namespace catalogue
