// Lettered pictures: the recording banner, the "Screen Shot" logos, the splash picture and the
// tip dialog's picture, and the up/down pictures of the pages' owner-drawn buttons.
#include "CatalogueFiles.h"
#include "Generators.h"
#include "Noise.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace catalogue {

namespace {

Image verticalGradient(int w, int h, Rgb top, Rgb bottom) {
  // Mixes top into bottom by the second coordinate that paint supplies.
  return paint(w, h, [&](float, float v) { return mix(top, bottom, v); });
}

void sprinkleStars(Image& img, uint32_t seed, int count) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Raising a uniform draw to the fifth power makes most stars faint. A draw of 0.5 gives about
    // 0.03, so the glow has radius 0.53 at grey 0.33; only draws near 1 approach radius 1.5 and
    // grey 1.3. The seed fixes the same sky on every run.
    float m = std::pow(rng.uniform(), 5.0f);
    addGlow(img, rng.uniform() * img.w, rng.uniform() * img.h, 0.5f + m, grey(0.3f + m));
  }
}

Image recordingBanner() {
  Image img = verticalGradient(1024, 128, rgb8(70, 10, 12), rgb8(24, 4, 6));
  strokeRect(img, 2, 2, 1022, 126, rgb8(220, 60, 50), 3);
  fillCircle(img, 64, 64, 26, rgb8(235, 30, 30));
  drawText(img, 104, 40, "REC", rgb8(255, 255, 255), 7);
  drawText(img, 260, 34, "PRESS THE SPACE BAR", rgb8(255, 236, 200), 4);
  drawText(img, 260, 74, "TO END THE RECORDING", rgb8(255, 236, 200), 4);
  liftPureBlack(img);
  return img;
}

Image resetLogo() {
  Image img = verticalGradient(512, 256, rgb8(20, 40, 90), rgb8(6, 10, 30));
  sprinkleStars(img, 11, 200);
  // A circular arrow: start again.
  for (int i = 0; i < 300; ++i) {
    // Three hundred overlapping dots trace an arc of radius 50 about (90, 128) from 0.6 to 5.6
    // radians, leaving a gap. The line below starts at the 5.6 end to form the arrow tip.
    float a = 0.6f + 5.0f * i / 300.0f;
    fillCircle(img, 90 + std::cos(a) * 50, 128 + std::sin(a) * 50, 6, rgb8(120, 200, 255));
  }
  drawLine(img, 90 + std::cos(5.6f) * 50, 128 + std::sin(5.6f) * 50, 90 + std::cos(5.6f) * 50 + 18,
           128 + std::sin(5.6f) * 50 - 4, rgb8(120, 200, 255), 8);
  drawText(img, 170, 80, "VANTORIX", rgb8(255, 255, 255), 6);
  drawText(img, 172, 146, "RESET - NEW PROJECT", rgb8(160, 210, 255), 3);
  liftPureBlack(img);
  return img;
}

Image controlLogo() {
  Image img = verticalGradient(512, 256, rgb8(50, 56, 64), rgb8(20, 22, 26));
  drawText(img, 40, 30, "CONTROL DECK", rgb8(255, 210, 120), 6);
  for (int i = 0; i < 3; ++i) {
    int y = 120 + i * 40;
    fillRect(img, 60, y, 452, y + 6, rgb8(120, 124, 130));
    // i·137 mod 300 gives 0, 137 and 274, so the knobs sit at x 120, 257 and 394. The labels
    // beside them read X, Y and Z.
    int knob = 120 + ((i * 137) % 300);
    fillRect(img, knob, y - 10, knob + 16, y + 16, rgb8(220, 224, 230));
    drawText(img, 30, y - 4, std::string(1, char('X' + i)), rgb8(255, 255, 255), 2);
  }
  liftPureBlack(img);
  return img;
}

void keycap(Image& img, int x, int y, const std::string& label, const std::string& caption) {
  // A dark 54-pixel square with a lighter face inset. The caption is drawn at y + 60, just below
  // the cap.
  fillRect(img, x, y, x + 54, y + 54, rgb8(60, 64, 72));
  fillRect(img, x + 4, y + 4, x + 50, y + 46, rgb8(196, 200, 208));
  drawTextCentred(img, x + 27, y + 12, label, rgb8(20, 20, 24), 3);
  drawTextCentred(img, x + 27, y + 60, caption, rgb8(255, 230, 150), 1);
}

Image keysLogo() {
  Image img = verticalGradient(512, 256, rgb8(24, 30, 48), rgb8(8, 10, 18));
  drawText(img, 16, 12, "KEYBOARD CONTROLS", rgb8(255, 255, 255), 3);
  keycap(img, 100, 50, "W", "FORWARD");
  keycap(img, 40, 120, "A", "LEFT");
  keycap(img, 100, 120, "S", "BACK");
  keycap(img, 160, 120, "D", "RIGHT");
  keycap(img, 250, 50, "Z", "YAW LEFT");
  keycap(img, 320, 50, "X", "YAW RIGHT");
  keycap(img, 250, 120, "Q", "STOP");
  keycap(img, 320, 120, "C", "STOP YAW");
  keycap(img, 420, 86, "F", "FIRE");
  drawText(img, 40, 214, "SPACE BAR ENDS A RECORDING", rgb8(160, 200, 255), 2);
  liftPureBlack(img);
  return img;
}

Image splash() {
  Image img = verticalGradient(720, 204, rgb8(4, 6, 20), rgb8(10, 16, 44));
  sprinkleStars(img, 138, 500);
  // A planet's limb rising at the right.
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // The disc's centre (760, 420) lies beyond the 720×204 picture, so only its upper-left edge
      // shows, reaching into the lower right. light is brightest on the side facing up and left,
      // and clamping keeps it at zero or above.
      float dx = x - 760.0f, dy = y - 420.0f, r = std::hypot(dx, dy);
      if (r < 360) {
        float n = fbm(x / 60.0f, y / 60.0f, 0.5f, 3, {5});
        Rgb land = n > 0.05f ? rgb8(70, 110, 60) : rgb8(20, 60, 130);
        float light = clamp01((-dx - dy) / r * 0.7f + 0.4f);
        img.at(x, y) = land * light;
      }
      // This runs for every pixel. It adds a narrow glow centred 2 pixels outside the disc edge,
      // which falls to exp(-1) 8 pixels off that centre.
      float rim = std::exp(-std::pow((r - 362) / 8.0f, 2.0f));
      img.at(x, y) = img.at(x, y) + rgb8(90, 160, 255) * rim;
    }
  drawTextOutlined(img, 40, 50, "VANTORIX", rgb8(255, 255, 255), rgb8(20, 40, 120), 10);
  drawText(img, 44, 140, "ANIMATED SPACE SCENES  -  VERSION 2.14", rgb8(170, 200, 255), 2);
  liftPureBlack(img);
  return img;
}

Image tipPicture() {
  Image img(48, 96, rgb8(192, 192, 192));
  addGlow(img, 24, 34, 14, rgb8(255, 240, 140));
  fillCircle(img, 24, 34, 13, rgb8(255, 236, 110));
  fillRect(img, 17, 47, 31, 60, rgb8(150, 150, 156));
  // Dark stripes at y 50, 54 and 58 cross the base.
  for (int y = 50; y < 60; y += 4) fillRect(img, 17, y, 31, y + 1, rgb8(90, 90, 96));
  clampImage(img);
  return img;
}

// Owner-drawn buttons: raised when up, sunk and darker when pressed. A caption too wide for
// one line is split at the space nearest its middle.
std::vector<std::string> captionLines(const std::string& caption, int width) {
  // Width is measured at text scale 1. Spaces are ranked by |2i − length|, their distance from the
  // middle, and ties keep the earlier one. 'PLAY NEXT SEQUENCE' (18 characters, spaces at 4 and 9)
  // scores 10 and 0, giving 'PLAY NEXT' and 'SEQUENCE'. At most two lines result, and a caption
  // with no space stays whole even if too wide.
  if (textWidth(caption, 1) <= width) return {caption};
  size_t best = std::string::npos;
  for (size_t i = caption.find(' '); i != std::string::npos; i = caption.find(' ', i + 1))
    if (best == std::string::npos ||
        std::abs(int(i) * 2 - int(caption.size())) < std::abs(int(best) * 2 - int(caption.size())))
      best = i;
  if (best == std::string::npos) return {caption};
  return {caption.substr(0, best), caption.substr(best + 1)};
}

Image button(const std::string& caption, Rgb face, bool pressed) {
  const int w = 96, h = 32;
  Image img(w, h, pressed ? face * 0.8f : face);
  // Pressing swaps the bevel: the top and left edges go dark and the bottom and right go light.
  // The caption also moves one pixel right and down.
  Rgb light = pressed ? face * 0.5f : mix(face, Rgb{1, 1, 1}, 0.6f);
  Rgb dark = pressed ? mix(face, Rgb{1, 1, 1}, 0.5f) : face * 0.45f;
  fillRect(img, 0, 0, w, 2, light);
  fillRect(img, 0, 0, 2, h, light);
  fillRect(img, 0, h - 2, w, h, dark);
  fillRect(img, w - 2, 0, w, h, dark);
  int shift = pressed ? 1 : 0;
  std::vector<std::string> lines = captionLines(caption, w - 8);
  const int lineHeight = 10;
  // Centres the text block, counting 10 pixels per line less 3. One line starts at (32 − 7) / 2 =
  // 12, two lines at (32 − 17) / 2 = 7.
  int top = (h - (int(lines.size()) * lineHeight - 3)) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    drawTextCentred(img, w / 2 + shift, top + int(i) * lineHeight + shift, lines[i],
                    rgb8(255, 255, 255), 1);
  liftPureBlack(img);
  return img;
}

// Each button keeps its own face colour so that a page's buttons tell apart at a glance; the
// timeline's transport buttons follow the usual go (green), stop (red) colours.
Rgb buttonFace(int upResource) {
  // Keyed by the up bitmap's resource number; any number not listed falls to the default face.
  switch (upResource) {
    case 178:
      return rgb8(40, 90, 160);  // Load Model
    case 180:
      return rgb8(40, 120, 90);  // Load Texture
    case 192:
      return rgb8(160, 90, 30);  // Fly Model
    case 194:
      return rgb8(120, 50, 130);  // Camera
    case 196:
      return rgb8(90, 100, 110);  // Add On Model
    case 182:
      return rgb8(50, 110, 170);  // + Add Key
    case 184:
      return rgb8(40, 130, 60);  // Play >
    case 186:
      return rgb8(170, 45, 40);  // Stop
    case 188:
      return rgb8(110, 104, 96);  // Clear All
    case 190:
      return rgb8(130, 60, 140);  // Export Video
    default:
      return rgb8(30, 120, 124);  // Play Next Sequence
  }
}

void buttons(Output& out) {
  for (const ButtonBitmaps& b : buttonBitmaps()) {
    std::string caption = b.caption;
    // The cast to unsigned char keeps toupper defined for characters above 127. Both the up and
    // the pressed bitmap take their face from b.up, so the pair matches.
    for (char& c : caption) c = char(std::toupper(static_cast<unsigned char>(c)));
    out.bmp(bitmapResourcePath(b.up), button(caption, buttonFace(b.up), false));
    out.bmp(bitmapResourcePath(b.pressed), button(caption, buttonFace(b.up), true));
  }
}

// The pages' own pictures: what the page does, drawn small over a night sky.
Image pageBackdrop(uint32_t seed) {
  Image img = verticalGradient(160, 120, rgb8(10, 14, 36), rgb8(26, 20, 40));
  sprinkleStars(img, seed, 60);
  return img;
}

void craftSilhouette(Image& img, float x, float y, float scale, Rgb c) {
  // A round body, a bar across it and an upright panel at each end, all scaled about (x, y).
  fillCircle(img, x, y, 7 * scale, c);
  fillRect(img, int(x - 16 * scale), int(y - 2 * scale), int(x + 16 * scale), int(y + 2 * scale),
           c);
  fillRect(img, int(x - 18 * scale), int(y - 9 * scale), int(x - 14 * scale), int(y + 9 * scale),
           c);
  fillRect(img, int(x + 14 * scale), int(y - 9 * scale), int(x + 18 * scale), int(y + 9 * scale),
           c);
}

Image firePicture() {
  Image img = pageBackdrop(204);
  craftSilhouette(img, 80, 84, 1.2f, rgb8(110, 116, 130));
  // Flames rising off the craft: overlapping glows from red at the base to yellow at the core.
  Rng rng(2040);
  for (int i = 0; i < 40; ++i) {
    // t moves a glow up the flame. At t = 0 it sits at y 80 with radius 7 and the first colour. At
    // t = 1 it is 50 pixels higher, its spread narrowed to 40%, its radius down to 3 and its
    // colour at the second one.
    float t = rng.uniform(), x = 80 + rng.range(-14, 14) * (1 - t * 0.6f), y = 80 - t * 50;
    addGlow(img, x, y, 7 - 4 * t, mix(rgb8(255, 200, 80), rgb8(200, 50, 10), t) * 0.5f);
  }
  addGlow(img, 80, 72, 6, rgb8(255, 240, 180));
  drawTextOutlined(img, 8, 8, "FIRE", rgb8(255, 220, 140), rgb8(60, 20, 0), 2);
  // Overlapping glows can add past 1, so the image is clamped before the lift.
  clampImage(img);
  liftPureBlack(img);
  return img;
}

Image bulletsPicture() {
  Image img = pageBackdrop(213);
  craftSilhouette(img, 30, 78, 0.9f, rgb8(140, 146, 160));
  for (int i = 0; i < 3; ++i) {
    float x0 = 52 + i * 24.0f;
    drawLine(img, x0, 76 - i * 6.0f, x0 + 14, 74 - i * 6.0f - 3, rgb8(255, 230, 120), 2);
  }
  // Four glows shrink from radius 14 to 5 as their green rises from 140 to 230; a small pale core
  // tops them.
  for (int i = 0; i < 4; ++i)
    addGlow(img, 128, 52, 14.0f - 3 * i, rgb8(255, 140 + 30 * i, 40) * 0.6f);
  addGlow(img, 128, 52, 4, rgb8(255, 250, 220));
  drawTextOutlined(img, 8, 8, "PRESS F", rgb8(255, 255, 255), rgb8(40, 40, 80), 2);
  clampImage(img);
  liftPureBlack(img);
  return img;
}

Image motionBlurPicture() {
  Image img = pageBackdrop(215);
  // Fading copies trail the craft: the picture the blur leaves behind.
  for (int i = 5; i >= 0; --i) {
    // Copies are drawn from the oldest (i = 5) to the newest so the brightest lies on top.
    // Brightness runs from 0.15 + 0.85/36 ≈ 0.17 up to 1.
    float k = 1.0f - i / 6.0f;
    craftSilhouette(img, 120 - i * 16.0f, 70 + i * 4.0f, 1.0f,
                    rgb8(120, 170, 255) * (0.15f + 0.85f * k * k));
  }
  drawTextOutlined(img, 8, 8, "MOTION BLUR", rgb8(180, 220, 255), rgb8(20, 30, 70), 2);
  clampImage(img);
  liftPureBlack(img);
  return img;
}

}  // namespace

void addPictureJobs(std::vector<Job>& jobs) {
  jobs.push_back({"lettered pictures", 3, [](Output& o) {
                    o.jpeg("Textures/EndRecTemplate.jpg", recordingBanner(), 95);
                    o.jpeg("Textures/ResetLogo.jpg", resetLogo(), 92);
                    o.jpeg("Textures/ControlLogo.jpg", controlLogo(), 92);
                    o.jpeg("Textures/KeysLogo.jpg", keysLogo(), 92);
                    o.bmp("Pictures/Splash.bmp", splash());
                    o.bmp("Pictures/Tip.bmp", tipPicture());
                    buttons(o);
                    o.bmp(pagePicturePath(204), firePicture());
                    o.bmp(pagePicturePath(213), bulletsPicture());
                    o.bmp(pagePicturePath(215), motionBlurPicture());
                  }});
}

}  // namespace catalogue
