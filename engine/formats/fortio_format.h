// Fortran-style number formatting: the edit descriptors (A, I, F, E, ES, G) and free-format
// records (a leading blank, then the items: text as it is, a 32-bit integer as I12, a 64-bit
// real as 1PG24.15E3, a complex as "(" re "," im ")"). Locale-independent.
#pragma once

#include <complex>
#include <string>
#include <string_view>

namespace tovel::fio {

// ---------------------------------------------------------------------------------------
// Edit descriptors. A value that does not fit its field gives w asterisks, as Fortran does.

std::string A(std::string_view text);          // A: the text's own length
std::string A(std::string_view text, int w);   // Aw: cut to w, or blank-padded on the left
std::string I(long long value, int w);         // Iw
std::string F(double value, int w, int d);     // Fw.d
std::string E(double value, int w, int d, int e = 0);   // Ew.d, Ew.dEe: 0.ddd...E+xx
std::string ES(double value, int w, int d, int e = 0);  // ESw.d, ESw.dEe: d.ddd...E+xx
// Gw.d, Gw.dEe: the F form with d significant digits followed by 4 (or e+2) blanks when the
// value rounds into [0.1, 10^d), else the E form; zero takes the E form.
std::string G(double value, int w, int d, int e = 0);
// 1PGw.dEe (1PG24.15E3 in free format): the general form with a scale factor 1, which gives
// the E form one digit before the point and d after; the F form is unchanged.
std::string PG(double value, int w, int d, int e = 0);
// n single characters (nA1): the text blank-padded or cut to exactly n characters.
std::string Chars(std::string_view text, int n);

// The same fields appended to out, for writers of many numbers: a record is built in one
// string that is reused from record to record, and no text of its own is made per number.
// Each appends exactly the text its function above returns.
void AppendI(std::string& out, long long value, int w);
void AppendF(std::string& out, double value, int w, int d);
void AppendE(std::string& out, double value, int w, int d, int e = 0);
void AppendES(std::string& out, double value, int w, int d, int e = 0);
void AppendG(std::string& out, double value, int w, int d, int e = 0);
void AppendPG(std::string& out, double value, int w, int d, int e = 0);

// ---------------------------------------------------------------------------------------
// Free-format records.

// A real written so that it reads back to the same double: ES25.16E3 (17 significant
// digits). For files that keep a solution exactly, where the width is free.
struct ExactReal {
  double value;
};
struct ExactComplex {
  std::complex<double> value;
};
inline ExactReal Exact(double v) { return {v}; }
inline ExactComplex Exact(std::complex<double> v) { return {v}; }

// A real held in single precision: the value narrowed to 32 bits, written as 1PG15.7E3.
struct SingleReal {
  float value;
};
inline SingleReal Real4(double v) { return {static_cast<float>(v)}; }
template <class T>
const T& Exact(const T& v) { return v; }

class Record {
 public:
  Record() : text_(" ") {}
  Record& operator<<(std::string_view text);
  Record& operator<<(const char* text) { return *this << std::string_view(text); }
  Record& operator<<(const std::string& text) { return *this << std::string_view(text); }
  // One character is text (without this a char would be written as an integer).
  Record& operator<<(char c) { return *this << std::string_view(&c, 1); }
  Record& operator<<(int value);                 // I12
  Record& operator<<(long value) = delete;
  Record& operator<<(double value);              // 1PG24.15E3
  Record& operator<<(std::complex<double> value);
  Record& operator<<(ExactReal item);
  Record& operator<<(ExactComplex item);
  Record& operator<<(SingleReal item);
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }

 private:
  std::string text_;
};

// The free-format form of one item alone (without the leading blank of a record).
std::string FreeItem(int value);
std::string FreeItem(double value);

}  // namespace tovel::fio
