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

}  // namespace
