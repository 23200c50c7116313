/*
 * Scans one input line by column. Positions count from 1 and are passed by reference, so each
 * parser leaves the position where the next one goes on: PARSECOMMAND stops after the keyword and
 * the number parsers take the fields behind it. Text shorter than kLineLength reads as if padded
 * with blanks, and a position beyond kLineLength ends the scan. A false return means that no
 * usable field was found; the position may have moved by then.
 */
#include "driver/parse.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include "driver/commands.h"

namespace tovel {

namespace {

// Character at a column; columns beyond the text are blanks.
char at(std::string_view line, int position) {
  const auto i = static_cast<std::size_t>(position - 1);
  return i < line.size() ? line[i] : ' ';
}

bool pastEnd(int position) { return position > kLineLength; }

void skipWhitespace(std::string_view line, int& position) {
  if (position < 1) position = 1;
  while (!pastEnd(position) && ISWHITESPACE(at(line, position))) ++position;
}

// The field ends at a delimiter or at the end of the line.
bool fieldEnds(std::string_view line, int position) { return pastEnd(position) || ISDELIMITER(at(line, position)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ISWHITESPACE(char c) { return c == ' ' || c == '\t'; }

bool ISDELIMITER(char c) { return c == ' ' || c == '\r' || c == ',' || c == '\t' || c == '\n'; }

char TOUPPER(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Finds the keyword by elimination: all table entries start as candidates, and each letter read
// strikes those that differ in that column. A word may therefore be shortened to any prefix that
// fits a single entry. An ambiguous word returns false with a non-zero number, and
// PROCESSCOMMANDLINE still runs that keyword's handler.
bool PARSECOMMAND(std::string_view line, int& position, int& number) {
  const KeywordTable& table = keywordTable();
  number = 0;
  skipWhitespace(line, position);
  if (pastEnd(position)) return false;

  std::array<bool, kKeywordCount + 1> candidate;
  candidate.fill(true);
  for (int k = 1; k <= kKeywordLength; ++k) {
    const char c = at(line, position);
    if (ISDELIMITER(c)) break;
    const char upper = TOUPPER(c);
    for (int n = 1; n <= kKeywordCount; ++n)
      if (candidate[static_cast<std::size_t>(n)] && table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)] != upper)
        candidate[static_cast<std::size_t>(n)] = false;
    ++position;
    if (pastEnd(position)) return false;
  }

  for (int n = 1; n <= kKeywordCount; ++n) {
    if (!candidate[static_cast<std::size_t>(n)]) continue;
    if (number != 0) return false;  // ambiguous: number stays the lowest match
    number = n;
  }
  return number != 0;
}

// Reads a signed whole number that must fill its field up to a delimiter, so "12x" fails. The
// limit depends on the sign: -2147483648 is accepted, 2147483648 is not.
bool PARSEINTEGER(std::string_view line, int& position, int& value) {
  skipWhitespace(line, position);
  if (pastEnd(position)) return false;
  bool negative = false;
  const char sign = at(line, position);
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    ++position;
  }
  value = 0;
  if (fieldEnds(line, position)) return false;
  // The magnitude is gathered in 64 bits and must fit the 32-bit range of its sign.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : static_cast<long long>(INT_MAX);
  long long magnitude = 0;
  bool inRange = true;
  while (!fieldEnds(line, position)) {
    const char c = at(line, position);
    if (!isDigit(c)) return false;
    // Once out of range the sum is no longer extended, so a long run of digits cannot overflow the
    // 64 bits; the scan still goes on to the end of the field.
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
  skipWhitespace(line, position);
  if (pastEnd(position)) return false;
  // The end mark counts as a successful read, but value stays as it was and the position stays on
  // the '&'. Callers must test endmark before they use value.
  if (at(line, position) == '&') {
    endmark = true;
    return true;
  }
  endmark = false;
  bool negative = false;
  const char sign = at(line, position);
  if (sign == '+' || sign == '-') {
    negative = sign == '-';
    ++position;
  }
  value = 0.0;
  if (fieldEnds(line, position)) return false;

  // The digits of the mantissa and the power of ten are gathered and converted in one step,
  // which rounds correctly.
  std::string digits;
  long long fraction = 0;
  while (!pastEnd(position) && isDigit(at(line, position))) digits += at(line, position++);
  if (!pastEnd(position) && at(line, position) == '.') {
    ++position;
    while (!pastEnd(position) && isDigit(at(line, position))) {
      digits += at(line, position++);
      ++fraction;
    }
  }
  if (digits.empty()) return false;  // a lone point or sign is no number

  long long exponent = 0;
  if (!pastEnd(position)) {
    const char c = at(line, position);
    if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
      ++position;
      int e = 0;
      if (!PARSEINTEGER(line, position, e)) return false;
      exponent = e;
    }
  }

  // The point is dropped from the digits and made good in the exponent: "-1.25d3" gives digits
  // 125, fraction 2 and exponent 3, hence "125e1", and the sign is applied last.
  const std::string text = digits + "e" + std::to_string(exponent - fraction);
  double magnitude = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no usable number.
    const auto first = digits.find_first_not_of('0');
    // The power of ten of the first non-zero digit tells the two range errors apart: "1e-400"
    // gives -400 and reads as zero, "1e400" gives 400 and fails.
    const long long order = static_cast<long long>(digits.size() - first) - 1 + exponent - fraction;
    if (order >= 0) return false;
    magnitude = 0.0;
  } else if (ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  // Characters left over after the number, as in "1.5x", fail the field although value is already
  // set.
  return fieldEnds(line, position);
}

// Gives target exactly 100 characters: longer text is cut, shorter text is padded with blanks.
void MAKEEQUAL(std::string_view source, std::string& target) {
  target.assign(source.substr(0, 100));
  target.resize(100, ' ');
}

}  // namespace tovel
