// ViewCapture: the window side of "&Save Screenshot" and "Copy Image to Clipboard".
//
// Renders one frame in the scene view and reads it from the view's frame target (the frame
// just drawn, never the picture the window presents), and puts a capture on the clipboard.
#pragma once

#include "export/ScreenshotCommands.h"

class CZentorView;
class QImage;
class QMimeData;

namespace vantorix {

// The clipboard type under which the bare device-independent bitmap (40-byte info header,
// then the pixels, no file header) is offered; on Windows it is the DIB clipboard format.
constexpr const char* kDibMimeType = "application/x-qt-windows-mime;value=\"DIB\"";

// Renders one frame in `view` and reads it back; false when the view cannot render now
// (no context yet, hidden, or a frame still running in a nested dialog).
bool renderAndReadView(CZentorView& view, RenderedFrame& out);

// The capture as an upright picture, top row first.
QImage uprightImage(const CapturedFrame& capture);

// What the clipboard gets: the picture (the desktop's own image formats), "image/bmp" with
// the bytes of the BMP file, and the bare DIB under kDibMimeType. The caller owns the result.
QMimeData* clipboardMimeData(const CapturedFrame& capture);

// Commands 57603 and 32775.
void runSaveScreenshot(CZentorView& view);
void runCopyImageToClipboard(CZentorView& view);

}  // namespace vantorix
