#pragma once
// The key and focus handling that every windowed control's widget runs
// around the widget's own handling of an event.

#include <QFocusEvent>
#include <QKeyEvent>

#include "components/win_control.h"
#include "widgets/key_mapping.h"

// baseEvent runs the widget's own handling; widgetTakesKey says whether the
// widget's own handling may see a key at all.
template <class BaseEvent, class WidgetTakesKey>
bool HandleWinControlEvent(TWinControl& control, QEvent* event, BaseEvent&& baseEvent,
                           WidgetTakesKey&& widgetTakesKey) {
  if (control.Destroying()) return baseEvent();
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const TKeyCode code = MapKey(*key);
      const TShiftState shift = MapShift(*key);
      if (control.KeyDown(code, shift)) {
        key->accept();
        return true;
      }
      if (!widgetTakesKey(code)) {
        key->ignore();
        return false;
      }
      const bool handled = baseEvent();
      control.AfterWidgetKeyDown(code, shift);
      return handled;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      const TKeyCode code = MapKey(*key);
      // The window system repeats a held key as press-release pairs; only
      // the last, real release counts.
      if (!key->isAutoRepeat() && control.KeyUp(code, MapShift(*key))) {
        key->accept();
        return true;
      }
      if (!widgetTakesKey(code)) {
        key->ignore();
        return false;
      }
      return baseEvent();
    }
    case QEvent::FocusIn: {
      const bool handled = baseEvent();
      control.FocusEntered();
      return handled;
    }
    case QEvent::FocusOut: {
      const bool handled = baseEvent();
      control.FocusLeft();
      return handled;
    }
    default:
      return baseEvent();
  }
}
