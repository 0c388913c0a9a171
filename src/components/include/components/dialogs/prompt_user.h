#pragma once
// The question to the user in one of two forms: the task dialog when the
// widget set offers it, the prompt window otherwise.

#include <span>
#include <string>

// Where the prompt window goes: the default position (centred on the
// screen) unless useDefault is false.
struct PromptPosition {
  bool useDefault = true;
  int x = 0;
  int y = 0;
};

// The installed prompt window. Returns the identifier of the chosen button,
// escapeResult when the window was cancelled with Esc, or 0 when nothing could
// be shown.
using TPromptDialogFunction = int (*)(const std::string& caption, const std::string& message,
                                      int dialogType, std::span<const int> buttons,
                                      int defaultIndex, int escapeResult, PromptPosition position);
// ShowPromptDialog from the start of the program.
extern TPromptDialogFunction PromptDialogFunction;

// The widget set's answer to whether task dialogs are available.
using TTaskDialogsAvailableFunction = bool (*)();
// Answers true from the start: the widget set over Qt always has them.
extern TTaskDialogsAvailableFunction TaskDialogsAvailable;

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
