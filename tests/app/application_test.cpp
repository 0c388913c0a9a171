/*
 * Tests how the application object delivers events to the main window and how it ends. The cases
 * cover closing the window, exceptions leaving click handlers, the floating-point control words
 * after painting, and Halt from inside a click. They also cover CreateForm's reference and its
 * cleanup on failure, Terminate with messages still pending, and the report and exit code of an
 * unhandled exception. The MainWindowTest fixture supplies Form1 with its edits and button, and
 * the focus and key helpers. Each ending path runs as a death test in a child process, so its exit
 * code can be checked without ending the test run.
 */
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "components/dialogs/message_box.h"
#include "components/failure_report.h"
#include "components/screen.h"
#include "components/system.h"
#include "main_window_fixture.h"
#include "numbers/fpu.h"

namespace {

using MainWindowClose = MainWindowTest;
using MainWindowDelivery = MainWindowTest;

TEST_F(MainWindowClose, ClosingTerminatesTheApplicationAndLeavesTheWindowUntilExit) {
  Form1->Edit1->SetText("unsaved");
  // close() returns false, so the window refuses to close itself; the request only marks the
  // application terminated, and the window and its text stay until the loop exits.
  EXPECT_FALSE(Form1->Handle()->close());
  EXPECT_TRUE(Application->FTerminated);
  EXPECT_TRUE(Form1->Handle()->isVisible());
  EXPECT_EQ(Form1->Edit1->Text(), "unsaved");
}

TEST_F(MainWindowDelivery, AnExceptionFromTheHandlerIsHandedToTheApplicationAndTheWindowStaysUsable) {
  // The fixture's own handler is kept so it can be put back later; the Space press at the end must
  // then count exactly one click.
  TNotifyEvent counting = Form1->Button1->OnClick;
  Form1->Button1->OnClick = [](TObject*) { throw EConvertError("\"x\" is an invalid float"); };
  FocusButton();
  // Static, so the lambda below can reach it without capturing anything; clear() drops whatever an
  // earlier run left.
  static std::vector<std::string> shown;
  shown.clear();
  MessageBoxFunction = [](const char* text, const char*, std::int32_t) {
    shown.emplace_back(text);
    return mrOK;
  };
  ClickKey(Qt::Key_Return);                                    // road C: the key release
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);  // road A: the clicked signal
  // Each road raises once, so the box is asked twice; each text is the message plus a full stop,
  // followed by two CRs before the advice.
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& text : shown) {
    EXPECT_TRUE(text.starts_with("\"x\" is an invalid float.\r\r")) << text;
  }
  Form1->Button1->OnClick = counting;
  // After the box is answered, focus is still on Button1, so Space clicks it once with the
  // restored handler and Tab then moves on to Edit2.
  EXPECT_TRUE(HasFocus(Form1->Button1));
  ClickKey(Qt::Key_Space);
  ClickKey(Qt::Key_Tab);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(HasFocus(Form1->Edit2));
}

TEST_F(MainWindowDelivery, TheProgramsFloatingPointWordsStayInForce) {
  Form1->Edit1->SetText("1.5e3");
  // Rendering runs the toolkit's text layout, which may change the FPU or SSE modes; the click and
  // the Tab after it must find the program's words unchanged.
  Form1->Handle()->grab();  // paints every control: text layout and rendering
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  ClickKey(Qt::Key_Tab);
  EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord));
  // Masking with 0xFFC0 clears MXCSR's six low bits, the sticky exception flags, so only the
  // control bits are compared.
  EXPECT_EQ(GetMXCSR() & 0xFFC0u, kProgramMxcsr);
}

// Each block runs in a child, and the argument of Halt becomes the exit code whether the click
// came from the mouse, from the Return key or from inside a nested loop.
TEST_F(MainWindowDelivery, HaltFromInsideAClickEndsTheProcessInOrder) {
  EXPECT_EXIT(
      {
        Form1->Button1->OnClick = [](TObject*) { Halt(0); };
        QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        Form1->Button1->OnClick = [](TObject*) { Halt(3); };
        FocusButton();
        ClickKey(Qt::Key_Return);
      },
      testing::ExitedWithCode(3), "");
  // As the error dialog will: from a modal loop run inside the click.
  EXPECT_EXIT(
      {
        Form1->Button1->OnClick = [](TObject*) {
          QEventLoop modalLoop;
          // A zero-delay single shot fires only once modalLoop.exec() processes events, so Halt
          // runs inside the nested loop, which runs inside the click.
          QTimer::singleShot(0, [] { Halt(0); });
          modalLoop.exec();
        };
        QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
      },
      testing::ExitedWithCode(0), "");
}

// A form that notes what the reference named while it was constructed.
class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner);
  static const TFormClass& StaticClass() {
    // Built once on first call; its parent is TForm's class and both lists are empty.
    static const TFormClass formClass{"TProbeForm", &TForm::StaticClass(), {}, {}};
    return formClass;
  }
};

// Shared between the constructor and the tests; CreateForm fills probeReference.
TProbeForm* probeReference = nullptr;
const void* referenceSeenInConstructor = nullptr;
bool probeConstructorFails = false;

TProbeForm::TProbeForm(TComponent* owner) : TForm(owner, StaticClass()) {
  // Records the reference at construction time; the first test expects it already to name the
  // object being built.
  referenceSeenInConstructor = probeReference;
  // Gives the form an owned child before the possible throw, so a failed construction must dispose
  // of a partly built form that has children.
  new TEdit(this);
  if (probeConstructorFails) throw EConvertError("construction failed");
}

TEST(CreateForm, TheReferenceNamesTheObjectWhileItIsConstructed) {
  probeConstructorFails = false;
  Application->CreateForm(probeReference);
  ASSERT_NE(probeReference, nullptr);
  EXPECT_EQ(referenceSeenInConstructor, probeReference);
  EXPECT_EQ(probeReference->Owner(), Application);
  // The test frees the form itself and empties the reference so the next test starts from null.
  delete probeReference;
  probeReference = nullptr;
}

TEST(CreateForm, AFailedConstructionLeavesNothingAndTheReferenceEmpty) {
  probeConstructorFails = true;
  const int owned = Application->ComponentCount();
  const std::size_t forms = Screen->Forms().size();
  EXPECT_THROW(Application->CreateForm(probeReference), EConvertError);
  // The reference was set during construction, yet after the failure it is empty again.
  EXPECT_NE(referenceSeenInConstructor, nullptr);
  EXPECT_EQ(probeReference, nullptr);
  EXPECT_EQ(Application->ComponentCount(), owned);
  EXPECT_EQ(Screen->Forms().size(), forms);
  probeConstructorFails = false;
}

TEST(CreateForm, ADamagedLayoutFailsTheConstruction) {
  // Four bytes registered as the main form's stored layout, a stream CreateForm must reject with
  // EReadError, leaving Form1 null; ProgramResources puts the real table back for later tests.
  static constexpr std::array<std::uint8_t, 4> damaged = {'T', 'P', 'F', '1'};
  const std::array<ResourceEntry, 1> table = {{{ResourceType::RCData, "tform1", damaged}}};
  RegisterResources(table);
  EXPECT_THROW(Application->CreateForm(Form1), EReadError);
  EXPECT_EQ(Form1, nullptr);
  RegisterResources(ProgramResources());
}

TEST(MessageLoop, AMessageWaitingWhenTerminateIsCalledIsStillDispatched) {
  ASSERT_EQ(Application->FMainForm, nullptr);
  int dispatched = 0;
  // Both calls are queued before Run starts, Terminate first; Run must still dispatch the second
  // one.
  QMetaObject::invokeMethod(qApp, [] { Application->Terminate(); }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(qApp, [&dispatched] { ++dispatched; }, Qt::QueuedConnection);
  Application->Run();
  EXPECT_TRUE(Application->FTerminated);
  EXPECT_EQ(dispatched, 1);
  // Application is shared by every test, so the flag is reset by hand.
  Application->FTerminated = false;
}

// The usual road: the program is idle, waiting for input, when the close
// request arrives; what comes in with it is still dispatched.
TEST(MessageLoop, AMessageArrivingWithTerminateWhileTheLoopWaitsIsStillDispatched) {
  ASSERT_EQ(Application->FMainForm, nullptr);
  constexpr int kAfterTheLoopWaits = 50;  // milliseconds
  int dispatched = 0;
  // The delay lets Run reach its wait for events before Terminate arrives.
  QTimer::singleShot(kAfterTheLoopWaits, [&dispatched] {
    Application->Terminate();
    // Posted after Terminate in the same callback; it must still run before Run returns.
    QMetaObject::invokeMethod(qApp, [&dispatched] { ++dispatched; }, Qt::QueuedConnection);
  });
  Application->Run();
  EXPECT_EQ(dispatched, 1);
  Application->FTerminated = false;
}

// The report goes to stdout: an Exception's address is printed as $ and 16 hex digits, and a
// thrown int, not an Exception, is reported at address zero.
TEST(UnhandledException, ReportedBeforeTheApplicationObjectExists) {
  const struct {
    std::exception_ptr exception;
    const char* report;
  } cases[] = {
      {[] {
         Exception e("boom");
         e.SetAddress(reinterpret_cast<void*>(0x1234ABCD));
         return std::make_exception_ptr(e);
       }(),
       "An unhandled exception occurred at $000000001234ABCD :\nException : boom\n  $000000001234ABCD\n\n"},
      {std::make_exception_ptr(42),
       "An unhandled exception occurred at $0000000000000000 :\nException object int is not of class "
       "Exception.\n  $0000000000000000\n\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    try {
      std::rethrow_exception(c.exception);
    } catch (...) {
      ReportUnhandledException();
    }
    // Flushed so that everything the report wrote through stdio reaches the captured text.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report);
  }
}

// Runs HandleUnhandledException inside a catch, so there is a current exception for it to handle,
// and it never returns.
[[noreturn]] void RaiseUnhandled() {
  try {
    throw EConvertError("late failure");
  } catch (...) {
    HandleUnhandledException();
  }
}

// The error dialog's answers, written where a death test sees them.
int AnswerOK(const char* text, const char*, std::int32_t) {
  // Writes the text to stderr, where the death test's pattern looks for it; in that pattern [.]
  // matches a literal full stop.
  std::fputs(text, stderr);
  return mrOK;
}

int AnswerCancel(const char*, const char*, std::int32_t) { return mrCancel; }

// OK ends with 217 after showing the message, and Cancel ends with 0. Already handling an
// exception or already halting ends with 0, and with no ExceptProc the program ends with 217.
TEST(UnhandledException, EndsTheProgramByItsRoad) {
  EXPECT_EXIT(
      {
        MessageBoxFunction = AnswerOK;
        RaiseUnhandled();
      },
      testing::ExitedWithCode(217), "late failure[.]\r\rPress OK");
  EXPECT_EXIT(
      {
        MessageBoxFunction = AnswerCancel;
        RaiseUnhandled();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        HandlingException = true;
        RaiseUnhandled();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        HaltingProgram = true;
        RaiseUnhandled();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ExceptProc = nullptr;
        RaiseUnhandled();
      },
      testing::ExitedWithCode(217), "");
}

}  // namespace
