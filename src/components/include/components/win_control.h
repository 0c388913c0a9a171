#pragma once
// A windowed control: one that can hold the keyboard focus, has a place in
// its parent's tab order and may contain other controls.

#include <vector>

#include "components/control.h"
#include "components/keys.h"

class TCustomForm;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  const char* ClassName() const override { return "TWinControl"; }

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }

  // The child controls, and the windowed ones among them in tab order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  const std::vector<TWinControl*>& TabList() const { return tabList_; }

  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();

  // The form this control sits on (itself for a form).
  TCustomForm* ParentForm();

  // Key handling from the widget set. KeyDown answers whether the key was
  // consumed before the widget's own handling.
  virtual bool KeyDown(TKeyCode key, TShiftState shift);
  // After the widget's own handling of a press that KeyDown left to it.
  virtual void AfterWidgetKeyDown(TKeyCode, TShiftState) {}
  // A release (key repeat excluded); answers whether it was consumed.
  virtual bool KeyUp(TKeyCode key, TShiftState shift);
  // The control received the keyboard focus.
  virtual void FocusEntered();
  // The control lost the keyboard focus, to another control or window.
  virtual void FocusLeft() {}
  // The focus came to this control from another control of the window (or
  // is the window's first focus).
  virtual void EnteredFromOtherControl() {}
  // The focus went from this control to another control of the window.
  virtual void ExitedToOtherControl() {}
  // Enter was released and no default button took it.
  virtual void ReturnReleased() {}
  // What Enter does to the window's default control; false: nothing.
  virtual bool ExecuteDefaultAction() { return false; }

  void Loaded() override;

  bool ReadProperty(std::string_view name, const StreamValue& value) override;

 protected:
  // Arrow keys move the focus among the parent's children (buttons).
  virtual bool ArrowsNavigate() const { return false; }

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int loadedTabOrder_ = -1;
};
