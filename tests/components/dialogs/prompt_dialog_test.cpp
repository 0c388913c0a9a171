/*
 * Drives the real TPromptDialog on the offscreen QApplication. Each test registers a callback with
 * WhenModalOpens, which records in Seen what the open dialog shows and then answers it by key,
 * click or close box. ShowAndAnswer pairs that callback with a ShowPromptDialog call, so the
 * answer, the recorded state and the fixture's windows can all be checked after the dialog
 * returns. The tests cover text and layout, centring, each way of answering, input that arrives
 * after the first answer, button order and default, disabling of the program's windows, the
 * compact layout and very long texts.
 */
#include "components/dialogs/prompt_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "components/dialogs/message_box.h"
#include "modal_dialog.h"
#include "qt_test_support.h"

namespace {

// Where a default can be chosen, it is the opposite of what the tests expect. If the callback
// never ran, the checks fail instead of passing by accident.
struct Seen {
  bool isPromptDialog = false;
  QString title;
  QString text;
  QRect image;
  bool hasImage = false;
  QRect textArea;
  QStringList buttonsLeftToRight;
  QString defaultButton;
  QString focusedButton;
  bool buttonsTallEnough = false;
  bool fixedSize = false;
  QPoint centre;
  int width = 0;
  bool formEnabled = true;
  bool otherEnabled = true;
  bool fitsOnScreen = false;
};

class PromptDialog : public ProgramWindows {
 protected:
  // This runs while the dialog is open, so it sees the fixture windows in their disabled state.
  void Observe(QWidget* modal) {
    seen_.isPromptDialog = dynamic_cast<TPromptDialog*>(modal) != nullptr;
    seen_.title = modal->windowTitle();
    // Parts of the dialog are found by object name. A part that is missing leaves its field at the
    // default.
    if (auto* text = modal->findChild<QLabel*>("text")) {
      seen_.text = text->text();
      seen_.textArea = text->geometry();
    }
    if (auto* image = modal->findChild<QLabel*>("image")) {
      seen_.image = image->geometry();
      seen_.hasImage = !image->pixmap().isNull();
    }
    // Starts true and turns false as soon as any button is less than five pixels taller than its
    // icon.
    seen_.buttonsTallEnough = true;
    for (QPushButton* button : ButtonsLeftToRight(modal)) {
      seen_.buttonsLeftToRight << button->text();
      if (button->isDefault()) seen_.defaultButton = button->text();
      if (button->height() < button->iconSize().height() + 5) seen_.buttonsTallEnough = false;
    }
    if (auto* focused = qobject_cast<QPushButton*>(modal->focusWidget()))
      seen_.focusedButton = focused->text();
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    seen_.fixedSize = modal->minimumSize() == modal->maximumSize();
    seen_.centre = modal->frameGeometry().center();
    seen_.width = modal->frameGeometry().width();
    seen_.formEnabled = form_->isEnabled();
    seen_.otherEnabled = other_->isEnabled();
    seen_.fitsOnScreen = FitsOnScreenWithItsButtons(modal);
  }

  int ShowAndAnswer(const std::string& caption, const std::string& message,
                    std::vector<int> buttons, int defaultIndex, int escapeResult, Answer how) {
    // The callback has to be registered before the call, because ShowPromptDialog returns only
    // once the dialog has been answered.
    WhenModalOpens([this, how](QWidget* modal) {
      Observe(modal);
      AnswerDialog(modal, how);
    });
    return ShowPromptDialog(caption, message, idDialogError, buttons, defaultIndex, escapeResult);
  }

  Seen seen_;
};

TEST_F(PromptDialog, ShowsCaptionImageTextAndButtons) {
  const int answer = ShowAndAnswer("calc.beta", "one\rtwo\r\rthree\r\nfour\n\rfive\nsix",
                                   {idButtonOK, idButtonCancel}, 0, idButtonCancel, Answer::Enter);
  EXPECT_EQ(answer, idButtonOK);
  EXPECT_TRUE(seen_.isPromptDialog);
  EXPECT_EQ(seen_.title, "calc.beta");
  EXPECT_EQ(seen_.text, "one\ntwo\n\nthree\nfour\nfive\nsix");
  EXPECT_TRUE(seen_.hasImage);
  // The image ends left of where the text begins, and its top edge is not below the text's top
  // edge.
  EXPECT_LT(seen_.image.right(), seen_.textArea.left());  // the text beside the image
  EXPECT_LE(seen_.image.top(), seen_.textArea.top());
  EXPECT_EQ(seen_.buttonsLeftToRight, (QStringList{"&OK", "Cancel"}));
  EXPECT_EQ(seen_.defaultButton, "&OK");
  EXPECT_EQ(seen_.focusedButton, "&OK");
  EXPECT_TRUE(seen_.buttonsTallEnough);
  EXPECT_TRUE(seen_.fixedSize);
}

TEST_F(PromptDialog, IsCentredOnTheScreen) {
  ShowAndAnswer("t", "m", {idButtonOK, idButtonCancel}, 0, idButtonCancel, Answer::Escape);
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // Allows two pixels of rounding between the frame's centre and the centre of the available
  // screen area.
  EXPECT_LE((seen_.centre - screenCentre).manhattanLength(), 2)
      << seen_.centre.x() << "," << seen_.centre.y() << " " << screenCentre.x() << ","
      << screenCentre.y();
}

TEST_F(PromptDialog, EachWayOfAnsweringGivesItsResult) {
  constexpr int kEscapeResult = 42;  // apart from Cancel, to tell Esc from the close box
  const struct {
    Answer how;
    int answer;
  } cases[] = {
      {Answer::Enter, idButtonOK},           {Answer::ClickOK, idButtonOK},
      {Answer::ClickCancel, idButtonCancel}, {Answer::Escape, kEscapeResult},
      {Answer::CloseBox, idButtonCancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowAndAnswer("t", "m", {idButtonOK, idButtonCancel}, 0, kEscapeResult, c.how),
              c.answer)
        << static_cast<int>(c.how);
  }
}

// Each late action reaches the dialog after it has already been answered, and the first answer
// still stands. For example, Enter followed by Return on Cancel still gives OK.
TEST_F(PromptDialog, TheFirstAnswerStandsWhateverReachesTheHiddenDialogAfterIt) {
  const struct {
    Answer first;
    std::function<void(QWidget*)> late;
    int answer;
  } cases[] = {
      {Answer::Enter, [](QWidget* dialog) { PressReturnOnButton(dialog, "Cancel"); }, idButtonOK},
      {Answer::ClickOK, [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, idButtonOK},
      {Answer::Enter, [](QWidget* dialog) { dialog->close(); }, idButtonOK},
      {Answer::Escape, [](QWidget* dialog) { PressReturnOnButton(dialog, "&OK"); }, idButtonCancel},
  };
  for (const auto& c : cases) {
    // Capturing c by reference holds, because the loop variable outlives the ShowPromptDialog call
    // that runs the callback.
    WhenModalOpens([&c](QWidget* dialog) {
      AnswerDialog(dialog, c.first);
      c.late(dialog);
    });
    EXPECT_EQ(ShowPromptDialog("t", "m", idDialogError, std::vector<int>{idButtonOK, idButtonCancel}, 0,
                               idButtonCancel),
              c.answer)
        << static_cast<int>(c.first);
  }
}

TEST_F(PromptDialog, KeepsTheListOrderAndTheDefaultIndex) {
  // Cancel is listed first and the default index is 1, so OK is both default and focused, and
  // Enter answers OK.
  EXPECT_EQ(ShowAndAnswer("t", "m", {idButtonCancel, idButtonOK}, 1, idButtonCancel, Answer::Enter),
            idButtonOK);
  EXPECT_EQ(seen_.buttonsLeftToRight, (QStringList{"Cancel", "&OK"}));
  EXPECT_EQ(seen_.focusedButton, "&OK");
  EXPECT_EQ(ShowAndAnswer("t", "m", {idButtonOK, idButtonCancel}, 5, idButtonCancel, Answer::Enter),
            idButtonOK);  // an index out of range: the first button
}

TEST_F(PromptDialog, AnEmptyCaptionGivesTheStandardOne) {
  ShowAndAnswer("", "m", {idButtonOK}, 0, idButtonOK, Answer::Escape);
  // With an empty caption, the dialog falls back to the title "Error".
  EXPECT_EQ(seen_.title, "Error");
}

TEST_F(PromptDialog, DisablesTheProgramsWindowsWhileOpenAndPutsThemBack) {
  ShowAndAnswer("t", "m", {idButtonOK, idButtonCancel}, 0, idButtonCancel, Answer::ClickCancel);
  EXPECT_FALSE(seen_.formEnabled);
  EXPECT_FALSE(seen_.otherEnabled);
  EXPECT_TRUE(form_->isEnabled());
  EXPECT_TRUE(other_->isEnabled());
  // This window was disabled before the dialog opened, and restoring the others must not enable
  // it.
  EXPECT_FALSE(disabled_->isEnabled());
  // Focus goes back to the control that held it before the dialog opened.
  EXPECT_TRUE(WaitForFocus(edit2_));
}

TEST_F(PromptDialog, IsWhatTheChainShowsWithoutTaskDialogs) {
  // This fixture is not MessageBoxChain, so the seam is set by hand. It is switched off right
  // after the call so that later tests get task dialogs again.
  TestSeamWithoutTaskDialogs = true;
  WhenModalOpens([this](QWidget* modal) {
    Observe(modal);
    AnswerDialog(modal, Answer::Escape);
  });
  const int result = ShowMessageBox("m.", "calc", kErrorDialogFlags);
  TestSeamWithoutTaskDialogs = false;
  // Escape under kErrorDialogFlags gives mrCancel.
  EXPECT_EQ(result, mrCancel);
  EXPECT_TRUE(seen_.isPromptDialog);
  EXPECT_EQ(seen_.buttonsLeftToRight, (QStringList{"&OK", "Cancel"}));
}

// The layout depends only on the screen width: 300 pixels and below is compact, 301 is normal.
TEST(PromptDialogLayout, IsCompactOnScreensUpTo300PixelsWide) {
  EXPECT_EQ(TPromptDialog::LayoutForScreenWidth(240), TPromptDialog::Layout::Compact);
  EXPECT_EQ(TPromptDialog::LayoutForScreenWidth(300), TPromptDialog::Layout::Compact);
  EXPECT_EQ(TPromptDialog::LayoutForScreenWidth(301), TPromptDialog::Layout::Normal);

  // Building widgets needs the application, and this plain TEST does not get it from a fixture.
  TestApplication();
  const int buttons[] = {idButtonOK, idButtonCancel};
  // Both dialogs are built without being shown, only to compare their layout margins. The value 2
  // is idButtonCancel, passed as the escape result.
  TPromptDialog normal("t", "m", idDialogError, buttons, 0, 2, TPromptDialog::Layout::Normal);
  TPromptDialog compact("t", "m", idDialogError, buttons, 0, 2, TPromptDialog::Layout::Compact);
  EXPECT_LT(compact.layout()->contentsMargins().left(), normal.layout()->contentsMargins().left());
}

TEST_F(PromptDialog, KeepsALongMessageOnTheScreen) {
  // A 400-character word offers no blank to break at. Keeping the dialog within the screen width
  // therefore means breaking inside the word, and removing the LFs must give back the message.
  const std::string word(400, 'x');
  ShowAndAnswer("t", "\"" + word + "\" is an invalid float.", {idButtonOK, idButtonCancel}, 0,
                idButtonCancel, Answer::Escape);
  EXPECT_LE(seen_.width, QGuiApplication::primaryScreen()->availableGeometry().width());
  EXPECT_EQ(QString(seen_.text).remove('\n'),
            QString::fromStdString("\"" + word + "\" is an invalid float."));
}

TEST_F(PromptDialog, ShowsAnyTextOnTheScreenWithItsButtons) {
  for (const LongDialogText& text : LongDialogTexts()) {
    // Reset for each text, so fields left from the previous dialog cannot satisfy the checks.
    seen_ = {};
    EXPECT_EQ(ShowAndAnswer("t", text.text, {idButtonOK, idButtonCancel}, 0, idButtonCancel,
                            Answer::ClickOK),
              idButtonOK)
        << text.what;
    EXPECT_TRUE(seen_.fitsOnScreen) << text.what;
    // Texts marked shownWhole must appear in full. The others must appear with only their middle
    // left out and marked.
    ExpectShown(seen_.text, text);
  }
}

}  // namespace
