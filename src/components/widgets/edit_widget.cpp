/*
 * Routes every Qt event and every text change of the line edit into its TEdit through
 * DeliverGuarded, so an exception from the edit goes to the application's handler. Left-button
 * presses and releases run Qt's own handling first and then notify the edit; other events go to
 * HandleWinControlEvent.
 */
#include "widgets/edit_widget.h"

#include <QMouseEvent>

#include "components/edit.h"
#include "widgets/control_events.h"
#include "widgets/guarded_delivery.h"

EditWidget::EditWidget(TEdit* edit) : QLineEdit(nullptr), edit_(edit) {
  // Text changes reach Change through the same guard as events, so an exception from Change never
  // passes back through Qt's signal code.
  connect(this, &QLineEdit::textChanged, this,
          [this] { DeliverGuarded([this] { edit_->Change(); }); });
}

bool EditWidget::event(QEvent* event) {
  bool handled = false;
  DeliverGuarded([&] { handled = HandleEvent(event); });
  return handled;
}

bool EditWidget::HandleEvent(QEvent* event) {
  auto base = [&] { return QLineEdit::event(event); };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const bool handled = base();
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) edit_->LeftButtonPressed();
      return handled;
    }
    case QEvent::MouseButtonRelease: {
      const bool handled = base();
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) edit_->LeftButtonReleased();
      return handled;
    }
    default:
      // The key filter given here returns true for every key code.
      return HandleWinControlEvent(*edit_, event, base, [](TKeyCode) { return true; });
  }
}
