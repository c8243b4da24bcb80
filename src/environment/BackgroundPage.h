// The "Background Controls" page: sky box, planets, terrain, wireframe, anti-aliasing and the
// built-in sequences.
//
// The page holds no scene values: every control hands its action to the Qt-free rules of its
// subsystem (SkyBox.h, Planets.h, Terrain.h, BackgroundControls.h, render/AntiAliasing.h,
// persistence/Sequences.h) and shows what they return. One slider triple serves the planet
// and terrain groups; each group's controls say which of its modes drives it.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/ControlDeck.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vantorix {

struct SliderTripleState;

class CmyPage2 : public CDeckPage {
 public:
  explicit CmyPage2(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildTopStrip(QWidget* parent);
  QWidget* buildSelectionGroups(QWidget* parent);
  QWidget* buildSkySelection(QWidget* parent);
  QWidget* buildPlanetSelection(QWidget* parent);
  QWidget* buildHeightMap(QWidget* parent);
  QWidget* buildSliderArea(QWidget* parent);
  QWidget* buildModeGroups(QWidget* parent);
  QWidget* buildPlanetModes(QWidget* parent);
  QWidget* buildTerrainModes(QWidget* parent);
  QWidget* buildAntiAliasing(QWidget* parent);
  QWidget* buildSkyBackgrounds(QWidget* parent);

  // Every control is named by its number and joins the Tab chain in the order it is made.
  template <typename Control>
  Control* named(Control* control, int number);
  // Runs `act` on the scene when there is one; a handler changes nothing without it.
  void withScene(const std::function<void(SceneState&)>& act) const;
  void connectToggle(QCheckBox* box, bool (*toggle)(SceneState&));

  void showSliders(const SliderTripleState& shown);
  void sliderMoved();
  void boxTyped(int box, const QString& text);
  void showCloudsButton();
  void showTerrainModeTicks();
  void tickOnlyFreeRotate(bool tick);

  std::vector<QWidget*> tabChain_;
  QComboBox* sequences_ = nullptr;
  QComboBox* skySets_ = nullptr;
  QComboBox* planets_ = nullptr;
  QComboBox* terrains_ = nullptr;
  QComboBox* antiAliasSamples_ = nullptr;
  QPushButton* clouds_ = nullptr;
  QPushButton* fog_ = nullptr;
  QCheckBox* planetDetail_ = nullptr;
  QCheckBox* wireframe_ = nullptr;
  QCheckBox* antiAliasing_ = nullptr;
  QCheckBox* skyBoxOn_ = nullptr;
  QLineEdit* skyBoxSize_ = nullptr;
  QSlider* sliders_[3] = {};
  QLineEdit* boxes_[3] = {};
  QButtonGroup* planetModes_ = nullptr;
  QAbstractButton* freeRotate_ = nullptr;
  QButtonGroup* mapModes_ = nullptr;
};

}  // namespace vantorix
