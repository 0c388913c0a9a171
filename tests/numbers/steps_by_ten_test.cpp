/*
 * Checks that the integer-only steps match the x87 unit's extended arithmetic bit for bit:
 * DivideByTen against value / 10, IntegerPart against truncation, and FractionByTen's digits
 * against multiplying by ten and taking the integer part. Each comparison runs over hand-picked
 * edge significands and 200,000 significands from BitSource. The generator starts from state 0, so
 * every run sees the same sequence.
 */
#include "numbers/steps_by_ten.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "program_environment.h"

namespace {

// A fixed sequence of pseudo-random 64-bit values.
class BitSource {
 public:
  // Adds a fixed increment to the state, then mixes the result with two multiply and xor-shift
  // rounds, so consecutive outputs differ in most bits.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 0;
};

// The explicit top significand bit of an extended number, set so that every random significand is
// normalized.
constexpr std::uint64_t kIntegerBit = 0x8000'0000'0000'0000ull;
constexpr int kRandomSignificands = 200'000;

// Significands at the edges of the integer forms: the binade's ends, both
// sides of 5 × 2^61 (where the quotient's normalization changes), values
// whose quotient lies on each fifth, and short ones.
const std::uint64_t kEdgeSignificands[] = {
    0x8000'0000'0000'0000ull, 0xFFFF'FFFF'FFFF'FFFFull, 0xFFFF'FFFF'FFFF'FFFEull,
    0x9FFF'FFFF'FFFF'FFFFull, 0xA000'0000'0000'0000ull, 0xA000'0000'0000'0001ull,
    // 5 × 0xCCCC'CCCC'CCCC'CCCC = 2^66 - 4: the one product whose rounded
    // significand is all ones.
    0xCCCC'CCCC'CCCC'CCCCull, 0xCCCC'CCCC'CCCC'CCCDull, 0x8000'0000'0000'0001ull,
    0x8000'0000'0000'0002ull, 0x8000'0000'0000'0003ull, 0x8000'0000'0000'0004ull,
    0xA000'0000'0000'0002ull, 0xA000'0000'0000'0003ull, 0xA000'0000'0000'0004ull,
    0xC000'0000'0000'0000ull, 0xE000'0000'0000'0000ull, 0x9999'9999'9999'9999ull,
    0x9999'9999'9999'999Aull, 0xF333'3333'3333'3333ull, 0xF333'3333'3333'3334ull,
};

std::uint64_t RandomSignificand(BitSource& bits) { return bits.Next() | kIntegerBit; }

class StepsByTenTest : public ProgramEnvironment {};

TEST_F(StepsByTenTest, ProgramWordRoundsAsTheIntegerSteps) {
  EXPECT_TRUE(UnitRoundsToNearestExtended());
  // Round down, toward zero, 53- and 24-bit significands, inexact unmasked.
  for (const std::uint16_t word : {0x1732, 0x1F32, 0x1232, 0x1032, 0x1312}) {
    Set8087CW(word);
    EXPECT_FALSE(UnitRoundsToNearestExtended()) << std::hex << word;
  }
  Set8087CW(kProgramControlWord);
}

// Every quotient has the bits of the unit's own division.
TEST_F(StepsByTenTest, DivisionByTenGivesTheUnitsQuotient) {
  auto expectSameQuotient = [](std::uint64_t significand, std::int32_t exponent) {
    const UnitNumber number{significand, exponent};
    const Extended value = Compose(number);
    const Extended quotient = Compose(DivideByTen(number));
    // Compares the raw bits rather than the values, so even a last-bit difference fails.
    EXPECT_EQ(BitsOf(quotient), BitsOf(value / 10)) << std::hex << significand << " " << exponent;
  };
  for (const std::uint64_t significand : kEdgeSignificands) {
    for (const std::int32_t exponent : {-63, -60, 0, 1000, 16000}) {
      expectSameQuotient(significand, exponent);
    }
  }
  BitSource bits;
  for (int i = 0; i < kRandomSignificands; ++i) {
    // Exponents run from -63 to 1936.
    expectSameQuotient(RandomSignificand(bits), static_cast<std::int32_t>(bits.Next() % 2000) - 63);
  }
}

TEST_F(StepsByTenTest, IntegerPartTruncates) {
  EXPECT_EQ(IntegerPart(DecomposePositive(1.0L)), 1u);
  // 9.999999999999999999L is not rounded up, so truncation gives 9.
  EXPECT_EQ(IntegerPart(DecomposePositive(9.999999999999999999L)), 9u);
  EXPECT_EQ(IntegerPart(DecomposePositive(0.999L)), 0u);
  EXPECT_EQ(IntegerPart(DecomposePositive(1e18L + 0.5L)), 1'000'000'000'000'000'000u);
  EXPECT_EQ(IntegerPart(DecomposePositive(0x1p63L)), kIntegerBit);
}

// The fraction's steps as the unit makes them: ten times the fraction,
// rounded, less its integer part.
void ExpectUnitFractionSteps(Extended start, int steps) {
  FractionByTen fraction(start);
  Extended unitFraction = start;
  // Stops after the given steps or once the unit's fraction reaches zero, whichever comes first.
  for (int step = 0; step < steps && unitFraction != 0; ++step) {
    ASSERT_FALSE(fraction.IsZero());
    const Extended scaled = unitFraction * 10;
    const Extended digit = int_real(scaled);
    unitFraction = scaled - digit;
    EXPECT_EQ(fraction.NextDigit(), static_cast<int>(digit))
        << std::hexfloat << start << " step " << step;
    // The unit's fraction and FractionByTen must reach zero on the same step.
    if (unitFraction == 0) {
      EXPECT_TRUE(fraction.IsZero()) << std::hexfloat << start << " step " << step;
    } else {
      ASSERT_FALSE(fraction.IsZero()) << std::hexfloat << start << " step " << step;
    }
  }
}

TEST_F(StepsByTenTest, FractionStepsGiveTheUnitsDigitsAndFractions) {
  constexpr int kSteps = 40;
  for (const Extended start :
       {0.1L, 0.5L, 0.375L, 0.999999999999999999L, 1.0L - 0x1p-64L, 0x1p-64L, 0x1p-126L,
        1.0L / 3, 2.0L / 3, 0.0999999999999999999L, 0x0.FFFFFFFFFFFFFFFFp0L * 0.8L}) {
    ExpectUnitFractionSteps(start, kSteps);
  }
  for (const std::uint64_t significand : kEdgeSignificands) {
    // Exponents -64 and -70 put the composed values below one, as a fraction needs.
    ExpectUnitFractionSteps(Compose({significand, -64}), kSteps);
    ExpectUnitFractionSteps(Compose({significand, -70}), kSteps);
  }
  BitSource bits;
  for (int i = 0; i < kRandomSignificands; ++i) {
    // Exponents run from -64 down to -133.
    const auto exponent = -64 - static_cast<std::int32_t>(bits.Next() % 70);
    ExpectUnitFractionSteps(Compose({RandomSignificand(bits), exponent}), kSteps);
  }
  EXPECT_TRUE(FractionByTen(0.0L).IsZero());
}

}  // namespace
