/*
 * Helpers that let a test answer a modal dialog from inside the dialog's own event loop.
 * WhenModalOpens queues a one-shot timer on qApp every 10 ms, up to 1000 tries, so it must be
 * called before the code that opens and blocks on the dialog. Inside act, AnswerDialog presses a
 * key, closes the window or clicks a button found by ButtonsLeftToRight. WroteOnly compares a
 * death test's standard error after removing platform notes.
 */
#include "modal_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// How often and how long to look for the dialog before giving up.
constexpr int kPollMilliseconds = 10;
constexpr int kPollTries = 1000;

// Each timer fires once and either acts on a visible modal widget or queues the next try with one
// fewer left. When zero tries are left and no dialog has appeared, one failure is added and
// polling stops.
void Poll(std::function<void(QWidget*)> act, int triesLeft) {
  QTimer::singleShot(kPollMilliseconds, qApp, [act = std::move(act), triesLeft]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
      act(modal);
    } else if (triesLeft == 0) {
      ADD_FAILURE() << "no modal dialog opened";
    } else {
      Poll(std::move(act), triesLeft - 1);
    }
  });
}

constexpr std::array<std::string_view, 2> kPlatformNotes = {
    "This plugin does not support ",
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

// Every kept line gets a "\n" appended, so "x" without a final newline comes back as "x\n". Lines
// that start with any prefix in kPlatformNotes are dropped.
std::string WithoutPlatformNotes(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    const bool note = std::any_of(kPlatformNotes.begin(), kPlatformNotes.end(),
                                  [&line](std::string_view start) { return line.starts_with(start); });
    if (!note) kept += line + "\n";
  }
  return kept;
}

class WroteOnlyMatcher : public testing::MatcherInterface<const std::string&> {
 public:
  explicit WroteOnlyMatcher(std::string expected) : expected_(std::move(expected)) {}
  // The listener receives the filtered text, so a failure shows exactly what was compared with
  // expected_.
  bool MatchAndExplain(const std::string& written, testing::MatchResultListener* listener) const override {
    const std::string kept = WithoutPlatformNotes(written);
    *listener << "without the platform's notes: \"" << kept << '"';
    return kept == expected_;
  }
  void DescribeTo(std::ostream* out) const override { *out << "wrote only \"" << expected_ << '"'; }

 private:
  std::string expected_;
};

QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
  for (QPushButton* button : ButtonsLeftToRight(dialog)) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

void WhenModalOpens(std::function<void(QWidget*)> act) { Poll(std::move(act), kPollTries); }

void AnswerDialog(QWidget* dialog, Answer how) {
  // Keys go to the dialog's focused child, or to the dialog itself when nothing inside has focus.
  QWidget* focused = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
  switch (how) {
    case Answer::Enter:
      QTest::keyClick(focused, Qt::Key_Return);
      break;
    case Answer::Escape:
      QTest::keyClick(focused, Qt::Key_Escape);
      break;
    case Answer::CloseBox:  // also what Alt+F4 does: the window manager asks the window to close
      dialog->close();
      break;
    case Answer::ClickOK:
      // The button texts are matched exactly, including the & mnemonic marker in "&OK".
      QTest::mouseClick(ButtonWithText(dialog, "&OK"), Qt::LeftButton);
      break;
    case Answer::ClickCancel:
      QTest::mouseClick(ButtonWithText(dialog, "Cancel"), Qt::LeftButton);
      break;
  }
}

std::vector<QPushButton*> ButtonsLeftToRight(QWidget* dialog) {
  std::vector<QPushButton*> buttons;
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->isVisible()) buttons.push_back(button);
  }
  // Each button's top-left is mapped into the dialog's coordinates, so buttons nested in different
  // layouts are compared on one axis.
  std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton* a, QPushButton* b) {
    return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
  });
  return buttons;
}

testing::Matcher<const std::string&> WroteOnly(std::string expected) {
  // MakeMatcher takes ownership of the newly created interface.
  return testing::MakeMatcher(new WroteOnlyMatcher(std::move(expected)));
}
