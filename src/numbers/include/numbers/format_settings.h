#pragma once
// The locale's number-format items, read once at start-up.

#include <array>
#include <cstdint>
#include <string>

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
  std::string CurrencyString;
  std::string ShortDateFormat;
  std::string LongDateFormat;
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;
  std::array<std::string, 7> LongDayNames;
};

// The process-wide settings; "." and "," until InitInternational fills them.
extern TFormatSettings DefaultFormatSettings;

// Makes the user's locale the thread's and fills DefaultFormatSettings.
void InitInternational();
