// TRACK: every particle of the input through the solved steady flow field over the output
// times, forward or in reverse, with the captures by wells, sink lines and closed strings.
#include "output/track.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/threads.h"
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

// Where one particle ended: its last position, whether it is still free and its travel time.
struct ParticleEnd {
  double x = 0.0, y = 0.0;
  bool alive = true;
  double elapsed = 0.0;
};

// Traces particle i from its start slot over the output times into its slots of the history
// (which no other particle touches). On a random-number error status is set and the rest of
// its slots are left as they are.
ParticleEnd TraceParticle(ParticleField& field, const MoveSettings& settings, const ParticleData& d, int i,
                          TrackHistory& history, RandomWalk& walk, int& status) {
  status = kSuccess;
  const int ntimes = d.ntimes;
  MovingParticle p;
  p.x = history.slot(i, 0).x;
  p.y = history.slot(i, 0).y;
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
    MOVE(field, settings, span, p, walk, captured, status);
    if (status != kSuccess) return {};
    history.slot(i, j) = TrackSlot{p.x, p.y, p.vx, p.vy};
    alive = captured == 0 && !CapturedAtOutputTime(field, complex(p.x, p.y), settings.direction);
  }
  return {p.x, p.y, alive, p.elapsed};
}

void RandomError(int i) {
  LogRecord(fio::Record() << "particle" << i << " could not be tracked: no random numbers for its random walk");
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

  // Particle i is tracked by process (i - 1) mod process count (every particle, in order, in
  // the serial engine); mine lists this process's particles, k counting them.
  std::vector<int> mine;
  for (int i = 1; i <= npart; ++i)
    if (OWNSPARTICLE(i)) mine.push_back(i);
  const int m = static_cast<int>(mine.size());

  // What every particle's end does to the particle list, and the user's stop after it (a
  // stopped run writes no track files: those of an earlier run stay as they were).
  int stoppedAt = 0;
  const auto finish = [&](int i, int k, const ParticleEnd& end) {
    const auto at = At(i);
    d.xp[at] = end.x;
    d.yp[at] = end.y;
    history.elapsed(i) = end.alive ? kNeverCaptured : end.elapsed;
    if (k < m && CheckStopFile(store)) stoppedAt = i;
    return stoppedAt == 0;
  };

  // With more threads than one and no random walk (a diffusivity of zero, so the draws move
  // nothing) the particles are traced on the workers, each with its own copy of the field; the
  // draws of each particle are then made, and its end recorded, in particle order on this
  // thread. A random walk draws every particle's displacements from the one generator in
  // sequence: such a run stays serial.
  const int threads = ThreadCount();
  if (threads > 1 && m > 1 && settings.diffusivity == 0.0) {
    struct Traced {
      ParticleEnd end;
      long long draws = 0;   // sub-steps whose draws are still to be made
      bool again = false;    // the track depends on the draws: traced again with them
    };
    std::vector<Traced> traced(At(m));
    std::vector<ParticleField> fields(At(WorkerCount(traced.size(), threads)), field);
    const auto trace = [&](std::size_t chunk, int worker) {
      const int i = mine[chunk];
      RandomWalk counting;
      int traceStatus = kSuccess;
      Traced& t = traced[chunk];
      t.end = TraceParticle(fields[At(worker)], settings, d, i, history, counting, traceStatus);
      t.draws = counting.counted();
      t.again = counting.drawDependent();
    };
    const auto record = [&](std::size_t chunk) {
      const int i = mine[chunk], k = static_cast<int>(chunk) + 1;
      ReportParticle(i, k, m, npart);
      Traced& t = traced[chunk];
      if (t.again) {
        RandomWalk walk(run.random, seed);
        t.end = TraceParticle(field, settings, d, i, history, walk, status);
      } else {
        DrawCounted(run.random, seed, t.draws, status);
      }
      if (status != kSuccess) {
        RandomError(i);
        return false;
      }
      return finish(i, k, t.end);
    };
    ParallelChunks(traced.size(), threads, trace, record);
  } else {
    RandomWalk walk(run.random, seed);
    for (int k = 1; k <= m; ++k) {
      const int i = mine[At(k - 1)];
      ReportParticle(i, k, m, npart);
      const ParticleEnd end = TraceParticle(field, settings, d, i, history, walk, status);
      if (status != kSuccess) {
        RandomError(i);
        break;
      }
      if (!finish(i, k, end)) break;
    }
  }
  if (GATHERTRACKS(store, history, stoppedAt != 0, status)) {
    if (status == kSuccess)
      LogRecord(fio::Record() << "The particle tracking was stopped by the user after particle" << stoppedAt << " of"
                              << npart << "; no track files were written.");
    return;
  }
  WriteTrackFiles(store, history);
}

}  // namespace tovel
