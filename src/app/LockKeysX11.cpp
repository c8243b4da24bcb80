// The lock indicators as the X server keeps them. Apart from LockKeys.cpp because the X11
// headers define macros (KeyPress, None, Bool) that break Qt code.
#include <X11/XKBlib.h>

namespace vantorix {

namespace {

bool readIndicator(Display* display, const char* name, bool& on) {
  Atom atom = XInternAtom(display, name, True);
  if (atom == 0) return false;
  int state = 0;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr)) return false;
  on = state != 0;
  return true;
}

}  // namespace

bool readX11LockStates(void* display, bool& caps, bool& num, bool& scroll) {
  auto* x = static_cast<Display*>(display);
  return readIndicator(x, "Caps Lock", caps) && readIndicator(x, "Num Lock", num) &&
         readIndicator(x, "Scroll Lock", scroll);
}

}  // namespace vantorix
