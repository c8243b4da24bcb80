// AntiAliasing: the "Set Anti-Aliasing" switch and the pass-count choice of the Background
// page. The frame reads them at its start (antiAliasPasses) and runs that many jittered passes.
// No GL here: these only write the view's fields.
#pragma once

#include <cstdint>

namespace vantorix {

struct ViewWindow;

// The items of the page's pass-count combo, in order. The first is a heading; the labels
// promise twice the passes they give, and the largest choice is the jitter table's size.
constexpr int kAntiAliasComboItems = 5;
constexpr int32_t kAntiAliasSamplesOfItem[kAntiAliasComboItems] = {0, 4, 8, 16, 32};

// A click on "Set Anti-Aliasing": the first switches accumulation on (antiAliasMode 2), the
// second switches it off and asks for the plain projection again, since the last jittered
// pass left its own in place. Returns whether the box now shows its check mark.
bool toggleAntiAliasing(ViewWindow& view);

// Combo items 1 to 4 set antiAliasSamples to 4, 8, 16, 32; item 0 and any other change nothing.
void chooseAntiAliasSamples(ViewWindow& view, int item);

}  // namespace vantorix
