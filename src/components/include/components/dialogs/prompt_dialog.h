#pragma once
// The fallback prompt window: the component library's own form for a
// question to the user, used when the widget set has no task dialogs, and
// its entry point ShowPromptDialog, installed as PromptDialogFunction.

#include <QDialog>
#include <span>
#include <string>

class QKeyEvent;

class TPromptDialog : public QDialog {
 public:
  enum class Layout {
    Normal,
    Compact,  // for screens kCompactScreenWidth pixels wide or narrower
  };
  static constexpr int kCompactScreenWidth = 300;
  static Layout LayoutForScreenWidth(int screenWidth);

  // A modal dialog with a fixed size: caption (or the dialog type's standard
  // caption) as its title, the error image at the top left, message beside it
  // with each CR, LF, CR LF or LF CR as one line break, and one button per
  // identifier in list order; the one at defaultIndex is the default and has
  // the focus. The arguments must pass CheckPromptArguments.
  TPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                std::span<const int> buttons, int defaultIndex, int escapeResult, Layout layout);

  // Places the dialog in the middle of its screen.
  void CenterOnScreen();

  // Answers escapeResult to Esc.
  void keyPressEvent(QKeyEvent* event) override;
  // The close box and Alt+F4 answer Cancel.
  void reject() override;
  // Only the first answer counts: keys queued behind it still reach the
  // hidden dialog and must not change it.
  void done(int answer) override;

 private:
  int escapeResult_;
  bool answered_ = false;
};

// Shows a TPromptDialog modally in the middle of the screen and returns its
// answer: the chosen button's identifier, escapeResult for Esc,
// idButtonCancel for the close box, or 0 when no window can be shown (no
// QApplication). While it is open, the program's enabled visible windows are
// disabled; afterwards they are enabled again and the focus goes back.
// Throws as CheckPromptArguments.
int ShowPromptDialog(const std::string& caption, const std::string& message, int dialogType,
                     std::span<const int> buttons, int defaultIndex, int escapeResult);
