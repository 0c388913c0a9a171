#include "startup.h"

#include "components/application.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/format_settings.h"
#include "numbers/fpu.h"
#include "unit1.h"

void RunProgram(std::span<const ResourceEntry> resources, const TMainWindowHook& afterMainWindowCreated) {
  RegisterResources(resources);
  InstallFaultFilter();
  SysResetFPU();
  SysInitFPU();
  try {
    InitExceptions();
    InstallUnhandledExceptionReport();
    InitInternational();
    Screen = new TScreen();
    Application = new TApplication(nullptr);
    CreateWidgetSet();
    Application->Initialize();
    Application->CreateForm(Form1);
    if (afterMainWindowCreated) afterMainWindowCreated(*Form1);
    Application->Run();
  } catch (...) {
    HandleUnhandledException();
  }
  Halt(ExitCode);
}
