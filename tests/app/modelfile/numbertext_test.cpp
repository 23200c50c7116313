#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"
#include "state/state.h"

namespace korvane {
namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;

TEST(NumToText, TextForms) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},          {0.5, ".5"},       {-0.5, "-.5"},     {-0.25, "-.25"},
      {0.001, ".001"},     {-12.0, "-12"},    {100.0, "100"},    {3.75, "3.75"},
      {-1234.5, "-1234.5"}, {1.0 / 3.0, ".333333333333333"},     {0.1 + 0.2, ".3"},
      {1e20, "1E+20"},     {2.5e-7, "2.5E-07"}, {-2.5e-7, "-2.5E-07"}, {1e-5, ".00001"},
      {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},   {1.5e300, "1.5E+300"},
      {2.0 / 3.0, ".666666666666667"},        {-0.0, "0"},       {9.9999999999999999e14, "1E+15"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumToText(c.value), c.text) << c.value;
  EXPECT_EQ(NumToText(12), "12");
  EXPECT_EQ(NumToText(-32768), "-32768");
  EXPECT_EQ(NumToText(2147483647), "2147483647");
  EXPECT_EQ(NumToText(-9007199254740993LL), "-9007199254740993");
}

// Files other programs read carry the zero before the point; everything else is the text above.
TEST(NumToOutsideText, TheModelFilesFormWithALeadingZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},     {-0.5, "-0.5"}, {-0.0274, "-0.0274"}, {0.9949, "0.9949"}, {0.0, "0"},
      {-12.0, "-12"},   {3.75, "3.75"}, {2.5e-7, "2.5E-07"},  {-1e20, "-1E+20"},  {1e-5, "0.00001"},
  };
  for (const auto& c : cases) EXPECT_EQ(modCreateInput::NumToOutsideText(c.value), c.text) << c.value;
}

TEST(TextToNum, NumbersAndEverythingElse) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0.0},      {"abc", 0.0},  {"12abc", 0.0}, {"3.5m", 0.0},   {"  12  ", 12.0},
      {"-.5", -0.5},  {".5", 0.5},   {"5.", 5.0},     {"+4", 4.0},     {"1e3", 1000.0},
      {"1E+3", 1000.0}, {"2.5E-07", 2.5e-7}, {"Disable", 0.0}, {".", 0.0}, {"-", 0.0},
      {"1e", 0.0},    {"1D3", 0.0},  {"&H10", 0.0},   {"1.2.3", 0.0},  {"1e400", 0.0},
      {"1e-400", 0.0}, {"12\r", 12.0}, {"- 5", 0.0},   {"1,5", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNum(c.text), c.value) << '"' << c.text << '"';
}

// A random decimal word without an exponent: a sign three times in ten, digitCount's number
// of digits (each a zero one time in five) and, seven times in ten, a point among them.
std::string RandomDecimal(std::mt19937_64& rng, std::uniform_int_distribution<int>& digitCount) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> choice(0, 9);
  std::string word;
  if (choice(rng) < 3) word += choice(rng) < 5 ? "-" : "+";
  const int n = digitCount(rng);
  const int point = choice(rng) < 7 ? std::uniform_int_distribution<int>(0, n)(rng) : -1;
  for (int k = 0; k < n; ++k) {
    if (k == point) word += '.';
    word += static_cast<char>('0' + (choice(rng) < 2 ? 0 : digit(rng)));
  }
  if (point == n) word += '.';
  return word;
}

// The number of a word is the run-time conversion's number, bit for bit (a zero keeps its
// sign), or 0 where that conversion refuses the word: over words of 1 to 25 digits with leading
// and trailing zeros, a point anywhere, exponents near and beyond the powers of ten that a double
// holds exactly, and mantissas around 2^53.
TEST(TextToNum, EveryWordReadsAsTheRunTimeReadsIt) {
  std::mt19937_64 rng(102);
  std::uniform_int_distribution<int> digitCount(1, 25);
  std::uniform_int_distribution<int> choice(0, 9);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::vector<std::string> words = {"-0", "+0", "-0.0e5", "0e999999", "9007199254740992", "9007199254740993",
                                    "9007199254740993e-3", "18446744073709551615", "18446744073709551616",
                                    "1234567890123456789", "12345678901234567890", ".0000000000000000000000001",
                                    "1e22", "1e23", "123e-22", "123e-23", "4.9e-324", "1.7976931348623157e308",
                                    "1.8e308", " \t7.5\r\n", "1e+0000000000000000000001"};
  for (int i = 0; i < 50000; ++i) {
    std::string word = RandomDecimal(rng, digitCount);
    if (choice(rng) < 4) word += (choice(rng) < 5 ? "e" : "E") + std::to_string(exponent(rng));
    words.push_back(word);
  }
  for (const std::string& word : words) {
    double expected = 0.0;
    try {
      expected = vb::CDbl(word);
    } catch (const vb::VbError&) {
      expected = 0.0;
    }
    const double value = TextToNum(word);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << '"' << word << '"';
  }
}

// The model file reader's own reading of its usual numbers (a sign, at most 15 digits, one
// point) gives TextToNum's number bit for bit, a zero's sign too, and so does its leading number;
// every other word is left to TextToNum, and the reader's Num gives TextToNum's number for every
// word.
TEST(TextToNum, PlainDecimalsReadAsTextToNumReadsThem) {
  std::mt19937_64 rng(1202);
  std::uniform_int_distribution<int> digitCount(0, 18);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> choice(0, 9);
  std::vector<std::string> words = {"0",   "-0",   "+0",  "-0.000", "-.0",  ".5",   "5.",  "-.25",
                                    "",    "-",    "+",   ".",      "-.",   "1..2", "1.2.", "12a",
                                    " 5",  "5 ",   "\t5", "5\r",    "1e3",  "1E3",  "+-1", "--1",
                                    "999999999999999", "1234567890123456", "123456789012345.", ".000000000000001",
                                    "500.0025", "-9950", "1.5e300", "nan", "-inf", "1e999", "0x10"};
  for (int i = 0; i < 50000; ++i) {
    std::string word = RandomDecimal(rng, digitCount);
    if (choice(rng) == 0) word += "e" + std::to_string(digit(rng));
    words.push_back(word);
  }
  int plain = 0;
  for (const std::string& word : words) {
    const double expected = TextToNum(word);
    double value = 0.0;
    if (modReadInput::PlainDecimal(word, value)) {
      ++plain;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << '"' << word << '"';
      // Such a word is its own leading number.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(modReadInput::LeadingNumber(word)), std::bit_cast<std::uint64_t>(expected))
          << '"' << word << '"';
    } else {
      // Only words of another form, or of more digits, are left out.
      const std::size_t digits = static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
        return c >= '0' && c <= '9';
      }));
      const bool form = word.find_first_not_of("+-.0123456789") == std::string::npos &&
                        std::count(word.begin(), word.end(), '.') <= 1 &&
                        word.find_last_of("+-") + 1 <= 1 && digits > 0;
      EXPECT_TRUE(!form || digits > 15) << '"' << word << '"';
    }
    if (modCreateInput::NonFiniteNumber(word)) {
      EXPECT_THROW(modReadInput::Num(word), modReadInput::NonFiniteNumberError) << '"' << word << '"';
    } else {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(modReadInput::Num(word)), std::bit_cast<std::uint64_t>(expected))
          << '"' << word << '"';
    }
  }
  EXPECT_GT(plain, 20000);
}

// x to 15 significant digits, the precision the text keeps.
double Rounded15(double x) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
  double value = 0.0;
  std::from_chars(buffer, end, value);
  return value;
}

TEST(NumberText, EveryDoubleReadsBackToFifteenDigits) {
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (i % 2 == 1) {
      const std::uint64_t b = bits(rng);
      std::memcpy(&x, &b, sizeof x);
      if (!std::isnormal(x)) continue;
    }
    if (i % 3 == 0) x = -x;
    const std::string text = NumToText(x);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.front(), ' ') << text;
    EXPECT_NE(text.back(), '.') << text;
    EXPECT_EQ(text.front() == '-', x < 0.0) << text;
    EXPECT_EQ(TextToNum(text), Rounded15(x)) << text;
  }
}

// A coordinate word read by the reader is the word's number rounded to the coordinate format,
// bit for bit, for every format (with its plan's decimals or with none), for words with fewer,
// as many and more decimals than the format shows, halves past its last place, signed zeros,
// words of more than 15 digits and words that are no plain decimals; a ring read from a file
// holds those numbers, whatever the format.
TEST(TextToNum, CoordinateWordsAreTheirNumbersRoundedToTheFormat) {
  std::mt19937_64 rng(4102);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  std::vector<std::string> words = {"0",     "-0",       "-0.000",  "+0.0", ".5",    "5.",     "-2.5",    "0.125",
                                    "0.00005", "-0.00005", "2.45", "999.99995", "99999999999.99995", "1e3",
                                    "123456789012345", "1234567890123456", ".000000000000001", "12a", "", "1.2.3",
                                    "-12345678.90123", "0.0000500", "7.00000000000"};
  const std::size_t drawn = words.size();
  for (int i = 0; i < 20000; ++i) {
    std::string word = digit(rng) < 3 ? "-" : "";
    const int n = digitCount(rng);
    const int point = std::uniform_int_distribution<int>(0, n)(rng);
    for (int k = 0; k < n; ++k) {
      if (k == point) word += '.';
      word += static_cast<char>('0' + (k + 1 == n && digit(rng) < 4 ? 5 : digit(rng)));
    }
    words.push_back(word);
  }
  State st;
  for (const char* format : {"0.0###", "0.00", "0", "0.0000000000", "0.00000000000", "#.##", "0.00 m", "0.0e-0"}) {
    SCOPED_TRACE(format);
    st.formats.CoordinateFormat = format;
    const int shown = vb::PlanPicture(format).decimals;
    modReadInput::ModelFileReader r(st, "", "m.fwl");
    for (const std::string& word : words) {
      double expected = 0.0;
      int expectedError = 0;
      try {
        expected = modCommonFunctions::RoundToCoordFormat(st, modReadInput::Num(word));
      } catch (const vb::VbError& e) {
        expectedError = e.number();
      }
      for (const int plan : {shown, -1}) {
        if (expectedError != 0) {
          EXPECT_THROW(modReadInput::CoordinateNum(r, word, plan), vb::VbError) << '"' << word << '"';
          continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(modReadInput::CoordinateNum(r, word, plan)),
                  std::bit_cast<std::uint64_t>(expected))
            << '"' << word << "\" with " << plan;
      }
    }
  }
  EXPECT_THROW(modReadInput::CoordinateNum(modReadInput::ModelFileReader(st, "", "m.fwl"), "-inf", 4),
               modReadInput::NonFiniteNumberError);

  for (const char* format : {"0.0###", "0.00", "0"}) {
    SCOPED_TRACE(format);
    st.formats.CoordinateFormat = format;
    std::string text;
    for (std::size_t i = drawn; i < drawn + 4000; i += 2) text += words[i] + " " + words[i + 1] + "\n";
    text += "&\n";
    modReadInput::ModelFileReader r(st, text, "m.fwl");
    PolygonRecord ring;
    ASSERT_TRUE(modReadInput::ReadRing(r, ring));
    ASSERT_EQ(ring.x.size(), 2001u);
    for (std::size_t i = 0; i < 2000; ++i) {
      const auto rounded = [&](const std::string& word) {
        return std::bit_cast<std::uint64_t>(modCommonFunctions::RoundToCoordFormat(st, modReadInput::Num(word)));
      };
      const std::string& x = words[drawn + 2 * i];
      const std::string& y = words[drawn + 2 * i + 1];
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ring.x[i]), rounded(x)) << '"' << x << '"';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ring.y[i]), rounded(y)) << '"' << y << '"';
    }
  }
}

// A well's position and a river's nodes are their words' numbers rounded to the coordinate
// format, bit for bit, whether the words are plain decimals of fewer, as many or more decimals
// than the format shows or words of another form (an exponent, a sign before a zero, more than
// 15 digits, no number), one of the pair or both.
TEST(TextToNum, WellAndRiverPositionsAreTheirWordsRoundedToTheFormat) {
  std::mt19937_64 rng(5102);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  const std::vector<std::string> odd = {"-0", "+0.0", "5.", "1e3", "-2.5E-3", "12a", "1234567890123456", "-.00005"};
  std::uniform_int_distribution<std::size_t> pick(0, odd.size() - 1);
  const auto word = [&] {
    if (digit(rng) == 0) return odd[pick(rng)];
    std::string w = digit(rng) < 3 ? "-" : "";
    const int n = digitCount(rng);
    const int point = std::uniform_int_distribution<int>(0, n)(rng);
    for (int k = 0; k < n; ++k) {
      if (k == point) w += '.';
      w += static_cast<char>('0' + (k + 1 == n && digit(rng) < 4 ? 5 : digit(rng)));
    }
    return w;
  };
  constexpr int kCount = 1500;
  std::vector<std::string> xs, ys;
  for (int i = 0; i < kCount; ++i) {
    xs.push_back(word());
    ys.push_back(word());
  }
  for (const char* format : {"0.0###", "0.00", "0", "0.0e-0"}) {
    SCOPED_TRACE(format);
    State st;
    st.formats.CoordinateFormat = format;
    std::string text = "Head R\n";
    for (int i = 0; i < kCount; ++i) text += " " + xs[i] + " " + ys[i] + " 10\n";
    text += "&\n";
    for (int i = 0; i < kCount; ++i) text += "Well W" + std::to_string(i) + "\n " + xs[i] + " " + ys[i] + " 100 .3\n&\n";
    modReadInput::ModelFileReader r(st, text, "m.fwl");
    modReadInput::ReadModelLines(r);
    ASSERT_EQ(st.model.Wells.Count(), kCount);
    ASSERT_EQ(st.model.Rivers.Count(), 1);
    const PolylineRecord& line = st.model.Rivers[0].Line;
    ASSERT_EQ(HeldNodes(line), kCount);
    const auto rounded = [&](const std::string& w) {
      return std::bit_cast<std::uint64_t>(modCommonFunctions::RoundToCoordFormat(st, modReadInput::Num(w)));
    };
    for (int i = 0; i < kCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(st.model.Wells[i].X), rounded(xs[k])) << '"' << xs[k] << '"';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(st.model.Wells[i].Y), rounded(ys[k])) << '"' << ys[k] << '"';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(line.x[k]), rounded(xs[k])) << '"' << xs[k] << '"';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(line.y[k]), rounded(ys[k])) << '"' << ys[k] << '"';
    }
  }
}

}  // namespace
}  // namespace korvane
