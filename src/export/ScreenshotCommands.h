// Screenshot commands: "&Save Screenshot" (a BMP file) and "Copy Image to Clipboard".
//
// Both render one fresh frame and take the picture from that frame, never from what the
// window shows, so the picture is the scene as it stands when the command runs. The order of
// the steps lives here, free of Qt, over the shell and a callback that renders and reads:
//
//   save:  hide Keyframes dialog -> render + read -> ask for a name -> write -> show dialog
//   copy:  render + read (the Keyframes dialog stays)
//
// The window side (export/ViewCapture) supplies the callback over the view and puts the
// picture on the clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/Screenshot.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"

namespace vantorix {

// The finished frame as the frame target holds it: bottom-up BGR rows of its full width.
struct RenderedFrame {
  int width = 0;             // pixels
  int height = 0;            // pixels
  std::vector<uint8_t> bgr;  // width x height x 3 bytes, bottom row first
};

// Renders one frame and reads it back. Returns false when no fresh frame could be rendered
// (the view has no context yet, or a frame is still running); `out` is then unspecified.
using RenderAndRead = std::function<bool(RenderedFrame& out)>;

constexpr const char* kScreenshotChooserTitle = "Export Screenshot";
constexpr const char* kScreenshotFilter = "Export Bitmap (*.bmp)|*.*|All Files|*.*||";
constexpr const char* kScreenshotCaption = "Vantorix";

// The capture of a rendered frame: its leftmost columns up to a multiple of 4, all rows.
// False when the pixels do not match the frame's size or the frame is narrower than 4.
bool captureFromRendered(const RenderedFrame& rendered, CapturedFrame& capture);

enum class ScreenshotOutcome {
  Saved,
  Cancelled,    // the user cancelled the save dialog: nothing written, nothing reported
  NoPicture,    // no fresh frame could be rendered; reported
  WriteFailed,  // the file could not be written; reported, an older file there is kept
};

// Runs "&Save Screenshot". `keyframesDialog` is the scene's reference to the Keyframes
// dialog (null while closed); it is read again after the save dialog because the window may
// have gone meanwhile.
ScreenshotOutcome saveScreenshot(Shell& shell, WindowRef& keyframesDialog,
                                 const RenderAndRead& renderAndRead);

// The rendering half of "Copy Image to Clipboard". False (reported) when there is no
// picture; the caller then leaves the clipboard as it was.
bool captureForClipboard(Shell& shell, const RenderAndRead& renderAndRead, CapturedFrame& capture);

}  // namespace vantorix
