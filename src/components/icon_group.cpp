#include "components/icon_group.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "components/component_stream.h"  // EReadError

namespace {

// ICONDIR: reserved, type, count; then one ICONDIRENTRY per image.
constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint16_t kTypeIcon = 1;
// A size byte of 0 in an entry stands for 256 pixels.
constexpr int kZeroSizeMeans = 256;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// One image stored as a bitmap with mask.
constexpr std::size_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr int kLargestSide = 256;             // the largest icon image
constexpr std::uint32_t kUncompressed = 0;    // BI_RGB
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kAlphaMask = 0xFF000000;

// Offsets of the fields of BITMAPINFOHEADER that the decoder needs.
constexpr std::size_t kOffsetHeaderSize = 0;
constexpr std::size_t kOffsetWidth = 4;
constexpr std::size_t kOffsetHeight = 8;
constexpr std::size_t kOffsetBitCount = 14;
constexpr std::size_t kOffsetCompression = 16;

[[noreturn]] void Fail(const std::string& what) { throw EReadError("Invalid icon group: " + what); }
[[noreturn]] void FailImage(const std::string& what) { throw EReadError("Invalid icon image: " + what); }

// The directory and the bitmaps store their numbers little-endian.
std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint32_t>(U16(data, offset)) | static_cast<std::uint32_t>(U16(data, offset + 2)) << 16;
}

struct DecodedIconBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first
};

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

struct Layout {
  int width, height, bitsPerPixel;
  std::size_t colourOffset, colourRowBytes, maskOffset, maskRowBytes;
};

Layout ReadLayout(std::span<const std::uint8_t> data) {
  if (data.size() < kInfoHeaderBytes) FailImage("the bitmap header is cut short");
  const std::uint32_t headerBytes = U32(data, kOffsetHeaderSize);
  if (headerBytes < kInfoHeaderBytes || headerBytes > data.size()) FailImage("bad bitmap header size");
  const auto width = static_cast<std::int32_t>(U32(data, kOffsetWidth));
  const auto doubledHeight = static_cast<std::int32_t>(U32(data, kOffsetHeight));
  if (width < 1 || width > kLargestSide) FailImage("width " + std::to_string(width) + " outside 1..256");
  if (doubledHeight < 2 || doubledHeight > 2 * kLargestSide || doubledHeight % 2 != 0) {
    FailImage("height " + std::to_string(doubledHeight) + " is not twice a size in 1..256");
  }
  const int bitsPerPixel = U16(data, kOffsetBitCount);
  if (bitsPerPixel != 24 && bitsPerPixel != 32) {
    FailImage(std::to_string(bitsPerPixel) + " bits per pixel; only 24 and 32 are read");
  }
  if (U32(data, kOffsetCompression) != kUncompressed) FailImage("compressed bitmaps are not read");

  Layout layout{width, doubledHeight / 2, bitsPerPixel, headerBytes, RowBytes(width, bitsPerPixel), 0,
                RowBytes(width, 1)};
  layout.maskOffset = layout.colourOffset + layout.colourRowBytes * static_cast<std::size_t>(layout.height);
  const std::size_t end = layout.maskOffset + layout.maskRowBytes * static_cast<std::size_t>(layout.height);
  if (end > data.size()) FailImage("the pixels or the mask are cut short");
  return layout;
}

std::uint32_t ColourAt(std::span<const std::uint8_t> data, const Layout& layout, std::size_t row, int x) {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitsPerPixel) / 8;
  const std::size_t at = layout.colourOffset + row * layout.colourRowBytes + static_cast<std::size_t>(x) * bytesPerPixel;
  const std::uint32_t alpha = layout.bitsPerPixel == 32 ? data[at + 3] : 0;
  return alpha << 24 | static_cast<std::uint32_t>(data[at + 2]) << 16 |
         static_cast<std::uint32_t>(data[at + 1]) << 8 | data[at];
}

bool MaskedOut(std::span<const std::uint8_t> data, const Layout& layout, std::size_t row, int x) {
  const std::uint8_t byte = data[layout.maskOffset + row * layout.maskRowBytes + static_cast<std::size_t>(x) / 8];
  return (byte & (0x80 >> (x % 8))) != 0;
}

// data: a BITMAPINFOHEADER whose height counts the colour rows and the mask
// rows, the colour rows (bottom-up), then the 1-bit AND mask. 24- and 32-bit
// colour, uncompressed. Where the colour rows carry no alpha, the mask gives
// it. Throws EReadError for anything else or for missing bytes.
DecodedIconBitmap DecodeIconBitmap(std::span<const std::uint8_t> data) {
  const Layout layout = ReadLayout(data);
  DecodedIconBitmap image{layout.width, layout.height, layout.bitsPerPixel, {}};
  image.argb.resize(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
  for (int y = 0; y < layout.height; ++y) {
    const auto row = static_cast<std::size_t>(layout.height - 1 - y);  // rows are stored bottom-up
    for (int x = 0; x < layout.width; ++x) {
      image.argb[static_cast<std::size_t>(y * layout.width + x)] = ColourAt(data, layout, row, x);
    }
  }
  // An image without alpha of its own takes it from the mask: a set bit is
  // transparent.
  const bool hasAlpha =
      std::any_of(image.argb.begin(), image.argb.end(), [](std::uint32_t pixel) { return (pixel & kAlphaMask) != 0; });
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

bool StartsWithPngSignature(std::span<const std::uint8_t> data) {
  return data.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

IconImage ReadImage(std::span<const std::uint8_t> bytes, std::size_t entryOffset, std::size_t index) {
  const std::uint8_t widthByte = bytes[entryOffset];
  const std::uint8_t heightByte = bytes[entryOffset + 1];
  const std::uint16_t bitCount = U16(bytes, entryOffset + 6);
  const std::uint32_t size = U32(bytes, entryOffset + 8);
  const std::uint32_t offset = U32(bytes, entryOffset + 12);
  if (offset > bytes.size() || size > bytes.size() - offset) {
    Fail("image " + std::to_string(index + 1) + " lies outside the group");
  }
  IconImage image;
  image.data = bytes.subspan(offset, size);
  // Only an entry that cannot state its size in one byte may hold a PNG.
  image.isPng = (widthByte == 0 || heightByte == 0) && StartsWithPngSignature(image.data);
  if (image.isPng) {
    image.width = widthByte == 0 ? kZeroSizeMeans : widthByte;
    image.height = heightByte == 0 ? kZeroSizeMeans : heightByte;
    image.bitsPerPixel = bitCount;
    return image;
  }
  DecodedIconBitmap bitmap = DecodeIconBitmap(image.data);
  image.width = bitmap.width;
  image.height = bitmap.height;
  image.bitsPerPixel = bitmap.bitsPerPixel;
  image.argb = std::move(bitmap.argb);
  return image;
}

}  // namespace

std::vector<IconImage> ReadIconGroup(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kDirectoryBytes) Fail("the directory is cut short");
  if (U16(bytes, 0) != 0 || U16(bytes, 2) != kTypeIcon) Fail("not an icon directory");
  const std::size_t count = U16(bytes, 4);
  if (count == 0) Fail("no images");
  if (bytes.size() < kDirectoryBytes + count * kEntryBytes) Fail("the directory entries are cut short");
  std::vector<IconImage> images;
  images.reserve(count);
  for (std::size_t i = 0; i < count; ++i) images.push_back(ReadImage(bytes, kDirectoryBytes + i * kEntryBytes, i));
  return images;
}

std::size_t ChooseIconImage(std::span<const IconImage> images, int wantedWidth, int wantedHeight,
                            int screenBitsPerPixel) {
  const auto distance = [&](const IconImage& image) {
    return std::make_tuple(std::abs(image.width - wantedWidth), std::abs(image.height - wantedHeight),
                           std::abs(image.bitsPerPixel - screenBitsPerPixel));
  };
  // Of equally near images the later wins: in a group stored largest first,
  // as MAINICON is, the smaller of two equally near sizes (24 gives 16).
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < images.size(); ++i) {
    if (distance(images[i]) <= distance(images[chosen])) chosen = i;
  }
  return chosen;
}
