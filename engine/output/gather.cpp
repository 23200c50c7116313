/*
 * Brings the grid rows and particle results computed by separate processes together, so that each
 * process ends with the same arrays, statistics and status. Own values are packed, exchanged, and
 * unpacked into the places they have in the sender. Grid rows travel without row numbers, because
 * the deal follows from process number and count alone, while particles carry their number.
 * Packing and unpacking must keep the same order.
 */
#include "output/gather.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/packing.h"
#include "base/runio.h"
#include "base/status.h"
#include "output/gridquantities.h"

namespace tovel {


GridRows GRIDROWS(const GridData& grid, int process, int processes) {
  processes = std::max(processes, 1);
  const int rows = std::max(grid.ny + 1, 0);
  GridRows r;
  r.first = process + 1;
  r.step = processes;
  // Rounds up, so the first processes take the remainder: 10 rows on 4 processes give process 1
  // (10 - 1 + 3) / 4 = 3 rows (2, 6, 10) and process 3 two (4, 8). A process beyond the last row
  // gets none.
  r.count = process < rows ? (rows - process + processes - 1) / processes : 0;
  return r;
}

GridRows GRIDSTRIP(const GridData& grid) { return GRIDROWS(grid, ProcessNumber(), ProcessCount()); }

bool GATHERGRID(Store& store, int& undefined, bool stopped) {
  const int P = ProcessCount();
  if (P <= 1) return stopped;
  GridData& grid = store.GRIDDATA;
  // Row k of the window is node row ny + 2 - k, whose nx + 1 values lie together from
  // (ny + 1 - k) (nx + 1) on.
  const std::size_t columns = At(grid.nx + 1);
  const auto rowStart = [&](const GridRows& rows, int j) { return At(grid.ny + 1 - rows.row(j)) * columns; };
  {
    const GridRows own = GRIDSTRIP(grid);
    Packer values;
    for (const GridQuantity& q : kGridQuantities)
      for (int j = 0; j < own.count; ++j) values.putArray((grid.*q.values).data() + rowStart(own, j), columns);
    const std::vector<std::string> all = GATHERALL(values.bytes());
    for (int p = 0; p < P; ++p) {
      if (p == ProcessNumber()) continue;
      const GridRows rows = GRIDROWS(grid, p, P);
      Unpacker in(all[At(p)]);
      for (const GridQuantity& q : kGridQuantities)
        for (int j = 0; j < rows.count; ++j) in.getArray((grid.*q.values).data() + rowStart(rows, j), columns);
      // Bytes left over mean that the sender dealt its rows from another window or process count.
      if (!in.done()) throw std::runtime_error("exchanged grid rows of unexpected size");
    }
  }

  Packer mine;
  mine.put(undefined);
  mine.put(grid.GRIDSTATS);
  int all = 0;
  // The own record is in this loop too, which is why the count restarts from zero; for the minima
  // and maxima the repeat changes nothing.
  for (const std::string& bytes : GATHERALL(mine.bytes())) {
    Unpacker in(bytes);
    int count = 0;
    std::array<double, 11> stats{};
    in.get(count);
    in.get(stats);
    all += count;
    for (const GridQuantity& q : kGridQuantities) {
      double& lo = grid.GRIDSTATS[At(q.stat)];
      double& hi = grid.GRIDSTATS[At(q.stat + 1)];
      lo = std::min(lo, stats[At(q.stat)]);
      hi = std::max(hi, stats[At(q.stat + 1)]);
    }
  }
  undefined = all;
  // Shared only after both exchanges, so a process that stopped early still takes part in them.
  return SHARESTOP(store, stopped);
}

// Particle numbers start at 1: with 3 processes, particle 5 belongs to process 4 mod 3 = 1.
bool OWNSPARTICLE(int i) { return (i - 1) % std::max(ProcessCount(), 1) == ProcessNumber(); }

bool GATHERTRACKS(Store& store, TrackHistory& history, bool stopped, int& status) {
  if (ProcessCount() <= 1) return stopped || status != kSuccess;
  Packer flag;
  flag.put(status);
  for (const std::string& bytes : GATHERALL(flag.bytes())) {
    Unpacker in(bytes);
    int other = kSuccess;
    in.get(other);
    if (other != kSuccess) {
      status = other;
      break;
    }
  }
  // Status and stop now agree everywhere, so either all processes enter the exchange below or none
  // does.
  if (SHARESTOP(store, stopped) || status != kSuccess) return true;
  ParticleData& d = store.PARTICLEDATA;
  const int ntimes = history.ntimes();
  Packer mine;
  for (int i = 1; i <= history.npart(); ++i) {
    if (!OWNSPARTICLE(i)) continue;
    mine.put(i);
    mine.put(d.xp[At(i)]);
    mine.put(d.yp[At(i)]);
    mine.put(history.elapsed(i));
    for (int j = 0; j <= ntimes; ++j) mine.put(history.slot(i, j));
  }
  ExchangePacked(mine, [&](Unpacker& in) {
    int i = 0;
    in.get(i);
    // Checked before the number is used as an index into the particle arrays.
    if (i < 1 || i > history.npart()) throw std::runtime_error("exchanged particle out of range");
    in.get(d.xp[At(i)]);
    in.get(d.yp[At(i)]);
    in.get(history.elapsed(i));
    for (int j = 0; j <= ntimes; ++j) in.get(history.slot(i, j));
  });
  return false;
}

}  // namespace tovel
