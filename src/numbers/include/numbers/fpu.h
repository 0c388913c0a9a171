#pragma once
// The floating-point unit's environment and the x87 primitives the program
// computes with: the control word under which all arithmetic runs, the SSE
// control value loaded beside it, the words' reads and loads, the wait that
// surfaces a pending fault, the rounding to Double, and the truncations.

#include <cmath>
#include <cstdint>

#include "numbers/extended.h"

// Invalid operation, zero divide and overflow fault; denormal, underflow and
// precision pass. 64-bit significand, round to nearest, infinity control set.
inline constexpr std::uint16_t kProgramControlWord = 0x1332;
// The same three exceptions unmasked in the SSE unit, round to nearest,
// flush-to-zero and denormals-are-zero off.
inline constexpr std::uint32_t kProgramMxcsr = 0x1900;
// Bit 6 of the control word is reserved and reads back as 1 on x86 hardware.
inline constexpr std::uint16_t kControlWordReservedBit = 0x0040;

// The control word the program runs under; Set8087CW writes it.
extern std::uint16_t Default8087CW;

// Empties the register stack, clears flags and pending faults, loads
// Default8087CW and waits for the unit; loads the SSE value.
void SysInitFPU();
// The same without waiting: discards a pending fault without signalling it.
void SysResetFPU();
// The unit's current control word.
std::uint16_t Get8087CW();
// Stores the word in Default8087CW, clears the exception flags, loads it.
void Set8087CW(std::uint16_t word);

// The unit's status word (exception flags in bits 0-5, busy/summary above).
std::uint16_t Get8087SW();
// The SSE control and status register.
std::uint32_t GetMXCSR();
void SetMXCSR(std::uint32_t value);

// Compares two control words as the hardware reports them.
constexpr bool SameControlWord(std::uint16_t a, std::uint16_t b) {
  return (a | kControlWordReservedBit) == (b | kControlWordReservedBit);
}

// Raises a fault the filter deferred, then executes a wait. Out of line and
// opaque to the optimiser, so that every call is a call site that may
// throw: a fault raised inside it unwinds into the caller as an exception
// of that call, with the caller's destructors.
void WaitForFPU();

// Stores value as a Double and waits for the unit, so that an overflow of
// the store (a magnitude of 2^1024 - 2^970 or more) raises EOverflow here
// and not at some later floating-point instruction. Opaque like WaitForFPU.
Double RoundToDouble(Extended value);

// Truncation toward zero, without switching the control word.
// frndint rounds under whatever rounding control the caller runs, so it
// gives one of the two integers around x; stepping one toward zero when it
// went past x leaves the truncation, the integer that frndint gives under
// the rounding "toward zero". The unit's control word and its exception
// masks stay untouched. The step is exact: the integers around x that can
// be off by one lie below 2^63, where every integer is an Extended.
//
// Inline: the digit loops keep their values in the unit's registers only
// when no call clobbers them.

// The integer next to x under the unit's rounding control.
inline Extended RoundToIntegerAsControlled(Extended x) {
  asm("frndint" : "+t"(x));
  return x;
}

// An Extended that holds an integer below 2^63 in magnitude, stored as one:
// exact whatever the rounding control.
inline std::int64_t StoreExactInteger(Extended integer) {
  std::int64_t result;
  asm("fistpll %0" : "=m"(result) : "t"(integer) : "st");
  return result;
}

// The integer part of x, truncated toward zero, with the sign of x.
inline Extended int_real(Extended x) {
  Extended rounded = RoundToIntegerAsControlled(x);
  // A quiet comparison: a quiet NaN passes through as frndint leaves it.
  if (std::isgreater(std::fabs(rounded), std::fabs(x))) rounded -= std::copysign(1.0L, x);
  // A part that steps to zero keeps the sign of x, as -0.5 truncates to -0.
  return std::copysign(rounded, x);
}

// x truncated toward zero to a 64-bit integer. Requires |x| < 2^63, or the
// unit signals an invalid operation.
inline std::int64_t TruncateToInt64(Extended x) {
  return StoreExactInteger(int_real(x));
}

// The integer part of x >= 0, for any such x: int_real without its sign
// handling, whose sign test (fxam and a read of the status word) costs more
// than the rest. At 2^63 and above x is its own integer part.
inline Extended IntegerPartNonNegative(Extended x) {
  Extended rounded = RoundToIntegerAsControlled(x);
  const Extended below = rounded - 1;
  // The step as a conditional move: a branch on it would be mispredicted
  // for about every other digit.
  asm("fucomi %2, %%st\n\t"
      "fcmovnbe %1, %%st"
      : "+t"(rounded)
      : "u"(below), "f"(x)
      : "cc");
  return rounded;
}

// The integer part of x >= 0, returned as an Extended and stored as a 64-bit
// integer in integer, from one truncation: a digit and the fraction that
// follows it. Requires 0 <= x < 2^63.
inline Extended TruncateNonNegative(Extended x, std::int64_t& integer) {
  const Extended rounded = IntegerPartNonNegative(x);
  integer = StoreExactInteger(rounded);
  return rounded;
}
