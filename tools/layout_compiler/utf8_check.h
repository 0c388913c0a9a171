#pragma once

#include <string_view>

// True when bytes are well-formed UTF-8: shortest forms only, no surrogate
// code points, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
