// Random-field generators and particle boxes: BOXOFCIRCLES and BOXOFELLIPSES scatter
// non-overlapping inhomogeneities of lognormal size and conductivity in a box, BOXPARTICLES
// fills a rectangle with a regular grid of particle starts.
#include "driver/generators.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "driver/generator.h"
#include "elements/ellintersection.h"

namespace tovel {

namespace {

using fio::Record;

// A box of the data line: checks shared by the two random generators. A box of no width or
// height leaves no area to fill (the inscribed ellipse and the fill divide by it).
bool CheckBox(InputContext& in, double xmin, double xmax, double ymin, double ymax) {
  // The order matters for the message only: a reversed box is reported as such before the tests
  // for equal limits.
  const int line = in.lineNumber();
  if (xmax < xmin) return in.fail(kInconsistentInput, Record() << " xmax can not be less than xmin, line " << line);
  if (ymax < ymin) return in.fail(kInconsistentInput, Record() << " ymax can not be less than ymin, line " << line);
  if (xmax == xmin) return in.fail(kInconsistentInput, Record() << " box has no width, line " << line);
  if (ymax == ymin) return in.fail(kInconsistentInput, Record() << " box has no height, line " << line);
  return true;
}

// Every 1000th element of a line writes its ordinal to the console.
void ProgressOrdinal(const InputContext& in, int ordinal) {
  // The ordinal counts within the current input line, so it differs from the element number when
  // the store already held elements.
  if (in.rank == 0 && ordinal % 1000 == 0) ConsoleRecord(Record() << ordinal);
}

// The box and the area that the fill refers to: the inscribed ellipse or the whole box.
struct Box {
  // Limits are filled straight from the data line, and the centre and half sizes are derived at
  // each call, so they cannot go stale.
  double xmin, xmax, ymin, ymax;
  double cx() const { return (xmin + xmax) / 2.0; }
  double cy() const { return (ymin + ymax) / 2.0; }
  double hx() const { return (xmax - xmin) / 2.0; }
  double hy() const { return (ymax - ymin) / 2.0; }
  bool inside(double x, double y) const { return InsideInscribed(x, y, cx(), cy(), hx(), hy()); }
  // For a box of 10 by 4 the inscribed ellipse covers pi * 5 * 2 = 31.4 and the whole box 40.
  double fillArea(bool inscribed) const { return inscribed ? pi * hx() * hy() : (xmax - xmin) * (ymax - ymin); }
};

}  // namespace

// Places circles by rejection: draw a centre, radius and conductivity, test them against the
// circles already present, and redraw all of them on a clash. Because the radius is redrawn too,
// large circles are refused more often in a crowded box, and the reported average can fall below
// the requested mean.
bool HANDLE_BOXOFCIRCLES(Store& store, InputContext& in) {
  bool generate = true;
  if (!GeneratorWords(in, GeneratorFamily::Circles, generate)) return false;
  if (!GeneratorDataLine(in)) return false;
  Box box{};
  double muK = 0.0, sigmaK = 0.0, kmin = 0.0, rmean = 0.0, rsd = 0.0;
  int n = 0, e = 0;
  if (!in.real(box.xmin) || !in.real(box.xmax) || !in.real(box.ymin) || !in.real(box.ymax) || !in.real(muK) ||
      !in.real(sigmaK) || !in.real(kmin) || !in.real(rmean) || !in.real(rsd) || !in.integer(n))
    return false;
  // The last number may be left out; the circles then fill the whole box, as with 0.
  if (!in.integer(e)) e = 0;
  const int line = in.lineNumber();
  if (!CheckBox(in, box.xmin, box.xmax, box.ymin, box.ymax)) return false;
  if (!(rmean > 0.0)) return in.fail(kInconsistentInput, Record() << " nonpositive mean radius, line " << line);
  if (sigmaK < 0.0)
    return in.fail(kInconsistentInput, Record() << " negative conductivity standard " << " deviation, line " << line);
  if (rsd < 0.0) return in.fail(kInconsistentInput, Record() << " negative radius standard " << " deviation, line " << line);
  if (n < 1) return in.fail(kInconsistentInput, Record() << " need at least one circle, line " << line);
  // Adding in 64 bits keeps a huge n from overflowing before the comparison. Passing this test
  // meets the capacity precondition of the append calls below.
  if (static_cast<long long>(store.ncircles) + n > maxcircles)
    return in.fail(kCapacityExceeded, Record() << "to many circular inhomogeneities, line" << line);

  // Written for DISABLED and REUSE lines too, since it depends on the data line alone.
  WriteSizeFile(in, rmean);
  // With REUSE nothing is drawn here; the requested number is handed on for the circles that come
  // from the file.
  if (generate && in.circlereuse) InputContext::Ask(in.circlesasked, n, in.latticereuse);
  if (generate && !in.circlereuse) {
    const Lognormal radius(rmean, rsd);
    Deviates dev(store, *in.random);
    GeneratorFile file(in, GeneratorFamily::Circles);
    FieldStatistics stats;
    const Store& placed = store;
    // The cell size affects speed, not the result: one typical diameter keeps a query to a few
    // cells.
    CentreGrid grid(2.0 * rmean);
    double rmax = 0.0;
    // Circles from earlier input lines enter the grid as well, so new ones avoid them, and rmax
    // starts at the largest of them.
    for (int j = 1; j <= store.ncircles; ++j) {
      grid.insert(j, placed.CIRCLEDATA(j).xc, placed.CIRCLEDATA(j).yc);
      rmax = std::max(rmax, placed.CIRCLEDATA(j).rc);
    }
    for (int i = 1; i <= n; ++i) {
      double x = 0.0, y = 0.0, r = 0.0, k = 0.0;
      for (int trials = 0;;) {
        double u1 = 0.0, u2 = 0.0, g1 = 0.0, g2 = 0.0;
        // Each trial uses four deviates in this fixed order. Changing the order or skipping a draw
        // would give a different field for the same seed.
        if (!dev.uniform(u1) || !dev.uniform(u2) || !dev.normal(g1) || !dev.normal(g2)) return in.fail(dev.status());
        x = box.xmin + u1 * (box.xmax - box.xmin);
        y = box.ymin + u2 * (box.ymax - box.ymin);
        r = radius(g1);
        k = DrawnConductivity(muK, sigmaK, kmin, g2);
        // Circles must keep a gap of eps_cir times the larger radius. Radii 2 and 3 therefore need
        // centres at least 5 + 3 eps_cir apart.
        const auto overlaps = [&](int j) {
          const CircleRecord& c = placed.CIRCLEDATA(j);
          const double dx = x - c.xc, dy = y - c.yc;
          return std::sqrt(dx * dx + dy * dy) < r + c.rc + eps_cir * std::max(r, c.rc);
        };
        // No placed radius exceeds rmax, so this distance bounds the exact test for every circle,
        // and the tiny factor absorbs rounding. A smaller reach could let the grid miss an
        // overlapping circle.
        const double reach = (r + rmax + eps_cir * std::max(r, rmax)) * (1.0 + 1e-12);
        // Only the centre has to lie in the inscribed ellipse; a circle may stick out across its
        // edge or across the box.
        const bool rejected = (e == 1 && !box.inside(x, y)) || grid.any(x, y, reach, overlaps);
        if (!rejected) break;
        // The count rises after a rejection, so a circle gets maxtries + 1 draws before the line
        // fails.
        if (++trials > maxtries) return in.fail(kInconsistentInput, Record() << " to many trials, need to quit " << line);
      }
      const int m = AppendGeneratedCircle(store, x, y, k, r);
      // The grid and rmax must both take in the new circle before the next draw, or later queries
      // could overlook it.
      grid.insert(m, x, y);
      rmax = std::max(rmax, r);
      stats.add(k, pi * r * r);
      stats.sumr += r;
      file.circle(m, store.CIRCLEDATA(m));
      ProgressOrdinal(in, i);
    }
    // The fill counts the full area of this line's circles, including parts outside the box, and
    // leaves out circles placed earlier. One circle of radius 1 in a box of 10 by 4 gives 3.14 /
    // 40 = 0.079.
    ReportRecord(in, "the fill is   ", stats.area / box.fillArea(e == 1), true);
    ReportRecord(in, "average radius", stats.mean(stats.sumr), true);
    ReportRecord(in, "average  of log k", stats.meanLnK(), true);
    ReportRecord(in, "varaince of log k", stats.varianceLnK(), true);
  }
  // The closing line is read even when nothing was generated, so the input stays in step.
  return GeneratorClosingLine(in);
}

// Follows the same rejection scheme as the circles, with two axes and an angle to draw and a
// costlier overlap test, which is kept for pairs that simple distance bounds cannot settle.
bool HANDLE_BOXOFELLIPSES(Store& store, InputContext& in) {
  bool generate = true;
  if (!GeneratorWords(in, GeneratorFamily::Ellipses, generate)) return false;
  if (!GeneratorDataLine(in)) return false;
  Box box{};
  double muK = 0.0, sigmaK = 0.0, kmin = 0.0, amean = 0.0, asd = 0.0, bmean = 0.0, bsd = 0.0, tmin = 0.0, tmax = 0.0;
  int n = 0, e = 0, c = 0;
  // All sixteen values are required here, including the flags e and c at the end.
  if (!in.real(box.xmin) || !in.real(box.xmax) || !in.real(box.ymin) || !in.real(box.ymax) || !in.real(muK) ||
      !in.real(sigmaK) || !in.real(kmin) || !in.real(amean) || !in.real(asd) || !in.real(bmean) || !in.real(bsd) ||
      !in.real(tmin) || !in.real(tmax) || !in.integer(n) || !in.integer(e) || !in.integer(c))
    return false;
  const int line = in.lineNumber();
  if (!CheckBox(in, box.xmin, box.xmax, box.ymin, box.ymax)) return false;
  if (sigmaK < 0.0)
    return in.fail(kInconsistentInput, Record() << " negative conductivity standard " << " deviation, line " << line);
  if (!(amean > 0.0)) return in.fail(kInconsistentInput, Record() << " nonpositive mean long axis, line " << line);
  // Both axis deviations must be above zero, whereas the circle radius accepts a deviation of 0.
  // The negated form also refuses a NaN.
  if (!(asd > 0.0)) return in.fail(kInconsistentInput, Record() << " nonpositive stdev long axis, line " << line);
  if (!(bmean > 0.0)) return in.fail(kInconsistentInput, Record() << " nonpositive mean short axis, line " << line);
  if (!(bsd > 0.0)) return in.fail(kInconsistentInput, Record() << " nonpositive stdev short axis, line " << line);
  if (n < 1) return in.fail(kInconsistentInput, Record() << " need at least one ellipse, line " << line);
  if (static_cast<long long>(store.nellipses) + n > maxellipses)
    return in.fail(kCapacityExceeded, Record() << "to many elliptical inhomogeneities, line" << line);

  WriteSizeFile(in, amean);
  if (generate && in.ellipsereuse) InputContext::Ask(in.ellipsesasked, n, false);
  if (generate && !in.ellipsereuse) {
    const Lognormal along(amean, asd), across(bmean, bsd);
    Deviates dev(store, *in.random);
    GeneratorFile file(in, GeneratorFamily::Ellipses);
    FieldStatistics stats;
    const Store& placed = store;
    CentreGrid grid(2.0 * amean);
    double amax = 0.0;
    for (int j = 1; j <= store.nellipses; ++j) {
      grid.insert(j, placed.ELLIPSEDATA(j).xe, placed.ELLIPSEDATA(j).ye);
      amax = std::max(amax, placed.ELLIPSEDATA(j).ae);
    }
    for (int i = 1; i <= n; ++i) {
      double x = 0.0, y = 0.0, a = 0.0, b = 0.0, k = 0.0, theta = 0.0;
      // Every redraw counts as a trial: axis ratios or centres that can never be drawn
      // would otherwise redraw forever.
      for (int trials = 0;; ) {
        // Tested at the top because the continue statements below skip the end of the loop body.
        // As with circles, maxtries + 1 draws are allowed.
        if (trials > maxtries) return in.fail(kInconsistentInput, Record() << " to many trials, need to quit " << line);
        ++trials;
        double u1 = 0.0, u2 = 0.0, ga = 0.0, gb = 0.0;
        if (!dev.uniform(u1) || !dev.uniform(u2) || !dev.normal(ga) || !dev.normal(gb)) return in.fail(dev.status());
        x = box.xmin + u1 * (box.xmax - box.xmin);
        y = box.ymin + u2 * (box.ymax - box.ymin);
        a = along(ga);
        b = across(gb);
        // The ratio is checked before the conductivity and angle are drawn, so a refused shape
        // uses four deviates and a complete trial six. Moving this test would change the field for
        // a given seed.
        if (b / a < minratio || b / a > maxratio) continue;
        double gk = 0.0, u = 0.0;
        if (!dev.normal(gk) || !dev.uniform(u)) return in.fail(dev.status());
        k = DrawnConductivity(muK, sigmaK, kmin, gk);
        // Uniform between the two limits: with tmin 0, tmax 90 and u 0.25 the angle is 22.5.
        theta = tmin + u * (tmax - tmin);
        if (e == 1 && !box.inside(x, y)) continue;
        const auto rejects = [&](int j) {
          const EllipseRecord& o = placed.ELLIPSEDATA(j);
          const double d = std::abs(complex(x - o.xe, y - o.ye));
          // Two distance bounds settle most of the work cheaply. With axes a 4, b 1 and a placed
          // ellipse of 5 and 2, centres more than 9 apart cannot touch, and centres at most 3
          // apart must overlap, so they are refused whatever c says. Distances in between need the
          // full test.
          if (a + o.ae < d) return false;
          if (b + o.be >= d) return true;
          int intersects = 0, contained = 0;
          // Both ellipses are enlarged by 1 percent for this test, which leaves a small margin
          // between accepted neighbours.
          ELLINTERSECTION(1.01 * a, 1.01 * b, theta, complex(x, y), 1.01 * o.ae, 1.01 * o.be, o.angle,
                          complex(o.xe, o.ye), intersects, contained);
          // Only the lowest bit of each result counts. Containment refuses the candidate when c is
          // 1; otherwise an ellipse may lie within another if their centres are far enough apart
          // to pass the bound above.
          return (intersects & 1) != 0 || (c == 1 && (contained & 1) != 0);
        };
        // Beyond a + amax the first bound accepts every placed ellipse, so the grid need not look
        // further.
        if (!grid.any(x, y, (a + amax) * (1.0 + 1e-12), rejects)) break;
      }
      const int m = AppendGeneratedEllipse(store, x, y, k, a, b, theta);
      grid.insert(m, x, y);
      // Keeps amax an upper bound for the next query, which relies on it.
      amax = std::max(amax, a);
      stats.add(k, pi * a * b);
      stats.suma += a;
      stats.sumb += b;
      file.ellipse(m, store.ELLIPSEDATA(m));
      ProgressOrdinal(in, i);
    }
    ReportRecord(in, "the fill is   ", stats.area / box.fillArea(e == 1), true);
    ReportRecord(in, "average long", stats.mean(stats.suma), true);
    ReportRecord(in, "average short", stats.mean(stats.sumb), true);
    ReportRecord(in, "average  of log k", stats.meanLnK(), true);
    ReportRecord(in, "varaince of log k", stats.varianceLnK(), true);
  }
  return GeneratorClosingLine(in);
}

// Puts one particle at the centre of each cell of an nx by ny division, so none starts on the
// window edge unless that side has no extent.
bool HANDLE_BOXPARTICLES(Store& store, InputContext& in) {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  int nx = 0, ny = 0;
  if (!in.real(xmin) || !in.real(xmax) || !in.real(ymin) || !in.real(ymax) || !in.integer(nx) || !in.integer(ny))
    return false;
  const int line = in.lineNumber();
  if (xmin > xmax || ymin > ymax) return in.fail(kInconsistentInput, Record() << "particle window incorrect, line" << line);
  // A window with practically no width becomes a single column, whatever nx says, so that
  // particles do not pile up on one spot. This runs before the check below, so even nx 0 is
  // accepted for such a window.
  if (std::abs(xmax - xmin) < 1e-10) nx = 1;
  if (std::abs(ymax - ymin) < 1e-10) ny = 1;
  if (nx < 1 || ny < 1) return in.fail(kInconsistentInput, Record() << "to few particle divisions, line" << line);
  ParticleData& p = store.PARTICLEDATA;
  // The product is formed in 64 bits, since nx times ny can exceed an int.
  if (static_cast<long long>(p.npart) + static_cast<long long>(nx) * ny > maxpart)
    return in.fail(kCapacityExceeded, Record() << "to many particles, line" << line);
  // The y index runs fastest, so particles are numbered column by column from the lower left.
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) {
      const int k = ++p.npart;
      // Room must exist for the new number before the arrays are indexed.
      p.reserveParticle(k);
      const auto at = At(k);
      // Half steps give cell centres: from 0 to 10 with nx 5 the values are 1, 3, 5, 7 and 9.
      p.xp[at] = xmin + (i - 0.5) * (xmax - xmin) / nx;
      p.yp[at] = ymin + (j - 0.5) * (ymax - ymin) / ny;
      p.plabel[at] = fio::Chars("Particle " + fio::I(k, 5) + " ", 100);
    }
  return in.done();
}

}  // namespace tovel
