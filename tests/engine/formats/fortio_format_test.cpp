// The edit descriptors and free-format items against the implementation they replaced, kept
// here as the reference: the fields are now written into the caller's string, and must be
// the same text for every value and every field, also where the field is too narrow, the
// exponent too long, the value not finite, or the rounding crosses a decade.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formats/fortio.h"

namespace tovel::fio {
namespace {

// The formatting as it was: a string per piece, joined.
namespace reference {


std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Right-align the body in w columns, or w asterisks when it does not fit.
std::string RightAligned(const std::string& body, int w) {
  if (w < 0 || body.size() > static_cast<std::size_t>(w)) return Stars(w);
  return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

// Infinity and NaN as gfortran writes them: "Infinity" when it fits, else "Inf".
std::string NonFinite(double value, int w) {
  if (std::isnan(value)) return RightAligned("NaN", w);
  const std::string sign = value < 0 ? "-" : "";
  if (static_cast<int>(sign.size()) + 8 <= w) return RightAligned(sign + "Infinity", w);
  return RightAligned(sign + "Inf", w);
}

// Room for to_chars: on the stack for the usual widths, on the heap for long ones.
class CharBuffer {
 public:
  explicit CharBuffer(std::size_t n) {
    if (n > small_.size()) large_.resize(n);
    data_ = n > small_.size() ? large_.data() : small_.data();
    size_ = n;
  }
  CharBuffer(const CharBuffer&) = delete;
  CharBuffer& operator=(const CharBuffer&) = delete;
  char* begin() { return data_; }
  char* end() { return data_ + size_; }

 private:
  std::array<char, 384> small_;
  std::string large_;
  char* data_;
  std::size_t size_;
};

// The magnitude rounded to `significant` digits: the digit string and the decimal exponent
// of the first digit (value = d.ddd * 10^exponent). Zero gives zeros and exponent 0.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits RoundedDigits(double magnitude, int significant) {
  Digits out;
  if (significant < 1) significant = 1;
  if (magnitude == 0) {
    out.digits.assign(static_cast<std::size_t>(significant), '0');
    return out;
  }
  CharBuffer buf(static_cast<std::size_t>(significant) + 16);
  auto r = std::to_chars(buf.begin(), buf.end(), magnitude, std::chars_format::scientific, significant - 1);
  const std::string_view text(buf.begin(), static_cast<std::size_t>(r.ptr - buf.begin()));
  const std::size_t e = text.find('e');
  out.digits.reserve(e);
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') out.digits.push_back(text[i]);
  int exponent = 0;
  const std::string_view ex = text.substr(e + 1);
  std::from_chars(ex.data() + (ex[0] == '+' ? 1 : 0), ex.data() + ex.size(), exponent);
  out.exponent = exponent;
  return out;
}

// The exponent part: Eww.. with e digits when e > 0; without e, E+dd up to two digits and
// +ddd (the letter dropped) for three. Empty when the exponent does not fit.
std::string ExponentPart(int exponent, int e) {
  const char sign = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  int width = e;
  std::string letter = "E";
  if (e <= 0) {
    if (magnitude <= 99) {
      width = 2;
    } else if (magnitude <= 999) {
      width = 3;
      letter.clear();
    } else {
      return {};
    }
  }
  std::array<char, 12> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
  const std::string digits(buf.data(), r.ptr);
  if (static_cast<int>(digits.size()) > width) return {};
  return letter + sign + std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// kPEw.dEe with scale factor 0 (0.ddd) or 1 (d.ddd).
std::string ExponentForm(double value, int w, int d, int e, int scale) {
  if (!std::isfinite(value)) return NonFinite(value, w);
  if (d < (scale == 0 ? 1 : 0)) return Stars(w);
  const bool negative = std::signbit(value);
  const Digits dg = RoundedDigits(std::fabs(value), d + scale);
  const int exponent = value == 0 ? 0 : dg.exponent + 1 - scale;
  const std::string ex = ExponentPart(exponent, e);
  if (ex.empty()) return Stars(w);
  std::string mantissa;
  if (scale == 0) {
    mantissa = "." + dg.digits;
  } else {
    mantissa = dg.digits.substr(0, 1) + "." + dg.digits.substr(1);
  }
  const std::string sign = negative ? "-" : "";
  std::string body = sign + mantissa + ex;
  // The optional zero before the point of the 0.ddd form is written when there is room.
  if (scale == 0 && static_cast<int>(body.size()) < w) body = sign + "0" + mantissa + ex;
  return RightAligned(body, w);
}

// Fixed notation with d decimals, without width.
std::string FixedBody(double value, int d, int w) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Enough room for the 309 integer digits of the largest double.
  CharBuffer buf(static_cast<std::size_t>(d) + 330);
  auto r = std::to_chars(buf.begin(), buf.end(), magnitude, std::chars_format::fixed, d);
  std::string digits(buf.begin(), r.ptr);
  if (d == 0) digits += '.';
  const std::string sign = negative ? "-" : "";
  // The zero before the point of a magnitude below one is optional: dropped when the field is full.
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.' && static_cast<int>(sign.size() + digits.size()) > w)
    digits.erase(0, 1);
  return sign + digits;
}

// 10^n as gfortran computes it: repeated multiplication, and one division for n < 0.
double PowerOfTen(int n) {
  double r = 1.0;
  for (int i = 0; i < (n >= 0 ? n : -n); ++i) r *= 10;
  return n >= 0 ? r : 1.0 / r;
}

// Gw.dEe, with scale factor k for the exponent form. The fixed form holds magnitudes that
// round to d significant digits within [0.1, 10^d); as in gfortran, the limits of each
// decade are the double values 10^s * (1 - 0.5 * 10^-d), so a magnitude that equals such a
// limit in double (9.9995 for d = 4) goes to the upper decade. Zero takes the exponent form.
std::string GeneralForm(double value, int w, int d, int e, int scale) {
  if (!std::isfinite(value)) return NonFinite(value, w);
  const double m = std::fabs(value);
  const double expD = PowerOfTen(d);
  const double rSc = 1 - 0.5 / expD;
  if (m == 0 || d <= 0 || m < 0.1 * rSc || 0.5 >= expD - m) return ExponentForm(value, w, d, e, scale);
  int s = 0;  // digits before the point
  while (s < d && !(m < PowerOfTen(s) * rSc)) ++s;
  int n = e > 0 ? e + 2 : 4;
  if (n >= w) n = w - 1;
  const int fw = w - n;
  const std::string body = FixedBody(value, d - s, fw);
  if (fw < 0 || static_cast<int>(body.size()) > fw) return Stars(w);
  return RightAligned(body, fw) + std::string(static_cast<std::size_t>(n), ' ');
}

std::string I(long long value, int w) {
  std::array<char, 24> buf{};
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return RightAligned(std::string(buf.data(), r.ptr), w);
}

std::string F(double value, int w, int d) {
  if (!std::isfinite(value)) return NonFinite(value, w);
  if (d < 0) return Stars(w);
  return RightAligned(FixedBody(value, d, w), w);
}

std::string E(double value, int w, int d, int e) { return ExponentForm(value, w, d, e, 0); }
std::string ES(double value, int w, int d, int e) { return ExponentForm(value, w, d, e, 1); }
std::string G(double value, int w, int d, int e) { return GeneralForm(value, w, d, e, 0); }
std::string PG(double value, int w, int d, int e) { return GeneralForm(value, w, d, e, 1); }

std::string FreeItem(double value) { return PG(value, 24, 15, 3); }

}  // namespace reference

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values where the fields change shape: signed zeros, the ends of the double range, powers of
// ten and their neighbours (the digits round up into the next decade, the exponent gains a
// digit), the decade limits of the G form and their neighbours, exact ties of the rounding.
std::vector<double> SpecialValues() {
  std::vector<double> v = {0.0, -0.0, kInf, -kInf, kNaN, -kNaN, 4.9406564584124654e-324, -4.9406564584124654e-324,
                           DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX, 0.5, 2.5, 12.5, 0.125, 0.375, 9.5, 99.5,
                           999999.5, 0.15, 2.675, 9.9995, 9.99996, 0.099996, 0.099994, 9.99996e99, 9.9999999e-100,
                           1e-99, 1e-100, 1e99, 1e100, 123456.789, -123.456, 3.14159265358979, 1.0 / 3.0};
  // Every decade near 1, near the two- and three-digit exponents and the ends of the range,
  // every seventh elsewhere.
  for (int k = -323; k <= 308; ++k) {
    const int a = std::abs(k);
    if (a > 30 && (a < 90 || a > 110) && a < 300 && k % 7 != 0) continue;
    const double p = std::pow(10.0, k);
    for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, kInf), 0.95 * p}) v.push_back(k % 2 == 0 ? x : -x);
  }
  for (int d = 1; d <= 17; ++d) {
    for (int s = -1; s <= d; ++s) {
      const double limit = std::pow(10.0, s) * (1 - 0.5 * std::pow(10.0, -d));
      for (const double x : {limit, std::nextafter(limit, 0.0), std::nextafter(limit, kInf)}) v.push_back(x);
    }
  }
  return v;
}

// The field widths and digit counts tried for every special value, each pair with one of
// the exponent widths in turn.
const std::vector<int> kWidths = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 40};
const std::vector<int> kDigits = {-1, 0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 20};
const std::vector<int> kExponents = {0, 1, 2, 3, 4, 5, -1};

// Every field of value through the new form and the reference; the first difference fails.
void ExpectSameFields(double value, int w, int d, int e) {
  const char* prefix = "x,";
  auto appended = [&](auto append) {
    std::string out = prefix;
    append(out);
    return out;
  };
  ASSERT_EQ(E(value, w, d, e), reference::E(value, w, d, e)) << value << " E" << w << "." << d << "E" << e;
  ASSERT_EQ(ES(value, w, d, e), reference::ES(value, w, d, e)) << value << " ES" << w << "." << d << "E" << e;
  ASSERT_EQ(G(value, w, d, e), reference::G(value, w, d, e)) << value << " G" << w << "." << d << "E" << e;
  ASSERT_EQ(PG(value, w, d, e), reference::PG(value, w, d, e)) << value << " PG" << w << "." << d << "E" << e;
  ASSERT_EQ(F(value, w, d), reference::F(value, w, d)) << value << " F" << w << "." << d;
  // The appending forms keep what the string held and add the same field.
  ASSERT_EQ(appended([&](std::string& o) { AppendE(o, value, w, d, e); }), prefix + reference::E(value, w, d, e));
  ASSERT_EQ(appended([&](std::string& o) { AppendES(o, value, w, d, e); }), prefix + reference::ES(value, w, d, e));
  ASSERT_EQ(appended([&](std::string& o) { AppendG(o, value, w, d, e); }), prefix + reference::G(value, w, d, e));
  ASSERT_EQ(appended([&](std::string& o) { AppendPG(o, value, w, d, e); }), prefix + reference::PG(value, w, d, e));
  ASSERT_EQ(appended([&](std::string& o) { AppendF(o, value, w, d); }), prefix + reference::F(value, w, d));
}

TEST(FormatAgainstReference, SpecialValuesInEveryField) {
  std::size_t turn = 0;
  const std::vector<double> values = SpecialValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double value = values[i];
    for (const int w : kWidths)
      for (const int d : kDigits) {
        ExpectSameFields(value, w, d, kExponents[turn++ % kExponents.size()]);
        if (HasFatalFailure()) return;
      }
    // Long digit strings, on the stack's limit and past it (for every fifth value).
    if (i % 5 != 0) continue;
    for (const int d : {30, 200, 380})
      for (const int e : {0, 3}) {
        ExpectSameFields(value, 400, d, e);
        if (HasFatalFailure()) return;
      }
  }
}

// Random doubles over the whole range (random bits, and random mantissas over every decade),
// each in a random field of every descriptor.
TEST(FormatAgainstReference, RandomValuesInRandomFields) {
  std::mt19937_64 gen(20240611);
  std::uniform_int_distribution<int> width(-1, 32), digits(-1, 20), exponent(0, 4), decade(-325, 309);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int i = 0; i < 100000; ++i) {
    double value;
    if (i % 2 == 0) {
      const std::uint64_t bits = gen();
      std::memcpy(&value, &bits, sizeof value);
    } else {
      value = mantissa(gen) * std::pow(10.0, decade(gen));
    }
    ExpectSameFields(value, width(gen), digits(gen), exponent(gen));
    if (HasFatalFailure()) return;
  }
}

// Magnitudes from 1e-23 to 1e17, where the digits are made by exact integer arithmetic, in
// every digit count, among them exact ties of the rounding: (2q + 1) 2^-t has a fraction of
// one half at t - 1 decimals, and both neighbours of the tie.
TEST(FormatAgainstReference, DigitsOfTheUsualMagnitudesAndTheirTies) {
  std::mt19937_64 gen(77);
  std::uniform_int_distribution<long long> odd(0, 5000000);
  std::uniform_int_distribution<int> shift(1, 14), decade(-23, 17);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 3000; ++i) {
    double value = 0.0;
    switch (i % 3) {
      case 0: value = std::ldexp(static_cast<double>(2 * odd(gen) + 1), -shift(gen)); break;
      case 1: value = std::nextafter(std::ldexp(static_cast<double>(2 * odd(gen) + 1), -shift(gen)), (i % 2) ? 0.0 : kInf); break;
      default: value = mantissa(gen) * std::pow(10.0, decade(gen)); break;
    }
    if (i % 4 == 0) value = -value;
    for (int d = 0; d <= 18; ++d) {
      ExpectSameFields(value, 40, d, 0);
      ExpectSameFields(value, 40, d, 3);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(FormatAgainstReference, IntegersInEveryWidth) {
  std::vector<long long> values = {0, 1, -1, 9, 10, -10, 99, 100, 2147483647, -2147483647 - 1,
                                   std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
  std::mt19937_64 gen(5);
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<long long>(gen()) >> (i % 63));
  for (const long long v : values)
    for (int w = -1; w <= 25; ++w) {
      ASSERT_EQ(I(v, w), reference::I(v, w)) << v << " I" << w;
      std::string out = "ab";
      AppendI(out, v, w);
      ASSERT_EQ(out, "ab" + reference::I(v, w)) << v << " I" << w;
    }
}

// Free-format records build their items in place: the same text as the items joined.
TEST(FormatAgainstReference, FreeFormatItems) {
  std::mt19937_64 gen(11);
  std::uniform_int_distribution<int> decade(-320, 308);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::vector<double> values = SpecialValues();
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(gen) * std::pow(10.0, decade(gen)));
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    const double a = values[i], b = values[i + 1];
    const int n = static_cast<int>(gen());
    const std::string joined = " " + reference::I(n, 12) + reference::FreeItem(a) + "(" + reference::FreeItem(a) + "," +
                               reference::FreeItem(b) + ")" + reference::ES(a, 25, 16, 3) + "(" +
                               reference::ES(a, 25, 16, 3) + "," + reference::ES(b, 25, 16, 3) + ")" +
                               reference::PG(static_cast<double>(static_cast<float>(b)), 15, 7, 3);
    const Record record = Record() << n << a << std::complex<double>(a, b) << Exact(a)
                                   << Exact(std::complex<double>(a, b)) << Real4(b);
    ASSERT_EQ(record.str(), joined) << a << " " << b;
    ASSERT_EQ(FreeItem(a), reference::FreeItem(a));
  }
}

}  // namespace
}  // namespace tovel::fio
