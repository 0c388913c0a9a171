/*
 * Strips every leading and trailing byte below '!' from a text and returns what remains as a new
 * string.
 */
#include "numbers/str_to_float.h"

namespace {

// Blanks and control characters: every byte below '!'.
constexpr unsigned char kFirstVisible = 0x21;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) < kFirstVisible; }

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  // The end is found first and bounds this scan, so an all-blank text ends with begin and end both
  // 0 and gives an empty string.
  std::size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  return std::string(text.substr(begin, end - begin));
}
