#include "numbers/exceptions.h"

#include <utility>

TErrorProc ErrorProc = nullptr;

__attribute__((noinline)) Exception::Exception(std::string message)
    : message_(std::move(message)), address_(__builtin_return_address(0)) {}

void InitExceptions() {}
