#pragma once
// The numbers that cross the layers of the message-box chain: dialog types,
// button kinds, button identifiers and modal results. Button identifier 1 and
// 2 equal the native answers IDOK and IDCANCEL, which the task dialog relies on.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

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
inline constexpr int idButtonOK = 1;
inline constexpr int idButtonCancel = 2;
inline constexpr std::array<int, 2> ButtonIds = {idButtonOK, idButtonCancel};   // by TMsgDlgBtn
inline constexpr std::array<TModalResult, 2> DialogResults = {mrOK, mrCancel};  // by TMsgDlgBtn

// A set of button kinds.
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (const TMsgDlgBtn button : buttons) bits_ |= Bit(button);
  }
  constexpr void Include(TMsgDlgBtn button) { bits_ |= Bit(button); }
  constexpr bool Contains(TMsgDlgBtn button) const { return (bits_ & Bit(button)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TMsgDlgButtons, TMsgDlgButtons) = default;

 private:
  static constexpr std::uint32_t Bit(TMsgDlgBtn button) { return std::uint32_t{1} << button; }
  std::uint32_t bits_ = 0;
};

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
