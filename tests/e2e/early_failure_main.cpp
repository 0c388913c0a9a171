// A program that fails before its application object exists.

#include "components/system.h"
#include "numbers/exceptions.h"

int main() {
  InstallUnhandledExceptionReport();
  try {
    throw EConvertError("early failure");
  } catch (...) {
    HandleUnhandledException();
  }
}
