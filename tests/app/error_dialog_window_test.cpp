// The error dialog as the user meets it: raised by a click of the main
// window's button or by a failure while the main window is built, answered
// with keys and the mouse.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <array>
#include <cstdio>

#include "components/dialogs/message_box.h"
#include "components/dialogs/prompt_dialog.h"
#include "components/system.h"
#include "main_window_fixture.h"
#include "death_test_output.h"
#include "modal_dialog.h"

namespace {

constexpr const char* kExecutableTitle = "error_dialog_test";
// The CR pairs of the box text appear as line feeds in the dialog widget.
const QString kShownText =
    "\"abc\" is an invalid float.\n\n"
    "Press OK to ignore and risk data corruption.\n"
    "Press Cancel to kill the program.";

// A snapshot of the open dialog, taken before it is answered and gone.
struct Seen {
  bool isTaskDialog = false;
  bool isPromptWindow = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString focusedButton;
  QString defaultButton;
  bool mainWindowEnabled = true;
  bool belongsToTheMainWindow = false;
};

// The first default button, reading from left to right.
QString DefaultButtonOf(QWidget* dialog) {
  for (QPushButton* button : ButtonsLeftToRight(dialog)) {
    if (button->isDefault()) return button->text();
  }
  return {};
}

// A QMessageBox counts as the task dialog, and a TPromptDialog counts as the prompt window, whose
// text is read from its child label named "text". The two main-window fields keep their defaults
// when Form1 is null.
Seen Inspect(QWidget* dialog) {
  Seen seen;
  auto* box = qobject_cast<QMessageBox*>(dialog);
  seen.isTaskDialog = box != nullptr;
  seen.isPromptWindow = dynamic_cast<TPromptDialog*>(dialog) != nullptr;
  seen.title = dialog->windowTitle();
  if (box != nullptr) {
    seen.text = box->text();
    seen.icon = box->icon();
  } else if (auto* text = dialog->findChild<QLabel*>("text")) {
    seen.text = text->text();
  }
  for (QPushButton* button : ButtonsLeftToRight(dialog)) seen.buttons << button->text();
  if (auto* focused = qobject_cast<QPushButton*>(dialog->focusWidget())) {
    seen.focusedButton = focused->text();
  }
  seen.defaultButton = DefaultButtonOf(dialog);
  if (Form1 != nullptr) {
    seen.mainWindowEnabled = Form1->Handle()->isEnabled();
    const QWindow* handle = dialog->windowHandle();
    // The dialog belongs to the main window when its window's transient parent is the main
    // window's own window.
    seen.belongsToTheMainWindow =
        handle != nullptr && handle->transientParent() == Form1->Handle()->windowHandle();
  }
  return seen;
}

class ErrorDialog : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    MessageBoxFunction = ShowMessageBox;
    // Every click counts itself and then throws the same conversion error.
    Form1->Button1->OnClick = [this](TObject*) {
      ++clicks;
      throw EConvertError("\"abc\" is an invalid float");
    };
  }

  void TearDown() override {
    // The seam is a global, so it is reset for the next test.
    TestSeamWithoutTaskDialogs = false;
    MainWindowTest::TearDown();
  }

  // Expects a dialog, notes what it shows and answers it.
  void AnswerNextDialog(Answer how) {
    // Records the dialog before answering it, because after the answer the dialog is gone.
    WhenModalOpens([this, how](QWidget* dialog) {
      seen.push_back(Inspect(dialog));
      AnswerDialog(dialog, how);
    });
  }

  std::vector<Seen> seen;
};

TEST_F(ErrorDialog, ShowsTheFailureAndOKGoesBackToAWindowThatStillWorks) {
  Form1->Edit1->SetText("abc");
  Form1->Edit2->SetText("old");
  FocusButton();
  AnswerNextDialog(Answer::Enter);
  // Return on the focused Button1 clicks it; the dialog opens inside that click, and Enter answers
  // OK.
  ClickKey(Qt::Key_Return);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].isTaskDialog);
  EXPECT_EQ(seen[0].title, kExecutableTitle);
  EXPECT_EQ(seen[0].text, kShownText);
  EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(seen[0].buttons, (QStringList{"&OK", "Cancel"}));
  EXPECT_EQ(seen[0].defaultButton, "&OK");
  EXPECT_EQ(seen[0].focusedButton, "&OK");
  // The main window is disabled while the dialog is open and enabled again after it closes.
  EXPECT_FALSE(seen[0].mainWindowEnabled);
  EXPECT_TRUE(seen[0].belongsToTheMainWindow);

  EXPECT_TRUE(Form1->Handle()->isEnabled());
  // Focus comes back only after the dialog has closed, so the check waits for it.
  EXPECT_TRUE(QTest::qWaitFor([] { return HasFocus(Form1->Button1); }));
  EXPECT_EQ(Form1->Edit1->Text(), "abc");
  EXPECT_EQ(Form1->Edit2->Text(), "old");

  // The same click again shows the same dialog again.
  AnswerNextDialog(Answer::ClickOK);
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, kShownText);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(QTest::qWaitFor([] { return HasFocus(Form1->Button1); }));
  ClickKey(Qt::Key_Tab);
  EXPECT_TRUE(HasFocus(Form1->Edit2));
}

TEST_F(ErrorDialog, InTheUsersLanguageTheDialogKeepsItsOwnTexts) {
  MessagesLocaleScope russian("ru_RU.UTF-8", "", "");
  // Confirms that the toolkit's Russian texts are loaded, so English dialog texts really show the
  // dialog keeping its own.
  ASSERT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), "&Undo") << "no Russian toolkit texts";
  Form1->Edit1->SetText("abc");
  for (const bool taskDialogs : {true, false}) {
    // The first round uses the task dialog, and the second switches to the prompt window.
    if (!taskDialogs) TestSeamWithoutTaskDialogs = true;
    AnswerNextDialog(Answer::ClickOK);
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].isTaskDialog);
  EXPECT_TRUE(seen[1].isPromptWindow);
  for (const Seen& dialog : seen) {
    EXPECT_EQ(dialog.title, kExecutableTitle);
    EXPECT_EQ(dialog.text, kShownText);
    EXPECT_EQ(dialog.buttons, (QStringList{"&OK", "Cancel"}));
  }
}

TEST_F(ErrorDialog, WithoutTaskDialogsThePromptWindowAsksTheSame) {
  TestSeamWithoutTaskDialogs = true;
  FocusButton();
  AnswerNextDialog(Answer::Enter);
  ClickKey(Qt::Key_Space);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].isPromptWindow);
  EXPECT_EQ(seen[0].title, kExecutableTitle);
  EXPECT_EQ(seen[0].text, kShownText);
  EXPECT_EQ(seen[0].buttons, (QStringList{"&OK", "Cancel"}));
  EXPECT_EQ(seen[0].defaultButton, "&OK");
  EXPECT_EQ(seen[0].focusedButton, "&OK");
  EXPECT_FALSE(seen[0].mainWindowEnabled);
  EXPECT_TRUE(Form1->Handle()->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([] { return HasFocus(Form1->Button1); }));
}

TEST_F(ErrorDialog, EveryOtherAnswerEndsTheProgramAtOnceWithZero) {
  const struct {
    const char* name;
    bool taskDialogs;
    Answer how;
  } cases[] = {
      {"task dialog, Esc", true, Answer::Escape},
      {"task dialog, Cancel", true, Answer::ClickCancel},
      {"task dialog, close box", true, Answer::CloseBox},
      {"prompt window, Esc", false, Answer::Escape},
      {"prompt window, Cancel", false, Answer::ClickCancel},
      {"prompt window, close box", false, Answer::CloseBox},
  };
  // Anything written after the click would appear in the output, so WroteOnly("") proves the click
  // never returned.
  for (const auto& c : cases) {
    // Nothing after the answer: no second dialog, no return to the handler,
    // and not a word from the widget set as it is torn down.
    EXPECT_EXIT(
        {
          if (!c.taskDialogs) TestSeamWithoutTaskDialogs = true;
          WhenModalOpens([&c](QWidget* dialog) { AnswerDialog(dialog, c.how); });
          QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
          std::fputs("the click returned\n", stderr);
        },
        testing::ExitedWithCode(0), WroteOnly(""))
        << c.name;
  }
}

TEST_F(ErrorDialog, APaintFailureBehindTheOpenDialogEndsTheProgramWithZero) {
  EXPECT_EXIT(
      {
        WhenModalOpens([](QWidget*) {
          try {
            throw EConvertError("raised while the dialog is open");
          } catch (...) {
            Application->HandleException(nullptr);
          }
          // Reached only if HandleException returns, and the text would then make the output check
          // fail.
          std::fputs("a second dialog or a return\n", stderr);
        });
        QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
      },
      testing::ExitedWithCode(0), WroteOnly(""));
}

// The main window's stored layout is damaged: the dialog appears with no
// window of the program behind it.
void FailWhileTheMainWindowIsBuilt(Answer how) {
  static constexpr std::array<std::uint8_t, 4> damaged = {'T', 'P', 'F', '1'};
  // The same four-byte layout, registered under the main form's name, so that CreateForm fails
  // before any window exists.
  static const std::array<ResourceEntry, 1> table = {{{ResourceType::RCData, "TFORM1", damaged}}};
  RegisterResources(table);
  WhenModalOpens([how](QWidget* dialog) {
    // Counts the visible top-level windows other than the dialog; the expected count is zero.
    int otherWindows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (window != dialog && window->isVisible()) ++otherWindows;
    }
    const Seen seen = Inspect(dialog);
    // Prints the title, the window count and the first paragraph with its line feeds removed,
    // giving one line that WroteOnly compares.
    std::fprintf(stderr, "dialog '%s' over %d windows: %s\n", qPrintable(seen.title), otherWindows,
                 qPrintable(seen.text.section("\n\n", 0, 0).remove('\n')));
    AnswerDialog(dialog, how);
  });
  try {
    Application->CreateForm(Form1);
  } catch (...) {
    HandleUnhandledException();
  }
}

TEST(UnhandledExceptionDialog, AFailureWhileTheMainWindowIsBuiltShowsTheDialogWithoutIt) {
  ASSERT_EQ(Form1, nullptr);
  const std::string shown =
      std::string("dialog '") + kExecutableTitle +
      "' over 0 windows: Invalid component stream at offset 0: the signature \"TPF0\" is missing.\n";
  const struct {
    Answer how;
    int exitCode;
  } cases[] = {{Answer::Enter, 217}, {Answer::Escape, 0}, {Answer::CloseBox, 0}};
  for (const auto& c : cases) {
    EXPECT_EXIT(FailWhileTheMainWindowIsBuilt(c.how), testing::ExitedWithCode(c.exitCode), WroteOnly(shown));
  }
}


// The application icon is damaged: the same road as a damaged layout, from
// Initialize, before any form exists.
void FailWhileTheIconIsLoaded(Answer how) {
  static constexpr std::array<std::uint8_t, 6> noImages = {0, 0, 1, 0, 0, 0};
  // An icon group resource that the loader rejects with "Invalid icon group: no images".
  static const std::array<ResourceEntry, 1> table = {{{ResourceType::GroupIcon, "MAINICON", noImages}}};
  RegisterResources(table);
  WhenModalOpens([how](QWidget* dialog) {
    const Seen seen = Inspect(dialog);
    std::fprintf(stderr, "dialog '%s': %s\n", qPrintable(seen.title),
                 qPrintable(seen.text.section("\n\n", 0, 0)));
    AnswerDialog(dialog, how);
  });
  try {
    // Initialize loads the application icon, so the failure comes before any form exists.
    Application->Initialize();
  } catch (...) {
    HandleUnhandledException();
  }
}

TEST(UnhandledExceptionDialog, AFailureWhileTheIconIsLoadedShowsTheDialog) {
  ASSERT_EQ(Form1, nullptr);
  const std::string shown =
      std::string("dialog '") + kExecutableTitle + "': Invalid icon group: no images.\n";
  const struct {
    Answer how;
    int exitCode;
  } cases[] = {{Answer::Enter, 217}, {Answer::Escape, 0}};
  for (const auto& c : cases) {
    EXPECT_EXIT(FailWhileTheIconIsLoaded(c.how), testing::ExitedWithCode(c.exitCode), WroteOnly(shown));
  }
}

// Before the application is initialised nothing can be shown: the program
// ends with 217 without a dialog or a report.
TEST(UnhandledExceptionDialog, AFailureBeforeInitializeEndsWith217AndShowsNothing) {
  EXPECT_EXIT(
      {
        Application->FFlags.Exclude(AppInitialized);
        MessageBoxFunction = [](const char* text, const char*, std::int32_t) {
          std::fputs(text, stderr);
          return mrOK;
        };
        try {
          throw EConvertError("before the widget set");
        } catch (...) {
          HandleUnhandledException();
        }
      },
      testing::ExitedWithCode(217), WroteOnly(""));
}

}  // namespace
