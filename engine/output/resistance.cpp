// RESISTANCE: the head moments round every circular inhomogeneity, on the console.
#include "output/resistance.h"

#include <cmath>

#include "base/constants.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

// The single-precision number next above 1: the ring lies just outside the circle.
constexpr double kRingFactor = 1.0000001192092896;

}  // namespace

RingMoments CircleRingMoments(PhaseEvaluation& evaluation, const AquiferData& aquifer, const CircleRecord& circle) {
  RingMoments m;
  const double r = circle.rc, rho = r * kRingFactor;
  const double ds = 2.0 * pi * r / kRingPoints;
  for (int k = 1; k <= kRingPoints; ++k) {
    // Midpoints of equal arcs: the first angle is pi/10000, the last 2 pi - pi/10000.
    const double phi = (k - 0.5) * 2.0 * pi / kRingPoints;
    const double c = std::cos(phi), s = std::sin(phi);
    const PointEval point = evaluation.at(complex(circle.xc + rho * c, circle.yc + rho * s));
    double h = -1.0, qx = 0.0, qy = 0.0;
    evaluation.headq(point, h, qx, qy);
    // Tested before the base is added: with a base of 5 the initial -1 would become 4 and pass for
    // a head.
    if (h < 0.0 || !std::isfinite(h)) {
      ++m.undefined;
      continue;
    }
    h += aquifer.base;
    // The weights cancel over the full ring, so a constant head adds nothing; once points are left
    // out, the sums also depend on the head's level.
    m.S1 += h * (-ds * c);
    m.S2 += h * (-ds * s);
  }
  return m;
}

void RESISTANCE(Store& store, int& status) {
  status = kSuccess;
  if (store.ncircles < 1) return;
  PhaseEvaluation evaluation(store);
  for (int c = 1; c <= store.ncircles; ++c) {
    const RingMoments m = CircleRingMoments(evaluation, store.AQUIFERDATA, store.CIRCLEDATA(c));
    // The moments are computed before this test on every process that gets here; process 0 alone
    // writes.
    if (Streams().process != 0) continue;
    ConsoleRecord(fio::Record() << m.S1 << m.S2);
    if (m.undefined > 0)
      LogRecord(fio::Record() << "Warning: circle" << c << " has" << m.undefined
                              << " ring points without a head, left out of its resistance check.");
  }
}

}  // namespace tovel
