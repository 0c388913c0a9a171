// FloatToStr beside glibc's snprintf("%.15g") on the same values: typical
// volumes, the largest Double (309 divisions for its integer part) and the
// smallest subnormal (323 multiplications for its leading zeros).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "numbers/float_to_str.h"
#include "numbers/fpu.h"

namespace {

struct NamedValue {
  const char* name;
  Double value;
};

const NamedValue kValues[] = {
    {"8", 8.0},
    {"3.375", 3.375},
    {"1881640.29520282", 1881640.295202816},
    {"398545265354.07", 398545265354.07},
    {"largest_double", DoubleFromBits(0x7FEFFFFFFFFFFFFF)},
    {"smallest_subnormal", DoubleFromBits(0x0000000000000001)},
};

constexpr int kSnprintfBufferSize = 32;

void BM_FloatToStr(benchmark::State& state) {
  SysInitFPU();
  const Double value = kValues[state.range(0)].value;
  state.SetLabel(kValues[state.range(0)].name);
  const TFormatSettings settings;
  for (auto _ : state) {
    std::string text = FloatToStr(value, settings);
    benchmark::DoNotOptimize(text);
  }
}

void BM_Snprintf15g(benchmark::State& state) {
  SysInitFPU();
  const Double value = kValues[state.range(0)].value;
  state.SetLabel(kValues[state.range(0)].name);
  for (auto _ : state) {
    char buffer[kSnprintfBufferSize];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    benchmark::DoNotOptimize(text);
  }
}

constexpr int kValueCount = static_cast<int>(sizeof kValues / sizeof kValues[0]);

}  // namespace

BENCHMARK(BM_FloatToStr)->DenseRange(0, kValueCount - 1);
BENCHMARK(BM_Snprintf15g)->DenseRange(0, kValueCount - 1);

BENCHMARK_MAIN();
