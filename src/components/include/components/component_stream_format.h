#pragma once
// The bytes of the binary component stream, shared by the reader and by the
// build tool that writes stored layouts. No dependencies: the tool uses it.
//
// stream    = signature component
// component = shortstr(class) shortstr(name) property* 0 component* 0
// property  = shortstr(name) tag value
// shortstr  = one length byte, then that many bytes

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kStreamSignature = "TPF0";

// The tag byte in front of each property value.
enum class StreamTag : std::uint8_t {
  Int8 = 2,    // one byte, two's complement
  Int16 = 3,   // two bytes, little-endian, two's complement
  String = 6,  // one length byte, then the UTF-8 bytes
  Ident = 7,   // one length byte, then the name
  False = 8,   // no value bytes
  True = 9,    // no value bytes
};

// A zero length byte where a name would stand ends a property or child list.
inline constexpr std::uint8_t kStreamListEnd = 0;
// Longest name or string that a one-byte length can carry.
inline constexpr std::size_t kStreamMaxShortString = 255;

inline constexpr std::int32_t kStreamInt8Min = -128;
inline constexpr std::int32_t kStreamInt8Max = 127;
inline constexpr std::int32_t kStreamInt16Min = -32768;
inline constexpr std::int32_t kStreamInt16Max = 32767;
