#pragma once
// The widget of a form: a top-level window.

#include <QWidget>

class TCustomForm;

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TCustomForm* form);

 protected:
  bool event(QEvent* event) override;

 private:
  bool HandleEvent(QEvent* event);

  TCustomForm* form_;
};
