// The real program under Xvfb: "Generate Avi" from the menu opens the "Video Clip Desk"; a
// preset, "OK", a file name in the save dialog and the compressor dialog's OK write the video
// while the progress dialog shows, and ffprobe reads it back. The main window keeps its size.
//
// The dialogs are modal, so a timer answers them as a user would, from inside their loops.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <string>

#include "animation/Timeline.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/ZentorApp.h"
#include "export/CompressorDialog.h"
#include "export/ExportProgressDialog.h"
#include "export/VideoProbe.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameArtefacts.h"

namespace vantorix {
namespace {

bool renderFrames(CZentorApp& app, long frames) {
  const long target = app.framesRendered() + frames;
  QElapsedTimer clock;
  clock.start();
  while (app.framesRendered() < target) {
    if (clock.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

void keepScreen(const char* name) {
  const std::filesystem::path folder = artefactFolder();
  std::filesystem::create_directories(folder);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromStdString((folder / name).string()));
}

// Answers the modal dialogs of an export: the file name, the compressor's OK, "No" to the
// offer to play; notes that the progress dialog showed and what the frame looked like then.
class DialogAnswerer {
 public:
  DialogAnswerer(QString videoPath, QWidget* mainWindow)
      : videoPath_(std::move(videoPath)), mainWindow_(mainWindow) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(20);
  }

  bool progressSeen = false;
  bool progressKept = false;
  bool mainWindowResized = false;
  std::vector<std::string> messages;

 private:
  void answer() {
    if (mainWindow_->size() != startSize_) mainWindowResized = true;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      chooser->selectFile(videoPath_);
      static_cast<QDialog*>(chooser)->accept();  // the dialog's own accept, as its button does
    } else if (auto* compressor = dynamic_cast<CompressorDialog*>(modal)) {
      compressor->accept();
    } else if (auto* progress = dynamic_cast<ExportProgressDialog*>(modal)) {
      progressSeen = true;
      // A picture of the dialog once it shows a frame, to look at.
      if (!progressKept && !progress->frameLabel()->text().startsWith("Frame 0 ")) {
        keepScreen("progress.png");
        progressKept = true;
      }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->text().toStdString());
      QAbstractButton* no = box->button(QMessageBox::No);
      if (no) {
        no->click();
      } else {
        box->accept();
      }
    }
  }

  QString videoPath_;
  QWidget* mainWindow_;
  QSize startSize_ = mainWindow_->size();
  QTimer timer_;
};

TEST(VideoExportDesktop, GenerateAviWritesThePresetsVideoWithProgressShown) {
  {
    QSettings settings("Local AppWizard-Generated Applications", "Vantorix");
    settings.setValue("Tip/StartUp", 1);
    settings.setValue("ShowDemo/Value", 2);
    settings.remove("Compressor");  // the dialog suggests uncompressed frames
  }
  static int argc = 1;
  static char name[] = "vantorix";
  static char* argv[] = {name, nullptr};
  CZentorApp app(argc, argv);
  ASSERT_TRUE(app.initInstance());
  ASSERT_TRUE(renderFrames(app, 5)) << "the view renders no frames";
  CZentorView* view = app.idleView();
  ASSERT_NE(view, nullptr);
  SceneState& scene = view->scene();
  // Two keys, as "+ Add Key" sets them: an eight-frame timeline.
  AddKey(scene, 0);
  scene.slots[0].position[0] += 40.0f;
  AddKey(scene, 8);

  const std::vector<QAction*> items = app.mainFrame()->commandActions(kCmdGenerateAvi);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front()->text(), "Generate Avi");
  EXPECT_TRUE(items.front()->isEnabled());
  items.front()->trigger();
  ASSERT_TRUE(renderFrames(app, 3));
  auto* desk = static_cast<QWidget*>(scene.view.videoClipDesk);
  ASSERT_NE(desk, nullptr) << "the frame makes the desk";
  EXPECT_TRUE(desk->isVisible());
  auto* vcd = desk->findChild<QRadioButton*>("1116");
  ASSERT_NE(vcd, nullptr);
  vcd->click();  // "VCD NTSC     352 X 240   (30 fps)"
  QCoreApplication::processEvents();
  keepScreen("desk.png");

  testing::ScratchFolder folder;
  const std::string path = folder.file("desktop.avi");
  const QSize windowBefore = app.mainFrame()->size();
  DialogAnswerer answerer(QString::fromStdString(path), app.mainFrame());
  auto* ok = desk->findChild<QPushButton*>(QString::number(kCmdGenerateAvi));
  ASSERT_NE(ok, nullptr);
  ok->click();  // the whole export runs inside this click

  EXPECT_TRUE(answerer.progressSeen);
  EXPECT_FALSE(answerer.mainWindowResized);
  EXPECT_EQ(app.mainFrame()->size(), windowBefore);
  EXPECT_EQ(answerer.messages,
            std::vector<std::string>{"Would You Like to View the Video to open the AVI in your "
                                     "default Media Player Software"});
  const testing::ProbedVideo v = testing::probeVideo(path);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.width, 352);
  EXPECT_EQ(v.height, 240);
  EXPECT_EQ(v.frameRate, "30/1");
  EXPECT_EQ(v.frames, 8);
  EXPECT_FALSE(desk->isVisible());
  EXPECT_TRUE(flagOff(scene.exportSettings.videoExporting));

  // The window's own frames go on at the window's size.
  ASSERT_TRUE(renderFrames(app, 3));
  EXPECT_EQ(view->frameTarget().width, scene.view.clientWidth);
}

}  // namespace
}  // namespace vantorix
