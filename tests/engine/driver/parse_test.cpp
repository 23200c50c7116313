// The line scanner: keyword resolution and number fields.
#include <climits>
#include <gtest/gtest.h>
#include <string>

#include "base/parse.h"
#include "driver/commands.h"

namespace tovel {
namespace {

// Keyword numbers count from 1, and every table entry is filled with blanks to 23 characters.
// KeywordName returns the word without that padding; ELLIPTICALINHOMOGENEITY fills all 23 columns
// by itself.
TEST(KeywordTable, NumbersAndPadding) {
  KeywordTable table;
  COMMANDS(table);
  EXPECT_EQ(table[1], "CONTROL                ");
  EXPECT_EQ(table[30], std::string("*") + std::string(22, ' '));
  EXPECT_EQ(table[150], "TRANSLATEONLY          ");
  for (int k = 1; k <= kKeywordCount; ++k) EXPECT_EQ(table[static_cast<std::size_t>(k)].size(), 23u) << k;
  EXPECT_EQ(KeywordName(kw::ELLIPTICALINHOMOGENEITY), "ELLIPTICALINHOMOGENEITY");
  EXPECT_EQ(KeywordName(kw::WR_PARAMS), "WR_PARAMS");
}

// The number is checked for refused words too: an ambiguous abbreviation is not recognised but
// still reports a keyword, as SOLVE reports SOLVEONLY, while an unknown word gives 0.
struct KeywordCase {
  std::string line;
  bool recognised;
  int number;
  int position;  // where the word ended
};

// Case is ignored and an abbreviation that fits one keyword is accepted, so "wel" gives WELL.
// Positions count from 1 and stop on the delimiter after the word: "well 1 2" ends at 5. A blank
// line runs through all 256 columns and ends at 257.
TEST(ParseCommand, Resolution) {
  const KeywordCase cases[] = {
      {"well 1 2", true, kw::WELL, 5},
      {"WeLl", true, kw::WELL, 5},
      {"wel", true, kw::WELL, 4},
      {"WELLS", false, 0, 6},
      {"SOLVE", false, kw::SOLVEONLY, 6},
      {"Translate FWStoSOL", false, kw::TRANSLATE, 10},
      {"TRANSLATEONLY", true, kw::TRANSLATEONLY, 14},
      {"SURFER", false, kw::SURFERLAYOUTON, 7},
      {"ATLAS", false, kw::ATLASCONTON, 6},
      {"ARCINFO", false, kw::ARCINFOGENERATECONTON, 8},
      {"  \tENDINPUT", true, kw::ENDINPUT, 12},
      {"* a comment", true, kw::ASTERISK, 2},
      {",WELL", false, 1, 1},
      {"", false, 0, 257},
      {std::string(256, ' '), false, 0, 257},
      {"Disable", true, kw::DISABLED, 8},
      {"HEAD,1", true, kw::HEAD, 5},
      {"A1S\t", true, kw::A1S, 4},
      // Only the first 23 characters count: a longer word is matched on them.
      {"ELLIPTICALINHOMOGENEITYX", true, kw::ELLIPTICALINHOMOGENEITY, 24},
      {"ELLIPTICALINHOMOGENEITIES", false, 0, 24},
  };
  for (const KeywordCase& c : cases) {
    // The start value -1 is no expected result, so a call that left the number unset would fail
    // the test, also for refused words.
    int position = 1, number = -1;
    EXPECT_EQ(PARSECOMMAND(c.line, position, number), c.recognised) << c.line;
    EXPECT_EQ(number, c.number) << c.line;
    EXPECT_EQ(position, c.position) << c.line;
  }
}

// WELL fills columns 253 to 256, so no delimiter follows it. The scan runs on to 257 and reports
// no word, with number 0, although the same letters followed by a blank would match.
TEST(ParseCommand, WordRunningToTheLastColumnIsNoWord) {
  std::string line(256, ' ');
  line.replace(252, 4, "WELL");
  int position = 1, number = -1;
  EXPECT_FALSE(PARSECOMMAND(line, position, number));
  EXPECT_EQ(number, 0);
  EXPECT_EQ(position, 257);
}

// In the rows with the end mark the value 99.0 is what the test put there beforehand: the call
// succeeds but must leave the value alone.
struct RealCase {
  std::string field;
  bool ok;
  double value;
  bool endmark;
  int position;
};

// A position of 7 after "1.5d-3" is the column behind its six characters. The end mark is not
// stepped over: "&" leaves the position at 1. Overflow such as 1e400 is refused, while underflow
// such as 1e-400 is accepted as zero.
TEST(ParseDouble, Fields) {
  const RealCase cases[] = {
      {"1.5d-3", true, 0.0015, false, 7},
      {"1.5D-3", true, 0.0015, false, 7},
      {"1.5e-3", true, 0.0015, false, 7},
      {"1.5E-3", true, 0.0015, false, 7},
      {"-2.", true, -2.0, false, 4},
      {"+.25", true, 0.25, false, 5},
      {"1.5e 3", true, 1500.0, false, 7},
      {"12,", true, 12.0, false, 3},
      {"\t7\t8", true, 7.0, false, 3},
      {"&", true, 99.0, true, 1},
      {"  &5", true, 99.0, true, 3},
      {"1e400", false, 0.0, false, 6},
      {"1e-400", true, 0.0, false, 7},
      {"0e999999", true, 0.0, false, 9},
      {"123456789012345678901234567890", true, 1.2345678901234568e29, false, 31},
      {"0.1", true, 0.1, false, 4},
  };
  for (const RealCase& c : cases) {
    int position = 1;
    double value = 99.0;
    // The flag starts as the opposite of what is expected, so each successful call has to set it.
    bool endmark = !c.endmark;
    EXPECT_EQ(PARSEDOUBLE(c.field, position, value, endmark), c.ok) << c.field;
    // After a failure only the position is checked; value and endmark are not to be relied on.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.field;
      EXPECT_EQ(endmark, c.endmark) << c.field;
    }
    EXPECT_EQ(position, c.position) << c.field;
  }
}

// A sign directly before the end mark is a malformed number, not an end mark. Even on failure the
// position may not pass 257, one behind the last column.
TEST(ParseDouble, Failures) {
  for (const std::string field : {".", "-.", "+", "-", "-&", "12a", "1.5e", "1.5.3", "e5", "", "   ", ",1", "1ee2", "--1"}) {
    int position = 1;
    double value = 0.0;
    bool endmark = false;
    EXPECT_FALSE(PARSEDOUBLE(field, position, value, endmark)) << '"' << field << '"';
    EXPECT_LE(position, 257) << field;
  }
}

TEST(ParseDouble, SequenceOfFields) {
  const std::string line = "WINDOW 1.5\t-2   3e1\t 4";
  // Column 7 is the blank behind WINDOW, where the keyword scan would stop. Each call then goes on
  // from the position the last one left, skipping blanks and tabs in front of the number.
  int position = 7;
  double v[4];
  bool endmark = false;
  for (double& x : v) ASSERT_TRUE(PARSEDOUBLE(line, position, x, endmark));
  EXPECT_EQ(v[0], 1.5);
  EXPECT_EQ(v[1], -2.0);
  EXPECT_EQ(v[2], 30.0);
  EXPECT_EQ(v[3], 4.0);
}

// A comma ends a field but is no separator: the field after it is empty.
TEST(ParseDouble, CommaLeavesAnEmptyField) {
  const std::string line = "12,13";
  int position = 1;
  double value = 0.0;
  bool endmark = false;
  ASSERT_TRUE(PARSEDOUBLE(line, position, value, endmark));
  // Position 3 is the comma itself, so the second call starts on a delimiter and finds no digits.
  EXPECT_EQ(position, 3);
  EXPECT_FALSE(PARSEDOUBLE(line, position, value, endmark));
}

struct IntegerCase {
  std::string field;
  bool ok;
  int value;
};

// The limits of int are accepted and the next number beyond either one is refused. Unlike
// PARSEDOUBLE, this scanner does not take "&" as an end mark.
TEST(ParseInteger, Fields) {
  const IntegerCase cases[] = {
      {"42", true, 42},          {"-7", true, -7},           {"+3,", true, 3},        {"\t12\t", true, 12},
      {"+ 3", false, 0},         {"+", false, 0},            {"", false, 0},          {"1.0", false, 0},
      {"12a", false, 0},         {"&", false, 0},            {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},                        {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"99999999999999999999999", false, 0},
  };
  for (const IntegerCase& c : cases) {
    int position = 1, value = -1;
    EXPECT_EQ(PARSEINTEGER(c.field, position, value), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
}

// The digits fill columns 254 to 256. Unlike a keyword, a number that runs to the last column is
// accepted.
TEST(ParseInteger, FieldEndingAtTheLastColumn) {
  std::string line(256, ' ');
  line.replace(253, 3, "123");
  int position = 1, value = 0;
  EXPECT_TRUE(PARSEINTEGER(line, position, value));
  EXPECT_EQ(value, 123);
  EXPECT_EQ(position, 257);
  EXPECT_FALSE(PARSEINTEGER(line, position, value));  // nothing further on the line
  EXPECT_EQ(position, 257);
}

// The carriage return counts as a delimiter, so a CRLF line end does not stick to the last field.
// The comma is a delimiter but not whitespace, hence it ends a field without being skipped before
// the next.
TEST(CharacterClasses, WhitespaceDelimitersAndCase) {
  EXPECT_TRUE(ISWHITESPACE(' '));
  EXPECT_TRUE(ISWHITESPACE('\t'));
  EXPECT_FALSE(ISWHITESPACE(','));
  for (char c : {' ', '\r', ',', '\t', '\n'}) EXPECT_TRUE(ISDELIMITER(c)) << int(c);
  for (char c : {';', '&', '.', 'a'}) EXPECT_FALSE(ISDELIMITER(c)) << c;
  EXPECT_EQ(TOUPPER('q'), 'Q');
  EXPECT_EQ(TOUPPER('Q'), 'Q');
  EXPECT_EQ(TOUPPER('_'), '_');
  // A byte outside ASCII, negative where char is signed, must come back unchanged.
  EXPECT_EQ(TOUPPER('\xe9'), '\xe9');
}

// The label has a fixed length: the 12 characters of the first line are filled out to 100, and 150
// are cut to 100.
TEST(MakeEqual, LabelIsTheFirstHundredCharacters) {
  std::string label;
  MAKEEQUAL("WELL pumping", label);
  EXPECT_EQ(label.size(), 100u);
  EXPECT_EQ(label.substr(0, 12), "WELL pumping");
  MAKEEQUAL(std::string(150, 'x'), label);
  EXPECT_EQ(label, std::string(100, 'x'));
}

}  // namespace
}  // namespace tovel
