/*
 * Moves one particle from its breakthrough location until a sink takes it or the time span is used
 * up. Each pass advances position, time and path length by one sub-step, then tests for capture,
 * then for the end of time. The outcome goes into the location's record in the store, where the
 * breakthrough phase picks it up.
 */
#include "output/btcmove.h"
#include "base/index.h"

#include <cmath>

namespace tovel {

namespace {

constexpr double kZeroTolerance = 1e-10;

bool InsidePumpingWell(const Store& store, complex z) {
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    const double dx = z.real() - well.xw, dy = z.imag() - well.yw;
    // Squared lengths spare a root: an offset of (0.1, 0.2) gives 0.05, inside a radius of 0.3
    // (0.09).
    if (well.q > 0.0 && dx * dx + dy * dy < well.rw * well.rw) return true;
  }
  return false;
}

}  // namespace

void BTCMOVE(ParticleField& field, int k, double Lmin, double Lmax) {
  BreakthroughLocations& block = field.store.BREAKTHROUGH;
  BreakthroughLocation& location = block.loc[At(k)];
  const double T = block.parameter;
  const MoveSettings settings{Lmin, Lmax, 0.0, 1.0};
  MovingParticle p;
  p.dt = location.dt;
  complex z(location.x, location.y);
  Stage k1 = STAGE(field, z, settings.direction);
  double t = 0.0;
  location.captured = false;
  location.traveltime = 0.0;
  location.pathlength = 0.0;
  for (;;) {
    const SubStep step = RUNGEKUTTA(field, settings, T, t, z, k1, p);
    const complex next = z + step.h * step.v;
    location.pathlength += std::abs(next - z);
    z = next;
    t += step.h;
    // Tested before the time limit, so a particle captured on the very sub-step that reaches T
    // still counts as captured.
    if (step.inWell || InsidePumpingWell(field.store, z) || SinkLineCaptures(field, z, settings.direction, true) ||
        InsideClosedString(field, z)) {
      location.captured = true;
      location.traveltime = t;
      break;
    }
    if (std::abs(t - T) < kZeroTolerance) break;
    // The next sub-step takes its first stage from here, so it must be evaluated at the new
    // position.
    k1 = STAGE(field, z, settings.direction);
  }
  location.dt = p.dt;
}

}  // namespace tovel
