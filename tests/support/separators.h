#pragma once
// Format settings with the two separators the number conversions read.

#include "numbers/format_settings.h"

inline TFormatSettings Separators(char decimalSeparator, char thousandSeparator) {
  TFormatSettings settings;
  settings.DecimalSeparator = decimalSeparator;
  settings.ThousandSeparator = thousandSeparator;
  return settings;
}
