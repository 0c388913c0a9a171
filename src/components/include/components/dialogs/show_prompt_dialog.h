#pragma once
// The prompt window's entry point, installed as PromptDialogFunction.

#include <span>
#include <string>

#include "components/dialogs/prompt_user.h"

// Shows a TPromptDialog modally and returns its answer: the chosen button's
// identifier, escapeResult for Esc, idButtonCancel for the close box, or 0
// when no window can be shown (no QApplication). While it is open, the
// program's enabled visible windows are disabled; afterwards they are enabled
// again and the focus goes back. Throws as CheckPromptArguments.
int ShowPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                     std::span<const int> buttons, int defaultIndex, int escapeResult,
                     PromptPosition position);
