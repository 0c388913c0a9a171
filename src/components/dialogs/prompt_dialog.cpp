/*
 * Builds and runs a modal error prompt as a widget dialog. It shows a critical icon at top left,
 * wrapped plain text beside it and a centred row of buttons, each closing the dialog with its own
 * identifier. Screens up to kCompactScreenWidth get the compact layout, with the text given nearly
 * the whole screen width and tighter margins. ShowPromptDialog validates the arguments, builds and
 * centres the dialog and disables other windows through SavedApplicationState while exec runs. It
 * returns the chosen identifier. Plain Esc yields the escape result, the close box yields
 * idButtonCancel, and only the first answer counts.
 */
#include "components/dialogs/prompt_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "components/dialogs/dialog_window.h"
#include "components/dialogs/error_text.h"
#include "components/dialogs/message_box.h"
#include "components/text/qstring_conversion.h"

namespace {

// A button is at least this much taller than its image.
constexpr int kButtonHeightOverImage = 5;
// Margins and spacing of the compact layout, in pixels.
constexpr int kCompactMargin = 4;
constexpr int kCompactSpacing = 4;
constexpr int kCompactMinimumTextWidth = 50;

constexpr Qt::WindowFlags kDialogBorder = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowCloseButtonHint;

QStyle::StandardPixmap ButtonImage(int buttonId) {
  // Only the OK identifier gets the OK image; every other identifier gets the Cancel image.
  return buttonId == idButtonOK ? QStyle::SP_DialogOkButton : QStyle::SP_DialogCancelButton;
}

QLabel* MakeImage(QWidget* parent) {
  auto* image = new QLabel(parent);
  image->setObjectName("image");
  const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
  image->setPixmap(
      parent->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, parent).pixmap(size));
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return image;
}

QLabel* MakeText(QWidget* parent, const std::string& message, int maxWidth) {
  auto* text = new QLabel(parent);
  text->setObjectName("text");
  text->setTextFormat(Qt::PlainText);
  // Plain text format shows markup characters literally; wrapping before setText makes the label's
  // width follow the given limit.
  text->setText(WrapTextToWidth(ShownDialogText(message), text->font(), maxWidth));
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return text;
}

// The compact layout gives the text the whole screen width but for the image
// and the margins.
int TextWidthLimit(bool compact, int imageWidth) {
  if (!compact) return DialogTextWidthLimit();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth =
      screen != nullptr ? screen->availableGeometry().width() : TPromptDialog::kCompactScreenWidth;
  // Example: a 320-pixel screen with a 32-pixel image leaves 320 - 32 - 12 - 4 = 272; very narrow
  // screens are held at 50.
  return std::max(kCompactMinimumTextWidth,
                  screenWidth - imageWidth - 3 * kCompactMargin - kCompactSpacing);
}

QPushButton* MakeButton(QDialog* dialog, int buttonId) {
  auto* button = new QPushButton(QStringFromUTF8(ButtonCaption(buttonId)), dialog);
  button->setIcon(dialog->style()->standardIcon(ButtonImage(buttonId), nullptr, button));
  button->setMinimumHeight(button->iconSize().height() + kButtonHeightOverImage);
  QObject::connect(button, &QPushButton::clicked, dialog,
                   [dialog, buttonId] { dialog->done(buttonId); });
  return button;
}

TPromptDialog::Layout LayoutForPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Layout choice uses the full screen geometry, while the text limit uses the available geometry;
  // with no screen the normal layout applies.
  return screen != nullptr ? TPromptDialog::LayoutForScreenWidth(screen->geometry().width())
                           : TPromptDialog::Layout::Normal;
}

}  // namespace

TPromptDialog::Layout TPromptDialog::LayoutForScreenWidth(int screenWidth) {
  // A width equal to kCompactScreenWidth already counts as compact.
  return screenWidth <= kCompactScreenWidth ? Layout::Compact : Layout::Normal;
}

TPromptDialog::TPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                             std::span<const int> buttons, int defaultIndex, int escapeResult,
                             Layout layout)
    : QDialog(nullptr, kDialogBorder), escapeResult_(escapeResult) {
  setModal(true);
  setWindowTitle(
      QStringFromUTF8(caption.empty() ? std::string(StandardDialogCaption(dialogType)) : caption));
  const bool compact = layout == Layout::Compact;

  auto* content = new QHBoxLayout;
  QLabel* image = MakeImage(this);
  content->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
  QLabel* text = MakeText(this, message, TextWidthLimit(compact, image->sizeHint().width()));
  content->addWidget(text, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  // The default button also takes focus, so Enter and Space act on it at once.
  const int defaultPosition = EffectiveDefaultIndex(defaultIndex, buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* button = MakeButton(this, buttons[i]);
    row->addWidget(button);
    if (static_cast<int>(i) == defaultPosition) {
      button->setDefault(true);
      button->setFocus(Qt::OtherFocusReason);
    }
  }
  row->addStretch();

  auto* whole = new QVBoxLayout(this);
  whole->addLayout(content);
  whole->addLayout(row);
  // SetFixedSize ties the dialog's size to the layout's size hint, so the user cannot resize it.
  whole->setSizeConstraint(QLayout::SetFixedSize);
  if (compact) {
    whole->setContentsMargins(kCompactMargin, kCompactMargin, kCompactMargin, kCompactMargin);
    whole->setSpacing(kCompactSpacing);
    content->setSpacing(kCompactSpacing);
    row->setSpacing(kCompactSpacing);
  }
  // Called after the whole layout is in place so the fit sees the dialog's final size.
  FitTextOnScreen(*this, *text);
}

void TPromptDialog::CenterOnScreen() {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // adjustSize first, so rect() below holds the laid-out size and not a stale one.
  adjustSize();
  // The frame counts towards the centre; the platform knows it once the
  // native window exists (a window manager may only tell later: then 0).
  winId();
  const QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  QRect frame = rect().marginsAdded(margins);
  // Centres the frame, not just the client area, on the available geometry, which leaves out
  // panels and taskbars.
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void TPromptDialog::keyPressEvent(QKeyEvent* event) {
  // Only Esc without modifiers gives the escape result; other keys go to QDialog's own handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    done(escapeResult_);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Closing by the window's close box answers idButtonCancel.
void TPromptDialog::reject() { done(idButtonCancel); }

void TPromptDialog::done(int answer) {
  // A second done, such as from a click queued behind the first, leaves the first answer in place.
  if (answered_) return;
  answered_ = true;
  QDialog::done(answer);
}

int ShowPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                     std::span<const int> buttons, int defaultIndex, int escapeResult) {
  CheckPromptArguments(dialogType, buttons);
  // Without a QApplication no widget can be built, so the answer is 0.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;

  TPromptDialog dialog(caption, message, dialogType, buttons, defaultIndex, escapeResult,
                       LayoutForPrimaryScreen());
  dialog.CenterOnScreen();
  // Declared after the dialog, it is destroyed first, re-enabling windows and restoring focus once
  // exec has returned.
  SavedApplicationState saved(&dialog);
  return dialog.exec();
}
