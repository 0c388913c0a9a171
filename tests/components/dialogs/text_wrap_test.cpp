/*
 * Checks WrapTextToWidth at a width that just fits "one two". Existing breaks stay, longer lines
 * break at blanks, and a word wider than the width is split inside it. In every case, removing the
 * LFs gives back the input.
 */
#include "components/dialogs/dialog_window.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>

#include "qt_test_support.h"

namespace {

TEST(WrapTextToWidth, BreaksAtWordsAndWithinWordsTooLongForALine) {
  TestApplication();
  const QFont font;
  const QFontMetrics metrics(font);
  // Two spare pixels let "one two" fit on a line, while adding " three" does not.
  const int width = metrics.horizontalAdvance("one two") + 2;

  EXPECT_EQ(WrapTextToWidth("one\n\ntwo", font, width), "one\n\ntwo");  // short lines stay
  QStringList lines = WrapTextToWidth("one two three", font, width).split('\n');
  // The lines are trimmed because the blank at a break point stays at the end or start of one of
  // the two lines.
  for (QString& line : lines) line = line.trimmed();
  EXPECT_EQ(lines, (QStringList{"one two", "three"}));
  // The blanks stay where they were: the inserted breaks alone are new.
  EXPECT_EQ(WrapTextToWidth("one two  three ", font, width).remove('\n'), "one two  three ");

  const QString word(300, 'x');
  const QString wrapped = WrapTextToWidth(word, font, width);
  EXPECT_GT(wrapped.count('\n'), 1);
  // Every piece of the split word must fit the width, and more than one break is needed for 300
  // characters.
  for (const QString& line : wrapped.split('\n')) EXPECT_LE(metrics.horizontalAdvance(line), width);
  EXPECT_EQ(QString(wrapped).remove('\n'), word);
}

}  // namespace
