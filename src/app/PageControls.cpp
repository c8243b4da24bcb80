#include "app/PageControls.h"

#include <QIntValidator>
#include <QSignalBlocker>
#include <climits>

namespace vantorix {

void numberTriple(SliderTripleBox& triple, const int sliders[3], const int editBoxes[3]) {
  for (int i = 0; i < 3; ++i) {
    triple.slider(i)->setAccessibleName(QStringLiteral("Slider%1").arg(i + 1));
    numbered(triple.slider(i), sliders[i]);
    numbered(triple.editBox(i), editBoxes[i]);
  }
}

QPushButton* numberedButton(const char* text, int control, QWidget* parent) {
  return numbered(new QPushButton(QString::fromUtf8(text), parent), control);
}

QComboBox* numberedCombo(const char* const* items, int count, int control, QWidget* parent) {
  auto* combo = numbered(new QComboBox(parent), control);
  for (int i = 0; i < count; ++i) combo->addItem(QString::fromUtf8(items[i]));
  return combo;
}

QString wholeNumberText(float value) {
  return QString::number(sliderPositionFor({INT_MIN, INT_MAX}, value));
}

void acceptWholeNumbers(QLineEdit* box, std::function<void(int)> typed) {
  box->setValidator(new QIntValidator(box));
  QObject::connect(box, &QLineEdit::textEdited, box,
                   [typed = std::move(typed)](const QString& text) {
                     bool whole = false;
                     const int value = text.toInt(&whole);
                     if (whole && typed) typed(value);
                   });
}

void moveQuietly(QSlider* slider, int position) {
  QSignalBlocker quiet(slider);
  slider->setValue(position);
}

void moveQuietly(QSlider* slider, SliderRange range, float value) {
  QSignalBlocker quiet(slider);
  slider->setRange(range.minimum, range.maximum);
  slider->setValue(sliderPositionFor(range, value));
}

void clearGroup(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

}  // namespace vantorix
