// The application's handling of an exception that left a handler: whether
// anything is shown, and through what.

#include <QWidget>

#include "components/application.h"
#include "components/system.h"

namespace {

// A widget that holds the mouse would keep it while the dialog is open.
void ReleaseMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

void TApplication::HandleException(TObject* Sender) {
  // Before anything else, for every class of exception: a second exception
  // while one is being handled (its dialog open, typically) ends the program.
  if (FFlags.Contains(AppHandlingException)) {
    HaltingProgram = true;
    Halt(0);
  }
  FFlags.Include(AppHandlingException);
  if (FStopOnException) FTerminated = true;
  ReleaseMouseCapture();
  // Not guarded: an exception out of showing leaves with the flag still set,
  // so the next one ends the program.
  if (const std::exception_ptr current = std::current_exception()) ShowOrHook(Sender, current);
  FFlags.Exclude(AppHandlingException);
}

void TApplication::ShowOrHook(TObject* Sender, const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const EAbort&) {
    // Raised to leave a handler quietly.
  } catch (const Exception& E) {
    if (FOnException || !FExceptionHandlers.empty()) {
      CallExceptionHooks(Sender, E);
    } else {
      ShowException(E);
    }
  } catch (...) {
    // Not of class Exception: the run time's generic report, which shows
    // nothing in a windowed program.
  }
}

void TApplication::CallExceptionHooks(TObject* Sender, const Exception& E) {
  if (FOnException) FOnException(Sender, E);
  for (const TExceptionEvent& handler : FExceptionHandlers) handler(Sender, E);
}
