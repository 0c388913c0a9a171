/*
 * Disables the other windows while a prompt is open, keeping them in QPointers, and records the
 * focused widget. The destructor re-enables only windows still alive and gives focus back.
 */
#include "components/dialogs/saved_application_state.h"

#include <QApplication>

#include "components/dialogs/prompt_window_host.h"

SavedApplicationState::SavedApplicationState(const QWidget* prompt)
    : focused_(QApplication::focusWidget()) {
  for (QWidget* window : PromptWindows()) {
    if (window == nullptr || window == prompt) continue;
    // Windows already disabled or hidden are skipped, so the destructor never enables a window it
    // did not disable.
    if (!window->isEnabled() || !window->isVisible()) continue;
    window->setEnabled(false);
    disabled_.emplace_back(window);
  }
}

SavedApplicationState::~SavedApplicationState() {
  for (const QPointer<QWidget>& window : disabled_) {
    if (window) window->setEnabled(true);
  }
  if (focused_) {
    focused_->activateWindow();
    focused_->setFocus(Qt::OtherFocusReason);
  }
}
