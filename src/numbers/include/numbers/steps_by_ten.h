#pragma once
// The digit generator's two long chains of steps by ten, made in 64-bit
// integer registers with the bits the unit gives: the division of a value
// by ten, and the fraction's multiplication by ten with its integer part
// split off as a digit. The unit rounds both to nearest (ties to even) on a
// 64-bit significand when its control word says so; the integer forms below
// round the same way, so they give the unit's bits in a fraction of its
// time. Under any other rounding or precision field, or with inexact
// results unmasked, the steps have to run on the unit.

#include <bit>
#include <cstdint>

#include "numbers/extended.h"
#include "numbers/fpu.h"

// The control word's rounding and precision fields and the precision mask.
inline constexpr std::uint16_t kRoundingFieldsMask = 0x0F20;
// Round to nearest, 64-bit significand, inexact results pass silently.
inline constexpr std::uint16_t kNearestExtendedFields = 0x0320;

// Whether the unit rounds every step as the integer forms do.
inline bool UnitRoundsToNearestExtended() {
  return (Get8087CW() & kRoundingFieldsMask) == kNearestExtendedFields;
}

// A positive, normal Extended taken apart: significand × 2^exponent, with
// the significand's integer bit (bit 63) set.
struct UnitNumber {
  std::uint64_t significand;
  std::int32_t exponent;
};

namespace steps_by_ten_detail {

// The full product of two 64-bit integers; a g++ extension, as the
// compiler is.
__extension__ typedef unsigned __int128 Uint128;

// The significand bits below the integer bit.
constexpr int kFractionBitCount = 63;

// The least 64-bit integer at or above k/5 × 2^64 (never an integer for
// k = 1 to 4).
constexpr std::uint64_t FifthsOfTwoTo64(unsigned k) {
  return static_cast<std::uint64_t>((static_cast<Uint128>(k) << 64) / 5) + 1;
}
// 4/5 × 2^64, rounded up: 4m/5 = (m × kFourFifths) / 2^64 less m/(5 × 2^64),
// too little to reach the next fifth, so the product's high half is
// floor(4m/5) and its low half tells which fifth 4m/5 has beyond it.
constexpr std::uint64_t kFourFifths = FifthsOfTwoTo64(4);
// Below this, m/5 is below 2^61, and 8m/5 is the normalized quotient.
constexpr std::uint64_t kEightFifthsBound = 0xA000'0000'0000'0000ull;  // 5 × 2^61

}  // namespace steps_by_ten_detail

inline UnitNumber DecomposePositive(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  return {bits.significand, static_cast<std::int32_t>(bits.signExponent) - kExtendedExponentBias -
                                steps_by_ten_detail::kFractionBitCount};
}

inline Extended Compose(UnitNumber number) {
  const auto biased = static_cast<std::uint16_t>(number.exponent + kExtendedExponentBias +
                                                 steps_by_ten_detail::kFractionBitCount);
  return ExtendedFromBits(biased, number.significand);
}

// number / 10, rounded to nearest: the significand m/5, normalized as 4m/5
// or 8m/5, and one less in the exponent. A fifth is never a half, so there
// are no ties: the quotient rounds up from three fifths on.
inline UnitNumber DivideByTen(UnitNumber number) {
  using namespace steps_by_ten_detail;
  const std::uint64_t m = number.significand;
  const Uint128 product = static_cast<Uint128>(m) * kFourFifths;
  const auto fourFifths = static_cast<std::uint64_t>(product >> 64);
  const auto beyond = static_cast<std::uint64_t>(product);
  // Both normalizations are made and one is chosen, without a branch that
  // the chain's data would mispredict.
  // 4m/5 rounds up from three fifths beyond floor(4m/5).
  const std::uint64_t fourFifthsRounded =
      fourFifths + static_cast<std::uint64_t>(beyond >= FifthsOfTwoTo64(3));
  // 8m/5 = 2 × floor(4m/5) + twice the fifth beyond: 0, 2/5, 4/5, 6/5 or
  // 8/5, which round to 0, 0, 1, 1, 2.
  const std::uint64_t eightFifthsRounded = 2 * fourFifths +
                                           static_cast<std::uint64_t>(beyond >= FifthsOfTwoTo64(2)) +
                                           static_cast<std::uint64_t>(beyond >= FifthsOfTwoTo64(4));
  const bool eightFifths = m < kEightFifthsBound;
  return {eightFifths ? eightFifthsRounded : fourFifthsRounded,
          number.exponent - 3 - static_cast<std::int32_t>(eightFifths)};
}

// The integer part of number, below 2^64 (the exponent at most 0).
inline std::uint64_t IntegerPart(UnitNumber number) {
  if (number.exponent <= -64) return 0;
  return number.exponent >= 0 ? number.significand : number.significand >> -number.exponent;
}

// A fraction 0 <= f < 1 and the digits of its steps: f := f × 10 rounded,
// the integer part the digit, the rest the next f. The fraction is kept as
// significand / 2^fractionBits with the significand normalized, and at
// least 64 fraction bits since f < 1.
class FractionByTen {
 public:
  // value: 0, or a normal Extended in (0, 1).
  explicit FractionByTen(Extended value) {
    if (value == 0) return;
    const UnitNumber number = DecomposePositive(value);
    significand_ = number.significand;
    fractionBits_ = -number.exponent;
  }

  bool IsZero() const { return significand_ == 0; }

  // One step: returns the digit, 0 to 10, and keeps the fraction after it.
  int NextDigit() {
    // 10f = 5m × 2^(1 - fractionBits). 5m lies in [2.5, 5) × 2^64; its
    // bits beyond 64 (two, or three from 2^66) are rounded off, to nearest
    // and ties to even. The rounded significand stays below 2^64: the only
    // 5m whose kept bits are all ones, 2^66 - 4, drops only zeros.
    using steps_by_ten_detail::Uint128;
    const Uint128 product = static_cast<Uint128>(significand_) * 5;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    const int dropped = high >= 4 ? 3 : 2;
    std::uint64_t rounded = (low >> dropped) | (high << (64 - dropped));
    const std::uint64_t droppedBits = low & ((std::uint64_t{1} << dropped) - 1);
    // Up when the dropped bits exceed a half, or equal it beside an odd
    // last bit: when they and the last bit exceed a half. Computed, not
    // branched on: the chain's data would mispredict the branch.
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    rounded += (droppedBits + (rounded & 1) + half - 1) >> dropped;
    // 10f below 16: at least 60 fraction bits remain.
    const int bits = fractionBits_ - 1 - dropped;
    if (bits >= 64) {
      significand_ = rounded;
      fractionBits_ = bits;
      return 0;
    }
    const int digit = static_cast<int>(rounded >> bits);
    const std::uint64_t rest = rounded & ((std::uint64_t{1} << bits) - 1);
    // The subtraction of the digit is exact; the rest is normalized again.
    const int shift = rest == 0 ? 0 : std::countl_zero(rest);
    significand_ = rest << shift;
    fractionBits_ = bits + shift;
    return digit;
  }

 private:
  std::uint64_t significand_ = 0;
  int fractionBits_ = 0;
};
