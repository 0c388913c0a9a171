// The general number format, and the exponent and fixed formats it uses. The
// digits come from str_real; this file chooses the notation and removes
// every character that carries no information.

#include "numbers/float_to_str.h"

#include <cmath>

#include "numbers/real_kinds.h"

namespace {

// FloatToStr's significant digits, and the largest number of integer digits
// it writes in fixed notation.
constexpr std::int32_t kGeneralPrecision = 15;
// The exponent is written with as few digits as its value needs.
constexpr std::int32_t kMinimumExponentDigits = 0;
// The first try asks for the Double kind's full precision in decimals.
constexpr std::int32_t kFirstTryDecimals = 15;
// An exponent text is the digits plus a sign blank, the point, "E", the
// exponent's sign and three digits.
constexpr std::int32_t kExponentWidthExtra = 7;
// The bounds of the arguments with the Double kind.
constexpr std::int32_t kLargestPrecision = 17;
constexpr std::int32_t kDefaultFixedDigits = 2;
constexpr std::int32_t kLargestFixedDigits = 18;
constexpr std::int32_t kLargestExponentDigits = 4;
constexpr std::uint64_t kDoubleExponentField = 0x7FF0'0000'0000'0000ull;
constexpr std::uint64_t kDoubleFractionField = 0x000F'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kDoubleSignBit = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kExtendedIntegerBit = 0x8000'0000'0000'0000ull;
// The Double fraction sits at the top of the Extended significand.
constexpr int kFractionShift = 63 - 52;

bool IsSpecial(const Extended& value) {
  return (BitsOf(value).signExponent & kExtendedExponentMask) == kExtendedExponentMask;
}

// The text of str_real, through a short string on the stack.
std::string StrRealText(std::int32_t width, std::int32_t decimals, Extended value,
                        TReal_Type kind) {
  ShortString text;
  str_real(width, decimals, value, kind, text);
  return text.ToString();
}

// A Double-kind value goes to str_real rounded back to Double; it came from
// one, so this is exact.
Extended ValueForKind(const Extended& value, TReal_Type kind) {
  if (kind != TReal_Type::rtDouble || IsSpecial(value)) return value;
  return static_cast<Double>(value);
}

void ReplaceFirstPoint(std::string& text, char decimalSeparator) {
  const auto point = text.find('.');
  if (point != std::string::npos) text[point] = decimalSeparator;
}

std::string FixedFormat(const Extended& value, std::int32_t decimals, TReal_Type kind,
                        const TFormatSettings& settings) {
  std::string text = StrRealText(0, decimals, ValueForKind(value, kind), kind);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  ReplaceFirstPoint(text, settings.DecimalSeparator);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

// Deletes the exponent's leading zeros while more than leastDigits remain;
// an exponent that loses its last digit loses "E" and its sign too.
void TrimExponentZeros(std::string& text, std::int32_t leastDigits) {
  const auto e = text.find('E');
  if (e == std::string::npos || e + 2 > text.size()) return;
  const auto first = e + 2;
  while (text.size() - first > static_cast<std::size_t>(leastDigits) && text[first] == '0') {
    text.erase(first, 1);
  }
  if (text.size() == first) text.erase(e);
}

std::string ExponentFormat(const Extended& value, std::int32_t precision, std::int32_t digits,
                           TReal_Type kind, const TFormatSettings& settings) {
  std::string text =
      StrRealText(precision + kExponentWidthExtra, -1, ValueForKind(value, kind), kind);
  text.erase(0, text.find_first_not_of(' '));
  const std::size_t point = !text.empty() && text.front() == '-' ? 2 : 1;
  if (point < text.size() && text[point] == '.') text[point] = settings.DecimalSeparator;
  TrimExponentZeros(text, digits);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

// The exponent text of the general format: no "+", no zeros at the end of
// the mantissa, no separator without digits after it.
void TrimGeneralExponentText(std::string& text, char decimalSeparator) {
  auto e = text.find('E');
  if (e == std::string::npos) return;
  if (e + 1 < text.size() && text[e + 1] == '+') text.erase(e + 1, 1);
  while (e > 1 && text[e - 1] == '0') text.erase(--e, 1);
  if (e > 0 && text[e - 1] == decimalSeparator) text.erase(e - 1, 1);
}

// The trailing zeros of a fraction and a separator left last; an integer
// without a separator keeps its zeros, which are digits.
void TrimFixedFraction(std::string& text, char decimalSeparator) {
  if (text.find(decimalSeparator) == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == decimalSeparator) text.pop_back();
}

std::string GeneralFormat(const Extended& value, std::int32_t precision, TReal_Type kind,
                          const TFormatSettings& settings) {
  const char separator = settings.DecimalSeparator;
  // Too small: a nonzero magnitude below the limit, compared as Extended.
  const bool tooSmall = value != 0 && std::fabs(value) < kTooSmallLimit;

  std::string text;
  if (!tooSmall) {
    // The first try tells the number of integer digits after rounding; more
    // than the precision, or an exponent, makes the value too large.
    text = StrRealText(0, kFirstTryDecimals, ValueForKind(value, kind), kind);
    const bool negative = !text.empty() && text.front() == '-';
    const auto point = text.find('.');
    const std::int32_t pointPosition = point == std::string::npos ? 0 : point + 1;
    if (point != std::string::npos) text[point] = separator;
    const bool tooLarge = pointPosition > precision + 1 + (negative ? 1 : 0) ||
                          text.find('E') != std::string::npos;
    if (!tooLarge) {
      // Fixed notation with the digits left after the integer part.
      const std::int32_t integerDigits = pointPosition - (negative ? 2 : 1);
      text = FloatToStrFIntl(value, TFloatFormat::ffFixed, 0, precision - integerDigits, kind,
                             settings);
      TrimFixedFraction(text, separator);
      RemoveLeadingNegativeSign(text, settings);
      return text;
    }
  }
  // Too small or too large: exponent notation.
  text = FloatToStrFIntl(value, TFloatFormat::ffExponent, precision, kMinimumExponentDigits, kind,
                         settings);
  TrimGeneralExponentText(text, separator);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

}  // namespace

Extended WidenDouble(Double value) {
  const std::uint64_t bits = BitsOfDouble(value);
  if ((bits & kDoubleExponentField) != kDoubleExponentField) return value;
  const std::uint16_t signExponent =
      kExtendedExponentMask | ((bits & kDoubleSignBit) != 0 ? kExtendedSignBit : 0);
  return ExtendedFromBits(signExponent,
                          kExtendedIntegerBit | ((bits & kDoubleFractionField) << kFractionShift));
}

bool RemoveLeadingNegativeSign(std::string& text, const TFormatSettings& settings) {
  bool qualified = true;
  for (std::size_t i = 1; i < text.size() && qualified; ++i) {
    const char c = text[i];
    qualified = c == '0' || c == '+' || c == 'E' || c == settings.DecimalSeparator ||
                c == settings.ThousandSeparator;
  }
  if (text.size() > 1 && text.front() == '-' && qualified) text.erase(0, 1);
  return qualified;
}

std::string FloatToStrFIntl(const Extended& value, TFloatFormat format, std::int32_t precision,
                            std::int32_t digits, TReal_Type kind,
                            const TFormatSettings& settings) {
  // Infinities and not-a-number values come out as str_real writes them;
  // no arithmetic or comparison touches them.
  if (IsSpecial(value)) return StrRealText(0, 0, value, kind);

  if (precision < 0 || precision > kLargestPrecision) precision = kLargestPrecision;
  switch (format) {
    case TFloatFormat::ffGeneral:
      return GeneralFormat(value, precision, kind, settings);
    case TFloatFormat::ffExponent:
      if (digits > kLargestExponentDigits) digits = kLargestExponentDigits;
      return ExponentFormat(value, precision, digits, kind, settings);
    case TFloatFormat::ffFixed:
      if (digits < 0) digits = kDefaultFixedDigits;
      if (digits > kLargestFixedDigits) digits = kLargestFixedDigits;
      return FixedFormat(value, digits, kind, settings);
  }
  return {};
}

std::string FloatToStr(Double value, const TFormatSettings& settings) {
  const Extended widened = WidenDouble(value);
  return FloatToStrFIntl(widened, TFloatFormat::ffGeneral, kGeneralPrecision, 0,
                         TReal_Type::rtDouble, settings);
}

std::string FloatToStr(Double value) { return FloatToStr(value, DefaultFormatSettings); }
