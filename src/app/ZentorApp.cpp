#include "app/ZentorApp.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ActiveSceneView.h"
#include "app/CommandLine.h"
#include "app/LockKeys.h"
#include "app/MainFrame.h"
#include "app/SceneViewFactory.h"
#include "app/TipDialog.h"
#include "app/TipReader.h"
#include "app/WindowDump.h"
#include "platform/ProgramDirectory.h"
#include "render/ZentorView.h"

namespace {

constexpr long kFramesBeforeWindowDump = 10;

// Names are made absolute at once: the start-up makes the program folder current.
QString absolutePath(const QString& path) {
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// Qt has taken its own options out of argv by now. The name stays in bytes, as the file
// system has it, whatever the locale makes of it.
std::string sceneFileFromArguments(int argc, char** argv) {
  const std::vector<std::string> rest(argv + 1, argv + argc);
  const vantorix::DesktopArguments parsed = vantorix::parseDesktopArguments(rest);
  for (const std::string& warning : parsed.warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (parsed.sceneFile.empty()) return {};
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(parsed.sceneFile, ignored);
  return full.empty() ? parsed.sceneFile : full.string();
}

// SIGTERM (logout, `kill`) is turned into an ordinary close of the main window, so its
// placement is kept as after File > Exit.
int terminatePipe[2] = {-1, -1};

void onTerminateSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t written = write(terminatePipe[1], &byte, 1);
}

}  // namespace

CZentorApp::CZentorApp(int& argc, char** argv)
    : QApplication(argc, argv), constructed_(std::chrono::steady_clock::now()) {
  setApplicationName(vantorix::kSettingsApplication);
  setOrganizationName(vantorix::kSettingsOrganisation);
  setDesktopFileName("vantorix");  // ties the windows to the menu entry and its icon
  windowDumpPath_ = absolutePath(qEnvironmentVariable("VANTORIX_WINDOW_DUMP"));
  startUpSceneFile_ = sceneFileFromArguments(argc, argv);
  bench_ = vantorix::readBenchRun(std::getenv("VANTORIX_BENCH_FRAMES"),
                                  std::getenv("VANTORIX_BENCH_SIZE"));
  if (!bench_.problem.empty()) std::fprintf(stderr, "vantorix: %s\n", bench_.problem.c_str());

  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(0);
  connect(idleTimer_, &QTimer::timeout, this, &CZentorApp::onIdle);

  if (socketpair(AF_UNIX, SOCK_STREAM, 0, terminatePipe) == 0) {
    terminateNotifier_ = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, this);
    connect(terminateNotifier_, &QSocketNotifier::activated, this, &CZentorApp::closeOnTerminate);
    struct sigaction action = {};
    action.sa_handler = onTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
  }
  vantorix::followLockKeys(this);
}

CZentorApp::~CZentorApp() {
  setActiveMainFrame(nullptr);
  frame_.reset();  // writes the window placement and ends the view's GL context
}

bool CZentorApp::initInstance() {
  const std::string missingCatalogue = vantorix::programDirectoryProblem();
  if (!missingCatalogue.empty()) {
    // Already on stderr; a start from the desktop menu has no terminal to show it.
    QMessageBox::critical(nullptr, "Vantorix", QString::fromStdString(missingCatalogue));
    return false;
  }
  frame_ = std::make_unique<CMainFrame>(
      shell_, [this](QWidget* parent) { return createSceneView(shell_, *this, parent); });
  if (!frame_->barsCreated()) {
    std::fprintf(stderr, "vantorix: the toolbar pictures are missing from the program\n");
    frame_.reset();
    return false;
  }
  shell_.owner = frame_.get();
  setActiveMainFrame(frame_.get());
  connectViewCommands(*frame_, shell_);
  if (bench_.frames > 0) {
    // A measured run neither waits on the tip nor keeps its window's placement.
    frame_->show();
    return true;
  }
  frame_->showWithStoredPlacement();
  QTimer::singleShot(0, this, &CZentorApp::showTipAtStartUp);
  return true;
}

void CZentorApp::setIdleView(CZentorView* view) {
  idleView_ = view;
  if (view)
    idleTimer_->start();
  else
    idleTimer_->stop();
}

CZentorView* CZentorApp::idleView() const {
  return idleView_;
}

void CZentorApp::onIdle() {
  if (!idleView_) {
    idleTimer_->stop();
    return;
  }
  const bool rendered = idleView_->renderOneFrame();
  ++framesRendered_;
  writeWindowDumpWhenDue();
  if (rendered && bench_.frames > 0) benchAfterFrame();
}

// The first frame's end starts the clock: start-up is reported apart from the frame rate.
void CZentorApp::benchAfterFrame() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  ++benchFrames_;
  if (benchFrames_ == 1) {
    benchStart_ = now;
    // The first frame may come before the server shows the window at all.
    benchShownBefore_ = idleView_->framesShown();
    // The script that started the program measures from its own clock; this one line lets
    // it: the wall-clock time of the first frame, in seconds.
    const double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("bench: first frame at %.3f\n", wall);
    std::fflush(stdout);
    return;
  }
  if (benchFrames_ < bench_.frames + 1) return;
  const double seconds = std::chrono::duration<double>(now - benchStart_).count();
  const double startUp = std::chrono::duration<double>(benchStart_ - constructed_).count();
  const std::string line = vantorix::benchReport(
      bench_.frames, idleView_->framesShown() - benchShownBefore_, idleView_->frameTarget().width,
      idleView_->frameTarget().height, seconds, startUp);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  quit();
}

void CZentorApp::showTipAtStartUp() {
  // Built even when it stays hidden: reading the tip moves on to the next one for next time.
  CTipDlg tip(shell_, frame_.get());
  if (!tip.showAtStartUp()) return;
  tip.exec();
  if (shell_.afterModal) shell_.afterModal();
}

void CZentorApp::closeOnTerminate() {
  char byte;
  [[maybe_unused]] ssize_t got = read(terminatePipe[0], &byte, 1);
  terminateRequested_ = true;
  closeAllWindows();
  // Does nothing before exec(); main() asks terminateRequested() for that case.
  quit();
}

void CZentorApp::writeWindowDumpWhenDue() {
  if (windowDumpPath_.isEmpty() || framesRendered_ != kFramesBeforeWindowDump || !frame_) return;
  QFile file(windowDumpPath_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "vantorix: cannot write %s\n", qPrintable(windowDumpPath_));
    return;
  }
  QString text = describeMainWindow(*frame_);
  text += QString("frames %1\n").arg(framesRendered_);
  file.write(text.toUtf8());
}
