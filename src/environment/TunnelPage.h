// The "Tunnel" page.
#pragma once

#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

class CmyPage12 : public CDeckPage {
 public:
  explicit CmyPage12(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;
};

}  // namespace vantorix
