/*
 * Tests the message box chain with the task dialogs switched off, so each request falls through to
 * the prompt function. The fixture replaces that function with RecordingPrompt, which logs every
 * call and returns a scripted button id, and it puts the module's own function back afterwards.
 * The static asserts pin the enum values, lookup tables and flag constant the chain depends on.
 * The tests cover how message box flags and MessageDlg button sets become a button list, default
 * index and escape result, and how answers map to modal results. They also cover which flag sets
 * are refused, and what the chain answers with no prompt function or no QApplication.
 */
#include "components/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/dialogs/prompt_dialog.h"
#include "components/dialogs/task_dialog.h"
#include "numbers/exceptions.h"

namespace {

// The tables below are indexed by the button enum, and the chain lists buttons in enum order, so
// OK must sort before Cancel.
static_assert(mbOK < mbCancel);
static_assert(ButtonIds[mbOK] == idButtonOK && idButtonOK == 1);
static_assert(ButtonIds[mbCancel] == idButtonCancel && idButtonCancel == 2);
static_assert(DialogResults[mbOK] == mrOK && mrOK == 1);
static_assert(DialogResults[mbCancel] == mrCancel && mrCancel == 2);
static_assert(DialogIds[mtError] == idDialogError && idDialogError == 257);
static_assert(kErrorDialogFlags == 0x11);
// Any id other than the two known buttons maps to mrNone. TheAnswerBecomesAModalResult relies on
// this for the answers 0 and 99.
static_assert(ModalResultOfButtonId(1) == mrOK && ModalResultOfButtonId(2) == mrCancel);
static_assert(ModalResultOfButtonId(0) == mrNone && ModalResultOfButtonId(3) == mrNone);

// What the prompt window was asked, and what it answers.
struct PromptCall {
  std::string caption;
  std::string message;
  int dialogType = 0;
  std::vector<int> buttons;
  int defaultIndex = -1;
  int escapeResult = -1;
};
// Shared by RecordingPrompt and the tests. SetUp clears it so that each test sees only its own
// calls.
std::vector<PromptCall> calls;
// The button id that RecordingPrompt returns. SetUp resets it to OK before each test.
int scriptedAnswer = 0;

int RecordingPrompt(const std::string& caption, const std::string& message, int dialogType,
                    std::span<const int> buttons, int defaultIndex, int escapeResult) {
  // The buttons are copied into a vector so the test can still inspect them after the call has
  // returned.
  calls.push_back({caption,
                   message,
                   dialogType,
                   {buttons.begin(), buttons.end()},
                   defaultIndex,
                   escapeResult});
  return scriptedAnswer;
}

// Forces the fallback road and records what reaches it.
class MessageBoxChain : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    scriptedAnswer = idButtonOK;
    // The installed function is saved before it is replaced, so TearDown can restore it.
    // DialogsModule expects ShowPromptDialog to be installed.
    savedPrompt_ = PromptDialogFunction;
    // With the task dialogs reported unavailable, the chain falls back to the prompt function.
    TestSeamWithoutTaskDialogs = true;
    PromptDialogFunction = RecordingPrompt;
  }
  void TearDown() override {
    TestSeamWithoutTaskDialogs = false;
    PromptDialogFunction = savedPrompt_;
  }

 private:
  TPromptDialogFunction savedPrompt_ = nullptr;
};

// This is a plain TEST, not the fixture, so it sees the functions the module installs at start-up,
// with no seam set.
TEST(DialogsModule, InstallsItsImplementationsFromTheStart) {
  EXPECT_EQ(MessageBoxFunction, &ShowMessageBox);
  EXPECT_EQ(PromptDialogFunction, &ShowPromptDialog);
  EXPECT_TRUE(TaskDialogsAvailable());
}

TEST_F(MessageBoxChain, TheErrorFlagsAskWithOKAndCancelAndOKAsTheDefault) {
  EXPECT_EQ(MessageBoxFunction("Text 100%.", "calc", kErrorDialogFlags), mrOK);
  ASSERT_EQ(calls.size(), 1u);
  const PromptCall& call = calls.front();
  EXPECT_EQ(call.caption, "calc");
  EXPECT_EQ(call.message, "Text 100%.");
  EXPECT_EQ(call.dialogType, idDialogError);
  EXPECT_EQ(call.buttons, (std::vector{idButtonOK, idButtonCancel}));
  EXPECT_EQ(call.defaultIndex, 0);
  // Escape answers Cancel whenever Cancel is among the shown buttons.
  EXPECT_EQ(call.escapeResult, idButtonCancel);
}

TEST_F(MessageBoxChain, TheAnswerBecomesAModalResult) {
  const struct {
    int answer;
    int result;
  } cases[] = {{idButtonOK, mrOK}, {idButtonCancel, mrCancel}, {0, mrNone}, {99, mrNone}};
  for (const auto& c : cases) {
    scriptedAnswer = c.answer;
    EXPECT_EQ(ShowMessageBox("t", "c", kErrorDialogFlags), c.result) << c.answer;
  }
}

TEST_F(MessageBoxChain, ReadsTheButtonAndDefaultFlags) {
  const struct {
    std::uint32_t flags;
    std::vector<int> buttons;
    int defaultIndex;
    int escapeResult;
  } cases[] = {
      {MB_ICONERROR | MB_OKCANCEL | MB_DEFBUTTON2, {1, 2}, 1, 2},
      {MB_ICONERROR | MB_OKCANCEL | 0x200, {1, 2}, 0, 2},   // a third button is not there
      {MB_ICONERROR | MB_OK, {1}, 0, 1},                    // a lone OK also answers Esc
      {MB_ICONERROR | MB_OKCANCEL | 0x1000, {1, 2}, 0, 2},  // modality bits change nothing
  };
  for (const auto& c : cases) {
    // Cleared for each case, because SetUp clears the log only once per test.
    calls.clear();
    ShowMessageBox("t", "c", static_cast<std::int32_t>(c.flags));
    ASSERT_EQ(calls.size(), 1u) << c.flags;
    EXPECT_EQ(calls[0].buttons, c.buttons) << c.flags;
    EXPECT_EQ(calls[0].defaultIndex, c.defaultIndex) << c.flags;
    EXPECT_EQ(calls[0].escapeResult, c.escapeResult) << c.flags;
  }
}

// Each of these flag sets is rejected before the prompt function is reached. The call returns 0,
// and the log stays empty across all four.
TEST_F(MessageBoxChain, FlagsWithoutAMatchingDialogShowNothingAndAnswerZero) {
  const std::uint32_t refused[] = {
      MB_ICONERROR | 0x4,  // Yes and No
      MB_ICONERROR | 0x2,  // Abort, Retry, Ignore
      MB_OKCANCEL,         // no icon
      MB_OKCANCEL | 0x30,  // the warning icon
  };
  for (const std::uint32_t flags : refused) {
    EXPECT_EQ(ShowMessageBox("t", "c", static_cast<std::int32_t>(flags)), 0) << flags;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBoxChain, NullTextAndCaptionCountAsEmpty) {
  ShowMessageBox(nullptr, nullptr, kErrorDialogFlags);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].caption, "");
  EXPECT_EQ(calls[0].message, "");
}

TEST_F(MessageBoxChain, MessageDlgListsButtonsInEnumerationOrder) {
  const struct {
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    std::vector<int> ids;
    int defaultIndex;
    int escapeResult;
  } cases[] = {
      {{mbCancel, mbOK}, mbOK, {1, 2}, 0, 2},
      {{mbOK, mbCancel}, mbCancel, {1, 2}, 1, 2},
      {{mbCancel}, mbCancel, {2}, 0, 2},
      {{mbCancel}, mbOK, {2}, 0, 2},  // a default that is not there: the first button
      {{mbOK}, mbOK, {1}, 0, 1},
      {{}, mbCancel, {1}, 0, 1},  // no buttons: OK alone
  };
  for (const auto& c : cases) {
    calls.clear();
    // The default is passed as an enum value and becomes its position among the listed buttons.
    // For example, {OK, Cancel} with mbCancel gives index 1.
    MessageDlg("c", "m", mtError, c.buttons, 0, c.defaultButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].buttons, c.ids);
    EXPECT_EQ(calls[0].defaultIndex, c.defaultIndex);
    EXPECT_EQ(calls[0].escapeResult, c.escapeResult);
  }
}

TEST_F(MessageBoxChain, PromptUserRefusesWhatItCannotShow) {
  const int okCancel[] = {idButtonOK, idButtonCancel};
  const int unknown[] = {idButtonOK, 7};
  // 258 is no dialog type the chain knows, 7 is no known button id, and an empty list has nothing
  // to show. Each case throws before the prompt function is called.
  EXPECT_THROW(PromptUser("c", "m", 258, okCancel, 0, 2), Exception);
  EXPECT_THROW(PromptUser("c", "m", idDialogError, unknown, 0, 2), Exception);
  EXPECT_THROW(PromptUser("c", "m", idDialogError, std::span<const int>{}, 0, 2), Exception);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBoxChain, NoPromptWindowInstalledGivesNoAnswer) {
  // With no prompt function installed, the chain has nothing to show and answers mrNone.
  PromptDialogFunction = nullptr;
  EXPECT_EQ(ShowMessageBox("t", "c", kErrorDialogFlags), mrNone);
}

// This program makes no QApplication: the dialogs cannot be shown.
TEST(DialogsWithoutAnApplication, CountAsNotAnswered) {
  const int okCancel[] = {idButtonOK, idButtonCancel};
  // Without an application, the task dialog returns the escape result and the prompt dialog
  // returns 0. The chain, which uses the task dialog here, turns the answer into mrCancel.
  EXPECT_EQ(ShowTaskDialog("c", "m", idDialogError, okCancel, 0, idButtonCancel), idButtonCancel);
  EXPECT_EQ(
      ShowPromptDialog("c", "m", idDialogError, okCancel, 0, idButtonCancel), 0);
  EXPECT_EQ(ShowMessageBox("m", "c", kErrorDialogFlags), mrCancel);
}

}  // namespace
