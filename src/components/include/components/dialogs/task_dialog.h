#pragma once
// The error dialog in its usual form: a modal message box set up field by
// field like a native task dialog.

#include <span>
#include <string>

// Shows caption (or the dialog type's standard caption when it is empty),
// the error icon, text with each line break (CR, LF, CR LF, LF CR) shown as
// one, and one button per identifier in list order, the one at defaultIndex
// the default with the focus. Enter answers the default button; Esc, Alt+F4
// and the close box answer Cancel. While it is open, the program's enabled
// visible windows are disabled; afterwards they are enabled again and the
// focus goes back. Returns the chosen identifier, or escapeResult for
// Cancel, also when the dialog could not be shown. Throws as
// CheckPromptArguments.
int ShowTaskDialog(const std::string& caption, const std::string& text, int dialogType,
                   std::span<const int> buttons, int defaultIndex, int escapeResult);
