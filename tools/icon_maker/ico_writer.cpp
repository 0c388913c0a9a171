/*
 * Packs square images into the .ico layout. WriteIco first encodes every image, either as PNG or
 * as a bottom-up BGRA bitmap followed by its AND mask. It encodes first because each directory
 * entry must carry its image's byte size and file offset. It then writes the six-byte header, one
 * sixteen-byte entry per image, and the encoded bytes in the same order as the entries. Every
 * multi-byte field goes through the Put helpers, which write the low byte first.
 */
#include "ico_writer.h"

#include <QBuffer>
#include <QtEndian>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr int kBitmapHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr int kBitsPerPixel = 32;
// A one-byte field holds at most 255, so a side of 256 is stored as 0.
constexpr int kLargestSide = 256;  // written as 0 in the one-byte size fields

void PutU8(QByteArray& out, int value) { out.append(static_cast<char>(value & 0xFF)); }

void PutU16(QByteArray& out, std::uint16_t value) {
  PutU8(out, value & 0xFF);
  PutU8(out, value >> 8);
}

// Writes the low half first, so 0x00000113 becomes 13 01 00 00.
void PutU32(QByteArray& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

QByteArray EncodePng(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) throw std::runtime_error("cannot encode PNG");
  return png;
}

// Rows of the AND mask are padded to 32 bits.
int MaskRowBytes(int width) { return (width + 31) / 32 * 4; }

// BITMAPINFOHEADER with the height doubled (colour rows, then mask rows),
// BGRA rows bottom-up, then the mask: a set bit marks a transparent pixel.
QByteArray EncodeBitmapWithMask(const QImage& picture) {
  // Only the width is read, because the picture is square.
  const int side = picture.width();
  QByteArray out;
  PutU32(out, kBitmapHeaderBytes);
  PutU32(out, static_cast<std::uint32_t>(side));
  PutU32(out, static_cast<std::uint32_t>(side * 2));
  PutU16(out, 1);  // planes
  PutU16(out, kBitsPerPixel);
  PutU32(out, 0);  // BI_RGB
  PutU32(out, static_cast<std::uint32_t>(side * side * 4));
  for (int unused = 0; unused < 4; ++unused) PutU32(out, 0);  // resolution, palette
  // Rows are written from the last one up, since the bitmap stores its bottom row first.
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      PutU8(out, qBlue(pixel));
      PutU8(out, qGreen(pixel));
      PutU8(out, qRed(pixel));
      PutU8(out, qAlpha(pixel));
    }
  }
  for (int y = side - 1; y >= 0; --y) {
    QByteArray row(MaskRowBytes(side), '\0');
    for (int x = 0; x < side; ++x) {
      // Bit 7 of each byte is its leftmost pixel, so x = 10 sets 0x20 in byte 1. Each mask row
      // takes 4 bytes at width 16 and 8 bytes at width 48.
      if (qAlpha(picture.pixel(x, y)) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray WriteIco(const std::vector<IcoImage>& images) {
  std::vector<QByteArray> encoded;
  for (const IcoImage& image : images) {
    encoded.push_back(image.asPng ? EncodePng(image.picture) : EncodeBitmapWithMask(image.picture));
  }
  QByteArray out;
  PutU16(out, 0);  // reserved
  PutU16(out, kTypeIcon);
  PutU16(out, static_cast<std::uint16_t>(images.size()));
  // The first image starts after the header and all the entries: with six images, at 6 + 16 * 6 =
  // 102.
  std::uint32_t offset = kDirectoryBytes + kEntryBytes * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = images[i].picture.width();
    PutU8(out, side == kLargestSide ? 0 : side);
    PutU8(out, side == kLargestSide ? 0 : side);
    PutU8(out, 0);  // no palette
    PutU8(out, 0);  // reserved
    PutU16(out, 1);  // planes
    PutU16(out, kBitsPerPixel);
    PutU32(out, static_cast<std::uint32_t>(encoded[i].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(encoded[i].size());
  }
  for (const QByteArray& bytes : encoded) out.append(bytes);
  return out;
}
