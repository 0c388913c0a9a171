/*
 * Base of visual controls: keeps bounds, caption, font, visibility and enabled state, and mirrors
 * each onto its QWidget handle once one exists. Parent links go through TWinControl's control
 * list. Auto-sizing is held back until loading ends. ReadProperty maps streamed property names
 * onto these setters.
 */
#include "components/control.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "components/property_value.h"
#include "components/win_control.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// Owned components go first, then the control leaves its parent's list, and only then is its
// widget deleted.
TControl::~TControl() {
  BeginDestruction();
  DestroyComponents();
  if (parent_ != nullptr) parent_->RemoveControl(this);
  DestroyHandle();
}

void TControl::SetHandle(QWidget* handle) {
  // Bounds set before the handle existed are applied to it here.
  handle_ = handle;
  ApplyBounds();
}

void TControl::DestroyHandle() {
  delete handle_;
  handle_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->InsertControl(this);
  if (handle_ == nullptr) return;
  // Qt leaves a reparented widget hidden, so visibility is set again afterwards; a control with no
  // parent stays hidden. Bounds are reapplied against the new parent.
  handle_->setParent(parent_ != nullptr ? parent_->Handle() : nullptr);
  handle_->setVisible(parent_ != nullptr && visible_);
  ApplyBounds();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
}

void TControl::ApplyBounds() {
  if (handle_ != nullptr) handle_->setGeometry(left_, top_, width_, height_);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  CaptionChanged();
  RequestAdjustSize();
}

void TControl::SetText(const std::string& text) {
  // An unchanged text does nothing, so no widget update or size adjustment follows.
  if (text != caption_) SetCaption(text);
}

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  parentFont_ = false;
  ApplyFont();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  ApplyFont();
}

void TControl::ApplyFont() {
  if (handle_ == nullptr) return;
  if (parentFont_) {
    handle_->setFont(QFont());
  } else {
    // The default face at the requested character (em) height in pixels.
    QFont font = QApplication::font();
    // A negative height counts by its magnitude: -12 and 12 both give a 12-pixel font, while 0
    // keeps the application font's size.
    if (fontHeight_ != 0) font.setPixelSize(std::abs(fontHeight_));
    handle_->setFont(font);
  }
  RequestAdjustSize();
}

void TControl::SetAutoSize(bool value) {
  autoSize_ = value;
  RequestAdjustSize();
}

void TControl::SetVisible(bool value) {
  visible_ = value;
  // Without a parent, only the flag is stored; SetParent applies it later.
  if (handle_ != nullptr && parent_ != nullptr) handle_->setVisible(value);
}

void TControl::SetEnabled(bool value) {
  enabled_ = value;
  if (handle_ != nullptr) handle_->setEnabled(value);
}

void TControl::RequestAdjustSize() {
  // While loading, property changes do not resize; Loaded makes the one call once every property
  // is read.
  if (autoSize_ && !Loading() && handle_ != nullptr) AdjustSize();
}

void TControl::Loaded() {
  TComponent::Loaded();
  RequestAdjustSize();
}

bool TControl::ReadProperty(std::string_view name, const StreamValue& value) {
  // Each bound replaces one value and keeps the other three, so a stream may list them in any
  // order; unknown names fall through to TComponent.
  if (name == "Left") {
    SetBounds(IntegerValue(value), top_, width_, height_);
  } else if (name == "Top") {
    SetBounds(left_, IntegerValue(value), width_, height_);
  } else if (name == "Width") {
    SetBounds(left_, top_, IntegerValue(value), height_);
  } else if (name == "Height") {
    SetBounds(left_, top_, width_, IntegerValue(value));
  } else if (name == "Caption") {
    SetCaption(StringValue(value));
  } else if (name == "Font.Height") {
    SetFontHeight(IntegerValue(value));
  } else if (name == "ParentFont") {
    SetParentFont(BooleanValue(value));
  } else if (name == "ParentColor") {
    SetParentColor(BooleanValue(value));
  } else if (name == "Visible") {
    SetVisible(BooleanValue(value));
  } else if (name == "Enabled") {
    SetEnabled(BooleanValue(value));
  } else {
    return TComponent::ReadProperty(name, value);
  }
  return true;
}
