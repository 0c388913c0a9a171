/*
 * Checks NormalizeLineBreaks against a table of inputs. CR, LF, CR LF and LF CR each collapse to
 * one LF, while two like characters in a row, such as CR CR or LF LF, stay two breaks.
 */
#include "components/dialogs/error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
  // The input is printed on failure because its control characters would otherwise not show which
  // case broke.
  for (const BreakCase& c : cases) {
    EXPECT_EQ(NormalizeLineBreaks(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

}  // namespace
