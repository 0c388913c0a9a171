#pragma once
// The strict UTF-8 decoder and the encoder shared by the conversions.

#include <cstddef>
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

// Decodes the sequence that starts at text[position]; requires
// position < text.size().
UTF8Step DecodeUTF8(std::string_view text, std::size_t position);

// Appends the UTF-8 form of a Unicode scalar value (not a surrogate).
void AppendUTF8(std::string& out, char32_t scalar);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
