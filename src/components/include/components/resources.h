#pragma once
// Data linked into the executable, looked up by type and name. Names are
// compared without regard to case.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class ResourceType {
  RCData,     // raw data: the stored layouts of the forms
  GroupIcon,  // an icon group: the images of one icon in one file
  Manifest,   // the application manifest
};

struct ResourceEntry {
  ResourceType type;
  std::string_view name;
  std::span<const std::uint8_t> data;
};

// The program registers its table of resources once, at start-up.
void RegisterResources(std::span<const ResourceEntry> table);
// The data of the named resource, or nothing.
std::optional<std::span<const std::uint8_t>> FindResource(ResourceType type, std::string_view name);
