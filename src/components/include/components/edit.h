#pragma once
// A single-line edit field.

#include <string>

#include "components/win_control.h"

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);

  const char* ClassName() const override { return "TEdit"; }

  // The window's text, converted from UTF-16 by our own rules.
  std::string GetText() const override;
  // Writes the window's text unless it already holds exactly these bytes;
  // afterwards Modified is False.
  void SetText(const std::string& text) override;
  // True once the text changed since the program last set it.
  bool Modified() const;
  void SetModified(bool value);
  // 0: no limit of the program's own. The edit never holds more than
  // 32,767 characters, whatever the limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);
  bool AutoSelect() const { return autoSelect_; }
  // Whether the edit selected its whole text by itself since it last
  // received the focus.
  bool AutoSelected() const { return autoSelected_; }

  void SelectAll();
  std::string SelText() const;

  // Raised on every change of the text, by the user or by the program,
  // after Modified became True.
  TNotifyEvent OnChange;

  void EnteredFromOtherControl() override;
  void ExitedToOtherControl() override;
  void ReturnReleased() override;
  void AfterWidgetKeyDown(TKeyCode key, TShiftState shift) override;
  bool ReadProperty(std::string_view name, const StreamValue& value) override;

  // From the widget set.
  void Change();
  void LeftButtonPressed();
  void LeftButtonReleased();

 protected:
  void AdjustSize() override;

 private:
  void AutoSelectWholeText();

  int maxLength_ = 0;
  bool autoSelect_ = true;
  bool autoSelected_ = false;
  bool leftButtonDown_ = false;
};
