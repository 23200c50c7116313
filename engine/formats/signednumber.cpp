/*
 * Formats doubles and integers into a caller's buffer behind a leading sign position. A double is
 * first rounded to 15 significant digits in scientific notation, then split into its digits and a
 * power of ten, from which the fixed or exponent form is laid out by hand. The writers add no
 * terminating zero; the string versions take their length from the returned end.
 */
#include "formats/signednumber.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tovel {

namespace {

char* Copy(char* out, const char* text) {
  const std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

char* Fill(char* out, char c, int n) {
  for (int i = 0; i < n; ++i) *out++ = c;
  return out;
}

}  // namespace

char* WriteSignedNumber(char* out, double x) {
  if (std::isnan(x)) return Copy(out, " NaN");
  if (std::isinf(x)) return Copy(out, x < 0.0 ? "-Infinity" : " Infinity");
  // Also catches negative zero, which compares equal to 0.0 and so gets the blank.
  if (x == 0.0) return Copy(out, " 0");
  *out++ = x < 0.0 ? '-' : ' ';
  // 15 significant digits: d.dddddddddddddde[+-]dd[d].
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 14);
  const char* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(result.ptr - text)));
  char digits[16];
  int n = 0;
  digits[n++] = text[0];
  for (const char* p = text + 2; p < e; ++p) digits[n++] = *p;
  while (n > 1 && digits[n - 1] == '0') --n;
  int power = 0;  // of the first significant digit
  // from_chars accepts a minus but no plus sign, so a plus is stepped over.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, power);

  if (power >= kSignedFixedFrom && power <= kSignedFixedTo) {
    const int before = power + 1;  // digits before the point
    if (before <= 0) {
      *out++ = '.';
      // For 0.05 the power is -2 and before is -1: one zero follows the point, giving " .05".
      out = Fill(out, '0', -before);
      std::memcpy(out, digits, static_cast<std::size_t>(n));
      return out + n;
    }
    // 1200 has the digits 12 and before is 4, so two zeros fill up the integer part.
    if (before >= n) {
      std::memcpy(out, digits, static_cast<std::size_t>(n));
      return Fill(out + n, '0', before - n);
    }
    std::memcpy(out, digits, static_cast<std::size_t>(before));
    out += before;
    *out++ = '.';
    std::memcpy(out, digits + before, static_cast<std::size_t>(n - before));
    return out + (n - before);
  }
  *out++ = digits[0];
  if (n > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<std::size_t>(n - 1));
    out += n - 1;
  }
  *out++ = 'E';
  *out++ = power < 0 ? '-' : '+';
  const int magnitude = power < 0 ? -power : power;
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 4, magnitude).ptr;
}

char* WriteSignedNumber(char* out, long long x) {
  // to_chars writes a minus itself, so only the blank is added here.
  if (x >= 0) *out++ = ' ';
  return std::to_chars(out, out + kSignedNumberMax - 1, x).ptr;
}

std::string SignedNumber(double x) {
  char text[kSignedNumberMax];
  return std::string(text, WriteSignedNumber(text, x));
}

std::string SignedNumber(long long x) {
  char text[kSignedNumberMax];
  return std::string(text, WriteSignedNumber(text, x));
}

}  // namespace tovel
