/*
 * Runs the screenshot commands over the shell and a render-and-read callback. `renderAndCapture`
 * renders a frame and crops it under the wait cursor. `saveScreenshot` hides the Keyframes dialog,
 * captures, asks for a file name and writes the BMP, and it shows the dialog again on each of its
 * four exits. `captureForClipboard` only captures and reports a failure.
 */
#include "export/ScreenshotCommands.h"

#include <cstring>

namespace vantorix {

namespace {

constexpr const char* kNoPictureText =
    "The picture could not be taken: the view cannot draw a frame right now.";

void reportNoPicture(Shell& shell) {
  showMessage(shell, kNoPictureText, kScreenshotCaption, MessageIcon::Error);
}

// Renders, reads and crops with the wait cursor on; false when there is no fresh picture.
bool renderAndCapture(Shell& shell, const RenderAndRead& renderAndRead, CapturedFrame& capture) {
  shell.setWaitCursor(true);
  RenderedFrame rendered;
  // Short-circuits so the crop runs only after a successful render; the cursor is reset whether or
  // not either step succeeds.
  const bool captured = renderAndRead(rendered) && captureFromRendered(rendered, capture);
  shell.setWaitCursor(false);
  return captured;
}

FileChooserRequest screenshotChooser() {
  FileChooserRequest request;
  request.title = kScreenshotChooserTitle;
  request.filter = kScreenshotFilter;
  request.defaultExtension = "bmp";
  request.save = true;
  return request;
}

void hideIfOpen(Shell& shell, WindowRef window) {
  if (window) shell.hideModeless(window);
}

void showIfOpen(Shell& shell, WindowRef window) {
  if (window) shell.showModeless(window);
}

}  // namespace

bool captureFromRendered(const RenderedFrame& rendered, CapturedFrame& capture) {
  if (rendered.width <= 0 || rendered.height <= 0) return false;
  const size_t rowBytes = static_cast<size_t>(rendered.width) * 3;
  if (rendered.bgr.size() != rowBytes * static_cast<size_t>(rendered.height)) return false;
  capture = makeCaptureFor(rendered.width, rendered.height);
  // Frames 1 to 3 pixels wide round down to width 0 and are refused.
  if (capture.width == 0) return false;
  const size_t keptBytes = static_cast<size_t>(capture.width) * 3;
  // Keeps the leftmost columns of each row in the same bottom-up order: a 1022-wide frame has
  // 3066-byte rows, of which 1020 * 3 = 3060 bytes are kept, dropping the last two pixels.
  for (int row = 0; row < capture.height; ++row) {
    std::memcpy(capture.bgr.data() + row * keptBytes, rendered.bgr.data() + row * rowBytes,
                keptBytes);
  }
  return true;
}

ScreenshotOutcome saveScreenshot(Shell& shell, WindowRef& keyframesDialog,
                                 const RenderAndRead& renderAndRead) {
  // The Keyframes dialog steps aside while the picture is taken and a name is chosen, and
  // comes back on every way out.
  hideIfOpen(shell, keyframesDialog);
  CapturedFrame capture;
  if (!renderAndCapture(shell, renderAndRead, capture)) {
    showIfOpen(shell, keyframesDialog);
    reportNoPicture(shell);
    return ScreenshotOutcome::NoPicture;
  }

  // `keyframesDialog` is a reference and is read again after this modal chooser, so a dialog
  // closed in the meantime is not shown again.
  const FileChooserAnswer answer = shell.chooseFile(screenshotChooser());
  // An empty file name is treated like a cancel: nothing is written and nothing is reported.
  if (!answer.accepted || answer.fileName.empty()) {
    showIfOpen(shell, keyframesDialog);
    return ScreenshotOutcome::Cancelled;
  }

  shell.setWaitCursor(true);
  std::string error;
  const bool saved = saveBmpFile(answer.fileName, capture, &error);
  // The dialog comes back before any error box, so it returns whether or not the save succeeded.
  showIfOpen(shell, keyframesDialog);
  shell.setWaitCursor(false);
  if (!saved) {
    showMessage(shell, "The screenshot could not be saved.\n\n" + error, kScreenshotCaption,
                MessageIcon::Error);
    return ScreenshotOutcome::WriteFailed;
  }
  return ScreenshotOutcome::Saved;
}

bool captureForClipboard(Shell& shell, const RenderAndRead& renderAndRead, CapturedFrame& capture) {
  if (renderAndCapture(shell, renderAndRead, capture)) return true;
  reportNoPicture(shell);
  return false;
}

}  // namespace vantorix
