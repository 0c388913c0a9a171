#include "components/dialogs/error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::string path;
  std::string expected;
};

TEST(ExtractFileNameOnly, DropsTheFolderAndTheLastExtension) {
  const NameCase cases[] = {
      {"/opt/tools/calc.beta.exe", "calc.beta"},
      {"/opt/tools/calc.beta", "calc"},
      {"/opt/tools/calc", "calc"},
      {"/opt/tools/.exe", ""},  // the only "." is the first byte
      {"/home/u/.hidden.cfg", ".hidden"},
      {"/home/u/name.", "name"},
      {"calc.exe", "calc"},   // no folder
      {"/a.b/calc", "calc"},  // a "." in a folder does not count
      {"/opt/tools/", ""},
      {"", ""},
      // Here "/" alone separates folders: backslash and colon are name bytes.
      {"C:\\Tools\\calc.beta.exe", "C:\\Tools\\calc.beta"},
      {"/opt/c:d\\e.f", "c:d\\e"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ExtractFileNameOnly(c.path), c.expected) << c.path;
}

struct TitleCase {
  std::string path;
  const char* codeSet;
  std::string expected;
};

TEST(TitleFromExecutablePath, CutsConvertsAndExtracts) {
  const std::string folder = "/" + std::string(246, 'd') + "/";  // 248 bytes
  const TitleCase cases[] = {
      {"/usr/bin/cube-volume", "UTF-8", "cube-volume"},
      {folder + "abcdefg", "UTF-8", "abcdefg"},     // exactly 255 bytes
      {folder + "abcdefgh.x", "UTF-8", "abcdefg"},  // cut to 255 bytes first
      {"/opt/\xD0\x9A\xD1\x83\xD0\xB1.exe", "UTF-8", "\xD0\x9A\xD1\x83\xD0\xB1"},
      {"/opt/\xCA\xF3\xE1.exe", "UTF-8", "\xCA\xF3\xE1"},  // UTF-8 set: bytes as they are
      {"/opt/\xCA\xF3\xE1.exe", "CP1251", "\xD0\x9A\xD1\x83\xD0\xB1"},
      // A name in UTF-8 stays as it is in any locale; only another converts.
      {"/opt/\xD0\x9A\xD1\x83\xD0\xB1", "ANSI_X3.4-1968", "\xD0\x9A\xD1\x83\xD0\xB1"},
      {"/opt/\xD0\x9A\xD1\x83\xD0\xB1", "CP1251", "\xD0\x9A\xD1\x83\xD0\xB1"},
      {"/opt/caf\xE9", "ISO-8859-1", "caf\xC3\xA9"},
      // A UTF-8 path that the cut splits is still taken as UTF-8, not converted.
      {folder + "abcdef\xD0\x9A", "ISO-8859-1", "abcdef\xD0"},
      {"/opt/calc.exe", "CP1251", "calc"},
      {"", "UTF-8", ""},
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(TitleFromExecutablePath(c.path, c.codeSet), c.expected) << c.path;
  }
}

TEST(ExecutableTitle, IsTheNameOfThisTestProgram) {
  ASSERT_FALSE(ExecutablePath().empty());
  EXPECT_EQ(ExecutablePath().front(), '/');
  EXPECT_EQ(ExecutableTitle(), "dialogs_content_test");
}

}  // namespace
