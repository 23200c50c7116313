// Number semantics of the program's original run-time: rounding of conversions to integers
// (halves to even), 16- and 32-bit overflow as an error, text-to-number conversion and number
// pictures such as "0.0###". Run-time errors are exceptions carrying the error number, so the
// error handler of the calling procedure reports them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvane::vb {

enum ErrorNumber : int {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kInternalError = 51,
  kFileNotFound = 53,
  kDeviceIOError = 57,
  kDiskFull = 61,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kObjectNotSet = 91,
};

class VbError : public std::runtime_error {
 public:
  VbError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

[[noreturn]] void Raise(int number);

// The run-time's description of an error number ("Subscript out of range").
std::string Description(int number);

// The exception being handled, as the run-time error it stands for; call it only inside a
// catch block. A run-time error stays as it is; an allocation failure is kOutOfMemory; a
// subscript out of a container's range kSubscriptOutOfRange; a failed file or folder access
// is named by its cause (kFileNotFound, kPathNotFound, kPermissionDenied, kDiskFull, else
// kPathFileAccessError) with the path it concerned; any other failure is kInternalError,
// described by its own text when it has one.
VbError CurrentError();

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

// Conversions to 16- and 32-bit integers: halves to even, overflow raises kOverflow.
std::int16_t CInt(double x);
std::int32_t CLng(double x);

// Text to number: blanks around the number, a sign, digits with one decimal point ".", an
// exponent with E or D, or an &H / &O integer. Anything else (an empty text included) raises
// kTypeMismatch; a number beyond the double range raises kOverflow.
double CDbl(std::string_view text);
// CDbl without the run-time error: true with the value, or false with the error number
// (kTypeMismatch or kOverflow) in `error` when one is asked for; `value` then stays as it was.
bool TryCDbl(std::string_view text, double& value, int* error = nullptr);
std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);

// The leading number of a text, read as far as it goes on as a number: blanks, tabs and line
// ends anywhere are skipped; a sign, digits with at most one point "." and an exponent (E or e,
// a sign, digits), or an &H / &O integer, are taken; reading stops at the first other
// character ("12abc" gives 12, "1 000" gives 1000). A text that does not begin with a number
// gives 0. Never fails: a magnitude beyond the double range gives an infinity of its sign.
double Val(std::string_view text);

// Checked subscript: raises kSubscriptOutOfRange unless 0 <= index < size.
inline void CheckIndex(long long index, std::size_t size) {
  if (index < 0 || static_cast<unsigned long long>(index) >= size) Raise(kSubscriptOutOfRange);
}

// The text of x in a number picture: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point, "," thousands grouping, "e-"/"e+" (or "E") an exponent
// whose sign is written only when negative / always. The value is taken to 15 significant
// digits and rounded to the last shown digit with halves away from zero; characters before
// and after the picture are copied. A value that rounds to zero has no sign.
std::string Format(double x, std::string_view pattern);
// The number that the text of x in the picture reads back as: CDbl(Format(x, pattern)). For a
// picture of digit places with at most one point and a "0" before it ("0.0###"), a number that
// already has no more decimals than the picture shows is its own answer (a zero without its
// sign), found without the texts.
double RoundToPicture(double x, std::string_view pattern);
// What rounding to a picture takes from its text, read once: the decimals of a picture of digit
// places with at most one point and a "0" before it, up to 10 decimals; -1 for any other.
struct PicturePlan {
  int decimals = -1;
};
PicturePlan PlanPicture(std::string_view pattern);
// RoundToPicture with the plan of the same picture, for callers that round many numbers to one
// picture. A plain picture rounds a finite number to its decimals from the number's 15
// significant digits without the texts, giving the same double.
double RoundToPicture(double x, std::string_view pattern, PicturePlan plan);

// The text of a number with one leading position for its sign (a blank when not negative):
// at most 15 significant digits, no trailing zeros or point, no zero before the point of a
// magnitude below 1 (" .5"), "." whatever the locale. Magnitudes whose first significant
// digit lies outside 10^kStrFixedFrom to 10^kStrFixedTo are written with an exponent of at
// least two digits (" 1E+20", " 2.5E-07").
constexpr int kStrFixedFrom = -5;
constexpr int kStrFixedTo = 14;
std::string Str(double x);
std::string Str(long long x);
inline std::string Str(int x) { return Str(static_cast<long long>(x)); }

}  // namespace korvane::vb
