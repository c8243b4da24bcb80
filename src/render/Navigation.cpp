/*
 * Polls the shell's key table once a frame and turns keys into camera turns and into the forward
 * and sideways speeds kept in scene.navigation. navigateKeyboard runs the helpers in a fixed
 * order, and each frame passes to setVelocity only the speed of the current strafeMode. W, S and
 * the up/down arrows switch strafeMode off; A and D switch it on.
 */
#include "render/Navigation.h"

#include "platform/Shell.h"
#include "render/Camera.h"
#include "render/FrameContext.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

void turnWithMouseInput(SceneState& scene) {
  changeHeading(scene.camera, scene.navigation.mouseHeadingInput);
  changePitch(scene.camera, scene.navigation.mousePitchInput);
}

void turnWithArrows(SceneState& scene, const Shell& shell) {
  if (shell.keyDown(keys::kLeft)) changeHeading(scene.camera, -1.0f);
  if (shell.keyDown(keys::kRight)) changeHeading(scene.camera, 1.0f);
}

// The arrows change the speed by the same amount whatever the step divisor.
void speedWithArrows(SceneState& scene, const Shell& shell) {
  CameraNavigation& nav = scene.navigation;
  // Unlike movementKeyStep there is no divisor and no bullets case: movementSpeed 50 gives 50 *
  // 0.1 + 0.01 = 5.01 a frame.
  const float step = nav.movementSpeed * 0.1f + 0.01f;
  if (shell.keyDown(keys::kUp)) {
    nav.forwardSpeed += step;
    nav.strafeMode = kFlagOff;
  }
  if (shell.keyDown(keys::kDown)) {
    nav.forwardSpeed -= step;
    nav.strafeMode = kFlagOff;
  }
}

void pitchWithModifiers(SceneState& scene, const Shell& shell) {
  if (shell.keyDown(keys::kShift)) changePitch(scene.camera, 1.0f);
  if (shell.keyDown(keys::kControl)) changePitch(scene.camera, -1.0f);
}

void stopWithQ(SceneState& scene, const Shell& shell) {
  if (!shell.keyDown('Q')) return;
  CameraNavigation& nav = scene.navigation;
  // Holding Q and W in the same frame leaves forwardSpeed at one step, because forwardWithWS runs
  // after the stop.
  nav.forwardSpeed = 0.0f;
  nav.strafeSpeed = 0.0f;
  nav.yawRate = 0.0f;
}

void forwardWithWS(SceneState& scene, const Shell& shell) {
  CameraNavigation& nav = scene.navigation;
  const float step = movementKeyStep(scene);
  if (shell.keyDown('W')) {
    nav.forwardSpeed += step;
    nav.strafeMode = kFlagOff;
  }
  if (shell.keyDown('S')) {
    nav.forwardSpeed -= step;
    nav.strafeMode = kFlagOff;
  }
}

void sidewaysWithAD(SceneState& scene, const Shell& shell) {
  CameraNavigation& nav = scene.navigation;
  const float step = movementKeyStep(scene);
  if (shell.keyDown('A')) {
    nav.strafeMode = kFlagOn;
    nav.strafeSpeed += step;
  }
  if (shell.keyDown('D')) {
    nav.strafeMode = kFlagOn;
    nav.strafeSpeed -= step;
  }
}

}  // namespace

float movementKeyStep(SceneState& scene) {
  const float speed = scene.navigation.movementSpeed;
  const float bulletsOn = scene.effects.bulletsOn;
  // Example: movementSpeed 50 and motionDivisor 2 give 50 * 0.1 / 2 + 0.01 = 2.51, or with bullets
  // on 50 * 0.02 / 2 + 0.001 = 0.501; a bulletsOn value that is neither flag gives 0.
  if (flagOff(bulletsOn)) return speed * 0.1f / motionDivisor(scene) + 0.01f;
  if (flagOn(bulletsOn)) return speed * 0.02f / motionDivisor(scene) + 0.001f;
  return 0.0f;
}

// The velocity is set from the speeds before the keys change them, so a key press shows in
// the movement one frame later.
void navigateKeyboard(FrameContext& frame) {
  traceStage(frame, "navigateKeyboard");
  SceneState& scene = frame.scene;
  const Shell& shell = frame.shell;
  CameraNavigation& nav = scene.navigation;
  changeRoll(scene, shell);
  turnWithMouseInput(scene);
  if (flagOff(nav.strafeMode)) setVelocity(scene.camera, nav.forwardSpeed / motionDivisor(scene));
  turnWithArrows(scene, shell);
  speedWithArrows(scene, shell);
  pitchWithModifiers(scene, shell);
  stopWithQ(scene, shell);
  forwardWithWS(scene, shell);
  // Checked after the keys, so a frame in which W, S or an up/down arrow turns strafing off sets
  // no velocity at all, and the forward velocity takes over the next frame.
  if (flagOn(nav.strafeMode)) setVelocity(scene.camera, nav.strafeSpeed / motionDivisor(scene));
  sidewaysWithAD(scene, shell);
}

}  // namespace vantorix
