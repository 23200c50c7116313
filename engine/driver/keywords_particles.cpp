// Particle, time and tracking keywords: one line each.
#include "driver/keywords_particles.h"

#include <algorithm>

#include "base/index.h"

namespace tovel {

namespace {

using fio::Record;

}  // namespace

bool HANDLE_TWEXDIFUSIVITY(Store& store, InputContext& in) {
  double d = 0.0;
  if (!in.real(d)) return false;
  if (d < 0.0) return in.fail(kInconsistentInput, Record() << "negative diffusivity, line" << in.lineNumber());
  store.PARTICLEDATA.diffusivity = d;
  return in.done();
}

bool HANDLE_POROSITY(Store& store, InputContext& in) {
  double n = 0.0;
  if (!in.real(n)) return false;
  if (!(n > 0.0 && n <= 1.0)) return in.fail(kInconsistentInput, Record() << "porosity out of range, line" << in.lineNumber());
  store.AQUIFERDATA.porosity = n;
  return in.done();
}

// PARTICLE x y [label text]: the label is the particle's number in the form
// "Particle nnnnn " followed by the text that starts one character after y.
bool HANDLE_PARTICLE(Store& store, InputContext& in) {
  ParticleData& d = store.PARTICLEDATA;
  if (d.npart + 1 > maxpart) return in.fail(kCapacityExceeded, Record() << "to many particles, line" << in.lineNumber());
  double x = 0.0, y = 0.0;
  if (!in.real(x) || !in.real(y)) return false;
  const int p = ++d.npart;
  d.reserveParticle(p);
  const auto i = At(p);
  d.xp[i] = x;
  d.yp[i] = y;
  // The text after y stays within the line (columns position + 1 .. 256).
  const auto first = std::min(At(in.position), in.line.size());
  d.plabel[i] = "Particle " + fio::I(p, 5) + " " + fio::Chars(std::string_view(in.line).substr(first), 85);
  return in.done();
}

// TIME t m: m output times that divide the interval from the last time (0 for the first
// line) to t evenly.
bool HANDLE_TIME(Store& store, InputContext& in) {
  ParticleData& d = store.PARTICLEDATA;
  double t = 0.0;
  int m = 0;
  if (!in.real(t) || !in.integer(m)) return false;
  const int n = in.lineNumber();
  if (m < 0) return in.fail(kInconsistentInput, Record() << " negative number of r-v times, line " << n);
  if (static_cast<long long>(d.ntimes) + m > maxtimes)
    return in.fail(kCapacityExceeded, Record() << "to many r-v times line" << n);
  double last = 0.0;
  if (d.ntimes > 0) {
    last = d.times[At(d.ntimes)];
    if (!(t > last)) return in.fail(kInconsistentInput, Record() << " r-v time incorrect, line " << n);
  } else if (!(t > 0.0)) {
    return in.fail(kInconsistentInput, Record() << " r-v time must be positive, line " << n);
  }
  d.reserveTime(d.ntimes + m);
  for (int i = 1; i <= m; ++i) d.times[At(d.ntimes + i)] = last + (t - last) * i / m;
  d.ntimes += m;
  return in.done();
}

// CAPTUREZONE x y m: m particles traced backwards from the nearest pumping well, placed when
// the input ends.
bool HANDLE_CAPTUREZONE(Store& store, InputContext& in) {
  ParticleData& d = store.PARTICLEDATA;
  const int n = in.lineNumber();
  if (in.ncapture + 1 > maxcapturezones) return in.fail(kCapacityExceeded, Record() << "to many capture zones" << n);
  double x = 0.0, y = 0.0;
  int m = 0;
  if (!in.real(x) || !in.real(y) || !in.integer(m)) return false;
  if (m <= 0) return in.fail(kInconsistentInput, Record() << "must specify at least one particle" << n);
  if (static_cast<long long>(d.npart) + m > maxpart)
    return in.fail(kCapacityExceeded, Record() << "to many particles, line" << n);
  const int q = ++in.ncapture;
  in.reserveCaptureZone(q);
  const auto i = At(q);
  in.xcz[i] = x;
  in.ycz[i] = y;
  in.ncz[i] = m;
  in.firstcz[i] = d.npart;
  d.npart += m;
  d.reserveParticle(d.npart);
  d.direction = -1.0;
  return in.done();
}

}  // namespace tovel
