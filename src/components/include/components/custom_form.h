#pragma once
// A top-level window: the focus and tab order among its controls, its
// default button, and closing.

#include <string>

#include "components/win_control.h"

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TCustomForm : public TWinControl {
 public:
  // The bare window (CreateNew): hidden, its updates locked until the
  // construction ends, registered with the screen.
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  const char* ClassName() const override { return "TCustomForm"; }

  // The version text of the library that wrote the layout; no effect.
  std::string LibVersion;

  // The control that has, or last had, the focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  // The focused button, which Enter clicks.
  TWinControl* ActiveDefaultControl() const { return activeDefaultControl_; }
  void SetActiveDefaultControl(TWinControl* control);

  void Show();
  void Hide();
  // A close request: asks CloseQuery, then acts on the close action.
  void Close();
  virtual bool CloseQuery();

  // Moves the focus to the next (or previous) focusable child after
  // current, wrapping; tabStopsOnly skips controls without TabStop.
  void SelectNext(TWinControl* current, bool forward, bool tabStopsOnly);
  // The first control in tab order that can take the focus.
  TWinControl* FirstTabStop() const;
  // Clicks the active default control if it may act; answers whether it did.
  bool PerformDefaultAction();

  // From the widget set.
  void ControlReceivedFocus(TWinControl* control);
  void Activated();

  bool ReadProperty(std::string_view name, const StreamValue& value) override;

  TNotifyEvent OnCreate;

 protected:
  void ApplyBounds() override;
  void CaptionChanged() override;
  // The create event, then the end of the update lock of CreateNew.
  void AfterConstruction();
  void RemoveFromFocus(const TControl* control);
  // Creates the native window, still hidden.
  void HandleNeeded();
  friend class TApplication;

 private:
  friend class TWinControl;

  TWinControl* activeControl_ = nullptr;
  TWinControl* activeDefaultControl_ = nullptr;
};
