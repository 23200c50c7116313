// The solve reports in their order, and the error and geometry reports: errors.csv, the
// change report, phreatic.out and errors.dat.
#include "solver/reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "elements/ellipsecoords.h"
#include "elements/linecontrol.h"
#include "solver/extractreports.h"
#include "solver/forcereports.h"
#include "solver/reportformat.h"

namespace tovel {

namespace {

using report::Blank;
using report::Dashes;
using report::Dots;
using report::Label100;
using report::OpenReport;
using report::Segment;

// One record of errors.csv, built in record (reused from record to record).
void ErrorRecord(fio::TextWriter& file, std::string& record, complex z, int elementType, double error,
                 double averagehead) {
  // The Append calls add to the end of record, so it has to be emptied first or each row would
  // repeat the ones before it.
  record.clear();
  fio::AppendE(record, z.real(), 20, 8);
  record += ',';
  fio::AppendE(record, z.imag(), 20, 8);
  record += ',';
  // The type column is the constant 0 in every row; the kind of element goes in the next column,
  // element_type.
  fio::AppendI(record, 0, 1);
  record += ',';
  fio::AppendI(record, elementType, 2);
  record += ',';
  fio::AppendE(record, error, 20, 8);
  record += ',';
  fio::AppendE(record, RelativeError(error, averagehead), 20, 8);
  file.write(record);
}

// The control positions of the line orders, computed by GET_CONTROL once for each order
// that the lines use.
struct Control {
  // Read from index 1 to n by the callers; entry 0 is not used, and n = 0 makes their loops write
  // nothing.
  ControlPositions X{};
  int n = 0;
};
// Hands out the positions by reference. An order from 0 to maxorder has its own slot, filled on
// first use and unchanged afterwards, so that reference holds as long as the object does. Orders
// outside the range share other_, and the next such call overwrites it: use that result before
// asking again.
class ControlsByOrder {
 public:
  const Control& of(int order) {
    // orders_ has slots 0 .. maxorder only, so another order must not index it. other_ is reset
    // first so that nothing is left from the previous order that came this way.
    if (order < 0 || order > maxorder) {
      other_ = Control{};
      GET_CONTROL(other_.X, other_.n, order, 5);
      return other_;
    }
    std::optional<Control>& c = orders_[At(order)];
    // An empty slot means not yet computed, so a result with n = 0 is kept too and not computed
    // again.
    if (!c) {
      c.emplace();
      GET_CONTROL(c->X, c->n, order, 5);
    }
    return *c;
  }

 private:
  std::array<std::optional<Control>, maxorder + 1> orders_;
  Control other_;
};

}  // namespace

int SeriesControlPoints(int order) {
  // The cast drops the fraction: order 3 gives 7 * 1.5 = 10.5, hence 10 points, and order 0 gives
  // 1. A negative order is clamped to 0, and the loops over the points then do not run.
  return std::clamp(static_cast<int>((2 * order + 1) * 1.5), 0, maxcircontrol);
}

void WRITEERRORSCSV(Store& store) {
  fio::TextWriter file;
  if (!OpenReport(file, kErrorsCsvFile)) return;
  const double average = store.AQUIFERDATA.averagehead;
  file.write("x,y,type,element_type,absolute_error,relative_error");
  std::string record;
  ControlsByOrder controls;
  for (int c = 1; c <= store.ncircles; ++c) {
    const CircleRecord& circle = store.CIRCLEDATA(c);
    const int n = SeriesControlPoints(circle.order);
    for (int k = 0; k < n; ++k) {
      // Angles count from k = 0 but the stored errors from 1: with n = 10, k = 5 lies at pi and
      // takes errors[6].
      const double theta = 2.0 * pi * k / n;
      const complex z(circle.xc + circle.rc * std::cos(theta), circle.yc + circle.rc * std::sin(theta));
      ErrorRecord(file, record, z, 51, circle.errors[At(k + 1)], average);
    }
  }
  for (int e = 1; e <= store.nellipses; ++e) {
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    const int n = SeriesControlPoints(ellipse.order);
    // A complex number of length 1 whose product turns a point by the ellipse's angle, given in
    // degrees: at 90 it is i, which takes (1, 0) to (0, 1). The turn must come before the shift to
    // the centre (xe, ye), since it is about the origin.
    const complex turn = std::polar(1.0, ellipse.angle * pi / 180.0);
    for (int k = 0; k < n; ++k) {
      const double theta = 2.0 * pi * k / n;
      double x = 0.0, y = 0.0;
      // The ellipse angle runs from -pi up to just below pi, unlike the circle's: with n = 10, k =
      // 0 is at -pi and k = 5 at 0.
      GETXANDY(ellipse.fe, theta - pi, ellipse.eta0, x, y);
      const complex z = complex(x, y) * turn + complex(ellipse.xe, ellipse.ye);
      ErrorRecord(file, record, z, 30 + ellipse.subtype, ellipse.errors[At(k + 1)], average);
    }
  }
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kInhomogeneity && string.type != kHead && string.type != kRiver) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      const LineRecord& line = store.LINEDATA(string.line(p));
      const Segment seg(line);
      const Control& control = controls.of(line.order);
      const ControlPositions& X = control.X;
      const int n = control.n;
      for (int k = 1; k <= n; ++k) {
        // Just left of the line, where the string solves check their condition.
        const complex z = seg.at(X[At(k)]) + 5e-11 * complex(-seg.d.imag(), seg.d.real());
        ErrorRecord(file, record, z, string.type, line.errors[At(k)], average);
      }
    }
  }
}

void WRITECHANGEREPORT(Store& store, const SolveWork& work) {
  // The table is indexed by the string number itself. A string past its end counts as unchanged
  // instead of being read out of bounds: with size 3, strings 1 and 2 have entries and string 3
  // reports 0.
  auto change = [&](int s) { return s < static_cast<int>(work.stringchange.size()) ? work.stringchange[At(s)] : 0.0; };
  for (int s = 1; s <= store.nstrings; ++s)
    LogRecord(" Change of" + fio::E(change(s), 10, 3) + " occured in string: " + Label100(store.STRINGDATA(s).label));
  const int largest = work.largeststring;
  // The number indexes STRINGDATA below, so 0 or a number beyond the present strings leaves the
  // closing record out.
  if (largest > 0 && largest <= store.nstrings)
    LogRecord(" Maximum change of" + fio::E(change(largest), 10, 3) +
              " occured in string: " + Label100(store.STRINGDATA(largest).label));
}

void WRITEPHREATIC(Store& store) {
  fio::TextWriter file;
  if (!OpenReport(file, kPhreaticFile)) return;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kLeakyWall || string.phreatic != 1) continue;
    file.write(Label100(string.label));
    // Only the start of each line is written, since its end is taken to be the start of the next;
    // the end of the last line follows after the loop. Three lines thus give four vertices.
    for (int p = 1; p <= string.nlines; ++p) {
      const LineRecord& line = store.LINEDATA(string.line(p));
      file.write(fio::E(line.x1, 20, 8) + fio::E(line.y1, 20, 8));
    }
    // A string without lines has no last line to look up, and its label stands alone.
    if (string.nlines >= 1) {
      const LineRecord& last = store.LINEDATA(string.line(string.nlines));
      file.write(fio::E(last.x2, 20, 8) + fio::E(last.y2, 20, 8));
    }
  }
}

void WRITEERRORSDAT(Store& store, const SolveWork& work) {
  fio::TextWriter file;
  if (!OpenReport(file, kErrorsDatFile)) return;
  auto element = [&](const Label& label, double error) {
    file.write(Dots(74));
    file.write(Label100(label));
    file.write(fio::E(error, 12, 4) + " largest error for " + Label100(label));
  };
  for (int c = 1; c <= store.ncircles; ++c) element(store.CIRCLEDATA(c).label, store.CIRCLEDATA(c).maxerror);
  for (int e = 1; e <= store.nellipses; ++e) element(store.ELLIPSEDATA(e).label, store.ELLIPSEDATA(e).maxerror);

  // Starts from the largest error the solve recorded and is raised below by the sides of the
  // strings only. The circle and ellipse maxima written above are not compared here.
  double overall = work.largesterror;
  std::string record;  // the records of the sides, reused from side to side
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    file.write(Dots(74));
    if (string.type == kAreaOuter)
      file.write(" Doublets in " + Label100(string.label));
    else if (string.type == kAreaInner)
      file.write(" Linesinks in " + Label100(string.label));
    else
      file.write(Label100(string.label));
    // Starts again for each string, so a string without sides reports 0.
    double largest = 0.0;
    for (int p = 1; p <= string.nlines; ++p) {
      const double error = store.LINEDATA(string.line(p)).maxerror;
      record.clear();
      fio::AppendE(record, error, 12, 4);
      record += " largest error for side ";
      fio::AppendI(record, p, 5);
      file.write(record);
      largest = std::max(largest, error);
      overall = std::max(overall, error);
    }
    file.write(fio::E(largest, 12, 4) + " largest error for all sides in " + Label100(string.label));
  }
  file.write(Dots(74));
  file.write(Blank());
  file.write(Dashes(74));
  // The total as a 32-bit real: seven significant digits.
  file.write(fio::Record() << "the largest error for all elements is "
                           << fio::PG(static_cast<float>(overall), 15, 7, 3));
  file.write(Dashes(74));
}

void SOLVEREPORTS(Store& store, SolveWork& work, int iterationmode) {
  WRITEERRORSCSV(store);
  // This report goes to the log and opens no file; it needs at least one string as well as
  // iteration mode 0.
  if (store.nstrings > 0 && iterationmode == 0) WRITECHANGEREPORT(store, work);
  WRITEPHREATIC(store);
  WRITEEXTRACTDAT(store, work);
  CHAINWALK(store, work);
  WRITEEXTRACTCSV(store, work);
  WRITEERRORSDAT(store, work);
  WRITEFORCES(store);
}

}  // namespace tovel
