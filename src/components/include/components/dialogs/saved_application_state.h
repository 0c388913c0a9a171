#pragma once
// The program's windows around a modal prompt: disabled while it is open,
// enabled again afterwards with the focus back where it was, also when the
// prompt ends by an exception.

#include <QPointer>
#include <QWidget>
#include <vector>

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
