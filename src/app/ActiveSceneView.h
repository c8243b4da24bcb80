// activeSceneView: the way every page, dialog and command reaches the scene.
//
// Returns the scene view of the main frame, or null when there is no frame or its central
// widget is not a scene view; callers do nothing then.
#pragma once

class CMainFrame;
class CZentorView;

CZentorView* activeSceneView();

// The main frame of the program; set once it exists (null again when it goes).
void setActiveMainFrame(CMainFrame* frame);
