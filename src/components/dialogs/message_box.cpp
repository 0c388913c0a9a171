/*
 * Turns flag-style message box calls into the shared prompt path. ShowMessageBox decodes the
 * buttons, icon and default button from the flags. MessageDlg then orders the buttons and picks
 * the default index and the answer for Esc. PromptUser validates the arguments and shows a task
 * dialog, or falls back to PromptDialogFunction when TestSeamWithoutTaskDialogs is set.
 * MessageBoxFunction and PromptDialogFunction are assignable, so callers can replace either
 * dialog.
 */
#include "components/dialogs/message_box.h"

#include <optional>
#include <vector>

#include "components/dialogs/prompt_dialog.h"
#include "components/dialogs/task_dialog.h"
#include "numbers/exceptions.h"

TMessageBoxFunction MessageBoxFunction = ShowMessageBox;
TPromptDialogFunction PromptDialogFunction = ShowPromptDialog;

namespace {

// Only MB_OK and MB_OKCANCEL are understood; any other button type makes ShowMessageBox return
// mrNone without showing anything.
std::optional<std::vector<TMsgDlgBtn>> ButtonsOfFlags(std::uint32_t flags) {
  switch (flags & MB_TYPEMASK) {
    case MB_OK:
      return std::vector{mbOK};
    case MB_OKCANCEL:
      return std::vector{mbOK, mbCancel};
    default:
      return std::nullopt;
  }
}

std::optional<TMsgDlgType> TypeOfFlags(std::uint32_t flags) {
  // Only MB_ICONERROR maps to a dialog type, so flags without it also give mrNone.
  if ((flags & MB_ICONMASK) == MB_ICONERROR) return mtError;
  return std::nullopt;
}

}  // namespace

bool TestSeamWithoutTaskDialogs = false;

bool TaskDialogsAvailable() { return !TestSeamWithoutTaskDialogs; }

int ShowMessageBox(const char* text, const char* caption, std::int32_t flags) {
  const auto bits = static_cast<std::uint32_t>(flags);
  const std::optional<std::vector<TMsgDlgBtn>> buttons = ButtonsOfFlags(bits);
  const std::optional<TMsgDlgType> type = TypeOfFlags(bits);
  if (!buttons || !type) return mrNone;

  // A position past the shown buttons, such as the third with OK and Cancel, falls back to the
  // first button.
  const std::size_t defaultPosition = (bits & MB_DEFMASK) >> kDefButtonShift;
  const TMsgDlgBtn defaultButton =
      defaultPosition < buttons->size() ? (*buttons)[defaultPosition] : buttons->front();

  TMsgDlgButtons set;
  for (const TMsgDlgBtn button : *buttons) set.Include(button);
  // Null caption or text become empty strings; the help context is always 0.
  return MessageDlg(caption != nullptr ? caption : "", text != nullptr ? text : "", *type, set, 0,
                    defaultButton);
}

TModalResult MessageDlg(const std::string& caption, const std::string& msg, TMsgDlgType dlgType,
                        TMsgDlgButtons buttons, int /*helpCtx*/, TMsgDlgBtn defaultButton) {
  // An empty set still shows OK, because CheckPromptArguments rejects a dialog with no buttons.
  if (buttons.Empty()) buttons = {mbOK};

  std::vector<int> ids;
  int defaultIndex = 0;
  // Buttons appear in kMsgDlgBtnsInOrder order, not in the order they were added; the default
  // index is the default button's position among those shown, and it stays 0 when that button is
  // not shown.
  for (const TMsgDlgBtn button : kMsgDlgBtnsInOrder) {
    if (!buttons.Contains(button)) continue;
    if (button == defaultButton) defaultIndex = static_cast<int>(ids.size());
    ids.push_back(ButtonIds[button]);
  }
  // Esc answers Cancel when Cancel is shown, otherwise OK.
  const int escapeResult = ButtonIds[buttons.Contains(mbCancel) ? mbCancel : mbOK];

  const int answer = PromptUser(caption, msg, DialogIds[dlgType], ids, defaultIndex, escapeResult);
  return ModalResultOfButtonId(answer);
}

int PromptUser(const std::string& caption, const std::string& message, int dialogType,
               std::span<const int> buttons, int defaultIndex, int escapeResult) {
  CheckPromptArguments(dialogType, buttons);
  if (TaskDialogsAvailable()) {
    return ShowTaskDialog(caption, message, dialogType, buttons, defaultIndex, escapeResult);
  }
  // Without task dialogs and with no prompt function set, the answer is 0.
  if (PromptDialogFunction == nullptr) return 0;
  return PromptDialogFunction(caption, message, dialogType, buttons, defaultIndex, escapeResult);
}

void CheckPromptArguments(int dialogType, std::span<const int> buttons) {
  // An empty caption for the type marks it unknown; the same test on button captions rejects
  // unknown button identifiers.
  if (StandardDialogCaption(dialogType).empty()) {
    throw Exception("Unknown dialog type " + std::to_string(dialogType));
  }
  if (buttons.empty()) throw Exception("A dialog needs at least one button");
  for (const int id : buttons) {
    if (ButtonCaption(id).empty()) throw Exception("Unknown dialog button " + std::to_string(id));
  }
}

int EffectiveDefaultIndex(int defaultIndex, std::size_t buttonCount) {
  // Out-of-range values fall back to the first button: with two buttons, -1 and 2 both give 0, and
  // 1 stays 1.
  return defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < buttonCount ? defaultIndex
                                                                                   : 0;
}
