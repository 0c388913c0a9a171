/*
 * Builds text reports of failures (unhandled exceptions and runtime errors), writes each one to
 * standard output and keeps a copy in a process-wide buffer. InspectException rethrows an
 * exception_ptr to sort the exception into one of three kinds, and ReportUnhandledException
 * formats whatever it finds. ReportUnhandledException must be called inside a catch handler,
 * because it reads std::current_exception and does nothing when there is none.
 * ShowFailureReportBox shows the buffer that WriteFailureReport fills, so it has something to show
 * only after at least one report was written.
 */
#include "components/failure_report.h"

#include <cxxabi.h>

#include <QMessageBox>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "components/text/qstring_conversion.h"
#include "components/widget_set.h"
#include "numbers/exceptions.h"

namespace {

// Every report written so far, in the order written. Only WriteFailureReport appends to it, and
// nothing here clears it.
std::string collected;

// __cxa_demangle allocates its result with malloc, so the unique_ptr frees it with std::free. When
// the status is nonzero, the raw name is returned unchanged.
std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// A variable that is set but empty counts as unset.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A window system a user can see: not the offscreen or minimal platforms,
// where a box would wait for an answer that never comes.
bool VisibleWindowSystem() {
  // Only a platform that is set and begins with neither xcb nor wayland rules the box out. Both
  // checks match prefixes, so "wayland-egl" passes. A display variable must still be set.
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform != nullptr && *platform != '\0') {
    if (std::strncmp(platform, "xcb", 3) != 0 && std::strncmp(platform, "wayland", 7) != 0) return false;
  }
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

std::string AddressText(const void* address) {
  // "$", 16 hex digits and the NUL need 18 bytes. For example, nullptr gives "$0000000000000000".
  char text[24];
  std::snprintf(text, sizeof text, "$%016" PRIX64,
                static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

void WriteFailureReport(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  collected.append(text);
}

const std::string& CollectedFailureReports() { return collected; }

// An Exception supplies all of its own fields. A std::exception gives its demangled dynamic type
// and what(), with no address. For anything else, only the class name is filled, from the ABI's
// current exception type.
ExceptionFacts InspectException(const std::exception_ptr& exception) {
  ExceptionFacts facts;
  try {
    std::rethrow_exception(exception);
  } catch (const Exception& e) {
    facts = {true, e.ClassName(), e.Message(), e.Address()};
  } catch (const std::exception& e) {
    facts = {false, Demangled(typeid(e).name()), e.what(), nullptr};
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    facts.className = type != nullptr ? Demangled(type->name()) : "unknown";
  }
  return facts;
}

void ReportUnhandledException() {
  const std::exception_ptr current = std::current_exception();
  // Called outside a handler, there is no current exception and nothing is written.
  if (!current) return;
  const ExceptionFacts facts = InspectException(current);
  const std::string address = AddressText(facts.address);
  std::string report = "An unhandled exception occurred at " + address + " :\n";
  if (facts.isException) {
    report += facts.className + " : " + facts.message + "\n";
  } else {
    report += "Exception object " + facts.className + " is not of class Exception.\n";
  }
  // The line that locates the fault, then the empty last line.
  report += "  " + address + "\n\n";
  WriteFailureReport(report);
}

// For example, 216 with a null address writes "Runtime error 216 at $0000000000000000", then the
// indented address and an empty line.
void WriteRunErrorReport(int errorNumber, const void* address) {
  const std::string where = AddressText(address);
  WriteFailureReport("Runtime error " + std::to_string(errorNumber) + " at " + where + "\n  " +
                     where + "\n\n");
}

void ShowFailureReportBox() {
  // box.exec blocks until the user presses OK.
  if (CollectedFailureReports().empty() || !VisibleWindowSystem()) return;
  CreateWidgetSet();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"), QStringFromUTF8(CollectedFailureReports()),
                  QMessageBox::Ok);
  box.exec();
}
