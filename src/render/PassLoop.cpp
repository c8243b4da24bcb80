/*
 * Drives one picture's anti-aliasing passes around the caller's draw body, with frame.pass and
 * frame.passCount as the state the body reads.
 */
#include "render/PassLoop.h"

#include <GL/gl.h>

#include "render/FrameContext.h"
#include "render/FrameTarget.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

void runPassLoop(FrameContext& frame, const std::function<void(FrameContext&)>& body) {
  ViewWindow& view = frame.scene.view;
  const bool antiAliasing = flagOn(view.antiAliasOn);
  const int passes = antiAliasing ? view.antiAliasPasses : 1;
  bindFrameTarget(frame.target);
  // Each pass adds into the accumulation buffer, so it is emptied first.
  if (antiAliasing) clearAccumulation(frame.target);
  frame.passCount = passes;
  for (int pass = 0; pass < passes && !frame.stopRequested(); ++pass) {
    frame.pass = pass;
    traceStage(frame, "pass", pass);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (antiAliasing) applyJitteredProjection(pass);
    body(frame);
    if (antiAliasing) accumulatePass(frame.target, 1.0f / static_cast<float>(passes));
  }
  // Reset so drawing outside the loop sees a single pass.
  frame.pass = 0;
  frame.passCount = 1;
  if (antiAliasing) returnAccumulation(frame.target, 1.0f);
  glFlush();
}

}  // namespace vantorix
