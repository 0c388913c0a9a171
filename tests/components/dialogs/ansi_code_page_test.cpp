/*
 * Tests three code-set helpers: ReadEnvironmentCodeSet with LC_ALL set through ScopedLcAll,
 * IsUTF8CodeSet on several spellings, and AnsiToUTF8 on single-byte sets and on UTF-8 input, where
 * invalid bytes become U+FFFD.
 */
#include "components/text/ansi_code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets LC_ALL for one test and puts the old value back.
class ScopedLcAll {
 public:
  explicit ScopedLcAll(const char* value) {
    // The old value is copied into a string because setenv may change the storage that getenv's
    // pointer refers to.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLcAll() {
    // A variable that did not exist before is removed with unsetenv rather than left set.
    if (old_) {
      setenv("LC_ALL", old_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(ReadEnvironmentCodeSet, ReadsTheCharacterSetOfTheNamedLocale) {
  {
    ScopedLcAll lcAll("C.UTF-8");
    EXPECT_TRUE(IsUTF8CodeSet(ReadEnvironmentCodeSet()));
  }
  {
    ScopedLcAll lcAll("C");
    EXPECT_EQ(ReadEnvironmentCodeSet(), "ANSI_X3.4-1968");
  }
  {
    // A locale that is not installed falls back to the C locale's set.
    ScopedLcAll lcAll("xx_NOWHERE.UTF-8");  // not installed: the C locale's set
    EXPECT_EQ(ReadEnvironmentCodeSet(), "ANSI_X3.4-1968");
  }
}

TEST(IsUTF8CodeSet, KnowsTheSpellingsOfUTF8) {
  EXPECT_TRUE(IsUTF8CodeSet("UTF-8"));
  EXPECT_TRUE(IsUTF8CodeSet("utf8"));
  EXPECT_TRUE(IsUTF8CodeSet("Utf_8"));
  EXPECT_FALSE(IsUTF8CodeSet("ISO-8859-1"));
  EXPECT_FALSE(IsUTF8CodeSet("UTF-16"));
  EXPECT_FALSE(IsUTF8CodeSet(""));
}

struct AnsiCase {
  const char* codeSet;
  std::string input;
  std::string expected;
};

// The UTF-8 bytes of U+FFFD, the replacement character.
constexpr const char* kFFFD = "\xEF\xBF\xBD";

TEST(AnsiToUTF8, ConvertsFromTheCharacterSet) {
  const AnsiCase cases[] = {
      {"UTF-8", "abc", "abc"},
      {"UTF-8", "\xD0\xBA", "\xD0\xBA"},
      {"UTF-8", std::string("a\x80") + "b", std::string("a") + kFFFD + "b"},
      {"UTF-8", "\xC0\x80", std::string(kFFFD) + kFFFD},  // overlong: two subparts
      {"UTF-8", "x\xE2\x82", std::string("x") + kFFFD},   // cut short: one
      {"UTF-8", std::string("\xE2\x82") + "A\xC3", std::string(kFFFD) + "A" + kFFFD},
      {"CP1251", "\xCA\xF3\xE1", "\xD0\x9A\xD1\x83\xD0\xB1"},  // "Куб"
      {"CP1251", std::string("a\x98") + "b",
       std::string("a") + kFFFD + "b"},  // a byte CP1251 leaves unmapped
      {"ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
      {"KOI8-R", "\xEB\xD5\xC2", "\xD0\x9A\xD1\x83\xD0\xB1"},
      {"ANSI_X3.4-1968", "a\xE9z", std::string("a") + kFFFD + "z"},
      {"NO-SUCH-CODESET", "a\xE9z", std::string("a") + kFFFD + "z"},
      {"CP1251", "", ""},
  };
  for (const AnsiCase& c : cases) {
    EXPECT_EQ(AnsiToUTF8(c.input, c.codeSet), c.expected)
        << c.codeSet << " " << testing::PrintToString(c.input);
  }
}

TEST(AnsiToUTF8, ConvertsLongTextWhole) {
  // Each 0xE9 becomes the two bytes C3 A9, so the 5000-byte input must give 10000 bytes with none
  // dropped.
  const std::string input(5000, '\xE9');
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(AnsiToUTF8(input, "ISO-8859-1"), expected);
}

}  // namespace
