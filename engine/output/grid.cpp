// GRID: head, stream function, discharge and leakage at the nodes of the grid window.
#include "output/grid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/threads.h"
#include "elements/areacentres.h"
#include "elements/fargroups.h"
#include "elements/headq.h"
#include "formats/fortio.h"
#include "output/evaluation.h"
#include "output/gather.h"
#include "output/gridquantities.h"

namespace tovel {

namespace {

constexpr double kColumnShift = static_cast<double>(1e-4f);  // 9.99999974737875e-05
constexpr double kRowShift = 1e-5;
constexpr double kPercentFactor = static_cast<double>(100.001f);

// The five values of one node.
struct NodeValues {
  double head = blank, stream = blank, qx = 0.0, qy = 0.0, leakage = blank;
};

bool Usable(double v) { return std::isfinite(v) && std::abs(v) < kBlankThreshold; }

// The values of the evaluated point e. `undefined` is set when the point gave a value that
// is no number (or too large for a grid file); such values are blanked, the whole node when
// its potential is one of them.
NodeValues Evaluate(const Store& store, const PointEval& e, bool& undefined) {
  NodeValues v;
  const AquiferData& aquifer = store.AQUIFERDATA;
  const double phi = e.omega.real();
  double h = -1.0, qsx = 0.0, qsy = 0.0;
  HEADQ(e.K, aquifer, phi, e.W, h, qsx, qsy);
  v.head = h;
  v.stream = e.omega.imag();
  v.leakage = e.rate;
  const bool wet = e.K > kNoConductivity;
  if (wet && phi > 0.0) {
    v.qx = e.W.real();
    v.qy = -e.W.imag();
  }
  if (v.head < 0.0) {
    v.head = v.leakage = v.stream = blank;
    v.qx = v.qy = 0.0;
  } else if (wet) {
    v.head += aquifer.base;
  }
  if (e.inwell == 1 || !wet) {
    v.head = v.leakage = v.stream = blank;
    v.qx = v.qy = 0.0;
  }
  if (e.area == 0)
    v.leakage = blank;
  else
    v.stream = blank;

  undefined = false;
  if (!std::isfinite(phi) || !std::isfinite(v.head)) {
    undefined = true;
    return NodeValues{blank, blank, blank, blank, blank};
  }
  for (double* x : {&v.head, &v.stream, &v.qx, &v.qy, &v.leakage}) {
    if (*x == blank || Usable(*x)) continue;
    *x = blank;
    undefined = true;
  }
  return v;
}

void UpdateStatistics(GridData& grid, double value, int stat) {
  if (!(value < kBlankThreshold)) return;
  double& lo = grid.GRIDSTATS[At(stat)];
  double& hi = grid.GRIDSTATS[At(stat + 1)];
  if (value < lo) lo = value;
  if (value > hi) hi = value;
}

// Progress of the grid: multiples of 5 on the console, every new percentage in progress.out.
class Progress {
 public:
  void node(long long c, int columns, int rows) {
    const int p = GridPercentage(c, columns, rows);
    if (Streams().process != 0) return;
    if (p != shown_ && p % 5 == 0) {
      ConsoleRecord(fio::Record() << p << "% done");
      shown_ = p;
    }
    if (p != written_) {
      ProgressRecord(fio::I(p, 6));
      written_ = p;
    }
  }

 private:
  int shown_ = -1;
  int written_ = 0;  // GRID runs once per run: 0 is the value at engine start
};

// Sample nodes of the tolerances: every step-th column and row, and the last ones.
constexpr int kSampleSteps = 16;
// Grouping pays when the grid holds this many nodes for each sample node.
constexpr double kNodesPerSample = 8.0;
// Bound of the expansions' error against the range of the values they give.
constexpr double kGroupAccuracy = 1e-10;

std::vector<int> SampleLines(int count) {
  const int step = std::max(1, (count - 1) / kSampleSteps);
  std::vector<int> lines;
  for (int k = 1; k < count; k += step) lines.push_back(k);
  lines.push_back(count);
  return lines;
}

// The ranges of the sampled nodes' values, and the least rate at which the potential grows
// with the head there.
struct SampleRanges {
  double lo[4] = {1e300, 1e300, 1e300, 1e300};
  double hi[4] = {-1e300, -1e300, -1e300, -1e300};
  double slope = 1e300;
  void add(double v, int q) {
    lo[q] = std::min(lo[q], v);
    hi[q] = std::max(hi[q], v);
  }
  double range(int q) const { return hi[q] > lo[q] ? hi[q] - lo[q] : 0.0; }
};

// Groups of far elements whose error bounds stay below kGroupAccuracy of the heads', the stream
// function's and the discharge's ranges on a lattice of sample nodes summed directly; none for a
// grid too small to pay for them.
// Every process of a run plans the same groups from the whole window.
void PlanGroups(const Store& store, const PhaseEvaluation& evaluation, FarGroups& groups) {
  const GridData& grid = store.GRIDDATA;
  const std::vector<int> columns = SampleLines(grid.nx + 1), rows = SampleLines(grid.ny + 1);
  const double nodes = static_cast<double>(grid.nodes());
  if (nodes < kNodesPerSample * static_cast<double>(columns.size() * rows.size())) return;
  std::vector<SampleRanges> slots(rows.size());
  std::vector<PhaseEvaluation> evaluations(At(WorkerCount(slots.size(), ThreadCount())), evaluation);
  const AquiferData& aquifer = store.AQUIFERDATA;
  const auto sampleRow = [&](std::size_t chunk, int worker) {
    const double y = GridNodeY(grid, rows[chunk]);
    SampleRanges& r = slots[chunk];
    for (const int i : columns) {
      const PointEval e = evaluations[At(worker)].at(complex(GridNodeX(grid, i), y));
      bool bad = false;
      const NodeValues v = Evaluate(store, e, bad);
      if (bad || v.head == blank) continue;
      r.add(v.head, 0);
      r.add(v.qx, 2);
      r.add(v.qy, 3);
      if (v.stream != blank) r.add(v.stream, 1);
      const double H = aquifer.thickness, phi = e.omega.real();
      const double slope = aquifer.type == 2 || phi >= 0.5 * e.K * H * H ? e.K * H : std::sqrt(2.0 * e.K * phi);
      r.slope = std::min(r.slope, slope);
    }
  };
  SampleRanges all;
  const auto combine = [&](std::size_t chunk) {
    const SampleRanges& r = slots[chunk];
    for (int q = 0; q < 4; ++q) {
      all.lo[q] = std::min(all.lo[q], r.lo[q]);
      all.hi[q] = std::max(all.hi[q], r.hi[q]);
    }
    all.slope = std::min(all.slope, r.slope);
    return true;
  };
  ParallelChunks(slots.size(), ThreadCount(), sampleRow, combine);
  const double omegaTolerance = kGroupAccuracy * std::min(all.range(0) * all.slope, all.range(1));
  const double wTolerance = kGroupAccuracy * std::min(all.range(2), all.range(3));
  BuildFarGroups(store, omegaTolerance, wTolerance, groups);
}

}  // namespace

double GridNodeX(const GridData& grid, int i) {
  if (i == 1) return grid.xmin;
  if (i == grid.nx + 1) return grid.xmax;
  const double dx = (grid.xmax - grid.xmin) / grid.nx;
  return grid.xmin + (i - 1) * dx + dx * kColumnShift;
}

double GridNodeY(const GridData& grid, int k) {
  if (k == 1) return grid.ymin;
  if (k == grid.ny + 1) return grid.ymax;
  const double dy = (grid.ymax - grid.ymin) / grid.ny;
  return grid.ymin + (k - 1) * dy + kRowShift * dy;
}

int GridPercentage(long long c, int columns, int rows) {
  return static_cast<int>(static_cast<double>(c) / columns / rows * kPercentFactor);
}

NodeGrid NodeGridWindow(const GridData& grid) {
  NodeGrid g;
  g.columns = grid.nx + 1;
  g.rows = grid.ny + 1;
  g.xmin = grid.xmin;
  g.xmax = grid.xmax;
  g.ymin = grid.ymin;
  g.ymax = grid.ymax;
  return g;
}

NodeGrid NodeGridOf(const GridData& grid, const std::vector<double>& values, double zmin, double zmax) {
  if (values.size() != grid.nodes()) throw std::logic_error("grid values not sized for the grid window");
  NodeGrid g = NodeGridWindow(grid);
  g.zmin = zmin;
  g.zmax = zmax;
  g.values.resize(g.nodes());
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) g.z(i, j) = values[grid.node(i + 1, grid.ny + 1 - j)];
  return g;
}

void GRID(Store& store, int& status) { GridWithSums(store, status, GridSums::Grouped); }

void GridWithSums(Store& store, int& status, GridSums sums) {
  status = kSuccess;
  GridData& grid = store.GRIDDATA;
  for (const GridQuantity& q : kGridQuantities) (grid.*q.values).assign(grid.nodes(), blank);

  if (SHARESTOP(store, CheckStopFile(store))) return;

  PhaseEvaluation evaluation(store);

  for (const GridQuantity& q : kGridQuantities) {
    grid.GRIDSTATS[At(q.stat)] = 1e300;
    grid.GRIDSTATS[At(q.stat + 1)] = -1e300;
  }

  // This process's rows (all of them with one process). Its rows are the chunks of the
  // work: each worker evaluates whole rows into their own slots with its own copy of the
  // evaluation tables; the rows are then written in order on this thread, which also shows the
  // progress (counting the strip's nodes) and looks for the stop file before each row.
  const int columns = grid.nx + 1;
  const GridRows strip = GRIDSTRIP(grid);
  FarGroups groups;
  if (sums == GridSums::Grouped && strip.count > 0) PlanGroups(store, evaluation, groups);
  const int stripRows = strip.count;
  struct RowValues {
    std::vector<NodeValues> nodes;
    int undefined = 0;
  };
  std::vector<RowValues> slots(At(stripRows > 0 ? stripRows : 0));
  const int threads = ThreadCount();
  std::vector<PhaseEvaluation> evaluations(At(WorkerCount(slots.size(), threads)), evaluation);
  std::vector<std::vector<int>> terms(evaluations.size());
  const Store& model = store;
  const auto evaluateRow = [&](std::size_t chunk, int worker) {
    const GridData& window = model.GRIDDATA;
    const int k = strip.row(static_cast<int>(chunk));
    const double y = GridNodeY(window, k);
    RowValues& row = slots[chunk];
    row.nodes.resize(At(columns));
    for (int i = 1; i <= columns; ++i) {
      const PointEval point = evaluations[At(worker)].at(complex(GridNodeX(window, i), y), groups, terms[At(worker)]);
      bool bad = false;
      row.nodes[At(i - 1)] = Evaluate(model, point, bad);
      if (bad) ++row.undefined;
    }
  };
  Progress progress;
  int undefined = 0;
  bool stopped = false;
  const auto writeRow = [&](std::size_t chunk) {
    if ((stopped = CheckStopFile(store))) return false;
    const int k = strip.row(static_cast<int>(chunk));
    const int row = grid.ny + 2 - k;
    RowValues& values = slots[chunk];
    for (int i = 1; i <= columns; ++i) {
      progress.node(static_cast<long long>(chunk) * columns + i, columns, stripRows);
      const NodeValues& v = values.nodes[At(i - 1)];
      const std::size_t n = grid.node(i, row);
      grid.head[n] = v.head;
      grid.stream[n] = v.stream;
      grid.qx[n] = v.qx;
      grid.qy[n] = v.qy;
      grid.leakage[n] = v.leakage;
      for (const GridQuantity& q : kGridQuantities) UpdateStatistics(grid, (grid.*q.values)[n], q.stat);
    }
    undefined += values.undefined;
    values = RowValues{};
    return true;
  };
  ParallelChunks(slots.size(), threads, evaluateRow, writeRow);
  GATHERGRID(store, undefined, stopped);
  if (undefined > 0)
    LogRecord(fio::Record() << "Warning:" << undefined
                            << " grid nodes had no finite value and were left blank.");
}

}  // namespace tovel
