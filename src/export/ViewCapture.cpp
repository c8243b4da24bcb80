/*
 * Renders one frame in the scene view, reads its pixels back, and hands them to the screenshot and
 * clipboard commands. renderAndReadFrom wraps renderAndReadView as the RenderAndRead callback
 * those commands call. For the clipboard, clipboardMimeData offers the capture in three forms at
 * once.
 */
#include "export/ViewCapture.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>

#include "render/ZentorView.h"
#include "scene/SceneState.h"

namespace vantorix {

namespace {

QByteArray toByteArray(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// The lambda holds the view by reference, so it is only valid while the view lives; both commands
// use it only within their own call.
RenderAndRead renderAndReadFrom(CZentorView& view) {
  return [&view](RenderedFrame& out) { return renderAndReadView(view, out); };
}

}  // namespace

bool renderAndReadView(CZentorView& view, RenderedFrame& out) {
  // renderOneFrame quietly does nothing in these cases; reading then would hand back an
  // older picture.
  if (view.frameInProgress() || !view.isVisible() || !view.scene().view.renderContext) {
    return false;
  }
  view.renderOneFrame();
  out.width = view.scene().view.clientWidth;
  out.height = view.scene().view.clientHeight;
  out.bgr = view.readFinishedFrame();
  return true;
}

QImage uprightImage(const CapturedFrame& capture) {
  QImage image(capture.width, capture.height, QImage::Format_BGR888);
  const size_t rowBytes = static_cast<size_t>(capture.width) * 3;
  for (int y = 0; y < capture.height; ++y) {
    // Captured rows run bottom row first, so image row y takes source row height-1-y; with height
    // 4, row 0 comes from source row 3.
    const size_t sourceRow = static_cast<size_t>(capture.height - 1 - y);
    std::memcpy(image.scanLine(y), capture.bgr.data() + sourceRow * rowBytes, rowBytes);
  }
  return image;
}

QMimeData* clipboardMimeData(const CapturedFrame& capture) {
  // QClipboard::setMimeData takes ownership of this object.
  auto* data = new QMimeData;
  data->setImageData(uprightImage(capture));
  data->setData(QStringLiteral("image/bmp"), toByteArray(bmpFileBytes(capture)));
  data->setData(QString::fromLatin1(kDibMimeType), toByteArray(dibBlockBytes(capture)));
  return data;
}

void runSaveScreenshot(CZentorView& view) {
  saveScreenshot(view.shell(), view.scene().view.keyframesDialog, renderAndReadFrom(view));
}

void runCopyImageToClipboard(CZentorView& view) {
  CapturedFrame capture;
  // A failed capture leaves the clipboard as it was.
  if (!captureForClipboard(view.shell(), renderAndReadFrom(view), capture)) return;
  QGuiApplication::clipboard()->setMimeData(clipboardMimeData(capture));
}

}  // namespace vantorix
