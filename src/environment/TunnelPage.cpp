#include "environment/TunnelPage.h"

namespace vantorix {

CmyPage12::CmyPage12(DeckContext context) : CDeckPage("Tunnel", std::move(context)) {}

void CmyPage12::onInitPage(QWidget*) {
  showSceneValues();
}

void CmyPage12::showSceneValues() {}

}  // namespace vantorix
