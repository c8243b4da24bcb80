#include "export/ViewVideoExport.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/PageConventions.h"
#include "app/QtShell.h"
#include "effects/EffectsRuntime.h"
#include "export/CompressorDialog.h"
#include "export/ExportProgressDialog.h"
#include "export/VideoClipDesk.h"
#include "export/VideoExport.h"
#include "frame/FramePipeline.h"
#include "render/FrameContext.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The export as the desktop runs it: frames in the view's context, progress in a modal dialog
// whose events are served between frames.
class ViewExportHost : public VideoExportHost {
 public:
  explicit ViewExportHost(CZentorView& view) : view_(view), chooser_(view.window()) {}

  SceneState& scene() override { return view_.scene(); }
  Shell& shell() override { return view_.shell(); }
  CompressorChooser& compressorChooser() override { return chooser_; }

  bool makeContextCurrent() override {
    return view_.scene().view.renderContext && view_.makeCurrent();
  }

  void completeFrameContext(FrameContext& frame) override {
    frame.store = &view_.modelStore();
    frame.shapes = &view_.collisionShapes();
    EffectsRuntime& effects = view_.effectsRuntime();
    frame.effectsRuntime = &effects;
    // While frames are written the trail keeps to the video's time, as `vantorix render` does,
    // however long a frame takes to draw.
    const int rate = frame.scene.exportSettings.videoFrameRate;
    if (rate > 0) effects.trailClock.secondsPerFrame = 1.0 / rate;
  }

  void renderFrame(FrameContext& frame) override { vantorix::renderFrame(frame); }

  void framesBegin(int frames, int width, int height) override {
    progress_ = std::make_unique<ExportProgressDialog>(frames, width, height, view_.window());
    progress_->show();
    serveEvents();
  }

  bool frameWritten(const FrameLoopStep& step, const std::vector<uint8_t>& bgr) override {
    if (!progress_) return true;
    const bool preview = !flagOn(view_.scene().exportSettings.videoDisplayOff);
    progress_->showFrame(step.writtenSoFar + step.failedSoFar, bgr, preview);
    serveEvents();
    return !progress_->cancelRequested();
  }

  void framesEnd() override {
    progress_.reset();
    view_.effectsRuntime().trailClock.secondsPerFrame = 0.0;  // the window's wall clock again
    view_.restoreContext();
  }

 private:
  // Paints the progress dialog and takes its "Cancel"; the dialog's painting may leave
  // another context current.
  void serveEvents() {
    QCoreApplication::processEvents();
    makeContextCurrent();
  }

  CZentorView& view_;
  QtCompressorChooser chooser_;
  std::unique_ptr<ExportProgressDialog> progress_;
};

DeckContext deskContext(QtShell& shell) {
  DeckContext context;
  context.shell = &shell;
  context.sceneOf = []() -> SceneState* {
    CZentorView* view = activeSceneView();
    return view ? &view->scene() : nullptr;
  };
  return context;
}

}  // namespace

VideoExportOutcome runGenerateAvi(CZentorView& view) {
  ViewExportHost host(view);
  return GenerateAvi(host);
}

void registerVideoExport(QtShell& shell, CMainFrame& frame) {
  // A request makes a new desk; the one before it was closed and only hidden, so it goes.
  auto lastDesk = std::make_shared<QPointer<VideoClipDesk>>();
  shell.registerModeless(ModelessWindow::VideoClipDesk, [&shell, &frame, lastDesk]() -> QWidget* {
    if (*lastDesk) (*lastDesk)->deleteLater();
    auto* desk = new VideoClipDesk(
        deskContext(shell), [&frame](int command) { frame.runCommand(command); },
        activeSceneView());
    *lastDesk = desk;
    return desk;
  });
  frame.setCommandHandler(kCmdGenerateAvi, [] {
    if (CZentorView* view = activeSceneView()) runGenerateAvi(*view);
  });
}

}  // namespace vantorix
