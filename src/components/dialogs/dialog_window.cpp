#include "components/dialogs/dialog_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace {

// Below this the limit would leave no room for a word at all.
constexpr int kMinimumTextWidth = 100;
constexpr int kScreenShareDivisor = 2;
// For a platform that reports no screen.
constexpr int kTextWidthWithoutScreen = 600;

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
  Host().windows = host.windows ? std::move(host.windows) : TopLevelWidgets;
  Host().owner = host.owner ? std::move(host.owner) : ActiveWindow;
}

std::vector<QWidget*> PromptWindows() { return Host().windows(); }

QWidget* PromptOwnerWindow() { return Host().owner(); }

SavedApplicationState::SavedApplicationState(const QWidget* prompt)
    : focused_(QApplication::focusWidget()) {
  for (QWidget* window : PromptWindows()) {
    if (window == nullptr || window == prompt) continue;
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

QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.isEmpty()) {
      lines << line;
      continue;
    }
    QTextLayout layout(line, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
      piece.setLineWidth(maxWidth);
      lines << line.mid(piece.textStart(), piece.textLength());
    }
    layout.endLayout();
  }
  return lines.join(QLatin1Char('\n'));
}

int DialogTextWidthLimit() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kTextWidthWithoutScreen;
  return std::max(kMinimumTextWidth, screen->availableGeometry().width() / kScreenShareDivisor);
}
