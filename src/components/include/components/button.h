#pragma once
// A push button.

#include "components/win_control.h"

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  const char* ClassName() const override { return "TButton"; }

  // Raises OnClick; the one road to the click handler.
  virtual void Click();
  TNotifyEvent OnClick;

  // Drawn as the window's default button.
  void SetDrawnAsDefault(bool value);

  void FocusEntered() override;
  void FocusLeft() override;
  bool ExecuteDefaultAction() override;
  bool ReadEvent(std::string_view name, TNotifyEvent handler) override;

 protected:
  bool ArrowsNavigate() const override { return true; }
  void CaptionChanged() override;
};
