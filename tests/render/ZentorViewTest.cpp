// The view's own child window: the keys, focus and mouse it receives reach the view's
// navigation; a platform with no OpenGL neither crashes nor renders; and (on an X server)
// every frame rendered reaches the screen at the view's size, after resizes too.
#include "render/ZentorView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

class ZentorViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "render_view_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

// Serves events until `done` or 10 s went by.
bool serveUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// The window the view draws into: the one OpenGL window of the test.
QWindow* viewWindow() {
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->surfaceType() == QSurface::OpenGLSurface) return window;
  return nullptr;
}

void send(QWindow* window, QEvent&& event) {
  QCoreApplication::sendEvent(window, &event);
}

QMouseEvent mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QMouseEvent(type, at, at, button, held, modifiers);
}

TEST_F(ZentorViewTest, AClickInItsWindowTakesTheFocusAndTheMouseDrivesTheNavigation) {
  HeadlessShell shell;
  QWidget host;  // the main window's part: another widget holds the focus first
  auto* other = new QLineEdit(&host);
  // Input needs neither a context nor a shown window; the host owns the view.
  CZentorView& view = *new CZentorView(shell, &host);
  other->setFocus();
  ASSERT_EQ(host.focusWidget(), other);
  QWindow* window = viewWindow();
  ASSERT_NE(window, nullptr);

  // The child window never takes the keyboard itself: a click there focuses the view.
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  send(window, mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton));
  send(window, mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton));
  ASSERT_EQ(host.focusWidget(), &view);

  const struct {
    const char* name;
    Qt::Key key;
    int virtualKey;
  } flightKeys[] = {{"left", Qt::Key_Left, keys::kLeft},
                    {"up", Qt::Key_Up, keys::kUp},
                    {"space", Qt::Key_Space, keys::kSpace},
                    {"F", Qt::Key_F, 'F'}};
  for (const auto& k : flightKeys) {
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
    QCoreApplication::sendEvent(host.focusWidget(), &press);
    EXPECT_TRUE(shell.keyDown(k.virtualKey)) << k.name;
    QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier);
    QCoreApplication::sendEvent(host.focusWidget(), &release);
    EXPECT_FALSE(shell.keyDown(k.virtualKey)) << k.name;
  }

  // Keys held when the view loses the focus are let go.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &up);
  QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(&view, &focusOut);
  EXPECT_FALSE(shell.keyDown(keys::kUp));

  // A left drag turns the camera; the positions are the window's, in device pixels.
  const qreal ratio = view.devicePixelRatioF();
  CameraNavigation& nav = view.scene().navigation;
  nav.mouseHeadingInput = 0.0f;
  send(window, mouse(QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton));
  EXPECT_EQ(nav.dragging, 1);
  EXPECT_EQ(nav.lastMouseX, static_cast<int>(20 * ratio));
  EXPECT_EQ(nav.lastMouseY, static_cast<int>(30 * ratio));
  send(window, mouse(QEvent::MouseMove, {60, 30}, Qt::NoButton, Qt::LeftButton));
  EXPECT_GT(nav.mouseHeadingInput, 0.0f);
  send(window, mouse(QEvent::MouseButtonRelease, {60, 30}, Qt::LeftButton, Qt::NoButton));
  EXPECT_EQ(nav.dragging, 0);

  // Shift-drag with the right button held moves slot 1 in depth.
  const float depth = view.scene().slots[0].position[2];
  send(window, mouse(QEvent::MouseButtonPress, {20, 30}, Qt::RightButton, Qt::RightButton));
  EXPECT_EQ(nav.rightButtonDown, 1);
  send(window,
       mouse(QEvent::MouseMove, {40, 50}, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier));
  EXPECT_NE(view.scene().slots[0].position[2], depth);
  send(window, mouse(QEvent::MouseButtonRelease, {40, 50}, Qt::RightButton, Qt::NoButton));
  EXPECT_EQ(nav.rightButtonDown, 0);
}

TEST_F(ZentorViewTest, ShownWhereNoContextCanBeMadeItNeitherCrashesNorRenders) {
  HeadlessShell shell;
  CZentorView view(shell);
  bool ready = false;
  QObject::connect(&view, &CZentorView::contextReady, [&ready] { ready = true; });
  view.resize(200, 100);
  view.show();
  QWindow* window = viewWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(serveUntil([window] { return window->isExposed(); }));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();  // the set-up's turn

  EXPECT_FALSE(ready);
  EXPECT_EQ(view.scene().view.renderContext, nullptr);
  EXPECT_FALSE(view.renderOneFrame());
  EXPECT_FALSE(view.restoreContext());
  EXPECT_TRUE(view.readFinishedFrame().empty());
  EXPECT_EQ(view.framesShown(), 0);
  EXPECT_TRUE(shell.messages.empty());
}

// The colour of the screen at a point, as the X server holds it.
QColor screenColour(QPoint global) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

TEST_F(ZentorViewTest, EveryFrameReachesTheScreenAtTheViewsSizeOnScreen) {
  HeadlessShell shell;
  CZentorView view(shell);
  bool ready = false;
  QObject::connect(&view, &CZentorView::contextReady, [&ready] { ready = true; });
  view.move(40, 30);
  view.resize(320, 200);
  view.show();
  if (!serveUntil([&ready] { return ready; })) VANTORIX_NO_GL("no OpenGL on this platform");
  // Frames rendered before the server shows the window reach no screen and are not counted.
  QWindow* window = viewWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(serveUntil([window] { return window->isExposed(); }));
  view.scene().environment.skyBoxOn = 0.0f;

  const struct {
    const char* name;
    QSize size;
    uint32_t colour;  // 0x00BBGGRR
    QColor shown;
  } cases[] = {{"red at the first size", {320, 200}, 0x000000FF, QColor(255, 0, 0)},
               {"blue, grown", {401, 263}, 0x00FF0000, QColor(0, 0, 255)},
               {"green, shrunk", {150, 90}, 0x0000FF00, QColor(0, 255, 0)}};
  for (const auto& c : cases) {
    view.resize(c.size);
    shell.colourAnswers.push_back({true, c.colour});
    view.chooseBackgroundColour();
    const int shownBefore = view.framesShown();
    ASSERT_TRUE(view.renderOneFrame()) << c.name;
    EXPECT_EQ(view.framesShown(), shownBefore + 1) << c.name;
    const qreal ratio = view.devicePixelRatioF();
    EXPECT_EQ(view.frameTarget().width, static_cast<int>(c.size.width() * ratio)) << c.name;
    EXPECT_EQ(view.frameTarget().height, static_cast<int>(c.size.height() * ratio)) << c.name;
    EXPECT_EQ(view.scene().view.clientWidth, view.frameTarget().width) << c.name;

    // The server takes the new window size in its own time; frames go on until it shows.
    const QPoint corners[] = {{0, 0},
                              {c.size.width() - 1, 0},
                              {0, c.size.height() - 1},
                              {c.size.width() - 1, c.size.height() - 1}};
    const auto cornersShown = [&] {
      for (const QPoint& corner : corners)
        if (screenColour(view.mapToGlobal(corner)) != c.shown) return false;
      return true;
    };
    EXPECT_TRUE(serveUntil([&] { return view.renderOneFrame() && cornersShown(); })) << c.name;
    // Just outside the view is not the view's.
    EXPECT_NE(screenColour(view.mapToGlobal(QPoint(c.size.width(), c.size.height()))), c.shown)
        << c.name;
  }
}

// Closing the main window takes the child window's surface with it while a message may still
// be up in the middle of loading a scene; what follows still works on the scene's context.
TEST_F(ZentorViewTest, FramesAndReadBacksGoOnWhenTheWindowLosesItsSurfaceOnScreen) {
  HeadlessShell shell;
  CZentorView view(shell);
  bool ready = false;
  QObject::connect(&view, &CZentorView::contextReady, [&ready] { ready = true; });
  view.resize(160, 96);
  view.show();
  if (!serveUntil([&ready] { return ready; })) VANTORIX_NO_GL("no OpenGL on this platform");
  QWindow* window = viewWindow();
  ASSERT_NE(window, nullptr);
  view.scene().environment.skyBoxOn = 0.0f;
  shell.colourAnswers.push_back({true, 0x000000FF});  // red
  view.chooseBackgroundColour();

  window->destroy();
  ASSERT_EQ(window->handle(), nullptr);
  const int shown = view.framesShown();
  ASSERT_TRUE(view.restoreContext());
  ASSERT_TRUE(view.renderOneFrame());
  EXPECT_EQ(view.framesShown(), shown);  // nowhere to show it
  const std::vector<uint8_t> bgr = view.readFinishedFrame();
  ASSERT_EQ(bgr.size(), size_t(view.frameTarget().width) * view.frameTarget().height * 3);
  EXPECT_EQ(bgr[0], 0);  // blue, green, red of the first pixel
  EXPECT_EQ(bgr[1], 0);
  EXPECT_EQ(bgr[2], 255);
}

}  // namespace
}  // namespace vantorix
