/*
 * Pins down how the korvane::vb functions turn doubles into integers and texts, texts back into
 * doubles, and failures into numbered errors. Most cases sit in tables whose failure messages name
 * the input, and ErrorOf reduces a throwing call to its error number. The later conversion tests
 * take simpler functions as their reference: TryCDbl is held to CDbl, and RoundToPicture to Format
 * followed by CDbl. A change to Format or CDbl therefore moves the expected values of those tests
 * too. The tests share no state, so their order does not matter.
 */
#include "platform/vbruntime.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace korvane::vb {
namespace {

// Runs f, drops its result and returns the number of the VbError it throws, or 0 when it returns
// normally. An exception of another type passes through and fails the calling test.
int ErrorOf(auto&& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

TEST(VbRuntime, IntegerConversionsRoundHalvesToEvenAndOverflowAsErrors) {
  struct Case {
    double x;
    int expected;
  };
  // The first element spells out Case because the element type of the braced list is deduced from
  // it; the bare braces after it then convert.
  for (const Case& c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {-0.5, 0},
                       {32767.4, 32767}, {-32768.4, -32768}}) {
    EXPECT_EQ(CInt(c.x), c.expected) << c.x;
    EXPECT_EQ(CLng(c.x), c.expected) << c.x;
  }
  // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
  // even 32768 and does not.
  EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), kOverflow);
  // The input is .6 because -32768.5 would round to the even -32768, which still fits.
  EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { CInt(std::nan("")); }), kOverflow);
  EXPECT_EQ(CLng(40000.5), 40000);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), kOverflow);
}

TEST(VbRuntime, TextToNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  // CDbl has to use up the whole text apart from surrounding white space. It takes D as well as E
  // for the exponent, and &H and &o for hexadecimal and octal. A value too small for a double
  // becomes 0 without an error.
  for (const Case& c : {Case{"3", 3.0}, {" 2.5 ", 2.5}, {"-1e3", -1000.0}, {"+.5", 0.5},
                       {"4.", 4.0}, {"1.5D2", 150.0}, {"&H1F", 31.0}, {"&o17", 15.0},
                       {"\t7\n", 7.0}, {"1e-400", 0.0}, {"123e-500", 0.0}}) {
    EXPECT_DOUBLE_EQ(CDbl(c.text), c.expected) << c.text;
  }
  // Each of these has no digits, lacks the digits its exponent or prefix calls for, or leaves
  // characters unread, which is a type mismatch and not a partial value.
  for (const char* bad : {"", "   ", "abc", "1,5", "1.2.3", "12abc", "e5", "1e", "-", ".", "&H"}) {
    EXPECT_EQ(ErrorOf([&] { CDbl(bad); }), kTypeMismatch) << '"' << bad << '"';
  }
  EXPECT_EQ(CDbl("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(ErrorOf([] { CDbl("1e400"); }), kOverflow);
  // The size of the whole number decides, not the exponent alone: -0.001e312 is -1e309, beyond the
  // largest double of about 1.8e308.
  EXPECT_EQ(ErrorOf([] { CDbl("-0.001e312"); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { CDbl("1" + std::string(400, '0')); }), kOverflow);
  // A text goes through the same half-to-even rounding as a double, so 12.5 gives 12 and 13.5
  // gives 14.
  EXPECT_EQ(CLng(" 12.5"), 12);
  EXPECT_EQ(CLng("13.5"), 14);
  EXPECT_EQ(ErrorOf([] { CInt("40000"); }), kOverflow);
}

// Signs, points and exponents cut short, other separators and other exponent letters.
TEST(VbRuntime, LeadingNumberOfAText) {
  struct Case {
    const char* text;
    double expected;
  };
  // Val never rejects these texts: it reads the longest number at the start and gives 0 when there
  // is none. It skips blanks inside the number, so "1 000" is 1000, and drops an exponent without
  // digits. Unlike CDbl it stops at D, so "1.5D2" is 1.5 here and 150 there.
  for (const Case& c : {Case{"12abc", 12.0}, {"1 000", 1000.0}, {"2.5E3x", 2500.0}, {"", 0.0},
                       {"abc", 0.0}, {"- 5", -5.0}, {" \t+7\n", 7.0}, {" -\t3.5", -3.5},
                       {"+7", 7.0}, {"1.2.3", 1.2}, {".5", 0.5}, {".25", 0.25}, {"4.", 4.0},
                       {"1e", 1.0}, {"1e+", 1.0}, {"4e-x", 4.0}, {"5E-1", 0.5}, {"3e-2.", 0.03},
                       {"-.25e1", -2.5}, {"e5", 0.0}, {"-", 0.0}, {".", 0.0}, {"1,5", 1.0},
                       {"1.5D2", 1.5}, {"&HFF", 255.0}, {"&H1F", 31.0}, {"&o17x", 15.0},
                       {"&O17", 15.0}, {"&H", 0.0}, {"&HG", 0.0}, {"1e-400", 0.0}}) {
    EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  }
  // Where CDbl raises an overflow, Val returns an infinity with the sign of the text.
  EXPECT_EQ(Val("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("-1" + std::string(400, '0')), -std::numeric_limits<double>::infinity());
  // Exponents beyond the range of a long still overflow or underflow (no sum past the long).
  EXPECT_EQ(Val("4e" + std::string(60, '7')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("4e-" + std::string(60, '7')), 0.0);
  EXPECT_EQ(ErrorOf([] { CDbl("4e" + std::string(60, '7')); }), kOverflow);
  EXPECT_EQ(CDbl("4e-" + std::string(60, '7')), 0.0);
}

TEST(VbRuntime, NumberPictures) {
  struct Case {
    double x;
    const char* pattern;
    const char* expected;
  };
  // Format rounds halves away from zero, so 2.5 in "0" is 3 although CInt gives 2. A # place shows
  // no padding zero, yet the point stays, as in "3.". In exponent pictures a carry moves the
  // exponent: 9.999e3 rounds to 10.00e3 and is written 1.00e4. "e-0" shows a sign for negative
  // exponents only, "E+00" also for positive ones.
  for (const Case& c : {
           Case{3.0, "0.0###", "3.0"},
           {1234.56789, "0.0###", "1234.5679"},
           {1.00005, "0.0###", "1.0001"},  // the decimal value, not its binary neighbour
           {0.00005, "0.0###", "0.0001"},
           {0.00004, "0.0###", "0.0"},
           {-0.00004, "0.0###", "0.0"},  // rounds to zero: no sign
           {-2.5, "0.0###", "-2.5"},
           {10.0 / 3.0, "0.0###", "3.3333"},
           {20.0 / 3.0, "0.0###", "6.6667"},
           {9.99995, "0.0###", "10.0"},
           {123456789012.34567, "0.0###", "123456789012.346"},  // 15 significant digits
           {1e20, "0.0###", "100000000000000000000.0"},
           {2.0, "0.0#", "2.0"},
           {2.456, "0.0#", "2.46"},
           {2.5, "0", "3"},
           {-2.5, "0", "-3"},
           {0.5, "#.##", ".5"},
           {3.0, "0.#", "3."},
           {1234567.891, "#,##0.00", "1,234,567.89"},
           {12345.0, "0.00e-0", "1.23e4"},
           {0.00012, "0.00e-0", "1.20e-4"},
           {9.999e3, "0.00e-0", "1.00e4"},
           {0.0, "0.00e-0", "0.00e0"},
           {-12345.0, "0.00E+00", "-1.23E+04"},
           {5.0, "x 0.0 m", "x 5.0 m"},
       }) {
    EXPECT_EQ(Format(c.x, c.pattern), c.expected) << c.x << " in " << c.pattern;
  }
}

// TryCDbl answers as CDbl does, without the error: the value of a number, the error number of
// anything else; a text longer than the conversion's buffer on the stack reads the same.
TEST(VbRuntime, TextToNumberWithoutTheError) {
  const std::string longZeros = "0." + std::string(400, '0') + "1";
  // 1 followed by 200 zeros is 1e200, and e-190 brings it down to 1e10. Stopping early in the text
  // would give a different value or an error.
  const std::string longNumber = "  1" + std::string(200, '0') + "e-190  ";
  const std::string longBad = std::string(200, '1') + "x";
  for (const std::string& text : std::initializer_list<std::string>{
           "3", " 2.5 ", "-1e3", "+.5", "4.", "1.5D2", "&H1F", "-0", "7.e2", longZeros, longNumber, "", "abc", "1.2.3",
           "12abc", "e5", "1e", ".", "-", "&H", "1e400", "-0.001e312", longBad}) {
    int expectedError = 0;
    double expected = 0.0;
    try {
      expected = CDbl(text);
    } catch (const VbError& e) {
      expectedError = e.number();
    }
    // Both start with values no row expects, so a success that fails to set the error to 0, or a
    // failure that touches the value, shows up.
    double value = -123.0;
    int error = -1;
    EXPECT_EQ(TryCDbl(text, value, &error), expectedError == 0) << '"' << text << '"';
    EXPECT_EQ(error, expectedError) << '"' << text << '"';
    if (expectedError == 0) {
      // Comparing bits tells -0.0 from 0.0, which == treats as equal.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << '"' << text << '"';
    } else {
      EXPECT_EQ(value, -123.0) << "a failed conversion leaves the value";
    }
  }
  EXPECT_EQ(CDbl(longNumber), 1e10);
  EXPECT_TRUE(std::signbit(CDbl("-0")));
}

// The number a picture's text reads back as, bit for bit the one that the text itself gives,
// by the picture's text and by its plan, for pictures of decimal places (rounded without the
// texts) and for others: zeros of either sign, halves at the last place and beyond it, exact
// binary halves, numbers one unit of the last binary place off a decimal, the edge of 15
// significant digits, subnormal and huge numbers, infinities and NaN (an error of the text),
// and a seeded sweep of decimals, decimals ending in 5 and raw doubles of every magnitude.
TEST(VbRuntime, NumbersRoundedToAPictureAreThoseItsTextGives) {
  std::vector<double> values = {0.0,       -0.0,         0.5,           -0.5,       0.00004,      -0.00004,
                                0.00005,   -0.00005,     1.00005,       123.45675,  9.99995,      1234.5678,
                                -1234.5678, 99999999999.9999, 100000000000.0001, 999999999999999.0, 1e15, 1e20,
                                2.5e-7,    1e-300,       123456789012.34567, 0.1 + 0.2, 1.0 / 3.0, 4503599627370496.5,
                                // Halves whose binary value is the decimal itself, and ones just off it.
                                0.125, -0.125, 0.375, 2.5, -2.5, 0.0625, -0.0625, 1.5, 0.03125, 1e15 + 0.5,
                                99999999999.99995, -99999999999.99995, 999.99995, 0.99995, 9.5, 5e-5, 5e-11,
                                // Beyond the doubles' range of decimals and of 15 digits.
                                1e-320, 5e-324, 1e308, -1.7976931348623157e308, 1e16, 123456789012345.6,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (const double base : {1234.5678, 0.0001, 10.0, 99999999999.9999, 0.3}) {
    values.push_back(std::nextafter(base, 0.0));
    values.push_back(std::nextafter(base, 1e300));
  }
  // The seed is fixed so that a failing value comes back on the next run.
  std::mt19937_64 random(102);
  std::uniform_int_distribution<long long> digits(0, 999999999999LL);
  std::uniform_int_distribution<int> places(0, 12);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const double decimal = static_cast<double>(digits(random)) / std::pow(10.0, places(random));
    values.push_back(i % 2 == 0 ? decimal : -decimal);
    const double raw = std::bit_cast<double>(bits(random));
    // Random bits can also form infinities and NaN; those are dropped here because the list above
    // already holds them.
    if (std::isfinite(raw)) values.push_back(raw);
    // A decimal that ends in a 5 one place past a picture's last, and its neighbours.
    const double half = (static_cast<double>(digits(random)) * 10.0 + 5.0) / std::pow(10.0, places(random) + 1);
    // With digits 12345 and places 4 the half is 123455 / 10^5 = 1.23455, a tie at the fourth
    // decimal of "0.0###". The neighbours lie one double to either side of it.
    values.insert(values.end(), {half, -half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
  }
  for (const char* pattern : {"0.0###", "0.0#", "0", "00.00", "#0.0##", "0.0000000000", "#,##0.0#", "0.00e-0",
                              "0.00", "0.000", "0.#", "0.00000000000", "#.##", "0.00 m"}) {
    // One plan is made for each picture and reused for all values, so it must not depend on the
    // number being rounded.
    const PicturePlan plan = PlanPicture(pattern);
    for (const double x : values) {
      double expected = 0.0;
      int expectedError = 0;
      try {
        // The long way through the text is the reference. It fails for some pairs: "0.00 m" leaves
        // a unit that CDbl rejects, and "#,##0.0#" puts a comma into numbers from 1000 up.
        expected = CDbl(Format(x, pattern));
      } catch (const VbError& e) {
        expectedError = e.number();
      }
      if (expectedError != 0) {
        EXPECT_EQ(ErrorOf([&] { RoundToPicture(x, pattern); }), expectedError) << x << " in " << pattern;
        EXPECT_EQ(ErrorOf([&] { RoundToPicture(x, pattern, plan); }), expectedError) << x << " in " << pattern;
        continue;
      }
      const double rounded = RoundToPicture(x, pattern);
      // The sign of zero counts: -0.00004 in "0.0###" has the text "0.0", so the result must be
      // +0. ASSERT ends the test at the first difference, and 17 digits identify the double
      // exactly.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(expected))
          << std::setprecision(17) << x << " in " << pattern << ": " << rounded << " for " << expected;
      const double planned = RoundToPicture(x, pattern, plan);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(planned), std::bit_cast<std::uint64_t>(expected))
          << std::setprecision(17) << x << " in " << pattern << " with its plan: " << planned << " for " << expected;
    }
  }
}

// The second argument is a length, not a last index: with 3, the subscripts 0 to 2 pass.
TEST(VbRuntime, CheckedSubscripts) {
  EXPECT_EQ(ErrorOf([] { CheckIndex(-1, 3); }), kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([] { CheckIndex(3, 3); }), kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([] { CheckIndex(2, 3); }), 0);
}

TEST(VbRuntime, AnyFailureIsTheRunTimeErrorItStandsFor) {
  namespace fs = std::filesystem;
  // The description expected for these errors ends in the path and leaves out the operation name
  // "remove".
  const auto fileError = [](std::errc code) {
    throw fs::filesystem_error("remove", fs::path("/models/a/progress.out"), std::make_error_code(code));
  };
  struct Case {
    const char* name;
    std::function<void()> fault;
    int number;
    // A std::string and not a literal, because one row takes its text from what() at run time.
    std::string description;
  };
  // Several of these types derive from one another: filesystem_error from system_error, that from
  // runtime_error, and bad_array_new_length from bad_alloc. The rows require the derived kinds to
  // be told apart where their number or text differs; a file error treated as a plain standard
  // exception would give 51 and lose its path.
  const std::vector<Case> cases = {
      {"run-time error", [] { Raise(kTypeMismatch); }, 13, "Type mismatch"},
      {"allocation", [] { throw std::bad_alloc(); }, 7, "Out of memory"},
      {"array length", [] { throw std::bad_array_new_length(); }, 7, "Out of memory"},
      {"container subscript", [] { (void)std::vector<int>(2).at(5); }, 9, "Subscript out of range"},
      {"refused access", [&] { fileError(std::errc::permission_denied); }, 70,
       "Permission denied: /models/a/progress.out"},
      {"read-only disk", [&] { fileError(std::errc::read_only_file_system); }, 70,
       "Permission denied: /models/a/progress.out"},
      {"missing file", [&] { fileError(std::errc::no_such_file_or_directory); }, 53,
       "File not found: /models/a/progress.out"},
      {"full disk", [&] { fileError(std::errc::no_space_on_device); }, 61, "Disk full: /models/a/progress.out"},
      {"other file fault", [&] { fileError(std::errc::is_a_directory); }, 75,
       "Path/File access error: /models/a/progress.out"},
      {"system error of a file", [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
       70, "Permission denied"},
      {"system error of another kind",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); }, 51,
       std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread").what()},
      {"standard exception", [] { throw std::runtime_error("grid too large"); }, 51, "grid too large"},
      {"standard exception without text", [] { throw std::runtime_error(""); }, 51, "Internal error"},
      {"no exception type of ours", [] { throw 3.5; }, 51, "Internal error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fault();
      ADD_FAILURE() << "nothing thrown";
    } catch (...) {
      // CurrentError takes no argument and works on the exception being handled, so it has to be
      // called inside the handler. The handler catches everything because one row throws a plain
      // double.
      const VbError error = CurrentError();
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(std::string(error.what()), c.description);
    }
  }
}

}  // namespace
}  // namespace korvane::vb
