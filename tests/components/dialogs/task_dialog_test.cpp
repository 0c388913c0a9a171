/*
 * Drives the error dialog through ShowMessageBox with the task dialogs available, where the open
 * modal is a QMessageBox. The WhenModalOpens callback records in Seen the box's title, text, icon,
 * buttons, focus and width, and the state of the fixture windows, and then answers the box. The
 * results and the recorded state are checked once ShowMessageBox returns. The tests cover the
 * dialog's fields, every way of answering, input that arrives after the first answer, long texts,
 * the default caption and default button, and the disabling and restoring of the program's
 * windows.
 */
#include "components/dialogs/task_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "components/dialogs/error_text.h"
#include "components/dialogs/message_box.h"
#include "modal_dialog.h"
#include "qt_test_support.h"

namespace {

struct Seen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttonsLeftToRight;
  QString defaultButton;
  QString focusedButton;
  bool formEnabled = true;
  bool otherEnabled = true;
  // Starts false because the never-shown window must stay enabled while the box is open.
  bool hiddenEnabled = false;
  bool stacksAboveTheActiveWindow = false;
  int width = 0;
  bool fitsOnScreen = false;
};

class TaskDialog : public ProgramWindows {
 protected:
  // Shows the error dialog through the message box chain and answers it.
  int ShowAndAnswer(const std::string& text, const std::string& caption, std::int32_t flags,
                    Answer how) {
    WhenModalOpens([this, how](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      // Closing an unexpected dialog lets the call return, so the test fails instead of waiting
      // for an answer.
      if (box == nullptr) {
        ADD_FAILURE() << "the open dialog is no message box";
        modal->close();
        return;
      }
      seen_.title = box->windowTitle();
      seen_.text = box->text();
      seen_.icon = box->icon();
      seen_.width = box->frameGeometry().width();
      seen_.fitsOnScreen = FitsOnScreenWithItsButtons(box);
      for (QPushButton* button : ButtonsLeftToRight(box))
        seen_.buttonsLeftToRight << button->text();
      seen_.defaultButton =
          box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
      if (auto* focused = qobject_cast<QPushButton*>(box->focusWidget()))
        seen_.focusedButton = focused->text();
      seen_.formEnabled = form_->isEnabled();
      seen_.otherEnabled = other_->isEnabled();
      seen_.hiddenEnabled = hidden_->isEnabled();
      // The box must be transient for the form, which is the active window, so it stays stacked
      // above the form.
      seen_.stacksAboveTheActiveWindow =
          box->windowHandle() != nullptr &&
          box->windowHandle()->transientParent() == form_->windowHandle();
      AnswerDialog(box, how);
    });
    // Both strings outlive the call, so their c_str pointers stay valid while the dialog is open.
    return ShowMessageBox(text.c_str(), caption.c_str(), flags);
  }

  Seen seen_;
};

TEST_F(TaskDialog, ShowsTheErrorDialogFieldByField) {
  // The expected text shows what ErrorDialogText adds to the error: a full stop, a blank line, and
  // one instruction line per button.
  const std::string text = ErrorDialogText("\"abc\" is an invalid float", "UTF-8");
  ASSERT_EQ(ShowAndAnswer(text, "calc.beta", kErrorDialogFlags, Answer::Enter), mrOK);
  EXPECT_EQ(seen_.title, "calc.beta");
  EXPECT_EQ(seen_.text,
            "\"abc\" is an invalid float.\n\n"
            "Press OK to ignore and risk data corruption.\n"
            "Press Cancel to kill the program.");
  EXPECT_EQ(seen_.icon, QMessageBox::Critical);
  EXPECT_EQ(seen_.buttonsLeftToRight, (QStringList{"&OK", "Cancel"}));
  EXPECT_EQ(seen_.defaultButton, "&OK");
  EXPECT_EQ(seen_.focusedButton, "&OK");
}

TEST_F(TaskDialog, EachWayOfAnsweringGivesItsResult) {
  const struct {
    Answer how;
    int result;
  } cases[] = {
      {Answer::Enter, mrOK},        {Answer::ClickOK, mrOK},         {Answer::Escape, mrCancel},
      {Answer::CloseBox, mrCancel}, {Answer::ClickCancel, mrCancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowAndAnswer("m.", "t", kErrorDialogFlags, c.how), c.result)
        << static_cast<int>(c.how);
  }
}

// Each late action reaches the box after it has already been answered. The result is still the
// first answer, converted to a modal result.
TEST_F(TaskDialog, TheFirstAnswerStandsWhateverReachesTheHiddenBoxAfterIt) {
  const struct {
    Answer first;
    std::function<void(QWidget*)> late;
    int result;
  } cases[] = {
      {Answer::Enter, [](QWidget* box) { PressReturnOnButton(box, "Cancel"); }, mrOK},
      {Answer::ClickOK, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, mrOK},
      {Answer::Enter, [](QWidget* box) { box->close(); }, mrOK},
      {Answer::Escape, [](QWidget* box) { PressReturnOnButton(box, "&OK"); }, mrCancel},
  };
  for (const auto& c : cases) {
    WhenModalOpens([&c](QWidget* box) {
      AnswerDialog(box, c.first);
      c.late(box);
    });
    EXPECT_EQ(ShowMessageBox("m.", "t", kErrorDialogFlags), c.result) << static_cast<int>(c.first);
  }
}

TEST_F(TaskDialog, KeepsALongMessageOnTheScreen) {
  const std::string message = "\"" + std::string(400, 'x') + "\" is an invalid float.";
  ShowAndAnswer(message, "t", kErrorDialogFlags, Answer::Escape);
  // A 400-character word cannot break at a blank, yet the box must stay within the screen width,
  // and the text without LFs must equal the message.
  EXPECT_LE(seen_.width, QGuiApplication::primaryScreen()->availableGeometry().width());
  EXPECT_EQ(QString(seen_.text).remove('\n'), QString::fromStdString(message));
}

TEST_F(TaskDialog, ShowsAnyTextOnTheScreenWithItsButtons) {
  for (const LongDialogText& text : LongDialogTexts()) {
    seen_ = {};
    // The text travels through ShowMessageBox as a C string, not as std::string.
    EXPECT_EQ(ShowAndAnswer(text.text, "t", kErrorDialogFlags, Answer::ClickOK), mrOK) << text.what;
    EXPECT_TRUE(seen_.fitsOnScreen) << text.what;
    ExpectShown(seen_.text, text);
  }
}

TEST_F(TaskDialog, AnEmptyCaptionGivesTheStandardOne) {
  ShowAndAnswer("m.", "", kErrorDialogFlags, Answer::Escape);
  EXPECT_EQ(seen_.title, "Error");
}

TEST_F(TaskDialog, TheSecondDefaultFlagMakesCancelTheDefault) {
  // MB_DEFBUTTON2 makes the second button, Cancel, the default, so Enter answers mrCancel.
  EXPECT_EQ(ShowAndAnswer("m.", "t", kErrorDialogFlags | MB_DEFBUTTON2, Answer::Enter), mrCancel);
  EXPECT_EQ(seen_.defaultButton, "Cancel");
}

TEST_F(TaskDialog, DisablesTheProgramsWindowsWhileOpenAndPutsThemBack) {
  ShowAndAnswer("m.", "t", kErrorDialogFlags, Answer::ClickOK);
  EXPECT_FALSE(seen_.formEnabled);
  EXPECT_FALSE(seen_.otherEnabled);
  // hidden_ was never shown, so it is left enabled while the box is open.
  EXPECT_TRUE(seen_.hiddenEnabled);
  // The box is stacked above the form, which was the active window when the box opened.
  EXPECT_TRUE(seen_.stacksAboveTheActiveWindow);
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(other_->isEnabled());
  EXPECT_FALSE(disabled_->isEnabled());
  EXPECT_TRUE(WaitForFocus(edit2_));
}

TEST_F(TaskDialog, GivesTheFocusBackAfterCancelToo) {
  // The windows are restored and the focus is given back after Escape just as after OK.
  ShowAndAnswer("m.", "t", kErrorDialogFlags, Answer::Escape);
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(WaitForFocus(edit2_));
}

TEST_F(TaskDialog, KeepsTheListOrderAndAnswersEscapeResultForCancel) {
  const int cancelFirst[] = {idButtonCancel, idButtonOK};
  WhenModalOpens([this](QWidget* modal) {
    for (QPushButton* button : ButtonsLeftToRight(modal))
      seen_.buttonsLeftToRight << button->text();
    AnswerDialog(modal, Answer::CloseBox);
  });
  // Called directly with an escape result of 77, which is no button id. The close box must answer
  // 77 rather than Cancel's id, and the buttons must keep their listed order.
  EXPECT_EQ(ShowTaskDialog("t", "m", idDialogError, cancelFirst, 1, 77), 77);
  EXPECT_EQ(seen_.buttonsLeftToRight, (QStringList{"Cancel", "&OK"}));
}

}  // namespace
