#include "numbers/round_to_double.h"

// noipa: see WaitForFPU; the store and its wait sit in one asm so that
// nothing of the caller runs between them.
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
