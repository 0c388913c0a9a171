#include "widgets/key_repeat.h"

#include <QGuiApplication>

// After the Qt headers: the X11 headers define macros that clash with them.
#include <X11/XKBlib.h>

void AskForPressOnlyKeyRepeat() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
}
