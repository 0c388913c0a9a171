/*
 * The top-level window of a TCustomForm. It fills its client area with the palette's button colour
 * and takes no focus itself. Its events pass through DeliverGuarded into HandleEvent, which turns
 * a close request into the form's Close and reports activation to the form after Qt's handling.
 */
#include "widgets/form_widget.h"

#include <QEvent>
#include <QPalette>

#include "components/custom_form.h"
#include "widgets/guarded_delivery.h"

FormWidget::FormWidget(TCustomForm* form) : QWidget(nullptr, Qt::Window), form_(form) {
  // The client area shows the button-face colour.
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);
  // Without auto-fill, the Window colour set above would not be painted.
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

bool FormWidget::event(QEvent* event) {
  bool handled = false;
  DeliverGuarded([&] { handled = HandleEvent(event); });
  return handled;
}

bool FormWidget::HandleEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // The form decides; the window itself stays until it is destroyed.
      event->ignore();
      // QWidget::event is not called here, so Qt does not hide the window; the form's Close alone
      // decides.
      form_->Close();
      return true;
    case QEvent::WindowActivate: {
      const bool handled = QWidget::event(event);
      form_->Activated();
      return handled;
    }
    default:
      return QWidget::event(event);
  }
}
