// The real program under Xvfb: open the "Control Deck", pick "Star Ship" in Model 1's combo,
// move slider 1 in "Pan and Zoom X,Y,Z" mode, and see the frame change. The frames and a
// picture of the screen are kept in test-artefacts/DeckCompose/ to look at.
//
// The executable sits in the build folder, beside the catalogue, so the program finds its
// models as the installed one does. Settings live in a private folder the test names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Commands.h"
#include "app/ControlDeck.h"
#include "app/MainFrame.h"
#include "app/ZentorApp.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"
#include "support/FrameArtefacts.h"

namespace vantorix {
namespace {

// Runs the event loop until `frames` more frames were rendered (or 60 s went by).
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

// The control with the given number on a page window.
template <typename Widget>
Widget* control(QWidget* page, int number) {
  return page ? page->findChild<Widget*>(QString::number(number)) : nullptr;
}

RgbImage finishedFrame(CZentorView& view) {
  const FrameTarget& size = view.frameTarget();
  return uprightRgb(view.readFinishedFrame(), size.width, size.height);
}

// Share of pixels whose colour differs by more than a little.
double changedShare(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1.0;
  size_t changed = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
            std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
    if (d > 24) ++changed;
  }
  return double(changed) / double(a.rgb.size() / 3);
}

void keep(const std::filesystem::path& folder, const char* name, const RgbImage& image) {
  std::string error;
  EXPECT_TRUE(writePng(folder / name, image, error)) << error;
}

void keepScreen(const std::filesystem::path& folder, const char* name) {
  std::filesystem::create_directories(folder);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(QString::fromStdString((folder / name).string()));
}

TEST(DeckCompose, StarShipPickedAndPannedFromModelOnesPage) {
  // No tip of the day and no demo: the test drives the scene alone.
  {
    QSettings settings("Local AppWizard-Generated Applications", "Vantorix");
    settings.setValue("Tip/StartUp", 1);
    settings.setValue("ShowDemo/Value", 2);
  }
  static int argc = 1;
  static char name[] = "vantorix";
  static char* argv[] = {name, nullptr};
  CZentorApp app(argc, argv);
  ASSERT_TRUE(app.initInstance());
  ASSERT_TRUE(renderFrames(app, 5)) << "the view renders no frames";
  CZentorView* view = app.idleView();
  ASSERT_NE(view, nullptr);
  const std::filesystem::path folder = artefactFolder();

  app.mainFrame()->runCommand(kCmdControlDeck);
  QCoreApplication::processEvents();
  auto* deck = static_cast<CMySheet*>(view->scene().view.controlDeck);
  ASSERT_NE(deck, nullptr);
  deck->tabs()->setCurrentIndex(0);
  QWidget* page = deck->page(0)->window();
  ASSERT_NE(page, nullptr);

  auto* combo = control<QComboBox>(page, 1004);
  ASSERT_NE(combo, nullptr);
  const int starShip = combo->findText("Star Ship");
  ASSERT_EQ(starShip, 1);
  combo->setCurrentIndex(starShip);
  Q_EMIT combo->activated(starShip);
  ASSERT_TRUE(renderFrames(app, 3));
  EXPECT_EQ(view->scene().slots[0].modelPath, "Models/1701D3DS.3ds");
  const RgbImage before = finishedFrame(*view);
  keep(folder, "1-star-ship.png", before);
  keepScreen(folder, "1-screen.png");

  auto* panAndZoom = control<QRadioButton>(page, 1044);
  auto* slider1 = control<QSlider>(page, 1040);
  ASSERT_NE(panAndZoom, nullptr);
  ASSERT_NE(slider1, nullptr);
  panAndZoom->click();
  const float x = view->scene().slots[0].position[0];
  slider1->setValue(slider1->value() + 40);
  EXPECT_FLOAT_EQ(view->scene().slots[0].position[0], x + 40);
  ASSERT_TRUE(renderFrames(app, 3));
  const RgbImage after = finishedFrame(*view);
  keep(folder, "2-panned.png", after);
  keepScreen(folder, "2-screen.png");

  EXPECT_GT(changedShare(before, after), 0.01) << "the frame did not change; see " << folder;

  // A picture of every page as the user first sees it, to look at.
  for (int tab = 0; tab < deck->tabs()->count(); ++tab) {
    deck->tabs()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    const QString picture = QString::fromStdString(folder.string()) +
                            QStringLiteral("/page-%1.png").arg(tab + 1, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(deck->grab().save(picture)) << picture.toStdString();
  }
  delete deck;
}

}  // namespace
}  // namespace vantorix
