#pragma once
// Writes a layout as a binary component stream.

#include <cstdint>
#include <vector>

#include "layout_model.h"

// Throws LayoutError for a name, string or number the stream cannot carry.
std::vector<std::uint8_t> WriteComponentStream(const LayoutObject& root);
