// The state behind a page's three sliders: what the sliders and their edit boxes show when a
// radio button picks a triple of scene fields, and what a slider move writes back. No Qt here,
// so the rules are testable without widgets.
//
// NOTE: a slider clamps to its range but the edit box does not: a field of 400 on a -360..360
// triple shows the slider at 360 and the box at 400, and the field keeps 400 until the user
// moves a slider (which then writes all three positions back).
#pragma once

namespace vantorix {

struct SliderRange {
  int minimum;
  int maximum;
};

constexpr SliderRange kAngleRange{-360, 360};  // the range most triples use, degrees

// The three scene fields the sliders drive; null entries while there is no scene.
struct TripleFields {
  float* field[3] = {nullptr, nullptr, nullptr};
};

bool tripleComplete(const TripleFields& triple);

// What the three sliders and the three edit boxes show.
struct TripleShown {
  int sliderPosition[3];
  int editValue[3];  // a signed whole number, the field truncated toward zero
};

// A slider position for a field value: truncated toward zero, then clamped to the range.
int sliderPositionFor(SliderRange range, float value);

// A radio button chose `triple`. An incomplete triple shows zeros and changes nothing.
TripleShown showChosenTriple(SliderRange range, const TripleFields& triple);

// A slider moved: the three positions become the triple's values, as floats, and the boxes
// show them.
TripleShown moveTriple(const int positions[3], const TripleFields& triple);

// Radio modes kept as a group of FloatFlags: the chosen one goes on, the others off.
void chooseOnlyFlag(float* const flags[], int count, int chosen);

// Page initialisation of a toggle check box: when its switch is on, the counter becomes 1 so
// the next click switches it off. Returns whether the box shows its check mark.
bool syncClickCounter(float flag, float& clicks);

}  // namespace vantorix
