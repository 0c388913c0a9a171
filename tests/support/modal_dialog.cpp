/*
 * Lets a test answer a modal dialog from inside that dialog's own event loop. WhenModalOpens
 * starts a chain of single-shot timers on the application object. Each timer looks for a visible
 * active modal widget and then does one of three things: hands the widget to the callback, arms
 * the next timer, or records a test failure once the tries run out. The other helpers find a
 * dialog's buttons and send the dialog keys, clicks or a close request.
 */
#include "modal_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// How often and how long to look for the dialog before giving up.
constexpr int kPollMilliseconds = 10;
// With 10 ms between checks, 1000 retries give the dialog about ten seconds to appear.
constexpr int kPollTries = 1000;

void Poll(std::function<void(QWidget*)> act, int triesLeft) {
  // The timer fires inside whichever event loop is running, so it runs within the dialog's exec.
  // The callable is moved into each new timer, so the one act travels down the chain.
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

QPushButton* ButtonWithText(QWidget* dialog, const QString& text) {
  for (QPushButton* button : ButtonsLeftToRight(dialog)) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

void WhenModalOpens(std::function<void(QWidget*)> act) { Poll(std::move(act), kPollTries); }

void AnswerDialog(QWidget* dialog, Answer how) {
  // Keys go to the focused child, such as the default button or an edit, and fall back to the
  // dialog itself when nothing has focus.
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
      // The text compared includes the mnemonic ampersand, so the OK button is matched as "&OK".
      QTest::mouseClick(ButtonWithText(dialog, "&OK"), Qt::LeftButton);
      break;
    case Answer::ClickCancel:
      QTest::mouseClick(ButtonWithText(dialog, "Cancel"), Qt::LeftButton);
      break;
  }
}

void PressReturnOnButton(QWidget* dialog, const QString& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    // Every button whose caption matches gets the key, hidden ones included.
    if (button->text() == text) QTest::keyClick(button, Qt::Key_Return);
  }
}

std::vector<QPushButton*> ButtonsLeftToRight(QWidget* dialog) {
  std::vector<QPushButton*> buttons;
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->isVisible()) buttons.push_back(button);
  }
  // Buttons are ordered by the x of each button's top-left corner in the dialog's coordinates, so
  // buttons placed in different nested layouts still compare correctly.
  std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton* a, QPushButton* b) {
    return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
  });
  return buttons;
}
