/*
 * Decodes one icon image stored as a bitmap header, colour rows and an AND mask. ReadLayout
 * validates the header and computes where the colour rows and the mask rows start. It also checks
 * that both lie inside the data, so ColourAt and MaskedOut can index without checks.
 * DecodeIconBitmap copies the rows top-down into ARGB pixels. When no pixel has any alpha, it
 * takes opacity from the mask instead.
 */
#include "icon_bitmap.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "components/component_stream.h"  // EReadError

namespace {

constexpr std::size_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr int kLargestSide = 256;             // the largest icon image
constexpr std::uint32_t kUncompressed = 0;    // BI_RGB
// kOpaque and kAlphaMask share a value. The first is ORed into pixels; the second tests whether a
// pixel carries alpha.
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kAlphaMask = 0xFF000000;

// Offsets of the fields of BITMAPINFOHEADER that the decoder needs.
constexpr std::size_t kOffsetHeaderSize = 0;
// Offsets count from the header's start, which is the start of the data. The 40-byte minimum
// covers every field read.
constexpr std::size_t kOffsetWidth = 4;
constexpr std::size_t kOffsetHeight = 8;
constexpr std::size_t kOffsetBitCount = 14;
constexpr std::size_t kOffsetCompression = 16;

[[noreturn]] void Fail(const std::string& what) { throw EReadError("Invalid icon image: " + what); }

// Little-endian. The caller must keep offset + 3 inside the data.
std::uint32_t U32(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
  // For example, width 16 at 24 bits is (384 + 31) / 32 = 12 words, or 48 bytes, and its mask is
  // (16 + 31) / 32 = 1 word, or 4 bytes. Width 3 at 24 bits gives 12 bytes: 9 of pixels and 3 of
  // padding.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// height counts colour rows only, and every offset counts from the start of the data.
struct Layout {
  int width, height, bitsPerPixel;
  std::size_t colourOffset, colourRowBytes, maskOffset, maskRowBytes;
};

Layout ReadLayout(std::span<const std::uint8_t> data) {
  if (data.size() < kInfoHeaderBytes) Fail("the bitmap header is cut short");
  const std::uint32_t headerBytes = U32(data, kOffsetHeaderSize);
  // Larger headers are accepted, and the colour rows start right after however many bytes the
  // header declares.
  if (headerBytes < kInfoHeaderBytes || headerBytes > data.size()) Fail("bad bitmap header size");
  // Read as signed, so a negative width or height fails the range checks instead of wrapping to a
  // huge value.
  const auto width = static_cast<std::int32_t>(U32(data, kOffsetWidth));
  const auto doubledHeight = static_cast<std::int32_t>(U32(data, kOffsetHeight));
  if (width < 1 || width > kLargestSide) Fail("width " + std::to_string(width) + " outside 1..256");
  // For example, 32 gives a 16-row image, and 33 is rejected as odd.
  if (doubledHeight < 2 || doubledHeight > 2 * kLargestSide || doubledHeight % 2 != 0) {
    Fail("height " + std::to_string(doubledHeight) + " is not twice a size in 1..256");
  }
  const int bitsPerPixel = U16(data, kOffsetBitCount);
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    Fail(std::to_string(bitsPerPixel) + " bits per pixel; only 24 and 32 are read");
  }
  if (U32(data, kOffsetCompression) != kUncompressed) Fail("compressed bitmaps are not read");

  Layout layout{width, doubledHeight / 2, bitsPerPixel, headerBytes, RowBytes(width, bitsPerPixel), 0,
                RowBytes(width, 1)};
  // For example, 16×16 at 32 bits with a 40-byte header puts the mask at 40 + 64 × 16 = 1064, and
  // 1064 + 4 × 16 makes end 1128.
  layout.maskOffset = layout.colourOffset + layout.colourRowBytes * static_cast<std::size_t>(layout.height);
  const std::size_t end = layout.maskOffset + layout.maskRowBytes * static_cast<std::size_t>(layout.height);
  if (end > data.size()) Fail("the pixels or the mask are cut short");
  return layout;
}

// Pixels are stored blue, green, red, then alpha at 32 bits. At 24 bits, alpha comes out 0.
std::uint32_t ColourAt(std::span<const std::uint8_t> data, const Layout& layout, std::size_t row, int x) {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitsPerPixel) / 8;
  const std::size_t at = layout.colourOffset + row * layout.colourRowBytes + static_cast<std::size_t>(x) * bytesPerPixel;
  const std::uint32_t alpha = layout.bitsPerPixel == 32 ? data[at + 3] : 0;
  return alpha << 24 | static_cast<std::uint32_t>(data[at + 2]) << 16 |
         static_cast<std::uint32_t>(data[at + 1]) << 8 | data[at];
}

bool MaskedOut(std::span<const std::uint8_t> data, const Layout& layout, std::size_t row, int x) {
  // The leftmost pixel is the high bit. For example, x = 9 reads byte 1 with mask 0x40.
  const std::uint8_t byte = data[layout.maskOffset + row * layout.maskRowBytes + static_cast<std::size_t>(x) / 8];
  return (byte & (0x80 >> (x % 8))) != 0;
}

}  // namespace

DecodedIconBitmap DecodeIconBitmap(std::span<const std::uint8_t> data) {
  const Layout layout = ReadLayout(data);
  DecodedIconBitmap image{layout.width, layout.height, layout.bitsPerPixel, {}};
  image.argb.resize(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
  for (int y = 0; y < layout.height; ++y) {
    const auto row = static_cast<std::size_t>(layout.height - 1 - y);  // rows are stored bottom-up
    for (int x = 0; x < layout.width; ++x) {
      // At most 256 × 256, so the index fits in an int.
      image.argb[static_cast<std::size_t>(y * layout.width + x)] = ColourAt(data, layout, row, x);
    }
  }
  // An image without alpha of its own takes it from the mask: a set bit is
  // transparent.
  const bool hasAlpha =
      std::any_of(image.argb.begin(), image.argb.end(), [](std::uint32_t pixel) { return (pixel & kAlphaMask) != 0; });
  // A 32-bit image whose alpha bytes are all zero also takes this path. Clear mask bits become
  // opaque, and set bits keep alpha 0.
  if (!hasAlpha) {
    for (int y = 0; y < layout.height; ++y) {
      const auto row = static_cast<std::size_t>(layout.height - 1 - y);
      for (int x = 0; x < layout.width; ++x) {
        if (!MaskedOut(data, layout, row, x)) image.argb[static_cast<std::size_t>(y * layout.width + x)] |= kOpaque;
      }
    }
  }
  return image;
}
