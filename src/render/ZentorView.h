// CZentorView: the single view of the main window. Owns the scene record and the GL
// context, keeps the projection in step with the window size, and presents the frames the
// application's idle tick renders.
//
// The picture goes to a native child window of the view's own (a QWindow in a window
// container that fills the view) through the view's own context. Presenting a frame swaps
// only the view's pixels: the rest of the main window is painted by Qt as plain widgets and
// never composed with GL, which on a software driver costs more than the blit itself.
//
// Frames are never rendered inside a paint or expose event: renderOneFrame() (called from the
// idle tick) makes the context current, runs the frame into the frame target, copies the
// finished frame to the window and swaps; an expose only shows the finished frame again. A
// modal chooser opened by a stage runs its nested event loop safely; the re-entrancy guard
// keeps a second frame from starting meanwhile.
//
// The child window receives the mouse; its events are handed to the view's own handlers
// below, with the same coordinates as the window covers the whole view. The keys and the
// focus stay with the view itself, which a click in the window gives the focus.
#pragma once

#include <QWidget>

#include <chrono>
#include <memory>
#include <string>

#include "render/FrameTarget.h"

class QOffscreenSurface;
class QOpenGLContext;
class QWindow;

namespace vantorix {
class Shell;
struct SceneState;
struct ModelStore;
struct CollisionShapes;
struct EffectsRuntime;
}  // namespace vantorix

class CZentorView : public QWidget {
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
  int framesShown() const { return framesShown_; }  // rendered frames that reached the window
  void chooseBackgroundColour();                    // command 32773
  bool frameInProgress() const { return rendering_; }

  // Makes the view's context current on its window (on a spare off-screen surface while the
  // window has none); false before the context is made.
  bool makeCurrent();
  // Makes the view's context current again and binds its frame target; dialogs opened in
  // between may have left another context current.
  bool restoreContext();

  // The finished frame as bottom-up BGR rows (screenshots, video export).
  std::vector<uint8_t> readFinishedFrame();
  const vantorix::FrameTarget& frameTarget() const { return target_; }

 Q_SIGNALS:
  void contextReady(CZentorView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void windowExposed();
  void setUpOnce();
  void setUpContext();
  void fitToWindow();
  bool presentFrame();
  void releaseContext();
  int pixelWidth() const;
  int pixelHeight() const;

  vantorix::Shell& shell_;
  std::unique_ptr<vantorix::SceneState> scene_;
  std::unique_ptr<vantorix::ModelStore> store_;
  std::unique_ptr<vantorix::CollisionShapes> shapes_;  // the slots' and bullets' hit shapes
  std::unique_ptr<vantorix::EffectsRuntime> effects_;  // emitters and fire, seeded by the time
  QWindow* surface_ = nullptr;  // the child window drawn into; owned by container_
  QWidget* container_ = nullptr;
  std::unique_ptr<QOpenGLContext> context_;          // made at the first show
  std::unique_ptr<QOffscreenSurface> spareSurface_;  // while the window has no surface
  vantorix::FrameTarget target_;
  std::string startUpSceneFile_;
  std::chrono::steady_clock::time_point pacedSince_{};  // the last frame's start
  int framesShown_ = 0;
  bool rendering_ = false;
  bool setUpTried_ = false;   // the context is set up once, at the first show
  bool contextLive_ = false;  // context and frame target made
  bool frameReady_ = false;   // the resolve buffer holds a frame at the target's size
};

// The virtual-key code the navigation tables use for a Qt key, or -1.
int virtualKeyFromQt(int qtKey);
