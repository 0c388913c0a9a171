/*
 * Checks that Format fills %s and %d directives with width, precision and %%, that it throws
 * std::invalid_argument when a directive lacks an argument of the right kind, and that CreateFmt
 * builds the named exception with the formatted message.
 */
#include "numbers/format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "numbers/exceptions.h"

namespace {

TEST(Format, InsertsArgumentsAsTheDirectivesSay) {
  using namespace std::string_literals;
  EXPECT_EQ(Format(SInvalidFloat, {"abc"}), "\"abc\" is an invalid float");
  EXPECT_EQ(Format(SInvalidFloat, {""}), "\"\" is an invalid float");
  EXPECT_EQ(Format(SInvalidFloat, {" 1 5 "}), "\" 1 5 \" is an invalid float");
  // The s literal keeps the embedded NUL, so the argument is three bytes long and all three must
  // appear.
  EXPECT_EQ(Format(SInvalidFloat, {"a\0b"s}), "\"a\0b\" is an invalid float"s);  // in full, NUL included
  EXPECT_EQ(Format(SInvalidFloat, {"%s %d"}), "\"%s %d\" is an invalid float");  // not expanded again
  // The error number is padded to three digits (5 gives "005"), while longer numbers such as 1234
  // are printed whole.
  EXPECT_EQ(Format(SUnknownRunTimeError, {5}), "Unknown Run-Time error : 005");
  EXPECT_EQ(Format(SUnknownRunTimeError, {215}), "Unknown Run-Time error : 215");
  EXPECT_EQ(Format(SUnknownRunTimeError, {1234}), "Unknown Run-Time error : 1234");
  // Traced: "%5d" pads 42 to five columns, and "%3.3d" turns -7 into "-007" with three digits
  // after the sign.
  EXPECT_EQ(Format("%5d|%d|%3.3d%%", {42, -3, -7}), "   42|-3|-007%");
  EXPECT_EQ(Format("%.2s", {"abc"}), "ab");
}

TEST(Format, RejectsDirectivesWithoutTheirArgument) {
  EXPECT_THROW(Format("%s", {}), std::invalid_argument);
  EXPECT_THROW(Format("%d", {"text"}), std::invalid_argument);
  EXPECT_THROW(Format("%s", {7}), std::invalid_argument);
  // A trailing '%' with nothing after it counts as a directive without its argument.
  EXPECT_THROW(Format("50%", {}), std::invalid_argument);
}

TEST(Format, CreateFmtBuildsTheExceptionOfTheClass) {
  const EConvertError error = CreateFmt<EConvertError>(SInvalidFloat, {"x"});
  EXPECT_STREQ(error.ClassName(), "EConvertError");
  EXPECT_EQ(error.Message(), "\"x\" is an invalid float");
}

}  // namespace
