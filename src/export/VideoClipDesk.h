// VideoClipDesk: the modeless "Video Clip Desk" where the user picks the frame size, rate and
// number of frames of a video, and starts the export with "OK".
//
// The frame makes a desk when "Generate Avi" asks for one. The desk keeps no scene value:
// every control writes its field through the DeckContext when the user changes it (through
// the rules in export/VideoExport.h), and "OK" sends command 32771 to the main frame, which
// records the video. Escape and the close box only hide the desk; "Cancel" closes it for good.
// Controls carry their control numbers as object names.
#pragma once

#include <QDialog>
#include <functional>

#include "app/PageConventions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantorix {

class VideoClipDesk : public QDialog {
 public:
  using CommandSender = std::function<void(int command)>;

  VideoClipDesk(DeckContext context, CommandSender sendCommand, QWidget* parent = nullptr);

  // Brings "Turn On/Off Display" in line with the scene, as every exchange with the controls
  // does; creating the desk calls it.
  void showSceneValues();

 protected:
  void reject() override;  // Escape, the close box: hidden, still open for "Generate Avi"

 private:
  QWidget* buildPresets();
  QWidget* buildFields();
  QLineEdit* addNumberEdit(const char* number, int value);
  void connectEdit(QLineEdit* edit, void (*store)(SceneState&, int));
  void onCancel();

  DeckContext context_;
  CommandSender sendCommand_;
  QCheckBox* displayBox_ = nullptr;
};

}  // namespace vantorix
