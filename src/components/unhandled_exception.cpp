#include "components/unhandled_exception.h"

#include <cxxabi.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "components/system.h"
#include "numbers/exceptions.h"

namespace {

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// The report's form of an address: "$" and 16 upper-case hexadecimal digits.
std::string AddressText(const void* address) {
  char text[24];
  std::snprintf(text, sizeof text, "$%016" PRIX64, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

}  // namespace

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
  if (!current) return;
  const ExceptionFacts facts = InspectException(current);
  std::printf("An unhandled exception occurred at %s :\n", AddressText(facts.address).c_str());
  if (facts.isException) {
    std::printf("%s : %s\n", facts.className.c_str(), facts.message.c_str());
  } else {
    std::printf("Exception object %s is not of class Exception.\n", facts.className.c_str());
  }
  std::printf("  %s\n\n", AddressText(facts.address).c_str());
}

void InstallUnhandledExceptionReport() { ExceptProc = &ReportUnhandledException; }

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
