/*
 * A push button whose widget is a ButtonWidget; clicking runs OnClick. While it has focus, its
 * form records it as the control that the default action triggers.
 */
#include "components/button.h"

#include "components/custom_form.h"
#include "widgets/control_widgets.h"
#include "components/text/qstring_conversion.h"

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetHandle(new ButtonWidget(this));
  SetTabStop(true);
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

bool TButton::ExecuteDefaultAction() {
  Click();
  return true;
}

void TButton::SetDrawnAsDefault(bool value) { static_cast<ButtonWidget*>(Handle())->setDefault(value); }

void TButton::FocusEntered() {
  TWinControl::FocusEntered();
  if (Destroying()) return;
  // The focused button is the one Enter clicks, and is drawn so.
  if (TCustomForm* form = ParentForm()) form->SetActiveDefaultControl(this);
  SetDrawnAsDefault(true);
}

// The form's entry is cleared only while it still names this button, so another button that has
// already taken over keeps it.
void TButton::FocusLeft() {
  if (Destroying()) return;
  TCustomForm* form = ParentForm();
  if (form != nullptr && form->ActiveDefaultControl() == this) form->SetActiveDefaultControl(nullptr);
  SetDrawnAsDefault(false);
}

bool TButton::ReadEvent(std::string_view name, TNotifyEvent handler) {
  // Names other than OnClick are passed to TWinControl, which decides whether it knows them.
  if (name != "OnClick") return TWinControl::ReadEvent(name, handler);
  OnClick = std::move(handler);
  return true;
}

void TButton::CaptionChanged() { static_cast<ButtonWidget*>(Handle())->setText(QStringFromUTF8(Caption())); }
