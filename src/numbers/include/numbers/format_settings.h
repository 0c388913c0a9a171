#pragma once
// The locale's number-format items, read once at start-up.

#include <array>
#include <cstdint>
#include <string>

#include "numbers/locale_info.h"

// Locale format items. The separators are one byte each in the locale's
// single-byte encoding, never a UTF-8 sequence.
struct TFormatSettings {
  std::uint8_t CurrencyFormat = 0;
  std::uint8_t NegCurrFormat = 0;
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  std::uint8_t CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  // The texts as the POSIX "C" locale gives them; the names Monday first.
  std::string CurrencyString = "$";
  std::string ShortDateFormat = "%m/%d/%y";
  std::string LongDateFormat = "%a %b %e %H:%M:%S %Y";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::string ShortTimeFormat = "%H:%M:%S";
  std::string LongTimeFormat = "%H:%M:%S";
  std::array<std::string, 12> ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames = {"January", "February", "March",     "April",
                                                "May",     "June",     "July",      "August",
                                                "September", "October", "November", "December"};
  std::array<std::string, 7> ShortDayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  std::array<std::string, 7> LongDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
};

// The process-wide settings; "." and "," until InitInternational fills them.
extern TFormatSettings DefaultFormatSettings;

// Facts about the start-up thread's locale, noted by InitInternational.
// Nothing in the program reads them.
struct TSysLocale {
  LCID DefaultLCID = 0;
  std::string Language;
  bool FarEast = false;
  bool MiddleEast = false;
};
extern TSysLocale SysLocale;

// Makes the user's locale the thread's and fills DefaultFormatSettings.
// Runs once at start-up, right after InitExceptions; keeps the unit's
// control word across its queries.
void InitInternational();
// Fills DefaultFormatSettings for the thread's locale.
void GetFormatSettings();
// Fills every item of settings for locale, each with a query of its own; an
// item whose query fails keeps its default. A separator that had to fall
// back to its default never equals the other one: it takes the other's
// default instead.
void GetLocaleFormatSettings(LCID locale, TFormatSettings& settings);

// A one-byte item: the default when the query fails, the zero byte for an
// empty answer, else the answer's first character as one byte: an ASCII
// character as itself, the no-break spaces U+00A0 and U+202F as 0xA0. Any
// other character has no single-byte form and gives the default.
char GetLocaleChar(LCID locale, LCTYPE item, char defaultValue);
// A text item: the answer, or the default when the query fails or the
// answer is longer than 255 bytes.
std::string GetLocaleStr(LCID locale, LCTYPE item, const std::string& defaultValue);
