// The icon group MAINICON as linked into the program, the reading of icon
// groups with PNG and bitmap images, and the choice of an image for a size.
#include "components/icon_group.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "components/component_stream.h"  // EReadError
#include "resources/program_resources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Mask of the alpha byte in a 0xAARRGGBB pixel.
constexpr std::uint32_t kAlpha = 0xFF000000;

// Registers the program's table on every call, so the result does not depend on what another test
// last registered; an empty span is returned if MAINICON is absent.
std::span<const std::uint8_t> MainIcon() {
  RegisterResources(ProgramResources());
  return FindResource(ResourceType::GroupIcon, "MAINICON").value_or(std::span<const std::uint8_t>());
}

// Reads four bytes most significant first, the byte order PNG uses for its integers.
std::uint32_t BigEndian32(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
         static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

TEST(MainIconTest, HoldsSixImagesLargestFirst) {
  const std::vector<IconImage> images = ReadIconGroup(MainIcon());
  ASSERT_EQ(images.size(), 6u);
  const struct {
    int side;
    bool isPng;
    // Expected images are listed largest first, matching the order the group stores them in.
    std::size_t bytes;  // 0: a PNG, whose size depends on its encoder
  } expected[] = {
      {256, true, 0}, {128, false, 67624}, {64, false, 16936}, {48, false, 9640}, {32, false, 4264}, {16, false, 1128},
  };
  for (std::size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i + 1));
    EXPECT_EQ(images[i].width, expected[i].side);
    EXPECT_EQ(images[i].height, expected[i].side);
    EXPECT_EQ(images[i].bitsPerPixel, 32);
    EXPECT_EQ(images[i].isPng, expected[i].isPng);
    if (!expected[i].isPng) {
      EXPECT_EQ(images[i].data.size(), expected[i].bytes);
      // A decoded bitmap holds one ARGB value per pixel, e.g. 16 * 16 = 256 for the smallest.
      EXPECT_EQ(images[i].argb.size(), static_cast<std::size_t>(expected[i].side * expected[i].side));
    }
  }
}

TEST(MainIconTest, TheLargestImageIsA256PixelRgbaPng) {
  const std::vector<IconImage> images = ReadIconGroup(MainIcon());
  ASSERT_FALSE(images.empty());
  const std::span<const std::uint8_t> png = images[0].data;
  ASSERT_GT(png.size(), 33u);
  // The IHDR chunk follows the signature: length, "IHDR", width, height,
  // bit depth, colour type (6: RGBA).
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // Offsets follow from the 8-byte signature, the 4-byte chunk length and the 4-byte type at
  // 12..15: width at 16, height at 20, bit depth at 24, colour type at 25.
  EXPECT_EQ(BigEndian32(png, 16), 256u);
  EXPECT_EQ(BigEndian32(png, 20), 256u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 6);
  // The group directory gives the size as 0.
  const std::span<const std::uint8_t> group = MainIcon();
  // The directory header is 6 bytes, so bytes 6 and 7 are the first entry's width and height.
  EXPECT_EQ(group[6], 0);
  EXPECT_EQ(group[7], 0);
}

// The cube fills the middle and leaves the corners transparent.
TEST(MainIconTest, BitmapsAreTransparentAroundTheCube) {
  for (const IconImage& image : ReadIconGroup(MainIcon())) {
    if (image.isPng) continue;
    SCOPED_TRACE(image.width);
    // Row-major index into argb, top row first.
    const auto at = [&image](int x, int y) { return image.argb[static_cast<std::size_t>(y * image.width + x)]; };
    EXPECT_EQ(at(0, 0) & kAlpha, 0u);
    EXPECT_EQ(at(image.width - 1, image.height - 1) & kAlpha, 0u);
    // The centre pixel must be fully opaque, while both corners have zero alpha.
    EXPECT_EQ(at(image.width / 2, image.height / 2) & kAlpha, kAlpha);
  }
}

struct ChoiceCase {
  int wanted;
  int chosenSide;
};

// Ties go to the smaller side: 24 is 8 from both 16 and 32 and picks 16; sizes beyond the range
// clamp to the nearest end, so 1000 picks 256 and 1 picks 16.
TEST(MainIconTest, ChoosesTheNearestSizeAndTheSmallerOfTwoEquallyNear) {
  const std::vector<IconImage> images = ReadIconGroup(MainIcon());
  const ChoiceCase cases[] = {
      {16, 16}, {20, 16}, {24, 16},  // 24 lies as near to 32 as to 16
      {32, 32}, {40, 32},            // 40 lies as near to 48 as to 32
      {48, 48}, {56, 48}, {64, 64}, {96, 64}, {128, 128}, {192, 128}, {256, 256}, {1000, 256}, {1, 16},
  };
  for (const ChoiceCase& c : cases) {
    // Depth 32 matches every MAINICON image, so only the side decides.
    const std::size_t index = ChooseIconImage(images, c.wanted, c.wanted, 32);
    ASSERT_LT(index, images.size());
    EXPECT_EQ(images[index].width, c.chosenSide) << "wanted " << c.wanted;
  }
}

// Only size and depth are set; choosing an image looks at nothing else.
IconImage Fake(int width, int height, int bitsPerPixel) {
  IconImage image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bitsPerPixel;
  return image;
}

TEST(ChooseIconImageTest, WidthThenHeightThenDepth) {
  // Indices 0 to 3 are referred to by the chosen column below.
  const std::vector<IconImage> images = {Fake(32, 16, 32), Fake(32, 32, 8), Fake(32, 32, 32), Fake(16, 32, 32)};
  const struct {
    int width, height, depth;
    std::size_t chosen;
  } cases[] = {
      {32, 32, 32, 2},  // width ties among 0..2, height among 1..2, depth decides
      {32, 32, 8, 1},
      {32, 16, 8, 0},   // the height outweighs the depth
      {16, 16, 32, 3},  // the width outweighs the height
      {30, 32, 24, 2},  // depth 24: 32 is nearer than 8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseIconImage(images, c.width, c.height, c.depth), c.chosen)
        << c.width << "x" << c.height << "x" << c.depth;
  }
  // A lone image is chosen however far its size is from the one wanted.
  EXPECT_EQ(ChooseIconImage(std::vector<IconImage>{Fake(48, 48, 32)}, 16, 16, 32), 0u);
}

// A small group built byte by byte: a directory, then images.
class GroupBuilder {
 public:
  // entryWidth and entryHeight are the directory's one-byte sizes; 0 there is read as 256, as the
  // PNG test shows.
  void Add(std::uint8_t entryWidth, std::uint8_t entryHeight, std::uint16_t bitCount, Bytes data) {
    entries_.push_back({entryWidth, entryHeight, bitCount, std::move(data)});
  }

  // Header: reserved 0, type 1, then the count in its low byte only, so fewer than 256 entries
  // fit; image data starts after 6 + 16 bytes per entry, e.g. 22 for one entry.
  Bytes Build() const {
    Bytes out = {0, 0, 1, 0, static_cast<std::uint8_t>(entries_.size()), 0};
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries_.size());
    for (const Entry& e : entries_) {
      // Width, height, colour count 0, reserved 0 and planes 1 make 6 bytes; with bit count, size
      // and offset the entry is 16 bytes.
      out.insert(out.end(), {e.width, e.height, 0, 0, 1, 0});
      Put16(out, e.bitCount);
      Put32(out, static_cast<std::uint32_t>(e.data.size()));
      Put32(out, offset);
      offset += static_cast<std::uint32_t>(e.data.size());
    }
    // Image data follows all entries, in entry order, matching the offsets written above.
    for (const Entry& e : entries_) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
  }

  // Both helpers write little-endian, as the group format stores its integers.
  static void Put16(Bytes& out, std::uint16_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  static void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
  }

 private:
  struct Entry {
    std::uint8_t width, height;
    std::uint16_t bitCount;
    Bytes data;
  };
  std::vector<Entry> entries_;
};

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A 2x2 bitmap with mask. pixels: top row first, as 0xAARRGGBB; maskBits:
// top row first, two bits per row, 1 = transparent.
Bytes Bitmap2x2(int bitsPerPixel, const std::uint32_t (&pixels)[4], const int (&maskBits)[4]) {
  // The 40-byte info header puts size at 0, width at 4, height at 8, planes at 12, bit count at 14
  // and compression at 16, the offsets WithBitmapField patches.
  Bytes out;
  GroupBuilder::Put32(out, 40);
  GroupBuilder::Put32(out, 2);
  GroupBuilder::Put32(out, 4);  // height doubled
  GroupBuilder::Put16(out, 1);
  GroupBuilder::Put16(out, static_cast<std::uint16_t>(bitsPerPixel));
  for (int i = 0; i < 6; ++i) GroupBuilder::Put32(out, 0);
  // Colour rows are written bottom row first, as bitmaps store them.
  for (int y = 1; y >= 0; --y) {  // bottom-up
    Bytes row;
    for (int x = 0; x < 2; ++x) {
      const std::uint32_t p = pixels[y * 2 + x];
      // Each pixel goes out as blue, green, red, plus alpha only at 32 bits.
      row.insert(row.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16)});
      if (bitsPerPixel == 32) row.push_back(std::uint8_t(p >> 24));
    }
    // At 24 bits a row is 6 bytes and is padded to 8; at 32 bits it is already 8.
    row.resize(8, 0);  // padded to 32 bits
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = 1; y >= 0; --y) {
    // The mask has one bit per pixel, leftmost in the top bit, padded to 4 bytes; a 32-bit bitmap
    // thus totals 40 + 16 + 8 = 64 bytes.
    const auto bits = static_cast<std::uint8_t>(maskBits[y * 2] << 7 | maskBits[y * 2 + 1] << 6);
    out.insert(out.end(), {bits, 0, 0, 0});
  }
  return out;
}

TEST(IconBitmapTest, ColourRowsAreReadBottomUpIntoTopRowFirst) {
  GroupBuilder group;
  // Pixels are given top row first and must come back in that same order after the bottom-up
  // storage.
  group.Add(2, 2, 32, Bitmap2x2(32, {0xFF102030, 0x80405060, 0x01708090, 0xFFA0B0C0}, {0, 0, 0, 0}));
  const std::vector<IconImage> images = ReadIconGroup(group.Build());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(images[0].isPng);
  EXPECT_EQ(images[0].argb, (std::vector<std::uint32_t>{0xFF102030, 0x80405060, 0x01708090, 0xFFA0B0C0}));
}

// With no alpha of its own, a pixel whose mask bit is 0 becomes opaque and one whose bit is 1
// stays transparent; a 32-bit image with any nonzero alpha keeps its alpha and the mask is
// ignored.
TEST(IconBitmapTest, TheMaskGivesAlphaOnlyToImagesWithoutAlpha) {
  const std::uint32_t noAlpha[4] = {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0};
  const int mask[4] = {1, 0, 0, 1};
  const std::vector<std::uint32_t> masked = {0x00102030, 0xFF405060, 0xFF708090, 0x00A0B0C0};
  const struct {
    int bitsPerPixel;
    std::uint32_t pixels[4];
    std::vector<std::uint32_t> expected;
  } cases[] = {
      {24, {noAlpha[0], noAlpha[1], noAlpha[2], noAlpha[3]}, masked},
      {32, {noAlpha[0], noAlpha[1], noAlpha[2], noAlpha[3]}, masked},  // all alpha zero: none of its own
      {32, {0x80102030, 0x00405060, 0x00708090, 0x00A0B0C0}, {0x80102030, 0x00405060, 0x00708090, 0x00A0B0C0}},
  };
  for (const auto& c : cases) {
    GroupBuilder group;
    group.Add(2, 2, static_cast<std::uint16_t>(c.bitsPerPixel), Bitmap2x2(c.bitsPerPixel, c.pixels, mask));
    const std::vector<IconImage> images = ReadIconGroup(group.Build());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(images[0].argb, c.expected) << c.bitsPerPixel;
  }
}

TEST(IconGroupTest, PngOnlyWhereTheEntryGivesSizeZero) {
  Bytes png = kPngSignature;
  // Just the signature followed by zeros: the reader keeps PNG data without decoding it.
  png.resize(40, 0);
  const std::uint32_t pixels[4] = {};
  const int mask[4] = {};
  GroupBuilder group;
  group.Add(0, 0, 32, png);                          // PNG
  // Width byte 0 turns into 256 while the height byte 16 is kept.
  group.Add(0, 16, 32, png);                         // one size of 0 is enough
  group.Add(0, 0, 32, Bitmap2x2(32, pixels, mask));  // size 0 without the signature: a bitmap
  const std::vector<IconImage> images = ReadIconGroup(group.Build());
  ASSERT_EQ(images.size(), 3u);
  EXPECT_TRUE(images[0].isPng);
  EXPECT_EQ(images[0].width, 256);
  EXPECT_EQ(images[0].height, 256);
  EXPECT_EQ(images[0].data.size(), 40u);
  // PNG images get no decoded pixels.
  EXPECT_TRUE(images[1].argb.empty());
  EXPECT_TRUE(images[1].isPng);
  EXPECT_EQ(images[1].height, 16);
  EXPECT_FALSE(images[2].isPng);
  EXPECT_EQ(images[2].width, 2);

  // A PNG behind an entry with a size of its own is read as a bitmap, and
  // a PNG signature is no bitmap header.
  GroupBuilder sized;
  sized.Add(16, 16, 32, png);
  // The PNG signature's first four bytes do not form the 40 of an info header, so the header size
  // check fails.
  EXPECT_THROW(ReadIconGroup(sized.Build()), EReadError);
}

// Only a part of the message is checked, so the tests do not depend on its full wording.
void ExpectReadError(const Bytes& group, std::string_view messagePart, const std::string& trace) {
  try {
    ReadIconGroup(group);
    ADD_FAILURE() << trace << ": read without error";
  } catch (const EReadError& error) {
    EXPECT_NE(error.Message().find(messagePart), std::string::npos) << trace << ": " << error.Message();
  }
}

// Overwrites four little-endian bytes of the bitmap header at offset; writing 8 at 14 sets the bit
// count and leaves compression, whose low bytes it also covers, at 0.
Bytes WithBitmapField(std::size_t offset, std::uint32_t value) {
  const std::uint32_t pixels[4] = {};
  const int mask[4] = {};
  Bytes bitmap = Bitmap2x2(32, pixels, mask);
  for (int i = 0; i < 4; ++i) bitmap[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  GroupBuilder group;
  group.Add(2, 2, 32, bitmap);
  return group.Build();
}

TEST(IconGroupTest, DamagedGroupsFailWithTheirReason) {
  const struct {
    Bytes group;
    std::string_view reason;
  } cases[] = {
      {{0, 0, 1}, "directory is cut short"},
      {{0, 0, 2, 0, 1, 0}, "not an icon directory"},  // a cursor group
      {{1, 0, 1, 0, 1, 0}, "not an icon directory"},
      {{0, 0, 1, 0, 0, 0}, "no images"},
      {{0, 0, 1, 0, 1, 0, 16, 16}, "entries are cut short"},
      {WithBitmapField(4, 0), "width 0"},
      {WithBitmapField(4, 257), "width 257"},
      {WithBitmapField(4, 0xFFFFFFFE), "width -2"},
      {WithBitmapField(8, 3), "height 3"},
      {WithBitmapField(8, 1026), "height 1026"},
      {WithBitmapField(0, 12), "header size"},  // an old-style core header
      {WithBitmapField(0, 1000), "header size"},
      {WithBitmapField(14, 8), "8 bits per pixel"},
      {WithBitmapField(16, 3), "compressed"},
  };
  for (const auto& c : cases) ExpectReadError(c.group, c.reason, testing::PrintToString(c.reason));
}

// One entry puts its size at bytes 14..17 and its offset at 18..21; the cases wrap past 2^32 in
// offset or size, or run one byte past the 64 bytes at 22.
TEST(IconGroupTest, AnImageOutsideTheGroupFails) {
  const std::uint32_t pixels[4] = {};
  const int mask[4] = {};
  GroupBuilder builder;
  builder.Add(2, 2, 32, Bitmap2x2(32, pixels, mask));
  const Bytes group = builder.Build();
  const struct {
    std::uint32_t size, offset;
  } cases[] = {{64, 0xFFFFFFF0}, {0xFFFFFFF0, 22}, {65, 22}, {64, 23}};  // the image: 64 bytes at 22
  for (const auto& c : cases) {
    Bytes damaged = group;
    for (int i = 0; i < 4; ++i) {
      damaged[14 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.size >> (8 * i));
      damaged[18 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.offset >> (8 * i));
    }
    ExpectReadError(damaged, "outside the group", std::to_string(c.size) + "@" + std::to_string(c.offset));
  }
}

// Every prefix, including those that cut only the last image's mask, must fail rather than read
// short data.
TEST(IconGroupTest, EveryTruncationOfASmallGroupFails) {
  const std::uint32_t pixels[4] = {};
  const int mask[4] = {};
  GroupBuilder builder;
  builder.Add(2, 2, 32, Bitmap2x2(32, pixels, mask));
  builder.Add(2, 2, 24, Bitmap2x2(24, pixels, mask));
  const Bytes group = builder.Build();
  ASSERT_NO_THROW(ReadIconGroup(group));
  for (std::size_t length = 0; length < group.size(); ++length) {
    EXPECT_THROW(ReadIconGroup(Bytes(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(length))), EReadError)
        << length;
  }
}

// The entry's size shrinks with its data, so the directory stays consistent and only the bitmap
// itself is incomplete.
TEST(IconGroupTest, ABitmapCutShortInsideItsEntryFails) {
  const std::uint32_t pixels[4] = {};
  const int mask[4] = {};
  const Bytes bitmap = Bitmap2x2(32, pixels, mask);
  for (std::size_t length = 0; length < bitmap.size(); ++length) {
    GroupBuilder group;
    group.Add(2, 2, 32, Bytes(bitmap.begin(), bitmap.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_THROW(ReadIconGroup(group.Build()), EReadError) << length;
  }
}

}  // namespace
