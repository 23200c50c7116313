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


WorkRange GRIDSTRIP(const GridData& grid) { return DEALRANGE(grid.ny + 1, ProcessNumber(), ProcessCount()); }

bool GATHERGRID(Store& store, int& undefined, bool stopped) {
  const int P = ProcessCount();
  if (P <= 1) return stopped;
  GridData& grid = store.GRIDDATA;
  // The strip of rows k runs from node row ny + 2 - last to ny + 2 - first.
  std::vector<WorkRange> rows;
  for (const WorkRange& k : DEALRANGES(grid.ny + 1, P)) rows.push_back(WorkRange{grid.ny + 2 - k.last, grid.ny + 2 - k.first});
  for (const GridQuantity& q : kGridQuantities) SHARECOLUMNS(grid.*q.values, 0, At(grid.nx + 1), rows);

  Packer mine;
  mine.put(undefined);
  mine.put(grid.GRIDSTATS);
  int all = 0;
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
  return SHARESTOP(store, stopped);
}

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
    if (i < 1 || i > history.npart()) throw std::runtime_error("exchanged particle out of range");
    in.get(d.xp[At(i)]);
    in.get(d.yp[At(i)]);
    in.get(history.elapsed(i));
    for (int j = 0; j <= ntimes; ++j) in.get(history.slot(i, j));
  });
  return false;
}

}  // namespace tovel
