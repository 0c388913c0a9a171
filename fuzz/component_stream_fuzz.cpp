// Any bytes either read as a component tree or fail with EReadError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "components/component_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ReadComponentStream(std::span<const std::uint8_t>(data, size));
  } catch (const EReadError&) {
  }
  return 0;
}
