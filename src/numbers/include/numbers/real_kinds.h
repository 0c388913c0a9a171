#pragma once
// The constants of each kind of real that the digit generator writes: the
// lengths of its texts and the nudge factor, about one relative unit of the
// kind, from which the two thresholds follow.

#include "numbers/extended.h"
#include "numbers/str_real.h"

// Constants shared by every kind; all are exact Extended values except one
// tenth, which is the Extended nearest 0.1 (slightly above it).
inline constexpr Extended kTen = 10.0L;
inline constexpr Extended kFive = 5.0L;
inline constexpr Extended kOneHalf = 0.5L;
inline constexpr Extended kOneTenth = 0.1L;
// The most zeros taken at once from the padding source.
inline constexpr int kZeroPaddingLength = 40;
// The characters of a text besides its digits: a sign (or blank) and the
// point; in the exponent part "E" and the exponent's sign.
inline constexpr int kSignAndPointLength = 2;
inline constexpr int kExponentMarkAndSignLength = 2;

// The nudge factors: the Extended values nearest the decimals written here.
inline constexpr Extended kSingleNudgeFactor = 1.1920928955e-7L;
inline constexpr Extended kDoubleNudgeFactor = 2.2204460493e-16L;
inline constexpr Extended kExtendedNudgeFactor = 1.0842021725e-19L;

struct TRealKindConstants {
  // The longest exponent-notation text, and the width the notation is
  // raised to at least.
  int maxLength;
  int minLength;
  // "E", the exponent's sign and its digits.
  int exponentPart;
  Extended nudgeFactor;
  // Single values are written without the nudge; the factor still sets
  // their thresholds.
  bool nudgeApplied;

  // Significant digits: the longest text less the exponent, the sign and
  // the point.
  constexpr int Precision() const { return maxLength - exponentPart - kSignAndPointLength; }
  // The exponent's digits at least, padded with leading zeros.
  constexpr int ExponentDigits() const { return exponentPart - kExponentMarkAndSignLength; }
  // Values above it have an integer digit (possibly a 0 that rounding lifts).
  constexpr Extended UpperThreshold() const { return 1.0L - nudgeFactor; }
  // Values from it up have their first digit in the tenths.
  constexpr Extended LowerThreshold() const { return kOneTenth - nudgeFactor; }
};

inline constexpr TRealKindConstants kSingleKind{16, 8, 4, kSingleNudgeFactor, false};
inline constexpr TRealKindConstants kDoubleKind{22, 9, 5, kDoubleNudgeFactor, true};
inline constexpr TRealKindConstants kExtendedKind{25, 10, 6, kExtendedNudgeFactor, true};
inline constexpr TRealKindConstants kCompKind{23, 10, 6, kDoubleNudgeFactor, true};
inline constexpr TRealKindConstants kCurrencyKind{25, 10, 0, kExtendedNudgeFactor, true};
inline constexpr TRealKindConstants kInt64Kind{25, 10, 6, kExtendedNudgeFactor, true};

// The constants of kind. A value outside the enumeration gets those of
// Extended, the widest, so that no digit of the value is lost.
constexpr const TRealKindConstants& KindConstants(TReal_Type kind) {
  switch (kind) {
    case TReal_Type::rtSingle: return kSingleKind;
    case TReal_Type::rtDouble: return kDoubleKind;
    case TReal_Type::rtExtended:
    case TReal_Type::rtCExtended: return kExtendedKind;
    case TReal_Type::rtComp: return kCompKind;
    case TReal_Type::rtCurrency: return kCurrencyKind;
    case TReal_Type::rtInt64: return kInt64Kind;
  }
  return kExtendedKind;
}
