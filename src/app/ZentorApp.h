// CZentorApp: the application object. Starts the main frame and drives the idle repaint.
//
// Frames are not timed: a zero-interval timer plays the part of the original idle handler
// and renders one frame of the idle view each time the event loop has nothing else to do.
#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>

#include <chrono>

#include "app/BenchMode.h"
#include "app/QtShell.h"
#include "app/ZentorDoc.h"

class CMainFrame;
class CZentorView;
class QSocketNotifier;
class QTimer;

class CZentorApp : public QApplication {
  Q_OBJECT
 public:
  CZentorApp(int& argc, char** argv);
  ~CZentorApp() override;

  // Builds the frame with its view and shows it; false when the frame cannot be made or the
  // program's catalogue is nowhere to be found (said in a message box and on stderr).
  bool initInstance();

  // True once SIGTERM was handled. It can come while a message box of the start-up is up,
  // before the event loop runs, where quit() does nothing: main() then ends instead of
  // entering the loop.
  bool terminateRequested() const { return terminateRequested_; }

  // The scene file named on the command line, absolute; empty when none was named.
  const std::string& startUpSceneFile() const { return startUpSceneFile_; }

  // The view repainted whenever the event loop is idle; set once its GL context exists.
  void setIdleView(CZentorView* view);
  CZentorView* idleView() const;
  long framesRendered() const { return framesRendered_; }

  // Bench mode (VANTORIX_BENCH_FRAMES); its frame count is 0 outside it.
  const vantorix::BenchRun& benchRun() const { return bench_; }

  vantorix::QtShell& shell() { return shell_; }
  CMainFrame* mainFrame() const { return frame_.get(); }

 private:
  void onIdle();
  void showTipAtStartUp();
  void closeOnTerminate();
  void writeWindowDumpWhenDue();
  void benchAfterFrame();

  vantorix::QtShell shell_;
  CZentorDoc document_;
  std::unique_ptr<CMainFrame> frame_;
  QPointer<CZentorView> idleView_;
  QTimer* idleTimer_ = nullptr;
  QSocketNotifier* terminateNotifier_ = nullptr;
  long framesRendered_ = 0;
  bool terminateRequested_ = false;
  QString windowDumpPath_;
  std::string startUpSceneFile_;
  vantorix::BenchRun bench_;
  std::chrono::steady_clock::time_point constructed_;
  std::chrono::steady_clock::time_point benchStart_;  // the first frame's end
  int benchFrames_ = 0;                               // frames rendered in bench mode
  int benchShownBefore_ = 0;  // frames the view had shown when the clock started
};
