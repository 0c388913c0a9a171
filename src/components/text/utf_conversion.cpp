/*
 * Converts between UTF-8 and UTF-16 and finds where UTF-8 text breaks. Both conversions write '?'
 * for each unit or subpart they cannot convert, and drop an incomplete sequence at the very end
 * without a mark. UTF-8 is read through the strict DecodeUTF8, while surrogate pairs are joined
 * here. FindInvalidUTF8Character uses its own structural check instead.
 */
#include "components/text/utf_conversion.h"

#include <cstdint>

#include "components/text/utf8_codec.h"

namespace {

constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kHighSurrogateLast = 0xDBFF;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kLowSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char kUnconvertible = '?';

constexpr bool IsHighSurrogate(char16_t unit) {
  return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast;
}
constexpr bool IsLowSurrogate(char16_t unit) {
  return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}

// For example, U+1F600 gives an offset of 0xF600, then 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
// 0xDE00.
void AppendUTF16(std::u16string& out, char32_t scalar) {
  if (scalar < kFirstSupplementary) {
    out.push_back(static_cast<char16_t>(scalar));
    return;
  }
  const char32_t offset = scalar - kFirstSupplementary;
  out.push_back(static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10)));
  out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF)));
}

}  // namespace

std::string UTF16ToUTF8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit)) {
      if (i + 1 == text.size()) break;  // a pair cut short by the end
      const char16_t next = text[i + 1];
      // The unpaired high surrogate alone becomes '?', and the next unit is read again on its own
      // at the next turn.
      if (!IsLowSurrogate(next)) {
        out.push_back(kUnconvertible);
        continue;
      }
      ++i;
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUTF8(out, kFirstSupplementary + ((char32_t{unit} - kHighSurrogateFirst) << 10) +
                          (char32_t{next} - kLowSurrogateFirst));
    } else if (IsLowSurrogate(unit)) {
      out.push_back(kUnconvertible);
    } else {
      AppendUTF8(out, unit);
    }
  }
  return out;
}

std::u16string UTF8ToUTF16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const UTF8Step step = DecodeUTF8(text, position);
    // Truncated happens only at the end of the text, so stopping drops the tail with no '?'.
    if (step.kind == UTF8Step::Truncated) break;
    if (step.kind == UTF8Step::Malformed) {
      // One '?' is written per ill-formed subpart, as DecodeUTF8 measures it.
      out.push_back(static_cast<char16_t>(kUnconvertible));
    } else {
      AppendUTF16(out, step.scalar);
    }
    position += step.length;
  }
  return out;
}

// Returns the byte offset of the first lead byte whose continuation bytes are missing or not of
// the form 10xxxxxx, or -1 if there is none. For example, "A\xC3" gives 1. Only the shape of
// sequences is checked, not the ranges DecodeUTF8 enforces.
std::ptrdiff_t FindInvalidUTF8Character(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[position]);
    // ASCII, a stray continuation byte and 0xF8 to 0xFF each pass alone.
    if (lead < 0xC0 || lead >= 0xF8) {
      ++position;
      continue;
    }
    // 0xC0 to 0xDF take one continuation byte, 0xE0 to 0xEF take two, and 0xF0 to 0xF7 take three.
    const std::size_t continuationBytes = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    for (std::size_t i = 1; i <= continuationBytes; ++i) {
      if (position + i >= text.size()) return static_cast<std::ptrdiff_t>(position);
      const auto byte = static_cast<std::uint8_t>(text[position + i]);
      if ((byte & 0xC0) != 0x80) return static_cast<std::ptrdiff_t>(position);
    }
    position += continuationBytes + 1;
  }
  return -1;
}
