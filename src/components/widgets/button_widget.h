#pragma once
// The widget of a button: a push button.

#include <QPushButton>

class TButton;

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(TButton* button);

 protected:
  bool event(QEvent* event) override;

 private:
  bool HandleEvent(QEvent* event);

  TButton* button_;
};
