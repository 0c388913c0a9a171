#pragma once
// The resources linked into the program: the stored layout of TForm1, the
// application icon and the application manifest.

#include <span>

#include "components/resources.h"

// RCDATA "TFORM1", GROUP_ICON "MAINICON" and MANIFEST "1". Static data:
// the span stays valid for the life of the program.
std::span<const ResourceEntry> ProgramResources();
