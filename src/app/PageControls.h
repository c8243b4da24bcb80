// Small pieces the deck pages build their controls from: control numbers as object names,
// whole-number edit boxes, and moves made by the page that must not look like the user's.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <functional>

#include "app/PageConventions.h"

namespace vantorix {

// The control number becomes the widget's object name, which is how tests and the window
// dump find a control.
template <typename Widget>
Widget* numbered(Widget* widget, int controlNumber) {
  widget->setObjectName(QString::number(controlNumber));
  return widget;
}

// A push button and a drop-down list of fixed texts, named by their control numbers.
QPushButton* numberedButton(const char* text, int control, QWidget* parent);
QComboBox* numberedCombo(const char* const* items, int count, int control, QWidget* parent);

// The slider triple's sliders and edit boxes take their control numbers; the sliders keep
// "Slider1" .. "Slider3" as their accessible names.
void numberTriple(SliderTripleBox& triple, const int sliders[3], const int editBoxes[3]);

// A field as an edit box shows it: a signed whole number, truncated toward zero.
QString wholeNumberText(float value);

// An edit box that takes signed whole numbers: `typed` runs with the number each time the user
// changes the text to one. A box left empty or holding only "-" waits for more typing.
void acceptWholeNumbers(QLineEdit* box, std::function<void(int)> typed);

// Moves a slider for the page, not for the user: its move handler does not run.
void moveQuietly(QSlider* slider, int position);
void moveQuietly(QSlider* slider, SliderRange range, float value);

// Removes the mark from every button of an exclusive group.
void clearGroup(QButtonGroup* group);

}  // namespace vantorix
