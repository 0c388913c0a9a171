// The number reader: the grammar of a number and its value, computed in
// Extended arithmetic under the program's control word. An overflow while
// scaling faults in the unit and leaves as EOverflow (see fault_filter.h).
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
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
// The largest adjusted exponent whose factors can both be built.
constexpr std::int32_t kLargestTwoStepCount = kFirstScaleStep + kLargestFactorCount;
// Dividing by the factors of this many multiplications or more takes any
// mantissa the reader can build (below 10^256) far below half the smallest
// subnormal Extended (about 1.8e-4951): the quotient rounds to a zero of the
// mantissa's sign, which is returned without dividing.
constexpr std::int32_t kVanishingQuotient = 5300;
// Exponent digits stop adding once the value reaches this. Any adjusted
// exponent of 9863 or more overflows whatever its size, and the cap leaves
// room for the fraction-digit count (at most 255), so E - F and E + F never
// leave the 32-bit range.
constexpr std::int32_t kExponentCap = 100'000'000;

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

// The digits of a mantissa, read as one integer the way the reader's steps
// build it: for each digit d, R := R * 10, then R := R + d, each rounded.
// While the integer stays below 2^64 every step is exact, because Extended
// holds every integer below 2^64; it is then kept in a 64-bit integer, which
// gives the same value faster. From the first digit that would take it to
// 2^64 or beyond, the steps run in Extended, rounded as the reader's are.
class MantissaDigits {
 public:
  void Append(std::string_view run) {
    std::size_t i = 0;
    if (!rounding_) {
      std::uint64_t exact = exact_;
      for (; i < run.size(); ++i) {
        const unsigned digit = static_cast<unsigned>(DigitValue(run[i]));
        if (exact > kExactBound && exact > (kUint64Max - digit) / 10) break;  // would reach 2^64
        exact = exact * 10 + digit;
      }
      exact_ = exact;
      if (i == run.size()) return;
      rounded_ = static_cast<Extended>(exact);
      rounding_ = true;
    }
    Extended value = rounded_;
    for (; i < run.size() && value < kAdditionsVanish; ++i) {
      value = value * 10;
      value = value + DigitValue(run[i]);
    }
    // Once R reaches 2^68, so does every later product; the last bit of its
    // significand is then worth 32 or more, and adding a digit (9 at most,
    // below half of that) rounds back to the product.
    for (; i < run.size(); ++i) value = value * 10;
    rounded_ = value;
  }

  Extended Value() const { return rounding_ ? rounded_ : static_cast<Extended>(exact_); }

 private:
  static constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();
  // Up to this, ten times the value plus any digit stays below 2^64.
  static constexpr std::uint64_t kExactBound = (kUint64Max - 9) / 10;
  static constexpr Extended kAdditionsVanish = 0x1p68L;

  std::uint64_t exact_ = 0;
  Extended rounded_ = 0.0L;
  bool rounding_ = false;
};

struct Mantissa {
  MantissaDigits digits;
  bool negative = false;
  std::int32_t fractionDigits = 0;
  bool anyDigit = false;
};

struct Exponent {
  std::int32_t value = 0;
  bool negative = false;
};

// Long runs of digits are passed over eight bytes at a time.
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// True when each byte of word is one of "0" to "9": its high half is 3, and
// adding 6 does not carry it out of 3.
bool AllDigits(std::uint64_t word) {
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kDigitHighHalves = 0x3030303030303030;
  constexpr std::uint64_t kSixes = 0x0606060606060606;
  return (word & kHighHalves) == kDigitHighHalves && ((word + kSixes) & kHighHalves) == kDigitHighHalves;
}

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

  // The run of digits at the position, possibly empty, passed over.
  std::string_view TakeDigits() {
    const std::size_t first = pos_;
    while (pos_ + kWordBytes <= text_.size() && AllDigits(WordAt(pos_))) pos_ += kWordBytes;
    while (IsDigit(Peek())) Skip();
    return text_.substr(first, pos_ - first);
  }

  // Appends a run of digits to mantissa; counts them when they follow the point.
  void ReadDigits(Mantissa& mantissa, bool fraction) {
    const std::string_view run = TakeDigits();
    mantissa.digits.Append(run);
    if (fraction) mantissa.fractionDigits += static_cast<std::int32_t>(run.size());
    if (!run.empty()) mantissa.anyDigit = true;
  }

  // "E" or "e", an optional sign and at least one digit; false when the
  // digits are missing. Without an exponent letter nothing is read.
  bool ReadExponent(Exponent& exponent) {
    if (Peek() != 'E' && Peek() != 'e') return true;
    Skip();
    exponent.negative = ReadMinus();
    const std::string_view run = TakeDigits();
    for (const char c : run) {
      if (exponent.value < kExponentCap) exponent.value = exponent.value * 10 + DigitValue(c);
    }
    return !run.empty();
  }

 private:
  std::uint64_t WordAt(std::size_t position) const {
    std::uint64_t word;
    std::memcpy(&word, text_.data() + position, sizeof word);
    return word;
  }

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
  if (!exponent.negative) {
    adjusted = exponent.value - mantissa.fractionDigits;
    divide = adjusted < 0;
    if (divide) adjusted = mantissa.fractionDigits - exponent.value;
  } else {
    adjusted = exponent.value + mantissa.fractionDigits;
    divide = true;
  }
  // A zero whatever the digits; from 9863 on the factor still has to be
  // built, and overflows.
  if (divide && adjusted >= kVanishingQuotient && adjusted <= kLargestTwoStepCount) {
    return mantissa.negative ? -0.0L : 0.0L;
  }
  // R times the sign: negating is exact, and gives a zero the sign of the
  // text, which the scaling keeps.
  const Extended digits = mantissa.digits.Value();
  Extended value = mantissa.negative ? -digits : digits;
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
  mantissa.negative = reader.ReadMinus();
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
