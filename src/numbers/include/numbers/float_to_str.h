#pragma once
// The general number format: what the result field shows.

#include <cstdint>
#include <string>

#include "numbers/extended.h"
#include "numbers/format_settings.h"
#include "numbers/str_real.h"

// The formats offered: general, and the two that it is built on.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed };

// A nonzero value of smaller magnitude is written in exponent notation: the
// Extended nearest 1e-5, 0xA7C5AC471B478423 x 2^-80, slightly below 1e-5.
inline constexpr Extended kTooSmallLimit = 0xA7C5AC471B478423p-80L;

// The general format of value with 15 significant digits, the separators of
// DefaultFormatSettings.
std::string FloatToStr(Double value);
std::string FloatToStr(Double value, const TFormatSettings& settings);
// General: precision = significant digits, digits unused. Exponent: precision
// = significant digits, digits = least exponent digits. Fixed: digits =
// decimals.
std::string FloatToStrFIntl(const Extended& value, TFloatFormat format, std::int32_t precision,
                            std::int32_t digits, TReal_Type kind,
                            const TFormatSettings& settings);
// The sign rule: a text of more than one character that begins with "-" and
// holds nothing after it but "0", "+", "E" and the two separators loses the
// "-". Returns whether the characters after the first qualified.
bool RemoveLeadingNegativeSign(std::string& text, const TFormatSettings& settings);

// value as an Extended, exactly. Infinities and not-a-number values are
// rebuilt from their bits, so that a signalling NaN reaches no instruction
// of the unit that would fault on it.
Extended WidenDouble(Double value);
