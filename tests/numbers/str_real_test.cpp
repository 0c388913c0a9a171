#include "numbers/str_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numbers/fpu.h"
#include "numbers/real_kinds.h"

namespace {

constexpr Double kInfinity = std::numeric_limits<Double>::infinity();
constexpr Double kQuietNaN = std::numeric_limits<Double>::quiet_NaN();

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

std::string StrReal(std::int32_t width, std::int32_t decimals, Extended value,
                    TReal_Type kind = TReal_Type::rtDouble) {
  ShortString result;
  str_real(width, decimals, value, kind, result);
  return result.ToString();
}

class StrRealTest : public ::testing::Test {
 protected:
  void SetUp() override { SysInitFPU(); }
  // Every conversion leaves the control word as it found it.
  void TearDown() override { EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord)); }
};

struct StrRealCase {
  Double value;
  std::int32_t width;
  std::int32_t decimals;
  int leadingBlanks;
  std::string text;
};

// The Double kind, as the general number format calls it and at the edges of
// the widths, the rounding and the notations.
const StrRealCase kDoubleCases[] = {
    {1.0 / 3, 0, 15, 0, "0.333333333333333"},
    {1.0 / 3, 0, 14, 0, "0.33333333333333"},
    {1.0 / 3, 22, -1, 1, "3.33333333333333E-001"},
    {2.0 / 3, 0, 15, 0, "0.666666666666667"},
    {2.0 / 3, 0, 14, 0, "0.66666666666667"},
    {2.0 / 3, 22, -1, 1, "6.66666666666667E-001"},
    // 1.33333333333333325931...: 15 significant digits, then "0".
    {4.0 / 3, 0, 15, 0, "1.333333333333330"},
    {0.1, 0, 15, 0, "0.100000000000000"},
    {0.1, 22, -1, 1, "1.00000000000000E-001"},
    {0.5, 22, -1, 1, "5.00000000000000E-001"},
    {0.5, 0, 0, 0, "1"},    // half-up
    {2.5, 0, 0, 0, "3"},    // half-up, not to even
    {-2.5, 0, 0, 0, "-3"},
    {-2.5, 22, -1, 0, "-2.50000000000000E+000"},
    {0.125, 0, 2, 0, "0.13"},
    // 0.28499999999999997558...: the nudge lifts it over the half.
    {0.285, 0, 2, 0, "0.29"},
    // 1.00499999999999989342...: the nudge is relative to 0.005, too small.
    {1.005, 0, 2, 0, "1.00"},
    {DoubleFromBits(0x3FDFFFFFFFFFFFFF), 0, 0, 0, "1"},  // largest Double below 0.5
    {123.456, 22, -1, 1, "1.23456000000000E+002"},
    {123.456, 0, 2, 0, "123.46"},
    {1e15, 0, 15, 0, "1000000000000000.000000000000000"},
    {1e15, 0, 0, 0, "1000000000000000"},
    {1e15, 22, -1, 1, "1.00000000000000E+015"},
    {999999999999999.5, 0, 15, 0, "1000000000000000.000000000000000"},
    // A carry into the guard: 16 digits, 23 characters.
    {999999999999999.5, 22, -1, 1, "1.000000000000000E+015"},
    {0.9999999999999996, 22, -1, 1, "1.000000000000000E+000"},
    // 9.99999999999999467...
    {9.999999999999995, 0, 15, 0, "9.999999999999990"},
    {9.999999999999995, 0, 2, 0, "10.00"},
    {123456789012345678.0, 0, 2, 0, "123456789012346000.00"},
    // 9.99999999999999968e34: rounding gives exponent 35, still fixed.
    {1e35, 0, 0, 0, "100000000000000000000000000000000000"},
    {1e36, 0, 15, 1, "1.00000000000000E+036"},
    // The largest Double that stays in fixed notation, and the next one.
    {9.999999999999995e35, 0, 15, 0, "999999999999999000000000000000000000.000000000000000"},
    {9.999999999999996e35, 0, 15, 1, "1.000000000000000E+036"},
    // Between the lower threshold and 0.1: counted from the tenths.
    {0.0999999999999998, 22, -1, 1, "1.00000000000000E-001"},
    // The nudge decides; correctly rounded digits would end in 900.
    {6.658039873429004e-11, 22, -1, 1, "6.65803987342901E-011"},
    // A subnormal scaled by 312 multiplications; correct rounding: 465.
    {1e-312, 22, -1, 1, "9.99999999998466E-313"},
    {1e-312, 0, 15, 0, "0.000000000000000"},
    {DoubleFromBits(0x0000000000000001), 22, -1, 1, "4.94065645841247E-324"},
    {DoubleFromBits(0x7FEFFFFFFFFFFFFF), 22, -1, 1, "1.79769313486232E+308"},
    {0.0, 0, 15, 0, "0.000000000000000"},
    {0.0, 0, 0, 0, "0"},
    {0.0, 22, -1, 1, "0.00000000000000E+000"},
    {-0.0, 0, 0, 0, "-0"},
    {-0.0, 0, 15, 0, "-0.000000000000000"},
    {-0.0, 22, -1, 0, "-0.00000000000000E+000"},
    {-1e-20, 0, 2, 0, "-0.00"},  // the sign stays on a value that rounds to zero
    {1.0 / 3, 0, -1, 1, "3.3E-001"},  // width 0 raised to 9: two digits
    {1.0 / 3, 12, -1, 1, "3.3333E-001"},
    {1.0 / 3, kMissingWidth, -1, 1, "3.33333333333333E-001"},
    {1.0 / 3, 30, -1, 9, "3.33333333333333E-001"},
    {1.0 / 3, -5, -1, 1, "3.33333333333333E-001"},  // negative width: 15 digits, no padding
    {kInfinity, 22, -1, 18, "+Inf"},
    {kInfinity, 0, 15, 0, "+Inf"},
    {-kInfinity, 6, 0, 2, "-Inf"},
    {kQuietNaN, 0, 0, 0, "Nan"},
    {-kQuietNaN, 0, 0, 0, "Nan"},
    // Decimals above the precision are lowered to it.
    {0.1, 0, 40, 0, "0.100000000000000"},
};

TEST_F(StrRealTest, DoubleKindTexts) {
  for (const StrRealCase& c : kDoubleCases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.value << " width " << c.width
                                      << " decimals " << c.decimals);
    EXPECT_EQ(StrReal(c.width, c.decimals, c.value), Repeat(' ', c.leadingBlanks) + c.text);
  }
}

// The nudge: a 15-digit text of a value below 1 rounds up once the
// remainder beyond the last digit reaches about 0.28 (first digit 9) to 0.48
// (first digit 1) of a unit; correct rounding would need a half.
TEST_F(StrRealTest, NudgeRoundsUpRemaindersBelowAHalfBelowOne) {
  EXPECT_EQ(StrReal(22, -1, 0.9999999999999943), " 9.99999999999995E-001");  // 0.34 unit beyond
  EXPECT_EQ(StrReal(22, -1, 0.9999999999999942), " 9.99999999999994E-001");  // 0.23 unit beyond
  EXPECT_EQ(StrReal(22, -1, 0.10000000000000049), " 1.00000000000001E-001");  // 0.49 unit beyond
  EXPECT_EQ(StrReal(22, -1, 0.10000000000000046), " 1.00000000000000E-001");  // 0.46 unit beyond
}

// Fixed notation never shows more than 15 significant digits; the places
// beyond them, integer or decimal, are zeros.
TEST_F(StrRealTest, FixedNotationKeepsFifteenSignificantDigits) {
  EXPECT_EQ(StrReal(0, 15, 12345.678901234567), "12345.678901234600000");
  EXPECT_EQ(StrReal(0, 3, 98765432109876543210.0), "98765432109876500000.000");
  EXPECT_EQ(StrReal(0, 15, -0.012345678901234567), "-0.012345678901235");
}

// The other kinds write with their own lengths, precisions and nudges.
TEST_F(StrRealTest, OtherKindsUseTheirConstants) {
  const Extended third = 1.0L / 3;
  EXPECT_EQ(StrReal(kMissingWidth, -1, third, TReal_Type::rtExtended),
            " 3.3333333333333333E-0001");
  EXPECT_EQ(StrReal(kMissingWidth, -1, third, TReal_Type::rtCExtended),
            " 3.3333333333333333E-0001");
  // 0.3333333432674408: ten digits, rounded half-up without the nudge.
  EXPECT_EQ(StrReal(kMissingWidth, -1, 1.0f / 3, TReal_Type::rtSingle), " 3.333333433E-01");
  EXPECT_EQ(StrReal(0, 20, third, TReal_Type::rtExtended), "0.33333333333333333");
  EXPECT_EQ(StrReal(0, 2, 1234.5L, TReal_Type::rtCurrency), "1234.50");
}

// A width beyond the result's capacity pads up to the capacity, and the
// number stays whole.
TEST_F(StrRealTest, WidthBeyondCapacityKeepsTheNumber) {
  const std::string text = StrReal(1000, 0, 8.0);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text, Repeat(' ', 254) + "8");
}

// The largest Extended takes 4933 divisions and wraps the quotient ring.
TEST_F(StrRealTest, ExtremeExtendedValuesFinish) {
  const Extended largest = std::numeric_limits<Extended>::max();
  const Extended smallest = std::numeric_limits<Extended>::denorm_min();
  EXPECT_EQ(StrReal(kMissingWidth, -1, largest, TReal_Type::rtExtended),
            " 1.1897314953572318E+4932");
  EXPECT_EQ(StrReal(kMissingWidth, -1, smallest, TReal_Type::rtExtended),
            " 3.6451995318824746E-4951");
  EXPECT_EQ(StrReal(0, 0, largest, TReal_Type::rtExtended), " 1.1897314953572318E+4932");
}

// The digits of one call serve another only when that call would repeat
// their arithmetic: then the text written from them is the other call's own.
// Every call serves itself.
TEST_F(StrRealTest, DigitsWriteTheTextOfEveryCallTheyServe) {
  const Double values[] = {8.0,
                           1000.0,
                           0.125,
                           1.0 / 3,
                           -2.5,
                           9.9999999999999995,  // a carry into a new integer digit
                           99999999999999.99,
                           999999999999999.5,
                           9.999999999999996e35,  // a carry to 10^36
                           1e36,
                           123456789012345678.0,
                           0.0999999999999998,
                           0.9999999999999996,
                           1e-312,
                           0.0,
                           -0.0,
                           DoubleFromBits(0x0000000000000001),
                           DoubleFromBits(0x7FEFFFFFFFFFFFFF),
                           kInfinity,
                           kQuietNaN};
  struct Call {
    std::int32_t width;
    std::int32_t decimals;
  };
  const Call calls[] = {{0, 15}, {0, 14}, {0, 13}, {0, 2}, {0, 0},        {22, -1},
                        {12, -1}, {0, -1}, {kMissingWidth, -1}, {30, -1}, {6, 3}};
  for (const Double value : values) {
    for (const Call& first : calls) {
      const TRealDigits digits(first.width, first.decimals, value, TReal_Type::rtDouble);
      EXPECT_TRUE(digits.Serves(first.width, first.decimals));
      for (const Call& other : calls) {
        if (!digits.Serves(other.width, other.decimals)) continue;
        SCOPED_TRACE(::testing::Message() << std::hexfloat << value << " digits of " << first.width
                                          << "," << first.decimals << " for " << other.width
                                          << "," << other.decimals);
        ShortString text;
        digits.Write(other.width, other.decimals, text);
        EXPECT_EQ(text.ToString(), StrReal(other.width, other.decimals, value));
      }
    }
  }
}

// The layout read from the digits is the one their fixed text shows.
TEST_F(StrRealTest, LayoutOfFixedIsTheWrittenTextsLayout) {
  const Double values[] = {8.0,         -8.0,       0.125,     -0.125,        3.375,
                           1e-20,       -1e-20,     0.0,       -0.0,          9.9999999999999995,
                           123456789.5, 1e35,       -1e35,     9.999999999999996e35,
                           1e36,        -1e36,      1.7e308,   DoubleFromBits(0x0000000000000001)};
  for (const Double value : values) {
    for (const std::int32_t decimals : {1, 2, 15}) {
      const TRealDigits digits(0, decimals, value, TReal_Type::rtDouble);
      ShortString written;
      digits.Write(0, decimals, written);
      const std::string text = written.ToString();
      const TRealDigits::FixedLayout layout = digits.LayoutOfFixed();
      SCOPED_TRACE(text);
      EXPECT_EQ(layout.exponentNotation, text.find('E') != std::string::npos);
      EXPECT_EQ(layout.pointPosition, static_cast<int>(text.find('.')) + 1);
      EXPECT_EQ(digits.Negative(), text.front() == '-');
    }
  }
}

// The word the caller runs under comes back, whatever its rounding field.
TEST_F(StrRealTest, LeavesAnyControlWordAsItFound) {
  for (const std::uint16_t word : {std::uint16_t{0x1332}, std::uint16_t{0x1732},
                                   std::uint16_t{0x1B32}, std::uint16_t{0x1F32},
                                   std::uint16_t{0x1232}}) {
    Set8087CW(word);
    StrReal(0, 15, 2.0 / 3);
    StrReal(22, -1, 1e-312);
    StrReal(0, 2, 123456789012345678.0);
    EXPECT_TRUE(SameControlWord(Get8087CW(), word)) << std::hex << word;
  }
  Set8087CW(kProgramControlWord);
}

class TruncationTest : public StrRealTest {};

struct TruncationCase {
  Extended x;
  Extended intPart;
  Extended fracPart;
};

const TruncationCase kTruncationCases[] = {
    {2.75L, 2, 0.75L},
    {-2.75L, -2, -0.75L},
    {2.25L, 2, 0.25L},
    {-2.25L, -2, -0.25L},
    {2.5L, 2, 0.5L},
    {-3.5L, -3, -0.5L},
    {0.9999999999999999999L, 0, 0.9999999999999999999L},
    {9.5L, 9, 0.5L},
    {3.0L, 3, 0},
    {-3.0L, -3, 0},
    // The largest magnitudes with a fraction, and integers beyond 2^63.
    {0x1p62L + 0.5L, 0x1p62L, 0.5L},
    {-(0x1p62L + 0.5L), -0x1p62L, -0.5L},
    {0x1.fffffffffffffffep63L, 0x1.fffffffffffffffep63L, 0},
    {1e30L, 1e30L, 0},
    {0.0L, 0, 0},
};

// The rounding fields of the control word: nearest, down, up, toward zero.
const std::uint16_t kEveryRoundingControl[] = {0x1332, 0x1732, 0x1B32, 0x1F32};

// Rounding under the caller's word and stepping toward zero gives the same
// integer part whatever the rounding field, and leaves the word alone.
TEST_F(TruncationTest, TruncatesTowardZeroUnderEveryRoundingControl) {
  for (const std::uint16_t word : kEveryRoundingControl) {
    Set8087CW(word);
    for (const TruncationCase& c : kTruncationCases) {
      EXPECT_EQ(int_real(c.x), c.intPart) << std::hex << word << " " << static_cast<double>(c.x);
    }
    // A part that truncates to zero keeps the sign.
    EXPECT_TRUE(std::signbit(int_real(-0.5L))) << std::hex << word;
    EXPECT_TRUE(std::signbit(int_real(-0.7L))) << std::hex << word;
    EXPECT_FALSE(std::signbit(int_real(0.7L))) << std::hex << word;
    EXPECT_TRUE(SameControlWord(Get8087CW(), word)) << std::hex << word;
  }
  Set8087CW(kProgramControlWord);
}

// The truncations of non-negative values: the integer part and the fraction
// it leaves at any magnitude, and the digit loop's integer part as an
// Extended and as an integer from one rounding.
TEST_F(TruncationTest, NonNegativeTruncationGivesTheDigitAndItsPart) {
  for (const std::uint16_t word : kEveryRoundingControl) {
    Set8087CW(word);
    for (const TruncationCase& c : kTruncationCases) {
      if (c.x < 0) continue;
      SCOPED_TRACE(::testing::Message() << std::hex << word << " " << static_cast<double>(c.x));
      EXPECT_EQ(IntegerPartNonNegative(c.x), c.intPart);
      EXPECT_EQ(c.x - IntegerPartNonNegative(c.x), c.fracPart);
      if (c.x >= 0x1p63L) continue;
      std::int64_t integer = -1;
      EXPECT_EQ(TruncateNonNegative(c.x, integer), c.intPart) << static_cast<double>(c.x);
      EXPECT_EQ(integer, static_cast<std::int64_t>(c.intPart)) << static_cast<double>(c.x);
    }
  }
  Set8087CW(kProgramControlWord);
}

TEST_F(TruncationTest, DigitConversionTruncates) {
  for (const std::uint16_t word : kEveryRoundingControl) {
    Set8087CW(word);
    EXPECT_EQ(TruncateToInt64(9.999999999999999999L), 9);
    EXPECT_EQ(TruncateToInt64(10.0L), 10);
    EXPECT_EQ(TruncateToInt64(-0.99L), 0);
    EXPECT_EQ(TruncateToInt64(-9.5L), -9);
    EXPECT_EQ(TruncateToInt64(1e18L + 0.5L), 1000000000000000000);
  }
  Set8087CW(kProgramControlWord);
}

// The thresholds follow from the nudge factors, computed in Extended.
TEST(RealKinds, ThresholdsOfTheDoubleKind) {
  // 2^-52 plus about 4.97e-27.
  const Extended excess = kDoubleNudgeFactor - 0x1p-52L;
  EXPECT_GT(excess, 4.96e-27L);
  EXPECT_LT(excess, 4.98e-27L);
  EXPECT_EQ(kDoubleKind.UpperThreshold(), 1.0L - 0x1p-52L);
  EXPECT_GT(kDoubleKind.LowerThreshold(), 0.09999999999999977795L);
  EXPECT_LT(kDoubleKind.LowerThreshold(), 0.09999999999999977797L);
  // The Extended nearest 0.1, slightly above it (...CCCC would be below).
  EXPECT_EQ(BitsOf(kOneTenth).significand, 0xCCCCCCCCCCCCCCCDull);
  EXPECT_EQ(kDoubleKind.Precision(), 15);
  EXPECT_EQ(kSingleKind.Precision(), 10);
  EXPECT_EQ(kExtendedKind.Precision(), 17);
}

}  // namespace
