#include "widgets/guarded_delivery.h"

#include "components/application.h"
#include "components/system.h"
#include "numbers/fpu.h"

namespace {

// The control bits of the SSE register; the bits below are sticky flags.
constexpr std::uint32_t kMxcsrControlBits = 0xFFC0;

}  // namespace

void RestoreProgramFloatingPoint() {
  if (!SameControlWord(Get8087CW(), Default8087CW)) Set8087CW(Default8087CW);
  if ((GetMXCSR() & kMxcsrControlBits) != (kProgramMxcsr & kMxcsrControlBits)) {
    SetMXCSR(kProgramMxcsr);
  }
}

void HandleDeliveredException() noexcept {
  try {
    if (Application != nullptr) Application->HandleException(nullptr);
  } catch (...) {
    // An exception out of the application's own handling would reach the
    // message loop's handler; it cannot travel there through the widget
    // set, so it is handed over here. A failure of that ends the program.
    try {
      if (Application != nullptr) Application->HandleException(Application);
    } catch (...) {
      HandleUnhandledException();
    }
  }
}
