/*
 * Lists the embedded layout, icon group and manifest as resources in one static table.
 */
#include "resources/program_resources.h"

#include <array>

#include "embedded_data.h"

std::span<const ResourceEntry> ProgramResources() {
  // Filled on the first call only.
  static const std::array<ResourceEntry, 3> table = {{
      {ResourceType::RCData, "TFORM1", Form1LayoutStream()},
      {ResourceType::GroupIcon, "MAINICON", MainIconGroup()},
      {ResourceType::Manifest, "1", ApplicationManifest()},
  }};
  return table;
}
