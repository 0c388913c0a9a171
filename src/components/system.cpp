/*
 * Ends the program in a fixed order: Halt stores the exit code, tears down the application, widget
 * set and screen, writes any recorded run error, flushes the C++ and C output streams, shows the
 * failure report box and leaves through std::_Exit. HandleUnhandledException, called while an
 * exception is current, either hands it to ExceptProc or records it as a run error, and ends in
 * Halt in every case. Two flags make a Halt reached again during the exit sequence skip the
 * teardown and the report box.
 */
#include "components/system.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "components/application.h"
#include "components/failure_report.h"
#include "components/screen.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"

int ExitCode = 0;
bool HaltingProgram = false;
bool HandlingException = false;
TExceptProc ExceptProc = nullptr;

namespace {

// A number of 0 means no run error is recorded, and Halt then writes no report.
struct RunError {
  int number = 0;
  const void* address = nullptr;
};

RunError recordedRunError;
bool exitSequenceStarted = false;
bool reportBoxShown = false;

// Exit steps 1 and 2: what the application owns, the application, the
// widget set, the screen.
void FinaliseComponents() {
  if (Application != nullptr) Application->DestroyComponents();
  delete Application;
  Application = nullptr;
  DestroyWidgetSet();
  delete Screen;
  Screen = nullptr;
}

}  // namespace

void Halt(int exitCode) {
  ExitCode = exitCode;
  // A Halt from inside the exit sequence only finishes it.
  if (!exitSequenceStarted) {
    exitSequenceStarted = true;
    FinaliseComponents();
    if (recordedRunError.number != 0) {
      WriteRunErrorReport(recordedRunError.number, recordedRunError.address);
    }
  }
  // std::_Exit below skips static destructors and atexit handlers, so these flushes are the last
  // chance for buffered output to reach the streams.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  if (!reportBoxShown) {
    reportBoxShown = true;
    ShowFailureReportBox();
    DestroyWidgetSet();
  }
  RemoveFaultFilter();
  std::_Exit(ExitCode);
}

void InstallUnhandledExceptionReport() { ExceptProc = &ReportUnhandledException; }

// Must run while an exception is current. Halt never returns, so the ExceptProc call is reached
// only when a handler is installed.
void HandleUnhandledException() {
  if (ExceptProc == nullptr) {
    const std::exception_ptr current = std::current_exception();
    recordedRunError = {kRunErrorUnhandledException,
                        current ? InspectException(current).address : nullptr};
    Halt(kRunErrorUnhandledException);
  }
  try {
    ExceptProc();
  } catch (...) {
    // A further exception while one is being handled.
    Halt(0);
  }
  Halt(kRunErrorUnhandledException);
}
