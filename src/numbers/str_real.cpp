// The digit generator. Its rules are not correct rounding, and they are
// followed literally: at most the kind's precision in significant digits, the
// nudge of about one relative unit before rounding, half-up rounding, and
// powers of ten reached by repeated multiplication and division, each step
// rounded to Extended under the program's control word.

#include "numbers/str_real.h"

#include <array>
#include <cstdlib>

#include "numbers/real_kinds.h"
#include "numbers/fpu.h"
#include "numbers/steps_by_ten.h"
#include "work_text.h"

namespace {

// Layout of the work text: a sign position, then a guard digit that catches
// a carry out of the first digit, then the digits.
constexpr int kSignPosition = 1;
constexpr int kGuardPosition = 2;
constexpr int kFirstDigitPosition = 3;
// Where fixed notation puts the point for one integer digit: behind the
// first digit, which for a negative value follows the "-".
constexpr int kPositivePointPosition = 2;
constexpr int kNegativePointPosition = 3;
// The integer part's quotients kept for its digits.
constexpr int kRingSize = 18;
constexpr int kExponentDigitsCapacity = 10;
// Fixed notation holds values whose rounded first digit stands below 10^36.
constexpr int kLargestFixedExponent = 35;
constexpr std::uint16_t kSpecialExponent = kExtendedExponentMask;
// The significand's bits below its explicit integer bit.
constexpr std::uint64_t kFractionBits = 0x7FFF'FFFF'FFFF'FFFFull;
constexpr char kZeroDigit = '0';

// Powers of ten up to 10^27, the largest whose odd part 5^27 fits the
// Extended significand: the chain of multiplications by ten from 1 rounds
// nowhere up to there, so each entry is the product the chain reaches.
constexpr int kExactPowersOfTen = 28;
constexpr std::array<Extended, kExactPowersOfTen> kPowersOfTen = [] {
  std::array<Extended, kExactPowersOfTen> powers{};
  Extended power = 1;
  for (Extended& entry : powers) {
    entry = power;
    power = power * kTen;
  }
  return powers;
}();
// The fraction digits of any kind stay within the table.
static_assert(kCurrencyKind.Precision() < kExactPowersOfTen &&
              kExtendedKind.Precision() < kExactPowersOfTen &&
              kInt64Kind.Precision() < kExactPowersOfTen);

// The working state shared by the steps of one conversion.
struct Generator {
  explicit Generator(const TRealKindConstants& kindConstants) : kind(kindConstants) {}

  const TRealKindConstants& kind;
  WorkText text;
  // The last written position.
  int digitPosition = kGuardPosition;
  // How many significant digits may still be written; -1 once rounding was
  // decided at an integer digit.
  int remainingPrecision = 0;
  // The power of ten of the first significant digit.
  int decimalExponent = 0;
  // Whether the long chains of steps by ten may run in integer registers.
  bool integerSteps = false;
};

// Adds one to the digit at position and carries to the left. The carry
// stops at the guard, which is "0" or "1".
void RoundStr(WorkText& text, int position) {
  int carry = 1;
  do {
    char& c = text.At(position);
    c = static_cast<char>(c + carry);
    carry = 0;
    if (c > '9') {
      c = kZeroDigit;
      carry = 1;
    }
    --position;
  } while (carry != 0 && position >= kGuardPosition);
}

// Writes a digit, 0 to 10, at the next position. A digit of 10 is written
// "0" and carried into the digit before it.
void WriteDigit(Generator& g, std::int64_t digit) {
  ++g.digitPosition;
  if (digit == 10) {
    g.text.At(g.digitPosition) = kZeroDigit;
    RoundStr(g.text, g.digitPosition - 1);
  } else {
    g.text.At(g.digitPosition) = static_cast<char>((digit & 0xFF) + kZeroDigit);
  }
}

// The quotients of the integer part: value, value/10, value/100, ... while
// above the upper threshold. Only the last kRingSize are kept.
template <typename Quotient>
struct QuotientRing {
  // The entries are left unfilled: each is stored before it is read.
  QuotientRing() {}

  Quotient entries[kRingSize];
  int count = 0;
  bool wrapped = false;

  void Store(Quotient value) {
    entries[count % kRingSize] = value;
    ++count;
    if (count > kRingSize) wrapped = true;
  }
  int LastIndex() const { return (count - 1) % kRingSize; }
  static int Before(int index) { return index == 0 ? kRingSize - 1 : index - 1; }
};

// The integer part's steps on the unit, under whatever control word the
// caller runs.
struct UnitSteps {
  using Quotient = Extended;
  using Correction = Extended;

  static Quotient Start(Extended value) { return value; }
  static bool Above(Quotient value, Quotient threshold) { return value > threshold; }
  static Quotient DivideByTen(Quotient value) { return value / kTen; }
  // The digit of a quotient: the quotient less the correction, truncated.
  static std::int64_t Digit(Quotient entry, Correction correction) {
    return TruncateToInt64(entry - correction);
  }
  // int_real of the quotient, times ten.
  static Correction CorrectionOf(Quotient entry) { return int_real(entry) * kTen; }
};

// The same steps in integer registers, for a unit that rounds to nearest
// on 64 bits. The kept quotients lie below 10^18, so their integer parts and
// the corrections fit 64 bits. On the unit the subtraction of the
// correction is exact: the correction is 0 below 10, and from 10 on it is
// a multiple of the quotient's last place, and the difference, below 11,
// needs no place below that one. The correction exceeds the quotient by less than 1 when it
// exceeds it at all, since the next quotient is at most a relative 2^-64
// above a tenth of this one: the truncation is then 0.
struct IntegerSteps {
  using Quotient = UnitNumber;
  using Correction = std::uint64_t;

  static Quotient Start(Extended value) { return DecomposePositive(value); }
  static bool Above(Quotient value, Quotient threshold) {
    return value.exponent != threshold.exponent ? value.exponent > threshold.exponent
                                                : value.significand > threshold.significand;
  }
  static Quotient DivideByTen(Quotient value) { return ::DivideByTen(value); }
  static std::int64_t Digit(Quotient entry, Correction correction) {
    const std::uint64_t whole = IntegerPart(entry);
    return whole >= correction ? static_cast<std::int64_t>(whole - correction) : 0;
  }
  static Correction CorrectionOf(Quotient entry) { return IntegerPart(entry) * 10; }
};

// Writes the digits of the integer part of a value above the upper
// threshold, smallest quotient first. Each digit is its quotient less ten
// times the integer part of the next smaller one. When integer digits
// remain beyond the precision, they decide the rounding on the next digit
// alone, half-up, and no fraction digits follow.
template <typename Steps>
void GetIntPart(Generator& g, Extended value) {
  using Quotient = typename Steps::Quotient;
  const Quotient upperThreshold = Steps::Start(g.kind.UpperThreshold());
  QuotientRing<Quotient> ring;
  Quotient quotient = Steps::Start(value);
  do {
    ring.Store(quotient);
    quotient = Steps::DivideByTen(quotient);
  } while (Steps::Above(quotient, upperThreshold));

  g.decimalExponent = ring.count - 1;
  typename Steps::Correction correction = 0;
  const int lastIndex = ring.LastIndex();
  const int oldestKept = (lastIndex + 1) % kRingSize;
  int index = lastIndex;
  int used = 0;
  while (true) {
    const Quotient entry = ring.entries[index];
    if (g.remainingPrecision > 0) {
      --g.remainingPrecision;
      WriteDigit(g, Steps::Digit(entry, correction));
    }
    correction = Steps::CorrectionOf(entry);
    ++used;
    index = QuotientRing<Quotient>::Before(index);
    const bool ringDone = ring.wrapped ? index == oldestKept : used == ring.count;
    if (ringDone || g.remainingPrecision == 0) break;
  }

  const bool entryLeftOver = ring.wrapped || used < ring.count;
  if (entryLeftOver) {
    g.remainingPrecision = -1;
    if (Steps::Digit(ring.entries[index], correction) >= 5) RoundStr(g.text, g.digitPosition);
  }
}

// What width and decimals become before the digits: the number of
// significant digits, the decimals lowered to it, and the width of an
// exponent-notation text raised to the minimum.
struct Shape {
  int precision;
  std::int32_t width;
  std::int32_t decimals;
  bool Fixed() const { return decimals >= 0; }
};

Shape SetPrecision(const TRealKindConstants& kind, std::int32_t width, std::int32_t decimals) {
  if (width == kMissingWidth) width = kind.maxLength;
  Shape shape{kind.Precision(), width, decimals};
  if (shape.decimals > shape.precision) shape.decimals = shape.precision;
  if (shape.Fixed()) return shape;
  if (shape.width >= 0 && shape.width < kind.minLength) shape.width = kind.minLength;
  if (shape.width > 0 && shape.width < kind.maxLength) {
    shape.precision = shape.width - kind.exponentPart - kSignAndPointLength;
  }
  return shape;
}

// How many of the first scaling steps certainly find the value below the
// lower threshold, so that their comparisons can be left out: the value lies
// below 2^b (b from its exponent) and so below 10^-d, d = floor(-b log10 2)
// taken with a log10 2 rounded down. After k steps it is below 10^(k-d) times
// the rounding's growth, under any control word less than 1.001, which stays
// below the threshold (0.0999998 at the least) for every k up to d - 2. An
// encoding that is not a normal Extended keeps every comparison.
int StepsSurelyBelowThreshold(Extended value) {
  constexpr int kLog10Of2Numerator = 30102;  // 0.30102 < log10 2
  constexpr int kLog10Of2Denominator = 100000;
  const ExtendedBits bits = BitsOf(value);
  if (!bits.IsNormal()) return 0;
  // value < 2^binaryExponent
  const int binaryExponent = bits.BiasedExponent() - kExtendedExponentBias + 1;
  if (binaryExponent >= 0) return 0;
  const int decimalDigits = -binaryExponent * kLog10Of2Numerator / kLog10Of2Denominator;
  return decimalDigits > 1 ? decimalDigits - 1 : 0;
}

// A value below 1 is scaled until its first digit stands in the
// tenths; in fixed notation each leading zero uses up one decimal.
// The value and the count stay in registers, which they do only in a
// routine of their own: inlined into a caller with cleanups, every
// multiplication, which may fault, would store the value first. For the
// same reason the value's bits are read by the caller: taking them apart
// here would keep the value in memory.
__attribute__((noinline)) Extended SkipLeadingZeros(Generator& g, Extended value, bool fixed,
                                                     int certainSteps) {
  const Extended lowerThreshold = g.kind.LowerThreshold();
  int zeros = 0;
  // The same multiplications in the same order; only the comparisons known
  // to hold are skipped, which keeps the chain free of them.
  for (; zeros < certainSteps; ++zeros) value = value * kTen;
  while (value < lowerThreshold) {
    value = value * kTen;
    ++zeros;
  }
  g.decimalExponent -= zeros + 1;
  if (fixed) g.remainingPrecision -= zeros;
  return value;
}

// Zero, or a normal Extended: what the integer steps take.
bool IsNormalOrZero(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  return bits.IsZero() || bits.IsNormal();
}

// Nudge, add half a unit of the last digit, carry a rounding into
// the digits already written, then write the fraction digits. Out of line
// for the same reason as SkipLeadingZeros.
__attribute__((noinline)) void WriteFractionDigits(Generator& g, Extended value) {
  const int digits = g.remainingPrecision;
  if (digits < 0) return;
  // 1 multiplied by ten, digits times.
  const Extended factor = kPowersOfTen[digits];
  const Extended addend = kOneHalf / factor;
  if (g.kind.nudgeApplied) value = value + g.kind.nudgeFactor * value;
  if (value >= addend) value = value + addend;
  // The value is below 2 here; an integer part of 1 is a carry.
  std::int64_t integerPart;
  if (TruncateNonNegative(value, integerPart) == 1) {
    RoundStr(g.text, g.digitPosition);
    value = value - 1;
  }
  // The value is now below 1 and is its own fraction.
  int written = 0;
  if (g.integerSteps && IsNormalOrZero(value)) {
    FractionByTen fraction(value);
    for (; written < digits && !fraction.IsZero(); ++written) WriteDigit(g, fraction.NextDigit());
  } else {
    // Each step takes ten times the fraction, and its one truncation gives
    // both the digit and the fraction for the next step: the digit is
    // int_real of the product, and the next step's fraction is the
    // product less it.
    Extended fraction = value;
    for (; written < digits && fraction != 0; ++written) {
      const Extended scaled = fraction * kTen;
      std::int64_t digit;
      fraction = scaled - TruncateNonNegative(scaled, digit);
      WriteDigit(g, digit);
    }
  }
  // A zero fraction stays zero through every step, under any rounding: the
  // remaining digits are zeros, as an integer's are.
  g.text.Fill(g.digitPosition + 1, kZeroDigit, digits - written);
  g.digitPosition += digits - written;
}

// A carry into the guard makes it the first digit, one
// more than the precision; otherwise the guard goes.
void SettleGuard(Generator& g) {
  g.text.SetLength(g.digitPosition);
  if (g.text.At(kGuardPosition) == kZeroDigit) {
    g.text.Delete(kGuardPosition);
  } else {
    ++g.decimalExponent;
  }
}

// d.ddddE+xxx, the exponent padded to the kind's digits.
void ToExponentNotation(Generator& g) {
  g.text.Insert(kFirstDigitPosition, ".");
  char digits[kExponentDigitsCapacity];
  int count = 0;
  for (int e = std::abs(g.decimalExponent); e != 0 || count == 0; e /= 10) {
    digits[kExponentDigitsCapacity - 1 - count++] = static_cast<char>(kZeroDigit + e % 10);
  }
  g.text.Append("E");
  g.text.Append(g.decimalExponent < 0 ? "-" : "+");
  g.text.AppendRepeated(kZeroDigit, g.kind.ExponentDigits() - count);
  g.text.Append(std::string_view(digits + kExponentDigitsCapacity - count,
                                 static_cast<std::size_t>(count)));
}

// Appends zeros up to length, at most kZeroPaddingLength at a time.
void AppendZerosUpTo(WorkText& text, int length) {
  while (text.Length() < length && text.Length() < WorkText::kCapacity) {
    const int missing = length - text.Length();
    text.AppendRepeated(kZeroDigit, missing < kZeroPaddingLength ? missing : kZeroPaddingLength);
  }
}

// The point placed by the decimal exponent, integer places beyond
// the written digits filled with zeros, the text cut behind the decimals.
// The text comes without its sign position when the value is positive.
void ToFixedNotation(Generator& g, std::int32_t decimals, bool negative) {
  const int pointPosition = negative ? kNegativePointPosition : kPositivePointPosition;
  int point;
  if (g.decimalExponent >= 0) {
    point = pointPosition + g.decimalExponent;
    if (g.text.Length() < point + decimals - 1) AppendZerosUpTo(g.text, point + decimals);
    g.text.Insert(point, ".");
  } else {
    const int zeros = -g.decimalExponent < kZeroPaddingLength ? -g.decimalExponent
                                                              : kZeroPaddingLength;
    g.text.InsertRepeated(pointPosition - 1, kZeroDigit, zeros);
    point = pointPosition;
    g.text.Insert(point, ".");
  }
  const int cut = decimals > 0 ? point + decimals : point - 1;
  if (cut < g.text.Length()) g.text.SetLength(cut);
}

// Infinities and not-a-number values, caught before any arithmetic.
bool WriteSpecialValue(WorkText& text, const ExtendedBits& bits, bool negative) {
  if ((bits.signExponent & kExtendedExponentMask) != kSpecialExponent) return false;
  if ((bits.significand & kFractionBits) == 0) {
    text.Assign(negative ? "-Inf" : "+Inf");
  } else {
    text.Assign("Nan");
  }
  return true;
}

}  // namespace

TRealDigits::TRealDigits(std::int32_t width, std::int32_t decimals, Extended value,
                         TReal_Type kind)
    : kind_(kind) {
  Generator g(KindConstants(kind));
  const ExtendedBits bits = BitsOf(value);
  negative_ = (bits.signExponent & kExtendedSignBit) != 0;
  special_ = WriteSpecialValue(g.text, bits, negative_);
  if (!special_) {
    if (negative_) value = -value;
    const Shape shape = SetPrecision(g.kind, width, decimals);
    fixed_ = shape.Fixed();
    startPrecision_ = shape.precision;
    g.remainingPrecision = shape.precision;
    g.text.Assign(" 0");
    g.digitPosition = kGuardPosition;
    g.decimalExponent = 0;
    g.integerSteps = UnitRoundsToNearestExtended();
    if (value > g.kind.UpperThreshold()) {
      if (g.integerSteps) {
        GetIntPart<IntegerSteps>(g, value);
      } else {
        GetIntPart<UnitSteps>(g, value);
      }
      // The fraction of a positive value.
      value = value - IntegerPartNonNegative(value);
    }
    precisionAfterIntPart_ = g.remainingPrecision;
    if (fixed_ && g.remainingPrecision > shape.decimals) g.remainingPrecision = shape.decimals;
    precisionBeforeLeadingZeros_ = g.remainingPrecision;
    leadingZerosSkipped_ = g.digitPosition == kGuardPosition && value != 0;
    if (leadingZerosSkipped_) {
      value = SkipLeadingZeros(g, value, fixed_, StepsSurelyBelowThreshold(value));
    }
    WriteFractionDigits(g, value);
    SettleGuard(g);
    if (negative_) g.text.At(kSignPosition) = '-';
    decimalExponent_ = g.decimalExponent;
  }
  g.text.CopyTo(text_);
}

bool TRealDigits::Serves(std::int32_t width, std::int32_t decimals) const {
  if (special_) return true;
  const Shape shape = SetPrecision(KindConstants(kind_), width, decimals);
  if (shape.precision != startPrecision_) return false;
  int precision = precisionAfterIntPart_;
  if (shape.Fixed() && precision > shape.decimals) precision = shape.decimals;
  return precision == precisionBeforeLeadingZeros_ &&
         (!leadingZerosSkipped_ || shape.Fixed() == fixed_);
}

void TRealDigits::Write(std::int32_t width, std::int32_t decimals, ShortString& result) const {
  Generator g(KindConstants(kind_));
  const std::string_view settled(text_.chars, text_.length);
  if (width == kMissingWidth) width = g.kind.maxLength;
  if (special_) {
    g.text.Assign(settled);
  } else {
    const Shape shape = SetPrecision(g.kind, width, decimals);
    width = shape.width;
    g.decimalExponent = decimalExponent_;
    if (!shape.Fixed() || g.decimalExponent > kLargestFixedExponent) {
      g.text.Assign(settled);
      ToExponentNotation(g);
    } else {
      // Fixed notation shows a sign only when the value is negative.
      g.text.Assign(negative_ ? settled : settled.substr(kSignPosition));
      ToFixedNotation(g, shape.decimals, negative_);
    }
  }

  // Padding stops at the result's capacity so that a width beyond
  // it never pushes the number out.
  const int paddedLength = width < WorkText::kCapacity ? width : WorkText::kCapacity;
  if (g.text.Length() < paddedLength) {
    g.text.InsertRepeated(1, ' ', paddedLength - g.text.Length());
  }
  g.text.CopyTo(result);
}

TRealDigits::FixedLayout TRealDigits::LayoutOfFixed() const {
  // As ToFixedNotation and ToExponentNotation place the point.
  if (decimalExponent_ > kLargestFixedExponent) return {true, kFirstDigitPosition};
  const int pointPosition = negative_ ? kNegativePointPosition : kPositivePointPosition;
  return {false, decimalExponent_ >= 0 ? pointPosition + decimalExponent_ : pointPosition};
}

void str_real(std::int32_t width, std::int32_t decimals, Extended value, TReal_Type kind,
              ShortString& result) {
  TRealDigits(width, decimals, value, kind).Write(width, decimals, result);
}
