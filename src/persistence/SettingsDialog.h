// SettingsDialog: the modeless "Settings" dialog (Options > Settings) and the commands of
// this subsystem on the main frame: "&New" and "Settings".
//
// The dialog reaches the scene through its provider when a box is clicked and does nothing
// without one. Every "Settings" command makes a new window.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class CMainFrame;

namespace vantorix {

struct SceneState;
class Shell;
class QtShell;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  using SceneProvider = std::function<SceneState*()>;

  SettingsDialog(Shell& shell, SceneProvider scene, QWidget* parent = nullptr);

  QCheckBox* demoOnBox() const { return demoOn_; }
  QCheckBox* nearPlaneBox() const { return nearPlane_; }
  QLineEdit* frameCountBox() const { return frameCount_; }
  int typedFrameCount() const { return typedFrameCount_; }  // the dialog's own copy

 private:
  Shell& shell_;
  SceneProvider scene_;
  QCheckBox* demoOn_ = nullptr;
  QCheckBox* nearPlane_ = nullptr;
  QLineEdit* frameCount_ = nullptr;
  int typedFrameCount_ = 0;
};

// "&New" (57600) and "Settings" (32780) on `frame`, working on the active view's scene.
void registerSceneSettingsCommands(QtShell& shell, CMainFrame& frame);

}  // namespace vantorix
