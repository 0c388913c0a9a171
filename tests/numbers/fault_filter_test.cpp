#include "numbers/fault_filter.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "numbers/exceptions.h"
#include "numbers/extended.h"
#include "numbers/fpu.h"
#include "numbers/program_image.h"
#include "program_environment.h"

namespace {

// Operands read through volatile so that nothing is folded at compile time.
volatile Extended hugeExtended = 1e3000L;
volatile Extended doubleRangeExtended = 1e200L;
volatile Double largeDouble = 1e308;
volatile Double zeroDouble = 0.0;
volatile Extended zeroExtended = 0.0L;
volatile int zeroInt = 0;
// Results go here, so that no faulting computation is dropped as unused.
volatile Double doubleSink;
volatile Extended extendedSink;
volatile int intSink;

// Sets its flag when destroyed: shows that unwinding ran the destructors.
struct Sentinel {
  bool& destroyed;
  ~Sentinel() { destroyed = true; }
};

// The x87 multiplication leaves the Extended range; the fault surfaces at
// the store that follows, inside this function.
__attribute__((noinline)) Extended SquareBeyondExtended(bool& destroyed) {
  Sentinel sentinel{destroyed};
  const Extended square = hugeExtended * hugeExtended;
  volatile Extended stored = square;
  return stored;
}

// Fine in Extended; the rounding to Double overflows.
__attribute__((noinline)) Double CubeToDouble(bool& destroyed) {
  Sentinel sentinel{destroyed};
  const Extended side = doubleRangeExtended;
  return RoundToDouble(side * side * side);
}

__attribute__((noinline)) Double SseOverflow(bool& destroyed) {
  Sentinel sentinel{destroyed};
  doubleSink = largeDouble * 10.0;
  return doubleSink;
}

void SseDivideByZero() { doubleSink = 1.0 / zeroDouble; }
void SseInvalid() { doubleSink = zeroDouble / zeroDouble; }
void X87DivideByZero() { extendedSink = 1.0L / zeroExtended; }
void X87Invalid() { extendedSink = zeroExtended / zeroExtended; }
// Deliberately divides by zero: the sanitizer would report it before the
// processor traps.
__attribute__((no_sanitize_undefined)) void IntegerDivideByZero() { intSink = 7 / zeroInt; }

using FaultingCall = std::function<void()>;

struct FaultCase {
  const char* name;
  FaultingCall call;
  std::string className;
  std::string message;
};

class FaultFilter : public ProgramEnvironment {};

TEST_F(FaultFilter, FaultsBecomeTheirExceptions) {
  const FaultCase cases[] = {
      {"x87 overflow", [] { bool d = false; SquareBeyondExtended(d); }, "EOverflow", "Floating point overflow"},
      {"overflow rounding to Double", [] { bool d = false; CubeToDouble(d); }, "EOverflow", "Floating point overflow"},
      {"SSE overflow", [] { bool d = false; SseOverflow(d); }, "EOverflow", "Floating point overflow"},
      {"SSE division by zero", [] { SseDivideByZero(); }, "EDivByZero", "Division by zero"},
      {"SSE invalid", [] { SseInvalid(); }, "EInvalidOp", "Invalid floating point operation"},
      {"x87 division by zero", [] { X87DivideByZero(); }, "EDivByZero", "Division by zero"},
      {"x87 invalid", [] { X87Invalid(); }, "EInvalidOp", "Invalid floating point operation"},
      {"integer division by zero", [] { IntegerDivideByZero(); }, "EDivByZero", "Division by zero"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.className);
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_TRUE(InProgramImage(reinterpret_cast<std::uintptr_t>(e.Address())));
    }
    ExpectCleanProgramUnit();
  }
}

TEST_F(FaultFilter, UnwindingRunsTheDestructorsOfTheFaultingFunction) {
  using Computation = void (*)(bool&);
  const Computation computations[] = {
      [](bool& d) { SquareBeyondExtended(d); },
      [](bool& d) { CubeToDouble(d); },
      [](bool& d) { SseOverflow(d); },
  };
  for (Computation computation : computations) {
    bool destroyed = false;
    EXPECT_THROW(computation(destroyed), EOverflow);
    EXPECT_TRUE(destroyed);
  }
}

TEST_F(FaultFilter, FaultsAndValidComputationsAlternate) {
  constexpr int kRounds = 500;
  volatile Extended side = 3.0L;
  for (int i = 0; i < kRounds; ++i) {
    bool destroyed = false;
    EXPECT_THROW(CubeToDouble(destroyed), EOverflow);
    EXPECT_EQ(RoundToDouble(side * side * side), 27.0);
    EXPECT_THROW(SquareBeyondExtended(destroyed), EOverflow);
    EXPECT_EQ(RoundToDouble(side / 2), 1.5);
  }
  ExpectCleanProgramUnit();
}

TEST_F(FaultFilter, OverflowOfARoundingSurfacesAtThatRounding) {
  // RoundToDouble is a few instructions long (more under the sanitizers)
  // and lies in the library, far from the test's code.
  constexpr std::uintptr_t kRoundToDoubleSpan = 256;
  const auto start = reinterpret_cast<std::uintptr_t>(&RoundToDouble);
  bool destroyed = false;
  try {
    CubeToDouble(destroyed);
    ADD_FAILURE() << "no exception";
  } catch (const EOverflow& e) {
    const auto address = reinterpret_cast<std::uintptr_t>(e.Address());
    EXPECT_GE(address, start);
    EXPECT_LT(address, start + kRoundToDoubleSpan);
  }
}

// Counts the objects alive: a destructor that runs twice, or not at all,
// leaves it off zero.
volatile int liveCounters = 0;
struct Counter {
  Counter() { liveCounters = liveCounters + 1; }
  ~Counter() { liveCounters = liveCounters - 1; }
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;
};

// Built at -O1 whatever the test's level: g++ then places the counter's
// decrement between the overflowing multiplication and the store that
// signals it.
__attribute__((noinline, optimize("O1"))) void ProductAfterTheScope(Extended a, Extended b, Extended* out) {
  Extended product;
  {
    Counter counter;
    product = a * b;
  }
  *out = product;
}

TEST_F(FaultFilter, AFaultSignalledAfterAScopeRunsItsDestructorOnce) {
  constexpr int kRounds = 3;
  for (int i = 0; i < kRounds; ++i) {
    Extended product = 0;
    EXPECT_THROW(ProductAfterTheScope(hugeExtended, hugeExtended, &product), EOverflow);
    EXPECT_EQ(liveCounters, 0);
    ExpectCleanProgramUnit();
  }
}

// The store to a Double overflows and nothing waits: the fault stays
// pending in the unit when the function returns.
__attribute__((noinline)) void StoreWithoutWait(Extended value, volatile Double* out) {
  *out = static_cast<Double>(value);
}

// Its first x87 instruction, the load of the constant one, lies in no
// region that g++ marks as able to throw.
__attribute__((noinline)) Extended HalfWithLocals() {
  Counter counter;
  std::string label(40, 'x');  // long enough to live on the heap
  volatile Extended one = 1.0L;
  intSink = static_cast<int>(label.size());
  return one * 0.5L;
}

// The fault cannot start at that load: it is raised at the next explicit
// point, whichever it is.
TEST_F(FaultFilter, AFaultSignalledInALaterFunctionIsRaisedAtTheNextExplicitPoint) {
  struct Case {
    const char* name;
    void (*point)();
  };
  const Case cases[] = {
      {"the wait", [] { WaitForFPU(); }},
      {"the rounding to Double", [] { doubleSink = RoundToDouble(1.0L); }},
      {"the restore of the program's unit", [] { RestoreProgramFPU(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    volatile Double out = 0;
    EXPECT_THROW(
        {
          StoreWithoutWait(hugeExtended, &out);
          HalfWithLocals();
          c.point();
        },
        EOverflow);
    EXPECT_EQ(liveCounters, 0);
    ExpectCleanProgramUnit();
    EXPECT_EQ(HalfWithLocals(), 0.5L);
  }
}

// The C library's first x87 instruction signals the program's overflow.
long double (*volatile libraryNan)(const char*) = std::nanl;

TEST_F(FaultFilter, AFaultOfTheProgramSignalledInALibraryIsRaisedAtTheNextWait) {
  const unsigned long maskedBefore = MaskedForeignFaults();
  volatile Double out = 0;
  EXPECT_THROW(
      {
        StoreWithoutWait(hugeExtended, &out);
        extendedSink = libraryNan("");
        WaitForFPU();
      },
      EOverflow);
  EXPECT_EQ(MaskedForeignFaults(), maskedBefore) << "the fault is the program's";
  ExpectCleanProgramUnit();
}

// Now and then the kernel saves the unit with only the low half of the
// cause's address, and the library lies in another 4 GiB region than the
// program: the fault is still the program's, every time.
TEST_F(FaultFilter, EveryFaultOfTheProgramSignalledInALibraryIsRaised) {
  constexpr int kRepetitions = 20'000;
  const unsigned long maskedBefore = MaskedForeignFaults();
  int raised = 0;
  for (int i = 0; i < kRepetitions; ++i) {
    volatile Double out = 0;
    try {
      StoreWithoutWait(hugeExtended, &out);
      extendedSink = libraryNan("");
      WaitForFPU();
    } catch (const EOverflow&) {
      ++raised;
    }
    RestoreProgramFPU();
  }
  EXPECT_EQ(raised, kRepetitions);
  EXPECT_EQ(MaskedForeignFaults(), maskedBefore);
  ExpectCleanProgramUnit();
}

TEST_F(FaultFilter, RestoringTheProgramUnitDeliversThePendingFault) {
  volatile Double out = 0;
  StoreWithoutWait(hugeExtended, &out);
  EXPECT_THROW(RestoreProgramFPU(), EOverflow);
  ExpectCleanProgramUnit();
}

// 2^1024 - 2^970 and its neighbours, as Extended bit patterns: biased
// exponent 16383 + 1023, significand (2 - 2^-53) * 2^63.
constexpr std::uint16_t kExponent2To1023 = 0x43FE;
constexpr std::uint64_t kOverflowBoundSignificand = 0xFFFFFFFFFFFFFC00;
constexpr std::uint64_t kMaxDoubleSignificand = 0xFFFFFFFFFFFFF800;
constexpr std::uint64_t kMaxDoubleBits = 0x7FEFFFFFFFFFFFFF;

TEST_F(FaultFilter, RoundingToDoubleOverflowsFromTheBoundOn) {
  struct Case {
    const char* name;
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool overflows;
  };
  const Case cases[] = {
      {"largest Double", kExponent2To1023, kMaxDoubleSignificand, false},
      {"just below the bound rounds to the largest Double", kExponent2To1023, kOverflowBoundSignificand - 1, false},
      {"the bound 2^1024 - 2^970", kExponent2To1023, kOverflowBoundSignificand, true},
      {"minus the bound", kExponent2To1023 | kExtendedSignBit, kOverflowBoundSignificand, true},
      {"minus just below the bound", kExponent2To1023 | kExtendedSignBit, kOverflowBoundSignificand - 1, false},
      {"2^1024", kExponent2To1023 + 1, 0x8000000000000000, true},
      {"about 1e900", 0x4BAC, 0x8000000000000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Extended value = ExtendedFromBits(c.signExponent, c.significand);
    if (c.overflows) {
      EXPECT_THROW(RoundToDouble(value), EOverflow);
    } else {
      const std::uint64_t sign = (c.signExponent & kExtendedSignBit) ? 0x8000000000000000 : 0;
      EXPECT_EQ(BitsOfDouble(RoundToDouble(value)), kMaxDoubleBits | sign);
    }
    ExpectCleanProgramUnit();
  }
}

TEST_F(FaultFilter, UnderflowDenormalAndInexactRaiseNothing) {
  volatile Extended tinyExtended = ExtendedFromBits(0x0000, 0x0000000000000001);  // smallest subnormal
  volatile Extended third = 1.0L;
  volatile Double tinyDouble = 1e-300;
  EXPECT_EQ(BitsOf(tinyExtended * tinyExtended), BitsOf(0.0L));
  EXPECT_EQ(BitsOf(tinyExtended + tinyExtended), (ExtendedBits{0x0000, 0x0000000000000002}));
  EXPECT_EQ(BitsOfDouble(RoundToDouble(1e-320L)), BitsOfDouble(1e-320));
  EXPECT_EQ(BitsOfDouble(RoundToDouble(-1e-400L)), BitsOfDouble(-0.0));
  EXPECT_EQ(tinyDouble * tinyDouble, 0.0);
  EXPECT_EQ(BitsOf(third / 3), BitsOf(1.0L / 3));
  ExpectCleanProgramUnit();
}

TEST_F(FaultFilter, UnknownRunTimeErrorNamesItsNumber) {
  try {
    RunErrorToExcept(215, nullptr, nullptr);
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message(), "Unknown Run-Time error : 215");
  }
  EXPECT_THROW(RunErrorToExcept(2, nullptr, nullptr), Exception);
  try {
    RunErrorToExcept(2, nullptr, nullptr);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Unknown Run-Time error : 002");
  }
  try {
    RunErrorToExcept(kRunErrorUnderflow, nullptr, nullptr);
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message(), "Floating point underflow");
  }
}

// Library code, called through pointers so that the compiler cannot
// evaluate it: its faults happen inside libm.
double (*volatile libraryExp)(double) = std::exp;
long double (*volatile libraryExpl)(long double) = std::exp;

TEST_F(FaultFilter, FaultsInsideSharedLibrariesAreMaskedUntilRestored) {
  const unsigned long maskedBefore = MaskedForeignFaults();
  EXPECT_EQ(libraryExp(1000.0), HUGE_VAL);  // SSE overflow inside libm
  EXPECT_GT(MaskedForeignFaults(), maskedBefore);
  EXPECT_NO_THROW(libraryExpl(20000.0L));  // x87 overflow inside libm
  RestoreProgramFPU();
  ExpectCleanProgramUnit();
  bool destroyed = false;
  EXPECT_THROW(SseOverflow(destroyed), EOverflow);
  EXPECT_THROW(CubeToDouble(destroyed), EOverflow);
  ExpectCleanProgramUnit();
}

TEST_F(FaultFilter, RestoreIsHarmlessUnderTheProgramWords) {
  RestoreProgramFPU();
  ExpectCleanProgramUnit();
}

// Before InitExceptions a fault ends the process with its run-time error.
TEST(FaultFilterDeathTest, BeforeInitExceptionsAFaultEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto faultWithoutErrorProc = [] {
    dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to stdout; the matcher reads stderr
    InstallFaultFilter();
    SysInitFPU();
    ErrorProc = nullptr;
    bool destroyed = false;
    CubeToDouble(destroyed);
  };
  EXPECT_EXIT(faultWithoutErrorProc(), ::testing::ExitedWithCode(kRunErrorOverflow),
              "Runtime error 205 at \\$[0-9A-F]{16}\n.+\n\n");
}

}  // namespace
