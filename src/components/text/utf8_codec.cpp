/*
 * Decodes and encodes UTF-8 strictly. DecodeUTF8 reads one sequence at a time and reports a
 * scalar, a malformed subpart or a truncated end, together with the bytes to step over.
 * ClassifyLead gives each lead byte its count of continuation bytes and the allowed range of the
 * first one. That range is where overlong forms, surrogates and values above U+10FFFF are turned
 * away; later continuation bytes need only lie in 0x80 to 0xBF.
 */
#include "utf8_codec.h"

#include <cassert>
#include <cstdint>

namespace {

struct LeadByte {
  int continuationBytes;  // -1: the byte cannot begin a sequence
  // The range the first continuation byte must lie in; it excludes overlong
  // forms, surrogates and values above U+10FFFF.
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

constexpr std::uint8_t kContinuationLow = 0x80;
constexpr std::uint8_t kContinuationHigh = 0xBF;

// For example, 0xE0 needs a second byte of at least 0xA0, because E0 80 to E0 9F would encode
// values below U+0800.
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
  // The mask is indexed by n: 0 keeps 7 bits, 1 keeps 5, 2 keeps 4 and 3 keeps 3.
  constexpr std::uint8_t kMasks[] = {0x7F, 0x1F, 0x0F, 0x07};
  return byte & kMasks[n];
}

}  // namespace

UTF8Step DecodeUTF8(std::string_view text, std::size_t position) {
  assert(position < text.size());
  const auto lead = static_cast<std::uint8_t>(text[position]);
  const LeadByte kind = ClassifyLead(lead);
  // A byte that cannot begin a sequence is one malformed byte on its own.
  if (kind.continuationBytes < 0) return {UTF8Step::Malformed, 0, 1};

  char32_t scalar = LeadPayload(lead, kind.continuationBytes);
  for (int i = 1; i <= kind.continuationBytes; ++i) {
    const std::size_t at = position + static_cast<std::size_t>(i);
    // Truncated takes every remaining byte, so a caller's loop ends on it.
    if (at >= text.size()) return {UTF8Step::Truncated, 0, text.size() - position};
    const auto byte = static_cast<std::uint8_t>(text[at]);
    const std::uint8_t low = i == 1 ? kind.secondLow : kContinuationLow;
    const std::uint8_t high = i == 1 ? kind.secondHigh : kContinuationHigh;
    // The length is i, the lead byte plus the continuation bytes that passed. The failing byte is
    // therefore decoded afresh as the start of the next step.
    if (byte < low || byte > high) return {UTF8Step::Malformed, 0, static_cast<std::size_t>(i)};
    // For example, C3 A9 starts with payload 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    scalar = (scalar << 6) | (byte & 0x3F);
  }
  return {UTF8Step::Scalar, scalar, static_cast<std::size_t>(kind.continuationBytes) + 1};
}

// Picks 1 to 4 bytes by the scalar's size. U+FFFD, being below 0x10000, takes three: EF BF BD.
void AppendUTF8(std::string& out, char32_t scalar) {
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
