// The program, started as usual, with a button whose every click is written
// to standard output and then fails as a bad side length does, so that a
// test can answer the error dialog under a real window system.

#include <cstdio>

#include "components/application.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/format_settings.h"
#include "numbers/fpu.h"
#include "resources/program_resources.h"
#include "unit1.h"

int main() {
  RegisterResources(ProgramResources());
  InstallFaultFilter();
  SysInitFPU();
  InitExceptions();
  InstallUnhandledExceptionReport();
  InitInternational();
  Screen = new TScreen();
  Application = new TApplication(nullptr);
  CreateWidgetSet();
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Button1->OnClick = [](TObject*) {
    std::puts("click");
    std::fflush(stdout);
    throw EConvertError("\"abc\" is an invalid float");
  };
  Application->Run();
  Halt(ExitCode);
}
