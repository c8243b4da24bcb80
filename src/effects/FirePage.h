// The "Fire" page: the flame's settings, its switches on the eight models, and their star
// sprites.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "app/ControlDeck.h"
#include "scene/SceneState.h"

namespace vantorix {

// Every widget pointer below stays null until onInitPage builds the page. The widgets are created
// under the window passed to it.
class CmyPage16 : public CDeckPage {
 public:
  explicit CmyPage16(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildControls(QWidget* window);
  QWidget* buildSettings(QWidget* window);
  QWidget* buildModels(QWidget* window);
  QWidget* buildStars(QWidget* window);

  void sliderMoved();
  void valueTyped(int box, int value);
  void fireClicked();
  void fogClicked();
  void loadTexture();
  void reset();
  void showSliders();

  // Besides the item list, items_ marks whether the page has been built: showSceneValues returns
  // while it is null.
  QComboBox* items_ = nullptr;
  SliderTripleBox* sliders_ = nullptr;
  QPushButton* fire_ = nullptr;
  QPushButton* fog_ = nullptr;
  // These are indexed by slot 0..7 and filled by buildModels and buildStars.
  QCheckBox* models_[kModelSlotCount] = {};
  QCheckBox* stars_[kModelSlotCount] = {};
};

}  // namespace vantorix
