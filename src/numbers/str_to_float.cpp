#include "numbers/str_to_float.h"

#include "numbers/exceptions.h"
#include "numbers/format.h"

namespace {

// Blanks and control characters: every byte below '!'.
constexpr unsigned char kFirstVisible = 0x21;

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) < kFirstVisible; }

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  return std::string(text.substr(begin, end - begin));
}

bool TextToFloat(const char* buffer, Extended& value, const TFormatSettings& settings) {
  std::string text = buffer != nullptr ? std::string(buffer) : std::string();
  const char decimal = settings.DecimalSeparator;
  const char thousand = settings.ThousandSeparator;
  if (thousand != decimal && text.find(thousand) != std::string::npos) return false;
  if (decimal != '.' && text.find('.') != std::string::npos) return false;
  if (const std::size_t point = text.find(decimal); point != std::string::npos) text[point] = '.';
  std::int32_t code = 0;
  value = ValReal(Trim(text), code);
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
