/*
 * Shows the widget prompt dialog at a caller-chosen position or centred on the screen. It
 * validates the arguments, disables other windows for the length of exec and returns the chosen
 * button identifier, or 0 without a QApplication.
 */
#include "components/dialogs/show_prompt_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "components/dialogs/prompt_arguments.h"
#include "components/dialogs/prompt_dialog.h"
#include "components/dialogs/saved_application_state.h"

namespace {

TPromptDialog::Layout LayoutForPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? TPromptDialog::LayoutForScreenWidth(screen->geometry().width())
                           : TPromptDialog::Layout::Normal;
}

}  // namespace

int ShowPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                     std::span<const int> buttons, int defaultIndex, int escapeResult,
                     PromptPosition position) {
  CheckPromptArguments(dialogType, buttons);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;

  TPromptDialog dialog(caption, message, dialogType, buttons, defaultIndex, escapeResult,
                       LayoutForPrimaryScreen());
  // Centring measures the laid-out dialog; an explicit position places the dialog's frame corner
  // at x and y.
  if (position.useDefault) {
    dialog.CenterOnScreen();
  } else {
    dialog.move(position.x, position.y);
  }
  // Outlives exec and, being destroyed before the dialog, restores windows and focus on return.
  SavedApplicationState saved(&dialog);
  return dialog.exec();
}
