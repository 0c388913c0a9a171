#pragma once
// Truncation toward zero on the x87 unit. Each primitive switches the
// rounding control to "toward zero" around its one instruction and loads the
// caller's control word again at once; the exception masks and the
// precision control stay as they were.

#include <cstdint>

#include "numbers/extended.h"

// The integer part of x, truncated toward zero.
Extended int_real(Extended x);
// x - int_real(x); the subtraction is exact.
Extended frac_real(Extended x);
// x truncated toward zero to a 64-bit integer. Requires |x| < 2^63, or the
// unit signals an invalid operation.
std::int64_t TruncateToInt64(Extended x);
