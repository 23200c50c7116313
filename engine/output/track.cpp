// TRACK: every particle of the input through the solved steady flow field over the output
// times, forward or in reverse, with the captures by wells, sink lines and closed strings.
#include "output/track.h"

#include <cmath>
#include <ctime>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"
#include "output/gather.h"
#include "output/move.h"
#include "output/trackfiles.h"

namespace tovel {

namespace {

// The test at an output time of a particle that MOVE did not capture: a well whose discharge
// has the sign of the direction (a pumping well forward, an injection well in reverse) with
// the particle strictly within its radius; then, unless the sub-steps tested them already
// (travel-time switch), the sink lines and the closed strings.
bool CapturedAtOutputTime(ParticleField& field, complex z, double direction) {
  const Store& store = field.store;
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    const bool sameSign = (well.q > 0.0 && direction > 0.0) || (well.q < 0.0 && direction < 0.0);
    const double dx = z.real() - well.xw, dy = z.imag() - well.yw;
    if (sameSign && dx * dx + dy * dy < well.rw * well.rw) return true;
  }
  if (store.SOLVERSETTINGS.traveltime) return false;
  return SinkLineCaptures(field, z, direction) || InsideClosedString(field, z);
}

// The small progress files: starttrack.tmp with the processor time used so far, and
// tracking.tmp, created empty, which marks a tracking run.
void WriteStartFiles() {
  fio::TextWriter start;
  start.open("starttrack.tmp");
  start.write(fio::Record() << "starttrack" << static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
  fio::TextWriter marker;
  marker.open("tracking.tmp");
}

// Progress before particle i, at position k of the m particles of this process.
void ReportParticle(int i, int k, int m, int npart) {
  fio::TextWriter current;
  current.open("track.tmp");
  current.write(fio::Record() << i << k << m);
  current.close();
  ProgressRecord(fio::I(i, 6) + fio::I(npart, 6));
  ConsoleRecord(fio::Record() << "at particle" << i << " of" << npart);
}

}  // namespace

void TRACK(Store& store, RunState& run, int& status) {
  if (SHARESTOP(store, CheckStopFile(store)) || store.run(kRunUserStop)) return;
  status = kSuccess;

  ParticleField field(store);
  ParticleData& d = store.PARTICLEDATA;
  const int npart = d.npart, ntimes = d.ntimes;
  const double n = store.AQUIFERDATA.porosity;
  TrackHistory history(npart, ntimes);
  for (int i = 1; i <= npart; ++i) {
    const auto at = At(i);
    const ParticleField::Discharge q = field.DischargeAt(complex(d.xp[at], d.yp[at]));
    history.slot(i, 0) = TrackSlot{d.xp[at], d.yp[at], q.qx / n, q.qy / n};
  }
  WriteStartFiles();

  MoveSettings settings;
  settings.Lmax = field.L;
  settings.Lmin = field.L / 100.0;
  settings.diffusivity = d.diffusivity;
  settings.direction = d.direction;
  int& seed = store.SOLVECONTROL.seed;

  // Particle i is tracked by process (i - 1) mod process count; k is its place in this
  // process's list of m.
  int k = 0, m = 0, stoppedAt = 0;
  for (int i = 1; i <= npart; ++i) m += OWNSPARTICLE(i) ? 1 : 0;
  for (int i = 1; i <= npart; ++i) {
    if (!OWNSPARTICLE(i)) continue;
    ++k;
    ReportParticle(i, k, m, npart);
    const auto at = At(i);
    MovingParticle p;
    p.x = d.xp[at];
    p.y = d.yp[at];
    p.vx = history.slot(i, 0).vx;
    p.vy = history.slot(i, 0).vy;
    p.elapsed = 0.0;
    bool alive = true;
    for (int j = 1; j <= ntimes; ++j) {
      if (!alive) {
        history.slot(i, j) = history.slot(i, j - 1);
        continue;
      }
      const double span = j == 1 ? d.times[1] : d.times[At(j)] - d.times[At(j - 1)];
      int captured = 0;
      MOVE(field, settings, span, p, run.random, seed, captured, status);
      if (status != kSuccess) {
        LogRecord(fio::Record() << "particle" << i << " could not be tracked: no random numbers for its random walk");
        break;
      }
      history.slot(i, j) = TrackSlot{p.x, p.y, p.vx, p.vy};
      alive = captured == 0 && !CapturedAtOutputTime(field, complex(p.x, p.y), settings.direction);
    }
    if (status != kSuccess) break;
    d.xp[at] = p.x;
    d.yp[at] = p.y;
    history.elapsed(i) = alive ? kNeverCaptured : p.elapsed;

    if (k < m && CheckStopFile(store)) {
      stoppedAt = i;
      break;
    }
  }
  // A stopped run writes no track files: those of an earlier run stay as they were.
  if (GATHERTRACKS(store, history, stoppedAt != 0, status)) {
    if (status == kSuccess)
      LogRecord(fio::Record() << "The particle tracking was stopped by the user after particle" << stoppedAt << " of"
                              << npart << "; no track files were written.");
    return;
  }
  WriteTrackFiles(store, history);
}

}  // namespace tovel
