// The error dialog of the application: its caption, its text and what the
// answer does.

#include "components/application.h"
#include "components/dialogs/application_title.h"
#include "components/dialogs/dialog_vocabulary.h"
#include "components/dialogs/error_text.h"
#include "components/dialogs/message_box.h"
#include "components/system.h"

void TApplication::ShowException(const Exception& E) {
  if (FFlags.Contains(AppNoExceptionMessages)) return;
  // Before Initialize there is no widget set to show it with, after
  // Terminate no loop to go back to: the generic report, which shows nothing.
  if (FTerminated || !FFlags.Contains(AppInitialized)) return;
  const std::string caption = GetTitle();
  // The message is an argument of the text, never a format: a "%" stays.
  const std::string text = ErrorDialogText(E.Message());
  if (MessageBox(text.c_str(), caption.c_str(), kErrorDialogFlags) != mrOK) {
    // The user chose to end the program, or no dialog could ask.
    FFlags.Include(AppNoExceptionMessages);
    HaltingProgram = true;
    Halt(0);
  }
}

std::string TApplication::GetTitle() const { return FTitle.empty() ? ExecutableTitle() : FTitle; }

int TApplication::MessageBox(const char* Text, const char* Caption, std::int32_t Flags) {
  return MessageBoxFunction != nullptr ? MessageBoxFunction(Text, Caption, Flags) : 0;
}
