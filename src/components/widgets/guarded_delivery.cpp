#include "widgets/guarded_delivery.h"

#include "components/application.h"
#include "components/system.h"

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
