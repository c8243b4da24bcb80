// The "Static Models" page: the two static model sets.
#pragma once

#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

class CmyPage5 : public CDeckPage {
 public:
  explicit CmyPage5(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;
};

}  // namespace vantorix
