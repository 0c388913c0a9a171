#include "widgets/control_widgets.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "components/button.h"
#include "components/custom_form.h"
#include "components/edit.h"
#include "components/keys.h"
#include "components/win_control.h"

namespace {

// The widget set's key events as the library's key codes and shift states.
TKeyCode MapKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    default:
      // Letters and digits have the same codes in both sets.
      if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
          (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)) {
        return event.key();
      }
      return kVirtualKeyOther + event.key();
  }
}

TShiftState MapShift(const QKeyEvent& event) {
  TShiftState shift;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier || event.key() == Qt::Key_Backtab) {
    shift.Include(TShiftStateMember::ssShift);
  }
  if (modifiers & Qt::ControlModifier) shift.Include(TShiftStateMember::ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(TShiftStateMember::ssAlt);
  return shift;
}

// The key and focus handling that every windowed control's widget runs
// around the widget's own handling of an event.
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

// The push button clicks on the press of Enter and moves the focus with the
// arrows by itself; the library does both its own way.
bool PushButtonTakesKey(TKeyCode key) { return key != VK_RETURN && !IsArrowKey(key); }

// One line, tabs expanded, "&" as an accelerator prefix.
constexpr int kMeasureFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;
// Accelerator underlines start hidden; the caption holds none anyway.
constexpr int kDrawFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextHideMnemonic |
                           Qt::AlignLeft | Qt::AlignTop;

}  // namespace

FormWidget::FormWidget(TCustomForm* form) : GuardedWidget(nullptr, Qt::Window), form_(form) {
  // The client area shows the button-face colour.
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

bool FormWidget::HandleEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // The form decides; the window itself stays until it is destroyed.
      event->ignore();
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

ButtonWidget::ButtonWidget(TButton* button) : GuardedWidget(nullptr), button_(button) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this,
          [this] { DeliverGuarded([this] { button_->Click(); }); });
}

bool ButtonWidget::HandleEvent(QEvent* event) {
  return HandleWinControlEvent(
      *button_, event, [&] { return QPushButton::event(event); }, PushButtonTakesKey);
}

EditWidget::EditWidget(TEdit* edit) : GuardedWidget(nullptr), edit_(edit) {
  connect(this, &QLineEdit::textChanged, this,
          [this] { DeliverGuarded([this] { edit_->Change(); }); });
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
      return HandleWinControlEvent(*edit_, event, base, [](TKeyCode) { return true; });
  }
}

LabelWidget::LabelWidget() : QWidget(nullptr) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelWidget::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

QSize LabelWidget::CaptionExtent() const {
  if (caption_.isEmpty()) return QSize(0, 0);
  return QFontMetrics(font()).size(kMeasureFlags, caption_);
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), kDrawFlags, caption_);
}
