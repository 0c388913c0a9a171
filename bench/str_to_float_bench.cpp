// StrToFloat beside the C library's strtold on the same texts, both under
// the program's floating-point environment.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/fpu.h"
#include "numbers/str_to_float.h"

namespace {

void EnterProgramEnvironment() {
  InstallFaultFilter();
  InitExceptions();
  SysInitFPU();
}

void BM_StrToFloat(benchmark::State& state, const char* text) {
  EnterProgramEnvironment();
  const std::string input(text);
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(input));
}

void BM_strtold(benchmark::State& state, const char* text) {
  EnterProgramEnvironment();
  const std::string input(text);
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(input.c_str(), nullptr));
  RestoreProgramFPU();
}

#define CUBE_BENCH_TEXT(name, text)                 \
  BENCHMARK_CAPTURE(BM_StrToFloat, name, text);    \
  BENCHMARK_CAPTURE(BM_strtold, name, text)

CUBE_BENCH_TEXT(two, "2");
CUBE_BENCH_TEXT(one_and_a_half, "1.5");
CUBE_BENCH_TEXT(fraction, "7359.12");
CUBE_BENCH_TEXT(exponent_102, "5.6e102");
CUBE_BENCH_TEXT(digits_17, "1.2345678901234567");
CUBE_BENCH_TEXT(exponent_4930, "1e4930");
CUBE_BENCH_TEXT(exponent_minus_9862, "1e-9862");

}  // namespace
