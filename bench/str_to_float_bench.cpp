// StrToFloat beside the C library's strtold on the same texts, both under
// the program's floating-point environment: short texts, mantissas at and
// beyond 64 bits, and the exponents that need the largest factors. The last
// case runs both under a word that masks every fault, where an exponent far
// beyond the range yields an infinity instead of EOverflow.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "numbers/exceptions.h"
#include "numbers/fault_filter.h"
#include "numbers/fpu.h"
#include "numbers/str_to_float.h"
#include "side_by_side.h"

namespace {

// The program's word with all six exceptions masked.
constexpr std::uint16_t kMaskedControlWord = kProgramControlWord | 0x003F;

// count digits without a pattern, the first not 0: the same text on every run.
std::string RandomDigits(std::size_t count) {
  std::minstd_rand generator;  // default seed
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + generator() % 10);
  if (digits[0] == '0') digits[0] = '1';
  return digits;
}

struct NamedText {
  const char* name;
  std::string text;
  std::uint16_t controlWord = kProgramControlWord;
};

const NamedText kTexts[] = {
    {"2", "2"},
    {"1.5", "1.5"},
    {"7359.12", "7359.12"},
    {"5.6e102", "5.6e102"},
    {"digits_17", "1.2345678901234567"},
    {"digits_21", "123456789012345678901"},
    {"digits_255", "1" + std::string(254, '0')},  // the longest text that is read
    {"digits_255_random", RandomDigits(255)},
    {"1e4930", "1e4930"},
    {"1e4932", "1e4932"},
    {"1e-4951", "1e-4951"},
    {"1e-9862", "1e-9862"},
    {"masked_1e99999999", "1e99999999", kMaskedControlWord},
};

constexpr const char* kOurs = "StrToFloat";
constexpr const char* kTheirs = "strtold";

void EnterEnvironment(std::uint16_t controlWord) {
  InstallFaultFilter();
  InitExceptions();
  SysInitFPU();
  Set8087CW(controlWord);
}

void TimeStrToFloat(benchmark::State& state, const NamedText& named) {
  EnterEnvironment(named.controlWord);
  const std::string& input = named.text;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(input));
  Set8087CW(kProgramControlWord);
}

void TimeStrtold(benchmark::State& state, const NamedText& named) {
  EnterEnvironment(named.controlWord);
  const std::string& input = named.text;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(input.c_str(), nullptr));
  Set8087CW(kProgramControlWord);
  RestoreProgramFPU();
}

}  // namespace

int main(int argc, char** argv) {
  for (const NamedText& t : kTexts) {
    const std::string suffix = std::string("/") + t.name;
    benchmark::RegisterBenchmark((kOurs + suffix).c_str(), TimeStrToFloat, t);
    benchmark::RegisterBenchmark((kTheirs + suffix).c_str(), TimeStrtold, t);
  }
  return RunSideBySide(argc, argv, kOurs, kTheirs);
}
