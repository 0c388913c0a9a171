#pragma once
// Helpers of the in-process GUI tests.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "components/win_control.h"

// The control's widget has the keyboard focus.
inline bool HasFocus(const TControl* control) {
  return control != nullptr && QApplication::focusWidget() == control->Handle();
}

// A key event with the given repeat flag, to the widget with the focus.
inline void SendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    bool autoRepeat = false, const QString& text = QString()) {
  QKeyEvent event(type, key, modifiers, text, autoRepeat);
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
}

inline void ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

inline void ClickKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
