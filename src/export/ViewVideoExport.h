// ViewVideoExport: the desktop side of "Generate Avi": the video export of the scene view,
// with the view's GL context, the compressor dialog and the progress dialog, and the
// registration of the "Video Clip Desk" and of command 32771 with the main frame.
#pragma once

class CMainFrame;
class CZentorView;

namespace vantorix {

class QtShell;
struct VideoExportOutcome;

// Runs "Generate Avi" on the view's scene. The frames go into a frame target of their own in
// the view's context; the window and its size stay as they are.
VideoExportOutcome runGenerateAvi(CZentorView& view);

// Registers the desk's factory with the shell (a desk belongs to the active view) and
// command 32771 ("Generate Avi", the Keyframes dialog's "Export Video", the desk's "OK").
void registerVideoExport(QtShell& shell, CMainFrame& frame);

}  // namespace vantorix
