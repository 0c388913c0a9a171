#include "startup.h"

#include <fcntl.h>

#include <cerrno>

#include "components/application.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/format_settings.h"
#include "numbers/fpu.h"
#include "unit1.h"

namespace {

constexpr int kStandardDescriptorCount = 3;  // input, output, error

// A standard descriptor the parent left closed is opened on /dev/null.
// Otherwise the next descriptor opened, the display connection, would take
// its number, and whatever is written to that stream would go into the
// connection. Descriptors are checked from 0 up, so the lowest free number
// that open() returns is the one being checked.
void OpenClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor < kStandardDescriptorCount; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
      // Nothing can report a failure here: every stream is closed.
      open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    }
  }
}

}  // namespace

void RunProgram(std::span<const ResourceEntry> resources, const TMainWindowHook& afterMainWindowCreated) {
  OpenClosedStandardDescriptors();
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
