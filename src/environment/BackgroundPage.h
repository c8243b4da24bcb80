// The "Background Controls" page: sky box, planets, terrain, wireframe, anti-aliasing and the
// built-in sequences.
#pragma once

#include <QWidget>

#include "app/ControlDeck.h"

namespace vantorix {

class CmyPage2 : public CDeckPage {
 public:
  explicit CmyPage2(DeckContext context);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;
};

}  // namespace vantorix
