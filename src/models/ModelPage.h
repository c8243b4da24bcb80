// The eight model pages "Model 1 " to "Model 8": one page design over one control table,
// parameterised by the slot.
#pragma once

#include <QString>

#include "app/ControlDeck.h"

namespace vantorix {

class ModelPage : public CDeckPage {
 public:
  ModelPage(int slot, DeckContext context);  // slot 0..7
  int slot() const { return slot_; }

  // A model load named one of the slot's materials: it joins the material list.
  void appendMaterial(const QString& name);

 protected:
  void onInitPage(QWidget* window) override;
  void showSceneValues() override;

 private:
  int slot_;
};

class CmyPage1 : public ModelPage {
 public:
  explicit CmyPage1(DeckContext context) : ModelPage(0, std::move(context)) {}
};
class CmyPage3 : public ModelPage {
 public:
  explicit CmyPage3(DeckContext context) : ModelPage(1, std::move(context)) {}
};
class CmyPage6 : public ModelPage {
 public:
  explicit CmyPage6(DeckContext context) : ModelPage(2, std::move(context)) {}
};
class CmyPage7 : public ModelPage {
 public:
  explicit CmyPage7(DeckContext context) : ModelPage(3, std::move(context)) {}
};
class CmyPage8 : public ModelPage {
 public:
  explicit CmyPage8(DeckContext context) : ModelPage(4, std::move(context)) {}
};
class CmyPage9 : public ModelPage {
 public:
  explicit CmyPage9(DeckContext context) : ModelPage(5, std::move(context)) {}
};
class CmyPage10 : public ModelPage {
 public:
  explicit CmyPage10(DeckContext context) : ModelPage(6, std::move(context)) {}
};
class CmyPage11 : public ModelPage {
 public:
  explicit CmyPage11(DeckContext context) : ModelPage(7, std::move(context)) {}
};

}  // namespace vantorix
