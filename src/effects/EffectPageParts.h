// What the Particles, Fire and Motion Blur pages share: their slider triple shown from the
// effects' slider rules, and their lists of the effects' own item texts.
#pragma once

#include <QComboBox>
#include <QString>

#include "app/PageConventions.h"
#include "effects/EffectSliders.h"

namespace vantorix {

// Every slider takes its range; the driven ones move (quietly) to their fields and, when
// `writeBoxes`, their edit boxes show the fields' values. Sliders that drive nothing stay
// where they are.
void showEffectSliders(SliderTripleBox& triple, const EffectSliders& sliders, bool writeBoxes);

// A slider moved: the driven fields take the positions, and (when `writeBoxes`) the boxes
// show them.
void storeSliderMove(SliderTripleBox& triple, const EffectSliders& sliders, bool writeBoxes);

// A drop-down list named by its control number, item i reading itemText(i).
QComboBox* numberedList(int control, int itemCount, const char* (*itemText)(int), QWidget* parent);

}  // namespace vantorix
