#include "numbers/format_settings.h"

#include <cstddef>

#include "numbers/fpu.h"

TFormatSettings DefaultFormatSettings;
TSysLocale SysLocale;

namespace {

// A text item is read into a buffer of 256 bytes, its terminating zero
// included.
constexpr std::size_t kMaxItemLength = 255;
// The UTF-8 forms of the no-break space and the narrow no-break space, and
// the single byte that stands for both.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr char kNoBreakSpaceByte = '\xA0';
// Bytes from here on begin a multi-byte UTF-8 character.
constexpr unsigned char kFirstNonAsciiByte = 0x80;
// What the separators are when the locale gives none that fits in a byte.
constexpr char kDefaultDecimalSeparator = '.';
constexpr char kDefaultThousandSeparator = ',';

constexpr int kDaysInWeek = 7;
constexpr int kMonthsInYear = 12;

std::uint8_t GetLocaleNumber(LCID locale, LCTYPE item, std::uint8_t defaultValue) {
  const std::string text = GetLocaleStr(locale, item, "");
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) {
    return defaultValue;
  }
  return static_cast<std::uint8_t>(std::stoi(text));
}

void GetNames(LCID locale, LCTYPE firstItem, std::string* names, int count) {
  for (int i = 0; i < count; ++i) {
    names[i] = GetLocaleStr(locale, firstItem + static_cast<LCTYPE>(i), names[i]);
  }
}

// What start-up notes about the locale before it reads the settings.
void NoteSysLocale() {
  SysLocale = {};
  SysLocale.DefaultLCID = GetThreadLocale();
  SysLocale.Language = GetLocaleStr(SysLocale.DefaultLCID, LOCALE_SISO639LANGNAME, "");
}

// The byte that stands for a one-byte item's answer: the zero byte for an
// empty answer, else its first character if that has a single-byte form.
std::optional<char> SingleByteOf(std::string_view answer) {
  if (answer.empty()) return '\0';
  if (answer.starts_with(kNoBreakSpace) || answer.starts_with(kNarrowNoBreakSpace)) return kNoBreakSpaceByte;
  if (static_cast<unsigned char>(answer.front()) < kFirstNonAsciiByte) return answer.front();
  return std::nullopt;
}

// A one-byte item, and whether the locale's character had no single-byte
// form, so that the default stands in for it.
struct LocaleChar {
  char byte;
  bool substituted;
};

LocaleChar ReadLocaleChar(LCID locale, LCTYPE item, char defaultValue) {
  const std::optional<std::string> answer = GetLocaleInfo(locale, item);
  if (!answer) return {defaultValue, false};
  const std::optional<char> byte = SingleByteOf(*answer);
  return {byte.value_or(defaultValue), !byte.has_value()};
}

// The two separators, the thousands separator first. One whose character
// has no single-byte form takes its default, unless the other separator is
// that very byte: it then takes the other's default, so that the two stay
// apart (a decimal "," beside the locale's thousands "."; a thousands "."
// beside the locale's decimal ",").
void GetSeparators(LCID locale, TFormatSettings& settings) {
  const LocaleChar thousand = ReadLocaleChar(locale, LOCALE_STHOUSAND, kDefaultThousandSeparator);
  const LocaleChar decimal = ReadLocaleChar(locale, LOCALE_SDECIMAL, kDefaultDecimalSeparator);
  settings.ThousandSeparator = thousand.byte;
  settings.DecimalSeparator = decimal.byte;
  if (decimal.byte != thousand.byte) return;
  if (decimal.substituted) {
    settings.DecimalSeparator = kDefaultThousandSeparator;
  } else if (thousand.substituted) {
    settings.ThousandSeparator = kDefaultDecimalSeparator;
  }
}

}  // namespace

char GetLocaleChar(LCID locale, LCTYPE item, char defaultValue) {
  return ReadLocaleChar(locale, item, defaultValue).byte;
}

std::string GetLocaleStr(LCID locale, LCTYPE item, const std::string& defaultValue) {
  const std::optional<std::string> answer = GetLocaleInfo(locale, item);
  if (!answer || answer->size() > kMaxItemLength) return defaultValue;
  return *answer;
}

void GetLocaleFormatSettings(LCID locale, TFormatSettings& settings) {
  settings.CurrencyFormat = GetLocaleNumber(locale, LOCALE_ICURRENCY, settings.CurrencyFormat);
  settings.NegCurrFormat = GetLocaleNumber(locale, LOCALE_INEGCURR, settings.NegCurrFormat);
  settings.CurrencyDecimals = GetLocaleNumber(locale, LOCALE_ICURRDIGITS, settings.CurrencyDecimals);
  settings.CurrencyString = GetLocaleStr(locale, LOCALE_SCURRENCY, settings.CurrencyString);
  GetNames(locale, LOCALE_SABBREVMONTHNAME1, settings.ShortMonthNames.data(), kMonthsInYear);
  GetNames(locale, LOCALE_SMONTHNAME1, settings.LongMonthNames.data(), kMonthsInYear);
  GetNames(locale, LOCALE_SABBREVDAYNAME1, settings.ShortDayNames.data(), kDaysInWeek);
  GetNames(locale, LOCALE_SDAYNAME1, settings.LongDayNames.data(), kDaysInWeek);
  settings.DateSeparator = GetLocaleChar(locale, LOCALE_SDATE, '/');
  settings.ShortDateFormat = GetLocaleStr(locale, LOCALE_SSHORTDATE, settings.ShortDateFormat);
  settings.LongDateFormat = GetLocaleStr(locale, LOCALE_SLONGDATE, settings.LongDateFormat);
  settings.TimeSeparator = GetLocaleChar(locale, LOCALE_STIME, ':');
  settings.TimeAMString = GetLocaleStr(locale, LOCALE_S1159, settings.TimeAMString);
  settings.TimePMString = GetLocaleStr(locale, LOCALE_S2359, settings.TimePMString);
  settings.ShortTimeFormat = GetLocaleStr(locale, LOCALE_STIMEFORMAT, settings.ShortTimeFormat);
  settings.LongTimeFormat = settings.ShortTimeFormat;
  GetSeparators(locale, settings);
  settings.ListSeparator = GetLocaleChar(locale, LOCALE_SLIST, ',');
}

void GetFormatSettings() { GetLocaleFormatSettings(GetThreadLocale(), DefaultFormatSettings); }

void InitInternational() {
  SetThreadLocale(GetUserDefaultLCID());
  // Whatever the locale queries do to the unit, it leaves with its word.
  // The reserved bit, which the unit reports as set, is kept as written.
  const std::uint16_t savedControlWord = Get8087CW() & ~kControlWordReservedBit;
  NoteSysLocale();
  Set8087CW(savedControlWord);
  GetFormatSettings();
}
