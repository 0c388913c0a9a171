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

// Long runs of digits are read eight bytes at a time.
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
// A short exponent is read as four bytes behind four "0" bytes: the first
// four of a word, its low half.
constexpr std::size_t kHalfWordBytes = sizeof(std::uint32_t);
constexpr std::uint64_t kFourZeros = 0x30303030;

std::uint64_t WordAt(std::string_view text, std::size_t position) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + position, sizeof word);
  return word;
}

// True when each byte of word is one of "0" to "9": its high half is 3, and
// adding 6 does not carry it out of 3.
bool AllDigits(std::uint64_t word) {
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kDigitHighHalves = 0x3030303030303030;
  constexpr std::uint64_t kSixes = 0x0606060606060606;
  return (word & kHighHalves) == kDigitHighHalves && ((word + kSixes) & kHighHalves) == kDigitHighHalves;
}

// The eight digits of word read as one number, its first byte the most
// significant digit; requires AllDigits(word). Two rounds, and no lane ever
// carries into the next: first each byte takes ten times its digit plus the
// next one, at most 99, so that the even bytes hold the four pairs of digits;
// then two multiplications place 10^6, 10^4, 100 and 1 times the pairs in
// the top 32 bits, where they add up below 10^8, while the low 32 bits hold
// at most 99 * 100 + 99 and carry nothing into them.
std::uint64_t EightDigitsValue(std::uint64_t word) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  // Bytes 0 and 4: the first and third pairs; shifted down by 16 first,
  // the second and fourth.
  constexpr std::uint64_t kFirstAndThirdPairs = 0x000000FF000000FF;
  constexpr std::uint64_t kFirstAndThirdScale = 100 + (1'000'000ULL << 32);
  constexpr std::uint64_t kSecondAndFourthScale = 1 + (10'000ULL << 32);
  const std::uint64_t digits = word - kZeros;
  const std::uint64_t pairs = digits * 10 + (digits >> 8);
  return ((pairs & kFirstAndThirdPairs) * kFirstAndThirdScale +
          ((pairs >> 16) & kFirstAndThirdPairs) * kSecondAndFourthScale) >> 32;
}

// The digits of a mantissa, read as one integer the way the reader's steps
// build it: for each digit d, R := R * 10, then R := R + d, each rounded.
// While the integer stays below 2^64 every step is exact, because Extended
// holds every integer below 2^64; it is then kept in a 64-bit integer, which
// gives the same value faster. From the first digit that would take it to
// 2^64 or beyond, the steps run in Extended, rounded as the reader's are.
class MantissaDigits {
 public:
  // Reads the run of digits that starts at position, possibly empty, and
  // returns the position after it.
  std::size_t Append(std::string_view text, std::size_t position) {
    if (!rounding_) {
      position = AppendExact(text, position);
      if (!rounding_) return position;
      rounded_ = static_cast<Extended>(exact_);
    }
    Extended value = rounded_;
    for (; value < kAdditionsVanish && position < text.size() && IsDigit(text[position]); ++position) {
      value = value * 10;
      value = value + DigitValue(text[position]);
    }
    // Once R reaches 2^68, so does every later product; the last bit of its
    // significand is then worth 32 or more, and adding a digit (9 at most,
    // below half of that) rounds back to the product. Only the number of
    // digits counts from here, so the scan for the end of the run and the
    // chain of products run side by side.
    while (position + kWordBytes <= text.size() && AllDigits(WordAt(text, position))) {
      for (std::size_t i = 0; i < kWordBytes; ++i) value = value * 10;
      position += kWordBytes;
    }
    for (; position < text.size() && IsDigit(text[position]); ++position) value = value * 10;
    rounded_ = value;
    return position;
  }

  Extended Value() const { return rounding_ ? rounded_ : static_cast<Extended>(exact_); }

 private:
  static constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();
  // Up to this, ten times the value plus any digit stays below 2^64.
  static constexpr std::uint64_t kExactBound = (kUint64Max - 9) / 10;
  static constexpr std::uint64_t kEightDigitsScale = 100'000'000;
  // Up to this, 10^8 times the value plus any eight digits stays below 2^64,
  // and so does every step on the way: eight digits at once give the value
  // of the eight exact steps.
  static constexpr std::uint64_t kEightDigitsBound = (kUint64Max - (kEightDigitsScale - 1)) / kEightDigitsScale;
  static constexpr Extended kAdditionsVanish = 0x1p68L;

  // The exact steps, up to the end of the run or up to the digit that would
  // take the value to 2^64, where rounding_ is set.
  std::size_t AppendExact(std::string_view text, std::size_t position) {
    std::uint64_t exact = exact_;
    while (exact <= kEightDigitsBound && position + kWordBytes <= text.size()) {
      const std::uint64_t word = WordAt(text, position);
      if (!AllDigits(word)) break;
      exact = exact * kEightDigitsScale + EightDigitsValue(word);
      position += kWordBytes;
    }
    for (; position < text.size() && IsDigit(text[position]); ++position) {
      const unsigned digit = static_cast<unsigned>(DigitValue(text[position]));
      if (exact > kExactBound && exact > (kUint64Max - digit) / 10) {  // would reach 2^64
        rounding_ = true;
        break;
      }
      exact = exact * 10 + digit;
    }
    exact_ = exact;
    return position;
  }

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
    const std::size_t first = pos_;
    pos_ = mantissa.digits.Append(text_, pos_);
    const auto count = static_cast<std::int32_t>(pos_ - first);
    if (fraction) mantissa.fractionDigits += count;
    if (count != 0) mantissa.anyDigit = true;
  }

  // "E" or "e", an optional sign and at least one digit; false when the
  // digits are missing. Without an exponent letter nothing is read.
  bool ReadExponent(Exponent& exponent) {
    if (Peek() != 'E' && Peek() != 'e') return true;
    Skip();
    exponent.negative = ReadMinus();
    const std::size_t first = pos_;
    std::int32_t value = 0;
    // Below the cap before each of them, the first eight digits all add: a
    // word of eight, or of four behind four zeros, gives them at once; the
    // leading zeros add nothing.
    if (pos_ + kWordBytes <= text_.size()) {
      const std::uint64_t word = WordAt(text_, pos_);
      if (AllDigits(word)) {
        value = static_cast<std::int32_t>(EightDigitsValue(word));
        pos_ += kWordBytes;
      }
    } else if (pos_ + kHalfWordBytes <= text_.size()) {
      std::uint32_t half;
      std::memcpy(&half, text_.data() + pos_, sizeof half);
      const std::uint64_t word = (std::uint64_t{half} << 32) | kFourZeros;
      if (AllDigits(word)) {
        value = static_cast<std::int32_t>(EightDigitsValue(word));
        pos_ += kHalfWordBytes;
      }
    }
    for (; IsDigit(Peek()); Skip()) {
      if (value < kExponentCap) value = value * 10 + DigitValue(Peek());
    }
    exponent.value = value;
    return pos_ != first;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// 1.0 multiplied by 10.0 count times, each product rounded. Beyond the
// table the next product overflows; it is made on the unit, so that it
// faults under the program's control word (the caller waits for it). Under
// a word that masks the fault it gives infinity, which every further
// multiplication by ten keeps, so they are left out: the work stays bounded
// whatever the word.
Extended PowerOfTen(std::int32_t count) {
  if (count <= kLargestFactorCount) return kFactors[static_cast<std::size_t>(count)];
  Extended largest = kFactors[kLargestFactorCount];
  asm("" : "+t"(largest));  // not folded away, and kept in the unit's registers
  return largest * 10;
}

Extended Scale(Extended value, std::int32_t count, bool divide) {
  const Extended factor = PowerOfTen(count);
  return divide ? value / factor : value * factor;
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
  if (adjusted == 0) return value;  // by 1.0: exact
  if (adjusted > kFirstScaleStep) {
    value = Scale(value, kFirstScaleStep, divide);
    adjusted -= kFirstScaleStep;
  }
  // Only a product, or a factor beyond the table, can overflow. One wait
  // after the last step raises an overflow of either step: the unit signals
  // a pending fault at its next instruction, before running it, so the
  // second step cannot fault first. A wait after each step would only add a
  // store and a reload of the value. Dividing by a factor of the table
  // cannot fault (the divisor is 1.0 or more).
  const bool mayOverflow = !divide || adjusted > kLargestFactorCount;
  value = Scale(value, adjusted, divide);
  if (mayOverflow) WaitForFPU();  // an overflow surfaces here
  return value;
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
