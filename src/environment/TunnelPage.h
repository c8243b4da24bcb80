// The "Tunnel" page.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

// The page holds no scene data of its own; each handler reaches the scene through
// context().scene().
class CmyPage12 : public CDeckPage {
 public:
  explicit CmyPage12(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildSliders(QWidget* window);
  QWidget* buildFog(QWidget* window);
  QWidget* buildButtons(QWidget* window);

  void sliderModeChosen(int item);
  void sliderMoved();
  void valueTyped(int box, int value);
  void changeColour();
  void reset();
  void tunnelOnClicked();
  void fogClicked();
  void showSliders();
  void showFogSlider();

  // These stay null until onInitPage builds the widgets; showSceneValues checks sliderMode_ before
  // it touches any of them.
  QComboBox* sliderMode_ = nullptr;
  SliderTripleBox* sliders_ = nullptr;
  QCheckBox* fog_ = nullptr;
  QSlider* fogFar_ = nullptr;
  QPushButton* tunnelOn_ = nullptr;
  QComboBox* type_ = nullptr;
};

}  // namespace vantorix
