#include "render/SettingsPage.h"

namespace vantorix {

CmyPage4::CmyPage4(DeckContext context) : CDeckPage("Settings", std::move(context)) {}

void CmyPage4::onInitPage(QWidget*) {
  showSceneValues();
}

void CmyPage4::showSceneValues() {}

}  // namespace vantorix
