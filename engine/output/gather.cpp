#include "output/gather.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "output/gridquantities.h"

namespace tovel {

namespace {

template <class T>
void Put(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void Get(const std::string& bytes, std::size_t& pos, T& value) {
  if (pos + sizeof(T) > bytes.size()) throw std::runtime_error("exchanged data cut short");
  std::memcpy(static_cast<void*>(&value), bytes.data() + pos, sizeof(T));
  pos += sizeof(T);
}

}  // namespace

WorkRange GRIDSTRIP(const GridData& grid) { return DEALRANGE(grid.ny + 1, ProcessNumber(), ProcessCount()); }

bool GATHERGRID(Store& store, int& undefined, bool stopped) {
  const int P = ProcessCount();
  if (P <= 1) return stopped;
  GridData& grid = store.GRIDDATA;
  // The strip of rows k runs from node row ny + 2 - last to ny + 2 - first.
  std::vector<WorkRange> rows;
  for (const WorkRange& k : DEALRANGES(grid.ny + 1, P)) rows.push_back(WorkRange{grid.ny + 2 - k.last, grid.ny + 2 - k.first});
  for (const GridQuantity& q : kGridQuantities) SHARECOLUMNS(grid.*q.values, 0, At(grid.nx + 1), rows);

  std::string mine;
  Put(mine, undefined);
  Put(mine, grid.GRIDSTATS);
  int all = 0;
  for (const std::string& bytes : GATHERALL(mine)) {
    std::size_t pos = 0;
    int count = 0;
    std::array<double, 11> stats{};
    Get(bytes, pos, count);
    Get(bytes, pos, stats);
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
  std::string flag;
  Put(flag, status);
  for (const std::string& bytes : GATHERALL(flag)) {
    std::size_t pos = 0;
    int other = kSuccess;
    Get(bytes, pos, other);
    if (other != kSuccess) {
      status = other;
      break;
    }
  }
  if (SHARESTOP(store, stopped) || status != kSuccess) return true;
  ParticleData& d = store.PARTICLEDATA;
  const int ntimes = history.ntimes();
  std::string mine;
  for (int i = 1; i <= history.npart(); ++i) {
    if (!OWNSPARTICLE(i)) continue;
    Put(mine, i);
    Put(mine, d.xp[At(i)]);
    Put(mine, d.yp[At(i)]);
    Put(mine, history.elapsed(i));
    for (int j = 0; j <= ntimes; ++j) Put(mine, history.slot(i, j));
  }
  const std::vector<std::string> all = GATHERALL(mine);
  for (std::size_t p = 0; p < all.size(); ++p) {
    if (static_cast<int>(p) == ProcessNumber()) continue;
    std::size_t pos = 0;
    while (pos < all[p].size()) {
      int i = 0;
      Get(all[p], pos, i);
      if (i < 1 || i > history.npart()) throw std::runtime_error("exchanged particle out of range");
      Get(all[p], pos, d.xp[At(i)]);
      Get(all[p], pos, d.yp[At(i)]);
      Get(all[p], pos, history.elapsed(i));
      for (int j = 0; j <= ntimes; ++j) Get(all[p], pos, history.slot(i, j));
    }
  }
  return false;
}

}  // namespace tovel
