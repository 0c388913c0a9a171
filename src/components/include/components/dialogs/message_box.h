#pragma once
// The message box of the error dialog and its vocabulary: Win32 MessageBox
// flags turned into typed buttons (ShowMessageBox, MessageDlg), and the
// question to the user (PromptUser) in one of its two forms: the task dialog
// when the widget set offers it, the prompt window otherwise.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "components/flag_set.h"

// Button identifiers 1 and 2 equal the native answers IDOK and IDCANCEL,
// which the task dialog relies on.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;  // no answer: the dialog failed or was never shown
inline constexpr TModalResult mrOK = 1;
inline constexpr TModalResult mrCancel = 2;

enum TMsgDlgType { mtError };
inline constexpr int idDialogError = 257;
inline constexpr std::array<int, 1> DialogIds = {idDialogError};  // by TMsgDlgType

// In this order: a list of buttons is always built in it.
enum TMsgDlgBtn { mbOK, mbCancel };
inline constexpr std::array<TMsgDlgBtn, 2> kMsgDlgBtnsInOrder = {mbOK, mbCancel};
using TMsgDlgButtons = TFlagSet<TMsgDlgBtn>;
inline constexpr int idButtonOK = 1;
inline constexpr int idButtonCancel = 2;
inline constexpr std::array<int, 2> ButtonIds = {idButtonOK, idButtonCancel};   // by TMsgDlgBtn
inline constexpr std::array<TModalResult, 2> DialogResults = {mrOK, mrCancel};  // by TMsgDlgBtn

// The modal result that belongs to a button identifier; mrNone for an
// identifier of no button (0 from a failed dialog, for example).
constexpr TModalResult ModalResultOfButtonId(int buttonId) {
  for (const TMsgDlgBtn button : kMsgDlgBtnsInOrder) {
    if (ButtonIds[button] == buttonId) return DialogResults[button];
  }
  return mrNone;
}

// The caption of a button identifier ("&OK", "Cancel"); empty for an
// unknown one.
constexpr std::string_view ButtonCaption(int buttonId) {
  if (buttonId == idButtonOK) return "&OK";
  if (buttonId == idButtonCancel) return "Cancel";
  return {};
}

// The caption a dialog of this type gets when it is given none ("Error");
// empty for an unknown type.
constexpr std::string_view StandardDialogCaption(int dialogType) {
  return dialogType == idDialogError ? "Error" : std::string_view{};
}

// The flag bits of the Win32 MessageBox call that this program understands.
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_TYPEMASK = 0xF;  // which buttons
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;  // which icon
inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFMASK = 0xF00;  // which button is the default
inline constexpr int kDefButtonShift = 8;

// The flags of the error dialog: the error icon, the buttons OK and Cancel.
inline constexpr std::int32_t kErrorDialogFlags = MB_ICONERROR + MB_OKCANCEL;

// The installed message box; text and caption are UTF-8. Returns the modal
// result of the answer, or 0 when no box could be shown.
using TMessageBoxFunction = int (*)(const char* text, const char* caption, std::int32_t flags);
// ShowMessageBox from the start of the program.
extern TMessageBoxFunction MessageBoxFunction;

// Reads the buttons (MB_OK, MB_OKCANCEL), the icon (MB_ICONERROR) and the
// default button (MB_DEFBUTTON1, MB_DEFBUTTON2; the first when the flags name
// none or a button that is not there) and calls MessageDlg. Flags with other
// buttons or another icon, which no TMsgDlgType or TMsgDlgBtn here stands
// for, show nothing and give 0, as the native call does for flags it refuses.
// A null text or caption counts as empty.
int ShowMessageBox(const char* text, const char* caption, std::int32_t flags);

// Turns the set of buttons into identifiers in the order of TMsgDlgBtn (an
// empty set counts as OK alone), answers Esc with Cancel when the set holds
// it and with OK otherwise, makes defaultButton the default (the first
// button when it is not in the set), asks PromptUser, and maps the answer to
// a modal result (mrNone for no answer). helpCtx is not used.
TModalResult MessageDlg(const std::string& caption, const std::string& msg, TMsgDlgType dlgType,
                        TMsgDlgButtons buttons, int helpCtx, TMsgDlgBtn defaultButton);

// The installed prompt window. Returns the identifier of the chosen button,
// escapeResult when the window was cancelled with Esc, or 0 when nothing could
// be shown.
using TPromptDialogFunction = int (*)(const std::string& caption, const std::string& message,
                                      int dialogType, std::span<const int> buttons,
                                      int defaultIndex, int escapeResult);
// ShowPromptDialog from the start of the program.
extern TPromptDialogFunction PromptDialogFunction;

// The widget set's answer to whether task dialogs are available: the widget
// set over Qt always has them, so true unless the test seam below is set.
bool TaskDialogsAvailable();
// Test seam: while true, TaskDialogsAvailable answers false, so that the
// prompt window can be tested on the whole road from a click.
extern bool TestSeamWithoutTaskDialogs;

// Asks the user. caption and message are UTF-8 (an empty caption gives the
// dialog type's standard caption); dialogType is a dialog identifier
// (idDialogError); buttons lists button identifiers (idButtonOK,
// idButtonCancel), shown in this order; defaultIndex is the position of the
// default button in buttons (the first when out of range). Returns the
// identifier of the chosen button, escapeResult when the dialog was
// cancelled, or 0 when no prompt window is installed. Throws Exception for a
// dialog type or button identifier it does not know, or for no buttons.
int PromptUser(const std::string& caption, const std::string& message, int dialogType,
               std::span<const int> buttons, int defaultIndex, int escapeResult);

// The checks every form of the prompt makes on its arguments: throws
// Exception, with a message that names the fault, for a dialog type or a
// button identifier that has no caption, or for an empty button list.
void CheckPromptArguments(int dialogType, std::span<const int> buttons);

// defaultIndex when it points into a list of buttonCount buttons, else 0:
// the first button is the default then.
int EffectiveDefaultIndex(int defaultIndex, std::size_t buttonCount);
