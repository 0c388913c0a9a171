#pragma once
// The fallback prompt window: the component library's own form for a
// question to the user, used when the widget set has no task dialogs.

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

 private:
  int escapeResult_;
};
