#pragma once
// The one road from the widget set into the library's code: every event
// override and signal connection calls through DeliverGuarded, so that no
// exception ever travels through a frame of the widget set.

#include <QEvent>
#include <utility>

#include "numbers/fault_filter.h"

// Inside a catch block: hands the exception to the application object.
void HandleDeliveredException() noexcept;

template <class Handler>
void DeliverGuarded(Handler&& handler) noexcept {
  try {
    // Raises a floating-point fault left pending before the handler runs.
    RestoreProgramFPU();
    std::forward<Handler>(handler)();
  } catch (...) {
    HandleDeliveredException();
  }
}

// A widget whose events all reach HandleEvent through DeliverGuarded.
template <class Widget>
class GuardedWidget : public Widget {
 public:
  using Widget::Widget;

 protected:
  bool event(QEvent* event) final {
    bool handled = false;
    DeliverGuarded([&] { handled = HandleEvent(event); });
    return handled;
  }
  // The widget's handling of event; Widget::event is its own.
  virtual bool HandleEvent(QEvent* event) = 0;
};
