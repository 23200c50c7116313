/*
 * Checks the text form of signed numbers, first on chosen values and then on random bit patterns
 * read back with strtod. The first character is a minus or a blank, and doubles are cut to 15
 * significant digits.
 */
#include "formats/signednumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using tovel::SignedNumber;

TEST(SignedNumber, ASignPositionThenTheShortestFormOf15Digits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, " 0"},          {-0.0, " 0"},           {250.0, " 250"},        {-12.5, "-12.5"},
      {0.5, " .5"},         {-0.25, "-.25"},        {1.0 / 3.0, " .333333333333333"},
      {0.1 + 0.2, " .3"},   {1e-5, " .00001"},      {-1.5e-5, "-.000015"},  {1e-6, " 1E-06"},
      {2.5e-7, " 2.5E-07"}, {123456789012345.0, " 123456789012345"},       {1e15, " 1E+15"},
      {-4.5e20, "-4.5E+20"}, {1.5e300, " 1.5E+300"}, {9.9999999999999999e14, " 1E+15"},
      {5e-324, " 4.94065645841247E-324"},           {1e100, " 1E+100"},
      {std::numeric_limits<double>::infinity(), " Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), " NaN"},
  };
  // 0.1 + 0.2 is slightly above 0.3, and rounding to 15 digits hides that. Fixed notation holds
  // for .00001 but gives way to an exponent at 1E-06 and at 1E+15.
  for (const auto& c : cases) EXPECT_EQ(SignedNumber(c.value), c.text) << c.value;
  EXPECT_EQ(SignedNumber(3), " 3");
  EXPECT_EQ(SignedNumber(-4), "-4");
  EXPECT_EQ(SignedNumber(0), " 0");
  // Integers keep all their digits, here 19, past the 15 of a double.
  EXPECT_EQ(SignedNumber(-9223372036854775807LL - 1), "-9223372036854775808");
}

// Any double: the text reads back as the value rounded to 15 significant digits, within the
// stated length.
TEST(SignedNumber, ReadsBackAsTheValueTo15Digits) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t b = bits(random);
    double x;
    std::memcpy(&x, &b, sizeof x);
    // Random bits also produce infinities and NaN, which have no digits to compare.
    if (!std::isfinite(x)) continue;
    char text[tovel::kSignedNumberMax];
    char* end = tovel::WriteSignedNumber(text, x);
    ASSERT_LE(static_cast<std::size_t>(end - text), tovel::kSignedNumberMax);
    const std::string s(text, end);
    char rounded[40];
    // One digit before the point and 14 after it make 15.
    std::snprintf(rounded, sizeof rounded, "%.14e", x);
    EXPECT_EQ(std::strtod(s.c_str(), nullptr), std::strtod(rounded, nullptr)) << s;
    // Negative zero is not below 0.0, so it must get the blank.
    EXPECT_EQ(s[0] == '-', x < 0.0) << s;
  }
}

}  // namespace
