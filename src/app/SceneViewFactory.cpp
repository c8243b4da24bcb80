#include "app/SceneViewFactory.h"

#include <QPointer>

#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/ZentorApp.h"
#include "render/ZentorView.h"

QWidget* createSceneView(vantorix::QtShell& shell, CZentorApp& app, QWidget* parent) {
  auto* view = new CZentorView(shell, parent);
  // A modal dialog leaves its own context current; the next frame needs the scene's.
  shell.afterModal = [guarded = QPointer<CZentorView>(view)] {
    if (guarded) guarded->restoreContext();
  };
  QObject::connect(view, &CZentorView::contextReady, &app,
                   [&app](CZentorView* ready) { app.setIdleView(ready); });
  return view;
}

void connectViewCommands(CMainFrame& frame) {
  frame.setCommandHandler(vantorix::kCmdBackgroundColour, [] {
    if (CZentorView* view = activeSceneView()) view->chooseBackgroundColour();
  });
}
