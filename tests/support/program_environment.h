#pragma once
// The floating-point environment the program runs under, for tests that
// compute: the fault filter, ErrorProc and the program's control words.

#include <gtest/gtest.h>

#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/fpu.h"

class ProgramEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFaultFilter();
    InitExceptions();
    SysInitFPU();
  }
};

// The x87 tag word: two bits per register, all ones when the stack is empty.
inline std::uint16_t X87TagWord() {
  // fnstenv masks every exception after storing; fldenv puts the unit back.
  struct {
    std::uint32_t control, status, tag, rest[4];
  } environment;
  asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
  return static_cast<std::uint16_t>(environment.tag);
}

// The unit is under the program's words with nothing pending and an empty
// register stack.
inline void ExpectCleanProgramUnit() {
  constexpr std::uint16_t kEmptyTagWord = 0xFFFF;
  constexpr std::uint16_t kErrorSummary = 0x0080;
  constexpr std::uint16_t kUnmaskedFlags = 0x000D;  // invalid, zero divide, overflow
  constexpr std::uint32_t kMxcsrControlBits = 0xFFC0;
  EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord)) << std::hex << Get8087CW();
  EXPECT_NE(Get8087CW() & kControlWordReservedBit, 0) << "bit 6 reads back as 1";
  EXPECT_EQ(Get8087SW() & (kErrorSummary | kUnmaskedFlags), 0) << std::hex << Get8087SW();
  EXPECT_EQ(GetMXCSR() & kMxcsrControlBits, kProgramMxcsr) << std::hex << GetMXCSR();
  EXPECT_EQ(X87TagWord(), kEmptyTagWord) << "registers left in use";
}
