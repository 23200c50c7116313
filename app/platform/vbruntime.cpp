#include "platform/vbruntime.h"

#include "formats/signednumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <new>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace korvane::vb {

std::string Description(int number) {
  switch (number) {
    case kInvalidProcedureCall: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    case kInternalError: return "Internal error";
    case kFileNotFound: return "File not found";
    case kDeviceIOError: return "Device I/O error";
    case kDiskFull: return "Disk full";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    case kObjectNotSet: return "Object variable not set";
    default: return "Application-defined or object-defined error";
  }
}

namespace {

// The run-time error of a failed file or folder access; 0 for a cause that is none of these.
int FileErrorNumber(const std::error_code& code) {
  if (code == std::errc::no_such_file_or_directory) return kFileNotFound;
  if (code == std::errc::not_a_directory) return kPathNotFound;
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
      code == std::errc::read_only_file_system)
    return kPermissionDenied;
  if (code == std::errc::no_space_on_device) return kDiskFull;
  return 0;
}

VbError Described(int number, const std::string& text) {
  return VbError(number, text.empty() ? Description(number) : text);
}

// A decimal number 0.d1d2d3... x 10^exponent; no leading or trailing zero digits, and no
// digits at all for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double x) {
  Decimal d;
  if (x == 0.0) return d;
  d.negative = x < 0.0;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto e = text.find('e');
  d.digits.push_back(text[0]);
  for (std::size_t i = 2; i < e; ++i) d.digits.push_back(text[i]);
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds to `keep` significant digits, halves away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Digit j (0-based from the first significant digit), '0' beyond the stored ones.
char DigitAt(const Decimal& d, int j) {
  return j >= 0 && j < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(j)] : '0';
}

struct Picture {
  std::string prefix, suffix;
  int intZeros = 0;       // "0" before the point
  bool grouping = false;  // "," in the integer part
  bool point = false;
  int fracZeros = 0;  // "0" after the point
  int fracAll = 0;    // "0" and "#" after the point
  bool exponent = false;
  char exponentLetter = 'e';
  bool exponentPlus = false;
  int exponentZeros = 0;
  int intAll = 0;  // "0" and "#" before the point (mantissa digits of an exponent picture)
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

Picture ParsePicture(std::string_view pattern) {
  Picture p;
  std::size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) {
    p.prefix = std::string(pattern);
    return p;
  }
  p.prefix = std::string(pattern.substr(0, first));
  std::size_t i = first;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (IsPlaceholder(c)) {
      ++p.intAll;
      if (c == '0') ++p.intZeros;
    } else if (c == ',') {
      p.grouping = true;
    } else {
      break;
    }
  }
  if (i < pattern.size() && pattern[i] == '.') {
    p.point = true;
    for (++i; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) {
      ++p.fracAll;
      if (pattern[i] == '0') ++p.fracZeros;
    }
  }
  if (i + 1 < pattern.size() && (pattern[i] == 'e' || pattern[i] == 'E') &&
      (pattern[i + 1] == '-' || pattern[i + 1] == '+')) {
    p.exponent = true;
    p.exponentLetter = pattern[i];
    p.exponentPlus = pattern[i + 1] == '+';
    for (i += 2; i < pattern.size() && IsPlaceholder(pattern[i]); ++i)
      if (pattern[i] == '0') ++p.exponentZeros;
  }
  p.suffix = std::string(pattern.substr(i));
  return p;
}

std::string Group(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[static_cast<std::size_t>(i)]);
  }
  return out;
}

// Integer and fraction digits of d with intCount digits before the point.
std::string Assemble(const Picture& p, const Decimal& d, int intCount) {
  std::string integer;
  for (int j = 0; j < intCount; ++j) integer.push_back(DigitAt(d, j));
  // Leading zeros beyond the picture's "0" places go.
  std::size_t strip = 0;
  while (strip < integer.size() && integer[strip] == '0' &&
         static_cast<int>(integer.size() - strip) > p.intZeros)
    ++strip;
  integer.erase(0, strip);
  while (static_cast<int>(integer.size()) < p.intZeros) integer.insert(integer.begin(), '0');
  if (p.grouping) integer = Group(integer);

  std::string fraction;
  for (int j = 0; j < p.fracAll; ++j) fraction.push_back(DigitAt(d, intCount + j));
  while (static_cast<int>(fraction.size()) > p.fracZeros && fraction.back() == '0')
    fraction.pop_back();
  return p.point ? integer + "." + fraction : integer;
}

// The power of ten of the first significant digit of a number text "ddd.ddde[+-]ddd".
int DecimalMagnitude(std::string_view body) {
  const std::size_t e = body.find('e');
  const std::string_view mantissa = body.substr(0, e);
  // An exponent of any length: strtol stops at its range, which must not overflow the sum below.
  const long exponent =
      e == std::string_view::npos
          ? 0
          : std::clamp(std::strtol(std::string(body.substr(e + 1)).c_str(), nullptr, 10), -1000000L, 1000000L);
  const std::size_t point = mantissa.find('.');
  const std::size_t intEnd = point == std::string::npos ? mantissa.size() : point;
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return -1;  // zero
  const long position = first < intEnd ? static_cast<long>(intEnd - first) - 1
                                       : -static_cast<long>(first - intEnd);
  const long magnitude = position + exponent;
  return magnitude < 0 ? -1 : magnitude > 100000 ? 100000 : static_cast<int>(magnitude);
}

}  // namespace

// The signed number form lives with the file formats, which the converter shares.
static_assert(kStrFixedFrom == tovel::kSignedFixedFrom && kStrFixedTo == tovel::kSignedFixedTo);
std::string Str(double x) { return tovel::SignedNumber(x); }
std::string Str(long long x) { return tovel::SignedNumber(x); }

void Raise(int number) { throw VbError(number, Description(number)); }

VbError CurrentError() {
  try {
    throw;
  } catch (const VbError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return VbError(kOutOfMemory, Description(kOutOfMemory));
  } catch (const std::out_of_range&) {
    return VbError(kSubscriptOutOfRange, Description(kSubscriptOutOfRange));
  } catch (const std::filesystem::filesystem_error& error) {
    const int cause = FileErrorNumber(error.code());
    const int number = cause != 0 ? cause : kPathFileAccessError;
    const std::string path = error.path1().string();
    return VbError(number, path.empty() ? Description(number) : Description(number) + ": " + path);
  } catch (const std::system_error& error) {
    const int number = FileErrorNumber(error.code());
    return number != 0 ? VbError(number, Description(number)) : Described(kInternalError, error.what());
  } catch (const std::exception& error) {
    return Described(kInternalError, error.what());
  } catch (...) {
    return VbError(kInternalError, Description(kInternalError));
  }
}

double RoundHalfEven(double x) { return std::nearbyint(x); }

std::int16_t CInt(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(kOverflow);
  return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kOverflow);
  return static_cast<std::int32_t>(r);
}

namespace {

// The value of a number text "[sign]digits[.digits][e[sign]digits]" (digits on at least one side
// of the point): 0, or the error of a text that is no number or a number beyond the doubles. The
// number is rebuilt in a buffer on the stack, so that the files' words convert without a
// single allocation.
int ParseNumber(std::string_view text, double& value) {
  std::size_t b = 0, e = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  const std::string_view t = text.substr(b, e - b);
  if (t.empty()) return kTypeMismatch;

  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    long long integer = 0;
    const auto r = std::from_chars(t.data() + 2, t.data() + t.size(), integer, base);
    if (r.ec == std::errc::result_out_of_range) return kOverflow;
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return kTypeMismatch;
    value = static_cast<double>(integer);
    return 0;
  }

  // The body for from_chars: a zero before a leading point, no point at the end of the
  // mantissa, "e" for every exponent letter. It is at most one character longer than the text.
  char stack[128];
  std::string heap;
  char* body = stack;
  if (t.size() + 1 > sizeof stack) {
    heap.resize(t.size() + 1);
    body = heap.data();
  }
  std::size_t length = 0;
  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  if (i < t.size() && t[i] == '.') body[length++] = '0';
  int digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      body[length++] = c;
    } else if (c == '.' && !point) {
      point = true;
      body[length++] = c;
    } else {
      break;
    }
  }
  if (digits == 0) return kTypeMismatch;
  if (body[length - 1] == '.') --length;
  if (i < t.size()) {
    const char c = t[i];
    if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return kTypeMismatch;
    body[length++] = 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) body[length++] = t[i++];
    int expDigits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++expDigits) body[length++] = t[i];
    if (expDigits == 0 || i != t.size()) return kTypeMismatch;
  }
  const auto r = std::from_chars(body, body + length, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range: a number below 1 in magnitude underflows to 0, a larger one overflows.
    if (DecimalMagnitude(std::string_view(body, length)) >= 0) return kOverflow;
    value = 0.0;
  } else if (r.ec != std::errc() || r.ptr != body + length) {
    return kTypeMismatch;
  }
  if (negative) value = -value;
  return 0;
}

}  // namespace

double CDbl(std::string_view text) {
  double value = 0.0;
  if (const int error = ParseNumber(text, value); error != 0) Raise(error);
  return value;
}

bool TryCDbl(std::string_view text, double& value, int* error) {
  double parsed = 0.0;
  const int result = ParseNumber(text, parsed);
  if (error != nullptr) *error = result;
  if (result != 0) return false;
  value = parsed;
  return true;
}

double Val(std::string_view text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t.push_back(c);
  std::size_t i = 0;
  const auto take = [&](auto isDigit) {
    const std::size_t from = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return t.substr(from, i - from);
  };
  const auto decimal = [](char c) { return c >= '0' && c <= '9'; };
  const auto hexadecimal = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };

  if (t.size() > 1 && t[0] == '&' && std::strchr("HhOo", t[1]) != nullptr) {
    const bool hex = t[1] == 'H' || t[1] == 'h';
    i = 2;
    double value = 0.0;
    for (char c : hex ? take(hexadecimal) : take(octal)) {
      const int lower = std::tolower(static_cast<unsigned char>(c));
      const int digit = decimal(c) ? c - '0' : lower - 'a' + 10;
      value = value * (hex ? 16.0 : 8.0) + digit;
    }
    return value;
  }

  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::string body = take(decimal);
  if (i < t.size() && t[i] == '.') {
    ++i;
    body += "." + take(decimal);
  }
  if (body.find_first_of("0123456789") == std::string::npos) return 0.0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    std::string exponent = "e";
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent.push_back(t[i++]);
    const std::string digits = take(decimal);
    if (!digits.empty()) body += exponent + digits;
  }
  if (body.front() == '.') body.insert(body.begin(), '0');
  if (body.back() == '.') body.pop_back();
  double value = 0.0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), value);
  if (r.ec == std::errc::result_out_of_range)
    value = DecimalMagnitude(body) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

PicturePlan PlanPicture(std::string_view pattern) {
  // The decimals of a picture of digit places ("0" and "#") with at most one point and a "0"
  // before it; any other picture keeps -1.
  PicturePlan plan;
  std::size_t i = 0;
  bool zero = false;
  for (; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) zero = zero || pattern[i] == '0';
  if (!zero) return plan;
  int decimals = 0;
  if (i < pattern.size() && pattern[i] == '.') {
    for (++i; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) ++decimals;
  }
  if (i == pattern.size() && decimals <= 10) plan.decimals = decimals;
  return plan;
}

double RoundToPicture(double x, std::string_view pattern) { return RoundToPicture(x, pattern, PlanPicture(pattern)); }

double RoundToPicture(double x, std::string_view pattern, PicturePlan plan) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  // 1e15 / 10^d, the quotients rounded once as at run time, without a division for each number.
  static constexpr double kLimits[] = {1e15 / 1e0, 1e15 / 1e1, 1e15 / 1e2, 1e15 / 1e3, 1e15 / 1e4, 1e15 / 1e5,
                                       1e15 / 1e6, 1e15 / 1e7, 1e15 / 1e8, 1e15 / 1e9, 1e15 / 1e10};
  static constexpr std::uint64_t kWholePowers[] = {1ULL,
                                                   10ULL,
                                                   100ULL,
                                                   1000ULL,
                                                   10000ULL,
                                                   100000ULL,
                                                   1000000ULL,
                                                   10000000ULL,
                                                   100000000ULL,
                                                   1000000000ULL,
                                                   10000000000ULL,
                                                   100000000000ULL,
                                                   1000000000000ULL,
                                                   10000000000000ULL,
                                                   100000000000000ULL,
                                                   1000000000000000ULL};
  const int decimals = plan.decimals;
  if (decimals >= 0 && decimals < static_cast<int>(std::size(kPowers)) && std::isfinite(x)) {
    const double scale = kPowers[decimals];
    const double magnitude = std::fabs(x);
    if (magnitude < kLimits[decimals]) {
      // A number k / 10^d with k an integer below 10^15 is the double nearest to a decimal of at
      // most 15 significant digits, which Format's 15 digits give back exactly and its rounding
      // to d decimals keeps; CDbl then reads the nearest double to it, x itself. The product
      // with 10^d misses k by far less than a half, and the quotient is rounded once, so the
      // test is exact. Any whole number near the product will do: a wrong one fails the test.
      const double k = static_cast<double>(static_cast<std::int64_t>(magnitude * scale + 0.5));
      if (k / scale == magnitude) return x == 0.0 ? 0.0 : x;
    }
    // Format's steps on whole numbers: the 15 significant digits D of the number, D x
    // 10^(e - 14), rounded with halves away from zero to the digit of 10^-d, the 1 + e + d-th.
    // The rounded number K / 10^d has K below 2^53 and an exact power of ten, so the one
    // rounding of the quotient is CDbl's nearest double to the text.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
    const char* at = text;
    std::uint64_t digits = static_cast<std::uint64_t>(*at++ - '0');
    for (++at; *at != 'e'; ++at) digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
    ++at;
    const bool negativeExponent = *at++ == '-';
    int exponent = 0;
    for (; at < written.ptr; ++at) exponent = exponent * 10 + (*at - '0');
    if (negativeExponent) exponent = -exponent;
    const int keep = 1 + exponent + decimals;
    if (keep < 0) return 0.0;
    if (keep <= 15) {
      const std::uint64_t unit = kWholePowers[15 - keep];
      std::uint64_t whole = digits / unit;
      if (2 * (digits % unit) >= unit) ++whole;
      if (whole == 0) return 0.0;
      const double rounded = static_cast<double>(whole) / kPowers[decimals];
      return x < 0.0 ? -rounded : rounded;
    }
  }
  return CDbl(Format(x, pattern));
}

std::string Format(double x, std::string_view pattern) {
  const Picture p = ParsePicture(pattern);
  if (!std::isfinite(x)) return p.prefix + (std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf")) + p.suffix;
  Decimal d = ToDecimal(x);
  std::string number;
  if (p.exponent) {
    const int mantissaDigits = p.intAll > 0 ? p.intAll : 1;
    int exponent = 0;
    if (!d.digits.empty()) {
      RoundDigits(d, mantissaDigits + p.fracAll);
      exponent = d.exponent - mantissaDigits;
    }
    Decimal mantissa = d;
    mantissa.exponent = mantissaDigits;
    number = Assemble(p, mantissa, mantissaDigits);
    std::string expText = std::to_string(std::abs(exponent));
    while (static_cast<int>(expText.size()) < p.exponentZeros) expText.insert(expText.begin(), '0');
    number += p.exponentLetter;
    if (exponent < 0) number += '-';
    else if (p.exponentPlus) number += '+';
    number += expText;
  } else {
    RoundDigits(d, d.exponent + p.fracAll);
    const int intCount = d.exponent > 0 ? d.exponent : 0;
    Decimal shifted = d;
    if (d.exponent < 0) {
      // Leading zeros of the fraction become digits of their own.
      shifted.digits.insert(0, static_cast<std::size_t>(-d.exponent), '0');
      shifted.exponent = 0;
    }
    number = Assemble(p, shifted, intCount);
  }
  const bool negative = d.negative && !d.digits.empty();
  return p.prefix + (negative ? "-" : "") + number + p.suffix;
}

}  // namespace korvane::vb
