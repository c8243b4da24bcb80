// Caps, Num and Scroll Lock states for the status bar indicators.
//
// Read from the X server where the program runs on X11. Elsewhere (Wayland, offscreen) the
// states are followed from the lock-key presses the program sees, starting from "off".
#pragma once

class QObject;

namespace vantorix {

struct LockStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

LockStates currentLockStates();

// Starts following lock-key presses application-wide (needed where the server cannot be asked).
void followLockKeys(QObject* application);

}  // namespace vantorix
