#include "numbers/float_to_str.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "numbers/fpu.h"
#include "separators.h"

namespace {

const TFormatSettings kPoint = Separators('.', ',');
const TFormatSettings kComma = Separators(',', '.');
// The Russian locale's thousands separator, the no-break space of code page 1251.
const TFormatSettings kCommaNoBreakSpace = Separators(',', '\xA0');

class FloatToStrTest : public ::testing::Test {
 protected:
  void SetUp() override { SysInitFPU(); }
  void TearDown() override { EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord)); }
};

struct GeneralCase {
  Double value;
  const char* withPoint;
  const char* withComma;
};

const GeneralCase kGeneralCases[] = {
    {0.0, "0", "0"},
    {-0.0, "0", "0"},
    {8.0, "8", "8"},
    {-3.375, "-3.375", "-3,375"},
    {0.1, "0.1", "0,1"},
    {0.1 + 0.2, "0.3", "0,3"},  // 0.30000000000000004...
    {1.0 / 3, "0.33333333333333", "0,33333333333333"},
    {2.0 / 3, "0.66666666666667", "0,66666666666667"},
    {100.0 / 3, "33.3333333333333", "33,3333333333333"},
    {1881640.295202816, "1881640.29520282", "1881640,29520282"},
    {12345678901234.56, "12345678901234.6", "12345678901234,6"},
    {123456789012345.6, "123456789012346", "123456789012346"},
    // Fifteen integer digits: no separator, every zero kept.
    {125000000000000.0, "125000000000000", "125000000000000"},
    {-125000000000000.0, "-125000000000000", "-125000000000000"},
    {1e14, "100000000000000", "100000000000000"},
    {99999999999999.99, "100000000000000", "100000000000000"},
    {999999999999999.4, "999999999999999", "999999999999999"},
    // The 16th integer digit comes from rounding.
    {999999999999999.5, "1E15", "1E15"},
    {1e15, "1E15", "1E15"},
    {1234567890123456.0, "1.23456789012346E15", "1,23456789012346E15"},
    {1.5e15, "1.5E15", "1,5E15"},
    {-2.5e20, "-2.5E20", "-2,5E20"},
    {1e100, "1E100", "1E100"},
    {DoubleFromBits(0x7FEFFFFFFFFFFFFF), "1.79769313486232E308", "1,79769313486232E308"},
    // The boundary at 1e-5: the Double nearest it is not too small.
    {DoubleFromBits(0x3EE4F8B588E368F1), "0.00001", "0,00001"},
    {DoubleFromBits(0x3EE4F8B588E368F0), "1E-5", "1E-5"},
    {-1e-5, "-0.00001", "-0,00001"},
    // 14 decimals below 1: the zeros after the separator count among them.
    {1.23456789012345e-5, "0.0000123456789", "0,0000123456789"},
    {9.87654321e-5, "0.0000987654321", "0,0000987654321"},
    {0.000123456789012345, "0.00012345678901", "0,00012345678901"},
    {2.5e-7, "2.5E-7", "2,5E-7"},
    {-2.5e-7, "-2.5E-7", "-2,5E-7"},
    {1e-6, "1E-6", "1E-6"},
    {DoubleFromBits(0x0000000000000001), "4.94065645841247E-324", "4,94065645841247E-324"},
    {DoubleFromBits(0x3FEFFFFFFFFFFFFF), "1", "1"},  // the Double below 1
    {DoubleFromBits(0x3FF0000000000001), "1", "1"},  // the Double above 1
    // Beyond the table: 36 integer digits go through the first try's own
    // exponent notation; negative subnormals and the largest negative.
    {1e36, "1E36", "1E36"},
    {-DoubleFromBits(0x000FFFFFFFFFFFFF), "-2.2250738585072E-308", "-2,2250738585072E-308"},
    {-DoubleFromBits(0x7FEFFFFFFFFFFFFF), "-1.79769313486232E308", "-1,79769313486232E308"},
    {0.5, "0.5", "0,5"},
    {-1.0, "-1", "-1"},
    {1e-5 * 1.5, "0.000015", "0,000015"},
    // Rounding carries into a new leading digit: the fixed text has one
    // decimal fewer than the first try.
    {9.9999999999999995, "10", "10"},
    {-9.9999999999999995, "-10", "-10"},
    {99999.9999999999995, "100000", "100000"},
    // Carries to 10^36 in the first try, and to 1E-5 below the limit.
    {9.999999999999996e35, "1E36", "1E36"},
    {9.99999999999999e-6, "1E-5", "1E-5"},
};

TEST_F(FloatToStrTest, GeneralFormatWithEitherSeparator) {
  for (const GeneralCase& c : kGeneralCases) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.value);
    EXPECT_EQ(FloatToStr(c.value, kPoint), c.withPoint);
    EXPECT_EQ(FloatToStr(c.value, kComma), c.withComma);
    // The thousands separator never changes the text.
    EXPECT_EQ(FloatToStr(c.value, kCommaNoBreakSpace), c.withComma);
    EXPECT_EQ(FloatToStr(c.value, Separators('.', '\0')), c.withPoint);
  }
}

struct OddSeparatorCase {
  char decimalSeparator;
  Double value;
  const char* text;
};

// A separator byte that is also a character of the texts takes part in the
// steps that look for those characters: the first try's point becomes the
// separator before "E" is looked for, trailing zeros stop at it, and the
// sign rule counts it as a zero.
TEST_F(FloatToStrTest, SeparatorsThatAreCharactersOfTheText) {
  const OddSeparatorCase cases[] = {
      {'E', 8.0, "8E0E+000"},
      {'E', -3.375, "-3E37500000000000E+000"},
      {'E', 0.125, "1E25000000000000E-001"},
      {'E', 9.9999999999999995, "1E0E+001"},
      {'E', -0.0, "0E0E+000"},
      {'-', -3.375, "-3-375"},
      {'-', 0.125, "0-125"},
      {'0', -0.0, ""},
      {'0', 0.5, "005"},
      {'0', 100.0, "1"},
      {'5', 8.5, "85"},
      {'5', -0.5, "05"},
  };
  for (const OddSeparatorCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.decimalSeparator << " " << c.value);
    EXPECT_EQ(FloatToStr(c.value, Separators(c.decimalSeparator, ',')), c.text);
  }
}

// The one-argument form reads the process-wide settings.
TEST_F(FloatToStrTest, WithoutSettingsUsesTheDefaultSettings) {
  const TFormatSettings saved = DefaultFormatSettings;
  DefaultFormatSettings = kPoint;
  EXPECT_EQ(FloatToStr(-3.375), "-3.375");
  DefaultFormatSettings = kComma;
  EXPECT_EQ(FloatToStr(-3.375), "-3,375");
  EXPECT_EQ(FloatToStr(1.5e15), "1,5E15");
  DefaultFormatSettings = saved;
}

// Infinities come out as the digit generator writes them; not-a-number
// values, signalling ones included, as "Nan" without a fault of the unit.
TEST_F(FloatToStrTest, SpecialValuesKeepTheGeneratorsText) {
  EXPECT_EQ(FloatToStr(std::numeric_limits<Double>::infinity(), kComma), "+Inf");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<Double>::infinity(), kComma), "-Inf");
  EXPECT_EQ(FloatToStr(std::numeric_limits<Double>::quiet_NaN(), kPoint), "Nan");
  EXPECT_EQ(FloatToStr(DoubleFromBits(0x7FF0000000000001), kPoint), "Nan");  // signalling
  EXPECT_EQ(FloatToStr(DoubleFromBits(0xFFF4000000000000), kPoint), "Nan");
  EXPECT_EQ(Get8087SW() & 0x3F, 0);  // no exception flag raised
}

TEST_F(FloatToStrTest, WidenDoubleIsExact) {
  EXPECT_EQ(BitsOf(WidenDouble(DoubleFromBits(0x7FF0000000000001))),
            (ExtendedBits{0x7FFF, 0x8000000000000800}));
  EXPECT_EQ(BitsOf(WidenDouble(-std::numeric_limits<Double>::infinity())),
            (ExtendedBits{0xFFFF, 0x8000000000000000}));
  EXPECT_EQ(WidenDouble(1.0 / 3), static_cast<Extended>(1.0 / 3));
}

TEST(TooSmallLimit, IsTheExtendedNearestOneHundredThousandth) {
  EXPECT_EQ(BitsOf(kTooSmallLimit), (ExtendedBits{0x3FEE, 0xA7C5AC471B478423}));
  EXPECT_EQ(kTooSmallLimit, 1e-5L);
}

struct FormatCase {
  TFloatFormat format;
  std::int32_t precision;
  std::int32_t digits;
  Double value;
  const char* text;
};

// The exponent and fixed formats as the general format calls them, and the
// bounds the formatter puts on its arguments.
TEST_F(FloatToStrTest, ExponentAndFixedFormats) {
  const FormatCase cases[] = {
      {TFloatFormat::ffExponent, 15, 0, 1.0 / 3, "3,33333333333333E-1"},
      {TFloatFormat::ffExponent, 15, 0, -2.5e-7, "-2,50000000000000E-7"},
      // The "+" is the general format's to remove.
      {TFloatFormat::ffExponent, 15, 0, 999999999999999.5, "1,000000000000000E+15"},
      // An exponent of zero leaves no exponent at all.
      {TFloatFormat::ffExponent, 15, 0, 2.5, "2,50000000000000"},
      {TFloatFormat::ffExponent, 15, 3, 2.5, "2,50000000000000E+000"},
      {TFloatFormat::ffExponent, 15, 9, 2.5, "2,50000000000000E+000"},  // digits above 4: 4
      {TFloatFormat::ffExponent, 5, 2, 1.0 / 3, "3,3333E-01"},
      {TFloatFormat::ffExponent, -1, 0, 1.0 / 3, "3,33333333333333E-1"},  // precision -1: 17
      {TFloatFormat::ffExponent, 40, 0, 1.0 / 3, "3,33333333333333E-1"},  // above 17: 17
      {TFloatFormat::ffExponent, 15, 0, -0.0, "0,00000000000000"},        // the sign rule
      {TFloatFormat::ffFixed, 0, 2, 1.0 / 3, "0,33"},
      {TFloatFormat::ffFixed, 0, 0, 2.5, "3"},
      {TFloatFormat::ffFixed, 0, -1, 1.0 / 3, "0,33"},                  // digits -1: 2
      {TFloatFormat::ffFixed, 0, 30, 1.0 / 3, "0,333333333333333"},    // above 18: 18
      {TFloatFormat::ffFixed, 0, 2, -1e-20, "0,00"},                    // the sign rule
      {TFloatFormat::ffFixed, 0, 2, 1e36, "1,00000000000000E+036"},    // the generator's blank goes
      // Precision -1 or above 17 counts as 17; the generator still writes 15.
      {TFloatFormat::ffGeneral, -1, 0, 1.0 / 3, "0,333333333333333"},
      {TFloatFormat::ffGeneral, 99, 0, 1.0 / 3, "0,333333333333333"},
      {TFloatFormat::ffGeneral, 17, 0, 1e16, "10000000000000000"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.format) << " " << c.precision << " "
                                      << c.digits << " " << std::hexfloat << c.value);
    const Extended value = c.value;
    EXPECT_EQ(FloatToStrFIntl(value, c.format, c.precision, c.digits, TReal_Type::rtDouble, kComma),
              c.text);
  }
}

struct SignRuleCase {
  const char* before;
  const char* after;
  bool qualified;
};

TEST(RemoveLeadingNegativeSign, DropsTheSignOfTextsWithoutSignificantDigits) {
  const SignRuleCase cases[] = {
      {"-0", "0", true},
      {"-0,000", "0,000", true},
      {"-0.0", "0.0", true},          // the thousands separator qualifies too
      {"-0E+0", "0E+0", true},
      {"-", "-", true},               // a lone sign stays
      {"-0,01", "-0,01", false},
      {"-5", "-5", false},
      {"0", "0", true},
      {"", "", true},
  };
  for (const SignRuleCase& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(RemoveLeadingNegativeSign(text, kComma), c.qualified) << c.before;
    EXPECT_EQ(text, c.after) << c.before;
  }
}

}  // namespace
