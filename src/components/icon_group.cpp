#include "components/icon_group.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "components/component_stream.h"  // EReadError
#include "icon_bitmap.h"

namespace {

// ICONDIR: reserved, type, count; then one ICONDIRENTRY per image.
constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint16_t kTypeIcon = 1;
// A size byte of 0 in an entry stands for 256 pixels.
constexpr int kZeroSizeMeans = 256;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void Fail(const std::string& what) { throw EReadError("Invalid icon group: " + what); }

std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint32_t>(U16(data, offset)) | static_cast<std::uint32_t>(U16(data, offset + 2)) << 16;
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
