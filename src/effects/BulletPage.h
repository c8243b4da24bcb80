// The "Bullets" page: bullet mode, the bullet type of each slot, the bullet speed, and the
// explosion settings with "Key Fire" and "Test Explosion". Its rules are in BulletControls.h.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "app/ControlDeck.h"
#include "effects/BulletControls.h"

namespace vantorix {

class CBullet : public CDeckPage {
 public:
  explicit CBullet(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  QWidget* buildIntroduction(QWidget* content);
  QWidget* buildBulletChoices(QWidget* content);
  QWidget* buildSliders(QWidget* content);
  QWidget* buildExplosionSwitches(QWidget* content);
  QWidget* buildExplosionPosition(QWidget* content);
  QSlider* trackbar(int control, int minimum, int maximum, QWidget* parent);

  void bulletsPressed();
  void switchClicked(BulletSwitch which);
  void slidersMoved();
  void loadModelPressed();
  void loadTexturePressed();
  void showSwitches(const SceneState& scene);
  void showDrift(const SceneState& scene);

  QPushButton* bullets_ = nullptr;
  QButtonGroup* targets_ = nullptr;
  QButtonGroup* sizes_ = nullptr;
  QComboBox* type_ = nullptr;
  QSlider* bulletSpeed_ = nullptr;
  QSlider* explosionSize_ = nullptr;
  QSlider* explosionSpeed_ = nullptr;
  QSlider* breakUpSpeed_ = nullptr;
  QSlider* drift_[3] = {};
  QLineEdit* driftBoxes_[3] = {};
  QCheckBox* switches_[6] = {};
};

}  // namespace vantorix
