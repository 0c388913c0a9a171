/*
 * Turns numbered run-time errors into typed exceptions raised at a given address. When no
 * ErrorProc is set, it instead writes a report to standard output and ends the process with the
 * error number as exit status. InitExceptions installs RunErrorToExcept as ErrorProc. RunError
 * calls ErrorProc and falls to HaltOnRunError only if that returns or none is set.
 * RunErrorExceptionClass names the class that each number would raise.
 */
#include "numbers/exceptions.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <typeinfo>
#include <utility>

#include "numbers/format.h"

TErrorProc ErrorProc = nullptr;

// noinline keeps __builtin_return_address(0) pointing into the code that built the exception,
// rather than into an inlined copy.
__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), address_(__builtin_return_address(0)) {}

namespace {

template <class E>
[[noreturn]] void RaiseAt(E exception, void* address) {
  // The given address replaces the one the constructor recorded, so the exception does not report
  // RaiseAt's own call site.
  exception.SetAddress(address);
  throw exception;
}

}  // namespace

void RunErrorToExcept(int errorNumber, void* address, void* /*frame*/) {
  // Every case throws, so none falls through to the next.
  switch (errorNumber) {
    case kRunErrorDivByZero:
      RaiseAt(EDivByZero(SDivByZero), address);
    case kRunErrorOverflow:
      RaiseAt(EOverflow(SOverflow), address);
    case kRunErrorUnderflow:
      // Underflow raises EOverflow carrying the underflow message, which agrees with
      // RunErrorExceptionClass.
      RaiseAt(EOverflow(SUnderflow), address);
    case kRunErrorInvalidOp:
      RaiseAt(EInvalidOp(SInvalidOp), address);
    default:
      RaiseAt(CreateFmt<Exception>(SUnknownRunTimeError, {errorNumber}), address);
  }
}

const std::type_info& RunErrorExceptionClass(int errorNumber) {
  switch (errorNumber) {
    case kRunErrorDivByZero: return typeid(EDivByZero);
    case kRunErrorOverflow:
    case kRunErrorUnderflow: return typeid(EOverflow);
    case kRunErrorInvalidOp: return typeid(EInvalidOp);
    default: return typeid(Exception);
  }
}

void InitExceptions() { ErrorProc = RunErrorToExcept; }

namespace {

// Room for the report's three lines, a module path included.
constexpr int kReportCapacity = 4096;

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    // A failed or empty write ends the loop, and the rest of the report is dropped.
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// The address as module and offset, so that addr2line can name the line.
int FormatLocation(char* out, int capacity, void* address) {
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
    const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return std::snprintf(out, static_cast<std::size_t>(capacity), "  $%016" PRIXPTR "  %s+0x%" PRIxPTR "\n",
                         reinterpret_cast<std::uintptr_t>(address), info.dli_fname, offset);
  }
  return std::snprintf(out, static_cast<std::size_t>(capacity), "  $%016" PRIXPTR "\n",
                       reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace

void HaltOnRunError(int errorNumber, void* address) {
  char report[kReportCapacity];
  int length = std::snprintf(report, sizeof report, "Runtime error %d at $%016" PRIXPTR "\n", errorNumber,
                             reinterpret_cast<std::uintptr_t>(address));
  // snprintf returns the untruncated length, so length can pass the buffer here; the clamp below
  // bounds it.
  length += FormatLocation(report + length, kReportCapacity - length - 1, address);
  // At most 4094, so the newline lands at index 4094 and the write covers at most 4095 bytes.
  if (length > kReportCapacity - 2) length = kReportCapacity - 2;
  report[length++] = '\n';
  // Flushes buffered stdout first, so earlier output comes before the report sent directly through
  // write.
  std::fflush(stdout);
  WriteAll(report, static_cast<std::size_t>(length));
  // _exit runs no atexit handlers and flushes no streams.
  _exit(errorNumber);
}

void RunError(int errorNumber, void* address, void* frame) {
  if (ErrorProc != nullptr) ErrorProc(errorNumber, address, frame);
  HaltOnRunError(errorNumber, address);
}
