// The scene view as the main frame's central widget, wired to the application and frame.
#pragma once

class CMainFrame;
class CZentorApp;
class QWidget;

namespace vantorix {
class QtShell;
}

// Creates the view; once its GL context exists it becomes the application's idle view.
QWidget* createSceneView(vantorix::QtShell& shell, CZentorApp& app, QWidget* parent);

// Routes the view's own commands from the frame to it and registers the dialogs the frame
// creates on request.
void connectViewCommands(CMainFrame& frame, vantorix::QtShell& shell);
