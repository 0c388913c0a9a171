// Feeds g++'s coverage instrumentation (-fsanitize-coverage=trace-pc) into
// AFL++'s edge map, so that afl-fuzz can guide a g++-built target that runs
// in AFL++'s persistent mode. Linked into fuzz targets of the AFL build only.
#include <cstdint>

// AFL++'s runtime: the shared edge map and its size.
extern "C" std::uint8_t* __afl_area_ptr;
extern "C" std::uint32_t __afl_map_size;

namespace {

// Spreads code addresses over the map (Fibonacci hashing).
constexpr std::uint64_t kAddressHashFactor = 0x9E3779B97F4A7C15;
constexpr int kAddressHashShift = 40;

thread_local std::uint64_t previousLocation = 0;

}  // namespace

// Called by every instrumented basic block; counts the edge from the
// previous block, as AFL's own instrumentation does.
extern "C" __attribute__((no_sanitize_coverage, no_sanitize_address)) void __sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const std::uint64_t location = (pc * kAddressHashFactor) >> kAddressHashShift;
  __afl_area_ptr[(location ^ previousLocation) % __afl_map_size]++;
  previousLocation = location >> 1;
}
