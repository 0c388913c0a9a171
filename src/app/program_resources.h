#pragma once
// The resources linked into the program.

#include <span>

#include "components/resources.h"

std::span<const ResourceEntry> ProgramResources();
