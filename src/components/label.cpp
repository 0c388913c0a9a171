/*
 * The label creates its LabelWidget handle with autosizing on and hands each caption change to it
 * in UTF-16.
 */
#include "components/label.h"

#include "widgets/control_widgets.h"
#include "components/text/qstring_conversion.h"

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
  SetHandle(new LabelWidget());
  SetAutoSize(true);
}

void TLabel::CaptionChanged() { static_cast<LabelWidget*>(Handle())->SetCaption(QStringFromUTF8(Caption())); }

void TLabel::AdjustSize() {
  // One pixel more than the caption's extent both ways.
  const QSize extent = static_cast<LabelWidget*>(Handle())->CaptionExtent();
  // A caption extent of 80 by 16 gives bounds of 81 by 17, with the position kept.
  SetBounds(Left(), Top(), extent.width() + 1, extent.height() + 1);
}
