// The window side of the screenshot commands: what the clipboard gets, and a capture that is
// the frame just rendered in a real scene view (when the platform offers OpenGL).
#include "export/ViewCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>

#include "VideoProbe.h"
#include "platform/HeadlessShell.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

std::vector<uint8_t> bytesOf(const QByteArray& array) {
  return std::vector<uint8_t>(array.begin(), array.end());
}

CapturedFrame redOverBlue(int width, int height) {
  CapturedFrame frame = makeCaptureFor(width, height);
  frame.bgr = testing::redOverBlueFrame(frame.width, frame.height);
  return frame;
}

class ViewCaptureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "export_capture_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

TEST_F(ViewCaptureTest, ClipboardHoldsThePictureTheBmpFileAndTheBareDib) {
  const CapturedFrame capture = redOverBlue(8, 4);
  QGuiApplication::clipboard()->setMimeData(clipboardMimeData(capture));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);

  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(8, 4));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));  // top row first: red
  EXPECT_EQ(image.pixelColor(7, 3), QColor(0, 0, 255));

  EXPECT_EQ(bytesOf(data->data(QStringLiteral("image/bmp"))), bmpFileBytes(capture));
  const std::vector<uint8_t> dib = bytesOf(data->data(QString::fromLatin1(kDibMimeType)));
  EXPECT_EQ(dib, dibBlockBytes(capture));
  ASSERT_GE(dib.size(), 40u);
  EXPECT_EQ(dib[0], 40);  // the info header, no "BM" file header
}

TEST_F(ViewCaptureTest, AViewThatCannotRenderLeavesTheClipboardAsItWas) {
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  HeadlessShell shell;
  CZentorView view(shell);  // never shown: no context, no frame
  runCopyImageToClipboard(view);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  ASSERT_EQ(shell.messages.size(), 1u);

  runSaveScreenshot(view);
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_EQ(shell.messages.size(), 2u);
}

// Lets Qt create the view's context; false when none came.
bool waitFor(const bool& ready) {
  QElapsedTimer waited;
  waited.start();
  while (!ready && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return ready;
}

// Sets the view's background colour the way the palette command does (0x00BBGGRR).
void setBackground(CZentorView& view, HeadlessShell& shell, uint32_t colour) {
  shell.colourAnswers.push_back({true, colour});
  view.chooseBackgroundColour();
}

TEST_F(ViewCaptureTest, CaptureIsTheFrameJustRendered) {
  // Qt's offscreen platform makes the view no OpenGL context; the build runs this case once
  // more under Xvfb.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    GTEST_SKIP() << "needs a display with OpenGL";
  }
  HeadlessShell shell;
  CZentorView view(shell);
  bool ready = false;
  QObject::connect(&view, &CZentorView::contextReady, [&ready] { ready = true; });
  view.resize(643, 120);
  view.show();
  if (!waitFor(ready)) VANTORIX_NO_GL("no OpenGL on this platform");
  view.scene().environment.skyBoxOn = 0.0f;

  const struct {
    const char* name;
    uint32_t colour;  // 0x00BBGGRR
    int r, g, b;
  } cases[] = {{"red", 0x000000FF, 255, 0, 0}, {"blue", 0x00FF0000, 0, 0, 255}};
  for (const auto& c : cases) {
    setBackground(view, shell, c.colour);
    // No event processing in between: the window never presented this colour.
    RenderedFrame rendered;
    ASSERT_TRUE(renderAndReadView(view, rendered)) << c.name;
    CapturedFrame capture;
    ASSERT_TRUE(captureFromRendered(rendered, capture)) << c.name;
    const int fullWidth = static_cast<int>(643 * view.devicePixelRatioF());
    EXPECT_EQ(capture.width, fullWidth & ~3) << c.name;
    const QImage image = uprightImage(capture);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(c.r, c.g, c.b)) << c.name;
    EXPECT_EQ(image.pixelColor(capture.width - 1, capture.height - 1), QColor(c.r, c.g, c.b))
        << c.name;
  }
}

}  // namespace
}  // namespace vantorix
