#include "components/dialogs/error_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr const char* kAdvice =
    "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";

TEST(ErrorDialogText, IsTheMessageThenTheAdviceSeparatedByCarriageReturnsOnly) {
  EXPECT_EQ(ErrorDialogText("\"abc\" is an invalid float", "UTF-8"),
            "\"abc\" is an invalid float.\r\r"
            "Press OK to ignore and risk data corruption.\r"
            "Press Cancel to kill the program.");
  EXPECT_EQ(ErrorDialogText("", "UTF-8"), kAdvice);  // begins with the two CRs
}

struct MessageCase {
  std::string message;
  const char* codeSet;
  std::string shown;
};

TEST(ErrorDialogMessage, AppendsAFullStopAndConvertsTextThatIsNotUTF8) {
  const MessageCase cases[] = {
      {"Floating point overflow", "UTF-8", "Floating point overflow."},
      {"\"\" is an invalid float", "UTF-8", "\"\" is an invalid float."},
      {"ends.", "UTF-8", "ends."},  // no second full stop
      {"..", "UTF-8", ".."},
      {"", "UTF-8", ""},  // nothing to end
      {" ", "UTF-8", " ."},
      {"\"100%\" is an invalid float", "UTF-8", "\"100%\" is an invalid float."},
      {"%s%d%%", "UTF-8", "%s%d%%."},  // "%" is never a format here
      {"\"\xD0\xBA\xD1\x83\xD0\xB1\"", "CP1251",
       "\"\xD0\xBA\xD1\x83\xD0\xB1\"."},  // valid: unchanged
      {"\"\xEA\xF3\xE1\" is an invalid float", "CP1251",
       "\"\xD0\xBA\xD1\x83\xD0\xB1\" is an invalid float."},  // windows-1251 bytes
      {"bad \xC3", "UTF-8", "bad \xEF\xBF\xBD."},
      {"\xC3.", "UTF-8", "\xEF\xBF\xBD."},         // converted first, then the test for "."
      {"\xC0\x80", "UTF-8", "\xC0\x80."},          // passes the lenient scan: unchanged
      {"\xE2\x80\xA6", "UTF-8", "\xE2\x80\xA6."},  // an ellipsis is not a full stop
  };
  for (const MessageCase& c : cases) {
    EXPECT_EQ(ErrorDialogMessage(c.message, c.codeSet), c.shown)
        << testing::PrintToString(c.message);
    EXPECT_EQ(ErrorDialogText(c.message, c.codeSet), c.shown + kAdvice);
  }
}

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

struct BreakCase {
  std::string input;
  std::string expected;
};

TEST(NormalizeLineBreaks, EachBreakOfAnyKindBecomesOneLineFeed) {
  const BreakCase cases[] = {
      {"", ""},
      {"ab", "ab"},
      {"a\rb", "a\nb"},
      {"a\nb", "a\nb"},
      {"a\r\nb", "a\nb"},
      {"a\n\rb", "a\nb"},
      {"a\r\rb", "a\n\nb"},  // two CRs are two breaks
      {"a\n\nb", "a\n\nb"},
      {"a\r\n\r\nb", "a\n\nb"},
      {"a\r\n\rb", "a\n\nb"},
      {"a\n\r\nb", "a\n\nb"},
      {"\r", "\n"},
      {"x.\r\rPress OK\rPress Cancel", "x.\n\nPress OK\nPress Cancel"},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(NormalizeLineBreaks(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

}  // namespace
