#include "components/text/utf_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf16Case {
  std::u16string input;
  std::string expected;
};

TEST(UTF16ToUTF8, ConvertsAndReplacesUnpairedSurrogates) {
  const Utf16Case cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},  // a pair: U+1F600
      {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},  // the last pair: U+10FFFF
      {{0xD800, u'a'}, "?a"},                  // high surrogate without its low one
      {{0xDC00}, "?"},                         // a low surrogate alone
      {{u'a', 0xDC00, 0xD800, 0xDC00}, "a?\xF0\x90\x80\x80"},
      {{0xD800, 0xD800, 0xDC00}, "?\xF0\x90\x80\x80"},  // the second high one pairs
      {{u'a', 0xD800}, "a"},                            // a high surrogate at the end is dropped
      {{0xDC00, 0xD800}, "?"},
  };
  for (const Utf16Case& c : cases) {
    EXPECT_EQ(UTF16ToUTF8(c.input), c.expected) << testing::PrintToString(c.expected);
  }
}

struct Utf8Case {
  std::string input;
  std::u16string expected;
};

TEST(UTF8ToUTF16, ConvertsWellFormedText) {
  const Utf8Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
      {"\xD0\x9A\xD1\x83\xD0\xB1", u"\u041A\u0443\u0431"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(UTF8ToUTF16(c.input), c.expected) << c.input;
}

TEST(UTF8ToUTF16, EachMaximalIllFormedSubpartBecomesOneQuestionMark) {
  const Utf8Case cases[] = {
      {"\x80", u"?"},  // a stray continuation byte
      {std::string("a\x80\xBF") + "b", u"a??b"},
      {"\xC0\x80", u"??"},  // overlong NUL: C0 never begins a sequence
      {"\xC1\xBF", u"??"},
      {"\xE0\x80\x80", u"???"},  // overlong three-byte form
      {"\xE0\x9F\xBF", u"???"},
      {"\xED\xA0\x80", u"???"},       // an encoded surrogate
      {"\xF0\x8F\xBF\xBF", u"????"},  // overlong four-byte form
      {"\xF4\x90\x80\x80", u"????"},  // above U+10FFFF
      {"\xF5\x80\x80\x80", u"????"},
      {"\xF8", u"?"},
      {std::string("\xFF") + "a", u"?a"},
      {std::string("\xE2\x82") + "A", u"?A"},  // a good start broken off counts once
      {std::string("\xE2") + "A", u"?A"},
      {std::string("\xF0\x9F\x98") + "A", u"?A"},
      {"\xC3\xC3\xA9", u"?\u00E9"},
      {"a\xC0", u"a?"},  // no well-formed start: not a cut-short sequence
      {"a\xF5", u"a?"},
      {"a\xE0\x80", u"a??"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(UTF8ToUTF16(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

TEST(UTF8ToUTF16, AWellFormedStartCutShortByTheEndEndsTheConversion) {
  const Utf8Case cases[] = {
      {"\xC3", u""},
      {"a\xC3", u"a"},
      {"a\xE2\x82", u"a"},
      {"a\xF0\x9F\x98", u"a"},
      {"\xE2", u""},
      {"\x80\xE2\x82", u"?"},
      {"\xC3\xA9\xF4\x8F\xBF", u"\u00E9"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(UTF8ToUTF16(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

TEST(UTFConversions, WellFormedTextSurvivesTheRoundTrip) {
  const std::string text = "x \"\xD0\xB0\xD0\xB1\xD0\xB2\" 100% \xE2\x82\xAC \xF0\x9F\x98\x80\r\r.";
  EXPECT_EQ(UTF16ToUTF8(UTF8ToUTF16(text)), text);
}

struct ScanCase {
  std::string input;
  std::ptrdiff_t expected;
};

TEST(FindInvalidUTF8Character, FindsOnlyLeadBytesWithoutTheirContinuationBytes) {
  const ScanCase cases[] = {
      {"", -1},
      {"abc", -1},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", -1},
      {"\x80", -1},  // stray continuation bytes pass
      {"a\xBF\xBF", -1},
      {"\xF8", -1},  // so do 0xF8 to 0xFF
      {"\xFF\xFE", -1},
      {"\xC0\x80", -1},  // overlong forms pass
      {"\xE0\x80\x80", -1},
      {"\xED\xA0\x80", -1},      // encoded surrogates pass
      {"\xF4\x90\x80\x80", -1},  // only the form is checked
      {"\xF7\xBF\xBF\xBF", -1},
      {"\xC3", 0},  // cut short by the end
      {"ab\xC3", 2},
      {"\xE2\x82", 0},
      {"x\xF0\x9F\x98", 1},
      {"\xC3\xA9\xE2", 2},
      {std::string("\xC3") + "A", 0},  // followed by a byte that is no continuation
      {std::string("\xE2\x82") + "A", 0},
      {"\xC3\xC3\xA9", 0},
      {"ok \xF0\x9F\x98\x80 \xCF\xF0\xE8", 8},  // windows-1251 text after good UTF-8
  };
  for (const ScanCase& c : cases) {
    EXPECT_EQ(FindInvalidUTF8Character(c.input), c.expected) << testing::PrintToString(c.input);
  }
}

}  // namespace
