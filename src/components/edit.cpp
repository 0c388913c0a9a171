#include "components/edit.h"

#include <QFontMetrics>
#include <algorithm>

#include "components/property_value.h"
#include "components/text/qstring_conversion.h"
#include "widgets/control_widgets.h"

namespace {

// The largest number of characters an edit holds, and its limit when
// MaxLength is 0: the classic limit of native single-line edits, and the
// toolkit's own default. The edit lays out its whole text each time it is
// drawn, a blink of the caret included, so this bounds what an idle edit
// costs whatever was typed or pasted into it.
constexpr int kLargestEditLength = 32767;
// The edit's preferred height: this text's height in its font, plus a margin.
constexpr const char* kHeightSample = "Fj";
constexpr int kEditHeightMargin = 8;

EditWidget& Widget(const TEdit& edit) { return *static_cast<EditWidget*>(edit.Handle()); }

bool IsUTF8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A text longer than maxLength bytes keeps its first maxLength code points;
// a maxLength of 0 or less sets no limit.
std::string LimitToCodePoints(const std::string& text, int maxLength) {
  if (maxLength <= 0 || text.size() <= static_cast<std::size_t>(maxLength)) return text;
  int codePoints = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsUTF8Continuation(text[i]) && ++codePoints > maxLength) return text.substr(0, i);
  }
  return text;
}

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetHandle(new EditWidget(this));
  SetTabStop(true);
  SetMaxLength(0);
  SetAutoSize(true);
}

std::string TEdit::GetText() const { return UTF8FromQString(Widget(*this).text()); }

void TEdit::SetText(const std::string& text) {
  if (GetText() == text) return;
  // The widget reports the change (Change below) before setText returns.
  Widget(*this).setText(QStringFromUTF8(LimitToCodePoints(text, maxLength_)));
  // A text the program writes is shown from its first character; the widget
  // would leave the caret after the last one and show only the end.
  Widget(*this).setCursorPosition(0);
  RequestAdjustSize();
  SetModified(false);
}

bool TEdit::Modified() const { return Widget(*this).isModified(); }

void TEdit::SetModified(bool value) { Widget(*this).setModified(value); }

void TEdit::SetMaxLength(int length) {
  maxLength_ = length;
  Widget(*this).setMaxLength(length <= 0 ? kLargestEditLength : std::min(length, kLargestEditLength));
}

void TEdit::SelectAll() { Widget(*this).selectAll(); }

std::string TEdit::SelText() const { return UTF8FromQString(Widget(*this).selectedText()); }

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
  SetModified(true);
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
