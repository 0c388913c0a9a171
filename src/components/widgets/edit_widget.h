#pragma once
// The widget of an edit: a line edit.

#include <QLineEdit>

class TEdit;

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(TEdit* edit);

 protected:
  bool event(QEvent* event) override;

 private:
  bool HandleEvent(QEvent* event);

  TEdit* edit_;
};
