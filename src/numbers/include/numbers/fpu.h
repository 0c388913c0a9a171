#pragma once
// The floating-point unit's environment and the x87 primitives the program
// computes with: the control word under which all arithmetic runs, the SSE
// control value loaded beside it, the words' reads and loads, the wait that
// surfaces a pending fault, the rounding to Double, and the truncations.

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
// Rounding control "toward zero" with 64-bit precision, ORed into the word
// around a truncation.
inline constexpr std::uint16_t kTruncateRoundingBits = 0x0F00;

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

// Executes a wait. Out of line and opaque to the optimiser, so that every
// call is a call site that may throw: a fault raised inside it unwinds into
// the caller as an exception of that call, with the caller's destructors.
void WaitForFPU();

// Stores value as a Double and waits for the unit, so that an overflow of
// the store (a magnitude of 2^1024 - 2^970 or more) raises EOverflow here
// and not at some later floating-point instruction. Opaque like WaitForFPU.
Double RoundToDouble(Extended value);

// Truncation toward zero. Each primitive switches the rounding control to
// "toward zero" around its one instruction and loads the caller's control
// word again at once; the exception masks and the precision stay as they
// were.
// The integer part of x, truncated toward zero.
Extended int_real(Extended x);
// x - int_real(x); the subtraction is exact.
Extended frac_real(Extended x);
// x truncated toward zero to a 64-bit integer. Requires |x| < 2^63, or the
// unit signals an invalid operation.
std::int64_t TruncateToInt64(Extended x);
