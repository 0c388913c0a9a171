#pragma once
// A control: a component with a place on a parent window, a caption and a
// font. Its widget-set side is a QWidget that the control owns.

#include <string>

#include "components/component.h"

class QWidget;
class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  const char* ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // The Text property: for most controls their caption; a control whose
  // window holds the text (an edit) reads and writes it there.
  std::string Text() const { return GetText(); }
  virtual std::string GetText() const { return caption_; }
  virtual void SetText(const std::string& text);

  // Negative: the character height in pixels; 0: the default font's size.
  int FontHeight() const { return fontHeight_; }
  void SetFontHeight(int height);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value) { parentColor_ = value; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  void Loaded() override;
  bool ReadProperty(std::string_view name, const StreamValue& value) override;

  QWidget* Handle() const { return handle_; }

 protected:
  // Subclasses give the control its widget in their constructor.
  void SetHandle(QWidget* handle);
  void DestroyHandle();
  // Recomputes the size of an auto-sizing control from its content.
  virtual void AdjustSize() {}
  void RequestAdjustSize();
  virtual void CaptionChanged() {}
  virtual void ApplyBounds();

 private:
  void ApplyFont();

  TWinControl* parent_ = nullptr;
  QWidget* handle_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
  int fontHeight_ = 0;
  bool parentFont_ = true;
  bool parentColor_ = true;
  bool autoSize_ = false;
  bool visible_ = true;
  bool enabled_ = true;
};
