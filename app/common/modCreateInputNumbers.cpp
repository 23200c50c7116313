#include "common/modCreateInputNumbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/vbruntime.h"

namespace korvane::modCreateInput {

namespace {

std::string WithoutSignBlank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string NumToText(double value) { return WithoutSignBlank(vb::Str(value)); }
std::string NumToOutsideText(double value) {
  std::string text = NumToText(value);
  const std::size_t point = !text.empty() && text.front() == '-' ? 1 : 0;
  if (point < text.size() && text[point] == '.') text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '0');
  return text;
}

std::string NumToText(long long value) { return WithoutSignBlank(vb::Str(value)); }

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a text of the files' number form: blanks around it, a sign, digits with one
// optional point, an optional exponent of E or e with a sign and digits; false for any other
// text. The run-time's reader also takes "D" exponents and "&H" integers, which are no numbers
// here. A number of at most 19 digits whose mantissa is a double and whose power of ten lies
// within 10^22 either way is one product or quotient of two exact doubles, rounded once as
// from_chars rounds it; any other goes through the run-time's conversion, which also knows the
// numbers beyond the doubles.
bool ReadNumber(std::string_view text, double& value) {
  const char* at = text.data();
  const char* end = at + text.size();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  while (at < end && blank(*at)) ++at;
  while (end > at && blank(end[-1])) --end;
  if (at == end) return false;
  bool negative = false;
  if (*at == '+' || *at == '-') negative = *at++ == '-';
  // The digits before and after the point, as one whole number and the power of ten of its last
  // digit; more than 19 digits do not fit and go the other way.
  std::uint64_t mantissa = 0;
  const char* first = at;
  for (; at < end && digit(*at); ++at) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
  std::ptrdiff_t digits = at - first;
  long scale = 0;
  if (at < end && *at == '.') {
    const char* fraction = ++at;
    for (; at < end && digit(*at); ++at) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
    scale = -static_cast<long>(at - fraction);
    digits += at - fraction;
  }
  if (digits == 0) return false;
  if (at < end) {
    if (*at != 'e' && *at != 'E') return false;
    ++at;
    bool negativeExponent = false;
    if (at < end && (*at == '+' || *at == '-')) negativeExponent = *at++ == '-';
    const char* exponentDigits = at;
    long exponent = 0;
    for (; at < end && digit(*at); ++at) {
      if (exponent < 1000000) exponent = exponent * 10 + (*at - '0');
    }
    if (at == exponentDigits || at != end) return false;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (digits <= 19) {
    if (mantissa == 0) {
      value = negative ? -0.0 : 0.0;
      return true;
    }
    if (mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      const double m = static_cast<double>(mantissa);
      const double magnitude = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
      value = negative ? -magnitude : magnitude;
      return true;
    }
  }
  return vb::TryCDbl(text, value);
}

}  // namespace

double TextToNum(std::string_view text) {
  double value = 0.0;
  return ReadNumber(text, value) ? value : 0.0;
}

bool IsNumeric(std::string_view text) {
  double value = 0.0;
  return ReadNumber(text, value);
}

bool NonFiniteNumber(std::string_view text) {
  // Only a word with a letter (NaN, an infinity, an exponent) or of hundreds of digits writes a
  // number that no double holds.
  if (text.size() < 300 &&
      std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
    return false;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return false;
  if (ec == std::errc()) return !std::isfinite(value);
  if (ec != std::errc::result_out_of_range) return false;
  // Out of range either way: beyond the doubles, or below them.
  int error = 0;
  double unused = 0.0;
  return !vb::TryCDbl(text, unused, &error) && error == vb::kOverflow;
}

}  // namespace korvane::modCreateInput
