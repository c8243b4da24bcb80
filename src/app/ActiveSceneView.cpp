/*
 * Finds the scene view through a main-frame pointer that setActiveMainFrame sets.
 */
#include "app/ActiveSceneView.h"

#include <QPointer>

#include "app/MainFrame.h"
#include "render/ZentorView.h"

namespace {
// QPointer turns null once the frame is destroyed, so no stale frame is reached.
QPointer<CMainFrame> mainFrame;
}

CZentorView* activeSceneView() {
  return mainFrame ? qobject_cast<CZentorView*>(mainFrame->centralWidget()) : nullptr;
}

void setActiveMainFrame(CMainFrame* frame) {
  mainFrame = frame;
}
