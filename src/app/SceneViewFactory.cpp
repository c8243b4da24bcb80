/*
 * Builds the scene view and routes the main frame's view commands to whichever view is active when
 * a command runs. createSceneView sizes the view for a bench run, makes the shell restore the
 * view's context after modal dialogs, and hands the view to the application once its GL context
 * exists. connectViewCommands registers handlers that each look up the active view at call time
 * and do nothing when there is none. The deck and the dialogs it opens reach the view through a
 * DeckContext whose callbacks do the same lookup, and the material list sinks write to the newest
 * deck's pages.
 */
#include "app/SceneViewFactory.h"

#include <QPointer>

#include "animation/CameraControlDialog.h"
#include "animation/KeyframesDialog.h"
#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/ControlDeck.h"
#include "app/MainFrame.h"
#include "app/QtShell.h"
#include "app/ZentorApp.h"
#include "export/ViewCapture.h"
#include "export/ViewVideoExport.h"
#include "models/AddModelPartDialog.h"
#include "models/ModelPage.h"
#include "persistence/SceneCommands.h"
#include "persistence/SettingsDialog.h"
#include "render/ZentorView.h"

QWidget* createSceneView(vantorix::QtShell& shell, CZentorApp& app, QWidget* parent) {
  auto* view = new CZentorView(shell, parent);
  view->setStartUpSceneFile(app.startUpSceneFile());
  const vantorix::BenchRun& bench = app.benchRun();
  // A positive bench width fixes the view at the bench's width and height; otherwise the size is
  // left alone.
  if (bench.width > 0) view->setFixedSize(bench.width, bench.height);
  // A modal dialog leaves its own context current; the next frame needs the scene's.
  shell.afterModal = [guarded = QPointer<CZentorView>(view)] {
    if (guarded) guarded->restoreContext();
  };
  // With the app as the connection's context, the lambda's captured reference is not used after
  // the app is destroyed.
  QObject::connect(view, &CZentorView::contextReady, &app,
                   [&app](CZentorView* ready) { app.setIdleView(ready); });
  return view;
}

namespace {

// What the deck and the dialogs it opens reach the active view through.
vantorix::DeckContext activeViewContext(vantorix::QtShell& shell) {
  vantorix::DeckContext context;
  context.shell = &shell;
  // Looked up on every call rather than captured, so the deck follows whichever view is active;
  // null when no view is.
  context.sceneOf = []() -> vantorix::SceneState* {
    CZentorView* view = activeSceneView();
    return view ? &view->scene() : nullptr;
  };
  // Without an active view the work is skipped; otherwise the view's context is made current
  // before the work touches its scene, models or GL resources.
  context.withRenderingContext = [](const vantorix::DeckContext::RenderingWork& work) {
    CZentorView* view = activeSceneView();
    if (!view) return;
    view->restoreContext();
    work(view->scene(), view->modelStore(), view->shell());
  };
  return context;
}

}  // namespace

void connectViewCommands(CMainFrame& frame, vantorix::QtShell& shell) {
  frame.setCommandHandler(vantorix::kCmdBackgroundColour, [] {
    if (CZentorView* view = activeSceneView()) view->chooseBackgroundColour();
  });
  frame.setCommandHandler(vantorix::kCmdOpenSequences, [] {
    CZentorView* view = activeSceneView();
    if (!view) return;
    // Reloading models and textures needs the scene's context.
    view->restoreContext();
    vantorix::StoreAssetReloader reloader(view->scene(), view->modelStore(), view->shell());
    vantorix::OpenScene(view->scene(), view->shell(), reloader);
    vantorix::refreshOpenControlDecks();
  });
  frame.setCommandHandler(vantorix::kCmdSaveSequences, [] {
    if (CZentorView* view = activeSceneView()) vantorix::SaveScene(view->scene(), view->shell());
  });
  frame.setCommandHandler(vantorix::kCmdSaveScreenshot, [] {
    if (CZentorView* view = activeSceneView()) vantorix::runSaveScreenshot(*view);
  });
  frame.setCommandHandler(vantorix::kCmdCopyImage, [] {
    if (CZentorView* view = activeSceneView()) vantorix::runCopyImageToClipboard(*view);
  });
  frame.setCommandHandler(vantorix::kCmdControlDeck, [&shell] {
    // The newest deck is the one the frame hides and shows around its file choosers.
    if (vantorix::CMySheet* deck = vantorix::openControlDeck(activeViewContext(shell)))
      shell.controlDeck = deck;
  });
  // Material names reach the newest deck's page of the slot.
  auto modelPageOf = [&shell](int slot) -> vantorix::ModelPage* {
    // A null deck or one of another type gives null, as does a slot outside the deck's pages, so
    // the sinks drop names nobody can show.
    auto* deck = dynamic_cast<vantorix::CMySheet*>(shell.controlDeck.data());
    if (!deck || slot < 0 || slot >= deck->pageCount()) return nullptr;
    return dynamic_cast<vantorix::ModelPage*>(deck->page(slot));
  };
  shell.materialListClearSink = [modelPageOf](int slot) {
    if (vantorix::ModelPage* page = modelPageOf(slot)) page->clearMaterials();
  };
  shell.materialListSink = [modelPageOf](int slot, const std::string& name) {
    if (vantorix::ModelPage* page = modelPageOf(slot))
      page->appendMaterial(QString::fromStdString(name));
  };
  // "Add Model Part" windows have no owner: they stay up while the deck comes and goes.
  shell.registerModeless(vantorix::ModelessWindow::AddModelPart, [&shell]() -> QWidget* {
    // Each request builds a new dialog with its own DeckContext, which finds the active view when
    // used, not when created.
    return new vantorix::AddModelPartDialog(activeViewContext(shell));
  });
  vantorix::registerKeyframesDialog(shell, frame);
  vantorix::registerCameraRecording(shell, frame);
  vantorix::registerVideoExport(shell, frame);
  vantorix::registerSceneSettingsCommands(shell, frame);
}
