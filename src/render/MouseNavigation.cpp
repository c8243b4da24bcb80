/*
 * Turns mouse drags into camera and first-slot motion. A button press starts a drag and clears the
 * spin. Each move during a drag converts the pixel delta through the roll quadrant into spinX and
 * spinY. With shift held it then pans the first slot; otherwise it wraps that slot's rotation
 * angles and, unless the right button is down, feeds the spin into the camera's heading and pitch
 * inputs. Releasing the left button zeroes those inputs, while releasing the right one leaves
 * them.
 */
#include "render/MouseNavigation.h"

#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

void startDrag(SceneState& scene, int x, int y) {
  CameraNavigation& nav = scene.navigation;
  nav.spinX = 0.0f;
  nav.spinY = 0.0f;
  nav.lastMouseX = x;
  nav.lastMouseY = y;
  nav.dragging = 1;
}

void wrapSlot1Rotation(SceneState& scene) {
  for (float& angle : scene.slots[0].rotation) angle = wrapAngle(angle);
}

void panSlot1(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  float* position = scene.slots[0].position;
  // Panning moves a tenth of the spin: a spin of 10 moves x by 1 and y by -1. The right button
  // adds depth at half the summed spin.
  position[0] += nav.spinX * 0.1f;
  position[1] -= nav.spinY * 0.1f;
  if (nav.rightButtonDown) position[2] += (nav.spinX + nav.spinY) * 0.5f;
}

void addTurnInput(CameraNavigation& nav) {
  // A spin of 6 adds 0.1 to each input per call, and turnCamera may call this several times for
  // one move.
  nav.mouseHeadingInput += nav.spinX / 60.0f;
  nav.mousePitchInput += nav.spinY / 60.0f;
}

// Flights and camera recordings turn twice as fast under the same drag.
void turnCamera(SceneState& scene) {
  CameraNavigation& nav = scene.navigation;
  const bool cameraControlOpen = scene.view.cameraControlDialog != nullptr;
  // With no camera control dialog open, free turning is switched on and the drag always turns the
  // camera once.
  if (!cameraControlOpen) {
    nav.freeTurning = kFlagOn;
    addTurnInput(nav);
  }
  if (flagOff(nav.cameraRecording) && cameraControlOpen) nav.freeTurning = kFlagOff;
  const ModelSlot& slot1 = scene.slots[0];
  if (flagOn(slot1.flying)) addTurnInput(nav);
  if (flagOn(slot1.flightPlaying)) addTurnInput(nav);
  if (flagOn(nav.cameraRecording)) addTurnInput(nav);
}

}  // namespace

Spin spinForQuadrant(float rollQuadrant, int dx, int dy, Spin unchanged) {
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  // Deltas are halved and, depending on the quadrant, swapped or negated: dx 4 and dy -2 in
  // 90..180 give {1, 2}. An unrecognised quadrant keeps the previous spin.
  if (rollQuadrant <= 1.0f) return {fx * 0.5f, fy * 0.5f};
  if (selectorIs(rollQuadrant, rollQuadrants::k90To180)) return {fy * -0.5f, fx * 0.5f};
  if (selectorIs(rollQuadrant, rollQuadrants::k180To270) ||
      selectorIs(rollQuadrant, rollQuadrants::kMinus90ToMinus180) ||
      selectorIs(rollQuadrant, rollQuadrants::kMinus180ToMinus270)) {
    return {fx * -0.5f, fy * -0.5f};
  }
  if (selectorIs(rollQuadrant, rollQuadrants::k270To360)) return {fy * 0.5f, fx * -0.5f};
  if (selectorIs(rollQuadrant, rollQuadrants::kMinus270ToMinus360)) return {fy * -0.5f, fx * 0.5f};
  return unchanged;
}

void mouseButtonDown(SceneState& scene, MouseButton button, int x, int y) {
  if (button == MouseButton::Right) scene.navigation.rightButtonDown = 1;
  startDrag(scene, x, y);
}

void mouseButtonUp(SceneState& scene, MouseButton button) {
  CameraNavigation& nav = scene.navigation;
  nav.dragging = 0;
  if (button == MouseButton::Right) {
    nav.rightButtonDown = 0;
    return;
  }
  nav.mouseHeadingInput = 0.0f;  // the camera stops turning
  nav.mousePitchInput = 0.0f;
}

bool mouseMoved(SceneState& scene, int x, int y, bool shiftHeld) {
  CameraNavigation& nav = scene.navigation;
  if (!nav.dragging) return false;
  const Spin spin = spinForQuadrant(nav.rollQuadrant, x - nav.lastMouseX, y - nav.lastMouseY,
                                    {nav.spinX, nav.spinY});
  nav.spinX = spin.x;
  nav.spinY = spin.y;
  if (shiftHeld) {
    panSlot1(scene);
  } else {
    wrapSlot1Rotation(scene);
    if (!nav.rightButtonDown) turnCamera(scene);
  }
  // Stored after the spin so the next move measures its delta from here. A move outside a drag
  // returns early and stores nothing.
  nav.lastMouseX = x;
  nav.lastMouseY = y;
  return true;
}

}  // namespace vantorix
