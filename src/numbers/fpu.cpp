#include "numbers/fpu.h"

#include "numbers/fault_filter.h"

std::uint16_t Default8087CW = kProgramControlWord;

namespace {

void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

void LoadProgramMxcsr() { SetMXCSR(kProgramMxcsr); }

}  // namespace

void SysResetFPU() {
  asm volatile("fninit");
  LoadControlWord(Default8087CW);
  LoadProgramMxcsr();
}

void SysInitFPU() {
  asm volatile("fninit");
  LoadControlWord(Default8087CW);
  asm volatile("fwait");
  LoadProgramMxcsr();
}

std::uint16_t Get8087CW() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void Set8087CW(std::uint16_t word) {
  Default8087CW = word;
  asm volatile("fnclex");
  LoadControlWord(word);
}

std::uint16_t Get8087SW() {
  std::uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

std::uint32_t GetMXCSR() {
  std::uint32_t value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void SetMXCSR(std::uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value)); }

// noipa: a caller that could see the body would take the wait for a
// non-throwing instruction and leave its call out of the unwind tables.
__attribute__((noipa)) void WaitForFPU() {
  RaiseDeferredFault();
  asm volatile("fwait");
}

// noipa: see WaitForFPU; the store and its wait sit in one asm so that
// nothing of the caller runs between them.
__attribute__((noipa)) Double RoundToDouble(Extended value) {
  RaiseDeferredFault();
  Double result;
  asm volatile(
      "fstpl %0\n\t"
      "fwait"
      : "=m"(result)
      : "t"(value)
      : "st");
  return result;
}
