#pragma once
// The general number format: what the result field shows.

#include <cstdint>
#include <string>

#include "numbers/extended.h"
#include "numbers/format_settings.h"
#include "numbers/str_real.h"

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

std::string FloatToStr(Double value);
std::string FloatToStr(Double value, const TFormatSettings& settings);
std::string FloatToStrFIntl(const Extended& value, TFloatFormat format, std::int32_t precision,
                            std::int32_t digits, TReal_Type kind,
                            const TFormatSettings& settings);
