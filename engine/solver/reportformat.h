// Pieces shared by the solve reports: labels in their 100 columns, the rows of full stops
// and minus signs that separate the blocks, and the line geometry the reports use.
#pragma once

#include <cmath>
#include <string>

#include "base/index.h"
#include "base/runio.h"
#include "base/store.h"
#include "formats/fortio.h"

namespace tovel::report {

// A label as 100 single characters (100A1), trailing blanks included.
inline std::string Label100(const Label& label) { return fio::Chars(label, 100); }

// A free-format record of n full stops (a blank, then the stops).
inline fio::Record Dots(int n) { return fio::Record() << std::string(At(n), '.'); }

// A fixed-format record of n minus signs.
inline std::string Dashes(int n) { return std::string(At(n), '-'); }

// A free-format record holding one blank.
inline fio::Record Blank() { return fio::Record() << " "; }

// Opens a report for writing, beside the earlier one, which it replaces once it is closed
// whole; a file that cannot be opened is named in the log and skipped, the solve goes on.
inline bool OpenReport(fio::TextWriter& file, const char* name) {
  if (file.open(name, fio::Status::Replace)) return true;
  LogRecord(fio::Record() << "can not open " << name << ", not written");
  return false;
}

// z1, z2, d = z2 - z1, its length and the midpoint of a line element; the point at local
// coordinate X is mid + (X/2) d.
struct Segment {
  explicit Segment(const LineRecord& line)
      : z1(line.x1, line.y1), z2(line.x2, line.y2), d(z2 - z1), L(std::abs(d)), mid(0.5 * (z1 + z2)) {}
  complex at(double X) const { return mid + (X / 2.0) * d; }
  complex z1, z2, d;
  double L;
  complex mid;
};

}  // namespace tovel::report
