// CameraControlDialog: the modeless "Camera Control" dialog. Five sliders set the camera's
// heading and pitch and the offset added to its translation; the five values are keyframe
// channels, so a playing timeline moves them and the dialog follows.
//
// Every handler reaches the scene when it runs and does nothing without one. Opening the
// dialog hands the camera's angles to the two angle sliders until the next recording or
// flight frees them again.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QSlider;
class QTimer;
class CMainFrame;

namespace vantorix {

struct SceneState;
class Shell;
class QtShell;

class CameraControlDialog : public QDialog {
  Q_OBJECT
 public:
  using SceneProvider = std::function<SceneState*()>;

  static constexpr int kSliderCount = 5;

  CameraControlDialog(Shell& shell, SceneProvider scene, QWidget* parent = nullptr);
  ~CameraControlDialog() override;

  QSlider* slider(int index) const { return sliders_[index]; }
  QLineEdit* editBox(int index) const { return editBoxes_[index]; }

  // Brings the sliders in line with the scene's values (a playing timeline moves them).
  void followScene();

 private:
  void buildHiddenControls();
  void onSliderMoved();
  void onValueTyped(int index, int value);
  void showValues(SceneState& s);
  void forgetMe();

  Shell& shell_;
  SceneProvider scene_;
  QSlider* sliders_[kSliderCount] = {};
  QLineEdit* editBoxes_[kSliderCount] = {};
  QCheckBox* playModels_ = nullptr;
  QTimer* follow_ = nullptr;
};

// Registers the dialog's factory and the toolbar's camera commands with the frame: "Record
// Camera movements" (32791) opens the dialog unless one is open, "Instant Manual camera
// record" (32811) starts a recording, "Play Sequece" (32792) plays everything from the start
// and "Stop Sequence" (32793) stops it.
void registerCameraRecording(QtShell& shell, CMainFrame& frame);

}  // namespace vantorix
