// EffectSliders: the fields the three sliders of an effects page drive in the page's current
// item, with each slider's range. The Particles, Fire and Motion Blur pages show and store
// through these rules, which need no Qt.
//
// NOTE: a slider clamps to its range but its edit box does not: a field beyond the range shows
// the slider at its end and the box at the field's value, and the field keeps that value until
// the user moves a slider.
#pragma once

#include <algorithm>

namespace vantorix {

struct EffectSliderRange {
  int minimum;
  int maximum;
};

constexpr EffectSliderRange kEffectAngleRange{-360, 360};

struct EffectSliders {
  int count = 0;  // sliders driven, from the first; the others are left as they are
  EffectSliderRange range[3] = {kEffectAngleRange, kEffectAngleRange, kEffectAngleRange};
  float* field[3] = {nullptr, nullptr, nullptr};
};

// A field as its edit box shows it: a signed whole number, truncated toward zero. Values
// beyond what an int holds show as its ends.
inline int effectBoxValue(float value) {
  if (!(value == value)) return 0;  // NaN
  if (value >= 2147483520.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(value);
}

// Where slider `index` stands for its field.
inline int effectSliderPosition(const EffectSliders& sliders, int index) {
  const EffectSliderRange r = sliders.range[index];
  return std::clamp(effectBoxValue(*sliders.field[index]), r.minimum, r.maximum);
}

// A slider moved: the driven fields take the sliders' positions.
inline void storeEffectSliders(const EffectSliders& sliders, const int positions[3]) {
  for (int i = 0; i < sliders.count; ++i) *sliders.field[i] = static_cast<float>(positions[i]);
}

}  // namespace vantorix
