// The program, started as usual, with every click of its button written to
// standard output, so that a test can follow the key and mouse roads under
// a real window system.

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
  TNotifyEvent handler = Form1->Button1->OnClick;
  Form1->Button1->OnClick = [handler](TObject* sender) {
    std::puts("click");
    std::fflush(stdout);
    handler(sender);
  };
  Application->Run();
  Halt(ExitCode);
}
