/*
 * Wraps dialog text to a pixel width and sets the width limit dialogs use for their text.
 */
#include "components/dialogs/text_wrap.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {
// Below this the limit would leave no room for a word at all.
constexpr int kMinimumTextWidth = 100;
// Text may take half the available screen width.
constexpr int kScreenShareDivisor = 2;
// For a platform that reports no screen.
constexpr int kTextWidthWithoutScreen = 600;
}  // namespace

QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  // Each LF-separated line wraps on its own; empty lines are kept so blank lines survive the join.
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.isEmpty()) {
      lines << line;
      continue;
    }
    QTextLayout layout(line, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
      // Lines break at word boundaries where possible and anywhere in a word too long for the
      // width.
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
  // Example: a 1920-pixel available width gives 960, and 150 gives 100 because of the minimum.
  return std::max(kMinimumTextWidth, screen->availableGeometry().width() / kScreenShareDivisor);
}
