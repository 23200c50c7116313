// The signed number form: one leading position for the sign (a blank before zero and positive
// numbers, "-" before negative ones), then the shortest general form with at most 15
// significant digits: no trailing zeros or point, no zero before the point of a magnitude
// below 1 (" .5"), "." whatever the locale. Magnitudes whose first significant digit lies
// outside 10^kSignedFixedFrom to 10^kSignedFixedTo are written with an exponent of at least
// two digits (" 1E+20", " 2.5E-07"). Integers are their digits after the sign position.
#pragma once

#include <cstddef>
#include <string>

namespace tovel {

constexpr int kSignedFixedFrom = -5;
constexpr int kSignedFixedTo = 14;

// The most characters that WriteSignedNumber writes.
constexpr std::size_t kSignedNumberMax = 32;

// Writes the form of x at out (room for kSignedNumberMax characters) and returns the end.
char* WriteSignedNumber(char* out, double x);
char* WriteSignedNumber(char* out, long long x);

std::string SignedNumber(double x);
std::string SignedNumber(long long x);
inline std::string SignedNumber(int x) { return SignedNumber(static_cast<long long>(x)); }

}  // namespace tovel
