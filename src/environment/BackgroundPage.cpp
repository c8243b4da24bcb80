#include "environment/BackgroundPage.h"

namespace vantorix {

CmyPage2::CmyPage2(DeckContext context) : CDeckPage("Background Controls", std::move(context)) {}

void CmyPage2::onInitPage(QWidget*) {
  showSceneValues();
}

void CmyPage2::showSceneValues() {}

}  // namespace vantorix
