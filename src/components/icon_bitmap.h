#pragma once
// Decoding of one icon image stored as a bitmap with mask.

#include <cstdint>
#include <span>
#include <vector>

struct DecodedIconBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first
};

// data: a BITMAPINFOHEADER whose height counts the colour rows and the mask
// rows, the colour rows (bottom-up), then the 1-bit AND mask. 24- and 32-bit
// colour, uncompressed. Where the colour rows carry no alpha, the mask gives
// it. Throws EReadError for anything else or for missing bytes.
DecodedIconBitmap DecodeIconBitmap(std::span<const std::uint8_t> data);
