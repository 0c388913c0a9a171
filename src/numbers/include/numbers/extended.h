#pragma once
// The two real formats the program computes with, and their bit layout.

#include <cstdint>
#include <cstring>
#include <limits>

// The x87 80-bit format: a sign bit, a 15-bit biased exponent and a 64-bit
// significand with an explicit integer bit.
using Extended = long double;
// The IEEE 64-bit format.
using Double = double;

// Floating-point faults become exceptions only where g++ may assume that a
// floating-point instruction faults.
#if defined(__FAST_MATH__) || defined(__NO_TRAPPING_MATH__)
#error "-ffast-math, -Ofast and -fno-trapping-math break the floating-point fault handling"
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have the x87 15-bit exponent");
static_assert(std::numeric_limits<Double>::digits == 53 && sizeof(Double) == 8,
              "Double must be the IEEE 64-bit format");

inline constexpr int kExtendedExponentBits = 15;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr int kExtendedExponentBias = 16383;

// An Extended taken apart: sign and biased exponent in one 16-bit word, as
// the unit stores it, and the 64-bit significand.
struct ExtendedBits {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;

  std::uint16_t BiasedExponent() const { return signExponent & kExtendedExponentMask; }
  // A finite, nonzero value in the normal encoding: an exponent field other
  // than 0 and all ones, and the integer bit set.
  bool IsNormal() const {
    return BiasedExponent() != 0 && BiasedExponent() != kExtendedExponentMask &&
           (significand >> 63) != 0;
  }
  // Both fields zero: +0 or -0.
  bool IsZero() const { return BiasedExponent() == 0 && significand == 0; }
};

inline ExtendedBits BitsOf(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
}

inline Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  Extended value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline std::uint64_t BitsOfDouble(Double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline Double DoubleFromBits(std::uint64_t bits) {
  Double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
