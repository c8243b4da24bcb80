/*
 * Drives one frame: a prologue of housekeeping on the scene's view state, the anti-aliasing pass
 * loop that runs the stage table for the main pass, an epilogue of replays and effects, and then
 * the resolve of the frame target. Request flags on the view are read here and set back to off
 * once served, so each request acts on one frame only. When timelinePlaying is set, the epilogue
 * calls renderTimelineFrame, which runs the same pass loop with the timeline stage kind and then
 * advances the timeline.
 */
#include "frame/FramePipeline.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "animation/CameraRecording.h"
#include "animation/Flight.h"
#include "animation/Timeline.h"
#include "effects/Bullets.h"
#include "effects/Particles.h"
#include "export/ExportStages.h"
#include "frame/FrameStages.h"
#include "models/ModelSlotDrawing.h"
#include "persistence/PersistenceStages.h"
#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/GlSupport.h"
#include "render/Navigation.h"
#include "render/PassLoop.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

// The shortest gap between paced frames. If 4 ms have passed since the last paced frame, paceFrame
// sleeps the remaining 6 ms; if 12 ms have passed, it does not sleep.
constexpr auto kFramePacing = std::chrono::milliseconds(10);

void reproject(FrameContext& frame) {
  ViewWindow& view = frame.scene.view;
  // Each request re-applies the projection for the current client size and is then lowered, so it
  // takes effect on one frame.
  if (flagOn(view.reprojectRequest)) {
    applyProjection(view, view.clientWidth, view.clientHeight);
    view.reprojectRequest = kFlagOff;
  }
  if (flagOn(view.nearPlaneRequest)) {
    applyProjection(view, view.clientWidth, view.clientHeight);
    view.nearPlaneRequest = kFlagOff;
  }
}

void createKeyframesDialogOnFirstFrame(FrameContext& frame) {
  ViewWindow& view = frame.scene.view;
  if (flagOff(view.keyframesDialogCreated)) {
    traceStage(frame, "createKeyframesDialog");
    view.keyframesDialog = frame.shell.createModeless(ModelessWindow::KeyframesDialog);
  }
  // The flag is set on every frame, so the dialog is created only on the first frame that finds it
  // off.
  view.keyframesDialogCreated = kFlagOn;
}

// Terrain multitexturing needs the ARB entry points; without them the program cannot go on.
void checkMultitexture(FrameContext& frame) {
  ViewWindow& view = frame.scene.view;
  if (flagOn(frame.scene.environment.multitextureOn)) {
    view.multitextureReady = kFlagOn;
  } else if (flagOff(frame.scene.environment.multitextureOn)) {
    view.multitextureReady = kFlagOff;
  }
  // Missing entry points stop the program only while multitexturing is wanted.
  if (flagOn(view.multitextureReady) && !multitextureEntryPointsPresent()) {
    frame.shell.postQuit();
  }
}

void chooseAntiAliasPasses(ViewWindow& view) {
  if (flagOn(view.antiAliasOn)) {
    view.antiAliasPasses = view.antiAliasSamples;
  } else if (flagOff(view.antiAliasOn)) {
    view.antiAliasPasses = 1;
  }
  // Clamped to 1..kJitterEntries: a zero or negative sample count still draws one pass, and a
  // large one never indexes past the jitter table.
  if (view.antiAliasPasses < 1) view.antiAliasPasses = 1;
  if (view.antiAliasPasses > kJitterEntries) view.antiAliasPasses = kJitterEntries;
}

// The target's own buffers say whether this frame is multisampled.
bool multisampled(const FrameContext& frame) {
  return frame.target.samples > 0;
}

void paceFrame(FrameContext& frame) {
  if (!frame.pacing) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration wait = kFramePacing;
  // With no stored time, or a default-constructed one, the full 10 ms is waited. The stored time
  // is refreshed after the sleep, so the next gap is measured from here.
  if (frame.pacedSince && *frame.pacedSince != Clock::time_point{}) {
    wait = std::max(Clock::duration::zero(), kFramePacing - (Clock::now() - *frame.pacedSince));
  }
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
  if (frame.pacedSince) *frame.pacedSince = Clock::now();
}

void runPrologue(FrameContext& frame) {
  reproject(frame);
  paceFrame(frame);
  createKeyframesDialogOnFirstFrame(frame);
  checkMultitexture(frame);
  runStartupWarmUp(frame.scene);
  ServeSequenceRequest(frame);
  serveVideoClipDeskRequest(frame);
  // Multisampling is switched on only for a multisampled target, and the epilogue switches it off
  // again.
  if (multisampled(frame)) glEnable(GL_MULTISAMPLE);
  chooseAntiAliasPasses(frame.scene.view);
}

void runEpilogue(FrameContext& frame) {
  SceneState& scene = frame.scene;
  replayMotionTracks(frame);
  if (flagOn(scene.effects.bulletsOn)) runBulletPass(frame);
  serveBulletModelRequests(frame);
  keepShotBooks(frame);
  if (flagOn(scene.effects.bulletsOn)) endFlightsWithFullShotTracks(scene);
  // The timeline frame and the particles never both run: the timeline frame draws its own
  // particles.
  if (scene.timelinePlaying) {
    renderTimelineFrame(frame);
  } else {
    drawParticleSystems(frame);
    serveParticleTextureRequest(frame);
  }
  navigateKeyboard(frame);
  serveFlightRecordingControls(frame);
  cameraFrameEnd(frame);
  if (multisampled(frame)) glDisable(GL_MULTISAMPLE);
}

}  // namespace

void renderFrame(FrameContext& frame) {
  runPrologue(frame);
  runPassLoop(frame, [](FrameContext& f) { runFrameStages(f, PassKind::Main); });
  runEpilogue(frame);
  // Resolving comes last, after the epilogue has drawn into the target.
  resolveFrameTarget(frame.target);
}

void renderTimelineFrame(FrameContext& frame) {
  traceStage(frame, "timelineFrame");
  SceneState& scene = frame.scene;
  // The values are applied before the pass loop, so every timeline stage draws the interpolated
  // scene of this frame.
  ApplyTimelineFrame(scene, scene.keyframes.currentFrame, true);
  ChainTimeline(scene);
  runPassLoop(frame, [](FrameContext& f) { runFrameStages(f, PassKind::Timeline); });
  runTimelineBulletPass(frame);
  drawParticleSystems(frame);
  // The timeline is advanced only after everything is drawn, so the next call shows the next
  // frame.
  AdvanceTimeline(scene);
}

}  // namespace vantorix
