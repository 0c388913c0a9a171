/*
 * Draws a single-line caption in the palette's window-text colour without filling a background. It
 * ignores mouse input and focus, so clicks fall to whatever lies beneath. CaptionExtent measures
 * with the same single-line, tab-expanding flags that are used for drawing.
 */
#include "widgets/label_widget.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// One line, tabs expanded, "&" as an accelerator prefix.
constexpr int kMeasureFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;
// Accelerator underlines start hidden; the caption holds none anyway.
constexpr int kDrawFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextHideMnemonic |
                           Qt::AlignLeft | Qt::AlignTop;

}  // namespace

LabelWidget::LabelWidget() : QWidget(nullptr) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelWidget::SetCaption(const QString& caption) {
  caption_ = caption;
  // update schedules a repaint, so the new caption shows on the next paint.
  update();
}

QSize LabelWidget::CaptionExtent() const {
  // An empty caption has no extent in either direction.
  if (caption_.isEmpty()) return QSize(0, 0);
  return QFontMetrics(font()).size(kMeasureFlags, caption_);
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), kDrawFlags, caption_);
}
