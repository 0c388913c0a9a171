#include "numbers/round_to_double.h"

// noipa: a caller that could see the body would take the wait for a
// non-throwing instruction and leave its call out of the unwind tables.
__attribute__((noipa)) Double RoundToDouble(Extended value) {
  Double result;
  asm volatile(
      "fstpl %0\n\t"
      "fwait"
      : "=m"(result)
      : "t"(value)
      : "st");
  return result;
}
