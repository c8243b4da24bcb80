/*
 * Pure conversions between a triple of float scene fields and the integer slider positions and
 * edit values shown for them, so they can be tested without widgets.
 */
#include "app/SliderTriple.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// A field far outside int (or NaN) must not make the cast undefined.
int truncated(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLow = float(std::numeric_limits<int>::min());
  // float(INT_MAX) rounds up to 2147483648, which does not fit in int; clamping to this value
  // keeps the cast defined, so 3e9 becomes 2147483520.
  constexpr float kHigh = 2147483520.0f;  // the largest float below INT_MAX
  return int(std::clamp(value, kLow, kHigh));
}

}  // namespace

bool tripleComplete(const TripleFields& triple) {
  return triple.field[0] && triple.field[1] && triple.field[2];
}

int sliderPositionFor(SliderRange range, float value) {
  // Truncation comes before the clamp: -12.7 gives -12, and 400 on -360..360 gives 360.
  return std::clamp(truncated(value), range.minimum, range.maximum);
}

TripleShown showChosenTriple(SliderRange range, const TripleFields& triple) {
  TripleShown shown{};
  if (!tripleComplete(triple)) return shown;
  for (int i = 0; i < 3; ++i) {
    shown.sliderPosition[i] = sliderPositionFor(range, *triple.field[i]);
    shown.editValue[i] = truncated(*triple.field[i]);
  }
  return shown;
}

TripleShown moveTriple(const int positions[3], const TripleFields& triple) {
  TripleShown shown{};
  for (int i = 0; i < 3; ++i) {
    shown.sliderPosition[i] = positions[i];
    shown.editValue[i] = positions[i];
    // A null field is skipped, but its slider and box still show the position.
    if (triple.field[i]) *triple.field[i] = float(positions[i]);
  }
  return shown;
}

void chooseOnlyFlag(float* const flags[], int count, int chosen) {
  for (int i = 0; i < count; ++i)
    if (flags[i]) *flags[i] = i == chosen ? kFlagOn : kFlagOff;
}

bool syncClickCounter(float flag, float& clicks) {
  if (!flagOn(flag)) return false;
  // When the switch is off the counter is left as it was.
  clicks = 1.0f;
  return true;
}

}  // namespace vantorix
