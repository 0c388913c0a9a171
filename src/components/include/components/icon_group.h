#pragma once
// The images of an icon group and the choice of one of them for a size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numbers/exceptions.h"

struct IconImage {
  int width = 0;         // 256 for an entry that gives 0
  int height = 0;
  int bitsPerPixel = 0;
  bool isPng = false;    // data begins with the PNG signature
  // The image's own bytes: a whole PNG file, or a bitmap with mask.
  std::span<const std::uint8_t> data;
  // For a bitmap with mask: the decoded pixels, 0xAARRGGBB, top row first.
  std::vector<std::uint32_t> argb;
};

// All images in the group's order; throws EReadError for a damaged group.
std::vector<IconImage> ReadIconGroup(std::span<const std::uint8_t> bytes);

// The index of the image nearest to the wanted size and depth: width first,
// then height, then colour depth; of equally near images the later in the
// group wins, so in a group stored largest first the smaller size does.
// Requires at least one image.
std::size_t ChooseIconImage(std::span<const IconImage> images, int wantedWidth, int wantedHeight,
                            int screenBitsPerPixel);
