// The general number format, and the exponent and fixed formats it uses. The
// digits come from str_real; this file chooses the notation and removes
// every character that carries no information.

#include "numbers/float_to_str.h"

#include <cmath>
#include <cstring>
#include <string_view>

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

// A Double-kind value goes to str_real rounded back to Double; it came from
// one, so this is exact.
Extended ValueForKind(const Extended& value, TReal_Type kind) {
  if (kind != TReal_Type::rtDouble || IsSpecial(value)) return value;
  return static_cast<Double>(value);
}

// A text of the formats, kept on the stack in the short string str_real
// writes, with the few string operations the formats use: the result goes
// to the heap once, at its final length.
class FormatText {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  std::size_t size() const { return text_.length; }
  bool empty() const { return text_.length == 0; }
  char& operator[](std::size_t i) { return text_.chars[i]; }
  char front() const { return text_.chars[0]; }
  char back() const { return text_.chars[text_.length - 1]; }
  void pop_back() { --text_.length; }
  std::size_t find(char c) const { return View().find(c); }
  std::size_t find_first_not_of(char c) const { return View().find_first_not_of(c); }
  // Removes count characters from pos, or all from pos on.
  void erase(std::size_t pos, std::size_t count = npos) {
    if (pos >= size()) return;
    const std::size_t n = count < size() - pos ? count : size() - pos;
    if (n == 0) return;
    std::memmove(text_.chars + pos, text_.chars + pos + n, size() - pos - n);
    text_.length = static_cast<std::uint8_t>(size() - n);
  }
  std::string ToString() const { return text_.ToString(); }
  ShortString& Storage() { return text_; }

 private:
  std::string_view View() const { return {text_.chars, text_.length}; }

  ShortString text_;
};

// The text of str_real. The digits of an earlier call for the same value
// and kind serve when this call would only repeat their arithmetic; then
// only the notation is written.
void StrReal(std::int32_t width, std::int32_t decimals, const Extended& value, TReal_Type kind,
             const TRealDigits* earlier, ShortString& text) {
  if (earlier != nullptr && earlier->Serves(width, decimals)) {
    earlier->Write(width, decimals, text);
  } else {
    str_real(width, decimals, ValueForKind(value, kind), kind, text);
  }
}

// The sign rule on any text: whether the characters after the first qualify.
bool SignRuleQualifies(std::string_view text, const TFormatSettings& settings) {
  bool qualified = true;
  for (std::size_t i = 1; i < text.size() && qualified; ++i) {
    const char c = text[i];
    qualified = c == '0' || c == '+' || c == 'E' || c == settings.DecimalSeparator ||
                c == settings.ThousandSeparator;
  }
  return qualified;
}

void RemoveLeadingNegativeSign(FormatText& text, const TFormatSettings& settings) {
  ShortString& s = text.Storage();
  if (s.length > 1 && s.chars[0] == '-' && SignRuleQualifies({s.chars, s.length}, settings)) {
    text.erase(0, 1);
  }
}

void ReplaceFirstPoint(FormatText& text, char decimalSeparator) {
  const auto point = text.find('.');
  if (point != FormatText::npos) text[point] = decimalSeparator;
}

FormatText FixedFormat(const Extended& value, std::int32_t decimals, TReal_Type kind,
                       const TFormatSettings& settings, const TRealDigits* earlier) {
  FormatText text;
  StrReal(0, decimals, value, kind, earlier, text.Storage());
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  ReplaceFirstPoint(text, settings.DecimalSeparator);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

// Deletes the exponent's leading zeros while more than leastDigits remain;
// an exponent that loses its last digit loses "E" and its sign too.
void TrimExponentZeros(FormatText& text, std::int32_t leastDigits) {
  const auto e = text.find('E');
  if (e == FormatText::npos || e + 2 > text.size()) return;
  const auto first = e + 2;
  const std::size_t digits = text.size() - first;
  const std::size_t removable = digits > static_cast<std::size_t>(leastDigits)
                                    ? digits - static_cast<std::size_t>(leastDigits)
                                    : 0;
  std::size_t zeros = 0;
  while (zeros < removable && text[first + zeros] == '0') ++zeros;
  text.erase(first, zeros);
  if (text.size() == first) text.erase(e);
}

FormatText ExponentFormat(const Extended& value, std::int32_t precision, std::int32_t digits,
                          TReal_Type kind, const TFormatSettings& settings,
                          const TRealDigits* earlier) {
  FormatText text;
  StrReal(precision + kExponentWidthExtra, -1, value, kind, earlier, text.Storage());
  text.erase(0, text.find_first_not_of(' '));
  const std::size_t point = !text.empty() && text.front() == '-' ? 2 : 1;
  if (point < text.size() && text[point] == '.') text[point] = settings.DecimalSeparator;
  TrimExponentZeros(text, digits);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

// The exponent text of the general format: no "+", no zeros at the end of
// the mantissa, no separator without digits after it.
void TrimGeneralExponentText(FormatText& text, char decimalSeparator) {
  const auto e = text.find('E');
  if (e == FormatText::npos) return;
  if (e + 1 < text.size() && text[e + 1] == '+') text.erase(e + 1, 1);
  // The zeros before "E", the mantissa's first character kept, and a
  // separator left before them go in one deletion.
  auto end = e;
  while (end > 1 && text[end - 1] == '0') --end;
  if (end > 0 && text[end - 1] == decimalSeparator) --end;
  text.erase(end, e - end);
}

// The trailing zeros of a fraction and a separator left last; an integer
// without a separator keeps its zeros, which are digits.
void TrimFixedFraction(FormatText& text, char decimalSeparator) {
  if (text.find(decimalSeparator) == FormatText::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == decimalSeparator) text.pop_back();
}

// What the first try tells: whether the value counts as negative, the
// position of its point (0 for none), and whether it reads as exponent
// notation.
struct FirstTry {
  bool negative = false;
  std::int32_t pointPosition = 0;
  bool exponent = false;
};

// The first try's text, read from its digits: its point is searched for
// "E" once it has become the separator, so a separator "E" counts too.
FirstTry FirstTryOf(const TRealDigits& digits, char decimalSeparator) {
  const TRealDigits::FixedLayout layout = digits.LayoutOfFixed();
  return {digits.Negative(), layout.pointPosition,
          layout.exponentNotation || decimalSeparator == 'E'};
}

// A value of at most the upper threshold in magnitude has no integer digit:
// its first try reads "0." or, rounded up, "1.", after a "-" when its sign
// bit is set, and is known without generating its digits.
FirstTry FirstTryWithoutIntegerDigit(const Extended& value, char decimalSeparator) {
  const bool negative = std::signbit(value);
  return {negative, negative ? 3 : 2, decimalSeparator == 'E'};
}

// The general format's two notations. The fixed and exponent formats are
// called directly rather than through FloatToStrFIntl: their arguments here
// lie within its bounds, which change nothing. The first try's digits, when
// there are any, serve whenever the value has an integer digit and rounding
// carried no new one: then every call keeps 15 less the integer digits for
// the fraction.
FormatText GeneralFixedText(const Extended& value, std::int32_t decimals, TReal_Type kind,
                            const TFormatSettings& settings, const TRealDigits* firstTryDigits) {
  FormatText text = FixedFormat(value, decimals, kind, settings, firstTryDigits);
  TrimFixedFraction(text, settings.DecimalSeparator);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

FormatText GeneralExponentText(const Extended& value, std::int32_t precision, TReal_Type kind,
                               const TFormatSettings& settings,
                               const TRealDigits* firstTryDigits) {
  FormatText text =
      ExponentFormat(value, precision, kMinimumExponentDigits, kind, settings, firstTryDigits);
  TrimGeneralExponentText(text, settings.DecimalSeparator);
  RemoveLeadingNegativeSign(text, settings);
  return text;
}

// More integer digits after rounding than the precision, or an exponent,
// make the value too large for fixed notation; otherwise it gets the digits
// left after its integer part.
FormatText GeneralTextAfterFirstTry(const FirstTry& firstTry, const Extended& value,
                                    std::int32_t precision, TReal_Type kind,
                                    const TFormatSettings& settings,
                                    const TRealDigits* firstTryDigits) {
  const std::int32_t sign = firstTry.negative ? 1 : 0;
  const bool tooLarge = firstTry.pointPosition > precision + 1 + sign || firstTry.exponent;
  if (tooLarge) return GeneralExponentText(value, precision, kind, settings, firstTryDigits);
  const std::int32_t integerDigits = firstTry.pointPosition - 1 - sign;
  return GeneralFixedText(value, precision - integerDigits, kind, settings, firstTryDigits);
}

FormatText GeneralFormat(const Extended& value, std::int32_t precision, TReal_Type kind,
                         const TFormatSettings& settings) {
  // Too small: a nonzero magnitude below the limit, compared as Extended.
  const bool tooSmall = value != 0 && std::fabs(value) < kTooSmallLimit;
  if (tooSmall) return GeneralExponentText(value, precision, kind, settings, nullptr);

  // The first try tells the number of integer digits after rounding.
  const char separator = settings.DecimalSeparator;
  const Extended kindValue = ValueForKind(value, kind);
  if (std::fabs(kindValue) <= KindConstants(kind).UpperThreshold()) {
    return GeneralTextAfterFirstTry(FirstTryWithoutIntegerDigit(kindValue, separator), value,
                                    precision, kind, settings, nullptr);
  }
  const TRealDigits firstTryDigits(0, kFirstTryDecimals, kindValue, kind);
  const FirstTry firstTry = FirstTryOf(firstTryDigits, separator);
  return GeneralTextAfterFirstTry(firstTry, value, precision, kind, settings, &firstTryDigits);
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
  const bool qualified = SignRuleQualifies(text, settings);
  if (text.size() > 1 && text.front() == '-' && qualified) text.erase(0, 1);
  return qualified;
}

std::string FloatToStrFIntl(const Extended& value, TFloatFormat format, std::int32_t precision,
                            std::int32_t digits, TReal_Type kind,
                            const TFormatSettings& settings) {
  // Infinities and not-a-number values come out as str_real writes them;
  // no arithmetic or comparison touches them.
  if (IsSpecial(value)) {
    FormatText text;
    StrReal(0, 0, value, kind, nullptr, text.Storage());
    return text.ToString();
  }

  if (precision < 0 || precision > kLargestPrecision) precision = kLargestPrecision;
  switch (format) {
    case TFloatFormat::ffGeneral:
      return GeneralFormat(value, precision, kind, settings).ToString();
    case TFloatFormat::ffExponent:
      if (digits > kLargestExponentDigits) digits = kLargestExponentDigits;
      return ExponentFormat(value, precision, digits, kind, settings, nullptr).ToString();
    case TFloatFormat::ffFixed:
      if (digits < 0) digits = kDefaultFixedDigits;
      if (digits > kLargestFixedDigits) digits = kLargestFixedDigits;
      return FixedFormat(value, digits, kind, settings, nullptr).ToString();
  }
  return {};
}

std::string FloatToStr(Double value, const TFormatSettings& settings) {
  const Extended widened = WidenDouble(value);
  return FloatToStrFIntl(widened, TFloatFormat::ffGeneral, kGeneralPrecision, 0,
                         TReal_Type::rtDouble, settings);
}

std::string FloatToStr(Double value) { return FloatToStr(value, DefaultFormatSettings); }
