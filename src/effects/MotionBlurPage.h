// The "Motion Blur" page: the trail's settings and colour, and which models it draws.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include "app/ControlDeck.h"
#include "scene/SceneState.h"

namespace vantorix {

class CmyPage13 : public CDeckPage {
 public:
  explicit CmyPage13(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildSliders(QWidget* window);
  QWidget* buildModels(QWidget* window);

  void itemChosen(int item);
  void sliderMoved();
  void reset();
  void showSliders();

  QComboBox* items_ = nullptr;
  SliderTripleBox* sliders_ = nullptr;
  QCheckBox* models_[kModelSlotCount] = {};
};

}  // namespace vantorix
