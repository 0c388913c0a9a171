// What the application does with an exception that leaves a click handler:
// the message box it asks, the cases it shows nothing, its hooks and what a
// failure of its own showing does. The message box is replaced by one that
// records what it was asked and answers as told.

#include <QTest>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/dialogs/message_box.h"
#include "components/system.h"
#include "main_window_fixture.h"
#include "death_test_output.h"
#include "modal_dialog.h"

namespace {

// Advice that follows the message in every box text; CR is the line break inside it.
constexpr const char* kPressOKThenCancel =
    "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
// The test program's file name stands in for the never-set title.
constexpr const char* kExecutableTitle = "error_dialog_test";

// One recorded call to the message box.
struct BoxCall {
  std::string text;
  std::string caption;
  std::int32_t flags = 0;
};

// Globals, because RecordingBox is a plain function; SetUp clears them and sets OK as the answer.
std::vector<BoxCall> boxCalls;
int boxAnswer = mrOK;

int RecordingBox(const char* text, const char* caption, std::int32_t flags) {
  boxCalls.push_back({text, caption, flags});
  return boxAnswer;
}

// Makes the showing itself fail, with an exception of its own.
int ThrowingBox(const char*, const char*, std::int32_t) { throw EConvertError("box failed"); }

// Only the class name differs from EAbort, so the silent case must be chosen by descent from
// EAbort, not by the name.
class EQuietAbort : public EAbort {
 public:
  using EAbort::EAbort;
  const char* ClassName() const override { return "EQuietAbort"; }
};

class ErrorHandling : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    boxCalls.clear();
    boxAnswer = mrOK;
    MessageBoxFunction = RecordingBox;
  }

  // Puts back every Application field the tests change, because the object is shared; each test
  // then starts with no title, no hooks, initialised and not handling.
  void TearDown() override {
    Application->FTitle.clear();
    Application->FOnException = nullptr;
    Application->FExceptionHandlers.clear();
    Application->FStopOnException = false;
    Application->FFlags.Include(AppInitialized);
    Application->FFlags.Exclude(AppHandlingException);
    Application->FFlags.Exclude(AppNoExceptionMessages);
    MainWindowTest::TearDown();
  }

  // Presses Button1 with the mouse; its click raises what raise throws.
  void ClickRaising(std::function<void()> raise) {
    // The handler keeps its own copy of raise; the mouse click delivers it through the button's
    // clicked signal.
    Form1->Button1->OnClick = [raise](TObject*) { raise(); };
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  }
};

TEST_F(ErrorHandling, AsksTheErrorBoxWithTheMessageAFullStopAndTheAdvice) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"\"abc\" is an invalid float", "\"abc\" is an invalid float."},
      {"Floating point overflow", "Floating point overflow."},
      {"\"\" is an invalid float", "\"\" is an invalid float."},
      {"ends with a full stop.", "ends with a full stop."},    // no second one
      {"\"100%s %d%%\" is an invalid float", "\"100%s %d%%\" is an invalid float."},  // not a format
      {"", ""},  // no full stop: the text begins with the two CRs
      {"line\rbreak", "line\rbreak."},
  };
  // A full stop is added only when the message does not already end with one, and never to an
  // empty message. For example, "Floating point overflow" becomes "Floating point overflow."
  // followed by the advice. The "%s" case shows the message is not used as a format.
  for (const auto& c : cases) {
    boxCalls.clear();
    ClickRaising([&c] { throw EConvertError(c.message); });
    ASSERT_EQ(boxCalls.size(), 1u) << c.message;
    EXPECT_EQ(boxCalls[0].text, c.shown + kPressOKThenCancel) << c.message;
    EXPECT_EQ(boxCalls[0].caption, kExecutableTitle);
    EXPECT_EQ(boxCalls[0].flags, 0x11);  // MB_ICONERROR + MB_OKCANCEL
  }
}

TEST_F(ErrorHandling, OKGoesBackToTheWindowWithNothingUndone) {
  Form1->Edit2->SetText("kept");
  ClickRaising([] {
    Form1->Edit1->SetText("changed before the failure");
    throw EOverflow("Floating point overflow");
  });
  ASSERT_EQ(boxCalls.size(), 1u);
  // OK returns to the window without undoing what the handler changed before it failed.
  EXPECT_EQ(Form1->Edit1->Text(), "changed before the failure");
  EXPECT_EQ(Form1->Edit2->Text(), "kept");
  // The handling flag is cleared after showing, which is why the same failure shows the same box
  // again.
  EXPECT_FALSE(Application->FFlags.Contains(AppHandlingException));
  EXPECT_FALSE(Application->FTerminated);
  EXPECT_FALSE(HaltingProgram);
  // The same failure again: the same box again.
  ClickRaising([] { throw EOverflow("Floating point overflow"); });
  ASSERT_EQ(boxCalls.size(), 2u);
  EXPECT_EQ(boxCalls[1].text, boxCalls[0].text);
}

TEST_F(ErrorHandling, ATitleReplacesTheExecutablesName) {
  // With no title set, GetTitle gives the executable's name.
  EXPECT_EQ(Application->GetTitle(), kExecutableTitle);
  Application->FTitle = "Kubus";
  EXPECT_EQ(Application->GetTitle(), "Kubus");
  ClickRaising([] { throw EConvertError("x"); });
  ASSERT_EQ(boxCalls.size(), 1u);
  EXPECT_EQ(boxCalls[0].caption, "Kubus");
}

TEST_F(ErrorHandling, ShowsNothingInTheSilentCases) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> raise;
  } cases[] = {
      {"EAbort", [] {}, [] { throw EAbort("quiet"); }},
      {"a descendant of EAbort", [] {}, [] { throw EQuietAbort("quiet"); }},
      {"not an Exception", [] {}, [] { throw std::runtime_error("foreign"); }},
      {"not even a class", [] {}, [] { throw 42; }},
      {"before Initialize", [] { Application->FFlags.Exclude(AppInitialized); },
       [] { throw EConvertError("x"); }},
      {"after Terminate", [] { Application->FTerminated = true; }, [] { throw EConvertError("x"); }},
      {"after the user chose to end", [] { Application->FFlags.Include(AppNoExceptionMessages); },
       [] { throw EConvertError("x"); }},
  };
  // The cases share the application, so the flags each one changes are restored before the next.
  for (const auto& c : cases) {
    boxCalls.clear();
    c.prepare();
    ClickRaising(c.raise);
    EXPECT_TRUE(boxCalls.empty()) << c.name;
    EXPECT_FALSE(Application->FFlags.Contains(AppHandlingException)) << c.name;
    EXPECT_FALSE(HaltingProgram) << c.name;
    Application->FFlags.Include(AppInitialized);
    Application->FFlags.Exclude(AppNoExceptionMessages);
    Application->FTerminated = false;
  }
}

TEST_F(ErrorHandling, HooksTakeTheExceptionInsteadOfTheDialog) {
  std::vector<std::string> calls;
  TObject sender;
  Application->FOnException = [&](TObject* Sender, const Exception& E) {
    calls.push_back(std::string("event ") + E.ClassName() + " " + E.Message() +
                    (Sender == &sender ? " from sender" : ""));
  };
  Application->FExceptionHandlers.push_back(
      [&](TObject*, const Exception& E) { calls.push_back("list " + E.Message()); });
  const auto handle = [&](auto exception) {
    try {
      throw exception;
    } catch (...) {
      Application->HandleException(&sender);
    }
  };
  handle(EConvertError("bad"));
  handle(EAbort("quiet"));  // skipped before the hooks too
  // An int is not an Exception, so neither hook runs.
  handle(7);
  // OnException gets the sender and runs before the list; EAbort reaches neither hook, and no box
  // is asked while any hook exists.
  EXPECT_EQ(calls, (std::vector<std::string>{"event EConvertError bad from sender", "list bad"}));
  EXPECT_TRUE(boxCalls.empty());

  // Without OnException the list handlers still take the exception, and still no box is asked.
  Application->FOnException = nullptr;
  calls.clear();
  handle(EConvertError("bad"));
  EXPECT_EQ(calls, (std::vector<std::string>{"list bad"}));
  EXPECT_TRUE(boxCalls.empty());
}

TEST_F(ErrorHandling, StopOnExceptionTerminatesAndSoShowsNothing) {
  Application->FStopOnException = true;
  ClickRaising([] { throw EConvertError("x"); });
  // Stopping sets Terminated, which is itself one of the silent cases, so no box follows.
  EXPECT_TRUE(Application->FTerminated);
  EXPECT_TRUE(boxCalls.empty());
}

TEST_F(ErrorHandling, OutsideAHandlerThereIsNothingToShow) {
  // Called with no current exception.
  Application->HandleException(nullptr);
  EXPECT_TRUE(boxCalls.empty());
  EXPECT_FALSE(Application->FFlags.Contains(AppHandlingException));
}

TEST_F(ErrorHandling, ReleasesTheMouseCaptureEvenForEAbort) {
  ClickRaising([] {
    Form1->Edit1->Handle()->grabMouse();
    EXPECT_EQ(QWidget::mouseGrabber(), Form1->Edit1->Handle());
    throw EAbort("quiet");
  });
  // The capture is released even though EAbort shows nothing.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ErrorHandling, MessageBoxAsksTheInstalledBoxOrAnswersZero) {
  boxAnswer = mrCancel;
  EXPECT_EQ(Application->MessageBox("t", "c", 0x11), mrCancel);
  // With no box installed, MessageBox answers 0.
  MessageBoxFunction = nullptr;
  EXPECT_EQ(Application->MessageBox("t", "c", 0x11), 0);
}

TEST_F(ErrorHandling, AnyAnswerButOKEndsTheProgramWithZero) {
  const struct {
    const char* name;
    int answer;
    TMessageBoxFunction box;
  } cases[] = {
      {"Cancel", mrCancel, RecordingBox},
      {"no answer", mrNone, RecordingBox},
      {"no message box installed", mrOK, nullptr},
  };
  // mrNone, and the 0 answered when no box is installed, end the program just as Cancel does;
  // WroteOnly("") shows nothing else was written.
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          boxAnswer = c.answer;
          MessageBoxFunction = c.box;
          ClickRaising([] { throw EConvertError("x"); });
        },
        testing::ExitedWithCode(0), WroteOnly(""))
        << c.name;
  }
}

TEST_F(ErrorHandling, AnExceptionWhileOneIsHandledEndsTheProgramWithZero) {
  // Raised while the dialog is open: no second dialog, EAbort included.
  EXPECT_EXIT(
      {
        MessageBoxFunction = [](const char*, const char*, std::int32_t) {
          try {
            throw EAbort("while the dialog is open");
          } catch (...) {
            // A second HandleException while the first is still showing ends the program with 0,
            // even for EAbort.
            Application->HandleException(nullptr);
          }
          return mrOK;
        };
        ClickRaising([] { throw EConvertError("x"); });
      },
      testing::ExitedWithCode(0), WroteOnly(""));
}

TEST_F(ErrorHandling, AFailureOfTheShowingLeavesTheFlagSetAndTheNextExceptionEnds) {
  MessageBoxFunction = ThrowingBox;
  try {
    throw EConvertError("x");
  } catch (...) {
    // The box's own exception escapes HandleException, and the handling flag stays set.
    EXPECT_THROW(Application->HandleException(nullptr), EConvertError);
  }
  EXPECT_TRUE(Application->FFlags.Contains(AppHandlingException));
  // With the flag still set, the next exception, even an EAbort, ends the program.
  EXPECT_EXIT(ClickRaising([] { throw EAbort("the next one"); }), testing::ExitedWithCode(0),
              WroteOnly(""));
  // The flag is cleared by hand, so the second case starts from a normal state.
  Application->FFlags.Exclude(AppHandlingException);
  // Inside a click the failure goes on to the loop's handling, which ends.
  EXPECT_EXIT(ClickRaising([] { throw EConvertError("x"); }), testing::ExitedWithCode(0),
              WroteOnly(""));
}

}  // namespace
