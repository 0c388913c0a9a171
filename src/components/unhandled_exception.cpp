/*
 * Describes the exception currently being handled and writes it as a failure report.
 * InspectException rethrows an exception_ptr to sort it into the library's Exception, a standard
 * exception or anything else. ReportUnhandledException turns those facts into the report text.
 * InstallUnhandledExceptionReport makes that report the ExceptProc that HandleUnhandledException
 * calls.
 */
#include "components/unhandled_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "components/failure_report.h"
#include "components/system.h"
#include "numbers/exceptions.h"

namespace {

// __cxa_demangle returns memory from malloc, which is freed here by std::free. On any failure the
// raw name is returned.
std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

}  // namespace

ExceptionFacts InspectException(const std::exception_ptr& exception) {
  ExceptionFacts facts;
  try {
    // Rethrowing is the only way to reach the object behind an exception_ptr, so each catch sees
    // its real type.
    std::rethrow_exception(exception);
  } catch (const Exception& e) {
    facts = {true, e.ClassName(), e.Message(), e.Address()};
  } catch (const std::exception& e) {
    facts = {false, Demangled(typeid(e).name()), e.what(), nullptr};
  } catch (...) {
    // Gives the type of the exception caught in this block, or null when there is none.
    const std::type_info* type = abi::__cxa_current_exception_type();
    facts.className = type != nullptr ? Demangled(type->name()) : "unknown";
  }
  return facts;
}

void ReportUnhandledException() {
  const std::exception_ptr current = std::current_exception();
  // Called outside any handler, it writes nothing.
  if (!current) return;
  const ExceptionFacts facts = InspectException(current);
  const std::string address = AddressText(facts.address);
  // The report reads "An unhandled exception occurred at A :", then the class and message line,
  // then "  A" and an empty line.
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

void InstallUnhandledExceptionReport() { ExceptProc = &ReportUnhandledException; }

// Must run while an exception is current. Halt never returns, so the ExceptProc call is reached
// only when a handler is installed.
void HandleUnhandledException() {
  if (ExceptProc == nullptr) {
    const std::exception_ptr current = std::current_exception();
    SetRunError(kRunErrorUnhandledException, current ? InspectException(current).address : nullptr);
    Halt(kRunErrorUnhandledException);
  }
  try {
    ExceptProc();
  } catch (...) {
    // A further exception while one is being handled.
    Halt(0);
  }
  Halt(kRunErrorUnhandledException);
}
