/*
 * Per-frame stage that makes the Video Clip Desk when its request is pending and hides it while a
 * video export is in progress.
 */
#include "export/ExportStages.h"

#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void serveVideoClipDeskRequest(FrameContext& frame) {
  traceStage(frame, "videoDeskRequest");
  ExportSettings& video = frame.scene.exportSettings;
  ViewWindow& view = frame.scene.view;
  if (takeRequest(video.videoDeskRequest)) {
    view.videoClipDesk = frame.shell.createModeless(ModelessWindow::VideoClipDesk);
    video.videoDeskOpen = kFlagOn;
  }
  // Runs on every frame while the exporting flag is on; nothing here shows the desk again
  // afterwards.
  if (flagOn(video.videoExporting) && view.videoClipDesk)
    frame.shell.hideModeless(view.videoClipDesk);
}

}  // namespace vantorix
