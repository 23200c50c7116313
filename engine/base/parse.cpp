/*
 * Scans numbers and labels out of fixed-width lines, one character at a time. The number readers
 * skip blanks and tabs, take an optional sign and move the caller's position along, stopping on
 * the delimiter without consuming it. A comma is a delimiter but not whitespace, so the caller has
 * to step past it before reading the next field. After a failure the position may stand inside the
 * field.
 */
#include "base/parse.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include "base/index.h"

namespace tovel {

char CharAt(std::string_view line, int position) {
  // Position 0 wraps to a huge subscript and so reads as a blank too.
  const auto i = At(position - 1);
  return i < line.size() ? line[i] : ' ';
}

bool PastEnd(int position) { return position > kLineLength; }

void SkipWhitespace(std::string_view line, int& position) {
  if (position < 1) position = 1;
  while (!PastEnd(position) && ISWHITESPACE(CharAt(line, position))) ++position;
}

bool FieldEnds(std::string_view line, int position) { return PastEnd(position) || ISDELIMITER(CharAt(line, position)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ISWHITESPACE(char c) { return c == ' ' || c == '\t'; }

bool ISDELIMITER(char c) { return c == ' ' || c == '\r' || c == ',' || c == '\t' || c == '\n'; }

char TOUPPER(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool PARSEINTEGER(std::string_view line, int& position, int& value) {
  SkipWhitespace(line, position);
  if (PastEnd(position)) return false;
  bool negative = false;
  const char sign = CharAt(line, position);
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    ++position;
  }
  // From here on a failed read leaves 0 in value; a line already used up leaves it untouched.
  value = 0;
  if (FieldEnds(line, position)) return false;
  // The magnitude is gathered in 64 bits and must fit the 32-bit range of its sign.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : static_cast<long long>(INT_MAX);
  long long magnitude = 0;
  bool inRange = true;
  while (!FieldEnds(line, position)) {
    const char c = CharAt(line, position);
    if (!IsDigit(c)) return false;
    // Once out of range the sum stops growing, so it cannot overflow, while the scan still runs on
    // to the end of the field.
    if (inRange) {
      magnitude = 10 * magnitude + (c - '0');
      if (magnitude > limit) inRange = false;
    }
    ++position;
  }
  if (!inRange) return false;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

bool PARSEDOUBLE(std::string_view line, int& position, double& value, bool& endmark) {
  SkipWhitespace(line, position);
  if (PastEnd(position)) return false;
  // The position stays on the mark.
  if (CharAt(line, position) == '&') {
    endmark = true;
    return true;
  }
  endmark = false;
  bool negative = false;
  const char sign = CharAt(line, position);
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    ++position;
  }
  value = 0.0;
  if (FieldEnds(line, position)) return false;

  // The digits of the mantissa and the power of ten are gathered and converted in one step,
  // which rounds correctly.
  std::string digits;
  // Digits after the point are counted, not scaled: -3.25d1 gives digits 325 and fraction 2, hence
  // 325e-1, and the sign is applied last.
  long long fraction = 0;
  while (!PastEnd(position) && IsDigit(CharAt(line, position))) digits += CharAt(line, position++);
  if (!PastEnd(position) && CharAt(line, position) == '.') {
    ++position;
    while (!PastEnd(position) && IsDigit(CharAt(line, position))) {
      digits += CharAt(line, position++);
      ++fraction;
    }
  }
  if (digits.empty()) return false;  // a lone point or sign is no number

  long long exponent = 0;
  if (!PastEnd(position)) {
    const char c = CharAt(line, position);
    if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
      ++position;
      int e = 0;
      // An exponent without digits or beyond 32 bits refuses the whole field.
      if (!PARSEINTEGER(line, position, e)) return false;
      exponent = e;
    }
  }

  const std::string text = digits + "e" + std::to_string(exponent - fraction);
  double magnitude = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no usable number.
    const auto first = digits.find_first_not_of('0');
    // The power of ten of the first nonzero digit tells the two cases apart: 1e400 gives 400 and
    // is refused, 0.001e-400 gives -403 and becomes zero.
    const long long order = static_cast<long long>(digits.size() - first) - 1 + exponent - fraction;
    if (order >= 0) return false;
    magnitude = 0.0;
  } else if (ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  // Trailing characters, as in 12x, give false although value already holds 12.
  return FieldEnds(line, position);
}

void MAKEEQUAL(std::string_view source, std::string& target) {
  target.assign(source.substr(0, 100));
  target.resize(100, ' ');
}

}  // namespace tovel
