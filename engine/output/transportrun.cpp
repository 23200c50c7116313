/*
 * Steps a particle list through the transport duration. The constructor fixes the number of steps
 * and resets the concentrations; each call of advance then releases the sources due at the current
 * time, moves the particles with ADVECDIFF and only afterwards moves the clock. When advance
 * returns false, status tells a finished run (kSuccess) from a failed one.
 */
#include "output/transportrun.h"

#include <cmath>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

// A step of the duration left over beyond the whole steps that counts as a step of its own.
constexpr double kRemainderSteps = 1e-6;
// Release window around a step's time, in steps: 0.01 as a single-precision constant.
constexpr double kReleaseWindow = static_cast<double>(0.01f);

}  // namespace

TransportRun::TransportRun(Store& store, RANDOMSTATE& random) : store_(store), random_(random), field_(store) {
  move_.Lmax = field_.L;
  move_.Lmin = field_.L / 100.0;
  move_.direction = 1.0;
  TransportSettings& t = store.TRANSPORTDATA.settings;
  if (t.tstep > 0.0 && t.tduration > 0.0) {
    const double ratio = t.tduration / t.tstep;
    // The tolerance absorbs rounding in the division: a ratio of 2.9999999 gives 3 whole steps and
    // no remainder, while a duration of 10 with steps of 3 gives 3 whole steps and a fourth for
    // the rest.
    const double whole = std::floor(ratio + kRemainderSteps);
    steps_ = static_cast<int>(whole) + (ratio - whole > kRemainderSteps ? 1 : 0);
  }
  particles_.reserve(static_cast<std::size_t>(maxpart));
  t.conc = t.initialconc;
}

double TransportRun::stepLength(int s) const {
  const TransportSettings& t = store_.TRANSPORTDATA.settings;
  // Steps count from 1. For a duration of 10 and steps of 3, step 4 has length min(3, 10 - 9) = 1.
  return std::min(t.tstep, t.tduration - (s - 1) * t.tstep);
}

double TransportRun::endTime() const {
  if (steps_ == 0) return 0.0;
  const TransportSettings& t = store_.TRANSPORTDATA.settings;
  return stepLength(steps_) < t.tstep ? t.tduration : steps_ * t.tstep;
}

bool TransportRun::release(int k, int& status) {
  const TransportData& data = store_.TRANSPORTDATA;
  const PointSource& source = data.sources(k);
  // The fraction is cut off; a source with a multiplier below 1 releases nothing, which is no
  // error.
  const int m = static_cast<int>(source.srcmult);
  if (m < 1) return true;
  const int count = static_cast<int>(particles_.size());
  // Checked before anything is appended, so a refused release changes neither the list nor the
  // balance.
  if (count + m > maxpart) {
    LogRecord(fio::Record() << "to many particles");
    LogRecord(fio::Record() << "point source" << k << " would release" << m << " particles at time" << time_
                            << " to the" << count << " of the transport run; at most" << maxpart << " are possible");
    status = kCapacityExceeded;
    return false;
  }
  const Species& species = data.species(source.srcspecies);
  TransportParticle p;
  p.move.x = source.srcx;
  p.move.y = source.srcy;
  p.conc = source.srcconc;
  p.diffusivity = species.spdiff;
  p.active = true;
  p.species = source.srcspecies;
  p.multiplier = m;
  for (int i = 0; i < m; ++i) particles_.push_back(p);
  balance_.released[At(p.species)] += m * p.share();
  return true;
}

bool TransportRun::advance(int& status) {
  status = kSuccess;
  if (step_ >= steps_) return false;
  const TransportData& data = store_.TRANSPORTDATA;
  const double dt = data.settings.tstep;
  const double epsilon = kReleaseWindow * dt;
  // Every source releases once at each of its times: an instantaneous one at the start, a
  // continuous one at every step time within its start and end.
  for (int k = 1; k <= data.nsources; ++k) {
    const PointSource& s = data.sources(k);
    // The window keeps rounding in the time from losing a release at either limit: with steps of
    // 1, a source from 2 to 4 releases at 2, 3 and 4, provided a step begins there.
    const bool releases = s.srccont != 0 ? s.srcstart < time_ + epsilon && s.srcend > time_ - epsilon : step_ == 0;
    if (releases && !release(k, status)) return false;
  }

  const int s = step_ + 1;
  ADVECDIFF(field_, store_.TRANSPORTDATA.settings, move_, stepLength(s), particles_, random_,
            store_.SOLVECONTROL.seed, balance_, status);
  if (status != kSuccess) return false;
  while (!particles_.empty() && !particles_.back().active) particles_.pop_back();

  // Reached only after a successful move, so a failure leaves step and time at the last completed
  // step. Inactive particles further forward in the list stay and still count toward maxpart.
  step_ = s;
  // Multiplying instead of adding up dt keeps rounding from accumulating over the steps.
  time_ = s == steps_ ? endTime() : s * dt;
  return true;
}

}  // namespace tovel
