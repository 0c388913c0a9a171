// Fuzzes the general number format and the digit generator over 64-bit
// patterns, 8 bytes of input each: every Double, finite or not.
//
// Properties: nothing crashes or faults under the program's control word,
// which every call leaves as it found it; a finite value's text is at most 22
// characters of the general format's alphabet, in its canonical shape (no
// "+", no zeros closing a fraction or opening an exponent, no "-" on zero);
// read back, it lies within one unit of its last shown digit; with "," as the
// separator only the separator changes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/float_to_str.h"
#include "numbers/fpu.h"
#include "numbers/str_real.h"

namespace {

constexpr std::size_t kPatternSize = sizeof(std::uint64_t);
constexpr std::size_t kLongestGeneralText = 22;
// The fixed shapes the general format asks of the generator: 0 to 14
// decimals, and 15 for the first try.
constexpr std::uint64_t kFixedDecimalsChoices = 15;
constexpr std::int32_t kFirstTryDecimals = 15;
constexpr std::int32_t kExponentWidth = 22;
// Room for the rounding of the unit itself, computed with powl.
constexpr long double kUnitSlack = 1.000001L;
constexpr std::uint64_t kExponentField = 0x7FF0'0000'0000'0000ull;
constexpr std::uint64_t kFractionField = 0x000F'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kSignBit = 0x8000'0000'0000'0000ull;

void Require(bool condition, const char* what, std::uint64_t bits, const std::string& text) {
  if (condition) return;
  std::fprintf(stderr, "float_to_str_fuzz: %s for 0x%016llx: \"%s\"\n", what,
               static_cast<unsigned long long>(bits), text.c_str());
  std::abort();
}

TFormatSettings Separators(char decimalSeparator, char thousandSeparator) {
  TFormatSettings settings;
  settings.DecimalSeparator = decimalSeparator;
  settings.ThousandSeparator = thousandSeparator;
  return settings;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The general format's shape with "." as the separator. On success, sets
// the digits shown after the point and the exponent.
bool ParseGeneralText(const std::string& text, int& fractionDigits, int& exponent) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t integerDigits = i - integerStart;
  if (integerDigits == 0) return false;
  if (integerDigits > 1 && text[integerStart] == '0') return false;
  fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fractionStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fractionDigits = static_cast<int>(i - fractionStart);
    if (fractionDigits == 0 || text[i - 1] == '0') return false;
  }
  exponent = 0;
  if (i < text.size() && text[i] == 'E') {
    // One nonzero leading digit, an exponent without "+" or leading zeros.
    if (integerDigits != 1 || text[integerStart] == '0') return false;
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (negativeExponent) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) exponent = exponent * 10 + (text[i++] - '0');
    if (i == exponentStart || text[exponentStart] == '0') return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;
  // A text whose digits are all zero carries no sign.
  const bool allZero = text.find_first_of("123456789") == std::string::npos;
  return !(negative && allZero);
}

void CheckGeneralFormat(Double value, std::uint64_t bits) {
  static const TFormatSettings point = Separators('.', ',');
  static const TFormatSettings comma = Separators(',', '.');
  const std::uint16_t word = Get8087CW();
  const std::string text = FloatToStr(value, point);
  Require(Get8087CW() == word, "control word changed by FloatToStr", bits, text);
  std::string commaText = FloatToStr(value, comma);
  Require(Get8087CW() == word, "control word changed by FloatToStr", bits, commaText);

  // Classified by bits: a comparison would fault on a signalling NaN.
  if ((bits & kExponentField) == kExponentField) {
    const bool infinite = (bits & kFractionField) == 0;
    const char* expected = !infinite ? "Nan" : (bits & kSignBit) != 0 ? "-Inf" : "+Inf";
    Require(text == expected && commaText == expected, "special value text", bits, text);
    return;
  }
  Require(text.size() <= kLongestGeneralText, "text too long", bits, text);
  Require(text.find_first_not_of("0123456789.-E") == std::string::npos, "character outside "
          "the alphabet", bits, text);
  int fractionDigits = 0;
  int exponent = 0;
  Require(ParseGeneralText(text, fractionDigits, exponent), "text not in canonical shape", bits,
          text);
  for (char& c : commaText) {
    if (c == ',') c = '.';
  }
  Require(commaText == text, "separators change more than the separator", bits, text);

  const long double readBack = std::strtold(text.c_str(), nullptr);
  const long double unit = std::pow(10.0L, exponent - fractionDigits) * kUnitSlack;
  const long double error = std::fabs(readBack - static_cast<long double>(value));
  Require(error <= unit, "text more than one unit of its last digit off", bits, text);
}

std::string CheckStrReal(std::int32_t width, std::int32_t decimals, Extended value,
                         std::uint64_t bits) {
  const std::uint16_t word = Get8087CW();
  ShortString result;
  str_real(width, decimals, value, TReal_Type::rtDouble, result);
  const std::string text = result.ToString();
  Require(Get8087CW() == word, "control word changed by str_real", bits, text);
  Require(text.find_first_not_of("0123456789.+-E InfNa") == std::string::npos,
          "str_real character outside the alphabet", bits, text);
  return text;
}

void CheckPattern(std::uint64_t bits) {
  const Double value = DoubleFromBits(bits);
  CheckGeneralFormat(value, bits);
  const Extended widened = WidenDouble(value);
  CheckStrReal(0, kFirstTryDecimals, widened, bits);
  CheckStrReal(0, static_cast<std::int32_t>(bits % kFixedDecimalsChoices), widened, bits);
  const std::string exponentText = CheckStrReal(kExponentWidth, -1, widened, bits);
  // 22 characters, or 23 when rounding carried into a new leading digit.
  const bool finite = (bits & kExponentField) != kExponentField;
  Require(!finite || ((exponentText.size() == 22 || exponentText.size() == 23) &&
                      exponentText.find('E') != std::string::npos),
          "exponent notation of the wrong length", bits, exponentText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SysInitFPU();
  std::size_t offset = 0;
  do {
    // A short tail is padded with zero bytes, so every input checks a value.
    std::uint8_t pattern[kPatternSize] = {};
    const std::size_t taken = size - offset < kPatternSize ? size - offset : kPatternSize;
    if (taken > 0) std::memcpy(pattern, data + offset, taken);
    std::uint64_t bits;
    std::memcpy(&bits, pattern, kPatternSize);
    CheckPattern(bits);
    offset += kPatternSize;
  } while (offset < size);
  return 0;
}
