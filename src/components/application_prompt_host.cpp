/*
 * Points the prompt dialogs at this program's forms: the windows they disable are the existing
 * handles of the forms Screen lists. Their owner is whichever of those windows is active, falling
 * back to the main form's window.
 */
#include "components/application_prompt_host.h"

#include <QWidget>
#include <vector>

#include "components/application.h"
#include "components/dialogs/prompt_window_host.h"
#include "components/screen.h"

namespace {

std::vector<QWidget*> FormWindows() {
  std::vector<QWidget*> windows;
  if (Screen == nullptr) return windows;
  for (const TCustomForm* form : Screen->Forms()) {
    if (form->Handle() != nullptr) windows.push_back(form->Handle());
  }
  return windows;
}

QWidget* ActiveFormWindow() {
  for (QWidget* window : FormWindows()) {
    if (window->isActiveWindow()) return window;
  }
  if (Application != nullptr && Application->FMainForm != nullptr) {
    return Application->FMainForm->Handle();
  }
  // No form: the dialog belongs to no window of the program.
  return nullptr;
}

}  // namespace

void InstallApplicationPromptHost() { SetPromptWindowHost({FormWindows, ActiveFormWindow}); }
