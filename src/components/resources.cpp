#include "components/resources.h"

#include <cstddef>

namespace {

// The table is the program's static data; only the view of it is kept.
std::span<const ResourceEntry> gResources;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Resource names compare without regard to the case of ASCII letters.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

void RegisterResources(std::span<const ResourceEntry> table) { gResources = table; }

std::optional<std::span<const std::uint8_t>> FindResource(ResourceType type, std::string_view name) {
  for (const ResourceEntry& entry : gResources) {
    if (entry.type == type && SameName(entry.name, name)) return entry.data;
  }
  return std::nullopt;
}
