/*
 * TWinControl keeps its windowed children in tabList_, apart from controls_, and a child's index
 * in that list is its tab order. Tab and arrow keys become form navigation, and releasing Return
 * becomes the form's default action, each gated by the application's navigation options. Other
 * key-downs are recorded with the application so that a later key-up can be matched against them.
 * Focus entry is reported to the parent form, and a removed child is dropped from the form's focus
 * tracking.
 */
#include "components/win_control.h"

#include <QWidget>
#include <algorithm>

#include "components/application.h"
#include "components/custom_form.h"
#include "components/property_value.h"

namespace {

// True when no modifier except Shift is held: Tab and Shift+Tab pass, Ctrl+Tab does not.
bool OnlyShiftHeld(TShiftState shift) {
  shift.Exclude(TShiftStateMember::ssShift);
  return shift.Empty();
}

// False without an application object, so the navigation keys then fall through to ordinary
// handling.
bool NavigationAllows(TApplicationNavigationOption option) {
  return Application != nullptr && Application->FNavigation.Contains(option);
}

}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Marks destruction before the children go, so FocusEntered on this control does nothing from
  // here on.
  BeginDestruction();
  DestroyComponents();
  // Children owned elsewhere lose their parent rather than their widget.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  if (Application != nullptr) Application->ForgetControl(this);
}

// The index in the parent's tabList_, or -1 when there is no parent or the control is not in that
// list.
int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tabList_;
  const auto found = std::find(list.begin(), list.end(), this);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (Loading()) {
    // Applied when the whole layout has been read.
    loadedTabOrder_ = order;
    return;
  }
  if (Parent() == nullptr) return;
  auto& list = Parent()->tabList_;
  // The control is removed and then reinserted at the clamped order. With three other entries,
  // order 7 puts it last at index 3, and order -2 puts it first at index 0.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  const auto position = std::clamp<std::ptrdiff_t>(order, 0, std::ssize(list));
  list.insert(list.begin() + position, this);
}

void TWinControl::Loaded() {
  // Sorts the children by the tab orders read, the others keeping their place.
  auto key = [this](const TWinControl* control) {
    if (control->loadedTabOrder_ >= 0) return control->loadedTabOrder_;
    return static_cast<int>(std::find(tabList_.begin(), tabList_.end(), control) - tabList_.begin());
  };
  std::vector<std::pair<int, TWinControl*>> keyed;
  for (TWinControl* control : tabList_) keyed.emplace_back(key(control), control);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    tabList_[i] = keyed[i].second;
    // Reset to -1 so that no stale value is reused by a later Loaded.
    tabList_[i]->loadedTabOrder_ = -1;
  }
  TControl::Loaded();
}

// Focusable only when this control and every ancestor are visible and enabled, and a widget
// exists.
bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control != nullptr; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return Handle() != nullptr;
}

bool TWinControl::Focused() const { return Handle() != nullptr && Handle()->hasFocus(); }

void TWinControl::SetFocus() {
  if (Handle() != nullptr) Handle()->setFocus(Qt::OtherFocusReason);
}

// Returns nullptr when the topmost control is not a form.
TCustomForm* TWinControl::ParentForm() {
  TControl* top = this;
  while (top->Parent() != nullptr) top = top->Parent();
  return dynamic_cast<TCustomForm*>(top);
}

bool TWinControl::KeyDown(TKeyCode key, TShiftState shift) {
  TCustomForm* form = ParentForm();
  if (form != nullptr && key == VK_TAB && OnlyShiftHeld(shift) &&
      NavigationAllows(anoTabToSelectNext)) {
    // Cleared so that the navigation key's release is not matched in KeyUp.
    Application->ClearLastKey();
    form->SelectNext(this, !shift.Contains(TShiftStateMember::ssShift), true);
    return true;
  }
  if (form != nullptr && IsArrowKey(key) && shift.Empty() && ArrowsNavigate() &&
      NavigationAllows(anoArrowToSelectNextInParent)) {
    Application->ClearLastKey();
    // Right and Down move forward; Left and Up move back.
    form->SelectNext(this, key == VK_RIGHT || key == VK_DOWN, false);
    return true;
  }
  if (Application != nullptr) Application->RecordKeyDown(this, key, shift);
  return false;
}

// A matched record means the key-down was recorded on this same control with the same shift.
bool TWinControl::KeyUp(TKeyCode key, TShiftState shift) {
  const bool matches = Application != nullptr && Application->LastKeyMatches(this, key, shift);
  if (matches) Application->ClearLastKey();
  // The record is cleared before any non-Return key leaves.
  if (key != VK_RETURN) return false;
  TCustomForm* form = ParentForm();
  // The default action runs only for an unmodified Return whose press began on this control. A
  // Return pressed elsewhere and released here falls through to ReturnReleased.
  if (matches && shift.Empty() && form != nullptr &&
      NavigationAllows(anoReturnForDefaultControl) && form->PerformDefaultAction()) {
    return true;
  }
  ReturnReleased();
  return false;
}

void TWinControl::FocusEntered() {
  if (Destroying()) return;
  // A form that receives focus itself does not report to itself.
  if (TCustomForm* form = ParentForm(); form != nullptr && form != this) {
    form->ControlReceivedFocus(this);
  }
}

bool TWinControl::ReadProperty(std::string_view name, const StreamValue& value) {
  if (name == "TabOrder") {
    // While loading, this only stores the value until Loaded runs.
    SetTabOrder(IntegerValue(value));
  } else if (name == "TabStop") {
    SetTabStop(BooleanValue(value));
  } else {
    return TControl::ReadProperty(name, value);
  }
  return true;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Only windowed children join tabList_; each new one is appended, so it gets the highest tab
  // order.
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) tabList_.push_back(windowed);
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
  // Skipped while the form itself is being destroyed.
  if (TCustomForm* form = ParentForm(); form != nullptr && !form->Destroying()) {
    form->RemoveFromFocus(control);
  }
}
