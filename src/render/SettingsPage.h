// The "Settings" page: movement and yaw speeds, the lights.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include "app/ControlDeck.h"
#include "scene/SceneState.h"

namespace vantorix {

// The Settings page of the control deck: onInitPage builds its widgets, which stay null until
// then, and showSceneValues copies the scene's speeds and light settings into them.
class CmyPage4 : public CDeckPage {
 public:
  explicit CmyPage4(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildSpeeds(QWidget* window);
  QWidget* buildModes(QWidget* window);
  QWidget* buildSelectors(QWidget* window);

  void sliderMoved();
  void lightValueTyped(int axis, int value);
  void modeChosen(int radio);  // index into the page's mode radios
  void modelLightBoxClicked(int slot);
  void showLightSliders();
  void showModeRadio();
  void showModelLightMark(int slot);

  QSlider* movementSpeed_ = nullptr;
  QSlider* yawSpeed_ = nullptr;
  SliderTripleBox* lightSliders_ = nullptr;
  // Button ids are LightRadio values.
  QButtonGroup* modes_ = nullptr;
  // Button ids are slot numbers.
  QButtonGroup* spotTargets_ = nullptr;
  // Indexed by slot, one check box each.
  QCheckBox* modelLightBoxes_[kModelSlotCount] = {};
};

}  // namespace vantorix
