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
// here. A number of at most 19 significant digits whose mantissa is a double and whose power of
// ten lies within 10^22 either way is one product or quotient of two exact doubles, rounded once
// as from_chars rounds it; any other goes through the run-time's conversion, which also knows
// the numbers beyond the doubles.
bool ReadNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  std::size_t end = text.size();
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < end && blank(text[i])) ++i;
  while (end > i && blank(text[end - 1])) --end;
  if (i == end) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  long scale = 0;  // the power of ten of the mantissa's last digit
  int digits = 0;
  bool point = false;
  bool direct = true;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      if (mantissa == 0 && c == '0') {
        if (point) --scale;
      } else if (significant < 19) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        ++significant;
        if (point) --scale;
      } else {
        direct = false;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < end) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    long exponent = 0;
    int exponentDigits = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits) {
      if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponentDigits == 0 || i != end) return false;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (direct && mantissa == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  if (direct && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
    const double m = static_cast<double>(mantissa);
    const double magnitude = scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
    value = negative ? -magnitude : magnitude;
    return true;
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
