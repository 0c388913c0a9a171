#pragma once
// What both windows of the error dialog share: the program's windows around
// a modal dialog (which to disable while it is open, which one it belongs
// to) and the dialog's text kept within a width.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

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

// Breaks each line of text wider than maxWidth pixels in font: at a word
// boundary where the line has one, else anywhere within the word (a message
// may hold a long word, the text a user typed, which the widget set would
// otherwise not break). Lines are separated by LF, before and after.
QString WrapTextToWidth(const QString& text, const QFont& font, int maxWidth);

// The widest a dialog's text may be on the screen the dialog appears on:
// half the screen's available width.
int DialogTextWidthLimit();
