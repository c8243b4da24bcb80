/*
 * Drives one frame through three phases over the shared scene state. A prologue settles
 * projection, pacing, the first-frame dialog, the multitexture check and the pass count. The pass
 * loop then runs drawMainPass once per anti-aliasing pass into the frame target. An epilogue of
 * updates runs once after the passes. Many stages read on/off switches through flagOn and flagOff
 * and serve file requests through serveFileRequest. Multisampling is enabled in the prologue and
 * disabled at the end of the epilogue, and renderFrame ends by resolving the target.
 */
#include "render/FramePipeline.h"

#include <GL/gl.h>

#include <chrono>
#include <thread>

#include "animation/AnimationStages.h"
#include "effects/EffectStages.h"
#include "environment/EnvironmentStages.h"
#include "export/ExportStages.h"
#include "models/ModelStages.h"
#include "persistence/PersistenceStages.h"
#include "platform/Shell.h"
#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/GlSupport.h"
#include "render/Navigation.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr auto kFramePacing = std::chrono::milliseconds(10);

// True as soon as any one slot's flying switch is on; drawMainPass then draws the flight window
// once for all slots.
bool anySlotFlying(const SceneState& scene) {
  for (const ModelSlot& slot : scene.slots) {
    if (flagOn(slot.flying)) return true;
  }
  return false;
}

// Each pending request re-applies the projection at the current client size and is then cleared,
// so it is served once.
void reproject(FrameContext& frame) {
  ViewWindow& view = frame.scene.view;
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
  // Set on every call, so the modeless keyframes dialog is created on the first frame only.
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
  // Clamped to at least 1 and at most kJitterEntries; for example, anti-aliasing on with 0 samples
  // still gives 1 pass.
  if (view.antiAliasPasses < 1) view.antiAliasPasses = 1;
  if (view.antiAliasPasses > kJitterEntries) view.antiAliasPasses = kJitterEntries;
}

void runPrologue(FrameContext& frame) {
  reproject(frame);
  // Sleeps the whole kFramePacing before any drawing whenever pacing is on.
  if (frame.pacing) std::this_thread::sleep_for(kFramePacing);
  createKeyframesDialogOnFirstFrame(frame);
  checkMultitexture(frame);
  runStartupWarmUp(frame.scene);
  ServeSequenceRequest(frame);
  serveVideoClipDeskRequest(frame);
  if (multisampleProbe.multisampleAvailable) glEnable(GL_MULTISAMPLE);
  chooseAntiAliasPasses(frame.scene.view);
}

// One slot's place in the pass loop: its drawing, its flight mesh, then its requests.
void runSlotStage(FrameContext& frame, int slot, bool drawing) {
  const ModelSlot& s = frame.scene.slots[slot];
  if (drawing) {
    if (flagOn(s.slotShown)) drawModelSlot(frame, slot);
    if (flagOn(s.flying)) {
      recordFlightSample(frame, slot);
      drawFlightMesh(frame, slot);
    }
  }
  serveModelSlotRequests(frame, slot);
}

void drawMainPass(FrameContext& frame) {
  SceneState& scene = frame.scene;
  // While the timeline plays it draws the picture itself; this pass keeps only the
  // requests that cannot wait (sky-box faces, slot 1) and the key-fire banner.
  const bool drawing = !scene.timelinePlaying;
  if (drawing) {
    captureMotionBlur(frame);
    serveMotionBlurTextureRequest(frame);
    setUpRadialBlur(frame);
    drawSkyBox(frame);
  }
  serveSkyBoxFaceRequests(frame);
  if (drawing) {
    drawTunnel(frame);
    drawTerrain(frame);
    serveTerrainRequests(frame);
    drawPlanets(frame);
    if (anySlotFlying(scene)) drawFlightWindow(frame);
    applyWireframeSwitch(frame);
  }
  // The first slot (index 0) runs even while the timeline plays, with drawing off, so its requests
  // are still served; the rest start at index 1 below.
  runSlotStage(frame, 0, drawing);
  if (drawing) drawKeyFire(frame);
  drawKeyFireBanner(frame);
  // While the timeline plays, the remaining slots, the static sets, the blur composite and the
  // slot fires are all skipped.
  if (!drawing) return;
  for (int slot = 1; slot < kModelSlotCount; ++slot) runSlotStage(frame, slot, true);
  for (int set = 0; set < kStaticSetCount; ++set) {
    drawStaticSet(frame, set);
    serveStaticSetRequests(frame, set);
  }
  compositeBlur(frame);
  for (int slot = 0; slot < kModelSlotCount; ++slot) drawSlotFire(frame, slot);
}

void runEpilogue(FrameContext& frame) {
  SceneState& scene = frame.scene;
  replayMotionTracks(frame);
  if (flagOn(scene.effects.bulletsOn)) runBulletPass(frame);
  serveBulletModelRequests(frame);
  keepShotBooks(frame);
  // Tests the same switch as drawMainPass, so a frame gets either the timeline frame or the
  // particle systems, never both.
  if (scene.timelinePlaying) {
    renderTimelineFrame(frame);
  } else {
    drawParticleSystems(frame);
    serveParticleTextureRequest(frame);
  }
  navigateKeyboard(frame);
  serveFlightRecordingControls(frame);
  playCameraPath(frame);
  if (multisampleProbe.multisampleAvailable) glDisable(GL_MULTISAMPLE);
}

}  // namespace

void runPassLoop(FrameContext& frame, void (*body)(FrameContext&)) {
  ViewWindow& view = frame.scene.view;
  const bool antiAliasing = flagOn(view.antiAliasOn);
  // With anti-aliasing off there is one pass and no accumulation, so the pass draws straight into
  // the draw buffer.
  const int passes = antiAliasing ? view.antiAliasPasses : 1;
  bindFrameTarget(frame.target);
  if (antiAliasing) clearAccumulation(frame.target);
  // Set before the loop so lastPass() holds only in the final pass; for example, with 4 passes,
  // once-a-frame state advances at pass 3.
  frame.passCount = passes;
  for (int pass = 0; pass < passes; ++pass) {
    frame.pass = pass;
    traceStage(frame, "pass", pass);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (antiAliasing) applyJitteredProjection(pass);
    body(frame);
    // Each pass adds 1/passes of its picture; for example, 4 passes add 0.25 each, so the sum is
    // their mean, written back at factor 1.
    if (antiAliasing) accumulatePass(frame.target, 1.0f / static_cast<float>(passes));
  }
  // Reset so lastPass() holds (0 >= 0) for stages run outside the loop, such as the epilogue.
  frame.pass = 0;
  frame.passCount = 1;
  if (antiAliasing) returnAccumulation(frame.target, 1.0f);
  glFlush();
}

void renderFrame(FrameContext& frame) {
  runPrologue(frame);
  runPassLoop(frame, drawMainPass);
  runEpilogue(frame);
  resolveFrameTarget(frame.target);
}

// Returns false without any chooser when no request was taken. The deck is hidden only if open and
// shown again if still open. Model choosers load only on acceptance, while picture choosers hand
// the name to load even when cancelled.
bool serveFileRequest(FrameContext& frame, float& request, const std::string& filter,
                      ChooserKind kind, const std::function<void(const std::string&)>& load) {
  if (!takeRequest(request)) return false;
  Shell& shell = frame.shell;
  if (shell.controlDeckOpen()) shell.hideControlDeck();
  FileChooserRequest chooser;
  chooser.filter = filter;
  if (kind == ChooserKind::Model) chooser.defaultExtension = "3ds";
  const FileChooserAnswer answer = shell.chooseFile(chooser);
  if (kind == ChooserKind::Picture || answer.accepted) load(answer.fileName);
  if (shell.controlDeckOpen()) shell.showControlDeck();
  return true;
}

}  // namespace vantorix
