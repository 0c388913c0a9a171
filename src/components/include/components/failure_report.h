#pragma once
// The failure reports of the program's end: the unhandled exception and the
// run-time error, written to standard output and collected to be shown in
// the "Error" box as the program ends.

#include <exception>
#include <string>
#include <string_view>

// "$" and the address as 16 upper-case hexadecimal digits.
std::string AddressText(const void* address);

// Writes the text to standard output and keeps it for the "Error" box.
void WriteFailureReport(std::string_view text);
// Everything written so far.
const std::string& CollectedFailureReports();

// What can be told of an exception object of any class.
struct ExceptionFacts {
  bool isException = false;  // of class Exception or a descendant
  std::string className;
  std::string message;
  const void* address = nullptr;
};
ExceptionFacts InspectException(const std::exception_ptr& exception);

// The hook for exceptions nothing handles before and after the application
// object: writes the "An unhandled exception occurred" report of the
// exception being handled.
void ReportUnhandledException();

// Writes the "Runtime error" report of errorNumber at address.
void WriteRunErrorReport(int errorNumber, const void* address);

// Shows the collected reports in a box captioned "Error" with an OK button,
// when a window system is at hand; returns when it is dismissed.
void ShowFailureReportBox();
