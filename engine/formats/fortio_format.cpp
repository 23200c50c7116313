// Edit descriptors and free-format records. Digits come from std::to_chars with a precision,
// which rounds the exact binary value half to even, as gfortran does.
#include "formats/fortio_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tovel::fio {

namespace {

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

}  // namespace

std::string A(std::string_view text) { return std::string(text); }

std::string A(std::string_view text, int w) {
  if (w <= 0) return {};
  if (text.size() >= static_cast<std::size_t>(w)) return std::string(text.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string Chars(std::string_view text, int n) {
  if (n <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(n)));
  out.resize(static_cast<std::size_t>(n), ' ');
  return out;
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

std::string FreeItem(int value) { return I(value, 12); }
std::string FreeItem(double value) { return PG(value, 24, 15, 3); }

Record& Record::operator<<(std::string_view text) {
  text_ += text;
  return *this;
}

Record& Record::operator<<(int value) {
  text_ += FreeItem(value);
  return *this;
}

Record& Record::operator<<(double value) {
  text_ += FreeItem(value);
  return *this;
}

Record& Record::operator<<(std::complex<double> value) {
  text_ += "(" + FreeItem(value.real()) + "," + FreeItem(value.imag()) + ")";
  return *this;
}

Record& Record::operator<<(ExactReal item) { return *this << std::string_view(ES(item.value, 25, 16, 3)); }

Record& Record::operator<<(SingleReal item) {
  return *this << std::string_view(PG(static_cast<double>(item.value), 15, 7, 3));
}

Record& Record::operator<<(ExactComplex item) {
  return *this << std::string_view("(" + ES(item.value.real(), 25, 16, 3) + "," + ES(item.value.imag(), 25, 16, 3) + ")");
}

}  // namespace tovel::fio
