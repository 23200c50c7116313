// Lattice circle generators: circles on a square lattice inside the ellipse inscribed in a
// box (CHECKBOARD), on rings about a centre (RADIAL) and on a hexagonal close packing with
// an optional second level of small circles in its gaps (DENSECIRCLES). Only the
// conductivities are random.
#include "driver/lattice.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "base/runio.h"
#include "driver/generator.h"

namespace tovel {

namespace {

using fio::Record;

// More lattice positions than this cannot all be held: the line is refused at once
// instead of walking the lattice.
constexpr double kMaxLatticePositions = 1e9;

// Neighbouring rows of the hexagonal packing lie sqrt 3 times rho apart when the circles of a row
// are spaced 2 rho.
const double kSqrt3 = std::sqrt(3.0);
// Packing fraction of the hexagonal lattice with the small circles of the second level,
// relative to the lattice of one level.
constexpr double kSecondLevelFill = 1.0478645131496602;
// Radius of the circle in the gap of three touching circles, relative to theirs (2/sqrt 3 - 1).
constexpr double kGapRadius = 0.15470053837925102;
// The largest packing fractions of one and two levels, held in single precision.
constexpr double kMaxAlphaOne = 0.9068996906280518;
// This is the limit of one level times kSecondLevelFill. That factor is 1 + 2 * kGapRadius^2,
// since the packing has two gaps for each large circle.
constexpr double kMaxAlphaTwo = 0.9503079652786255;

// Appends a circle with a drawn conductivity, after the capacity check; writes its records
// and adds it to the statistics. False with the line's status set on failure.
struct LatticeField {
  Store& store;
  InputContext& in;
  double muK, sigmaK, kmin;
  Deviates dev;
  GeneratorFile file;
  FieldStatistics stats;

  // The random source is dereferenced here, so in.random must be set before a field is built. The
  // store and the context are held by reference and must outlive the field.
  LatticeField(Store& s, InputContext& i, double mu, double sigma, double km)
      : store(s), in(i), muK(mu), sigmaK(sigma), kmin(km), dev(s, *i.random), file(i, GeneratorFamily::Circles) {}

  // Each call draws one normal deviate, before the capacity check. Conductivities therefore follow
  // the order in which circles are placed, and a change to the walk over the lattice gives them to
  // other circles.
  bool add(double x, double y, double r, const Record& full) {
    double g = 0.0;
    if (!dev.normal(g)) return in.fail(dev.status());
    if (store.ncircles >= maxcircles) return in.fail(kCapacityExceeded, full);
    const double k = DrawnConductivity(muK, sigmaK, kmin, g);
    const int n = AppendGeneratedCircle(store, x, y, k, r);
    file.circle(n, store.CIRCLEDATA(n));
    stats.add(k, pi * r * r);
    // The statistics take only the conductivity and the area, so the radius sum behind the
    // reported average is kept by hand.
    stats.sumr += r;
    return true;
  }

  // A generating line that placed no circle has nothing to report on.
  bool placedAny() {
    if (stats.count > 0) return true;
    return in.fail(kInconsistentInput, Record() << " no circle fits the lattice, line " << in.lineNumber());
  }
};

bool Fail(InputContext& in, const char* text) {
  return in.fail(kInconsistentInput, Record() << text << in.lineNumber());
}

}  // namespace

bool HANDLE_CHECKBOARD(Store& store, InputContext& in) {
  bool generate = true;
  if (!GeneratorWords(in, GeneratorFamily::Circles, generate)) return false;
  if (!GeneratorDataLine(in)) return false;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, muK = 0.0, sigmaK = 0.0, kmin = 0.0, f = 0.0, theta = 0.0;
  int n = 0;
  if (!in.real(xmin) || !in.real(xmax) || !in.real(ymin) || !in.real(ymax) || !in.real(muK) || !in.real(sigmaK) ||
      !in.real(kmin) || !in.real(f) || !in.integer(n) || !in.real(theta))
    return false;
  const int line = in.lineNumber();
  if (xmax < xmin) return Fail(in, " xmax < xmin, line ");
  if (ymax < ymin) return Fail(in, " ymax < ymin, line ");
  // Equal limits are refused as well as reversed ones, because the half width and half height are
  // divisors further down.
  if (xmax == xmin) return Fail(in, " box has no width, line ");
  if (ymax == ymin) return Fail(in, " box has no height, line ");
  if (sigmaK < 0.0)
    return in.fail(kInconsistentInput, Record() << " negative conductivity std " << " deviation, line " << line);
  if (!(f > 0.0)) return Fail(in, " nonpositive n, line ");
  if (n < 1) return Fail(in, " need >0 circles, line ");

  // On reuse nothing is drawn or appended; the line has still been read and checked, and only
  // these two marks are left in the context.
  if (generate && in.circlereuse) {
    in.latticereuse = true;
    in.circlesasked = -1;
  }
  if (generate && !in.circlereuse) {
    const double hx = (xmax - xmin) / 2.0, hy = (ymax - ymin) / 2.0, cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
    // For n circles the ellipse area pi hx hy gives a spacing of sqrt(pi hx hy / n), and 2 hx over
    // that spacing is this root. With hx = 10, hy = 5 and n = 100 it is 15.96, so 15 columns and 7
    // rows.
    const double columns = std::trunc(std::sqrt(4.0 * n * hx / (pi * hy)));
    const double rows = std::trunc(columns * hy / hx);
    // A lattice without a column or a row leaves no spacing to place circles at.
    if (columns < 1.0 || rows < 1.0) return Fail(in, " n too small for the box, line ");
    // The product is tested while still in double; a count too large for long long must not reach
    // the casts below.
    if (columns * rows > kMaxLatticePositions)
      return in.fail(kCapacityExceeded, Record() << "to many cir. inh., line " << line);
    const auto nx = static_cast<long long>(columns), ny = static_cast<long long>(rows);
    // The smaller spacing is used in both directions so that the lattice stays square and fits the
    // box. With 15 columns and 7 rows on 20 by 10 it is min(1.333, 1.429) = 1.333, which leaves a
    // strip of about 0.67 free at ymax.
    const double s = std::min(2.0 * hx / columns, 2.0 * hy / rows);
    // Each circle covers the fraction f of its s by s cell, from pi r^2 = f s^2. The next check
    // keeps a margin of one percent between neighbours, which limits f to about 0.77.
    const double r = s * std::sqrt(f / pi);
    if (!(s / 2.0 > 1.01 * r)) return in.fail(kInconsistentInput, Record() << " n too large " << line);
    WriteSizeFile(in, r);

    LatticeField field(store, in, muK, sigmaK, kmin);
    const double c = std::cos(theta / 180.0 * pi), sn = std::sin(theta / 180.0 * pi);
    const Record full = Record() << "to many cir. inh., line " << line;
    const bool placed = ForLatticeRange(xmin + 0.5 * s, s, nx, xmin, xmax, [&](long long i) {
      const double dx = xmin + (static_cast<double>(i) + 0.5) * s - cx;
      // This narrows the column to the chord of the ellipse, so positions outside it need not be
      // visited. With hx = 10, hy = 5 and dx = 6, room is 0.64 and the half chord is 4. A negative
      // value means that the column misses the ellipse.
      const double room = 1.0 - (dx / hx) * (dx / hx);
      if (room < 0.0) return true;
      const double half = hy * std::sqrt(room);
      return ForLatticeRange(ymin + 0.5 * s, s, ny, cy - half, cy + half, [&](long long k) {
        const double dy = ymin + (static_cast<double>(k) + 0.5) * s - cy;
        // The chord limits only the range; this test decides. It is given the centre without the
        // radius, so a circle near the rim may reach past the ellipse.
        if (!InsideInscribed(dx, dy, 0.0, 0.0, hx, hy)) return true;
        // The turn by theta about the box centre comes after the inside test, so the ellipse turns
        // together with the lattice. A false result from here ends the handler with the status
        // that add has set.
        return field.add(cx + dx * c - dy * sn, cy + dx * sn + dy * c, r, full);
      });
    });
    if (!placed || !field.placedAny()) return false;
    const FieldStatistics& st = field.stats;
    ReportRecord(in, "number of circles is   ", st.count, false);
    ReportRecord(in, "the fill is   ", st.area / (pi * hx * hy), false);
    ReportRecord(in, "average radius", st.mean(st.sumr), false);
    ReportRecord(in, "average  of log k", st.meanLnK(), false);
    ReportRecord(in, "varaince of log k", st.varianceLnK(), false);
  }
  return GeneratorClosingLine(in);
}

bool HANDLE_RADIAL(Store& store, InputContext& in) {
  bool generate = true;
  if (!GeneratorWords(in, GeneratorFamily::Circles, generate)) return false;
  if (!GeneratorDataLine(in)) return false;
  double xc = 0.0, yc = 0.0, R = 0.0, muK = 0.0, sigmaK = 0.0, kmin = 0.0, f = 0.0;
  int m = 0, jitter = 0;
  if (!in.real(xc) || !in.real(yc) || !in.real(R) || !in.real(muK) || !in.real(sigmaK) || !in.real(kmin) ||
      !in.real(f) || !in.integer(m) || !in.integer(jitter))
    return false;
  const int line = in.lineNumber();
  if (!(R > 0.0)) return Fail(in, " domain size <=0, line ");
  if (sigmaK < 0.0) return in.fail(kInconsistentInput, Record() << " negative con. std. " << " deviation, line " << line);
  if (!(f > 0.0)) return Fail(in, " nonpositive n, line ");
  if (m < 1) return Fail(in, " need >0 rings, line ");
  // This bound makes r smaller than w, so a circle fits within the width of its ring and the
  // jitter range w - r stays positive.
  if (!(f < pi / 4.0)) return in.fail(kInconsistentInput, Record() << " n too large " << line);

  // Half the width of a ring. With R = 10 and m = 5, w is 1 and the centres lie at radii 1, 3, 5,
  // 7 and 9, so the outermost ring ends at R.
  const double w = R / (2.0 * m);
  const double r = 2.0 * w * std::sqrt(f / pi);
  WriteSizeFile(in, r);
  if (generate && in.circlereuse) {
    in.latticereuse = true;
    in.circlesasked = -1;
  }
  if (generate && !in.circlereuse) {
    LatticeField field(store, in, muK, sigmaK, kmin);
    const Record full = Record() << "to many cir. inh.," << " line " << line;
    for (int k = 1; k <= m; ++k) {
      // The circumference 2 pi (2k - 1) w divided by a spacing of 2 w, rounded down: 3, 9 and 15
      // circles for the first three rings.
      const auto count = static_cast<long long>(std::trunc((2.0 * k - 1.0) * pi));
      double u = 0.0;
      // One phase is drawn for each ring even with jitter, where the drawn angles replace it.
      // Skipping the draw would shift the random numbers that follow.
      if (!field.dev.uniform(u)) return in.fail(field.dev.status());
      const double phase = 2.0 * pi * u;
      const double radius = (2.0 * k - 1.0) * w;
      // Overlaps need checking only within the ring: the jitter moves a centre by less than w - r,
      // so a circle cannot reach the neighbouring rings.
      const int ringstart = store.ncircles + 1;
      for (long long t = 1; t <= count; ++t) {
        double angle = phase + 2.0 * pi * static_cast<double>(t) / static_cast<double>(count), distance = radius;
        if (jitter == 1) {
          for (int rejections = 0;;) {
            double u1 = 0.0, u2 = 0.0;
            if (!field.dev.uniform(u1) || !field.dev.uniform(u2)) return in.fail(field.dev.status());
            angle = 2.0 * pi * u1;
            // The shift lies within 0.99 (w - r) to either side of the ring radius; for w = 1 and
            // r = 0.8 that is 0.198.
            distance = radius + (2.0 * u2 - 1.0) * (w - r) * 0.99;
            const double x = xc + distance * std::cos(angle), y = yc + distance * std::sin(angle);
            bool clear = true;
            for (int j = ringstart; j <= store.ncircles && clear; ++j) {
              const CircleRecord& o = store.CIRCLEDATA(j);
              const double dx = x - o.xc, dy = y - o.yc;
              clear = !(std::sqrt(dx * dx + dy * dy) < r + o.rc + eps_cir * std::max(r, o.rc));
            }
            if (clear) break;
            // The count starts anew for each circle. Giving up fails the line, but circles already
            // appended stay in the store.
            if (++rejections == maxtries) return in.fail(kInconsistentInput, Record() << " to many trials" << line);
          }
        }
        if (!field.add(xc + distance * std::cos(angle), yc + distance * std::sin(angle), r, full)) return false;
      }
    }
    // No check for an empty field is needed here, since m is at least 1 and the first ring alone
    // holds three circles.
    const FieldStatistics& st = field.stats;
    ReportRecord(in, "number of circles is   ", st.count, false);
    ReportRecord(in, "the fill is   ", st.area / (pi * R * R), false);
    ReportRecord(in, "average radius", st.mean(st.sumr), false);
    ReportRecord(in, "average  of log k", st.meanLnK(), false);
    ReportRecord(in, "varaince of log k", st.varianceLnK(), false);
  }
  return GeneratorClosingLine(in);
}

bool HANDLE_DENSECIRCLES(Store& store, InputContext& in) {
  bool generate = true;
  if (!GeneratorWords(in, GeneratorFamily::Circles, generate)) return false;
  if (!GeneratorDataLine(in)) return false;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0, muK = 0.0, sigmaK = 0.0, kmin = 0.0, rho = 0.0, alpha = 0.0;
  int levels = 0, e = 0;
  if (!in.real(xmin) || !in.real(xmax) || !in.real(ymin) || !in.real(ymax) || !in.real(muK) || !in.real(sigmaK) ||
      !in.real(kmin) || !in.real(rho) || !in.real(alpha) || !in.integer(levels) || !in.integer(e))
    return false;
  const int line = in.lineNumber();
  if (xmax < xmin) return Fail(in, " xmax < xmin, line ");
  if (ymax < ymin) return Fail(in, " ymax < ymin, line ");
  // The inscribed ellipse of a box without width or height has no inside.
  if (e == 1 && xmax == xmin) return Fail(in, " box has no width, line ");
  // The limits may coincide when e is not 1, because only the ellipse test divides by the half
  // width and half height.
  if (e == 1 && ymax == ymin) return Fail(in, " box has no height, line ");
  if (sigmaK < 0.0) return in.fail(kInconsistentInput, Record() << " negative cond. std. " << " deviation, line " << line);
  if (!(rho > 0.0)) return Fail(in, " nonpositive radius, line ");
  if (levels != 1 && levels != 2) return Fail(in, " 1-2 levels allowed,line ");
  if (levels == 1 && !(alpha > 0.0 && alpha < kMaxAlphaOne)) return Fail(in, " alpha out of range, line");
  if (levels == 2 && !(alpha > 0.0 && alpha < kMaxAlphaTwo)) return Fail(in, " alpha out of range,line");

  // One circle of radius scale * rho stands on a lattice area of 2 sqrt 3 rho^2, and solving for
  // the fill alpha gives this root. One level with alpha = 0.5 gives 0.7425, so rho = 2 makes r
  // about 1.485. Small circles shrink by the same factor.
  const double scale = std::sqrt(alpha * 2.0 * kSqrt3 / (levels == 1 ? pi : pi * kSecondLevelFill));
  const double r = rho * scale, r2 = rho * scale * kGapRadius;
  const double hx = (xmax - xmin) / 2.0, hy = (ymax - ymin) / 2.0, cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
  // For a box of 20 by 10 and rho = 1 this gives 11 columns, at 0 to 20, and 7 rows, the last at
  // 10.39. The extra row lets the lattice cover the box up to ymax.
  const double columns = std::trunc(hx / rho + 1.0), rows = std::trunc(2.0 * hy / (kSqrt3 * rho) + 2.0);
  WriteSizeFile(in, r);
  if (generate && in.circlereuse) {
    in.latticereuse = true;
    in.circlesasked = -1;
  }
  if (generate && !in.circlereuse) {
    if (columns * rows > kMaxLatticePositions)
      return in.fail(kCapacityExceeded, Record() << "to many cir. inh.,line" << line);
    const auto nc = static_cast<long long>(columns), nr = static_cast<long long>(rows);
    LatticeField field(store, in, muK, sigmaK, kmin);
    // One pass over the rows: in row k (1-based) the position of column c lies at
    // xmin + 2 rho c + offset(k), at the height of the row plus lift(k).
    const auto pass = [&](auto offset, auto lift, double radius, const Record& full) {
      for (long long k = 1; k <= nr; ++k) {
        const double y = ymin + kSqrt3 * rho * static_cast<double>(k - 1) + lift(k);
        const double x0 = xmin + offset(k);
        // Without the ellipse the range spans the whole row, so each column is placed; with e
        // equal to 1 it shrinks to the chord at this height, and rows that miss the ellipse are
        // skipped.
        double lo = x0, hi = x0 + 2.0 * rho * static_cast<double>(nc - 1);
        if (e == 1) {
          const double room = 1.0 - ((y - cy) / hy) * ((y - cy) / hy);
          if (room < 0.0) continue;
          lo = cx - hx * std::sqrt(room);
          hi = cx + hx * std::sqrt(room);
        }
        const bool ok = ForLatticeRange(x0, 2.0 * rho, nc, lo, hi, [&](long long c) {
          const double x = x0 + 2.0 * rho * static_cast<double>(c);
          if (e == 1 && !InsideInscribed(x, y, cx, cy, hx, hy)) return true;
          return field.add(x, y, radius, full);
        });
        if (!ok) return false;
      }
      return true;
    };
    const auto odd = [](long long k) { return k % 2 == 1; };
    // Height of the centre of a gap above the row: the triangle of three touching circles has side
    // 2 rho and height sqrt 3 rho, and its centroid lies at a third of that.
    const double lift = rho / kSqrt3;
    if (!pass([&](long long k) { return odd(k) ? 0.0 : rho; }, [](long long) { return 0.0; }, r,
              Record() << "to many cir. inh.,line" << line))
      return false;
    if (levels == 2) {
      // A gap lies midway between two neighbours of its row. Odd rows start at 0 and have it at
      // rho; even rows start at rho and have it at 2 rho.
      const auto gap = [&](long long k) { return odd(k) ? rho : 2.0 * rho; };
      // The first pass fills the gaps between an odd row and the even row above it, from both
      // sides. The second swaps the signs for the gaps between an even row and the next odd one.
      // Large circles thus all precede the small ones in the store.
      if (!pass(gap, [&](long long k) { return odd(k) ? lift : -lift; }, r2, Record() << "to many cir. inh, line" << line))
        return false;
      if (!pass(gap, [&](long long k) { return odd(k) ? -lift : lift; }, r2, Record() << "to many circles, line" << line))
        return false;
    }
    if (!field.placedAny()) return false;
    const FieldStatistics& st = field.stats;
    // This inverts the formula for scale and so returns alpha; it is the fill of the endless
    // lattice, not one measured from the circles placed.
    const double fill = scale * scale * pi / (2.0 * kSqrt3) * (levels == 1 ? 1.0 : kSecondLevelFill);
    // The log is written first and the console second, by rank 0 alone. The circle count goes only
    // to the console and is the total in the store, including circles from earlier lines.
    for (bool console : {false, true}) {
      if (in.rank != 0) break;
      const auto out = [console](const Record& record) { console ? ConsoleRecord(record) : LogRecord(record); };
      out(Record() << "the alpha is   " << scale);
      out(Record() << "the fill is   " << fill);
      out(Record() << "average  of log k" << st.meanLnK());
      out(Record() << "variance of log k" << st.varianceLnK());
      if (console) out(Record() << "Ncircles" << store.ncircles);
    }
  }
  return GeneratorClosingLine(in);
}

}  // namespace tovel
