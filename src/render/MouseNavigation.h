// Mouse navigation of the view, free of any window system.
//
// A left drag works like a joystick: the farther the mouse has moved since the button went
// down, the faster the camera turns each frame, until the button is released. Shift-drag
// moves model slot 1 across the screen, and with the right button also held, in depth. The
// view forwards its button and move events here with client pixel positions; it grabs the
// mouse while a button is down.
#pragma once

namespace vantorix {

struct SceneState;

enum class MouseButton { Left, Right };

void mouseButtonDown(SceneState& scene, MouseButton button, int x, int y);
void mouseButtonUp(SceneState& scene, MouseButton button);

// Returns true when the view should be redrawn (only while a drag runs).
bool mouseMoved(SceneState& scene, int x, int y, bool shiftHeld);

// The motion (dx, dy) in pixels mapped to spin for the roll quadrant: with the camera rolled,
// the drag still turns the way the picture shows. A quadrant value that names no choice
// leaves the spin `unchanged`.
struct Spin {
  float x;
  float y;
};
Spin spinForQuadrant(float rollQuadrant, int dx, int dy, Spin unchanged);

}  // namespace vantorix
