// The eight model pages "Model 1 " to "Model 8": one page design over one control table,
// parameterised by the slot.
//
// A row of the table is one control on all eight pages: its kind, its text, its number on
// each page (0 where the page has none), the pages that show another text or keep it hidden
// and disabled, and what it does (ModelPageHandlers.h). Adding a control to the pages is
// adding a row; building the page and the page tests both read the table.
//
// Every control's objectName is its number on that page. Should two controls of one page
// share a number, the first in table order keeps the bare number and the later ones get
// "-2", "-3" ... (modelControlName), so each control can still be found by name.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "app/ControlDeck.h"
#include "models/ModelPageHandlers.h"
#include "scene/SceneState.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QSlider;

namespace vantorix {

enum class ModelControlKind {
  Slider,          // one of the three trackbars
  EditBox,         // the number box right of a trackbar
  ModeRadio,       // chooses what the trackbars drive
  ModelCombo,      // the built-in model catalogue
  MaterialList,    // the materials of the loaded model
  PictureButton,   // owner-drawn push button
  PushButton,      // plain push button
  SwitchBox,       // toggle check box with a click counter
  LabelledSwitch,  // push button whose text shows the switch
  FrameCountEdit,  // the flight's frame count (kept hidden)
  HelpButton,      // opens the page's help document
};

// The boxes of the page, in the order they are laid out.
enum class ModelControlGroup { ModelTexture, Sliders, Render, Lights, Flight, Objects };

// A button's effect on the scene (and, for the loads, the deck and choosers of the shell).
using ModelPagePress = void (*)(SceneState& scene, int slot, Shell* shell);
// A load that needs the rendering context and runs at once, inside the click.
using ModelPageLoad = void (*)(SceneState& scene, ModelStore& store, Shell& shell, int slot);

struct ModelPageControl {
  ModelControlKind kind;
  ModelControlGroup group;
  const char* text;                       // Model 1's text (empty for sliders, lists ...)
  int number[kModelSlotCount];            // on pages 1..8; 0: the page has no such control
  const char* pageText[kModelSlotCount];  // null: `text`
  unsigned hiddenOn;                      // bit k: hidden and disabled on page k + 1
  int axis;                               // Slider, EditBox: trackbar 0..2
  float mode;                             // ModeRadio: the sliderMode it chooses
  PageSwitch switchOf;                    // SwitchBox, LabelledSwitch
  ModelPagePress press;                   // PictureButton, PushButton
  ModelPageLoad atOnce;                   // PushButton: served right after `press`
  int span;                               // grid columns the control takes in its group

  bool presentOn(int slot) const { return number[slot] != 0; }
  bool hiddenOnPage(int slot) const { return (hiddenOn >> slot) & 1u; }
  QString textOn(int slot) const;
};

// The table, in layout order within each group.
const std::vector<ModelPageControl>& modelPageControls();

// The objectName of row `row` on the page of slot `slot` (0..7); empty where it is absent.
QString modelControlName(int row, int slot);

// The material list's only line until a model names its materials.
inline const char* const kNoMaterialsText = "Load a Model First";

class ModelPage : public CDeckPage {
 public:
  ModelPage(int slot, DeckContext context);  // slot 0..7
  int slot() const { return slot_; }

  // A model load named one of the slot's materials: it joins the material list (the first one
  // replaces "Load a Model First"). Nothing happens before the page has its window.
  void appendMaterial(const QString& name);
  // A new model has loaded: the old model's names go.
  void clearMaterials();

  // The control of table row `row`, or null (absent on this page, or no window yet).
  QWidget* control(int row) const;

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;
  // The deck comes back after a flight: the frame count shows what was flown.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(QWidget* window);
  void showFrameCount(const SceneState& scene);
  QWidget* makeControl(int row, QWidget* parent);
  void connectControl(int row, QWidget* widget);

  // A handler ran: the switches and the trackbars show the scene again.
  void act(const std::function<void(SceneState&)>& change);
  void showSwitches(const SceneState& scene);
  void showSliders(const SceneState& scene);
  void showModeRadio(const SceneState& scene);
  void sliderMovedByUser();
  void valueTypedByUser(int axis, const QString& text);
  void buttonPressed(int row);

  int slot_;
  std::vector<QWidget*> controls_;  // by table row
  QSlider* sliders_[kPageSliderCount] = {};
  QLineEdit* editBoxes_[kPageSliderCount] = {};
  QButtonGroup* modeRadios_ = nullptr;
  QListWidget* materials_ = nullptr;
  QLineEdit* frameCount_ = nullptr;
  bool placeholderShown_ = false;
};

class CmyPage1 : public ModelPage {
 public:
  explicit CmyPage1(DeckContext context) : ModelPage(0, std::move(context)) {}
};
class CmyPage3 : public ModelPage {
 public:
  explicit CmyPage3(DeckContext context) : ModelPage(1, std::move(context)) {}
};
class CmyPage6 : public ModelPage {
 public:
  explicit CmyPage6(DeckContext context) : ModelPage(2, std::move(context)) {}
};
class CmyPage7 : public ModelPage {
 public:
  explicit CmyPage7(DeckContext context) : ModelPage(3, std::move(context)) {}
};
class CmyPage8 : public ModelPage {
 public:
  explicit CmyPage8(DeckContext context) : ModelPage(4, std::move(context)) {}
};
class CmyPage9 : public ModelPage {
 public:
  explicit CmyPage9(DeckContext context) : ModelPage(5, std::move(context)) {}
};
class CmyPage10 : public ModelPage {
 public:
  explicit CmyPage10(DeckContext context) : ModelPage(6, std::move(context)) {}
};
class CmyPage11 : public ModelPage {
 public:
  explicit CmyPage11(DeckContext context) : ModelPage(7, std::move(context)) {}
};

}  // namespace vantorix
