#pragma once
// The widgets of the library's controls: a top-level window for a form, a
// push button, a line edit, and a label drawn on its parent's background.
// Every event of the first three reaches its control through DeliverGuarded.

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

#include "widgets/guarded_delivery.h"

class TButton;
class TCustomForm;
class TEdit;

class FormWidget : public GuardedWidget<QWidget> {
 public:
  explicit FormWidget(TCustomForm* form);

 protected:
  bool HandleEvent(QEvent* event) override;

 private:
  TCustomForm* form_;
};

class ButtonWidget : public GuardedWidget<QPushButton> {
 public:
  explicit ButtonWidget(TButton* button);

 protected:
  bool HandleEvent(QEvent* event) override;

 private:
  TButton* button_;
};

class EditWidget : public GuardedWidget<QLineEdit> {
 public:
  explicit EditWidget(TEdit* edit);

 protected:
  bool HandleEvent(QEvent* event) override;

 private:
  TEdit* edit_;
};

// The caption on one line, an ampersand marking an accelerator.
class LabelWidget : public QWidget {
 public:
  LabelWidget();

  void SetCaption(const QString& caption);
  // The caption's extent in the widget's font.
  QSize CaptionExtent() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};
