// The "Particles" page: the three particle systems, each control acting on the system the
// page edits.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/ControlDeck.h"
#include "scene/SceneState.h"

namespace vantorix {

class CmyPage14 : public CDeckPage {
 public:
  explicit CmyPage14(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildSliders(QWidget* window);
  QWidget* buildSystems(QWidget* window);
  QWidget* buildButtons(QWidget* window);
  QWidget* buildClamps(QWidget* window);

  void itemChosen(int item);
  void sliderMoved();
  void valueTyped(int box, int value);
  void countTyped(int count);
  void onClicked(int system);
  void systemChosen(int system);
  void simpleClicked();
  void fogClicked();
  void clampClicked(int slot, bool ticked);
  void reset();

  // What depends on the system the page edits: the sliders, the count, the switch captions,
  // the clamp boxes and the system radios.
  void showEditedSystem();
  void showSliders();

  QComboBox* items_ = nullptr;
  SliderTripleBox* sliders_ = nullptr;
  QLineEdit* count_ = nullptr;
  QPushButton* on_[kParticleSystemCount] = {};
  QButtonGroup* systems_ = nullptr;
  QPushButton* simple_ = nullptr;
  QPushButton* fog_ = nullptr;
  QCheckBox* clamps_[kModelSlotCount] = {};
};

}  // namespace vantorix
