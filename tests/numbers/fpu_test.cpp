/*
 * Checks that SysInitFPU loads the program x87 and SSE words.
 */
#include "numbers/fpu.h"

#include <gtest/gtest.h>

TEST(Fpu, InitLoadsTheProgramWords) {
  SysInitFPU();
  EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord));
  EXPECT_EQ(GetMXCSR() & 0xFFC0u, kProgramMxcsr);
}
