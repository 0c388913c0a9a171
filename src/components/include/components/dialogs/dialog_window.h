#pragma once
// What both windows of the error dialog share: the program's windows around
// a modal dialog (which to disable while it is open, which one it belongs
// to) and the dialog's text kept within a width.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>
#include <vector>

class QLabel;

// The application supplies its forms; until then every top-level widget of
// QApplication counts, and the active window owns the dialog.
struct PromptWindowHost {
  std::function<std::vector<QWidget*>()> windows;
  std::function<QWidget*()> owner;
};

// Installs host; a member left empty keeps its default.
void SetPromptWindowHost(PromptWindowHost host);

// The windows a dialog disables while it is open.
std::vector<QWidget*> PromptWindows();
// The window a dialog belongs to, or null.
QWidget* PromptOwnerWindow();

// The program's windows around a modal dialog: disabled while it is open,
// enabled again afterwards with the focus back where it was, also when the
// dialog ends by an exception.
class SavedApplicationState {
 public:
  // Remembers the focused widget, then disables every window of
  // PromptWindows() that is enabled and visible, except prompt itself.
  explicit SavedApplicationState(const QWidget* prompt);
  // Enables the windows it disabled that still exist, and gives the focus
  // back to the remembered widget if it still exists.
  ~SavedApplicationState();

  SavedApplicationState(const SavedApplicationState&) = delete;
  SavedApplicationState& operator=(const SavedApplicationState&) = delete;

 private:
  QPointer<QWidget> focused_;
  std::vector<QPointer<QWidget>> disabled_;
};

// The most characters a dialog shows: more than a person reads there.
inline constexpr qsizetype kReadableDialogLength = 10000;

// A dialog's text as the widget set shows it: its line breaks as LF (see
// NormalizeLineBreaks), and a text longer than kReadableDialogLength with its
// middle left out, marked by a line that says how many characters are
// missing. Takes time linear in the text's length.
QString ShownDialogText(std::string_view text);

// Breaks each line of text wider than maxWidth pixels in font: at a blank
// where the line has one (the blanks stay at the end of the line they
// follow), else between two characters of a word too wide for a line of its
// own (a message may hold a long word, the text a user typed, which the
// widget set would otherwise not break). Lines are separated by LF, before
// and after; taking the inserted LFs out gives the text back. Takes time
// linear in the text's length.
QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth);

// Keeps dialog, buttons included, within the available screen: when label's
// text is taller than the room the rest of the dialog leaves, the label is
// moved into a scroll area of that height in its place in the layout. Call
// it once the dialog's layout is complete.
void FitTextOnScreen(QWidget& dialog, QLabel& label);

// The widest a dialog's text may be on the screen the dialog appears on:
// half the screen's available width.
int DialogTextWidthLimit();
