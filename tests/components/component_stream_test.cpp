// The stored layout TFORM1 as compiled into the program, and the reading of
// component streams, sound and damaged.
#include "components/component_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "components/component_stream_format.h"
#include "resources/program_resources.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Registers the program's resources, then copies the RCData resource TFORM1; a missing resource
// gives an empty vector, so the callers' size and offset assertions fail on it.
Bytes Form1Stream() {
  RegisterResources(ProgramResources());
  const auto data = FindResource(ResourceType::RCData, "TFORM1");
  return data ? Bytes(data->begin(), data->end()) : Bytes();
}

// The bytes of a string literal, embedded zeros included.
template <std::size_t N>
Bytes Lit(const char (&text)[N]) {
  // N counts the array's terminating zero, so N - 1 keeps every written byte, embedded zeros
  // included, where strlen would stop at the first zero. Cases below split literals such as "\x01"
  // "C" because "\x01C" would be read as one hex escape.
  return Bytes(text, text + N - 1);
}

// One stored property of the layout with the tag its value must carry.
struct LayoutRow {
  std::string component;
  std::string className;
  std::string property;
  // Compared whole with the value the reader returns for this property.
  StreamValue value;
  // The tag byte expected in the raw stream right after the property name; it is checked on the
  // bytes, not through ReadComponentStream.
  StreamTag tag;
};

// Built once on first call and kept for the program's life. Rows follow stream order, root
// properties first and then each child's, so a row's index is its position among all properties.
// Integers in -128..127 carry Int8 and larger ones Int16: Left 11 fits Int8, Width 234 needs
// Int16.
const std::vector<LayoutRow>& Form1Table() {
  using T = StreamTag;
  static const std::vector<LayoutRow> rows = {
      {"Form1", "TForm1", "Left", 275, T::Int16},
      {"Form1", "TForm1", "Height", 240, T::Int16},  // above 127: 16-bit
      {"Form1", "TForm1", "Top", 250, T::Int16},
      {"Form1", "TForm1", "Width", 456, T::Int16},
      {"Form1", "TForm1", "Caption", std::string("Объем куба"), T::String},
      {"Form1", "TForm1", "ClientHeight", 240, T::Int16},
      {"Form1", "TForm1", "ClientWidth", 456, T::Int16},
      {"Form1", "TForm1", "LibVersion", std::string("0.9.30.4"), T::String},
      {"Label1", "TLabel", "Left", 11, T::Int8},
      {"Label1", "TLabel", "Height", 31, T::Int8},
      {"Label1", "TLabel", "Top", 32, T::Int8},
      {"Label1", "TLabel", "Width", 234, T::Int16},
      {"Label1", "TLabel", "Caption", std::string("Введите строну куба, см"), T::String},
      {"Label1", "TLabel", "Font.Height", -21, T::Int8},  // negative, 8-bit
      {"Label1", "TLabel", "ParentColor", false, T::False},
      {"Label1", "TLabel", "ParentFont", false, T::False},
      {"Edit1", "TEdit", "Left", 253, T::Int16},
      {"Edit1", "TEdit", "Height", 38, T::Int8},
      {"Edit1", "TEdit", "Top", 32, T::Int8},
      {"Edit1", "TEdit", "Width", 85, T::Int8},
      {"Edit1", "TEdit", "Font.Height", -21, T::Int8},
      {"Edit1", "TEdit", "ParentFont", false, T::False},
      {"Edit1", "TEdit", "TabOrder", 0, T::Int8},
      {"Button1", "TButton", "Left", 74, T::Int8},
      {"Button1", "TButton", "Height", 42, T::Int8},
      {"Button1", "TButton", "Top", 88, T::Int8},
      {"Button1", "TButton", "Width", 311, T::Int16},
      {"Button1", "TButton", "Caption", std::string("Вычислить объем куба, см3"), T::String},
      {"Button1", "TButton", "Font.Height", -21, T::Int8},
      {"Button1", "TButton", "OnClick", StreamIdent{"Button1Click"}, T::Ident},
      {"Button1", "TButton", "ParentFont", false, T::False},
      {"Button1", "TButton", "TabOrder", 1, T::Int8},
      {"Edit2", "TEdit", "Left", 184, T::Int16},
      {"Edit2", "TEdit", "Height", 38, T::Int8},
      {"Edit2", "TEdit", "Top", 144, T::Int16},
      {"Edit2", "TEdit", "Width", 102, T::Int8},
      {"Edit2", "TEdit", "Font.Height", -21, T::Int8},
      {"Edit2", "TEdit", "ParentFont", false, T::False},
      {"Edit2", "TEdit", "TabOrder", 2, T::Int8},
  };
  return rows;
}

// The offset of each property's tag byte, found by walking the stream in
// the table's order: a property name is its length byte and its bytes.
std::vector<std::size_t> TagOffsets(const Bytes& stream) {
  std::vector<std::size_t> offsets;
  std::size_t from = 0;
  // Searching on from the end of the last name found stops a later property, such as the second
  // Left, from matching an earlier one.
  for (const LayoutRow& row : Form1Table()) {
    // The length prefix makes the pattern stricter than the bare name: Height is sought as byte 6
    // and its letters, which the tail of ClientHeight does not match.
    Bytes name{static_cast<std::uint8_t>(row.property.size())};
    name.insert(name.end(), row.property.begin(), row.property.end());
    const auto at = std::search(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end(), name.begin(), name.end());
    // Any name not found gives an empty result, so callers' size assertions report it instead of
    // indexing past the end.
    if (at == stream.end()) return {};
    // The position just past the name is the tag byte and also where the next search starts.
    from = static_cast<std::size_t>(at - stream.begin()) + name.size();
    offsets.push_back(from);
  }
  return offsets;
}

// Pins the size that EveryTruncationFails walks through and the four signature bytes.
TEST(Form1StreamTest, Is600BytesWithTheSignature) {
  const Bytes stream = Form1Stream();
  ASSERT_EQ(stream.size(), 600u);
  EXPECT_EQ(std::string(stream.begin(), stream.begin() + 4), "TPF0");
}

// Reads the whole stream and flattens it, root first and then each child in order, into rows
// comparable with Form1Table.
TEST(Form1StreamTest, HoldsTheLayoutTableInStreamOrder) {
  const StreamComponent root = ReadComponentStream(Form1Stream());
  std::vector<LayoutRow> read;
  const auto collect = [&read](const StreamComponent& component) {
    for (const StreamProperty& p : component.properties) {
      // The tag column is left default and not compared here; the next test checks tags on the raw
      // bytes.
      read.push_back({component.name, component.className, p.name, p.value, StreamTag{}});
    }
  };
  collect(root);
  for (const StreamComponent& child : root.children) {
    // The layout is one level deep: a grandchild would shift every later flattened row.
    EXPECT_TRUE(child.children.empty()) << child.name;
    collect(child);
  }
  // Four children: Label1, Edit1, Button1 and Edit2.
  ASSERT_EQ(root.children.size(), 4u);
  ASSERT_EQ(read.size(), Form1Table().size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const LayoutRow& want = Form1Table()[i];
    // The trace numbers rows from 1, while the table index starts at 0.
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + want.component + "." + want.property);
    EXPECT_EQ(read[i].component, want.component);
    EXPECT_EQ(read[i].className, want.className);
    EXPECT_EQ(read[i].property, want.property);
    EXPECT_EQ(read[i].value, want.value);
  }
}

// Fixes the stored width of each value, not just the value read: the byte after each property name
// must equal the table's tag.
TEST(Form1StreamTest, EachValueCarriesTheSmallestTag) {
  const Bytes stream = Form1Stream();
  const std::vector<std::size_t> offsets = TagOffsets(stream);
  ASSERT_EQ(offsets.size(), Form1Table().size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(stream[offsets[i]], static_cast<std::uint8_t>(Form1Table()[i].tag)) << Form1Table()[i].property;
  }
}

TEST(Form1StreamTest, CaptionsAreStoredAsUtf8Bytes) {
  const Bytes stream = Form1Stream();
  const std::vector<std::size_t> offsets = TagOffsets(stream);
  ASSERT_EQ(offsets.size(), Form1Table().size());
  // After a String tag comes a length byte counting bytes, not letters: row 4's caption is nine
  // two-byte Cyrillic letters and one space, 9 × 2 + 1 = 19, while row 7's version string is eight
  // ASCII bytes.
  const struct {
    std::size_t row;  // 0-based row of the table
    std::size_t bytes;
  } captions[] = {{4, 19}, {12, 42}, {27, 45}, {7, 8}};
  // offsets[row] is the tag, so offsets[row] + 1 is the string's length byte.
  for (const auto& c : captions) EXPECT_EQ(stream[offsets[c.row] + 1], c.bytes) << c.row;
}

// Every value form, at the edges of its range.
TEST(ComponentStreamTest, ReadsEveryValueForm) {
  const struct {
    Bytes value;  // tag and value bytes
    StreamValue expected;
  } cases[] = {
      {Lit("\x02\x7f"), 127},
      {Lit("\x02\x80"), -128},
      {Lit("\x02\xff"), -1},
      {Lit("\x02\x00"), 0},
      {Lit("\x03\xff\x7f"), 32767},
      {Lit("\x03\x00\x80"), -32768},
      {Lit("\x03\x13\x01"), 275},
      {Lit("\x03\xeb\xff"), -21},  // a small number in the wide form is still read
      {Lit("\x06\x00"), std::string()},
      {Lit("\x06\x02\xd0\x9e"), std::string("О")},
      {Lit("\x07\x03" "abc"), StreamIdent{"abc"}},
      {Lit("\x08"), false},
      {Lit("\x09"), true},
  };
  // 16-bit values are low byte first: \x13\x01 gives 0x13 + 0x01 × 256 = 275, and \xeb\xff is
  // 0xffeb, which is -21 in two's complement.
  for (const auto& c : cases) {
    // Signature, class name C, component name n and property name P, each name as a length byte
    // and its bytes.
    Bytes stream = Lit("TPF0\x01" "C\x01" "n\x01" "P");
    stream.insert(stream.end(), c.value.begin(), c.value.end());
    // One zero ends the property list and the next ends the empty child list; without them the
    // read would run out.
    stream.insert(stream.end(), {0, 0});
    const StreamComponent root = ReadComponentStream(stream);
    ASSERT_EQ(root.properties.size(), 1u);
    EXPECT_EQ(root.properties[0].name, "P");
    EXPECT_EQ(root.properties[0].value, c.expected) << testing::PrintToString(c.value);
  }
}

// A component is class name, name, properties ended by a zero, then children ended by a zero. B's
// two zeros close its own lists, and the lone zero after them closes A's children.
TEST(ComponentStreamTest, ReadsNestedChildrenInOrder) {
  // Root R: TR with children A: TA (which holds B: TB) and C: TC.
  const Bytes stream = Lit("TPF0\x02TR\x01R\0"
                           "\x02TA\x01" "A\0" "\x02TB\x01" "B\0\0" "\0"
                           "\x02TC\x01" "C\0\0"
                           "\0");
  const StreamComponent root = ReadComponentStream(stream);
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "A");
  ASSERT_EQ(root.children[0].children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].className, "TB");
  EXPECT_EQ(root.children[1].name, "C");
  EXPECT_TRUE(root.children[1].children.empty());
}

// A zero-length component name is accepted, unlike a zero-length root class name, which fails as
// "empty class name".
TEST(ComponentStreamTest, AnUnnamedComponentIsRead) {
  const StreamComponent root = ReadComponentStream(Lit("TPF0\x01" "C\0\0\0"));
  EXPECT_EQ(root.className, "C");
  EXPECT_EQ(root.name, "");
}

// Passes only if an EReadError is thrown whose message contains messagePart; no exception adds a
// failure, and any other exception type escapes to gtest, which fails the test.
void ExpectReadError(const Bytes& stream, std::string_view messagePart, const std::string& trace) {
  try {
    ReadComponentStream(stream);
    ADD_FAILURE() << trace << ": read without error";
  } catch (const EReadError& error) {
    EXPECT_NE(error.Message().find(messagePart), std::string::npos) << trace << ": " << error.Message();
  }
}

// Tries every prefix from 0 to 599 bytes: those shorter than four lack the signature, and every
// longer one must fail by running out, so no prefix of the layout is itself a complete stream.
TEST(DamagedStreamTest, EveryTruncationFails) {
  const Bytes stream = Form1Stream();
  ASSERT_EQ(stream.size(), 600u);
  for (std::size_t length = 0; length < stream.size(); ++length) {
    const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
    ExpectReadError(cut, length < 4 ? "signature" : "ends", "length " + std::to_string(length));
  }
}

TEST(DamagedStreamTest, EveryUnknownTagFails) {
  const Bytes stream = Form1Stream();
  const std::vector<std::size_t> offsets = TagOffsets(stream);
  ASSERT_EQ(offsets.size(), Form1Table().size());
  // No value form shown uses these, and the message must carry the tag in decimal: 0x7f gives
  // "unknown value type 127".
  const std::uint8_t unknownTags[] = {0, 1, 4, 5, 10, 11, 0x7f, 0xff};
  for (std::size_t offset : offsets) {
    for (std::uint8_t tag : unknownTags) {
      Bytes damaged = stream;
      damaged[offset] = tag;
      ExpectReadError(damaged, "unknown value type " + std::to_string(tag),
                      "offset " + std::to_string(offset) + " tag " + std::to_string(tag));
    }
  }
}

// Each reason is part of the message saying where reading stopped. In "P\x09" the true value reads
// fine, but the stream ends where the next property name or the list's zero is due. In
// "TPF0\x01C\0\0" the property list is closed but the child list's zero is missing.
TEST(DamagedStreamTest, MalformedStreamsFailWithTheirReason) {
  const struct {
    Bytes stream;
    std::string_view reason;
  } cases[] = {
      {Lit(""), "signature"},
      {Lit("TPF"), "signature"},
      {Lit("TPF1\x01" "C\0\0\0"), "signature"},
      {Lit("tpf0\x01" "C\0\0\0"), "signature"},
      {Lit("TPF0\0\0\0\0"), "empty class name"},
      {Lit("TPF0\x01" "C\0\0\0\0"), "1 bytes follow the end"},  // trailing bytes
      {Lit("TPF0\x01" "C\0\0\0" "xy"), "2 bytes follow the end"},
      {Lit("TPF0\x05" "C"), "inside a class name"},  // a length beyond the end
      {Lit("TPF0\x01" "C\x03" "n"), "inside a component name"},
      {Lit("TPF0\x01" "C\0\x04" "P"), "inside a property name"},
      {Lit("TPF0\x01" "C\0\x01" "P"), "before a value"},
      {Lit("TPF0\x01" "C\0\x01" "P\x02"), "before an 8-bit integer"},
      {Lit("TPF0\x01" "C\0\x01" "P\x03\x01"), "inside a 16-bit integer"},
      {Lit("TPF0\x01" "C\0\x01" "P\x06\x05" "ab"), "inside a string"},
      {Lit("TPF0\x01" "C\0\x01" "P\x07\x05" "ab"), "inside an identifier"},
      {Lit("TPF0\x01" "C\0\x01" "P\x09"), "end of a property list"},
      {Lit("TPF0\x01" "C\0\0"), "end of a child list"},
      {Lit("TPF0\x01" "C\0\x01" "P\x05\0\0"), "unknown value type 5 of property \"P\""},
  };
  for (const auto& c : cases) ExpectReadError(c.stream, c.reason, testing::PrintToString(c.stream));
}

// Each copy is a class C with no name and no properties whose child list is never closed, so the
// next copy becomes its child: 100000 copies ask for 100000 levels, and the read must stop with a
// nesting error.
TEST(DamagedStreamTest, DeepNestingFailsInsteadOfExhaustingTheStack) {
  std::string text = "TPF0";
  constexpr int kDepth = 100000;
  // The length 4 is needed because the literal holds zeros, where the char* constructor would
  // stop.
  for (int i = 0; i < kDepth; ++i) text += std::string("\x01" "C\0\0", 4);  // class C, no name, no properties
  ExpectReadError(Bytes(text.begin(), text.end()), "nested deeper", "deep nesting");
}

}  // namespace
