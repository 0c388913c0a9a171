#pragma once
// The message box of the error dialog: Win32 MessageBox flags turned into a
// dialog of typed buttons.

#include <cstdint>
#include <string>

#include "components/dialogs/dialog_vocabulary.h"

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
