#include "app/LockKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace vantorix {

// LockKeysX11.cpp: kept apart because the X11 headers define KeyPress, None and Bool.
bool readX11LockStates(void* display, bool& caps, bool& num, bool& scroll);

namespace {

LockStates followed;

class LockKeyFollower : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) {
        if (key->key() == Qt::Key_CapsLock) followed.caps = !followed.caps;
        if (key->key() == Qt::Key_NumLock) followed.num = !followed.num;
        if (key->key() == Qt::Key_ScrollLock) followed.scroll = !followed.scroll;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

#if defined(VANTORIX_HAVE_X11) && QT_CONFIG(xcb)
bool readServerStates(LockStates& states) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->display() &&
         readX11LockStates(x11->display(), states.caps, states.num, states.scroll);
}
#else
bool readServerStates(LockStates&) {
  return false;
}
#endif

}  // namespace

LockStates currentLockStates() {
  LockStates states;
  return readServerStates(states) ? states : followed;
}

void followLockKeys(QObject* application) {
  application->installEventFilter(new LockKeyFollower(application));
}

}  // namespace vantorix
