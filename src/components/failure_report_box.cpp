#include <QMessageBox>
#include <cstdlib>
#include <cstring>

#include "components/failure_report.h"
#include "components/widget_set.h"
#include "components/text/qstring_conversion.h"

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A window system a user can see: not the offscreen or minimal platforms,
// where a box would wait for an answer that never comes.
bool VisibleWindowSystem() {
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform != nullptr && *platform != '\0') {
    if (std::strncmp(platform, "xcb", 3) != 0 && std::strncmp(platform, "wayland", 7) != 0) return false;
  }
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

void ShowFailureReportBox() {
  if (CollectedFailureReports().empty() || !VisibleWindowSystem()) return;
  CreateWidgetSet();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"), QStringFromUTF8(CollectedFailureReports()),
                  QMessageBox::Ok);
  box.exec();
}
