// The application's handling of an exception that left a handler.

#include <iostream>

#include "components/application.h"
#include "components/unhandled_exception.h"

void TApplication::HandleException(TObject*) {
  // Until the error dialog takes its place: the class and the message of
  // the exception on standard error.
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  const ExceptionFacts facts = InspectException(current);
  std::cerr << facts.className << ": " << facts.message << std::endl;
}
