/*
 * Tests the reader of decimal text into an 80-bit Extended in its throwing form StrToFloat, its
 * boolean form TextToFloat, its position-reporting form ValReal, and the blank trimming beneath
 * them. Each value case is checked bit for bit as a sign-and-exponent word plus the significand,
 * so zero signs and last-bit rounding differences show up. ExpectCleanProgramUnit is then called
 * whether or not the case threw. Separator sets pick the decimal and thousands characters. Tests
 * that change the FPU control word or the process-wide DefaultFormatSettings put them back before
 * they end.
 */
#include "numbers/str_to_float.h"

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/exceptions.h"
#include "numbers/extended.h"
#include "program_environment.h"
#include "separators.h"

namespace {

using namespace std::string_literals;

// Decimal separator first, thousands separator second. kRussian's thousands separator is the
// single byte 0xA0, so the two-byte UTF-8 no-break space "\xC2\xA0" is not treated as that
// separator.
const TFormatSettings kDefaults = Separators('.', ',');
const TFormatSettings kRussian = Separators(',', '\xA0');
const TFormatSettings kGerman = Separators(',', '.');

// The expected Extended as its sign bit with its 15-bit biased exponent, and its 64-bit
// significand with an explicit integer bit. For example, 5 is 0x4001, 0xA000000000000000: the
// exponent is 0x4001 - 0x3FFF = 2 and the significand is binary 1.01 = 1.25, and 1.25 * 4 = 5.
struct ValueCase {
  std::string text;
  std::uint16_t signExponent;
  std::uint64_t significand;
};

class StrToFloatTest : public ProgramEnvironment {
 protected:
  // Compares bits rather than values, because == would treat -0 and +0 as equal.
  static void ExpectValues(const TFormatSettings& settings, std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases) {
      SCOPED_TRACE("text \"" + c.text + "\"");
      EXPECT_EQ(BitsOf(StrToFloat(c.text, settings)), (ExtendedBits{c.signExponent, c.significand}));
      ExpectCleanProgramUnit();
    }
  }

  // Fails the case when nothing is thrown. Comparing ClassName against a freshly built E rejects
  // subclasses that a catch of E would let through. Without a message, the expected text is the
  // quoted input followed by " is an invalid float".
  template <class E>
  static void ExpectFailures(const TFormatSettings& settings, std::initializer_list<std::string> texts,
                             const char* message = nullptr) {
    for (const std::string& text : texts) {
      SCOPED_TRACE("text \"" + text + "\"");
      try {
        StrToFloat(text, settings);
        ADD_FAILURE() << "no exception";
      } catch (const E& e) {
        EXPECT_STREQ(e.ClassName(), E("").ClassName());
        EXPECT_EQ(e.Message(), message ? std::string(message) : "\"" + text + "\" is an invalid float");
      }
      ExpectCleanProgramUnit();
    }
  }
};

// Exponent digits may carry any number of leading zeros and either letter case. Trailing comments
// name the correctly rounded significand wherever the reader's result lands one unit away from it.
TEST_F(StrToFloatTest, ValuesAreExactToTheLastBit) {
  ExpectValues(kDefaults, {
      {"5", 0x4001, 0xA000000000000000},
      {"5.", 0x4001, 0xA000000000000000},
      {".5", 0x3FFE, 0x8000000000000000},
      {"+.5", 0x3FFE, 0x8000000000000000},
      {" 7 ", 0x4001, 0xE000000000000000},
      {"+3", 0x4000, 0xC000000000000000},
      {"1.5", 0x3FFF, 0xC000000000000000},
      {"-1.5", 0xBFFF, 0xC000000000000000},
      {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},
      {"0.001", 0x3FF5, 0x83126E978D4FDF3B},
      {"1E-3", 0x3FF5, 0x83126E978D4FDF3B},
      {"123.456", 0x4005, 0xF6E978D4FDF3B646},
      {"1E+05", 0x400F, 0xC350000000000000},
      {"1e0005", 0x400F, 0xC350000000000000},
      {"1e00004932", 0x7FFE, 0xD72CB2A95C7EF6CD},               // eight exponent digits at once
      {"1e000004932", 0x7FFE, 0xD72CB2A95C7EF6CD},              // and one more after them
      {"-0", 0x8000, 0},
      {"-0.0e5", 0x8000, 0},
      {"1e30", 0x4062, 0xC9F2C9CD04674EDE},                     // correctly rounded: ...EDF
      {"3.14159265358979323846", 0x4000, 0xC90FDAA22168C234},   // correctly rounded: ...C235
      {"1" + std::string(254, '0'), 0x434A, 0xDA3C0F568CC4F3ED},  // 255 bytes; correctly rounded: ...F3E9
      {"1e4931", 0x7FFB, 0xAC23C22116CBF8A4},                   // two scaling steps
      {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},
      {"1e-4940", 0x0000, 0x0000000663278E62},                  // subnormal
      {"1e-4951", 0x0000, 0},
      {"0e-9862", 0x0000, 0},
      {"0e9862", 0x0000, 0},                                     // both factors built, no overflow
      {"1e-9862", 0x0000, 0},
      {"-1e-9862", 0x8000, 0},
      {std::string(300, ' ') + "5" + std::string(10, '\t'), 0x4001, 0xA000000000000000},  // trimmed first
      {"5\0abc"s, 0x4001, 0xA000000000000000},                  // read up to the NUL
  });
}

// Mantissas with more digits than 64 bits can hold still round at every step, with ties going to
// even. Digits after the point keep feeding that rounding.
TEST_F(StrToFloatTest, LongMantissasRoundAsTheStepsDo) {
  ExpectValues(kDefaults, {
      {"18446744073709551615", 0x403E, 0xFFFFFFFFFFFFFFFF},   // 2^64 - 1, the largest exact integer
      {"18446744073709551616", 0x403F, 0x8000000000000000},   // 2^64
      {"18446744073709551619", 0x403F, 0x8000000000000002},   // a tie, to even
      {"20000000000000000009", 0x403F, 0x8AC7230489E80004},   // a tie in the first rounded step
      {"147573952589676412929", 0x4042, 0x8000000000000000},  // 2^67 + 1
      {"200000000000000000009", 0x4042, 0xAD78EBC5AC620001},  // below 2^68 a digit still rounds up
      {"18446744073709551616.5", 0x403F, 0x8000000000000000}, // the point does not stop the rounding
      {"1844674407.3709551616", 0x401D, 0xDBE6FECEBDEDD5BF},
      {"184467440737.09551616", 0x4024, 0xABCC77118461CEFD},  // 2^64, though 10^8 times the integer part is below it
      {"0.000000000000000000018446744073709551617", 0x3FBD, 0xAE397D8AA96C1B77},
      {std::string(255, '9'), 0x434E, 0x8865899617FB1874},
  });
}

// Quotients below the smallest subnormal become a zero that keeps the sign written in the text.
TEST_F(StrToFloatTest, TinyQuotientsUnderflowToAZeroOfTheTextsSign) {
  ExpectValues(kDefaults, {
      {std::string(249, '9') + "e-5199", 0x0000, 0x0000000000000003},  // the largest mantissa that fits
      {"-" + std::string(248, '9') + "e-5198", 0x8000, 0x0000000000000003},
      {std::string(249, '9') + "e-5200", 0x0000, 0},
      {"-" + std::string(248, '9') + "e-5199", 0x8000, 0},
      {"-1e-5300", 0x8000, 0},
      {"-0e-9862", 0x8000, 0},
  });
}

// The powers of ten the reader scales by, checked against the multiplication
// chain made here on the unit at run time, one rounded product at a time.
TEST_F(StrToFloatTest, PowersOfTenMatchTheChainOfRoundedProducts) {
  // Exponents above kFirstStep are applied in two steps: first 10^4930, then the remainder. For
  // example, e4932 is applied as 10^4930 and then 10^2.
  constexpr int kLargestFactorCount = 4932;
  constexpr int kFirstStep = 4930;
  volatile Extended ten = 10.0L;  // keeps the products out of the compiler's hands
  std::vector<Extended> factors{1.0L};
  while (factors.size() <= kLargestFactorCount) factors.push_back(factors.back() * ten);
  // Reproduces the two-step scaling. For example, count 9862 divides by factors[4930] and then by
  // factors[4932].
  const auto scaled = [&](Extended mantissa, int count, bool divide) {
    const auto scale = [divide](Extended value, Extended factor) {
      return divide ? value / factor : value * factor;
    };
    if (count <= kFirstStep) return scale(mantissa, factors[count]);
    return scale(scale(mantissa, factors[kFirstStep]), factors[count - kFirstStep]);
  };
  struct Mantissa {
    const char* text;
    Extended value;
    int largestMultiplied;  // beyond this the product overflows
  };
  // The multiplication limit is lower for the 19-digit mantissa because its extra 10^19 reaches
  // overflow sooner. Division is checked at every count, since a quotient can only underflow.
  for (const Mantissa m : {Mantissa{"1", 1.0L, 4932}, Mantissa{"9999999999999999999", 9999999999999999999.0L, 4912}}) {
    for (int count = 0; count <= 2 * kFirstStep + 2; ++count) {
      const std::string exponent = std::to_string(count);
      // Past the limit the reader raises instead of giving a value, so only the negative exponent
      // is compared there.
      if (count <= m.largestMultiplied) {
        EXPECT_EQ(BitsOf(StrToFloat(m.text + ("e" + exponent), kDefaults)), BitsOf(scaled(m.value, count, false)))
            << m.text << "e" << count;
      }
      EXPECT_EQ(BitsOf(StrToFloat(m.text + ("e-" + exponent), kDefaults)), BitsOf(scaled(m.value, count, true)))
          << m.text << "e-" << count;
    }
  }
  ExpectCleanProgramUnit();
}

// A thread may run with every fault masked. The scaling then overflows to an
// infinity instead of raising, and stays as cheap as for an exponent in range.
TEST_F(StrToFloatTest, UnderAMaskedControlWordHugeExponentsGiveInfinityOrZero) {
  // Setting the low six bits of the control word masks every fault. The destructor restores the
  // program's word when the block closes, which happens before ExpectCleanProgramUnit runs.
  struct MaskedWord {
    MaskedWord() { Set8087CW(kProgramControlWord | 0x003F); }
    ~MaskedWord() { Set8087CW(kProgramControlWord); }
  };
  const ValueCase cases[] = {
      {"1e99999999", 0x7FFF, 0x8000000000000000},
      {"-1e99999999", 0xFFFF, 0x8000000000000000},
      {"1e999999999999", 0x7FFF, 0x8000000000000000},
      {"1e9863", 0x7FFF, 0x8000000000000000},
      {"1.18973149535723176502e4932", 0x7FFF, 0x8000000000000000},
      {"1e-99999999", 0x0000, 0},
      {"-1e-99999999", 0x8000, 0},
      {"0e99999999", 0xFFFF, 0xC000000000000000},  // zero times infinity: the default not-a-number
      {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},      // in range: as under the program's word
  };
  {
    const MaskedWord masked;
    for (const ValueCase& c : cases) {
      EXPECT_EQ(BitsOf(StrToFloat(c.text, kDefaults)), (ExtendedBits{c.signExponent, c.significand})) << c.text;
    }
  }
  ExpectCleanProgramUnit();
}

// Every overflow carries the fixed message "Floating point overflow". "1e5000x" overflows instead
// of failing on its trailing byte, while "1e5x" fails as invalid. An exponent whose magnitude is
// above 9862 overflows even with a zero mantissa.
TEST_F(StrToFloatTest, OverflowInTheScalingRaisesEOverflow) {
  ExpectFailures<EOverflow>(kDefaults,
                            {"1e4933", "1e5000", "1e5000x", "0e-9863",
                             "1000e4931",                    // the first of two scaling steps overflows
                             "0.5e-9862",                    // adjusted exponent 9863
                             "1e-10000", "1.18973149535723176502e4932",  // computed value above the largest
                             "1e2147483647", "1e2147483648",  // exponents at and beyond 32 bits saturate
                             "0e-99999999999999999999", "1e99999999999999999999"},
                            "Floating point overflow");
}

// Hex, Inf and NaN are refused, and so are thousands separators and bytes of 0x80 and up. The same
// text padded past 255 bytes is refused as well. A NUL ends the text, so "x" before it fails.
TEST_F(StrToFloatTest, TextsThatAreNoNumberRaiseEConvertError) {
  ExpectFailures<EConvertError>(kDefaults,
                                {"", "abc", ".", "-", "+", "+-1", "1e", "1e+", "5.e", "e5", "1 5", "1.2.3",
                                 "1e5x", "0x10", "Inf", "NaN", "1,5", "1,000", " abc ", std::string(256, '1'),
                                 "1234567:9", "1/34567890",  // bytes next to the digits, inside an eight-byte word
                                 "5\xC2\xA0", "\xD0\xA0" "5", "x\0" "5"s});
}

// With a blank as the thousands separator, a leading or trailing blank is refused. With a blank as
// the decimal separator, " 5" becomes ".5" before trimming and reads as 0.5, while "5 " reads as
// "5.", which is 5.
TEST_F(StrToFloatTest, SeparatorsOfTheSettingsApply) {
  ExpectValues(kRussian, {
      {"1,5", 0x3FFF, 0xC000000000000000},
      {" 2,25 ", 0x4000, 0x9000000000000000},
      {"-0,5", 0xBFFE, 0x8000000000000000},
      {",5", 0x3FFE, 0x8000000000000000},
      {"5,", 0x4001, 0xA000000000000000},
  });
  ExpectFailures<EConvertError>(kRussian, {"1.5", "1,5,0", "1\xC2\xA0" "000", "\xD0\xA0"});
  ExpectValues(kGerman, {{"1,5", 0x3FFF, 0xC000000000000000}});
  ExpectFailures<EConvertError>(kGerman, {"1.5", "1.000"});
  const TFormatSettings spaceThousands = Separators('.', ' ');
  ExpectValues(spaceThousands, {{"5", 0x4001, 0xA000000000000000}});
  ExpectFailures<EConvertError>(spaceThousands, {" 5", "5 "});
  const TFormatSettings nulThousands = Separators('.', '\0');
  ExpectValues(nulThousands, {{"5", 0x4001, 0xA000000000000000}, {"1.5", 0x3FFF, 0xC000000000000000}});
  // A blank as the decimal separator becomes the point before the text is trimmed.
  const TFormatSettings blankDecimal = Separators(' ', '\0');
  ExpectValues(blankDecimal, {{" 5", 0x3FFE, 0x8000000000000000},
                              {"1 5", 0x3FFF, 0xC000000000000000},
                              {"5 ", 0x4001, 0xA000000000000000}});
}

// Restores the saved settings so that later tests read '.' as the point again; the final
// expectation confirms this.
TEST_F(StrToFloatTest, WithoutSettingsTheProcessSettingsApply) {
  const TFormatSettings saved = DefaultFormatSettings;
  DefaultFormatSettings = kRussian;
  EXPECT_EQ(BitsOf(StrToFloat("1,5")), (ExtendedBits{0x3FFF, 0xC000000000000000}));
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  DefaultFormatSettings = saved;
  EXPECT_EQ(BitsOf(StrToFloat("1.5")), (ExtendedBits{0x3FFF, 0xC000000000000000}));
}

// A separator failure leaves the value untouched, while a reader failure writes +0.0. A null text
// gives false. Overflow still throws rather than returning false.
TEST_F(StrToFloatTest, TextToFloatReportsFailureAsFalse) {
  Extended value = 42.0L;
  EXPECT_FALSE(TextToFloat("1,000", value, kDefaults));
  EXPECT_EQ(value, 42.0L) << "a separator test leaves the value untouched";
  EXPECT_FALSE(TextToFloat("abc", value, kDefaults));
  EXPECT_EQ(BitsOf(value), BitsOf(0.0L)) << "the reader's failure gives 0.0";
  value = 42.0L;
  EXPECT_FALSE(TextToFloat(nullptr, value, kDefaults));
  EXPECT_TRUE(TextToFloat("2.5", value, kDefaults));
  EXPECT_EQ(value, 2.5L);
  EXPECT_THROW(TextToFloat("1e5000", value, kDefaults), EOverflow);
}

// The code is 0 on success; otherwise it is the 1-based position where reading stopped, including
// the position just past the end. For example, "1.2.3" stops at 4, the second point. Leading
// blanks are skipped, but trailing ones count as errors, unlike in StrToFloat. On failure the
// value is bitwise +0.0.
TEST_F(StrToFloatTest, ValRealReportsWhereReadingStopped) {
  struct Case {
    std::string text;
    std::int32_t code;
  };
  const Case cases[] = {
      {"12", 0}, {"  \t12", 0}, {"", 1}, {"abc", 1}, {"12a", 3}, {"1 5", 2}, {"1e", 3},
      {"1e+", 4}, {"1.2.3", 4}, {"-", 2}, {" 12", 0}, {"12 ", 3}, {std::string(256, '1'), 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    std::int32_t code = -1;
    const Extended value = ValReal(c.text, code);
    EXPECT_EQ(code, c.code);
    if (c.code != 0) {
      EXPECT_EQ(BitsOf(value), BitsOf(0.0L));
    }
  }
}

// Removes bytes 0x00 to 0x20 from the ends only. Inner blanks and bytes from 0x21 up stay,
// including 0xA0.
TEST(Trim, DropsBytesBelow0x21AtBothEndsOnly) {
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(Trim("\x01 a b\x1F\x20"), "a b");
  EXPECT_EQ(Trim("\0x\0"s), "x");
  EXPECT_EQ(Trim("\xA0x\xC2\xA0"), "\xA0x\xC2\xA0");  // the no-break space stays
  EXPECT_EQ(Trim("!~"), "!~");
}

}  // namespace
