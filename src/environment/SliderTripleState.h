// What the Background page's three sliders and their edit boxes show after one of its controls
// acted. The rules that fill it live beside the planets and the terrain, without Qt; the page
// only carries it out. Whatever a state does not name stays as it was on the page.
#pragma once

namespace vantorix {

struct SliderSpan {
  int minimum;
  int maximum;
};

constexpr SliderSpan kAngleSpan{-360, 360};  // rotations, velocities, the planet colour
constexpr SliderSpan kFadeSpan{0, 100};      // planetFade, opacity x 100
constexpr SliderSpan kColourSpan{0, 255};    // planetFogColour channels
constexpr int kSliderMiddle = 50;            // where sliders start before a value is shown

struct SliderTripleState {
  bool setsRange = false;  // all three sliders take `range`
  SliderSpan range = kAngleSpan;
  bool startsFromMiddle = false;  // every slider goes to kSliderMiddle before the values
  bool setsEnabled = false;       // sliders 2 and 3 with their boxes take `secondAndThirdOn`
  bool secondAndThirdOn = true;
  bool shows[3] = {false, false, false};  // slider i and its box show value[i]
  float value[3] = {0.0f, 0.0f, 0.0f};

  void show(int index, float v) {
    shows[index] = true;
    value[index] = v;
  }
  void showTriple(const float v[3]) {
    for (int i = 0; i < 3; ++i) show(i, v[i]);
  }
};

}  // namespace vantorix
