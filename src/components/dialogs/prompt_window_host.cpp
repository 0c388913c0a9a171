/*
 * Holds the sources of the windows a prompt disables and of its owner window. By default these are
 * Qt's top-level widgets and active window, and they are kept in one lazily built static host.
 */
#include "components/dialogs/prompt_window_host.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace {

std::vector<QWidget*> TopLevelWidgets() {
  const QWidgetList widgets = QApplication::topLevelWidgets();
  return {widgets.begin(), widgets.end()};
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

PromptWindowHost& Host() {
  static PromptWindowHost host{TopLevelWidgets, ActiveWindow};
  return host;
}

}  // namespace

void SetPromptWindowHost(PromptWindowHost host) {
  // An empty function in the argument restores the matching default rather than leaving the host
  // unable to answer.
  Host().windows = host.windows ? std::move(host.windows) : TopLevelWidgets;
  Host().owner = host.owner ? std::move(host.owner) : ActiveWindow;
}

std::vector<QWidget*> PromptWindows() { return Host().windows(); }

QWidget* PromptOwnerWindow() { return Host().owner(); }
