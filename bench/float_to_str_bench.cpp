// FloatToStr beside glibc's snprintf("%.15g") on the same values: typical
// volumes, a value below 1 and one too large for fixed notation, the largest
// Double (309 divisions for its integer part) and the smallest subnormal (323
// multiplications for its leading zeros).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "numbers/float_to_str.h"
#include "numbers/fpu.h"
#include "side_by_side.h"

namespace {

struct NamedValue {
  const char* name;
  Double value;
};

const NamedValue kValues[] = {
    {"8", 8.0},
    {"3.375", 3.375},
    {"1000", 1000.0},
    {"0.125", 0.125},
    {"1881640.29520282", 1881640.295202816},
    {"398545265354.07", 398545265354.07},
    {"2.5E20", 2.5e20},
    {"largest_double", DoubleFromBits(0x7FEFFFFFFFFFFFFF)},
    {"smallest_subnormal", DoubleFromBits(0x0000000000000001)},
};

constexpr const char* kOurs = "FloatToStr";
constexpr const char* kTheirs = "snprintf_15g";
constexpr int kSnprintfBufferSize = 32;

void TimeFloatToStr(benchmark::State& state, Double value) {
  SysInitFPU();
  const TFormatSettings settings;
  for (auto _ : state) {
    std::string text = FloatToStr(value, settings);
    benchmark::DoNotOptimize(text);
  }
}

void TimeSnprintf(benchmark::State& state, Double value) {
  SysInitFPU();
  for (auto _ : state) {
    char buffer[kSnprintfBufferSize];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    benchmark::DoNotOptimize(text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const NamedValue& v : kValues) {
    const std::string suffix = std::string("/") + v.name;
    benchmark::RegisterBenchmark((kOurs + suffix).c_str(), TimeFloatToStr, v.value);
    benchmark::RegisterBenchmark((kTheirs + suffix).c_str(), TimeSnprintf, v.value);
  }
  return RunSideBySide(argc, argv, kOurs, kTheirs);
}
