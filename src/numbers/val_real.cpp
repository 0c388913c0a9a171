// The number reader: the grammar of a number and its value, computed in
// Extended arithmetic under the program's control word. An overflow while
// scaling faults in the unit and leaves as EOverflow (see fault_filter.h).
#include <array>
#include <cstdint>
#include <string_view>

#include "numbers/fpu.h"
#include "numbers/str_to_float.h"

namespace {

// Longer texts fail at once, with this code.
constexpr std::size_t kMaxTextLength = 255;
constexpr std::int32_t kTooLongCode = 256;
// Adjusted exponents above this are scaled in two steps, the first by the
// factor of this many multiplications by ten.
constexpr std::int32_t kFirstScaleStep = 4930;
// The factor of this many multiplications by ten is the largest that fits in
// Extended; one more multiplication overflows.
constexpr std::int32_t kLargestFactorCount = 4932;
// Exponent digits stop adding once the value reaches this. Any adjusted
// exponent of 9863 or more overflows whatever its size, and the cap leaves
// room for the fraction-digit count (at most 255), so E - F and E + F never
// leave the 32-bit range.
constexpr std::int32_t kExponentCap = 100'000'000;

struct Mantissa {
  Extended digits = 0.0L;      // every digit read, as one integer
  Extended sign = 1.0L;
  std::int32_t fractionDigits = 0;
  bool anyDigit = false;
};

struct Exponent {
  std::int32_t value = 0;
  Extended sign = 1.0L;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int DigitValue(char c) { return c - '0'; }

// Entry j is 1.0 multiplied by 10.0 j times, each product rounded to a
// 64-bit significand, to nearest: 10^j exactly up to 27, carrying the
// rounding of every step beyond. g++ folds long double arithmetic in the
// unit's own format and rounding, so these are the bits the unit's chain of
// multiplications gives; a test compares them.
constexpr std::array<Extended, kLargestFactorCount + 1> kFactors = [] {
  std::array<Extended, kLargestFactorCount + 1> factors{};
  factors[0] = 1.0L;
  for (std::size_t j = 1; j < factors.size(); ++j) factors[j] = factors[j - 1] * 10;
  return factors;
}();

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }
  // The 1-based position of the next byte.
  std::int32_t Position() const { return static_cast<std::int32_t>(pos_) + 1; }

  void SkipBlanks() {
    while (Peek() == ' ' || Peek() == '\t') Skip();
  }

  // Reads an optional sign; true when it is "-".
  bool ReadMinus() {
    if (Peek() == '+') {
      Skip();
    } else if (Peek() == '-') {
      Skip();
      return true;
    }
    return false;
  }

  // Appends a run of digits to mantissa; counts them when they follow the point.
  void ReadDigits(Mantissa& mantissa, bool fraction) {
    while (IsDigit(Peek())) {
      mantissa.digits = mantissa.digits * 10;
      mantissa.digits = mantissa.digits + DigitValue(Peek());
      if (fraction) ++mantissa.fractionDigits;
      mantissa.anyDigit = true;
      Skip();
    }
  }

  // "E" or "e", an optional sign and at least one digit; false when the
  // digits are missing. Without an exponent letter nothing is read.
  bool ReadExponent(Exponent& exponent) {
    if (Peek() != 'E' && Peek() != 'e') return true;
    Skip();
    if (ReadMinus()) exponent.sign = -1.0L;
    if (!IsDigit(Peek())) return false;
    while (IsDigit(Peek())) {
      if (exponent.value < kExponentCap) exponent.value = exponent.value * 10 + DigitValue(Peek());
      Skip();
    }
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// 1.0 multiplied by 10.0 count times, each product rounded. Beyond the
// table the next product overflows; it is made on the unit, so that it
// faults under the program's control word. Under a word that masks the
// fault it gives infinity, which every further multiplication by ten
// keeps, so they are left out: the work stays bounded whatever the word.
Extended PowerOfTen(std::int32_t count) {
  if (count <= kLargestFactorCount) return kFactors[static_cast<std::size_t>(count)];
  const volatile Extended largest = kFactors[kLargestFactorCount];  // not folded away
  const Extended beyond = largest * 10;
  WaitForFPU();  // the overflow surfaces here
  return beyond;
}

Extended Scale(Extended value, std::int32_t count, bool divide) {
  if (count == 0) return value;  // by 1.0: exact
  const Extended factor = PowerOfTen(count);
  if (divide) return value / factor;  // by 1.0 or more: cannot overflow
  const Extended product = value * factor;
  WaitForFPU();  // an overflow of the product surfaces here
  return product;
}

Extended ValueOf(const Mantissa& mantissa, const Exponent& exponent) {
  std::int32_t adjusted;
  bool divide;
  if (exponent.sign > 0) {
    adjusted = exponent.value - mantissa.fractionDigits;
    divide = adjusted < 0;
    if (divide) adjusted = mantissa.fractionDigits - exponent.value;
  } else {
    adjusted = exponent.value + mantissa.fractionDigits;
    divide = true;
  }
  // Exact; gives a zero the sign of the text, which the scaling keeps.
  Extended value = mantissa.digits * mantissa.sign;
  if (adjusted > kFirstScaleStep) {
    value = Scale(value, kFirstScaleStep, divide);
    adjusted -= kFirstScaleStep;
  }
  return Scale(value, adjusted, divide);
}

Extended Fail(std::int32_t& code, std::int32_t position) {
  code = position;
  return 0.0L;
}

}  // namespace

Extended ValReal(std::string_view text, std::int32_t& code) {
  if (text.size() > kMaxTextLength) return Fail(code, kTooLongCode);
  Reader reader(text);
  reader.SkipBlanks();
  Mantissa mantissa;
  if (reader.ReadMinus()) mantissa.sign = -1.0L;
  reader.ReadDigits(mantissa, false);
  if (reader.Peek() == '.') {
    reader.Skip();
    reader.ReadDigits(mantissa, true);
  }
  if (!mantissa.anyDigit) return Fail(code, reader.Position());
  Exponent exponent;
  if (!reader.ReadExponent(exponent)) return Fail(code, reader.Position());
  // Scaled before the test for left-over bytes: its overflow comes first.
  const Extended value = ValueOf(mantissa, exponent);
  if (!reader.AtEnd()) return Fail(code, reader.Position());
  code = 0;
  return value;
}
