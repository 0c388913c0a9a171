#pragma once
// Keeps a dialog's text within a width: a message may hold a long word (the
// text a user typed), which the widget set would otherwise not break.

#include <QFont>
#include <QString>

// Breaks each line of text wider than maxWidth pixels in font: at a word
// boundary where the line has one, else anywhere within the word. Lines
// are separated by LF, before and after.
QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth);

// The widest a dialog's text may be on the screen the dialog appears on:
// half the screen's available width.
int DialogTextWidthLimit();
