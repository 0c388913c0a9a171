#include "numbers/exceptions.h"

#include <utility>

#include "numbers/format.h"
#include "numbers/resource_strings.h"

TErrorProc ErrorProc = nullptr;

__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), address_(__builtin_return_address(0)) {}

namespace {

template <class E>
[[noreturn]] void RaiseAt(E exception, void* address) {
  exception.SetAddress(address);
  throw exception;
}

}  // namespace

void RunErrorToExcept(int errorNumber, void* address, void* /*frame*/) {
  switch (errorNumber) {
    case kRunErrorDivByZero:
      RaiseAt(EDivByZero(SDivByZero), address);
    case kRunErrorOverflow:
      RaiseAt(EOverflow(SOverflow), address);
    case kRunErrorUnderflow:
      RaiseAt(EOverflow(SUnderflow), address);
    case kRunErrorInvalidOp:
      RaiseAt(EInvalidOp(SInvalidOp), address);
    default:
      RaiseAt(CreateFmt<Exception>(SUnknownRunTimeError, {errorNumber}), address);
  }
}

void InitExceptions() { ErrorProc = RunErrorToExcept; }
