#pragma once
// The strict UTF-8 decoder and the encoder: well-formed UTF-8 (RFC 3629) only,
// no overlong forms, encoded surrogates or values above U+10FFFF. Header-only
// and free of the widget set, so that the layout compiler checks its strings
// with the same rules the library reads them by.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct UTF8Step {
  enum Kind {
    Scalar,     // a well-formed sequence: scalar holds its value
    Malformed,  // a maximal ill-formed subpart
    Truncated,  // a well-formed start cut short by the end of the text
  };
  Kind kind;
  char32_t scalar;
  std::size_t length;  // bytes taken, at least 1
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

namespace utf8_detail {

struct LeadByte {
  int continuationBytes;  // -1: the byte cannot begin a sequence
  // The range the first continuation byte must lie in; it excludes overlong
  // forms, surrogates and values above U+10FFFF.
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

constexpr std::uint8_t kContinuationLow = 0x80;
constexpr std::uint8_t kContinuationHigh = 0xBF;

constexpr LeadByte ClassifyLead(std::uint8_t byte) {
  if (byte < 0x80) return {0, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {1, kContinuationLow, kContinuationHigh};
  if (byte == 0xE0) return {2, 0xA0, kContinuationHigh};
  if (byte == 0xED) return {2, kContinuationLow, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, kContinuationLow, kContinuationHigh};
  if (byte == 0xF0) return {3, 0x90, kContinuationHigh};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, kContinuationLow, kContinuationHigh};
  if (byte == 0xF4) return {3, kContinuationLow, 0x8F};
  return {-1, 0, 0};  // 0x80 to 0xC1 and 0xF5 to 0xFF
}

// The payload bits of a lead byte with n continuation bytes.
constexpr char32_t LeadPayload(std::uint8_t byte, int n) {
  constexpr std::uint8_t kMasks[] = {0x7F, 0x1F, 0x0F, 0x07};
  return byte & kMasks[n];
}

}  // namespace utf8_detail

// Decodes the sequence that starts at text[position]; requires
// position < text.size().
inline UTF8Step DecodeUTF8(std::string_view text, std::size_t position) {
  assert(position < text.size());
  const auto lead = static_cast<std::uint8_t>(text[position]);
  const utf8_detail::LeadByte kind = utf8_detail::ClassifyLead(lead);
  if (kind.continuationBytes < 0) return {UTF8Step::Malformed, 0, 1};

  char32_t scalar = utf8_detail::LeadPayload(lead, kind.continuationBytes);
  for (int i = 1; i <= kind.continuationBytes; ++i) {
    const std::size_t at = position + static_cast<std::size_t>(i);
    if (at >= text.size()) return {UTF8Step::Truncated, 0, text.size() - position};
    const auto byte = static_cast<std::uint8_t>(text[at]);
    const std::uint8_t low = i == 1 ? kind.secondLow : utf8_detail::kContinuationLow;
    const std::uint8_t high = i == 1 ? kind.secondHigh : utf8_detail::kContinuationHigh;
    if (byte < low || byte > high) return {UTF8Step::Malformed, 0, static_cast<std::size_t>(i)};
    scalar = (scalar << 6) | (byte & 0x3F);
  }
  return {UTF8Step::Scalar, scalar, static_cast<std::size_t>(kind.continuationBytes) + 1};
}

// Appends the UTF-8 form of a Unicode scalar value (not a surrogate).
inline void AppendUTF8(std::string& out, char32_t scalar) {
  auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (scalar < 0x80) {
    put(scalar);
  } else if (scalar < 0x800) {
    put(0xC0 | (scalar >> 6));
    put(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    put(0xE0 | (scalar >> 12));
    put(0x80 | ((scalar >> 6) & 0x3F));
    put(0x80 | (scalar & 0x3F));
  } else {
    put(0xF0 | (scalar >> 18));
    put(0x80 | ((scalar >> 12) & 0x3F));
    put(0x80 | ((scalar >> 6) & 0x3F));
    put(0x80 | (scalar & 0x3F));
  }
}

// True when the whole text is well-formed UTF-8.
inline bool IsValidUTF8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const UTF8Step step = DecodeUTF8(text, position);
    if (step.kind != UTF8Step::Scalar) return false;
    position += step.length;
  }
  return true;
}
