/*
 * Tests SavedApplicationState and WrapTextToWidth against windows set up by the ProgramWindows
 * fixture. While a SavedApplicationState lives, it disables the visible enabled top-level windows,
 * or only those a prompt window host lists. When it goes, by normal exit or by an exception, they
 * are enabled again. Windows destroyed meanwhile are skipped, windows disabled before stay
 * disabled, and the focus returns to edit2_.
 */
#include "components/dialogs/dialog_window.h"

#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

#include "qt_test_support.h"

namespace {

using SavedApplicationStateTest = ProgramWindows;

TEST_F(SavedApplicationStateTest, DisablesTheEnabledVisibleWindowsAndPutsEverythingBack) {
  {
    SavedApplicationState saved(nullptr);
    EXPECT_FALSE(form_->isEnabled());
    EXPECT_FALSE(other_->isEnabled());
    EXPECT_TRUE(hidden_->isEnabled());  // not visible: left alone
    edit1_->setFocus();                 // the focus moves meanwhile
  }
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(other_->isEnabled());
  EXPECT_TRUE(hidden_->isEnabled());
  EXPECT_FALSE(disabled_->isEnabled());  // was disabled before: stays so
  // Focus returns to edit2_ although edit1_ took it inside the scope.
  EXPECT_TRUE(WaitForFocus(edit2_));
}

TEST_F(SavedApplicationStateTest, PutsEverythingBackWhenTheDialogFails) {
  EXPECT_THROW(
      {
        SavedApplicationState saved(nullptr);
        throw std::runtime_error("the dialog failed");
      },
      std::runtime_error);
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(other_->isEnabled());
  EXPECT_TRUE(WaitForFocus(edit2_));
}

TEST_F(SavedApplicationStateTest, AWindowDestroyedMeanwhileIsSkipped) {
  {
    SavedApplicationState saved(nullptr);
    // Both windows are destroyed while the saved state still holds them; leaving the scope must
    // not touch them.
    other_.reset();
    form_.reset();  // with the focused control
  }
  EXPECT_FALSE(disabled_->isEnabled());
}

TEST_F(SavedApplicationStateTest, DisablesOnlyTheWindowsTheHostLists) {
  QWidget* form = form_.get();
  // The host's first member supplies the windows to disable; it lists form alone here, so other_
  // stays enabled.
  SetPromptWindowHost({[form] { return std::vector<QWidget*>{form}; }, {}});
  {
    SavedApplicationState saved(nullptr);
    EXPECT_FALSE(form_->isEnabled());
    EXPECT_TRUE(other_->isEnabled());
  }
  // Resetting the host brings back the default for the next block and for later tests.
  SetPromptWindowHost({});
  EXPECT_TRUE(form_->isEnabled());
  {
    SavedApplicationState saved(nullptr);
    EXPECT_FALSE(other_->isEnabled());  // the default again: every top-level widget
  }
}

TEST(WrapTextToWidth, BreaksAtWordsAndWithinWordsTooLongForALine) {
  TestApplication();
  const QFont font;
  const QFontMetrics metrics(font);
  // Wide enough for "one two" plus 2 pixels, so "one two three" must break before "three".
  const int width = metrics.horizontalAdvance("one two") + 2;

  EXPECT_EQ(WrapTextToWidth("one\n\ntwo", font, width), "one\n\ntwo");  // short lines stay
  QStringList lines = WrapTextToWidth("one two three", font, width).split('\n');
  for (QString& line : lines) line = line.trimmed();
  EXPECT_EQ(lines, (QStringList{"one two", "three"}));
  // The blanks stay where they were: the inserted breaks alone are new.
  EXPECT_EQ(WrapTextToWidth("one two  three ", font, width).remove('\n'), "one two  three ");

  // The 300 x's have no blank to break at, so the word itself is split into several lines, each
  // within the width, and no character is lost.
  const QString word(300, 'x');
  const QString wrapped = WrapTextToWidth(word, font, width);
  EXPECT_GT(wrapped.count('\n'), 1);
  for (const QString& line : wrapped.split('\n')) EXPECT_LE(metrics.horizontalAdvance(line), width);
  EXPECT_EQ(QString(wrapped).remove('\n'), word);
}

}  // namespace
