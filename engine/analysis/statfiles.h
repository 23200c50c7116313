// Pieces shared by the statistics files of the plume analysis and the field statistics:
// histogram classes and fixed-format records that continue on further lines.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formats/fortio.h"

namespace tovel {

// The class (1..n) of value v among n classes of width w starting at lo: trunc((v - lo)/w + 1),
// raised to 1 and lowered to n, so a value on a class boundary goes to the upper class and the
// largest value to class n. Without width (all values equal) every value falls into class 1.
inline int ClassOf(double v, double lo, double w, int n) {
  if (!(w > 0.0)) return 1;
  const double c = std::trunc((v - lo) / w + 1.0);
  if (!(c >= 1.0)) return 1;
  if (c > n) return n;
  return static_cast<int>(c);
}

// The density of a class holding the given fraction of the sample: the fraction over the
// class width. Without width the sample is one value and the class holds its whole
// probability: the fraction itself is given rather than 0/0.
inline double ClassDensity(double fraction, double w) { return w > 0.0 ? fraction / w : fraction; }

// The values formatted one by one and laid out at most perLine to a line.
inline std::vector<std::string> WrappedRecords(const std::vector<double>& values, int perLine,
                                               const std::function<std::string(double)>& format,
                                               const std::string& first = "") {
  std::vector<std::string> lines;
  std::string line = first;
  int onLine = 0;
  for (const double v : values) {
    if (onLine == perLine) {
      lines.push_back(line);
      line.clear();
      onLine = 0;
    }
    line += format(v);
    ++onLine;
  }
  if (onLine > 0 || !first.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

inline void WriteWrapped(fio::TextWriter& file, const std::vector<double>& values, int perLine,
                         const std::function<std::string(double)>& format, const std::string& first = "") {
  for (const std::string& line : WrappedRecords(values, perLine, format, first)) file.write(line);
}

}  // namespace tovel
