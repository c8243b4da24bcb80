// AddModelPartDialog: the modeless "Add Model Part" dialog that the "Add On Model" button of
// "Model 1 " opens (through the frame), to show, load, texture and switch the two add-on parts.
//
// Several may be open at once; all drive the same parts. The dialog keeps no scene value: its
// controls start as they are drawn (creating it reads no field) and each handler reaches the
// scene through its DeckContext when it runs, doing nothing while there is no view. The two
// loads run at once with the view's rendering context current.
#pragma once

#include <QDialog>

#include "app/PageConventions.h"

class QPushButton;

namespace vantorix {

class AddModelPartDialog : public QDialog {
 public:
  explicit AddModelPartDialog(DeckContext context, QWidget* parent = nullptr);
  ~AddModelPartDialog() override;

 private:
  QWidget* buildVisibleGroup();
  QWidget* buildSettingsGroup();
  QPushButton* addButton(const char* text, const char* number);
  // "Glass Off" and "Reflect Off": the handler toggles and says what the button reads now.
  void connectLabelledToggle(QPushButton* button, const char* (*click)(SceneState&));
  void forgetMe();

  DeckContext context_;
};

}  // namespace vantorix
