// KeyframesDialog: the modeless "Keyframes" dialog, a view onto the scene's keyframe table.
//
// Every handler reaches the scene through the scene provider at the moment it runs and does
// nothing without a scene. The dialog keeps no scene value of its own: a short timer mirrors
// the playing frame and the key ticks from the table, so closing the dialog loses nothing.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QSlider>
#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QSpinBox;
class QTimer;
class CMainFrame;

namespace vantorix {

struct SceneState;
class Shell;
class QtShell;

// A horizontal timeline slider that draws one tick above the groove per key frame.
class KeyTimelineSlider : public QSlider {
  Q_OBJECT
 public:
  explicit KeyTimelineSlider(QWidget* parent = nullptr);
  void setKeyTicks(std::vector<int> frames);
  const std::vector<int>& keyTicks() const { return ticks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> ticks_;
};

// The up and pressed pictures of a dialog button, drawn at run time in one style.
struct ButtonPictures {
  QPixmap up;
  QPixmap pressed;
};
ButtonPictures drawButtonPictures(const QString& text, QSize size);

class KeyframesDialog : public QDialog {
  Q_OBJECT
 public:
  using SceneProvider = std::function<SceneState*()>;
  using CommandSender = std::function<void(int)>;

  KeyframesDialog(Shell& shell, SceneProvider scene, CommandSender sendCommand,
                  QWidget* parent = nullptr);
  ~KeyframesDialog() override;

  // Control ids of the dialog, for tests and the command routing.
  QAbstractButton* button(int id) const;
  KeyTimelineSlider* timeline() const { return slider_; }
  QString frameText() const;
  QString keysText() const;
  QString lengthText() const;
  QSpinBox* lengthSpin() const { return spin_; }

  // Re-reads the table: key ticks, "Keys:", and the frame while playing. The timer calls it.
  void mirrorTable();
  // "Play Sequece" starts from frame 0: the slider shows it at once, playing or not.
  void rewindSlider();

 private:
  QAbstractButton* addPictureButton(int id, const QString& text);
  void redrawKeyTicks();
  void showFrame(int frame);
  void onAddKey();
  void onClearAll();
  void onSliderMoved(int position);
  void onLengthChanged(int length);
  void forgetMe();

  Shell& shell_;
  SceneProvider scene_;
  CommandSender sendCommand_;
  KeyTimelineSlider* slider_ = nullptr;
  QLineEdit* frameBox_ = nullptr;
  QLineEdit* keysBox_ = nullptr;
  QLineEdit* lengthBox_ = nullptr;
  QSpinBox* spin_ = nullptr;
  QTimer* mirror_ = nullptr;
  std::vector<std::pair<int, QAbstractButton*>> buttons_;
  bool wasPlaying_ = false;
};

// Registers the dialog's factory with the shell and command 32785 ("Open Keyframe control")
// with the frame: it creates and shows the dialog unless one is open. The dialog's "Export
// Video" runs the frame's command 32771.
void registerKeyframesDialog(QtShell& shell, CMainFrame& frame);

}  // namespace vantorix
