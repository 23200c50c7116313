// Edit descriptors and free-format records. Digits come from std::to_chars with a precision,
// which rounds the exact binary value half to even, as gfortran does. Each field is built in
// the caller's string: one call of to_chars for the digits, the field then written in place.
#include "formats/fortio_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tovel::fio {

namespace {

// w asterisks, the field of a value that does not fit (nothing for w <= 0).
void AppendStars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

// The body right-aligned in w columns, or w asterisks when it does not fit.
void AppendRightAligned(std::string& out, std::string_view body, int w) {
  if (w < 0 || body.size() > static_cast<std::size_t>(w)) return AppendStars(out, w);
  out.append(static_cast<std::size_t>(w) - body.size(), ' ');
  out.append(body);
}

// Infinity and NaN as gfortran writes them: "Infinity" when it fits, else "Inf".
void AppendNonFinite(std::string& out, double value, int w) {
  if (std::isnan(value)) return AppendRightAligned(out, "NaN", w);
  const bool negative = value < 0;
  if ((negative ? 1 : 0) + 8 <= w) return AppendRightAligned(out, negative ? "-Infinity" : "Infinity", w);
  AppendRightAligned(out, negative ? "-Inf" : "Inf", w);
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

// Exact rounding of the usual magnitudes without to_chars. A normal double is m 2^-k with an
// integer m < 2^53; for 1 <= k <= 127 and 0 <= s <= 22, m 10^s fits in 128 bits, so
// magnitude 10^s = (m 10^s) / 2^k is split exactly into its integer part (a shift) and the
// remainder, and rounded half to even as to_chars does. Elsewhere the callers use to_chars.
using Wide = unsigned __int128;

constexpr int kMaxScale = 22;
constexpr std::array<Wide, kMaxScale + 1> kPowersOfTen = [] {
  std::array<Wide, kMaxScale + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

struct Scaled {
  Wide integer;  // floor(magnitude 10^s)
  Wide rounded;  // magnitude 10^s rounded half to even
};

// m and k of a positive normal magnitude; false for zero, subnormals, integers of 2^52 and
// more (k < 1) and magnitudes below 2^-75 (k > 127).
bool Split(double magnitude, std::uint64_t& m, int& k) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return false;
  m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  k = 1075 - biased;
  return k >= 1 && k <= 127;
}

bool Scale(std::uint64_t m, int k, int s, Scaled& out) {
  if (s < 0 || s > kMaxScale) return false;
  // m < 2^53 times 10^s: a product of two 64-bit numbers up to 10^19.
  const Wide product = s <= 19 ? static_cast<Wide>(m) * static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(s)])
                               : static_cast<Wide>(m) * kPowersOfTen[static_cast<std::size_t>(s)];
  out.integer = product >> k;
  const Wide remainder = product & ((Wide{1} << k) - 1);
  const Wide half = Wide{1} << (k - 1);
  out.rounded = out.integer + ((remainder > half || (remainder == half && (out.integer & 1) != 0)) ? 1 : 0);
  return true;
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The decimal digits of n, which has exactly `count` of them, at p.
void WriteDigits(std::uint64_t n, int count, char* p) {
  int i = count;
  while (i >= 2) {
    const std::size_t pair = 2 * static_cast<std::size_t>(n % 100);
    n /= 100;
    i -= 2;
    p[i] = kDigitPairs[pair];
    p[i + 1] = kDigitPairs[pair + 1];
  }
  if (i == 1) p[0] = static_cast<char>('0' + n);
}

// The magnitude (positive) rounded to significant digits (1 to 17) at p, with the decimal
// exponent of the first digit; false where to_chars must do it.
bool ExactRoundedDigits(double magnitude, int significant, char* p, int& exponent) {
  std::uint64_t m = 0;
  int k = 0;
  if (significant > 17 || !Split(magnitude, m, k)) return false;
  // floor(log10(2^b)) for the binary exponent b: the first digit's exponent is it or one more.
  const int b = 52 - k;
  int e10 = static_cast<int>((static_cast<long long>(b) * 78913) >> 18);
  const Wide low = kPowersOfTen[static_cast<std::size_t>(significant - 1)];
  const Wide high = kPowersOfTen[static_cast<std::size_t>(significant)];
  for (int attempt = 0; attempt < 3; ++attempt) {
    Scaled v{};
    if (!Scale(m, k, significant - 1 - e10, v)) return false;
    if (v.integer < low) {
      --e10;
      continue;
    }
    if (v.integer >= high) {
      ++e10;
      continue;
    }
    // Rounding up to 10^significant carries into the next decade.
    if (v.rounded == high) {
      v.rounded = low;
      ++e10;
    }
    WriteDigits(static_cast<std::uint64_t>(v.rounded), significant, p);
    exponent = e10;
    return true;
  }
  return false;
}

// The magnitude rounded to `significant` digits (at least one) by to_chars, left in buf as
// the digits alone; returns the decimal exponent of the first digit (value = d.ddd *
// 10^exponent). Zero gives zeros and exponent 0. buf holds at least significant + 16
// characters.
int RoundedDigits(double magnitude, int significant, CharBuffer& buf) {
  char* p = buf.begin();
  if (magnitude == 0) {
    std::fill(p, p + significant, '0');
    return 0;
  }
  int exponent = 0;
  // "d.ddde+xx" (or "de+xx" for one digit): the point is dropped, the exponent read.
  const auto r = std::to_chars(p, buf.end(), magnitude, std::chars_format::scientific, significant - 1);
  const char* e = p + (significant > 1 ? significant + 1 : 1);
  if (significant > 1) std::memmove(p + 1, p + 2, static_cast<std::size_t>(significant - 1));
  for (const char* c = e + 2; c < r.ptr; ++c) exponent = 10 * exponent + (*c - '0');
  return e[1] == '-' ? -exponent : exponent;
}

// The magnitude (positive) in fixed notation with d decimals at p, as to_chars writes it (at
// least one digit before the point, no point for d = 0); the count of characters, or 0 where
// to_chars must do it.
std::size_t ExactFixed(double magnitude, int d, char* p) {
  std::uint64_t m = 0;
  int k = 0;
  Scaled v{};
  if (!Split(magnitude, m, k) || !Scale(m, k, d, v) || (v.rounded >> 64) != 0) return 0;
  const std::uint64_t n = static_cast<std::uint64_t>(v.rounded);
  int count = 1;
  for (std::uint64_t t = n; t >= 10; t /= 10) ++count;
  // The digits with zeros before them up to d + 1, the point put in before the last d.
  const int digits = std::max(count, d + 1);
  std::fill_n(p, digits - count, '0');
  WriteDigits(n, count, p + (digits - count));
  if (d == 0) return static_cast<std::size_t>(digits);
  std::memmove(p + (digits - d) + 1, p + (digits - d), static_cast<std::size_t>(d));
  p[digits - d] = '.';
  return static_cast<std::size_t>(digits) + 1;
}

// kPEw.dEe with scale factor 0 (0.ddd) or 1 (d.ddd) from the rounded digits and the
// exponent of the field. The exponent part is Eww.. with e digits when e > 0; without e,
// E+dd up to two digits and +ddd (the letter dropped) for three; an exponent that does not
// fit gives asterisks.
void AppendExponentField(std::string& out, bool negative, const char* digits, int significant, int exponent, int w,
                         int e, int scale) {
  const int magnitude = std::abs(exponent);
  int width = e;
  bool letter = true;
  if (e <= 0) {
    if (magnitude <= 99) {
      width = 2;
    } else if (magnitude <= 999) {
      width = 3;
      letter = false;
    } else {
      return AppendStars(out, w);
    }
  }
  int exlength = 1;
  for (int t = magnitude; t >= 10; t /= 10) ++exlength;
  if (exlength > width) return AppendStars(out, w);

  // sign, optional zero, mantissa of the digits and a point, exponent part
  long long length = (negative ? 1 : 0) + significant + 1 + (letter ? 1 : 0) + 1 + static_cast<long long>(width);
  // The optional zero before the point of the 0.ddd form is written when there is room.
  const bool zero = scale == 0 && length < w;
  if (zero) ++length;
  if (w < 0 || length > w) return AppendStars(out, w);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  char* q = out.data() + at;
  q = std::fill_n(q, w - length, ' ');
  if (negative) *q++ = '-';
  if (zero) *q++ = '0';
  if (scale == 0) {
    *q++ = '.';
    q = std::copy_n(digits, significant, q);
  } else {
    *q++ = digits[0];
    *q++ = '.';
    q = std::copy_n(digits + 1, significant - 1, q);
  }
  if (letter) *q++ = 'E';
  *q++ = exponent < 0 ? '-' : '+';
  q = std::fill_n(q, width - exlength, '0');
  WriteDigits(static_cast<std::uint64_t>(magnitude), exlength, q);
}

// kPEw.dEe: the value rounded to d + k significant digits (zero to zeros).
void AppendExponentForm(std::string& out, double value, int w, int d, int e, int scale) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, w);
  if (d < (scale == 0 ? 1 : 0)) return AppendStars(out, w);
  const bool negative = std::signbit(value);
  const int significant = std::max(d + scale, 1);
  const double magnitude = std::fabs(value);
  std::array<char, 24> exact;
  int first = 0;
  if (magnitude != 0 && ExactRoundedDigits(magnitude, significant, exact.data(), first))
    return AppendExponentField(out, negative, exact.data(), significant, first + 1 - scale, w, e, scale);
  CharBuffer digits(static_cast<std::size_t>(significant) + 16);
  first = RoundedDigits(magnitude, significant, digits);
  AppendExponentField(out, negative, digits.begin(), significant, value == 0 ? 0 : first + 1 - scale, w, e, scale);
}

// Fixed notation with d decimals, without width: the digits (the point included) in buf,
// their count returned. The zero before the point of a magnitude below one is optional:
// dropped when the sign and the digits exceed w.
std::size_t FixedBody(double magnitude, bool negative, int d, int w, CharBuffer& buf) {
  char* p = buf.begin();
  std::size_t n = ExactFixed(magnitude, d, p);
  if (n == 0) n = static_cast<std::size_t>(std::to_chars(p, buf.end(), magnitude, std::chars_format::fixed, d).ptr - p);
  if (d == 0) p[n++] = '.';
  if (n > 1 && p[0] == '0' && p[1] == '.' && static_cast<long long>(n) + (negative ? 1 : 0) > w) {
    std::memmove(p, p + 1, n - 1);
    --n;
  }
  return n;
}

// The fixed form of value in fw columns followed by n blanks, or w asterisks when it does
// not fit.
void AppendFixedForm(std::string& out, double value, int d, int fw, int n, int w) {
  const bool negative = std::signbit(value);
  // Enough room for the 309 integer digits of the largest double.
  CharBuffer buf(static_cast<std::size_t>(d) + 330);
  const std::size_t digits = FixedBody(std::fabs(value), negative, d, fw, buf);
  const long long length = static_cast<long long>(digits) + (negative ? 1 : 0);
  if (fw < 0 || length > fw) return AppendStars(out, w);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(fw) + static_cast<std::size_t>(std::max(n, 0)));
  char* q = out.data() + at;
  q = std::fill_n(q, fw - length, ' ');
  if (negative) *q++ = '-';
  q = std::copy_n(buf.begin(), digits, q);
  std::fill_n(q, std::max(n, 0), ' ');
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
void AppendGeneralForm(std::string& out, double value, int w, int d, int e, int scale) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, w);
  const double m = std::fabs(value);
  const double expD = PowerOfTen(d);
  const double rSc = 1 - 0.5 / expD;
  if (m == 0 || d <= 0 || m < 0.1 * rSc || 0.5 >= expD - m) return AppendExponentForm(out, value, w, d, e, scale);
  int s = 0;  // digits before the point
  while (s < d && !(m < PowerOfTen(s) * rSc)) ++s;
  int n = e > 0 ? e + 2 : 4;
  if (n >= w) n = w - 1;
  AppendFixedForm(out, value, d - s, w - n, n, w);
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

void AppendI(std::string& out, long long value, int w) {
  std::array<char, 24> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  AppendRightAligned(out, std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())), w);
}

void AppendF(std::string& out, double value, int w, int d) {
  if (!std::isfinite(value)) return AppendNonFinite(out, value, w);
  if (d < 0) return AppendStars(out, w);
  AppendFixedForm(out, value, d, w, 0, w);
}

void AppendE(std::string& out, double value, int w, int d, int e) { AppendExponentForm(out, value, w, d, e, 0); }
void AppendES(std::string& out, double value, int w, int d, int e) { AppendExponentForm(out, value, w, d, e, 1); }
void AppendG(std::string& out, double value, int w, int d, int e) { AppendGeneralForm(out, value, w, d, e, 0); }
void AppendPG(std::string& out, double value, int w, int d, int e) { AppendGeneralForm(out, value, w, d, e, 1); }

std::string I(long long value, int w) {
  std::string out;
  AppendI(out, value, w);
  return out;
}

std::string F(double value, int w, int d) {
  std::string out;
  AppendF(out, value, w, d);
  return out;
}

std::string E(double value, int w, int d, int e) {
  std::string out;
  AppendE(out, value, w, d, e);
  return out;
}

std::string ES(double value, int w, int d, int e) {
  std::string out;
  AppendES(out, value, w, d, e);
  return out;
}

std::string G(double value, int w, int d, int e) {
  std::string out;
  AppendG(out, value, w, d, e);
  return out;
}

std::string PG(double value, int w, int d, int e) {
  std::string out;
  AppendPG(out, value, w, d, e);
  return out;
}

std::string FreeItem(int value) { return I(value, 12); }
std::string FreeItem(double value) { return PG(value, 24, 15, 3); }

Record& Record::operator<<(std::string_view text) {
  text_ += text;
  return *this;
}

Record& Record::operator<<(int value) {
  AppendI(text_, value, 12);
  return *this;
}

Record& Record::operator<<(double value) {
  AppendPG(text_, value, 24, 15, 3);
  return *this;
}

Record& Record::operator<<(std::complex<double> value) {
  text_ += '(';
  AppendPG(text_, value.real(), 24, 15, 3);
  text_ += ',';
  AppendPG(text_, value.imag(), 24, 15, 3);
  text_ += ')';
  return *this;
}

Record& Record::operator<<(ExactReal item) {
  AppendES(text_, item.value, 25, 16, 3);
  return *this;
}

Record& Record::operator<<(SingleReal item) {
  AppendPG(text_, static_cast<double>(item.value), 15, 7, 3);
  return *this;
}

Record& Record::operator<<(ExactComplex item) {
  text_ += '(';
  AppendES(text_, item.value.real(), 25, 16, 3);
  text_ += ',';
  AppendES(text_, item.value.imag(), 25, 16, 3);
  text_ += ')';
  return *this;
}

}  // namespace tovel::fio
