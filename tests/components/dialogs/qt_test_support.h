#pragma once
// An offscreen QApplication for the window tests, and a fixture with
// windows that a dialog must disable and give the focus back to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Lets test failures print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// The one QApplication of the test program, on the offscreen platform.
QApplication& TestApplication();

// Waits until the widget has the keyboard focus; false if it never gets it.
bool WaitForFocus(QWidget* widget);

// The whole dialog lies on the available screen, and each of its buttons is
// shown inside it.
bool FitsOnScreenWithItsButtons(const QWidget* dialog);

// Long texts for the dialogs, each with what it shows.
struct LongDialogText {
  const char* what;
  std::string text;
  bool shownWhole;  // else its middle is left out
};
std::vector<LongDialogText> LongDialogTexts();

// The shown text holds the text: whole, but for the line breaks, or with
// only its middle left out and marked.
void ExpectShown(const QString& shown, const LongDialogText& text);

class ProgramWindows : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<QWidget> form_;  // visible, enabled, has the focus
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;         // the focused control
  std::unique_ptr<QWidget> other_;     // visible and enabled too
  std::unique_ptr<QWidget> hidden_;    // never shown: left alone
  std::unique_ptr<QWidget> disabled_;  // visible but disabled: stays so
};
