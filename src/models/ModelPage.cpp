#include "models/ModelPage.h"

namespace vantorix {

namespace {

// Captions, trailing blanks included.
const char* const kCaptions[8] = {"Model 1 ", "Model 2 ", "Model 3", "Model 4 ",
                                  "Model 5",  "Model 6",  "Model 7", "Model 8"};

}  // namespace

ModelPage::ModelPage(int slot, DeckContext context)
    : CDeckPage(kCaptions[slot], std::move(context)), slot_(slot) {}

void ModelPage::appendMaterial(const QString&) {}

void ModelPage::onInitPage(QWidget*) {
  showSceneValues();
}

void ModelPage::showSceneValues() {}

}  // namespace vantorix
