/*
 * Supplies a single RCDATA resource named TFORM1 from a static table that the returned span
 * outlives.
 */
#include "program_resources.h"

#include <array>

#include "components/stand_in_layout.h"

std::span<const ResourceEntry> ProgramResources() {
  static const std::array<ResourceEntry, 1> table = {{
      {ResourceType::RCData, "TFORM1", kStandInLayoutBytes},
  }};
  return table;
}
