// The "Settings" page: movement and yaw speeds, the lights.
#pragma once

#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

class CmyPage4 : public CDeckPage {
 public:
  explicit CmyPage4(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;
};

}  // namespace vantorix
