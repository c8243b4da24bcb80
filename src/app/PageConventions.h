// The pieces every control deck page is made of: toggle check boxes with click counters, the
// slider triple with its edit boxes and mode radio buttons, picture buttons, buttons that raise
// a file request and the help button.
//
// Every piece reaches the scene through the page's DeckContext each time the user acts, never
// through a pointer kept from an earlier call: the active view is looked up when the handler
// runs, and while there is none a handler changes nothing.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "app/SliderTriple.h"

class QLineEdit;
class QPushButton;
class QSlider;

namespace vantorix {

class Shell;
struct SceneState;
struct ModelStore;

// What a page reaches the program through.
struct DeckContext {
  Shell* shell = nullptr;                // help documents; null in tests that need none
  std::function<SceneState*()> sceneOf;  // the active view's scene, or null
  SceneState* scene() const { return sceneOf ? sceneOf() : nullptr; }

  // The few buttons that load a file at once instead of through the frame ("Load Shiny",
  // "Load Lights", "Load Texture Material", the "Add Model Part" loads) need the view's
  // rendering context: this runs `work` with it current, and does nothing while there is no
  // view.
  using RenderingWork = std::function<void(SceneState&, ModelStore&, Shell&)>;
  std::function<void(const RenderingWork&)> withRenderingContext;
  void runWithRenderingContext(const RenderingWork& work) const {
    if (withRenderingContext) withRenderingContext(work);
  }
};

// The two floats behind a toggle check box.
struct ClickFields {
  float* flag = nullptr;    // the FloatFlag the box switches
  float* clicks = nullptr;  // its click counter
};

// A toggle check box: a click runs clickToggle on its switch and counter.
class ClickCounterBox : public QCheckBox {
 public:
  using FieldsOf = std::function<ClickFields(SceneState&)>;
  ClickCounterBox(const QString& text, DeckContext context, FieldsOf fieldsOf,
                  QWidget* parent = nullptr);
  // Page initialisation: a switch that is on gets the check mark and a counter of 1.
  void syncWithScene();

 private:
  ClickFields fields() const;
  void clickedByUser();

  DeckContext context_;
  FieldsOf fieldsOf_;
};

// Three horizontal sliders "Slider1" to "Slider3", each with an edit box on its right, and the
// radio buttons that choose which triple of fields they drive.
class SliderTripleBox : public QWidget {
 public:
  using FieldsOf = std::function<TripleFields(SceneState&)>;
  explicit SliderTripleBox(DeckContext context, QWidget* parent = nullptr);

  // `radio` chooses `fieldsOf` on `range`; `storeChoice` then records the choice in the scene
  // (the page's selector, clearing its other mode switches).
  void addMode(QAbstractButton* radio, SliderRange range, FieldsOf fieldsOf,
               std::function<void(SceneState&)> storeChoice);
  // Points the sliders at a triple without storing a choice (page initialisation).
  void choose(SliderRange range, FieldsOf fieldsOf);

  QSlider* slider(int index) const { return sliders_[index]; }
  QLineEdit* editBox(int index) const { return editBoxes_[index]; }

 private:
  TripleFields fields() const;
  void show(const TripleShown& shown);
  void sliderMovedByUser();

  DeckContext context_;
  FieldsOf fieldsOf_;
  QSlider* sliders_[3] = {};
  QLineEdit* editBoxes_[3] = {};
};

// An owner-drawn push button: one picture while up, another while held down.
class PictureButton : public QAbstractButton {
 public:
  PictureButton(QPixmap up, QPixmap pressed, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap up_;
  QPixmap pressed_;
};

// A button that needs a file only raises its request flag; the frame opens the chooser.
using RequestOf = std::function<float*(SceneState&)>;
void connectFileRequest(QAbstractButton* button, DeckContext context, RequestOf requestOf);

// "Help": opens the page's document from the program directory.
QPushButton* makeHelpButton(DeckContext context, const std::string& document,
                            QWidget* parent = nullptr);

}  // namespace vantorix
