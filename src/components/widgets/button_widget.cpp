#include "widgets/button_widget.h"

#include "components/button.h"
#include "widgets/control_events.h"
#include "widgets/guarded_delivery.h"

namespace {

// The push button clicks on the press of Enter and moves the focus with the
// arrows by itself; the library does both its own way.
bool PushButtonTakesKey(TKeyCode key) { return key != VK_RETURN && !IsArrowKey(key); }

}  // namespace

ButtonWidget::ButtonWidget(TButton* button) : QPushButton(nullptr), button_(button) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this,
          [this] { DeliverGuarded([this] { button_->Click(); }); });
}

bool ButtonWidget::event(QEvent* event) {
  bool handled = false;
  DeliverGuarded([&] { handled = HandleEvent(event); });
  return handled;
}

bool ButtonWidget::HandleEvent(QEvent* event) {
  return HandleWinControlEvent(
      *button_, event, [&] { return QPushButton::event(event); }, PushButtonTakesKey);
}
