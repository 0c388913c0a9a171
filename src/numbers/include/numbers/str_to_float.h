#pragma once
// Text to number: the locale's separators, then the number reader.

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/extended.h"
#include "numbers/format_settings.h"

// Raises EConvertError "\"%s\" is an invalid float" naming text as given;
// EOverflow passes through from the reader.
Extended StrToFloat(const std::string& text);
Extended StrToFloat(const std::string& text, const TFormatSettings& settings);
// True when buffer (NUL-terminated, may be null) is a number; value then holds it.
bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& settings);
// Drops bytes below 0x21 at both ends: the part of text between them.
std::string_view Trim(std::string_view text);
// code is 0 on success, else the 1-based position where reading stopped
// (256 for a text longer than 255 bytes); the value is 0.0 on failure.
// Computes in Extended under the program's control word: an overflow while
// scaling raises EOverflow. Exponent digits stop counting at 100000000, so
// that larger exponents overflow like every exponent of 9863 or more
// instead of wrapping around 32 bits.
Extended ValReal(std::string_view text, std::int32_t& code);
