#include "components/failure_report.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace {

std::string collected;

}  // namespace

std::string AddressText(const void* address) {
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
