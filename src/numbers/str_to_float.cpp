#include "numbers/str_to_float.h"

#include "numbers/exceptions.h"
#include "numbers/format.h"

namespace {

// Blanks and control characters: every byte below '!'.
constexpr unsigned char kFirstVisible = 0x21;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) < kFirstVisible; }

constexpr std::size_t kNotFound = std::string_view::npos;

Extended Read(std::string_view text, std::int32_t& code) { return ValReal(Trim(text), code); }

}  // namespace

std::string_view Trim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& settings) {
  const std::string_view text = buffer != nullptr ? std::string_view(buffer) : std::string_view();
  const char decimal = settings.DecimalSeparator;
  const char thousand = settings.ThousandSeparator;
  if (thousand != decimal && text.find(thousand) != kNotFound) return false;
  if (decimal != '.' && text.find('.') != kNotFound) return false;
  // With "." as the separator nothing needs replacing, and the caller's
  // bytes are read where they are.
  const std::size_t point = decimal != '.' ? text.find(decimal) : kNotFound;
  std::int32_t code = 0;
  if (point == kNotFound) {
    value = Read(text, code);
  } else {
    std::string replaced(text);
    replaced[point] = '.';
    value = Read(replaced, code);
  }
  return code == 0;
}

Extended StrToFloat(const std::string& text, const TFormatSettings& settings) {
  Extended value;
  if (!TextToFloat(text.c_str(), value, settings)) {
    throw CreateFmt<EConvertError>(SInvalidFloat, {text});
  }
  return value;
}

Extended StrToFloat(const std::string& text) { return StrToFloat(text, DefaultFormatSettings); }
