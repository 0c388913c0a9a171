#pragma once
// The widget of a label: its caption drawn on the parent's background, on
// one line, an ampersand marking an accelerator.

#include <QSize>
#include <QWidget>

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
