#include "numbers/fpu_wait.h"

// noipa: a caller that could see the body would take the wait for a
// non-throwing instruction and leave its call out of the unwind tables.
__attribute__((noipa)) void WaitForFPU() { asm volatile("fwait"); }
