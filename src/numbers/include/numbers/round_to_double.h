#pragma once
// Rounding an Extended to a Double with the fault surfaced at once.

#include "numbers/extended.h"

// Stores value as a Double and waits for the unit, so that an overflow of
// the store (a magnitude of 2^1024 - 2^970 or more) raises EOverflow here
// and not at some later floating-point instruction. Defined out of line and
// opaque to the optimiser: callers treat the call as one that may throw,
// so their destructors run when it does.
Double RoundToDouble(Extended value);
