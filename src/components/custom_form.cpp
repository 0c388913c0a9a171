/*
 * A top-level form window that is listed on Screen while it exists. It tracks the focused control
 * and the control the default action triggers, moves focus in tab order, and closes by hiding, or
 * by ending the application for the main form. Its widget paints nothing until AfterConstruction
 * has run OnCreate.
 */
#include "components/custom_form.h"

#include <QWidget>

#include "components/application.h"
#include "components/property_value.h"
#include "components/screen.h"
#include "widgets/control_widgets.h"
#include "components/text/qstring_conversion.h"

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetHandle(new FormWidget(this));
  // Locked until the construction ends, so that the layout is applied unseen.
  Handle()->setUpdatesEnabled(false);
  if (Screen != nullptr) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  BeginDestruction();
  DestroyComponents();
  if (Screen != nullptr) Screen->RemoveForm(this);
  DestroyHandle();
}

void TCustomForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
  Handle()->setUpdatesEnabled(true);
}

void TCustomForm::HandleNeeded() { Handle()->winId(); }

void TCustomForm::SetActiveDefaultControl(TWinControl* control) { activeDefaultControl_ = control; }

void TCustomForm::Show() {
  SetVisible(true);
  // Without a remembered control, the first focusable tab stop gets focus before the window is
  // shown and activated.
  if (activeControl_ == nullptr) {
    if (TWinControl* first = FirstTabStop()) first->SetFocus();
  }
  Handle()->show();
  Handle()->raise();
  Handle()->activateWindow();
}

void TCustomForm::Hide() {
  SetVisible(false);
  Handle()->hide();
}

void TCustomForm::Close() {
  if (!CloseQuery()) return;
  const bool isMainForm = Application != nullptr && Application->FMainForm == this;
  // The main form's caFree ends the application; it is destroyed at exit.
  const TCloseAction action = isMainForm ? TCloseAction::caFree : TCloseAction::caHide;
  // Only the main form terminates the application; any other form is merely hidden and stays
  // alive.
  if (action == TCloseAction::caFree) {
    Application->Terminate();
  } else {
    Hide();
  }
}

bool TCustomForm::CloseQuery() { return true; }

void TCustomForm::SelectNext(TWinControl* current, bool forward, bool tabStopsOnly) {
  // The window starts with focus rectangles hidden; the first Tab or arrow
  // key shows them.
  Handle()->setAttribute(Qt::WA_KeyboardFocusChange);
  const auto& list = TabList();
  const auto count = std::ssize(list);
  if (count == 0) return;
  auto start = std::find(list.begin(), list.end(), current) - list.begin();
  // A current control missing from the list starts outside it: -1 forward, so step 1 reaches index
  // 0, or count backward, so step 1 reaches count-1.
  if (start == count) start = forward ? -1 : count;
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    // The second modulo keeps backward steps in range: with count 4 and start 0, one step back
    // gives ((-1)%4+4)%4 = 3.
    const auto index = ((start + (forward ? step : -step)) % count + count) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(index)];
    // Coming round to current means that no other control qualified, so focus stays where it is.
    if (candidate == current) return;
    if (candidate->CanFocus() && (!tabStopsOnly || candidate->TabStop())) {
      candidate->SetFocus();
      return;
    }
  }
}

TWinControl* TCustomForm::FirstTabStop() const {
  for (TWinControl* control : TabList()) {
    if (control->TabStop() && control->CanFocus()) return control;
  }
  return nullptr;
}

bool TCustomForm::PerformDefaultAction() {
  TWinControl* target = activeDefaultControl_;
  // The default action runs only for an enabled, visible target whose parent can take focus;
  // otherwise the result is false.
  if (target == nullptr || target->Parent() == nullptr || !target->Parent()->CanFocus() ||
      !target->Enabled() || !target->Visible()) {
    return false;
  }
  return target->ExecuteDefaultAction();
}

void TCustomForm::ControlReceivedFocus(TWinControl* control) {
  if (Destroying()) return;
  TWinControl* previous = activeControl_;
  activeControl_ = control;
  // The new control is stored before this check, so refocusing the same control sends no exit and
  // entry; otherwise the old control's exit runs before the new one's entry.
  if (previous == control) return;
  if (previous != nullptr) previous->ExitedToOtherControl();
  control->EnteredFromOtherControl();
}

void TCustomForm::Activated() {
  if (Destroying()) return;
  // Activation restores focus to the remembered control, or gives it to the first tab stop when
  // none is remembered.
  if (activeControl_ == nullptr) {
    if (TWinControl* first = FirstTabStop()) first->SetFocus();
  } else if (!activeControl_->Focused() && activeControl_->CanFocus()) {
    activeControl_->SetFocus();
  }
}

void TCustomForm::RemoveFromFocus(const TControl* control) {
  // Both references are cleared, so neither keeps pointing at a control once it is removed.
  if (activeControl_ == control) activeControl_ = nullptr;
  if (activeDefaultControl_ == control) activeDefaultControl_ = nullptr;
}

bool TCustomForm::ReadProperty(std::string_view name, const StreamValue& value) {
  if (name == "ClientWidth") {
    // The client sizes set Width and Height directly; ApplyBounds treats those as the client's
    // size.
    SetBounds(Left(), Top(), IntegerValue(value), Height());
  } else if (name == "ClientHeight") {
    SetBounds(Left(), Top(), Width(), IntegerValue(value));
  } else if (name == "LibVersion") {
    LibVersion = StringValue(value);
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}

void TCustomForm::ApplyBounds() {
  // Left and Top place the frame's outer corner; the size is the client's.
  if (Handle() == nullptr) return;
  Handle()->move(Left(), Top());
  Handle()->resize(Width(), Height());
}

void TCustomForm::CaptionChanged() { Handle()->setWindowTitle(QStringFromUTF8(Caption())); }
