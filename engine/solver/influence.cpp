#include "solver/influence.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/constants.h"
#include "base/index.h"
#include "base/threads.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/linetype.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "elements/uniform.h"
#include "elements/well.h"
#include "solver/influencecost.h"

namespace tovel {

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
// What a row costs besides its coefficients: the node of the map, the record and the output
// sets of the masks that ask at its point (rarely more than two).
constexpr std::size_t kRowOverhead = 320;

bool On(int logical) { return (logical & 1) != 0; }

// Points handed to a worker at a time: at least kChunkPoints, and few enough that a loop has
// at most kMostChunks chunks (each chunk costs the loop a hand-over).
constexpr std::size_t kChunkPoints = 4;
constexpr std::size_t kMostChunks = 128;

// The line records are far apart in memory: the sweep of the column checks asks ahead for the
// record kAheadRecords columns on, at its kind, order, geometry and far-term count.
constexpr std::size_t kAheadRecords = 8;

void FetchLineRecord(const Store& store, const InfluenceLayout& layout, std::size_t c) {
  if (c >= layout.lineColumns) return;
  const LineRecord& line = store.LINEDATA(layout.columns[c].index);
  FetchRange(&line.kind, 1);
  FetchRange(&line.nfar, 1);
}

std::atomic<std::size_t> g_threadedWork{kDefaultThreadedWork};
std::atomic<bool> g_localSolveCheck{false};

// body(i, fills) for i = 0 .. n-1, in chunks of points on the run's threads when
// `threaded`; the fills counted by the chunks are added to `fills` in chunk order.
template <class Body>
void ForPoints(std::size_t n, bool threaded, const Body& body, std::size_t& fills, std::size_t least = kChunkPoints) {
  const std::size_t size = std::max(least, (n + kMostChunks - 1) / kMostChunks);
  const std::size_t chunks = (n + size - 1) / size;
  if (!threaded || chunks < 2 || ThreadCount() <= 1) {
    for (std::size_t i = 0; i < n; ++i) body(i, fills);
    return;
  }
  std::vector<std::size_t> counted(chunks, 0);
  ParallelChunks(
      chunks, ThreadCount(),
      [&](std::size_t c, int) {
        // Counted here and stored once: the slots of neighbouring chunks share cache lines.
        std::size_t fillsOfChunk = 0;
        const std::size_t end = std::min(n, (c + 1) * size);
        for (std::size_t i = c * size; i < end; ++i) body(i, fillsOfChunk);
        counted[c] = fillsOfChunk;
      },
      [&](std::size_t c) {
        fills += counted[c];
        return true;
      });
}

// What summing an element directly at a point costs against reading one number of a row (a
// far series of some twenty terms or the logarithms of the near field): the weight of the
// direct sums in the work that goes on threads.
constexpr std::size_t kDirectWeight = 32;

// Elements an evaluation of one point sums directly.
std::size_t DirectWork(const Store& store) {
  return static_cast<std::size_t>(std::max(0, store.nlines) + std::max(0, store.nwells) + std::max(0, store.ncircles) +
                                  std::max(0, store.nellipses) + std::max(0, store.nareas) + 1);
}

// Whether the evaluations of a mask can be filled or summed ahead of a pass. As in Evaluate,
// one element alone and nothing wanted are summed directly; forced near fields are validated
// otherwise.
bool Ahead(const EVALMASK& mask) {
  return mask.singleLine == 0 && (On(mask.wantOmega) || On(mask.wantW)) && mask.forceNear != 1;
}

std::uint64_t Key(int site, bool forceNear, int owner, int index) {
  return (static_cast<std::uint64_t>(site & 0xFF) << 56) | (static_cast<std::uint64_t>(forceNear ? 1 : 0) << 55) |
         (static_cast<std::uint64_t>(owner & 0x7FFFFFFF) << 24) | static_cast<std::uint64_t>(index & 0xFFFFFF);
}

complex EllipseRotation(const EllipseRecord& ellipse) {
  const double theta = ellipse.angle * pi / 180.0;
  return complex(std::cos(theta), -std::sin(theta));
}

// Whether two masks ask for the same evaluation (but for the element left out).
bool SameMask(const EVALMASK& a, const EVALMASK& b, bool ignoreE) {
  return a.wantOmega == b.wantOmega && a.wantW == b.wantW && a.linesOn == b.linesOn && a.circlesOn == b.circlesOn &&
         a.ellipsesOn == b.ellipsesOn && a.wellsOn == b.wellsOn && a.stringMode == b.stringMode &&
         a.circleMode == b.circleMode && a.ellipseMode == b.ellipseMode && a.singleLine == b.singleLine &&
         (ignoreE || a.E == b.E) && a.nListedStrings == b.nListedStrings && a.nListedCircles == b.nListedCircles &&
         a.nListedEllipses == b.nListedEllipses && a.forceNear == b.forceNear &&
         std::equal(a.listedStrings.begin(), a.listedStrings.begin() + a.nListedStrings + 1, b.listedStrings.begin()) &&
         std::equal(a.listedCircles.begin(), a.listedCircles.begin() + a.nListedCircles + 1, b.listedCircles.begin()) &&
         std::equal(a.listedEllipses.begin(), a.listedEllipses.begin() + a.nListedEllipses + 1, b.listedEllipses.begin());
}

// The weighted sum of the potentials of a group's m points, summed directly, in point order;
// their conductivities into K when not null.
double DirectGroup(const Store& store, const complex* z, const double* w, int m, const EVALMASK& mask, double* K) {
  double sum = 0.0;
  for (int k = 0; k < m; ++k) {
    PointEval e;
    OMEGAW(store, z[k], mask, e);
    if (K) K[k] = e.K;
    sum = k == 0 ? w[k] * e.omega.real() : sum + w[k] * e.omega.real();
  }
  return sum;
}

// The same for every group of m points, into out[g], a group at a time on the run's threads
// when there are enough; the potential alone.
void DirectGroups(const Store& store, const complex* z, const double* w, int m, int groups, const EVALMASK& mask,
                  double* out, double* K) {
  EVALMASK potential = mask;
  potential.wantW = 0;
  const std::size_t points = static_cast<std::size_t>(std::max(m, 0)) * static_cast<std::size_t>(std::max(groups, 0));
  std::size_t unused = 0;
  ForPoints(
      static_cast<std::size_t>(std::max(groups, 0)), WorthThreads(kDirectWeight * points * DirectWork(store)),
      [&](std::size_t g, std::size_t&) {
        const std::size_t at = g * static_cast<std::size_t>(std::max(m, 0));
        out[g] = DirectGroup(store, z + at, w + at, m, potential, K ? K + at : nullptr);
      },
      unused, 1);
}

bool SameLanes(const ProductLanes& a, const ProductLanes& b) {
  return std::memcmp(a.s.data(), b.s.data(), sizeof a.s) == 0;
}

// A column's coefficients in a gathering g: cleared, copied, compared (at their places).
void ClearColumnIn(double* g, const InfluenceColumn& column) {
  std::fill_n(g + column.offset, column.numbers(), 0.0);
  if (column.constant != kNoColumn) g[column.constant] = 0.0;
}

void CopyColumnIn(const double* from, double* to, const InfluenceColumn& column) {
  std::copy_n(from + column.offset, column.numbers(), to + column.offset);
  if (column.constant != kNoColumn) to[column.constant] = from[column.constant];
}

bool SameColumnIn(const double* a, const double* b, const InfluenceColumn& column) {
  return std::equal(a + column.offset, a + column.offset + column.numbers(), b + column.offset) &&
         (column.constant == kNoColumn || a[column.constant] == b[column.constant]);
}

bool ZeroColumnIn(const double* g, const InfluenceColumn& column) {
  for (int k = 0; k < column.count; ++k)
    if (g[column.place(k)] != 0.0) return false;
  return true;
}

// A line element's coefficients into its cleared column of g.
void PutLine(double* g, const InfluenceColumn& column, const LineRecord& line) {
  const int N = std::min(std::clamp(line.order, 0, maxorder), column.count - 1);
  for (int n = 0; n <= N; ++n) g[column.place(n)] = line.coef[At(n)];
}

}  // namespace

std::size_t DefaultInfluenceLimit() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  double kilobytes = 0.0;
  std::string unit;
  while (meminfo >> name >> kilobytes >> unit) {
    if (name == "MemTotal:" && kilobytes > 0.0) return static_cast<std::size_t>(kilobytes * 1024.0 / 4.0);
  }
  return 1024 * kMegabyte;
}

std::size_t InfluenceLimitFromEnvironment() {
  const char* text = std::getenv("TOVEL_CACHE_MB");
  if (!text || !*text) return DefaultInfluenceLimit();
  const std::string value(text);
  double megabytes = 0.0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), megabytes);
  if (error != std::errc() || end != value.data() + value.size() || !(megabytes >= 0.0) || std::isinf(megabytes))
    return DefaultInfluenceLimit();
  return static_cast<std::size_t>(megabytes * static_cast<double>(kMegabyte));
}

InfluenceCache::InfluenceCache() = default;

InfluenceCache::~InfluenceCache() = default;

void InfluenceCache::Reset(std::size_t limit, int passes) {
  plan_.Forget();
  limit_ = limit;
  passes_ = std::max(1, passes);
  bytes_ = 0;
  layout_.Clear();
  paying_.clear();
  rows_.clear();
  masks_.clear();
  g_.clear();
  nonzero_.clear();
  nonzeroValid_ = false;
  gc_.clear();
  mirrorsWatch_ = false;
  constants_ = false;
  std::size_t held = 0;
  for (const std::size_t size : blockSizes_) held += size * sizeof(double);
  if (held > limit_) {
    blocks_.clear();
    blockSizes_.clear();
  }
  blocksUsed_ = 0;
  blockFree_ = 0;
  blockTaken_ = 0;
  counters_ = Counters{};
  memos_.clear();
  memoIndex_.clear();
  memoBase_.clear();
  memoZero_.clear();
  watchValid_ = false;
  changed_.clear();
  noted_.clear();
  classG_.clear();
}

void InfluenceCache::AllowConstantsApart(bool allow) {
  constants_ = !allow;
}

void InfluenceCache::EnsureLayout(const Store& store) {
  if (!layout_.Current(store)) BuildLayout(store);
}

void InfluenceCache::BuildLayout(const Store& store) {
  Counters counters = counters_;
  counters.forgotten += rows_.size();
  const bool constants = constants_;
  Reset(limit_, passes_);
  counters_ = counters;
  constants_ = constants;
  layout_.Build(store, passes_, !constants_);
  g_.assign(layout_.total, 0.0);
  gc_.assign(layout_.lineColumns, 0.0);
}

bool InfluenceCache::RowsTake(const Store& store, const EVALMASK& mask) const {
  return layout_.total != 0 &&
         ((layout_.keepLines && On(mask.linesOn) && (store.nlines > 0 || store.nwells > 0)) ||
          (layout_.keepEllipses && On(mask.ellipsesOn) && store.nellipses > 0));
}

bool InfluenceCache::ViaSuperblocks(const Store& store, const EVALMASK& mask) const {
  // The evaluations that OMEGAW would take through the superblocks.
  return !On(mask.wantW) && mask.stringMode == 0 && mask.circleMode == 0 && On(mask.wellsOn) && On(mask.ellipsesOn) &&
         On(mask.circlesOn) && On(mask.linesOn) && store.SOLVERSETTINGS.superblocks && mask.singleLine == 0 &&
         SuperblocksBuilt(store);
}

namespace {

// A point's weighing reads the block lists about it: some part of a direct sum there.
constexpr std::size_t kWeighingShare = 8;

}  // namespace

void InfluenceCache::WeighRequests(const Store& store, const std::vector<ControlRequest>& requests) {
  std::vector<const ControlRequest*> weighed;
  std::unordered_map<std::uint64_t, bool> chosen;
  std::size_t points = 0;
  for (const ControlRequest& request : requests) {
    if (!Ahead(request.mask) || !RowsTake(store, request.mask) || !ViaSuperblocks(store, request.mask)) continue;
    const std::uint64_t key = Key(request.site, false, request.owner, request.first);
    if (paying_.count(key) || !chosen.emplace(key, true).second) continue;
    weighed.push_back(&request);
    points += request.z.size();
  }
  if (weighed.empty()) return;
  std::vector<double> costs(weighed.size(), 0.0);
  ParallelChunks(
      weighed.size(), WorthThreads(kDirectWeight * points * DirectWork(store) / kWeighingShare) ? ThreadCount() : 1,
      [&](std::size_t k, int) {
        double superblocks = 0.0;
        for (const complex z : weighed[k]->z) superblocks += SuperblockCost(store, z);
        costs[k] = superblocks;
      },
      [&](std::size_t k) {
        const ControlRequest& request = *weighed[k];
        // Summed as RowsPay sums it.
        double rows = 0.0;
        for (std::size_t i = 0; i < request.z.size(); ++i) rows += layout_.rowCost + layout_.directCost;
        paying_[Key(request.site, false, request.owner, request.first)] = 2.0 * costs[k] >= rows;
        return true;
      });
}

bool InfluenceCache::RowsPay(const Store& store, std::uint64_t key, const complex* z, int n, const EVALMASK& mask) {
  if (!RowsTake(store, mask)) return false;
  if (!ViaSuperblocks(store, mask)) return true;
  if (const auto it = paying_.find(key); it != paying_.end()) return it->second;
  // The rows of a pass are filled, and most of their products taken, ahead of the solves on
  // the threads; a sum through the superblocks waits for the solves before it. They must
  // cost less than half as much as the rows.
  double rows = 0.0, superblocks = 0.0;
  for (int i = 0; i < n; ++i) {
    rows += layout_.rowCost + layout_.directCost;
    superblocks += SuperblockCost(store, z[i]);
  }
  return paying_[key] = 2.0 * superblocks >= rows;
}

void InfluenceCache::Validate(const Store& store, bool forceNear) {
  EnsureLayout(store);
  const std::size_t n = layout_.columns.size();
  for (std::size_t c = 0; c < std::min(n, kAheadRecords); ++c) FetchLineRecord(store, layout_, c);
  for (std::size_t c = 0; c < n; ++c) {
    FetchLineRecord(store, layout_, c + kAheadRecords);
    if (!ValidateColumn(store, c, forceNear)) return;
    if (NeedsConstants(store, c)) {
      TakeConstants(store);
      return;
    }
  }
  // Which elements contain a point is found on the calling thread alone.
  layout_.UpdateWatched(store);
}

bool InfluenceCache::ValidateColumn(const Store& store, std::size_t c, bool forceNear) {
  std::array<double, 8> geometry;
  std::array<int, 4> ints;
  switch (layout_.Check(store, c, forceNear, geometry, ints)) {
    case ColumnCheck::kSame:
      return true;
    case ColumnCheck::kNewLayout:
      BuildLayout(store);
      return false;
    case ColumnCheck::kChanged:
      break;
  }
  // The column's numbers change: no sum taken ahead may read them meanwhile (those of the
  // plan's window are read by none).
  if (!plan_.Expected(c)) plan_.Join();
  layout_.Apply(store, c, geometry, ints);
  ++counters_.columns;
  Note(c);
  return true;
}

bool InfluenceCache::NeedsConstants(const Store& store, std::size_t c) const {
  const InfluenceColumn& column = layout_.columns[c];
  return column.constant != kNoColumn && store.LINEDATA(column.index).coef[0] != 0.0;
}

void InfluenceCache::TakeConstants(const Store& store) {
  // Building the layout anew waits for the sums taken ahead and forgets the rows, the plan and
  // the memos: what an evaluation takes from then on is found in rows of the new layout.
  constants_ = true;
  ++counters_.constants;
  BuildLayout(store);
}

void InfluenceCache::Note(std::size_t c) {
  if (!plan_.requests.empty()) noted_.push_back(c);
}

void InfluenceCache::GatherInto(const Store& store, const EVALMASK& mask, std::vector<double>& g,
                                std::vector<unsigned char>& takes) const {
  g.resize(layout_.total);
  // One sweep over the columns in layout order: every entry of g is written.
  const bool lines = On(mask.linesOn);
  takes.assign(At(store.nstrings) + 1, 0);
  if (lines)
    for (int s = 1; s <= store.nstrings; ++s)
      takes[At(s)] = TAKESPART(mask.stringMode, mask.listedStrings, mask.nListedStrings, s) ? 1 : 0;
  // The places between the numbers and the constants are never read; zeros.
  std::fill(g.begin() + static_cast<std::ptrdiff_t>(layout_.front),
            g.begin() + static_cast<std::ptrdiff_t>(layout_.constantsFrom), 0.0);
  for (const InfluenceColumn& column : layout_.columns) {
    ClearColumnIn(g.data(), column);
    double* at = g.data() + column.offset;
    switch (column.family) {
      case InfluenceFamily::kLine: {
        if (!lines || !takes[At(column.string)] || column.index == mask.E) break;
        PutLine(g.data(), column, store.LINEDATA(column.index));
        break;
      }
      case InfluenceFamily::kWells:
        if (lines && On(mask.wellsOn)) at[0] = 1.0;
        break;
      case InfluenceFamily::kCircle:  // never kept
        break;
      case InfluenceFamily::kEllipse: {
        if (!On(mask.ellipsesOn) ||
            !TAKESPART(mask.ellipseMode, mask.listedEllipses, mask.nListedEllipses, column.index))
          break;
        const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
        const int m = column.count / 4;
        for (int j = 0; j < m; ++j) {
          at[At(2 * j)] = ellipse.outside[At(j)].real();
          at[At(2 * j + 1)] = ellipse.outside[At(j)].imag();
          at[At(2 * m + 2 * j)] = ellipse.inside[At(j)].real();
          at[At(2 * m + 2 * j + 1)] = ellipse.inside[At(j)].imag();
        }
        break;
      }
    }
  }
}

void InfluenceCache::Gather(const Store& store, const EVALMASK& mask) {
  mirrorsWatch_ = false;
  nonzeroValid_ = false;
  GatherInto(store, mask, g_, takes_);
}

void InfluenceCache::ZeroColumns(const std::vector<double>& g, std::vector<unsigned char>& zero) const {
  zero.clear();
  for (const InfluenceColumn& column : layout_.columns) zero.push_back(ZeroColumnIn(g.data(), column) ? 1 : 0);
}

void InfluenceCache::GatherClass(const Store& store, std::size_t maskClass, ClassCoefficients& out) {
  EVALMASK mask = plan_.requests[maskClass].mask;
  mask.E = 0;
  if (watching_ && watchValid_ && SameMask(mask, watchMask_, true)) {
    // A copy of the same epoch and layout is brought up to date by the columns changed since,
    // while they are few (the copies of a pass's launches are some 25 KB each).
    const bool patch = out.epoch == watchEpoch_ && out.generation == layout_.generation &&
                       out.g.size() == watchG_.size() && out.zero.size() == watchZero_.size() &&
                       out.logged <= watchLog_.size() && 4 * (watchLog_.size() - out.logged) < layout_.columns.size();
    if (patch) {
      for (std::size_t k = out.logged; k < watchLog_.size(); ++k) {
        const std::size_t c = watchLog_[k];
        CopyColumnIn(watchG_.data(), out.g.data(), layout_.columns[c]);
        out.zero[c] = watchZero_[c];
      }
    } else {
      out.g = watchG_;
      out.zero = watchZero_;
    }
    out.epoch = watchEpoch_;
    out.generation = layout_.generation;
    out.logged = watchLog_.size();
    return;
  }
  out.epoch = 0;
  std::vector<unsigned char> takes;
  GatherInto(store, mask, out.g, takes);
  ZeroColumns(out.g, out.zero);
}

bool InfluenceCache::GatherCompact() {
  gc_.assign(layout_.lineColumns, 0.0);
  for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
    const InfluenceColumn& column = layout_.columns[c];
    const std::size_t held = c < layout_.lineColumns ? InfluenceLayout::NearCoefficient(column) : kNoColumn;
    for (int k = 0; k < column.count; ++k) {
      const double v = g_[column.place(k)];
      if (v == 0.0) continue;
      if (static_cast<std::size_t>(k) != held) return false;
      gc_[layout_.compactPos[c]] = v;
    }
  }
  return true;
}

double InfluenceCache::CompactPhi(const Row& row) const {
  // The numbers a full row would add besides these are products with zero coefficients.
  return CompactProduct(gc_.data(), row.phi, layout_.compactRuns.data(), layout_.compactRuns.size());
}

int InfluenceCache::MaskId(const EVALMASK& mask) {
  // What decides containment and the area sinks a point takes: the families and the lists.
  std::array<int, 7> head{On(mask.linesOn), On(mask.circlesOn), On(mask.ellipsesOn), On(mask.wellsOn),
                          mask.stringMode != 0, mask.circleMode != 0, mask.ellipseMode != 0};
  const auto same = [&](const std::vector<int>& key) {
    std::size_t p = 0;
    for (const int v : head)
      if (p >= key.size() || key[p++] != v) return false;
    const auto list = [&](const std::vector<int>& listed, int count) {
      if (p >= key.size() || key[p++] != count) return false;
      for (int k = 1; k <= count; ++k)
        if (p >= key.size() || key[p++] != listed[At(k)]) return false;
      return true;
    };
    return list(mask.listedStrings, mask.nListedStrings) && list(mask.listedCircles, mask.nListedCircles) &&
           list(mask.listedEllipses, mask.nListedEllipses) && p == key.size();
  };
  for (std::size_t i = 0; i < masks_.size(); ++i)
    if (same(masks_[i])) return static_cast<int>(i);
  std::vector<int> key(head.begin(), head.end());
  auto append = [&key](const std::vector<int>& list, int count) {
    key.push_back(count);
    for (int k = 1; k <= count; ++k) key.push_back(list[At(k)]);
  };
  append(mask.listedStrings, mask.nListedStrings);
  append(mask.listedCircles, mask.nListedCircles);
  append(mask.listedEllipses, mask.nListedEllipses);
  masks_.push_back(std::move(key));
  return static_cast<int>(masks_.size()) - 1;
}

// Containment as the direct sum finds it: the innermost taking part inhomogeneity string,
// circle and ellipse, a lake, the area sinks whose boundary contains the point, a well screen.
const InfluenceCache::Outputs& InfluenceCache::OutputsFor(const Store& store, Row& row, const EVALMASK& mask,
                                                          int maskId) {
  return OutputsAt(store, row, row.z, 0, mask, maskId);
}

const InfluenceCache::Outputs& InfluenceCache::OutputsAt(const Store& store, Row& row, complex z, int point,
                                                         const EVALMASK& mask, int maskId) {
  for (Outputs& o : row.outputs)
    if (o.mask == maskId && o.point == point && o.epoch == layout_.epoch) return o;
  Outputs o;
  o.mask = maskId;
  o.point = point;
  o.epoch = layout_.epoch;
  o.K = store.AQUIFERDATA.conductivity;
  const NestingData& nesting = store.NESTINGDATA;
  if (On(mask.linesOn)) {
    if (On(mask.wellsOn)) {
      // The layout's copy of the wells, which their column keeps as the store's, is read
      // without the store's lookups; the same test, to the bit.
      const std::vector<InfluenceLayout::WellTerm>& terms = layout_.wellTerms;
      if (layout_.keepLines && terms.size() == static_cast<std::size_t>(std::max(store.nwells, 0))) {
        for (const InfluenceLayout::WellTerm& t : terms)
          if (cx::Modulus2(z - complex(t.x, t.y)) < t.r * t.r) o.inwell = 1;
      } else {
        for (int i = 1; i <= store.nwells; ++i) {
          const WellRecord& well = store.WELLDATA(i);
          const double r = well.rw < kWellMinRadius ? kWellMinRadius : well.rw;
          if (cx::Modulus2(z - complex(well.xw, well.yw)) < r * r) o.inwell = 1;
        }
      }
    }
    std::size_t next = 0;
    for (int i = 1; i <= store.nstrings; ++i) {
      int s = i;
      if (store.STRINGDATA(i).type == kInhomogeneity) s = nesting.nestOrder.at(++next);
      const StringRecord& string = store.STRINGDATA(s);
      if (string.type != kInhomogeneity && string.type != kAreaOuter) continue;
      if (!TAKESPART(mask.stringMode, mask.listedStrings, mask.nListedStrings, s)) continue;
      double sum = 0.0;
      for (int k = 1; k <= string.nlines; ++k) sum += WINDINGANGLE(z, store.LINEDATA(string.lines[At(k)]));
      if (!(sum > kInsideAngle)) continue;
      if (string.type == kInhomogeneity) {
        o.inhomogeneity = s;
        continue;
      }
      for (int a = 1; a <= store.nareas; ++a) {
        if (store.AREASINKDATA(a).outerstring != s) continue;
        o.area = a;
        o.areas.push_back(a);
      }
    }
    if (o.inhomogeneity != 0) o.K = store.STRINGDATA(o.inhomogeneity).conductivity;
  }
  if (On(mask.circlesOn)) {
    for (int p = 1; p <= store.ncircles; ++p) {
      const int c = nesting.circleorder.at(At(p));
      if (!TAKESPART(mask.circleMode, mask.listedCircles, mask.nListedCircles, c)) continue;
      const CircleRecord& circle = store.CIRCLEDATA(c);
      if (cx::Modulus2((z - complex(circle.xc, circle.yc)) / circle.rc) < 1.0) o.circle = c;
    }
    if (o.circle != 0) o.K = store.CIRCLEDATA(o.circle).kc;
  }
  if (On(mask.ellipsesOn)) {
    int lake = 0;
    for (int p = 1; p <= store.nellipses; ++p) {
      const int e = nesting.ellipseorder.at(At(p));
      if (!TAKESPART(mask.ellipseMode, mask.listedEllipses, mask.nListedEllipses, e)) continue;
      const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
      const complex local = cx::Times(z - complex(ellipse.xe, ellipse.ye), EllipseRotation(ellipse));
      double psi = 0.0, eta = 0.0;
      GETPSIANDETA(ellipse.fe, psi, eta, local.real(), local.imag());
      if (eta >= ellipse.eta0) continue;
      if (ellipse.subtype == kEllipseInhomogeneity)
        o.ellipse = e;
      else
        lake = e;
    }
    if (o.ellipse != 0) o.K = store.ELLIPSEDATA(o.ellipse).ke;
    if (lake != 0) o.K = 0.0;
  }
  for (Outputs& old : row.outputs) {
    if (old.mask != maskId || old.point != point) continue;
    old = std::move(o);
    return old;
  }
  row.outputs.push_back(std::move(o));
  return row.outputs.back();
}

void InfluenceCache::Finish(const Store& store, Row& row, complex z, const EVALMASK& mask, int maskId, double rowPhi,
                            complex rowW, PointEval& r) {
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  const Outputs& o = OutputsFor(store, row, mask, maskId);
  r = PointEval{};
  r.K = o.K;
  r.inwell = o.inwell;
  r.circle = o.circle;
  r.ellipse = o.ellipse;
  r.area = o.area;
  r.inhomogeneity = o.inhomogeneity;
  double phi = 0.0;
  complex W;
  Beside(store, z, mask, o, wantO ? rowPhi : 0.0, wantW ? rowW : complex(), phi, W, r.rate);
  if (wantO) r.omega = complex(phi, std::numeric_limits<double>::quiet_NaN());
  if (wantW) r.W = W;
}

void InfluenceCache::Sum(const Store& store, Row* row, complex z, const EVALMASK& mask, int maskId,
                         const unsigned char* zero, const double* g, const std::vector<ColumnRange>& ranges,
                         PointEval& r, std::size_t& fills) {
  if (!row || (row->compact && !compactServes_)) {
    OMEGAW(store, z, mask, r);
    return;
  }
  if (row->compact)
    RefreshCompactRow(store, layout_, *row, fills);
  else
    RefreshRow(store, layout_, *row, zero, fills);
  const double rowPhi =
      On(mask.wantOmega) ? (row->compact ? CompactPhi(*row) : RowProduct(g, PhiNumbers(layout_, *row), ranges)) : 0.0;
  const complex rowW = On(mask.wantW) ? RowProductW(g, WNumbers(layout_, *row), ranges) : complex();
  Finish(store, *row, z, mask, maskId, rowPhi, rowW, r);
}

void InfluenceCache::SumPlanned(const Store& store, std::size_t p, std::size_t i, Row* row, complex z,
                                const EVALMASK& mask, int maskId, PointEval& r, std::size_t& fills) {
  if (!row) {
    OMEGAW(store, z, mask, r);
    return;
  }
  const PlannedRequest& request = plan_.requests[p];
  const std::size_t s = request.segment;
  const bool wantO = On(mask.wantOmega) && row->phi, wantW = On(mask.wantW) && row->W;
  AheadLanes taken;
  // The products outside the window (and the window's settled part) stand for the planned row
  // alone.
  const bool ahead = row == plan_.rows[request.first + i] && plan_.Outside(p, i, taken);
  // What the evaluation takes of the window: the part not taken ahead.
  const std::vector<ColumnRange>& columns = ahead ? *taken.columns : plan_.InsideColumns(s);
  const std::vector<ColumnRange>& inside = ahead ? *taken.numbers : plan_.InsideNumbers(s);
  if (ahead && taken.refreshed) {
    // The background brought the columns it took up to date; those of the rest follow.
    RefreshRowColumns(store, layout_, *row, columns.data(), columns.size(), zero_.data(), kNoColumn, fills);
    NotePending(layout_, *row);
  } else {
    RefreshRow(store, layout_, *row, zero_.data(), fills);
  }
  const std::vector<ColumnRange>& outside = plan_.OutsideNumbers(s);
  ProductLanes phi = taken.phi, W = taken.W;
  if (!ahead || g_localSolveCheck.load(std::memory_order_relaxed)) {
    // Taken here from the coefficients of now, which outside the window and in its settled
    // part are those of the sums taken ahead (the check sees that they are, to the bit).
    ProductLanes herePhi, hereW;
    if (wantO) AddRowProduct(g_.data(), PhiNumbers(layout_, *row), outside.data(), outside.size(), herePhi);
    if (wantW) AddRowProductW(g_.data(), WNumbers(layout_, *row), outside.data(), outside.size(), hereW);
    if (ahead && taken.settled) {
      const std::vector<ColumnRange>& settled = *taken.settled;
      if (wantO) AddRowProduct(g_.data(), PhiNumbers(layout_, *row), settled.data(), settled.size(), herePhi);
      if (wantW) AddRowProductW(g_.data(), WNumbers(layout_, *row), settled.data(), settled.size(), hereW);
    }
    if (ahead && ((wantO && !SameLanes(herePhi, phi)) || (wantW && !SameLanes(hereW, W))))
      throw std::logic_error("a product taken ahead of its evaluation does not stand");
    phi = herePhi;
    W = hereW;
  }
  if (wantO) AddRowProduct(g_.data(), PhiNumbers(layout_, *row), inside.data(), inside.size(), phi);
  if (wantW) AddRowProductW(g_.data(), WNumbers(layout_, *row), inside.data(), inside.size(), W);
  Finish(store, *row, z, mask, maskId, wantO ? LanesSum(phi) : 0.0, wantW ? LanesSumW(W) : complex(), r);
}

void InfluenceCache::Beside(const Store& store, complex z, const EVALMASK& mask, const Outputs& o, double rowPhi,
                            complex rowW, double& phi, complex& W, double& rate) const {
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  const FarFieldData& far = store.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  if (On(mask.linesOn) && On(mask.wellsOn)) {
    complex uo, uw;
    OW_UNIFORM(z, complex(far.Qx0, far.Qy0), zref, wantO ? -1 : 0, wantW ? -1 : 0, uo, uw);
    if (wantO) phi += far.constant + uo.real();
    if (wantW) W += uw;
  }
  if (wantO) phi += rowPhi;
  if (wantW) W += rowW;
  // The families the rows leave out, summed directly.
  if (layout_.directCircles && On(mask.circlesOn)) {
    complex co, cw;
    int inside = 0;
    OMWCIRCLE(store, store.NESTINGDATA.circleorder, z, mask, co, cw, inside);
    if (wantO) phi += co.real();
    if (wantW) W += cw;
  }
  if (layout_.directEllipses && On(mask.ellipsesOn)) {
    complex eo, ew;
    int inside = 0, lake = 0;
    OMWELLIPS(store, store.NESTINGDATA.ellipseorder, z, mask, eo, ew, inside, lake);
    if (wantO) phi += eo.real();
    if (wantW) W += ew;
  }
  for (const int a : o.areas) {
    complex ao, aw;
    double each = 0.0;
    MQUADRIC(z, ao, aw, each, store.AREASINKDATA(a));
    rate += each;
    if (wantO) phi += ao.real();
    if (wantW) W += aw;
  }
}

void InfluenceCache::Evaluate(const Store& store, int site, int owner, int first, const complex* z, int n,
                              const EVALMASK& mask, PointEval* out) {
  if (n <= 0) return;
  const bool forceNear = mask.forceNear == 1;
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  if (limit_ == 0 || mask.singleLine != 0 || (!wantO && !wantW)) {
    DIRECTOMEGAW(store, z, n, mask, out);
    counters_.direct += static_cast<std::size_t>(n);
    return;
  }
  // Within local solves the layout stands (only the named elements change).
  if (!(watching_ && watchValid_ && !forceNear)) EnsureLayout(store);
  if (!RowsPay(store, Key(site, forceNear, owner, first), z, n, mask)) {
    DIRECTOMEGAW(store, z, n, mask, out);
    counters_.direct += static_cast<std::size_t>(n);
    counters_.unpaid += static_cast<std::size_t>(n);
    return;
  }
  bool full = true;
  if (watching_ && !forceNear) {
    full = GatherWatched(store, mask);
  } else {
    Validate(store, forceNear);
    Gather(store, mask);
    ZeroColumns(g_, zero_);
  }
  // A request of the pass's plan (which a layout built anew above has forgotten).
  std::size_t p = kNoColumn;
  if (!plan_.requests.empty() && !forceNear)
    if (const auto it = plan_.index.find(Key(site, false, owner, first));
        it != plan_.index.end() && SameMask(plan_.requests[it->second].mask, mask, false))
      p = it->second;
  compactServes_ = forceNear && wantO && !wantW && GatherCompact();
  const int maskId = MaskId(mask);
  if (!memos_.empty()) {
    if (!MemoCurrent(store)) {
      memos_.clear();
      memoIndex_.clear();
    } else if (const auto it = memoIndex_.find(Key(site, forceNear, owner, first)); it != memoIndex_.end()) {
      Memo& m = memos_[it->second];
      if (m.z.size() == static_cast<std::size_t>(n) && std::equal(m.z.begin(), m.z.end(), z) && m.maskId == maskId &&
          SameMask(m.mask, mask, false) && SameCoefficients(m)) {
        std::copy(m.out.begin(), m.out.end(), out);
        counters_.direct += m.direct;
        counters_.cached += m.z.size() - m.direct;
        counters_.ahead += m.z.size();
        memoIndex_.erase(it);
        m.z.clear();
        m.rows.clear();
        m.out.clear();
        return;
      }
    }
  }
  const PlannedRequest* request = p != kNoColumn ? &plan_.requests[p] : nullptr;
  if (request) {
    // What changed since the plan's last evaluation: the elements named, or what a full
    // gathering finds changed in the coefficients of each of its classes.
    if (full) {
      ClassCoefficients now;
      for (auto& [maskClass, seen] : classG_) {
        GatherClass(store, maskClass, now);
        for (const InfluenceColumn& column : layout_.columns) {
          const std::size_t c = static_cast<std::size_t>(&column - layout_.columns.data());
          if (seen.size() == now.g.size() && SameColumnIn(seen.data(), now.g.data(), column)) continue;
          noted_.push_back(c);
        }
        seen = now.g;
      }
    }
    plan_.Enter(store, layout_, p, noted_,
                [this, &store](std::size_t maskClass, ClassCoefficients& c) { GatherClass(store, maskClass, c); });
    noted_.clear();
    counters_.partial += plan_.TakeAheadRows();
    counters_.background += plan_.TakeAheadRequests();
    counters_.settled += plan_.TakeSettledRows();
  }
  // Rows are found or made here, in the order of the points; their columns are filled and
  // their sums taken below, on threads when there is enough to do.
  std::vector<Row*>& rows = located_;
  rows.assign(static_cast<std::size_t>(n), nullptr);
  std::size_t direct = 0;
  for (int i = 0; i < n; ++i) {
    Row* listed =
        request && static_cast<std::size_t>(i) < request->count ? plan_.rows[request->first + At(i)] : nullptr;
    if (listed && listed->z == z[i] && !listed->forceNear && (!wantO || listed->phi) && (!wantW || listed->W))
      rows[At(i)] = listed;
    else
      rows[At(i)] = Locate(Key(site, forceNear, owner, first + i), z[i], forceNear, wantO, wantW);
    if (!rows[At(i)]) ++direct;
  }
  counters_.direct += direct;
  counters_.cached += static_cast<std::size_t>(n) - direct;
  const std::size_t points = static_cast<std::size_t>(n);
  if (request) {
    // A request of the pass on this thread: most of its products were taken ahead. What its
    // evaluations read of each row besides lies far from the row before, and was last written
    // on another thread: it is asked for at once, so that the rows' misses overlap.
    plan_.Fetch(p);
    for (std::size_t i = 0; i < std::min(points, request->count); ++i) {
      const Row* row = rows[i];
      if (!row) continue;
      if (row->pending) FetchRange(row->pending, 1);
      if (!row->outputs.empty()) FetchRange(row->outputs.data(), sizeof(Outputs));
    }
    for (std::size_t i = 0; i < points; ++i) {
      if (i < request->count)
        SumPlanned(store, p, i, rows[i], z[i], mask, maskId, out[i], counters_.fills);
      else
        Sum(store, rows[i], z[i], mask, maskId, zero_.data(), g_.data(), Nonzero(), out[i], counters_.fills);
    }
    plan_.Done(p);
    counters_.fills += plan_.TakeFills();
    if (plan_.Last(p)) plan_.Stop();
    return;
  }
  const std::vector<ColumnRange>& ranges = Nonzero();
  const bool threaded = WorthThreads(points * (layout_.columns.size() + layout_.directElements) +
                                     kDirectWeight * direct * DirectWork(store));
  ForPoints(
      points, threaded,
      [&](std::size_t i, std::size_t& fills) {
        Sum(store, rows[i], z[i], mask, maskId, zero_.data(), g_.data(), ranges, out[i], fills);
      },
      counters_.fills);
}

InfluenceCache::Row* InfluenceCache::LocateGroup(std::uint64_t key, const complex* z, const double* w, int m) {
  auto it = rows_.find(key);
  if (it == rows_.end()) {
    const std::size_t book = RowBookkeepingDoubles(layout_);
    const std::size_t points = 3 * static_cast<std::size_t>(m);
    const std::size_t values = (layout_.front + book + points) * sizeof(double);
    if (bytes_ + kRowOverhead + values > limit_) return nullptr;
    double* p = Allocate(layout_.front + book);
    if (!p) return nullptr;
    NewRow(key, complex(), p, p + layout_.front, points * sizeof(double)).grouped = true;
    it = rows_.find(key);
  }
  Row& row = it->second;
  if (!row.grouped) return nullptr;
  bool same = row.groupSize == m;
  for (int k = 0; k < m && same; ++k) {
    const double* q = row.group.data() + 3 * static_cast<std::ptrdiff_t>(k);
    same = q[0] == z[k].real() && q[1] == z[k].imag() && q[2] == w[k];
  }
  if (same) return &row;
  // Rows are made for one group size: a group of another size is summed directly.
  if (row.groupSize != 0 && row.groupSize != m) return nullptr;
  if (row.groupSize != 0) ++counters_.rows;
  row.groupSize = m;
  // The points are kept apart from the row's numbers: the first touch of those is the fill's,
  // on the thread that fills the row.
  row.group.resize(3 * static_cast<std::size_t>(m));
  for (int k = 0; k < m; ++k) {
    double* q = row.group.data() + 3 * static_cast<std::ptrdiff_t>(k);
    q[0] = z[k].real();
    q[1] = z[k].imag();
    q[2] = w[k];
  }
  row.z = z[0];
  row.outputs.clear();
  row.ready = false;
  row.checked = 0;
  return &row;
}

double InfluenceCache::GroupSum(const Store& store, Row* row, const complex* z, const double* w, int m,
                                const EVALMASK& mask, int maskId, const unsigned char* zero, double* K,
                                std::size_t& fills) {
  if (!row) return DirectGroup(store, z, w, m, mask, K);
  RefreshRow(store, layout_, *row, zero, fills);
  // The weighted sum of what each point takes beside the row, then the row's product with the
  // coefficients, which is the weighted sum of the points' products.
  double sum = 0.0;
  for (int k = 0; k < m; ++k) {
    const Outputs& o = OutputsAt(store, *row, z[k], k, mask, maskId);
    if (K) K[k] = o.K;
    double phi = 0.0, rate = 0.0;
    complex W;
    Beside(store, z[k], mask, o, 0.0, complex(), phi, W, rate);
    sum = k == 0 ? w[k] * phi : sum + w[k] * phi;
  }
  return sum + RowProduct(g_.data(), PhiNumbers(layout_, *row), nonzero_);
}

void InfluenceCache::EvaluateGroups(const Store& store, int site, int owner, int first, const complex* z,
                                    const double* w, int m, int groups, const EVALMASK& mask, double* out,
                                    double* K) {
  if (groups <= 0 || m <= 0) return;
  EVALMASK potential = mask;
  potential.wantW = 0;
  const std::size_t points = static_cast<std::size_t>(m) * static_cast<std::size_t>(groups);
  const auto direct = [&](bool unpaid) {
    DirectGroups(store, z, w, m, groups, potential, out, K);
    counters_.direct += points;
    if (unpaid) counters_.unpaid += points;
  };
  // Within local solves, forced near fields and one element alone: as Evaluate sums them.
  if (limit_ == 0 || potential.singleLine != 0 || !On(potential.wantOmega) || potential.forceNear == 1 ||
      watching_) {
    direct(false);
    return;
  }
  EnsureLayout(store);
  if (!RowsPay(store, Key(site, false, owner, first), z, static_cast<int>(points), potential)) {
    direct(true);
    return;
  }
  Validate(store, false);
  Gather(store, potential);
  ZeroColumns(g_, zero_);
  Nonzero();
  compactServes_ = false;
  const int maskId = MaskId(potential);
  std::vector<Row*> rows(static_cast<std::size_t>(groups));
  std::size_t missing = 0;
  for (int g = 0; g < groups; ++g) {
    const std::size_t at = static_cast<std::size_t>(g) * static_cast<std::size_t>(m);
    rows[At(g)] = LocateGroup(Key(site, false, owner, first + g), z + at, w + at, m);
    if (!rows[At(g)]) missing += static_cast<std::size_t>(m);
  }
  counters_.direct += missing;
  counters_.cached += points - missing;
  const unsigned char* zero = zero_.data();
  const bool threaded = WorthThreads(points * (layout_.columns.size() + layout_.directElements) +
                                     kDirectWeight * missing * DirectWork(store));
  ForPoints(
      static_cast<std::size_t>(groups), threaded,
      [&](std::size_t g, std::size_t& fills) {
        const std::size_t at = g * static_cast<std::size_t>(m);
        out[g] = GroupSum(store, rows[g], z + at, w + at, m, potential, maskId, zero, K ? K + at : nullptr, fills);
      },
      counters_.fills);
}

double* InfluenceCache::Allocate(std::size_t n) {
  constexpr std::size_t kBlock = 8 * kMegabyte;  // doubles: 64 MB
  if (bytes_ >= limit_) return nullptr;
  if (n > blockFree_) {
    // A new block, no larger than what the limit leaves; the rest of the last is given up.
    const std::size_t remaining = (limit_ - bytes_) / sizeof(double);
    if (n > remaining) return nullptr;
    if (blocksUsed_ < blocks_.size() && blockSizes_[blocksUsed_] >= n) {
      blockFree_ = std::min(blockSizes_[blocksUsed_], remaining);
    } else {
      // The blocks kept from before that are too small for these rows are given back.
      blocks_.resize(blocksUsed_);
      blockSizes_.resize(blocksUsed_);
      const std::size_t size = std::min(std::max(n, kBlock), remaining);
      LargeBlock block = AllocateLargeBlock(size);
      if (!block) return nullptr;
      blocks_.push_back(std::move(block));
      blockSizes_.push_back(size);
      blockFree_ = size;
      ++counters_.blocks;
    }
    ++blocksUsed_;
    blockTaken_ = 0;
  }
  // A block is handed out from its start: rows made one after the other, as the points of the
  // local solves come, lie one after the other in memory, and their products read them as one
  // stream in ascending addresses.
  double* const p = blocks_[blocksUsed_ - 1].get() + blockTaken_;
  blockFree_ -= n;
  blockTaken_ += n;
  bytes_ += n * sizeof(double);
  return p;
}

InfluenceCache::Row& InfluenceCache::NewRow(std::uint64_t key, complex z, double* phi, double* book,
                                            std::size_t extraBytes) {
  bytes_ += kRowOverhead + extraBytes;
  Row& row = rows_.emplace(key, Row{}).first->second;
  row.z = z;
  row.phi = phi;
  if (book) {
    // The column states are cleared by the first refresh, on the thread that fills the row.
    row.pending = reinterpret_cast<std::int32_t*>(book);
    row.state = reinterpret_cast<std::uint8_t*>(row.pending + kPendingSlots);
  }
  ++counters_.rows;
  return row;
}

InfluenceCache::Row* InfluenceCache::Locate(std::uint64_t key, complex z, bool forceNear, bool phi, bool W) {
  auto it = rows_.find(key);
  const bool compact = forceNear && phi && !W;
  if (it == rows_.end() && compact) {
    const std::size_t values = std::max<std::size_t>(layout_.lineColumns, 1);
    if (bytes_ + kRowOverhead + values * sizeof(double) > limit_) return nullptr;
    double* p = Allocate(values);
    if (!p) return nullptr;
    Row& row = NewRow(key, z, p, nullptr, 0);
    row.forceNear = true;
    row.compact = true;
    return &row;
  }
  if (it != rows_.end() && it->second.compact) {
    Row& row = it->second;
    if (W) return nullptr;
    if (row.z != z) {
      row.z = z;
      row.outputs.clear();
      row.ready = false;
      row.checked = 0;
      ++counters_.rows;
    }
    return &row;
  }
  if (it != rows_.end() && it->second.grouped) return nullptr;
  const std::size_t book = RowBookkeepingDoubles(layout_);
  if (it == rows_.end()) {
    // The values and the bookkeeping of a row lie together, the bookkeeping after the potentials
    // (or after W for a row of W alone).
    const std::size_t front = layout_.front;
    const std::size_t values = ((phi ? front : 0) + (W ? 2 * front : 0) + book) * sizeof(double);
    if (bytes_ + kRowOverhead + values > limit_) return nullptr;
    double* p = phi ? Allocate(front + (W ? 0 : book)) : nullptr;
    double* w = W ? Allocate(2 * front + book) : nullptr;
    if ((phi && !p) || (W && !w)) return nullptr;
    Row& row = NewRow(key, z, p, W ? w + 2 * front : p + front, 0);
    row.forceNear = forceNear;
    row.W = w;
    it = rows_.find(key);
  } else {
    Row& row = it->second;
    const bool moved = row.z != z;
    double* p = phi && !row.phi ? Allocate(layout_.front) : nullptr;
    if (phi && !row.phi && !p) return nullptr;
    double* w = W && !row.W ? Allocate(2 * layout_.front) : nullptr;
    if (W && !row.W && !w) return nullptr;
    if (moved) {
      row.z = z;
      row.outputs.clear();
      ++counters_.rows;
    }
    if (moved || p || w) {
      // Everything anew: a moved point, or a part the row did not have.
      if (p) row.phi = p;
      if (w) row.W = w;
      row.ready = false;
      row.checked = 0;
    }
  }
  return &it->second;
}

void InfluenceCache::BeginLocalSolves() {
  if (watchDepth_++ > 0) return;
  watching_ = true;
  watchValid_ = false;
  changed_.clear();
}

void InfluenceCache::Changed(int line) {
  if (watching_ && watchValid_) changed_.push_back(line);
}

void InfluenceCache::EndLocalSolves() {
  if (watchDepth_ > 0 && --watchDepth_ > 0) return;
  watchDepth_ = 0;
  watching_ = false;
  watchValid_ = false;
  changed_.clear();
}

bool InfluenceCache::GatherWatched(const Store& store, const EVALMASK& mask) {
  bool full = !watchValid_ || !SameMask(mask, watchMask_, true);
  for (std::size_t k = 0; k < changed_.size() && !full; ++k) {
    const std::size_t c = layout_.LineColumnOf(changed_[k]);
    if (c == kNoColumn) continue;
    if (!ValidateColumn(store, c, false)) {
      full = true;
    } else if (NeedsConstants(store, c)) {
      // A named element takes its constant: the layout is built anew (the named changes with
      // it), and the evaluation gathers everything.
      TakeConstants(store);
      full = true;
    }
  }
  if (full) {
    Validate(store, false);
    watchMask_ = mask;
    watchMask_.E = 0;
    GatherInto(store, watchMask_, watchG_, watchTakes_);
    ZeroColumns(watchG_, watchZero_);
    watchValid_ = true;
    ++watchEpoch_;
    watchLog_.clear();
  } else {
    // As GatherInto writes a line's entries.
    for (const int l : changed_) {
      const std::size_t c = layout_.LineColumnOf(l);
      if (c == kNoColumn) continue;
      const InfluenceColumn& column = layout_.columns[c];
      ClearColumnIn(watchG_.data(), column);
      if (On(watchMask_.linesOn) && watchTakes_[At(column.string)])
        PutLine(watchG_.data(), column, store.LINEDATA(column.index));
      watchZero_[c] = ZeroColumnIn(watchG_.data(), column) ? 1 : 0;
      // The log stays short: past a few times the columns, no copy would be patched from it
      // anyway, and a new epoch makes every older copy a whole one.
      if (watchLog_.size() >= 4 * layout_.columns.size() + 64) {
        ++watchEpoch_;
        watchLog_.clear();
      }
      watchLog_.push_back(c);
      Note(c);
      // The plan's copies of its classes' coefficients follow the named change.
      for (auto& [maskClass, seen] : classG_) {
        if (seen.size() != watchG_.size()) continue;
        const EVALMASK& m = plan_.requests[maskClass].mask;
        const bool takes = On(m.linesOn) && TAKESPART(m.stringMode, m.listedStrings, m.nListedStrings, column.string);
        ClearColumnIn(seen.data(), column);
        if (takes) PutLine(seen.data(), column, store.LINEDATA(column.index));
      }
    }
    ++counters_.watched;
  }
  nonzeroValid_ = false;
  // g_ and zero_ become the watched ones with the element left out taken out. While they still
  // mirror the watched ones but for the last element left out, only the columns changed since
  // and that element's are copied.
  const auto copyColumn = [this](std::size_t c) {
    CopyColumnIn(watchG_.data(), g_.data(), layout_.columns[c]);
    zero_[c] = watchZero_[c];
  };
  if (mirrorsWatch_ && !full) {
    if (mirrorLeftOut_ != kNoColumn) copyColumn(mirrorLeftOut_);
    for (const int l : changed_)
      if (const std::size_t c = layout_.LineColumnOf(l); c != kNoColumn) copyColumn(c);
  } else {
    g_ = watchG_;
    zero_ = watchZero_;
  }
  changed_.clear();
  mirrorLeftOut_ = layout_.LeftOutColumn(mask);
  mirrorsWatch_ = true;
  if (const std::size_t c = mirrorLeftOut_; c != kNoColumn) {
    ClearColumnIn(g_.data(), layout_.columns[c]);
    zero_[c] = 1;
  }
  if (!g_localSolveCheck.load(std::memory_order_relaxed)) return full;
  const std::vector<double> watched = g_;
  const std::vector<unsigned char> watchedZero = zero_;
  const std::uint64_t generation = layout_.generation;
  Validate(store, false);
  std::vector<double> swept;
  std::vector<unsigned char> takes, sweptZero;
  GatherInto(store, mask, swept, takes);
  ZeroColumns(swept, sweptZero);
  if (layout_.generation != generation || swept.size() != watched.size() || sweptZero != watchedZero ||
      std::memcmp(swept.data(), watched.data(), swept.size() * sizeof(double)) != 0)
    throw std::logic_error("an element changed within local solves was not named");
  return full;
}

const std::vector<ColumnRange>& InfluenceCache::Nonzero() {
  if (!nonzeroValid_) {
    NonzeroRanges(g_.data(), g_.size(), nonzero_);
    nonzeroValid_ = true;
  }
  return nonzero_;
}

bool InfluenceCache::ResumePlan(const Store& store, const std::vector<ControlRequest>& requests) {
  const std::vector<PlannedRequest>& previous = plan_.previous;
  if (previous.empty() || layout_.generation != plan_.prefillGeneration || store.SOLVERSETTINGS.jacobi) return false;
  // Every request the full plan would take must be the last pass's, in order, with its points,
  // its mask and its rows as they were.
  std::size_t p = 0;
  for (const ControlRequest& request : requests) {
    const EVALMASK& mask = request.mask;
    if (!Ahead(mask)) continue;
    const std::uint64_t key = Key(request.site, false, request.owner, request.first);
    if (!RowsPay(store, key, request.z.data(), static_cast<int>(request.z.size()), mask)) continue;
    if (p >= previous.size()) return false;
    const PlannedRequest& before = previous[p++];
    if (before.key != key || before.count != request.z.size() || !SameMask(before.mask, mask, false)) return false;
    const bool wantO = On(mask.wantOmega), wantW = On(mask.wantW);
    for (std::size_t i = 0; i < request.z.size(); ++i) {
      const Row* row = plan_.previousRows[before.first + i];
      if (!row || row->z != request.z[i] || row->forceNear || (wantO && !row->phi) || (wantW && !row->W)) return false;
    }
  }
  if (p != previous.size()) return false;
  // The columns each class takes nothing from are as they were: the rows need no refresh (the
  // evaluations' own refreshes fill what changes).
  std::vector<std::vector<unsigned char>> bases;
  for (const PlannedRequest& request : previous) {
    if (request.maskClass != static_cast<std::size_t>(&request - previous.data())) continue;
    EVALMASK all = request.mask;
    all.E = 0;
    Gather(store, all);
    ZeroColumns(g_, bases.emplace_back());
    classG_.emplace_back(request.maskClass, g_);
  }
  if (bases != plan_.prefillBases) {
    classG_.clear();
    return false;
  }
  plan_.Resume();
  for (const Row* row : plan_.rows) counters_.prefilled += row ? 1 : 0;
  return true;
}

void InfluenceCache::Prefill(const Store& store, const std::vector<ControlRequest>& requests) {
  plan_.Start();
  noted_.clear();
  classG_.clear();
  if (limit_ == 0 || requests.empty()) return;
  Validate(store, false);
  if (layout_.total == 0) return;
  WeighRequests(store, requests);
  if (ResumePlan(store, requests)) return;
  std::vector<Row*> rows;
  // Of each row: its request's gathering and the element the request leaves out.
  std::vector<std::size_t> baseOf, leftOutOf;
  // Of each row: its request's mask and that mask's number, whose outputs the fill finds too.
  std::vector<const EVALMASK*> maskOf;
  std::vector<int> maskIdOf;
  // Requests whose masks differ only in the line element left out share one gathering: the
  // columns of the mask without it, and that element's column taking nothing.
  const EVALMASK* gathered = nullptr;
  std::vector<std::vector<unsigned char>> bases;
  std::vector<std::size_t> classes;  // the first request of each mask class
  bool renewed = false;              // a row not taken from the last pass's list
  std::size_t points = 0;
  for (const ControlRequest& request : requests) points += request.z.size();
  rows_.reserve(rows_.size() + points);
  std::vector<PlannedRequest>& planned = plan_.requests;
  const std::vector<PlannedRequest>& previous = plan_.previous;
  for (const ControlRequest& request : requests) {
    const EVALMASK& mask = request.mask;
    const bool wantO = On(mask.wantOmega);
    const bool wantW = On(mask.wantW);
    if (!Ahead(mask)) continue;
    // A request asked twice is prepared once: a row is only ever handed to one worker.
    const std::uint64_t key = Key(request.site, false, request.owner, request.first);
    if (plan_.index.count(key)) continue;
    if (!RowsPay(store, key, request.z.data(), static_cast<int>(request.z.size()), mask)) continue;
    if (!gathered || !SameMask(mask, *gathered, true)) {
      EVALMASK all = mask;
      all.E = 0;
      Gather(store, all);
      ZeroColumns(g_, bases.emplace_back());
      gathered = &mask;
    }
    const PlannedRequest* before = planned.size() < previous.size() && previous[planned.size()].key == key &&
                                           previous[planned.size()].count == request.z.size()
                                       ? &previous[planned.size()]
                                       : nullptr;
    PlannedRequest& kept = planned.emplace_back();
    kept.key = key;
    kept.mask = mask;
    kept.first = plan_.rows.size();
    kept.maskClass = planned.size() - 1;
    for (const std::size_t c : classes)
      if (SameMask(planned[c].mask, mask, true)) kept.maskClass = c;
    if (kept.maskClass == planned.size() - 1) {
      classes.push_back(kept.maskClass);
      classG_.emplace_back(kept.maskClass, g_);
    }
    kept.leftOut = layout_.LeftOutColumn(mask);
    kept.owner = layout_.LineColumnOf(request.owner);
    plan_.index.emplace(key, planned.size() - 1);
    const int maskId = MaskId(mask);
    for (std::size_t i = 0; i < request.z.size(); ++i) {
      // A row of the last pass's list at the same point and with the parts asked for is the
      // one the search would find, unchanged.
      Row* row = before ? plan_.previousRows[before->first + i] : nullptr;
      if (!row || row->z != request.z[i] || row->forceNear || (wantO && !row->phi) || (wantW && !row->W)) {
        row = Locate(Key(request.site, false, request.owner, request.first + static_cast<int>(i)), request.z[i],
                     false, wantO, wantW);
        renewed = true;
      }
      plan_.rows.push_back(row);
      if (!row) continue;
      rows.push_back(row);
      baseOf.push_back(bases.size() - 1);
      leftOutOf.push_back(kept.leftOut);
      maskOf.push_back(&mask);
      maskIdOf.push_back(maskId);
    }
    kept.count = plan_.rows.size() - kept.first;
  }
  counters_.prefilled += rows.size();
  // The refreshes fill nothing when every row is the last pass's, no column has changed since
  // its refreshes and the same columns take nothing: the evaluations' own refreshes suffice.
  const bool same = !renewed && layout_.generation == plan_.prefillGeneration && bases == plan_.prefillBases &&
                    plan_.rows.size() == plan_.previousRows.size();
  if (!same) {
    // The rows in runs of one gathering and one column left out (a request's points), which
    // RefreshRows may fill together.
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (runs.empty() || i - runs.back() >= kRowsFilledTogether || baseOf[i] != baseOf[i - 1] || leftOutOf[i] != leftOutOf[i - 1])
        runs.push_back(i);
    runs.push_back(rows.size());
    ForPoints(
        runs.size() - 1, true,
        [&](std::size_t r, std::size_t& fills) {
          const std::size_t first = runs[r], end = runs[r + 1];
          RefreshRows(store, layout_, rows.data() + first, end - first, bases[baseOf[first]].data(), fills,
                      leftOutOf[first]);
          // What the evaluation takes beside the row (containment, conductivity) is found here
          // too, on the row's thread, rather than in the local solves' order.
          for (std::size_t i = first; i < end; ++i) OutputsFor(store, *rows[i], *maskOf[i], maskIdOf[i]);
        },
        counters_.fills, 1);
  }
  plan_.prefillGeneration = layout_.generation;
  plan_.prefillBases = std::move(bases);
  // Under JACOBI no solve of the pass changes what another's evaluation sees: the evaluations
  // are computed ahead as a whole, and handed out; the rows stay listed for the next pass.
  if (store.SOLVERSETTINGS.jacobi) {
    classG_.clear();
    plan_.index.clear();
    Memorise(store, requests);
  }
  plan_.Segment(layout_);
}

bool InfluenceCache::SameCoefficients(const Memo& m) const {
  // Bit for bit: the gathered coefficients but those of the element left out, which are zero.
  const std::vector<double>& base = memoBase_[m.base];
  if (base.size() != g_.size()) return false;
  const auto same = [&](std::size_t from, std::size_t to) {
    return to <= from || std::memcmp(base.data() + from, g_.data() + from, (to - from) * sizeof(double)) == 0;
  };
  if (m.skip == kNoColumn) return same(0, g_.size());
  const InfluenceColumn& column = layout_.columns[m.skip];
  const std::size_t to = column.offset + column.numbers();
  if (column.constant == kNoColumn) return same(0, column.offset) && same(to, g_.size());
  return same(0, column.offset) && same(to, column.constant) && same(column.constant + 1, g_.size());
}

bool InfluenceCache::MemoCurrent(const Store& store) const {
  const FarFieldData& far = store.FARFIELDDATA;
  const std::array<double, 5> now{far.constant, far.Qx0, far.Qy0, far.xref, far.yref};
  if (memoGeneration_ != layout_.generation || memoEpoch_ != layout_.epoch ||
      std::memcmp(now.data(), memoFar_.data(), sizeof now) != 0)
    return false;
  if (!layout_.directCircles && !layout_.directEllipses) return true;
  std::vector<double> direct;
  DirectCoefficients(store, direct);
  return direct == memoDirect_;
}

void InfluenceCache::DirectCoefficients(const Store& store, std::vector<double>& out) const {
  out.clear();
  if (layout_.directCircles)
    for (int c = 1; c <= store.ncircles; ++c) {
      const CircleRecord& circle = store.CIRCLEDATA(c);
      for (int j = 0; j <= std::clamp(circle.order, 0, NmaxCircle); ++j)
        out.insert(out.end(), {circle.A[At(j)].real(), circle.A[At(j)].imag()});
    }
  if (layout_.directEllipses)
    for (int e = 1; e <= store.nellipses; ++e) {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
      for (int j = 0; j <= std::clamp(ellipse.order, 0, NmaxEllipse); ++j)
        out.insert(out.end(), {ellipse.outside[At(j)].real(), ellipse.outside[At(j)].imag(),
                               ellipse.inside[At(j)].real(), ellipse.inside[At(j)].imag()});
    }
}

void InfluenceCache::Memorise(const Store& store, const std::vector<ControlRequest>& requests) {
  memos_.clear();
  memoIndex_.clear();
  memoBase_.clear();
  memoZero_.clear();
  const EVALMASK* gathered = nullptr;
  for (const ControlRequest& request : requests) {
    const EVALMASK& mask = request.mask;
    if (!Ahead(mask)) continue;
    const std::uint64_t key = Key(request.site, false, request.owner, request.first);
    if (memoIndex_.count(key)) continue;
    if (!RowsPay(store, key, request.z.data(), static_cast<int>(request.z.size()), mask)) continue;
    if (!gathered || !SameMask(mask, *gathered, true)) {
      EVALMASK all = mask;
      all.E = 0;
      Gather(store, all);
      memoBase_.push_back(g_);
      ZeroColumns(g_, memoZero_.emplace_back());
      gathered = &mask;
    }
    Memo& m = memos_.emplace_back();
    memoIndex_[key] = memos_.size() - 1;
    m.mask = mask;
    m.maskId = MaskId(mask);
    m.z = request.z;
    m.base = memoBase_.size() - 1;
    m.skip = layout_.LeftOutColumn(mask);
    m.out.resize(request.z.size());
    for (std::size_t i = 0; i < request.z.size(); ++i) {
      const auto it = rows_.find(Key(request.site, false, request.owner, request.first + static_cast<int>(i)));
      Row* row = it != rows_.end() && it->second.z == request.z[i] && (!On(mask.wantOmega) || it->second.phi) &&
                         (!On(mask.wantW) || it->second.W)
                     ? &it->second
                     : nullptr;
      if (!row) ++m.direct;
      m.rows.push_back(row);
    }
  }
  // A request a chunk: its coefficients are those of its run with its own element's zeroed.
  std::size_t unused = 0;
  ForPoints(
      memos_.size(), true,
      [&](std::size_t k, std::size_t& fills) {
        Memo& m = memos_[k];
        std::vector<double> g = memoBase_[m.base];
        std::vector<unsigned char> zero = memoZero_[m.base];
        if (m.skip != kNoColumn) {
          ClearColumnIn(g.data(), layout_.columns[m.skip]);
          zero[m.skip] = 1;
        }
        std::vector<ColumnRange> ranges;
        NonzeroRanges(g.data(), g.size(), ranges);
        for (std::size_t i = 0; i < m.z.size(); ++i)
          Sum(store, m.rows[i], m.z[i], m.mask, m.maskId, zero.data(), g.data(), ranges, m.out[i], fills);
      },
      unused);
  counters_.fills += unused;
  const FarFieldData& far = store.FARFIELDDATA;
  memoFar_ = {far.constant, far.Qx0, far.Qy0, far.xref, far.yref};
  DirectCoefficients(store, memoDirect_);
  memoGeneration_ = layout_.generation;
  memoEpoch_ = layout_.epoch;
}

const double* InfluenceCache::RowPotentials(const Store& store, int site, int owner, int index, bool forceNear) {
  const double* row = nullptr;
  RowsPotentials(store, site, owner, index, 1, forceNear, &row);
  return row;
}

void InfluenceCache::RowsPotentials(const Store& store, int site, int owner, int first, int n, bool forceNear,
                                    const double** rows) {
  std::vector<Row*> found;
  for (int i = 0; i < n; ++i) {
    const auto it = rows_.find(Key(site, forceNear, owner, first + i));
    // Rows of forced near fields are read at the linear coefficients (NearLinearOffset).
    // A full row without the line columns' constants (apart while they are zero) is not given.
    const bool usable = it != rows_.end() && it->second.phi && it->second.compact == forceNear &&
                        (forceNear || layout_.constants() == 0);
    rows[i] = usable ? it->second.phi : nullptr;
    if (usable) found.push_back(&it->second);
  }
  ForPoints(
      found.size(), WorthThreads(found.size() * layout_.columns.size()),
      [&](std::size_t i, std::size_t& fills) {
        if (found[i]->compact)
          RefreshCompactRow(store, layout_, *found[i], fills);
        else
          RefreshRow(store, layout_, *found[i], nullptr, fills);
      },
      counters_.fills);
}

std::ptrdiff_t InfluenceCache::LineOffset(int l) const {
  const std::size_t c = layout_.LineColumnOf(l);
  if (c == kNoColumn) return -1;
  return static_cast<std::ptrdiff_t>(layout_.columns[c].offset);
}

std::ptrdiff_t InfluenceCache::NearLinearOffset(int l) const {
  const std::size_t c = layout_.LineColumnOf(l);
  if (c == kNoColumn) return -1;
  if (InfluenceLayout::NearCoefficient(layout_.columns[c]) != 1) return -1;
  return static_cast<std::ptrdiff_t>(layout_.compactPos[c]);
}


void SetLocalSolveCheck(bool on) { g_localSolveCheck.store(on, std::memory_order_relaxed); }

void SetThreadedWork(std::size_t work) { g_threadedWork.store(work, std::memory_order_relaxed); }

bool WorthThreads(std::size_t work) { return work >= g_threadedWork.load(std::memory_order_relaxed); }

void DIRECTOMEGAW(const Store& store, const complex* z, int n, const EVALMASK& mask, PointEval* out) {
  if (n <= 0) return;
  const std::size_t points = static_cast<std::size_t>(n);
  std::size_t unused = 0;
  // A point a chunk: each costs a sum over the whole model.
  ForPoints(
      points, WorthThreads(kDirectWeight * points * DirectWork(store)),
      [&](std::size_t i, std::size_t&) { OMEGAW(store, z[i], mask, out[i]); }, unused, 1);
}

void CACHEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int first, const complex* z, int n,
                  const EVALMASK& mask, PointEval* out) {
  if (cache) {
    cache->Evaluate(store, site, owner, first, z, n, mask, out);
    return;
  }
  DIRECTOMEGAW(store, z, n, mask, out);
}

void GROUPEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int first, const complex* z,
                   const double* w, int m, int groups, const EVALMASK& mask, double* out, double* K) {
  if (cache)
    cache->EvaluateGroups(store, site, owner, first, z, w, m, groups, mask, out, K);
  else
    DirectGroups(store, z, w, m, groups, mask, out, K);
}

void CACHEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int index, complex z,
                  const EVALMASK& mask, PointEval& out) {
  CACHEDOMEGAW(store, cache, site, owner, index, &z, 1, mask, &out);
}

}  // namespace tovel
