#pragma once
// What can be told of an exception object of any class.

#include <exception>
#include <string>

struct ExceptionFacts {
  bool isException = false;  // of class Exception or a descendant
  std::string className;
  std::string message;
  const void* address = nullptr;
};

ExceptionFacts InspectException(const std::exception_ptr& exception);
