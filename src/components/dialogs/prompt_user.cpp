/*
 * Routes a prompt to a task dialog when TaskDialogsAvailable reports true, otherwise to
 * PromptDialogFunction with a value-initialized position. Both hooks are assignable; a null
 * availability hook counts as false, and a null prompt function gives 0.
 */
#include "components/dialogs/prompt_user.h"

#include "components/dialogs/prompt_arguments.h"
#include "components/dialogs/show_prompt_dialog.h"
#include "components/dialogs/task_dialog.h"

TPromptDialogFunction PromptDialogFunction = ShowPromptDialog;

namespace {
// Always true, so the fallback runs only when the hook is replaced.
bool WidgetSetHasTaskDialogs() { return true; }
}  // namespace

TTaskDialogsAvailableFunction TaskDialogsAvailable = WidgetSetHasTaskDialogs;

int PromptUser(const std::string& caption, const std::string& message, int dialogType,
               std::span<const int> buttons, int defaultIndex, int escapeResult) {
  CheckPromptArguments(dialogType, buttons);
  if (TaskDialogsAvailable != nullptr && TaskDialogsAvailable()) {
    return ShowTaskDialog(caption, message, dialogType, buttons, defaultIndex, escapeResult);
  }
  if (PromptDialogFunction == nullptr) return 0;
  return PromptDialogFunction(caption, message, dialogType, buttons, defaultIndex, escapeResult,
                              PromptPosition{});
}
