// The "Static Models" page: the two static model sets.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

// Control-deck page for the two static model sets. The three build helpers each return a group of
// controls for the given window, and the private handlers take a chosen item, a slider mode or a
// number typed for one axis.
class CmyPage5 : public CDeckPage {
 public:
  explicit CmyPage5(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildChoosers(QWidget* window);
  QWidget* buildSliders(QWidget* window);
  QWidget* buildSwitches(QWidget* window);

  void setChosen(int item);
  void sliderModeChosen(float mode);
  void valueTyped(int axis, int value);
  void showSetValues();
  void showShiny();

  // These are null until they are assigned, and nothing in this declaration creates them.
  QComboBox* set_ = nullptr;
  QComboBox* catalogue_ = nullptr;
  QButtonGroup* sliderModes_ = nullptr;
  SliderTripleBox* sliders_ = nullptr;
  QLineEdit* count_ = nullptr;
  QPushButton* internalColours_ = nullptr;
  QPushButton* reflect_ = nullptr;
  QPushButton* glass_ = nullptr;
  ClickCounterBox* shiny_ = nullptr;
  ClickCounterBox* textureCoordinates_ = nullptr;
};

}  // namespace vantorix
