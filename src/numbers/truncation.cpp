#include "numbers/truncation.h"

#include "numbers/fpu.h"

namespace {

std::uint16_t CurrentControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

// The switch, the instruction and the restore sit in one asm block so that
// no other floating-point instruction can run under the truncating word.
Extended int_real(Extended x) {
  const std::uint16_t saved = CurrentControlWord();
  const std::uint16_t truncating = saved | kTruncateRoundingBits;
  asm volatile(
      "fldcw %[truncating]\n\t"
      "frndint\n\t"
      "fldcw %[saved]"
      : "+t"(x)
      : [truncating] "m"(truncating), [saved] "m"(saved));
  return x;
}

Extended frac_real(Extended x) { return x - int_real(x); }

std::int64_t TruncateToInt64(Extended x) {
  const std::uint16_t saved = CurrentControlWord();
  const std::uint16_t truncating = saved | kTruncateRoundingBits;
  std::int64_t result;
  asm volatile(
      "fldcw %[truncating]\n\t"
      "fistpll %[result]\n\t"
      "fldcw %[saved]"
      : [result] "=m"(result)
      : "t"(x), [truncating] "m"(truncating), [saved] "m"(saved)
      : "st");
  return result;
}
