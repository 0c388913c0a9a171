#pragma once
// Fixed and exponent notation of a real value: the digit generator.

#include <cstdint>
#include <string>

#include "numbers/extended.h"

// The kind of real a value stands for; selects the generator's constants.
enum class TReal_Type : std::int32_t {
  rtSingle = 0,
  rtDouble = 1,
  rtExtended = 2,
  rtCExtended = 3,
  rtComp = 4,
  rtCurrency = 5,
  rtInt64 = 6,
};

// Stands for a missing width: the kind's maximal length.
inline constexpr std::int32_t kMissingWidth = -32767;

// A short string: up to 255 characters, on the caller's stack.
struct ShortString {
  static constexpr int kCapacity = 255;
  std::uint8_t length = 0;
  char chars[kCapacity];
  std::string ToString() const { return std::string(chars, length); }
};

// decimals >= 0: fixed notation; negative: exponent notation.
void str_real(std::int32_t width, std::int32_t decimals, Extended value, TReal_Type kind,
              ShortString& result);
