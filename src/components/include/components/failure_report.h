#pragma once
// The failure reports of the program's end: written to standard output, and
// collected to be shown in the "Error" box as the program ends.

#include <string>
#include <string_view>

// "$" and the address as 16 upper-case hexadecimal digits.
std::string AddressText(const void* address);

// Writes the text to standard output and keeps it for the "Error" box.
void WriteFailureReport(std::string_view text);
// Everything written so far.
const std::string& CollectedFailureReports();

// Shows the collected reports in a box captioned "Error" with an OK button,
// when a window system is at hand; returns when it is dismissed.
void ShowFailureReportBox();
