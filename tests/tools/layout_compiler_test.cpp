// The text form of a layout and its turning into a component stream.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "layout_parser.h"
#include "stream_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Covers each value kind, keywords in any case, spaces around the colon or none, a dotted property
// name, an integer with a plus sign and a whole object written on one line.
TEST(LayoutParserTest, ReadsObjectsPropertiesAndEveryValueKind) {
  const LayoutObject root = ParseLayout(
      "object Form1: TForm1\n"
      "  Left = 275\n"
      "  Font.Height = -21\n"
      "  Caption = 'It''s'\n"
      "  Hint = ''\n"
      "  OnClick = Button1Click\n"
      "  ParentFont = False\n"
      "  Visible = true\n"
      "  object Label1 : TLabel\n"
      "  end\n"
      "  OBJECT Edit1:TEdit TabOrder = +0 END\n"
      "end\n");
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TForm1");
  // Form1's seven properties come back in source order. The doubled quote in 'It''s' reads as a
  // single quote, and '' reads as the empty string.
  ASSERT_EQ(root.properties.size(), 7u);
  const LayoutValue expected[] = {275, -21, std::string("It's"), std::string(), LayoutIdent{"Button1Click"}, false, true};
  for (std::size_t i = 0; i < root.properties.size(); ++i) EXPECT_EQ(root.properties[i].value, expected[i]) << i;
  EXPECT_EQ(root.properties[1].name, "Font.Height");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].className, "TLabel");
  EXPECT_TRUE(root.children[0].properties.empty());
  EXPECT_EQ(root.children[1].name, "Edit1");
  ASSERT_EQ(root.children[1].properties.size(), 1u);
  // Edit1's TabOrder = +0 parses as the integer 0.
  EXPECT_EQ(root.children[1].properties[0].value, LayoutValue(0));
}

TEST(LayoutParserTest, RejectsBadTextNamingTheLine) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "line 1: expected \"object\""},
      {"object A: TA\n", "line 2: missing \"end\" of object A"},
      {"object A TA\nend", "line 1: expected ':' after the component name"},
      {"object A:\nend", "line 2: expected a class name"},
      {"object A: TA\n  X 1\nend", "line 2: expected '=' after property X"},
      {"object A: TA\n  X =\nend", "line 3: expected a value"},
      {"object A: TA\n  X = 'open\nend", "line 2: a string is not closed on its line"},
      {"object A: TA\n  X = 32768\nend", "line 2: integer 32768 outside -32768..32767"},
      {"object A: TA\n  X = -32769\nend", "line 2: integer -32769 outside"},
      {"object A: TA\n  X = 99999999999\nend", "line 2: integer 99999999999 outside"},
      {"object A: TA\n  X = 12abc\nend", "line 2: a number must not run into a name"},
      {"object A: TA\n  X = -\nend", "line 2: a sign must be followed by digits"},
      {"object A: TA\n  X = a.b\nend", "line 2: malformed identifier a.b"},
      {"object A: TA\n  X. = 1\nend", "line 2: malformed property name"},
      {"object A: TA\n  X..Y = 1\nend", "line 2: malformed property name"},
      {"object A.B: TA\nend", "line 1: malformed component name \"A.B\""},
      {"object A: TA\n  X = 1 # note\nend", "line 2: unexpected character '#'"},
      {"object A: TA\n  object B: TB end\n  X = 1\nend", "line 3: property after a nested object in A"},
      {"object A: TA\nend\nend", "line 3: text after the end of the root object"},
      {"object A: TA\n  X = '" + std::string(256, 'a') + "'\nend", "line 2: string longer than 255 bytes"},
      {"object A: TA\n  X = '\xD0'\nend", "line 2: string is not valid UTF-8"},
      {"object A: TA\n  X = '\xC0\xAF'\nend", "line 2: string is not valid UTF-8"},  // overlong
      {"object A: TA\n  X = '\xED\xA0\x80'\nend", "line 2: string is not valid UTF-8"},  // a surrogate
      {"object " + std::string(256, 'a') + ": TA\nend", "line 1: component name longer than 255 bytes"},
  };
  // A case passes only when ParseLayout throws a LayoutError whose message begins with the
  // expected text. rfind at position 0 tests for that prefix, which lets two of the integer cases
  // leave out the range.
  for (const auto& c : cases) {
    try {
      ParseLayout(c.text);
      ADD_FAILURE() << c.text << ": parsed without error";
    } catch (const LayoutError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.text << " gave: " << error.what();
    }
  }
}

// Builds a root of class C named n that holds only the property P, so the streams in each case
// differ only in P's tag and value bytes.
Bytes StreamWithOneProperty(LayoutValue value) {
  LayoutObject root{"C", "n", {{"P", std::move(value)}}, {}};
  return WriteComponentStream(root);
}

// Integers from -128 to 127 take tag 2 and one byte; the rest of the 16-bit range takes tag 3 and
// two little-endian bytes. For example, 275 is 0x0113, written as 0x13 0x01, and -21 is the single
// byte 0xEB.
TEST(StreamWriterTest, IntegersTakeTheSmallestForm) {
  const struct {
    std::int32_t number;
    Bytes value;  // tag and value bytes
  } cases[] = {
      {0, {2, 0x00}},          {127, {2, 0x7F}},         {-128, {2, 0x80}},       {-21, {2, 0xEB}},
      {128, {3, 0x80, 0x00}},  {-129, {3, 0x7F, 0xFF}},  {240, {3, 0xF0, 0x00}},  {275, {3, 0x13, 0x01}},
      {32767, {3, 0xFF, 0x7F}}, {-32768, {3, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    // The fixed prefix: the TPF0 signature, then the class C, the name n and the property name P,
    // each preceded by its length byte.
    Bytes expected = {'T', 'P', 'F', '0', 1, 'C', 1, 'n', 1, 'P'};
    expected.insert(expected.end(), c.value.begin(), c.value.end());
    // One zero ends the properties and a second zero ends the list of children.
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(StreamWithOneProperty(c.number), expected) << c.number;
  }
  // The writer enforces the 16-bit range on its own, because a LayoutObject can be built without
  // going through the parser.
  EXPECT_THROW(StreamWithOneProperty(32768), LayoutError);
  EXPECT_THROW(StreamWithOneProperty(-32769), LayoutError);
}

// Per the expected bytes, strings take tag 6 and a length byte, identifiers tag 7, False tag 8 and
// True tag 9. The child follows its parent's properties-ending zero, and its empty name is written
// as a zero length.
TEST(StreamWriterTest, WritesStringsIdentifiersBooleansAndChildren) {
  LayoutObject root{"TR", "R", {{"S", std::string("О")}, {"I", LayoutIdent{"Go"}}, {"F", false}, {"T", true}},
                    {LayoutObject{"TA", "", {{"E", std::string()}}, {}}}};
  // The two-byte UTF-8 letter in S gets the length 2, a count of bytes.
  const Bytes expected = {'T', 'P', 'F', '0', 2, 'T', 'R', 1, 'R',              // root
                          1, 'S', 6, 2, 0xD0, 0x9E, 1, 'I', 7, 2, 'G', 'o',     // string, identifier
                          1, 'F', 8, 1, 'T', 9, 0,                              // booleans, end of properties
                          2, 'T', 'A', 0, 1, 'E', 6, 0, 0, 0,                   // unnamed child, empty string
                          0};
  EXPECT_EQ(WriteComponentStream(root), expected);
}

// The limits come from the one-byte lengths: a class name or string of 256 bytes cannot be
// counted. An empty identifier is also refused.
TEST(StreamWriterTest, RejectsWhatTheStreamCannotCarry) {
  EXPECT_THROW(WriteComponentStream(LayoutObject{"", "n", {}, {}}), LayoutError);                // no class
  EXPECT_THROW(WriteComponentStream(LayoutObject{std::string(256, 'C'), "n", {}, {}}), LayoutError);
  EXPECT_THROW(StreamWithOneProperty(std::string(256, 's')), LayoutError);
  EXPECT_THROW(StreamWithOneProperty(LayoutIdent{""}), LayoutError);
}

// The tool itself: a clear message naming file and line, and exit code 1.
class LayoutCompilerToolTest : public ::testing::Test {
 protected:
  // The directory name carries the process id, so suites running at the same time do not share
  // files. TearDown removes the directory and everything in it.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("layout_compiler_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int Run(const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, before the tool
    // opens the file.
    std::ofstream(dir_ / "in.layout", std::ios::binary) << text;
    // The shell runs the tool with its stderr sent to err.txt, so the tool's messages can be
    // checked.
    const std::string command = std::string(LAYOUT_COMPILER_PATH) + " " + (dir_ / "in.layout").string() + " " +
                                (dir_ / "out.stream").string() + " 2> " + (dir_ / "err.txt").string();
    const int status = std::system(command.c_str());
    // An exit by signal gives -1, so it can never pass as 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A missing file gives the empty string, since the failed stream yields no characters.
  std::string Read(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path dir_;
};

TEST_F(LayoutCompilerToolTest, WritesTheStream) {
  ASSERT_EQ(Run("object A: TA\n  X = 1\nend\n"), 0);
  // The length 15 keeps the embedded zeros in the string. The literal is split after \x01 so that
  // A is not read as a further hex digit. The bytes are TPF0, class TA, name A, property X with
  // tag 2 and value 1, then the two closing zeros.
  EXPECT_EQ(Read("out.stream"), std::string("TPF0\x02TA\x01" "A\x01X\x02\x01\0\0", 15));
  EXPECT_EQ(Read("err.txt"), "");
}

TEST_F(LayoutCompilerToolTest, FailsWithAMessageAndNoOutput) {
  EXPECT_EQ(Run("object A: TA\n  X = 1\n  Y = 'open\nend\n"), 1);
  EXPECT_NE(Read("err.txt").find("in.layout: line 3: a string is not closed on its line"), std::string::npos)
      << Read("err.txt");
  // Parsing fails before anything is written, so no output file appears.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.stream"));
}

}  // namespace
