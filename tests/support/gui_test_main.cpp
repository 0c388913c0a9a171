// Runs GUI tests in-process on the offscreen platform, under the program's
// floating-point words and with the library started as the program starts it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "components/application.h"
#include "components/screen.h"
#include "components/system.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/fpu.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  // Death tests start the test program afresh rather than fork a process
  // that holds the widget set.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InstallFaultFilter();
  SysInitFPU();
  InitExceptions();
  InstallUnhandledExceptionReport();
  Screen = new TScreen();
  Application = new TApplication(nullptr);
  CreateWidgetSet();
  Application->Initialize();
  Halt(RUN_ALL_TESTS());
}
