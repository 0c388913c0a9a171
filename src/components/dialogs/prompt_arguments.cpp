/*
 * Checks prompt arguments before any dialog is built, throwing Exception for an unknown dialog
 * type, an empty button list or an unknown button identifier. It also clamps a default index to
 * the buttons present.
 */
#include "components/dialogs/prompt_arguments.h"

#include <string>

#include "components/dialogs/dialog_vocabulary.h"
#include "numbers/exceptions.h"

void CheckPromptArguments(int dialogType, std::span<const int> buttons) {
  if (StandardDialogCaption(dialogType).empty()) {
    throw Exception("Unknown dialog type " + std::to_string(dialogType));
  }
  if (buttons.empty()) throw Exception("A dialog needs at least one button");
  for (const int id : buttons) {
    if (ButtonCaption(id).empty()) throw Exception("Unknown dialog button " + std::to_string(id));
  }
}

// A negative index or one at or past buttonCount gives 0; with three buttons, 3 becomes 0.
int EffectiveDefaultIndex(int defaultIndex, std::size_t buttonCount) {
  return defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < buttonCount ? defaultIndex
                                                                                   : 0;
}
