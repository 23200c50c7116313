// List-directed reads and the number conversion of the readers.
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "scratch.h"

namespace tovel::fio {
namespace {

using testing_support::ScratchFolder;
using testing_support::writeFile;

// The exponent letter may be e, d or q, or be missing when a sign marks the exponent: "2.5-3" is
// 2.5e-3. Blanks around the number are ignored, and a value too small for a double becomes zero
// instead of failing.
TEST(NumberConversion, AcceptsFortranRealForms) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1", 1.0},         {"-1.5", -1.5},     {"+2.", 2.0},       {".5", 0.5},
      {"1e3", 1e3},       {"1E3", 1e3},       {"1d3", 1e3},       {"1D-3", 1e-3},
      {"1.5d+2", 150.0},  {"1.0+5", 1e5},     {"2.5-3", 2.5e-3},  {"  3.0  ", 3.0},
      {"1q2", 100.0},     {"-0", -0.0},       {"0.1", 0.1},       {"1.7976931348623157d308", 1.7976931348623157e308},
      {"1e-400", 0.0},    {"   4.9406564584124654E-324", 4.9406564584124654e-324},
  };
  for (const auto& c : cases) {
    const auto v = ToDouble(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
    // 0.0 and -0.0 compare equal, so the sign of "-0" needs its own check.
    EXPECT_EQ(std::signbit(*v), std::signbit(c.value)) << c.text;
  }
  EXPECT_TRUE(std::signbit(*ToDouble("-1e-400")));
}

// Overflow is refused although underflow is accepted. "inf", "nan" and "0x10" must fail too,
// though strtod would take them.
TEST(NumberConversion, RejectsWhatIsNoNumber) {
  for (const char* text : {"", " ", ".", "e5", "1e", "1e+", "1.2.3", "abc", "1,5", "1e400", "-1d999", "inf",
                           "nan", "0x10", "1 2", "--1", "+-1", "1.5x", "d3", "1e5.0"}) {
    EXPECT_FALSE(ToDouble(text).has_value()) << '"' << text << '"';
  }
}

TEST(NumberConversion, Integers) {
  EXPECT_EQ(ToInt("42"), 42);
  EXPECT_EQ(ToInt("+7"), 7);
  EXPECT_EQ(ToInt(" -3 "), -3);
  EXPECT_EQ(ToInt("-2147483648"), -2147483647 - 1);
  // One past the largest int fails instead of wrapping, and "3." and "1e3" fail although their
  // values are whole.
  for (const char* text : {"", "-", "+", "3.", "1e3", "2147483648", "x", "1 2", "0x1", "+-1"}) {
    EXPECT_FALSE(ToInt(text).has_value()) << '"' << text << '"';
  }
}

// "3*1.5 2" expands to four values, and a slash ends the list even when it touches a number. Null
// values, as in "1,,3" or "2*", make the whole parse fail here, whereas ListReader accepts them
// and leaves the variable alone.
TEST(ParseList, FieldsRepeatsAndSlash) {
  const struct {
    const char* text;
    bool ok;
    std::vector<double> values;
  } cases[] = {
      {"1 2,3", true, {1, 2, 3}},
      {"  1 ,  2 ,3  ", true, {1, 2, 3}},
      {"1,\t2", true, {1, 2}},
      {"3*1.5 2", true, {1.5, 1.5, 1.5, 2}},
      {"1 2 / 3", true, {1, 2}},
      {"1 2/3", true, {1, 2}},
      {"", true, {}},
      {"1d2 -4.5E-1", true, {100, -0.45}},
      {"1,,3", false, {}},
      {", 1", false, {}},
      {"'a'", false, {}},
      {"1 x", false, {}},
      {"0*1", false, {}},
      {"2*", false, {}},
  };
  for (const auto& c : cases) {
    // The 99 must be gone after a successful parse: values are replaced, not appended to, so empty
    // text leaves an empty vector.
    std::vector<double> values = {99};
    EXPECT_EQ(ParseList(c.text, values), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(values, c.values) << c.text;
    }
  }
}

TEST(ListReader, StatementsSpanRecordsAndSkipTheRestOfTheirLast) {
  ScratchFolder scratch;
  writeFile("list.dat",
            "1 2.5d0 'it''s' (1.0, -2.0) rest is skipped\r\n"
            "3*7 8\n"
            ", 4 / 5\n"
            "8 9\n"
            "\n"
            "10\n"
            "11,\n"
            "12 13\n"
            "2*, 5\n"
            "head.grd \"two words\"\n"
            "'a string that goes\n"
            "on'\n");
  TextReader file;
  ASSERT_TRUE(file.open("list.dat"));
  ListReader in(file);

  int a = 0;
  double b = 0;
  std::string s;
  std::complex<double> c;
  ASSERT_TRUE(in.read(a, b, s, c));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(s, "it's");
  EXPECT_EQ(c, std::complex<double>(1.0, -2.0));

  // A repeat count is used up within its statement.
  int x = 0, y = 0;
  // Two of the three sevens are taken. The third and the 8 are dropped with the record, so the
  // next read starts at ", 4 / 5".
  ASSERT_TRUE(in.read(x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);

  // A null value and the items after a slash keep their values.
  int p = 100, q = 200, r = 300;
  ASSERT_TRUE(in.read(p, q, r));
  EXPECT_EQ(p, 100);
  EXPECT_EQ(q, 4);
  EXPECT_EQ(r, 300);

  // Items continue over following records, blank ones included; a comma at the end of a
  // record is a separator, not a null value.
  int v[5] = {};
  ASSERT_TRUE(in.read(v[0], v[1], v[2], v[3], v[4]));
  EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{8, 9, 10, 11, 12}));
  // The five items came from records 4 to 8. The blank record 5 counts, and the 13 left on record
  // 8 is dropped.
  EXPECT_EQ(in.line(), 8);

  int n1 = -1, n2 = -2, n3 = -3;
  // A repeat count without a value stands for that many nulls: "2*" leaves n1 and n2 alone, and
  // the comma after it adds no third null, so 5 goes to n3.
  ASSERT_TRUE(in.read(n1, n2, n3));
  EXPECT_EQ(n1, -1);
  EXPECT_EQ(n2, -2);
  EXPECT_EQ(n3, 5);

  std::string w1, w2;
  ASSERT_TRUE(in.read(w1, w2));
  EXPECT_EQ(w1, "head.grd");
  EXPECT_EQ(w2, "two words");

  // A quoted string left open at the end of a record goes on in the next one with no blank
  // between: "goes" and "on" join.
  ASSERT_TRUE(in.read(w1));
  EXPECT_EQ(w1, "a string that goeson");

  EXPECT_FALSE(in.read(a));
  EXPECT_TRUE(in.endOfFile());
}

// Each failed read still uses up its record, so the next read starts on the following line. The
// last statement depends on this to find "1 2".
TEST(ListReader, FieldsOfTheWrongKindFail) {
  ScratchFolder scratch;
  writeFile("bad.dat", "abc\n2.5\n'7'\n(1.0 2.0)\n0*3\n1 2\n");
  TextReader file;
  ASSERT_TRUE(file.open("bad.dat"));
  ListReader in(file);
  int i = 0;
  double d = 0;
  std::complex<double> c;
  EXPECT_FALSE(in.read(i));  // a word for a number
  // endOfFile() tells a bad field from the end of the data, since read() returns false for both.
  EXPECT_FALSE(in.endOfFile());
  EXPECT_FALSE(in.read(i));  // a real for an integer
  EXPECT_FALSE(in.read(d));  // a quoted string for a number
  EXPECT_FALSE(in.read(c));  // a complex without its comma
  EXPECT_FALSE(in.read(d));  // a repeat count of zero
  // A statement short of items fails at the end of the file, after taking what there is.
  int j = 0, k = 0, l = 0;
  EXPECT_FALSE(in.read(j, k, l));
  EXPECT_TRUE(in.endOfFile());
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, 2);
}

TEST(ListReader, ReadsBackFreeFormatRecords) {
  ScratchFolder scratch;
  const double reals[] = {0.0, -3.25e-120, 12.5, 1e15, 0.099999999, -1.0 / 3.0};
  const std::complex<double> z(1.5, -2e-200);
  {
    // The block ends the writer's life before the reader opens the same file.
    TextWriter out;
    ASSERT_TRUE(out.open("free.dat"));
    Record r;
    // The label carries its own quotes, which the list read takes off again.
    r << "'label'" << -17;
    for (double v : reals) r << v;
    r << z;
    out.write(r);
  }
  TextReader file;
  ASSERT_TRUE(file.open("free.dat"));
  ListReader in(file);
  std::string label;
  int n = 0;
  double v[6] = {};
  std::complex<double> c;
  ASSERT_TRUE(in.read(label, n, v[0], v[1], v[2], v[3], v[4], v[5], c));
  EXPECT_EQ(label, "label");
  EXPECT_EQ(n, -17);
  // Reals are written with 15 significant digits, so -1/3 does not come back exactly. Half a unit
  // of the last digit is at most 5e-15 of the value, and for 0.0 the tolerance is zero.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], reals[i], std::fabs(reals[i]) * 5e-15) << i;
  EXPECT_EQ(c, z);
}

}  // namespace
}  // namespace tovel::fio

// The third argument caps the number of values: "3*2.5" just fits in 3, while "1 3*2.5" would make
// four and fails.
TEST(ParseList, HugeRepeatCountsAreRefused) {
  std::vector<double> v;
  EXPECT_FALSE(tovel::fio::ParseList("1111111111*1116", v));
  EXPECT_TRUE(tovel::fio::ParseList("3*2.5", v, 3));
  EXPECT_FALSE(tovel::fio::ParseList("1 3*2.5", v, 3));
}
