#pragma once
// An offscreen QApplication for the window tests, a way to answer a modal
// dialog from inside its own event loop, and a fixture with windows that a
// dialog must disable and give the focus back to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

// Lets test failures print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// The one QApplication of the test program, on the offscreen platform.
QApplication& TestApplication();

// Calls act with the modal dialog once one is open (it must close it).
void WhenModalOpens(std::function<void(QWidget* modal)> act);

// Waits until the widget has the keyboard focus; false if it never gets it.
bool WaitForFocus(QWidget* widget);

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
