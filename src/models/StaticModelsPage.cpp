#include "models/StaticModelsPage.h"

namespace vantorix {

CmyPage5::CmyPage5(DeckContext context) : CDeckPage("Static Models", std::move(context)) {}

void CmyPage5::onInitPage(QWidget*) {
  showSceneValues();
}

void CmyPage5::showSceneValues() {}

}  // namespace vantorix
