// Any bytes either read as an icon group or fail with EReadError; a group
// that reads always yields an image for any wanted size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "components/component_stream.h"  // EReadError
#include "components/icon_group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const std::vector<IconImage> images = ReadIconGroup(std::span<const std::uint8_t>(data, size));
    for (const IconImage& image : images) {
      if (!image.isPng && image.argb.size() != static_cast<std::size_t>(image.width * image.height)) std::abort();
    }
    if (ChooseIconImage(images, 16, 16, 32) >= images.size()) std::abort();
  } catch (const EReadError&) {
  }
  return 0;
}
