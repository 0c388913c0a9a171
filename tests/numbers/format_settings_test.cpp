/*
 * Checks how InitInternational fills DefaultFormatSettings and SysLocale from the locale named by
 * LC_ALL, LC_NUMERIC and LANG, and how GetLocaleChar and GetLocaleStr turn one query's answer into
 * a byte or a string. The fixture saves the three variables and DefaultFormatSettings in SetUp and
 * puts them back in TearDown. It also reloads the program control word at both ends. Tests that
 * install CannedQuery fill the shared cannedAnswers table first and rely on TearDown's
 * SetLocaleQuery(nullptr) to drop it. Tests that need real locales call RequireLocale before
 * starting up under them.
 */
#include "numbers/format_settings.h"

#include <locale.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "numbers/exceptions.h"
#include "numbers/float_to_str.h"
#include "numbers/fpu.h"
#include "numbers/locale_info.h"
#include "numbers/str_to_float.h"

namespace {

constexpr const char* kEnvironmentVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// Keeps the process settings, the environment and the query as they were.
class FormatSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : kEnvironmentVariables) {
      // getenv gives null for an unset variable, so only set ones are saved; TearDown can then
      // tell "unset" from "set to empty".
      if (const char* value = getenv(variable)) savedEnvironment_[variable] = value;
    }
    savedSettings_ = DefaultFormatSettings;
    StartUnderTheProgramWord();
  }
  void TearDown() override {
    for (const char* variable : kEnvironmentVariables) {
      const auto saved = savedEnvironment_.find(variable);
      // A variable that was unset before the test is unset again rather than left with a test's
      // value.
      if (saved != savedEnvironment_.end()) {
        setenv(variable, saved->second.c_str(), 1);
      } else {
        unsetenv(variable);
      }
    }
    DefaultFormatSettings = savedSettings_;
    // Passes nullptr to SetLocaleQuery so a canned or word-changing query set by one test does not
    // answer the next.
    SetLocaleQuery(nullptr);
    StartUnderTheProgramWord();
  }

  // Runs in both SetUp and TearDown, so every test starts and ends under kProgramControlWord even
  // after a query loaded another word.
  static void StartUnderTheProgramWord() {
    Set8087CW(kProgramControlWord);
    SysInitFPU();
  }

  // Starts up as under an environment of LC_ALL, LC_NUMERIC and LANG.
  static void InitInternationalUnder(const char* all, const char* numeric, const char* lang) {
    // The index matches kEnvironmentVariables, so the arguments go to LC_ALL, LC_NUMERIC and LANG
    // in that order; nullptr unsets a variable, while "" sets it empty.
    const char* values[] = {all, numeric, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        setenv(kEnvironmentVariables[i], values[i], 1);
      } else {
        unsetenv(kEnvironmentVariables[i]);
      }
    }
    // Resets the settings so each start-up begins from the same value instead of the previous
    // case's result.
    DefaultFormatSettings = TFormatSettings{};
    InitInternational();
  }

  static void RequireLocale(const char* name) {
    // Only whether the locale can be opened matters, so the handle is freed at once.
    const locale_t handle = newlocale(LC_ALL_MASK, name, nullptr);
    ASSERT_NE(handle, nullptr) << "locale " << name << " is not installed: run scripts/make-test-locales.sh";
    freelocale(handle);
  }

 private:
  std::map<std::string, std::string> savedEnvironment_;
  TFormatSettings savedSettings_;
};

TEST_F(FormatSettingsTest, SeparatorsComeFromTheUsersLocale) {
  struct Case {
    const char* locale;
    char decimal;
    char thousand;
  };
  const Case cases[] = {
      {"en_US.UTF-8", '.', ','},
      {"de_DE.UTF-8", ',', '.'},
      {"ru_RU.UTF-8", ',', '\xA0'},  // a (narrow) no-break space
      {"C", '.', '\0'},              // no thousands separator: an empty answer
      {"ps_AF.UTF-8", '.', ','},      // U+066B and U+066C fit in no byte: the defaults
  };
  // Each case restarts under LC_ALL alone; the "C" case shows an empty thousands answer stored as
  // the zero byte.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    RequireLocale(c.locale);
    InitInternationalUnder(c.locale, nullptr, nullptr);
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, c.decimal);
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, c.thousand);
  }
}

TEST_F(FormatSettingsTest, TheLocaleIsTakenFromLcAllThenLcNumericThenLang) {
  RequireLocale("de_DE.UTF-8");
  RequireLocale("ru_RU.UTF-8");
  // Traced: a set LC_ALL wins ('.' from de_DE); an empty LC_ALL is passed over for LC_NUMERIC
  // (de_DE again); an empty LC_NUMERIC falls to LANG (ru_RU's 0xA0, language "ru"); with none set
  // the result is '.' and '\0'.
  InitInternationalUnder("de_DE.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8");
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '.');
  InitInternationalUnder("", "de_DE.UTF-8", "ru_RU.UTF-8");
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '.');
  InitInternationalUnder(nullptr, "", "ru_RU.UTF-8");
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '\xA0');
  EXPECT_EQ(SysLocale.Language, "ru");
  InitInternationalUnder(nullptr, nullptr, nullptr);
  EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '\0');
}

TEST_F(FormatSettingsTest, AnUnknownLocaleGivesTheDefaults) {
  // Unlike the all-unset case, which gives '\0', a locale that cannot be found gives the built-in
  // defaults, ',' and the English month names included.
  InitInternationalUnder("xx_NOWHERE.UTF-8", nullptr, nullptr);
  EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, ',');
  EXPECT_EQ(DefaultFormatSettings.LongMonthNames[0], "January");
}

TEST_F(FormatSettingsTest, TheSettingsAreReadOnceAndKept) {
  RequireLocale("de_DE.UTF-8");
  InitInternationalUnder("de_DE.UTF-8", nullptr, nullptr);
  // Only the environment changes here; the parse still takes ',' because the settings were read
  // once at start-up.
  setenv("LC_ALL", "en_US.UTF-8", 1);  // the user changes the locale while the program runs
  EXPECT_EQ(StrToFloat("1,5"), 1.5L);
  EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, ',');
}

TEST_F(FormatSettingsTest, TextItemsAreFilledFromTheLocale) {
  RequireLocale("de_DE.UTF-8");
  InitInternationalUnder("de_DE.UTF-8", nullptr, nullptr);
  EXPECT_EQ(DefaultFormatSettings.LongMonthNames[0], "Januar");
  EXPECT_EQ(DefaultFormatSettings.LongDayNames[0], "Montag");
  EXPECT_EQ(DefaultFormatSettings.CurrencyString, "€");
  EXPECT_EQ(DefaultFormatSettings.DateSeparator, '/') << "no POSIX item: the default";
}

// Answers every query from a table; an item missing from it fails.
std::map<LCTYPE, std::string> cannedAnswers;
// An item missing from the table answers nullopt, which the code under test treats as a failed
// query.
std::optional<std::string> CannedQuery(LCID, LCTYPE item) {
  const auto answer = cannedAnswers.find(item);
  if (answer == cannedAnswers.end()) return std::nullopt;
  return answer->second;
}

TEST_F(FormatSettingsTest, OneByteItemsFollowTheAnswersShape) {
  SetLocaleQuery(CannedQuery);
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    char expected;
  };
  const Case cases[] = {
      {"a failed query gives the default", std::nullopt, '#'},
      {"an empty answer gives the zero byte", "", '\0'},
      {"a longer answer gives its first byte", ",.", ','},
      {"no-break space", "\xC2\xA0", '\xA0'},
      {"narrow no-break space", "\xE2\x80\xAF", '\xA0'},
      {"a character with no single-byte form gives the default", "\xD9\xAB", '#'},
      {"so does one after which more follows", "\xE2\x80\x99,", '#'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cannedAnswers.clear();
    // With no answer the item stays out of the table, so the query fails and the default '#' is
    // expected.
    if (c.answer) cannedAnswers[LOCALE_SDECIMAL] = *c.answer;
    EXPECT_EQ(GetLocaleChar(0, LOCALE_SDECIMAL, '#'), c.expected);
  }
}

TEST_F(FormatSettingsTest, SeparatorsThatFallBackStayApartFromTheOther) {
  SetLocaleQuery(CannedQuery);
  const std::string kArabicDecimal = "\xD9\xAB";    // U+066B
  const std::string kArabicThousands = "\xD9\xAC";  // U+066C
  struct Case {
    const char* name;
    std::string decimalAnswer;
    std::string thousandAnswer;
    char decimal;
    char thousand;
  };
  // A fallback default that equals the other separator is swapped for the other default. Traced:
  // the decimal falls back to '.', the thousands answer is '.', so the decimal becomes ','.
  const Case cases[] = {
      {"both fall back", kArabicDecimal, kArabicThousands, '.', ','},
      {"the decimal default is the locale's thousands separator", kArabicDecimal, ".", ',', '.'},
      {"the thousands default is the locale's decimal separator", ",", kArabicThousands, ',', '.'},
      {"no clash: the decimal default", kArabicDecimal, "\xE2\x80\xAF", '.', '\xA0'},
      {"no clash: the thousands default", "'", kArabicThousands, '\'', ','},
      {"equal separators of the locale's own stay as they are", ",", ",", ',', ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cannedAnswers = {{LOCALE_SDECIMAL, c.decimalAnswer}, {LOCALE_STHOUSAND, c.thousandAnswer}};
    // The canned query answers whatever the locale name is; items not in the table fail and take
    // their defaults.
    InitInternationalUnder("anything", nullptr, nullptr);
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, c.decimal);
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, c.thousand);
  }
}

TEST_F(FormatSettingsTest, NumbersReadAndWriteUnderALocaleWithMultiByteSeparators) {
  RequireLocale("ps_AF.UTF-8");
  InitInternationalUnder("ps_AF.UTF-8", nullptr, nullptr);
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  // The literal is split so the hex escape does not swallow the following '5', which is itself a
  // hex digit.
  EXPECT_THROW(StrToFloat("1\xD9\xAB" "5"), EConvertError) << "the locale's own separator is no number";
  EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST_F(FormatSettingsTest, EachQueryStandsAlone) {
  SetLocaleQuery(CannedQuery);
  // Only the thousands item answers, so the decimal falls back to '.'; "'" is no clash, so both
  // stay.
  cannedAnswers = {{LOCALE_STHOUSAND, "'"}};
  InitInternationalUnder("anything", nullptr, nullptr);
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '\'');
  EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
  // ",,," gives its first byte, and the empty thousands answer gives the zero byte.
  cannedAnswers = {{LOCALE_SDECIMAL, ",,,"}, {LOCALE_STHOUSAND, ""}};
  InitInternationalUnder("anything", nullptr, nullptr);
  EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, ',');
  EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, '\0');
  EXPECT_EQ(StrToFloat("1,5"), 1.5L) << "a zero-byte thousands separator rejects nothing";
}

TEST_F(FormatSettingsTest, TextItemsFallBackWhenTheQueryFailsOrOverflowsTheBuffer) {
  SetLocaleQuery(CannedQuery);
  // A 256-byte answer falls back to the default while a 255-byte one is returned whole, so 255
  // bytes is the largest answer kept.
  cannedAnswers = {{LOCALE_SCURRENCY, "kr"}, {LOCALE_S1159, std::string(256, 'x')},
                   {LOCALE_S2359, std::string(255, 'y')}};
  EXPECT_EQ(GetLocaleStr(0, LOCALE_SCURRENCY, "$"), "kr");
  EXPECT_EQ(GetLocaleStr(0, LOCALE_SLONGDATE, "dflt"), "dflt");
  EXPECT_EQ(GetLocaleStr(0, LOCALE_S1159, "AM"), "AM");
  EXPECT_EQ(GetLocaleStr(0, LOCALE_S2359, "PM"), std::string(255, 'y'));
}

// The language query of start-up, made to leave the unit with another word.
constexpr std::uint16_t kAllMaskedControlWord = 0x037F;
std::optional<std::string> LanguageQueryThatChangesTheControlWord(LCID, LCTYPE item) {
  // Every item but the language name fails, so the other settings take their defaults.
  if (item != LOCALE_SISO639LANGNAME) return std::nullopt;
  const std::uint16_t word = kAllMaskedControlWord;
  // fldcw loads the x87 control word straight from memory.
  asm volatile("fldcw %0" : : "m"(word));
  return "xx";
}

TEST_F(FormatSettingsTest, TheControlWordSurvivesTheLocaleQueries) {
  SetLocaleQuery(LanguageQueryThatChangesTheControlWord);
  InitInternational();
  EXPECT_EQ(SysLocale.Language, "xx");
  EXPECT_TRUE(SameControlWord(Get8087CW(), kProgramControlWord)) << std::hex << Get8087CW();
  // Default8087CW must also still hold the program word, not the one the query loaded.
  EXPECT_EQ(Default8087CW, kProgramControlWord);
}

}  // namespace
