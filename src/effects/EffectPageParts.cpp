/*
 * Connects an effects page's Qt slider triple and edit boxes to the slider rules. Showing copies
 * the fields out to the widgets, and a slider move copies the widgets' positions back into the
 * fields. Drop-down lists are filled from item-text functions.
 */
#include "effects/EffectPageParts.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "app/PageControls.h"

namespace vantorix {

void showEffectSliders(SliderTripleBox& triple, const EffectSliders& sliders, bool writeBoxes) {
  for (int i = 0; i < 3; ++i) {
    QSlider* slider = triple.slider(i);
    // Blocking the slider's signals stops setRange and setValue from sending change signals, so
    // code does not mistake them for a move by the user.
    QSignalBlocker quiet(slider);
    slider->setRange(sliders.range[i].minimum, sliders.range[i].maximum);
    if (i >= sliders.count) continue;
    slider->setValue(effectSliderPosition(sliders, i));
    // The box shows the field's own value, not clamped, while the slider stands at the clamped
    // position.
    if (writeBoxes) triple.editBox(i)->setText(QString::number(effectBoxValue(*sliders.field[i])));
  }
}

void storeSliderMove(SliderTripleBox& triple, const EffectSliders& sliders, bool writeBoxes) {
  const int positions[3] = {triple.slider(0)->value(), triple.slider(1)->value(),
                            triple.slider(2)->value()};
  // All three positions are read, but only the first count fields take theirs.
  storeEffectSliders(sliders, positions);
  if (!writeBoxes) return;
  for (int i = 0; i < sliders.count; ++i) triple.editBox(i)->setText(QString::number(positions[i]));
}

QComboBox* numberedList(int control, int itemCount, const char* (*itemText)(int), QWidget* parent) {
  auto* list = numbered(new QComboBox(parent), control);
  for (int i = 0; i < itemCount; ++i) list->addItem(QString::fromUtf8(itemText(i)));
  return list;
}

}  // namespace vantorix
