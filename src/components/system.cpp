#include "components/system.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "components/application.h"
#include "components/failure_report.h"
#include "components/screen.h"
#include "components/widget_set.h"
#include "numbers/fault_filter.h"

int ExitCode = 0;
bool HaltingProgram = false;
bool HandlingException = false;
TExceptProc ExceptProc = nullptr;

namespace {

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

void WriteRunErrorReport() {
  if (recordedRunError.number == 0) return;
  const std::string address = AddressText(recordedRunError.address);
  WriteFailureReport("Runtime error " + std::to_string(recordedRunError.number) + " at " + address + "\n  " +
                     address + "\n\n");
}

}  // namespace

void SetRunError(int errorNumber, const void* address) { recordedRunError = {errorNumber, address}; }

void Halt(int exitCode) {
  ExitCode = exitCode;
  // A Halt from inside the exit sequence only finishes it.
  if (!exitSequenceStarted) {
    exitSequenceStarted = true;
    FinaliseComponents();
    WriteRunErrorReport();
  }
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
