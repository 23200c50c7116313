// Water-pressure forces on the doublet strings (types 1 and 6) of a cross-section model:
// forces.csv with the element forces along every side of every line, forces.dat with the
// totals, their acting points and moments.
#include "solver/forcereports.h"

#include <array>
#include <cmath>

#include "base/index.h"
#include "elements/headq.h"
#include "elements/omegaw.h"
#include "solver/reportformat.h"
#include "solver/reports.h"

namespace tovel {

namespace {

using report::Blank;
using report::Dashes;
using report::Label100;
using report::OpenReport;
using report::Segment;

constexpr int kPieces = 500;

std::string E11(double v) { return fio::E(v, 11, 3); }

// The pressure along one side of a line: element forces, their sums and the totals.
struct Side {
  std::array<double, kPieces + 1> force{};  // 1..500
  double sum = 0.0, moment = 0.0;           // sum p, sum (X + 1) p
  double largest = 0.0;                     // element force of largest magnitude, with its sign
  double K = 0.0;                           // local conductivity at the last point
  complex acting{};
  double F = 0.0, Fx = 0.0, Fy = 0.0;

  void add(int k, double X, double p, double ds) {
    force[At(k)] = p * ds;
    sum += p;
    moment += (X + 1.0) * p;
    if (std::abs(p * ds) > std::abs(largest)) largest = p * ds;
  }
  // Acting point and total force; sign +1 for the left side, -1 for the right. A side
  // without net pressure acts at the midpoint instead of at a point divided by zero.
  void total(const Segment& seg, double thickness, double sign) {
    const double e = sum != 0.0 ? (moment / sum - 1.0) / 2.0 : 0.0;
    acting = seg.mid + e * seg.d;
    F = seg.L * (sum / kPieces) * thickness;
    const double theta = std::atan2(seg.d.imag(), seg.d.real());
    Fx = sign * F * std::sin(theta);
    Fy = -sign * F * std::cos(theta);
  }
};

// Head above the base (h - y is the pressure head) with every element active.
double PressureHead(Store& store, complex z, double& K) {
  EVALMASK mask;
  ALLACTIVE(mask);
  PointEval out;
  OMEGAW(store, z, mask, out);
  double h = 0.0, qx = 0.0, qy = 0.0;
  HEADQ(out.K, store.AQUIFERDATA, out.omega.real(), out.W, h, qx, qy);
  K = out.K;
  return h - z.imag();
}

void WriteCsvSide(fio::TextWriter& csv, const Label& label, int s, const char* name, const LineRecord& line,
                  const Side& side, const Segment& seg) {
  csv.write(Label100(label) + "," + fio::I(s, 6) + name + E11(line.x1) + "," + E11(line.y1) + "," + E11(line.x2) + "," +
            E11(line.y2) + "," + fio::I(kPieces, 6) + "," + E11(side.largest) + "," + E11(side.acting.real()) + "," +
            E11(side.acting.imag()) + "," + E11(side.F));
  for (int k = 1; k <= kPieces; ++k) {
    const complex P = seg.at(2.0 * k / (kPieces + 1) - 1.0);
    csv.write(fio::I(k - 1, 6) + "," + E11(P.real()) + "," + E11(P.imag()) + "," +
              E11(side.force[At(k)]));
  }
}

void WriteDatSide(fio::TextWriter& dat, const char* name, const Side& side, complex momentPoint) {
  dat.write(std::string("   Force (total, horizontal, vertical) on ") + name + E11(side.F) + "," + E11(side.Fx) + "," +
            E11(side.Fy));
  dat.write("        and it acts at:" + E11(side.acting.real()) + E11(side.acting.imag()));
  const double moment =
      (momentPoint.imag() - side.acting.imag()) * side.Fx - (momentPoint.real() - side.acting.real()) * side.Fy;
  dat.write("   Moment about " + E11(momentPoint.real()) + E11(momentPoint.imag()) + "  is: " + E11(moment));
}

}  // namespace

void WRITEFORCES(Store& store) {
  fio::TextWriter csv, dat;
  if (!OpenReport(csv, kForcesCsvFile) || !OpenReport(dat, kForcesDatFile)) return;
  const double thickness = store.AQUIFERDATA.thickness;
  const complex momentPoint(store.SOLVECONTROL.xmoment, store.SOLVECONTROL.ymoment);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if ((string.type != kInhomogeneity && string.type != kLeakyWall) || string.nlines < 1) continue;
    const LineRecord& first = store.LINEDATA(string.line(1));
    dat.write(Dashes(134));
    dat.write(Label100(string.label));
    dat.write("  first segment is: " + E11(first.x1) + E11(first.y1) + E11(first.x2) + E11(first.y2));
    dat.write(Dashes(134));
    for (int p = 1; p <= string.nlines; ++p) {
      const LineRecord& line = store.LINEDATA(string.line(p));
      const Segment seg(line);
      const double ds = seg.L / kPieces;
      const complex offset = 5e-5 * complex(seg.d.imag(), -seg.d.real());  // to the right
      Side right, left;
      for (int k = 1; k <= kPieces; ++k) {
        const double X = 2.0 * k / (kPieces + 1) - 1.0;
        const complex P = seg.at(X);
        right.add(k, X, PressureHead(store, P + offset, right.K), ds);
        left.add(k, X, PressureHead(store, P - offset, left.K), ds);
      }
      right.total(seg, thickness, -1.0);
      left.total(seg, thickness, 1.0);
      if (right.K > 0.0) WriteCsvSide(csv, string.label, p, ",right,", line, right, seg);
      if (left.K > 0.0) WriteCsvSide(csv, string.label, p, ",left,", line, left, seg);
      dat.write("Line segment: " + fio::I(p, 6));
      if (left.K > 0.0) WriteDatSide(dat, "the  left-hand side is: ", left, momentPoint);
      if (right.K > 0.0) WriteDatSide(dat, "the right-hand side is: ", right, momentPoint);
      dat.write(Blank());
    }
  }
  dat.write(Dashes(134));
  dat.write(Blank());
}

}  // namespace tovel
