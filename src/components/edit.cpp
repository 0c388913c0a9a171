#include "components/edit.h"

#include <QFontMetrics>
#include <limits>

#include "components/property_value.h"
#include "widgets/edit_widget.h"
#include "widgets/qt_text.h"

namespace {

// A MaxLength of 0 gives the edit the largest limit it takes.
constexpr int kLargestEditLength = std::numeric_limits<int>::max();
// The edit's preferred height: this text's height in its font, plus a margin.
constexpr const char* kHeightSample = "Fj";
constexpr int kEditHeightMargin = 8;

EditWidget& Widget(const TEdit& edit) { return *static_cast<EditWidget*>(edit.Handle()); }

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetHandle(new EditWidget(this));
  SetTabStop(true);
  SetMaxLength(0);
  SetAutoSize(true);
}

std::string TEdit::Text() const { return FromQString(Widget(*this).text()); }

void TEdit::SetText(const std::string& text) { Widget(*this).setText(ToQString(text)); }

bool TEdit::Modified() const { return Widget(*this).isModified(); }

void TEdit::SetModified(bool value) { Widget(*this).setModified(value); }

void TEdit::SetMaxLength(int length) {
  maxLength_ = length;
  Widget(*this).setMaxLength(length <= 0 ? kLargestEditLength : length);
}

void TEdit::SelectAll() { Widget(*this).selectAll(); }

std::string TEdit::SelText() const { return FromQString(Widget(*this).selectedText()); }

void TEdit::AutoSelectWholeText() {
  if (!autoSelect_) return;
  SelectAll();
  autoSelected_ = SelText() == Text();
}

void TEdit::EnteredFromOtherControl() {
  if (!leftButtonDown_) AutoSelectWholeText();
}

void TEdit::ExitedToOtherControl() { autoSelected_ = false; }

void TEdit::ReturnReleased() { AutoSelectWholeText(); }

void TEdit::AfterWidgetKeyDown(TKeyCode key, TShiftState shift) {
  if (key == VK_A && shift.Contains(TShiftStateMember::ssCtrl) &&
      !shift.Contains(TShiftStateMember::ssAlt)) {
    SelectAll();
  }
}

void TEdit::LeftButtonPressed() { leftButtonDown_ = true; }

void TEdit::LeftButtonReleased() {
  leftButtonDown_ = false;
  if (!autoSelected_) AutoSelectWholeText();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

void TEdit::AdjustSize() {
  const int textHeight = QFontMetrics(Widget(*this).font()).size(Qt::TextSingleLine, kHeightSample).height();
  SetBounds(Left(), Top(), Width(), textHeight + kEditHeightMargin);
}

bool TEdit::ReadProperty(std::string_view name, const StreamValue& value) {
  if (name == "Text") {
    SetText(StringValue(value));
  } else if (name == "MaxLength") {
    SetMaxLength(IntegerValue(value));
  } else {
    return TWinControl::ReadProperty(name, value);
  }
  return true;
}
