#include "components/dialogs/message_box.h"

#include <optional>
#include <vector>

#include "components/dialogs/prompt_user.h"

TMessageBoxFunction MessageBoxFunction = ShowMessageBox;

namespace {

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
  if ((flags & MB_ICONMASK) == MB_ICONERROR) return mtError;
  return std::nullopt;
}

}  // namespace

int ShowMessageBox(const char* text, const char* caption, std::int32_t flags) {
  const auto bits = static_cast<std::uint32_t>(flags);
  const std::optional<std::vector<TMsgDlgBtn>> buttons = ButtonsOfFlags(bits);
  const std::optional<TMsgDlgType> type = TypeOfFlags(bits);
  if (!buttons || !type) return mrNone;

  const std::size_t defaultPosition = (bits & MB_DEFMASK) >> kDefButtonShift;
  const TMsgDlgBtn defaultButton =
      defaultPosition < buttons->size() ? (*buttons)[defaultPosition] : buttons->front();

  TMsgDlgButtons set;
  for (const TMsgDlgBtn button : *buttons) set.Include(button);
  return MessageDlg(caption != nullptr ? caption : "", text != nullptr ? text : "", *type, set, 0,
                    defaultButton);
}

TModalResult MessageDlg(const std::string& caption, const std::string& msg, TMsgDlgType dlgType,
                        TMsgDlgButtons buttons, int /*helpCtx*/, TMsgDlgBtn defaultButton) {
  if (buttons.Empty()) buttons = {mbOK};

  std::vector<int> ids;
  int defaultIndex = 0;
  for (const TMsgDlgBtn button : kMsgDlgBtnsInOrder) {
    if (!buttons.Contains(button)) continue;
    if (button == defaultButton) defaultIndex = static_cast<int>(ids.size());
    ids.push_back(ButtonIds[button]);
  }
  const int escapeResult = ButtonIds[buttons.Contains(mbCancel) ? mbCancel : mbOK];

  const int answer = PromptUser(caption, msg, DialogIds[dlgType], ids, defaultIndex, escapeResult);
  return ModalResultOfButtonId(answer);
}
