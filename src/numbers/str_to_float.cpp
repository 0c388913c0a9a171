#include "numbers/str_to_float.h"

#include <cstring>

#include "numbers/exceptions.h"
#include "numbers/format.h"

namespace {

// Blanks and control characters: every byte below '!'.
constexpr unsigned char kFirstVisible = 0x21;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) < kFirstVisible; }

constexpr std::size_t kNotFound = std::string_view::npos;

Extended Read(std::string_view text, std::int32_t& code) { return ValReal(Trim(text), code); }

// The code of a text refused by a separator test, before the reader.
constexpr std::int32_t kSeparatorRefused = -1;

// The steps of TextToFloat. code is 0 for a number, the reader's code for a
// text it refused, or kSeparatorRefused. The value comes back in a register:
// handing it over through memory, as an 80-bit store and reload, costs more
// than the rest of a short conversion.
Extended Convert(const char* buffer, const TFormatSettings& settings, std::int32_t& code) {
  if (buffer == nullptr) buffer = "";
  const char decimal = settings.DecimalSeparator;
  const char thousand = settings.ThousandSeparator;
  code = kSeparatorRefused;
  // One pass finds the thousands separator or, when there is none, the end.
  const char* stop = thousand != decimal ? strchrnul(buffer, thousand) : buffer + std::strlen(buffer);
  if (*stop != '\0') return 0.0L;
  const std::string_view text(buffer, static_cast<std::size_t>(stop - buffer));
  if (decimal != '.' && text.find('.') != kNotFound) return 0.0L;
  // With "." as the separator nothing needs replacing, and the caller's
  // bytes are read where they are.
  const std::size_t point = decimal != '.' ? text.find(decimal) : kNotFound;
  if (point == kNotFound) return Read(text, code);
  std::string replaced(text);
  replaced[point] = '.';
  return Read(replaced, code);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& settings) {
  std::int32_t code;
  const Extended converted = Convert(buffer, settings, code);
  if (code != kSeparatorRefused) value = converted;
  return code == 0;
}

Extended StrToFloat(const std::string& text, const TFormatSettings& settings) {
  std::int32_t code;
  const Extended value = Convert(text.c_str(), settings, code);
  if (code != 0) throw CreateFmt<EConvertError>(SInvalidFloat, {text});
  return value;
}

Extended StrToFloat(const std::string& text) { return StrToFloat(text, DefaultFormatSettings); }
