#include "components/dialogs/task_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <utility>
#include <vector>

#include "components/dialogs/dialog_window.h"
#include "components/dialogs/error_text.h"
#include "components/dialogs/message_box.h"
#include "components/text/qstring_conversion.h"

namespace {

// The native answer for a cancelled dialog; it equals idButtonCancel.
constexpr int IDCANCEL = idButtonCancel;
// The name the message box gives the label of its text.
constexpr const char* kMessageBoxTextName = "qt_msgbox_label";

using ButtonIdList = std::vector<std::pair<QAbstractButton*, int>>;

ButtonIdList AddButtons(QMessageBox& box, std::span<const int> buttons) {
  ButtonIdList added;
  for (const int id : buttons) {
    // One role for all keeps them in list order whatever the style's button
    // layout; Esc and the close box are tied to Cancel explicitly.
    QPushButton* button =
        box.addButton(QStringFromUTF8(ButtonCaption(id)), QMessageBox::AcceptRole);
    if (id == idButtonCancel) box.setEscapeButton(button);
    added.emplace_back(button, id);
  }
  return added;
}

// Keeps the box above the window it belongs to without making it a child
// of that window, which is disabled while the box is open.
void BelongTo(QMessageBox& box, QWidget* owner) {
  if (owner == nullptr || owner->window()->windowHandle() == nullptr) return;
  box.winId();
  if (QWindow* handle = box.windowHandle())
    handle->setTransientParent(owner->window()->windowHandle());
}

int AnswerOf(const QMessageBox& box, const ButtonIdList& buttons) {
  for (const auto& [button, id] : buttons) {
    if (button == box.clickedButton()) return id;
  }
  return IDCANCEL;
}

// Sets the box up field by field; returns its buttons with their identifiers.
ButtonIdList FillBox(QMessageBox& box, const std::string& caption, const std::string& text,
                     int dialogType, std::span<const int> buttons, int defaultIndex) {
  box.setWindowTitle(
      QStringFromUTF8(caption.empty() ? std::string(StandardDialogCaption(dialogType)) : caption));
  box.setIcon(QMessageBox::Critical);
  box.setTextFormat(Qt::PlainText);
  box.setText(WrapTextToWidth(ShownDialogText(text), box.font(), DialogTextWidthLimit()));
  ButtonIdList added = AddButtons(box, buttons);
  const auto& defaultButton = added[EffectiveDefaultIndex(defaultIndex, added.size())];
  box.setDefaultButton(static_cast<QPushButton*>(defaultButton.first));
  BelongTo(box, PromptOwnerWindow());
  if (auto* label = box.findChild<QLabel*>(kMessageBoxTextName)) FitTextOnScreen(box, *label);
  return added;
}

}  // namespace

int ShowTaskDialog(const std::string& caption, const std::string& text, int dialogType,
                   std::span<const int> buttons, int defaultIndex, int escapeResult) {
  CheckPromptArguments(dialogType, buttons);
  int answer = IDCANCEL;  // stands when the box cannot be shown
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    QMessageBox box;
    const ButtonIdList added = FillBox(box, caption, text, dialogType, buttons, defaultIndex);
    // The answer is the button that closed the box first: keys queued behind
    // it still reach the hidden box, whose focus may have moved to another
    // button, and would otherwise change the answer.
    bool answered = false;
    QObject::connect(&box, &QDialog::finished, &box, [&] {
      if (!answered) answer = AnswerOf(box, added);
      answered = true;
    });
    SavedApplicationState saved(&box);
    box.exec();
  }
  return answer == IDCANCEL ? escapeResult : answer;
}
