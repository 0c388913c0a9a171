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

// str_real in two halves: the digits of a value, generated once, and the
// notation written from them. A caller that needs the value in several
// notations asks whether a later call would generate the same digits, and
// writes its text from these when it would.
class TRealDigits {
 public:
  // The digits that str_real(width, decimals, value, kind) generates.
  TRealDigits(std::int32_t width, std::int32_t decimals, Extended value, TReal_Type kind);

  // Whether str_real with this width and these decimals, for the same value
  // and kind, would do the same arithmetic and so generate the same digits.
  bool Serves(std::int32_t width, std::int32_t decimals) const;
  // The text of str_real(width, decimals, value, kind). Requires
  // Serves(width, decimals).
  void Write(std::int32_t width, std::int32_t decimals, ShortString& result) const;

  // What Write(0, decimals) shows for decimals above 0, known without
  // writing it: exponent notation, for a value whose first digit stands at
  // 10^36 or above, or else the 1-based position of the point. Requires a
  // value that is not an infinity or not-a-number.
  struct FixedLayout {
    bool exponentNotation;
    int pointPosition;
  };
  FixedLayout LayoutOfFixed() const;
  // Whether the text starts with "-".
  bool Negative() const { return negative_; }

 private:
  TReal_Type kind_;
  // The work text once the digits are settled: the sign position, the
  // digits, and the guard's "1" when a carry reached it.
  ShortString text_;
  int decimalExponent_ = 0;
  bool special_ = false;
  bool negative_ = false;
  // What the arithmetic depended on beyond the value: the precision set
  // from width and decimals, what the integer digits left of it and what
  // the decimals left of that, and the notation when leading zeros were
  // skipped, which uses up decimals only in fixed notation.
  int startPrecision_ = 0;
  int precisionAfterIntPart_ = 0;
  int precisionBeforeLeadingZeros_ = 0;
  bool leadingZerosSkipped_ = false;
  bool fixed_ = false;
};
