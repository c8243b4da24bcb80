// CZentorView: the single view of the main window. Owns the scene record and the GL
// context, keeps the projection in step with the window size, and presents the frames the
// application's idle tick renders.
//
// Frames are never rendered inside a paint event: renderOneFrame() (called from the idle
// tick) makes the context current, runs the frame into the frame target and asks for a
// repaint; paintGL only copies the finished frame to the window. A modal chooser opened by
// a stage runs its nested event loop safely; the re-entrancy guard keeps a second frame
// from starting meanwhile.
#pragma once

#include <QOpenGLWidget>

#include <chrono>
#include <memory>
#include <string>

#include "render/FrameTarget.h"

namespace vantorix {
class Shell;
struct SceneState;
struct ModelStore;
struct CollisionShapes;
struct EffectsRuntime;
}  // namespace vantorix

class CZentorView : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit CZentorView(vantorix::Shell& shell, QWidget* parent = nullptr);
  ~CZentorView() override;

  vantorix::SceneState& scene();
  vantorix::ModelStore& modelStore();  // program-wide model records, beside the scene
  vantorix::CollisionShapes& collisionShapes() { return *shapes_; }
  vantorix::EffectsRuntime& effectsRuntime() { return *effects_; }
  vantorix::Shell& shell() { return shell_; }
  // Opened instead of the demo when the GL context is first set up (the command line's file).
  void setStartUpSceneFile(const std::string& path) { startUpSceneFile_ = path; }
  // False when no frame was rendered (no context yet, hidden, a frame or an export running).
  bool renderOneFrame();
  int framesShown() const { return framesShown_; }  // paints that copied a frame to the window
  void chooseBackgroundColour();                    // command 32773
  bool frameInProgress() const { return rendering_; }

  // Makes the view's context current again and binds its frame target; dialogs opened in
  // between may have left another context current.
  void restoreContext();

  // The finished frame as bottom-up BGR rows (screenshots, video export).
  std::vector<uint8_t> readFinishedFrame();
  const vantorix::FrameTarget& frameTarget() const { return target_; }

 Q_SIGNALS:
  void contextReady(CZentorView* view);

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void releaseContext();
  int pixelWidth() const;
  int pixelHeight() const;

  vantorix::Shell& shell_;
  std::unique_ptr<vantorix::SceneState> scene_;
  std::unique_ptr<vantorix::ModelStore> store_;
  std::unique_ptr<vantorix::CollisionShapes> shapes_;  // the slots' and bullets' hit shapes
  std::unique_ptr<vantorix::EffectsRuntime> effects_;  // emitters and fire, seeded by the time
  vantorix::FrameTarget target_;
  std::string startUpSceneFile_;
  std::chrono::steady_clock::time_point pacedSince_{};  // the last frame's start
  int framesShown_ = 0;
  bool rendering_ = false;
  bool contextLive_ = false;
};

// The virtual-key code the navigation tables use for a Qt key, or -1.
int virtualKeyFromQt(int qtKey);
