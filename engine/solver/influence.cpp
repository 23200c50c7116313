#include "solver/influence.h"

#include <algorithm>
#include <array>
#include <memory>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/constants.h"
#include "base/index.h"
#include "base/simd.h"
#include "base/threads.h"
#include "elements/areasink.h"
#include "elements/circle.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/lineinfluence.h"
#include "elements/lineinfluences.h"
#include "elements/linetype.h"
#include "elements/nesting.h"
#include "elements/superblocks.h"
#include "elements/uniform.h"
#include "elements/well.h"
#include "solver/influencecost.h"

namespace tovel {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMegabyte = 1024 * 1024;
// What a row costs besides its coefficients: the node of the map, the record and the output
// sets of the masks that ask at its point (rarely more than two).
constexpr std::size_t kRowOverhead = 320;
// Coefficients a block sum covers. A row product is the sum of its blocks' products in block
// order, whether a block's product is kept or taken afresh.
constexpr std::size_t kSumBlock = 256;
// The state of a block whose gathered coefficients are all zero: its product is +0 whatever
// the row holds (every partial sum starts at +0 and adds signed zeros), so the row is not read.
constexpr std::uint64_t kZeroBlock = std::numeric_limits<std::uint64_t>::max();
// Rows of up to this many blocks take every block's product in memory order before summing.
constexpr std::size_t kInOrderBlocks = 64;

bool On(int logical) { return (logical & 1) != 0; }

// How far ahead of the product the row is fetched, in bytes.
constexpr std::uintptr_t kRowAhead = 4096;

// Asks for the line kRowAhead bytes after p: a hint only, which touches nothing (past the
// row's end neither); without the compiler's hint, nothing. Always inlined: as a plain inline
// function the compiler left it out of the AVX2 compilation of the products.
TOVEL_INLINE void FetchAhead(const double* p) {
#if defined(__GNUC__)
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + kRowAhead));
#else
  (void)p;
#endif
}

// Asks for the lines of the n bytes from p: a hint only; without the compiler's hint, nothing.
inline void FetchRange(const void* p, std::size_t n) {
#if defined(__GNUC__)
  const auto* first = static_cast<const char*>(p);
  for (std::size_t offset = 0; offset < n; offset += 64) __builtin_prefetch(first + offset);
#else
  (void)p;
  (void)n;
#endif
}

// The row times the coefficients. Four partial sums, over the coefficients k with the same
// k mod 4, run side by side in the lanes of one vector and are added in one fixed order at the
// end (the remainder goes to the first): the result is the same number wherever and however
// often it is computed, and in either compilation.
TOVEL_INLINE double RowProductLanes(const double* g, const double* p, std::size_t n) {
  simd::v4d s{};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    // The row streams from memory: its lines are asked for well ahead.
    if (k % 8 == 0) FetchAhead(p + k);
    s += simd::Load(g + k) * simd::Load(p + k);
  }
  double s0 = s[0];
  for (; k < n; ++k) s0 += g[k] * p[k];
  return (s0 + s[1]) + (s[2] + s[3]);
}

TOVEL_TARGET_AVX2 double RowProductAvx2(const double* g, const double* p, std::size_t n) {
  return RowProductLanes(g, p, n);
}

double RowProductPlain(const double* g, const double* p, std::size_t n) { return RowProductLanes(g, p, n); }

double RowProduct(const double* g, const double* p, std::size_t n) {
  return simd::UseAvx2() ? RowProductAvx2(g, p, n) : RowProductPlain(g, p, n);
}

// A compact row times its coefficients, run by run: the interleaved stretch of a run in the
// four lanes, then each partial sum's own tail, each partial sum's numbers in column order.
TOVEL_INLINE double CompactProductLanes(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  double sum = 0.0;
  for (std::size_t r = 0; r < n; ++r) {
    const CompactRun& run = runs[r];
    simd::v4d s{};
    for (std::size_t k = run.begin; k < run.begin + 4 * run.together; k += 4)
      s += simd::Load(g + k) * simd::Load(p + k);
    double lanes[4] = {s[0], s[1], s[2], s[3]};
    for (std::size_t lane = 0; lane < 4; ++lane)
      for (std::size_t k = run.tail[lane]; k < run.tail[lane + 1]; ++k) lanes[lane] += g[k] * p[k];
    sum += (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
  }
  return sum;
}

TOVEL_TARGET_AVX2 double CompactProductAvx2(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  return CompactProductLanes(g, p, runs, n);
}

double CompactProductPlain(const double* g, const double* p, const CompactRun* runs, std::size_t n) {
  return CompactProductLanes(g, p, runs, n);
}

// The same for W, whose row holds (re, im) pairs: two partial sums of each part.
complex RowProductW(const double* g, const double* w, std::size_t n) {
  double re0 = 0.0, im0 = 0.0, re1 = 0.0, im1 = 0.0;
  std::size_t k = 0;
  for (; k + 2 <= n; k += 2) {
    if (k % 4 == 0) FetchAhead(w + 2 * k);
    re0 += g[k] * w[2 * k];
    im0 += g[k] * w[2 * k + 1];
    re1 += g[k + 1] * w[2 * k + 2];
    im1 += g[k + 1] * w[2 * k + 3];
  }
  for (; k < n; ++k) {
    re0 += g[k] * w[2 * k];
    im0 += g[k] * w[2 * k + 1];
  }
  return complex(re0 + re1, im0 + im1);
}

// Points handed to a worker at a time: at least kChunkPoints, and few enough that a loop has
// at most kMostChunks chunks (each chunk costs the loop a hand-over).
constexpr std::size_t kChunkPoints = 4;
constexpr std::size_t kMostChunks = 128;

std::atomic<std::size_t> g_threadedWork{kDefaultThreadedWork};
std::atomic<bool> g_localSolveCheck{false};


// body(i, fills) for i = 0 .. n-1, in chunks of points on the run's threads when
// `threaded`; the fills counted by the chunks are added to `fills` in chunk order.
template <class Body>
void ForPoints(std::size_t n, bool threaded, const Body& body, std::size_t& fills) {
  const std::size_t size = std::max(kChunkPoints, (n + kMostChunks - 1) / kMostChunks);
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

// Room for a batch's tasks, left uninitialised: a refresh makes its batch whether or not it
// fills anything (most fill nothing), and only the slots written are read.
template <typename Task, std::size_t n>
union TaskSlots {
  TaskSlots() {}
  Task task[n];
};

// The line columns a refresh fills, gathered and filled together: the influences of many
// elements at one point take the same steps.
// For a group row (`group` holding the x, y and weight of each of its `groupSize` points) each
// batch is taken at every point in turn, and the outputs get the weighted sum, in point order.
class LineFills {
 public:
  LineFills(const Store& store, complex z, int forceNear, const double* group = nullptr, int groupSize = 0)
      : store_(store), z_(z), forceNear_(forceNear), group_(group), groupSize_(groupSize) {}
  ~LineFills() { Flush(); }
  LineFills(const LineFills&) = delete;
  LineFills& operator=(const LineFills&) = delete;
  void Add(const LineInfluenceGeometry& g, double* phi, double* W) {
    tasks_.task[count_++] = LineInfluenceTask{&g, phi, W};
    if (count_ == kTasks) Flush();
  }
  void Flush() {
    if (count_ == 0) return;
    if (groupSize_ == 0)
      LINEINFLUENCES(z_, tasks_.task, count_, store_.FGTABLES, FARMOMENTS(), forceNear_);
    else
      FlushGroup();
    count_ = 0;
  }

 private:
  void FlushGroup() {
    // Group rows hold potentials only.
    TaskSlots<LineInfluenceTask, kTasks> at;
    for (std::size_t i = 0; i < count_; ++i) at.task[i] = LineInfluenceTask{tasks_.task[i].g, values_[i], nullptr};
    for (int k = 0; k < groupSize_; ++k) {
      const double* p = group_ + 3 * static_cast<std::ptrdiff_t>(k);
      LINEINFLUENCES(complex(p[0], p[1]), at.task, count_, store_.FGTABLES, FARMOMENTS(), forceNear_);
      const double w = p[2];
      for (std::size_t i = 0; i < count_; ++i) {
        double* out = tasks_.task[i].phi;
        if (!out) continue;
        const int N = tasks_.task[i].g->N;
        for (int n = 0; n <= N; ++n) out[n] = k == 0 ? w * values_[i][n] : out[n] + w * values_[i][n];
      }
    }
  }
  static constexpr std::size_t kTasks = 64;
  const Store& store_;
  complex z_;
  int forceNear_;
  const double* group_;
  int groupSize_;
  TaskSlots<LineInfluenceTask, kTasks> tasks_;
  std::size_t count_ = 0;
  double values_[kTasks][maxorder + 1];
};

// The same for the one coefficient of each line that a compact row holds.
class NearCoefficientFills {
 public:
  NearCoefficientFills(const Store& store, complex z) : store_(store), z_(z) {}
  ~NearCoefficientFills() { Flush(); }
  NearCoefficientFills(const NearCoefficientFills&) = delete;
  NearCoefficientFills& operator=(const NearCoefficientFills&) = delete;
  void Add(const LineInfluenceGeometry& g, int k, double* out) {
    tasks_.task[count_++] = LineCoefficientTask{&g, k, out};
    if (count_ == kTasks) Flush();
  }
  void Flush() {
    if (count_ > 0) LINENEARCOEFFICIENTS(z_, tasks_.task, count_, store_.FGTABLES);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kTasks = 64;
  const Store& store_;
  complex z_;
  TaskSlots<LineCoefficientTask, kTasks> tasks_;
  std::size_t count_ = 0;
};

std::uint64_t Key(int site, bool forceNear, int owner, int index) {
  return (static_cast<std::uint64_t>(site & 0xFF) << 56) | (static_cast<std::uint64_t>(forceNear ? 1 : 0) << 55) |
         (static_cast<std::uint64_t>(owner & 0x7FFFFFFF) << 24) | static_cast<std::uint64_t>(index & 0xFFFFFF);
}

complex EllipseRotation(const EllipseRecord& ellipse) {
  const double theta = ellipse.angle * pi / 180.0;
  return complex(std::cos(theta), -std::sin(theta));
}

// The counts that fix the layout: the families, each string's lines and each element's order.
void LayoutCounts(const Store& store, std::vector<int>& counts) {
  counts.clear();
  counts.push_back(store.nstrings);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    counts.push_back(string.nlines);
    for (int k = 1; k <= string.nlines; ++k) counts.push_back(string.lines[At(k)]);
  }
  counts.push_back(store.nwells);
  counts.push_back(store.ncircles);
  for (int c = 1; c <= store.ncircles; ++c) counts.push_back(store.CIRCLEDATA(c).order);
  counts.push_back(store.nellipses);
  for (int e = 1; e <= store.nellipses; ++e) counts.push_back(store.ELLIPSEDATA(e).order);
}

}  // namespace

// A thread that runs one job at a time in the background (the job may use the workers).
class AheadRunner {
 public:
  AheadRunner() : thread_([this] { Serve(); }) {}
  ~AheadRunner() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Run(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
    wake_.notify_all();
  }
  // Waits for the job; what it threw is thrown here.
  void Join() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    if (error_) {
      std::exception_ptr error = error_;
      error_ = nullptr;
      std::rethrow_exception(error);
    }
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || job_; });
      if (!job_) return;
      std::function<void()> job = std::move(job_);
      job_ = nullptr;
      lock.unlock();
      std::exception_ptr error;
      try {
        job();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      error_ = error;
      busy_ = false;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool busy_ = false, stop_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // last: the members above exist when it starts
};

InfluenceCache::InfluenceCache() = default;

InfluenceCache::~InfluenceCache() {
  try {
    JoinAhead();
  } catch (...) {
  }
}

void InfluenceCache::JoinAhead() {
  if (!aheadRunning_) return;
  aheadRunning_ = false;
  runner_->Join();
  counters_.fills += aheadFills_;
  aheadFills_ = 0;
}

void InfluenceCache::StartAhead(const Store& store, std::size_t from, std::size_t maskClass, FreshBlocks solving,
                                const std::vector<unsigned char>& base, bool phi, bool W) {
  // The group after the blocks being solved: the requests of the next fresh blocks.
  std::size_t first = ahead_.size();
  for (std::size_t r = from; r < ahead_.size() && first == ahead_.size(); ++r) {
    const AheadRequest& request = ahead_[r];
    if (request.maskClass == maskClass && request.fresh.first > solving.last && request.fresh.first <= request.fresh.last)
      first = r;
  }
  if (first == ahead_.size()) return;
  const FreshBlocks next = ahead_[first].fresh;
  std::vector<std::size_t> group;
  std::size_t rows = 0;
  for (std::size_t r = first; r < ahead_.size(); ++r) {
    const AheadRequest& request = ahead_[r];
    if (request.maskClass != maskClass || request.fresh.first != next.first || request.fresh.last != next.last) continue;
    group.push_back(r);
    rows += request.count;
  }
  std::vector<std::size_t> blocks;
  for (std::size_t b = 0; b < blockState_.size(); ++b)
    if (blockState_[b] != 0 && blockState_[b] != kZeroBlock && !solving.has(b) && !next.has(b)) blocks.push_back(b);
  if (group.empty() || blocks.empty()) return;
  if (!runner_) runner_ = std::make_unique<AheadRunner>();
  aheadFirst_ = group.front();
  aheadLast_ = group.back();
  aheadRunning_ = true;
  aheadFills_ = 0;
  counters_.background += rows;
  // The job works from copies of what the evaluations go on changing.
  runner_->Run([this, &store, group = std::move(group), blocks = std::move(blocks), g = g_, states = blockState_,
                zero = base, rows, phi, W] {
    ForPoints(
        group.size(), WorthThreads(rows * blocks.size() * kSumBlock),
        [&](std::size_t k, std::size_t& fills) {
          const AheadRequest& request = ahead_[group[k]];
          for (std::size_t i = 0; i < request.count; ++i) {
            Row& row = *aheadRows_[request.first + i];
            Refresh(store, row, zero.data(), fills, request.leftOut);
            for (const std::size_t b : blocks) {
              if (phi && row.phi) BlockPhi(g.data(), row, states.data(), b);
              if (W && row.W) BlockW(g.data(), row, states.data(), b);
            }
          }
        },
        aheadFills_);
  });
}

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

void InfluenceCache::Reset(std::size_t limit, int passes) {
  JoinAhead();
  limit_ = limit;
  passes_ = std::max(1, passes);
  bytes_ = 0;
  total_ = 0;
  lineColumns_ = 0;
  compactPos_.clear();
  compactRuns_.clear();
  keepLines_ = keepEllipses_ = true;
  directCircles_ = directEllipses_ = false;
  rowCost_ = directCost_ = 0.0;
  directElements_ = 0;
  paying_.clear();
  columns_.clear();
  changedAt_.clear();
  nearChangedAt_.clear();
  watched_.clear();
  lineColumn_.clear();
  counts_.clear();
  rows_.clear();
  masks_.clear();
  g_.clear();
  mirrorsWatch_ = false;
  wells_.clear();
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
  states_.clear();
  blockState_.clear();
  GatheredChanged();
  aheadState_.clear();
  ahead_.clear();
  aheadRows_.clear();
  previousAhead_.clear();
  previousRows_.clear();
  prefillGeneration_ = 0;
  prefillBases_.clear();
  aheadIndex_.clear();
  watchValid_ = false;
  changed_.clear();
  ++epoch_;
  ++generation_;
  logBase_ = generation_;
  changeLog_.clear();
}

bool InfluenceCache::LayoutCurrent(const Store& store) const {
  const FarFieldData& far = store.FARFIELDDATA;
  if (columns_.empty() && total_ == 0 && counts_.empty()) return false;
  if (zref_ != complex(far.xref, far.yref)) return false;
  // Counts and membership only; the orders of lines are checked by Validate.
  std::size_t p = 0;
  auto next = [&](int v) { return p < counts_.size() && counts_[p++] == v; };
  if (!next(store.nstrings)) return false;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!next(string.nlines)) return false;
    for (int k = 1; k <= string.nlines; ++k)
      if (!next(string.lines[At(k)])) return false;
  }
  if (!next(store.nwells) || !next(store.ncircles)) return false;
  for (int c = 1; c <= store.ncircles; ++c)
    if (!next(store.CIRCLEDATA(c).order)) return false;
  if (!next(store.nellipses)) return false;
  for (int e = 1; e <= store.nellipses; ++e)
    if (!next(store.ELLIPSEDATA(e).order)) return false;
  return p == counts_.size();
}

void InfluenceCache::BuildLayout(const Store& store) {
  const Counters counters = counters_;
  Reset(limit_, passes_);
  counters_ = counters;
  const FarFieldData& far = store.FARFIELDDATA;
  zref_ = complex(far.xref, far.yref);
  LayoutCounts(store, counts_);
  CollectWells(store);

  // What each family costs a point: the line elements (with the wells, which only come with
  // them) first; without them nothing is kept, since no other family pays better.
  const auto total = [](InfluenceCosts& sum, const InfluenceCosts& c) {
    sum.direct += c.direct;
    sum.fill += c.fill;
    sum.numbers += c.numbers;
  };
  InfluenceCosts lines, circles, ellipses, kept;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) total(lines, LineCosts(store.LINEDATA(string.lines[At(k)]), false, false));
  }
  if (store.nwells > 0) total(lines, WellsCosts(store, false));
  for (int c = 1; c <= store.ncircles; ++c) total(circles, CircleCosts(store.CIRCLEDATA(c), false));
  for (int e = 1; e <= store.nellipses; ++e) total(ellipses, EllipseCosts(store.ELLIPSEDATA(e), false));
  keepLines_ = lines.numbers == 0.0 || KeepPays(lines, passes_);
  // Circles are never kept: a circle's series costs about as much to sum as its numbers (two a
  // coefficient) to read from memory that the threads share, and a row takes it once per
  // number; over many passes a row of circles saves little and takes gigabytes.
  keepEllipses_ = keepLines_ && (store.nellipses == 0 || KeepPays(ellipses, passes_));
  directCircles_ = store.ncircles > 0;
  directEllipses_ = !keepEllipses_ && store.nellipses > 0;
  if (keepLines_) total(kept, lines);
  if (keepEllipses_) total(kept, ellipses);
  rowCost_ = RowCost(kept, passes_);
  if (directCircles_) {
    directCost_ += circles.direct;
    directElements_ += static_cast<std::size_t>(store.ncircles);
  }
  if (directEllipses_) {
    directCost_ += ellipses.direct;
    directElements_ += static_cast<std::size_t>(store.nellipses);
  }

  std::size_t offset = 0;
  auto add = [&](Family family, int index, int count, int string, bool encloses) {
    Column column;
    column.family = family;
    column.index = index;
    column.string = string;
    column.offset = offset;
    column.count = count;
    column.encloses = encloses;
    Signature(store, column, column.geometry, column.ints);
    if (family == kLine) column.line = LINEINFLUENCEGEOMETRY(store.LINEDATA(index), zref_);
    offset += static_cast<std::size_t>(count);
    columns_.push_back(column);
  };
  int maxline = 0;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) maxline = std::max(maxline, string.lines[At(k)]);
  }
  lineColumn_.assign(At(maxline) + 1, kNone);
  if (!keepLines_) return;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const bool closed = string.type == kInhomogeneity || string.type == kAreaOuter;
    for (int k = 1; k <= string.nlines; ++k) {
      const int l = string.lines[At(k)];
      lineColumn_[At(l)] = columns_.size();
      add(kLine, l, std::clamp(store.LINEDATA(l).order, 0, maxorder) + 1, s, closed);
    }
  }
  if (store.nwells > 0) add(kWells, 0, 1, 0, true);
  for (int c = 1; c <= store.ncircles; ++c)
    add(kCircle, c, 0, 0, true);
  for (int e = 1; e <= store.nellipses; ++e)
    add(kEllipse, e, keepEllipses_ ? 4 * (std::clamp(store.ELLIPSEDATA(e).order, 0, NmaxEllipse) + 1) : 0, 0, true);
  // Circles and ellipses left out have no column; their geometry is watched.
  const auto direct = std::stable_partition(columns_.begin(), columns_.end(),
                                            [](const Column& column) { return column.count > 0 || column.family == kLine; });
  watched_.assign(direct, columns_.end());
  columns_.erase(direct, columns_.end());
  changedAt_.assign(columns_.size(), 0);
  nearChangedAt_.assign(columns_.size(), 0);
  lineColumns_ = static_cast<std::size_t>(
      std::count_if(columns_.begin(), columns_.end(), [](const Column& column) { return column.family == kLine; }));
  total_ = offset;
  g_.assign(total_, 0.0);
  GatheredChanged();
  mirrorsWatch_ = false;
  gc_.assign(lineColumns_, 0.0);
  // A compact row holds its numbers block by block of the full row, and within a block by the
  // partial sum a full row's product would add each to (its place in the block mod 4;
  // RowProduct's remainder goes to the first), each partial sum's numbers in column order: as
  // many of each as all four have side by side, four at a time, then the rest of each partial
  // sum. The product then adds in four lanes what the full row's would.
  compactPos_.assign(lineColumns_, 0);
  compactRuns_.clear();
  std::size_t c = 0, position = 0;
  for (std::size_t from = 0; from < total_; from += kSumBlock) {
    const std::size_t n = std::min(kSumBlock, total_ - from);
    const std::size_t quads = n / 4 * 4;
    const std::size_t first = c;
    std::array<std::vector<std::size_t>, 4> lanes;
    for (; c < lineColumns_; ++c) {
      const std::size_t p = columns_[c].offset + NearCoefficient(columns_[c]);
      if (p >= from + n) break;
      const std::size_t k = p - from;
      lanes[k < quads ? k % 4 : 0].push_back(c);
    }
    if (c == first) continue;
    CompactRun run;
    run.begin = position;
    run.together = std::min(std::min(lanes[0].size(), lanes[1].size()), std::min(lanes[2].size(), lanes[3].size()));
    for (std::size_t lane = 0; lane < 4; ++lane)
      for (std::size_t k = 0; k < run.together; ++k) compactPos_[lanes[lane][k]] = position + 4 * k + lane;
    position += 4 * run.together;
    for (std::size_t lane = 0; lane < 4; ++lane) {
      run.tail[lane] = position;
      for (std::size_t k = run.together; k < lanes[lane].size(); ++k) compactPos_[lanes[lane][k]] = position++;
    }
    run.tail[4] = position;
    compactRuns_.push_back(run);
  }
}

void InfluenceCache::RefreshCompact(const Store& store, Row& row, std::size_t& fills) const {
  // The near-field influence of a coefficient does not depend on the order above it.
  NearCoefficientFills batch(store, row.z);
  const auto fill = [&](std::size_t c) {
    const Column& column = columns_[c];
    batch.Add(column.line, static_cast<int>(NearCoefficient(column)), &row.phi[compactPos_[c]]);
    ++fills;
  };
  if (!row.ready || row.checked < logBase_) {
    for (std::size_t c = 0; c < lineColumns_; ++c) fill(c);
    row.ready = true;
  } else {
    // A new far-term count leaves the near fields as they were.
    for (std::size_t k = static_cast<std::size_t>(row.checked - logBase_); k < changeLog_.size(); ++k) {
      const std::size_t c = static_cast<std::size_t>(changeLog_[k]);
      if (c < lineColumns_ && nearChangedAt_[c] > row.checked) fill(c);
    }
  }
  row.checked = generation_;
}

double InfluenceCache::CompactPhi(const Row& row) const {
  // The numbers a full row would add besides these are products with zero coefficients.
  return simd::UseAvx2() ? CompactProductAvx2(gc_.data(), row.phi, compactRuns_.data(), compactRuns_.size())
                         : CompactProductPlain(gc_.data(), row.phi, compactRuns_.data(), compactRuns_.size());
}

bool InfluenceCache::GatherCompact() {
  gc_.assign(lineColumns_, 0.0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const Column& column = columns_[c];
    const std::size_t held = c < lineColumns_ ? NearCoefficient(column) : kNone;
    for (int k = 0; k < column.count; ++k) {
      const double v = g_[column.offset + At(k)];
      if (v == 0.0) continue;
      if (static_cast<std::size_t>(k) != held) return false;
      gc_[compactPos_[c]] = v;
    }
  }
  return true;
}

void InfluenceCache::Signature(const Store& store, const Column& column, std::array<double, 8>& geometry,
                               std::array<int, 4>& ints) const {
  geometry.fill(0.0);
  ints.fill(0);
  switch (column.family) {
    case kLine: {
      const LineRecord& line = store.LINEDATA(column.index);
      geometry = {line.x1, line.y1, line.x2, line.y2, 0.0, 0.0, 0.0, 0.0};
      ints = {line.kind, line.order, line.nfar, 0};
      break;
    }
    case kWells: {
      // The wells' own record is kept in wells_; here only whether it still holds.
      bool same = wells_.size() == 4 * static_cast<std::size_t>(store.nwells);
      for (int w = 1; w <= store.nwells && same; ++w) {
        const WellRecord& well = store.WELLDATA(w);
        const double* k = &wells_[4 * At(w - 1)];
        same = k[0] == well.xw && k[1] == well.yw && k[2] == well.rw && k[3] == well.q;
      }
      geometry[0] = same ? 0.0 : 1.0;
      break;
    }
    case kCircle: {
      const CircleRecord& circle = store.CIRCLEDATA(column.index);
      geometry = {circle.xc, circle.yc, circle.rc, 0.0, 0.0, 0.0, 0.0, 0.0};
      ints = {circle.order, 0, 0, 0};
      break;
    }
    case kEllipse: {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
      geometry = {ellipse.xe, ellipse.ye, ellipse.angle, ellipse.fe, ellipse.eta0, ellipse.etar, 0.0, 0.0};
      ints = {ellipse.order, ellipse.subtype, 0, 0};
      break;
    }
  }
}

void InfluenceCache::CollectWells(const Store& store) {
  wells_.clear();
  wellTerms_.clear();
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    wells_.insert(wells_.end(), {well.xw, well.yw, well.rw, well.q});
    // What OW_WELL computes of the well alone, to the bit.
    const complex zw(well.xw, well.yw);
    const double r = well.rw < kWellMinRadius ? kWellMinRadius : well.rw;
    const double dref2 = cx::Modulus2(zw - zref);
    wellTerms_.push_back({well.xw, well.yw, r, well.q * 0.5 * (1.0 / pi), dref2 > 0.0 ? 0.5 * std::log(dref2) : 0.0});
  }
}

double InfluenceCache::WellsPotential(const Store& store, complex z) const {
  const FarFieldData& far = store.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  double p = 0.0;
  for (std::size_t i = 0; i < wellTerms_.size(); ++i) {
    const WellTerm& t = wellTerms_[i];
    const complex dz = z - complex(t.x, t.y);
    const double d2 = cx::Modulus2(dz);
    if (d2 < t.r * t.r) {
      // Within the screen: as OW_WELL takes it.
      const WellRecord& well = store.WELLDATA(static_cast<int>(i) + 1);
      complex om, unused;
      int inside = 0;
      OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, -1, 0, om, unused, inside);
      p += om.real();
      continue;
    }
    // The real part of OW_WELL's potential, with the same operations.
    p += t.factor * (0.5 * std::log(d2) - t.logref);
  }
  return p;
}

std::size_t InfluenceCache::LeftOutColumn(const EVALMASK& mask) const {
  if (mask.E < 1 || At(mask.E) >= lineColumn_.size()) return kNone;
  return lineColumn_[At(mask.E)];
}

void InfluenceCache::Validate(const Store& store, bool forceNear) {
  if (!LayoutCurrent(store)) BuildLayout(store);
  for (Column& column : columns_)
    if (!ValidateColumn(store, column, forceNear)) return;
  for (Column& column : watched_) {
    std::array<double, 8> geometry;
    std::array<int, 4> ints;
    Signature(store, column, geometry, ints);
    if (geometry == column.geometry && ints == column.ints) continue;
    JoinAhead();
    column.geometry = geometry;
    column.ints = ints;
    ++epoch_;
  }
}

bool InfluenceCache::RowsPay(const Store& store, std::uint64_t key, const complex* z, int n, const EVALMASK& mask) {
  if (total_ == 0) return false;
  const bool takes = (keepLines_ && On(mask.linesOn) && (store.nlines > 0 || store.nwells > 0)) ||
                     (keepEllipses_ && On(mask.ellipsesOn) && store.nellipses > 0);
  if (!takes) return false;
  // The evaluations that OMEGAW would take through the superblocks.
  const bool viaSuperblocks = !On(mask.wantW) && mask.stringMode == 0 && mask.circleMode == 0 && On(mask.wellsOn) &&
                              On(mask.ellipsesOn) && On(mask.circlesOn) && On(mask.linesOn) &&
                              store.SOLVERSETTINGS.superblocks && mask.singleLine == 0 && SuperblocksBuilt(store);
  if (!viaSuperblocks) return true;
  if (const auto it = paying_.find(key); it != paying_.end()) return it->second;
  // The rows of a pass are filled, and most of their products taken, ahead of the solves on
  // the threads; a sum through the superblocks waits for the solves before it. They must
  // cost less than half as much as the rows.
  double rows = 0.0, superblocks = 0.0;
  for (int i = 0; i < n; ++i) {
    rows += rowCost_ + directCost_;
    superblocks += SuperblockCost(store, z[i]);
  }
  return paying_[key] = 2.0 * superblocks >= rows;
}

bool InfluenceCache::ValidateColumn(const Store& store, Column& column, bool forceNear) {
  std::array<double, 8> geometry;
  std::array<int, 4> ints;
  if (column.family == kLine) {
    // The common case first, without building the signature.
    const LineRecord& line = store.LINEDATA(column.index);
    const auto& gc = column.geometry;
    const auto& ic = column.ints;
    if (line.x1 == gc[0] && line.y1 == gc[1] && line.x2 == gc[2] && line.y2 == gc[3] && line.kind == ic[0] &&
        line.order == ic[1] && line.nfar == ic[2])
      return true;
  }
  Signature(store, column, geometry, ints);
  if (geometry == column.geometry && ints == column.ints) return true;
  // The column changes: no background work may read it meanwhile.
  JoinAhead();
  if (column.family == kLine) {
    const int order = ints[1];
    const bool sameRest = geometry == column.geometry && ints[0] == column.ints[0] && ints[2] == column.ints[2];
    // A lower order under forced near fields reads the first coefficients of the column:
    // the near-field influence of a coefficient does not depend on the order.
    if (forceNear && order < column.ints[1] && order >= 0 && sameRest) return true;
    if (order != column.ints[1]) {
      BuildLayout(store);
      return false;
    }
  }
  if (column.family == kWells) {
    CollectWells(store);
    geometry[0] = 0.0;
  }
  const bool moved = geometry != column.geometry || column.family == kWells;
  if (column.encloses && moved) ++epoch_;
  // Only the far-term count of a line element changed: its near-field values stand.
  const bool farOnly = column.family == kLine && !moved && ints[0] == column.ints[0];
  column.geometry = geometry;
  column.ints = ints;
  if (column.family == kLine) column.line = LINEINFLUENCEGEOMETRY(store.LINEDATA(column.index), zref_);
  ++generation_;
  const std::size_t c = static_cast<std::size_t>(&column - columns_.data());
  changedAt_[c] = generation_;
  changeLog_.push_back(static_cast<int>(c));
  if (!farOnly) nearChangedAt_[c] = generation_;
  ++counters_.columns;
  return true;
}

void InfluenceCache::Refresh(const Store& store, Row& row, const unsigned char* zero, std::size_t& fills,
                             std::size_t alsoZero) const {
  const bool phi = row.phi != nullptr, W = row.W != nullptr;
  const std::size_t blocks = BlockCount();
  if (!row.ready) {
    // The column states are FillNew's to write.
    std::uninitialized_fill_n(row.sums, blocks, BlockSum{});
    row.pendingCount = 0;
    row.ready = true;
    FillNew(store, row, zero, fills, alsoZero);
    return;
  }
  // The block sums over a column whose values change are out of date.
  const auto changed = [&](const Column& column) {
    if (column.count <= 0) return;
    const std::size_t last = (column.offset + static_cast<std::size_t>(column.count) - 1) / kSumBlock;
    for (std::size_t b = column.offset / kSumBlock; b <= last && b < blocks; ++b) row.sums[b] = BlockSum{};
    row.partialPhiEpoch = row.partialWEpoch = 0;
  };
  // True when column c is current afterwards. A column may come up more than once in a
  // refresh (listed as waiting and changed, or changed more than once): one filled by this
  // refresh is marked so (`filled`) until its end.
  ColumnState filled = kFilled;
  LineFills lines(store, row.z, row.forceNear ? 1 : 0, row.group, row.groupSize);
  const auto visit = [&](std::size_t c) __attribute__((always_inline)) {
    const Column& column = columns_[c];
    const ColumnState state = StateOf(row, c);
    const std::uint64_t changedAt = row.forceNear ? nearChangedAt_[c] : changedAt_[c];
    if (state == kFilledNow || (state == kFilled && changedAt <= row.checked)) return true;
    if ((zero && zero[c]) || c == alsoZero) {
      // A column the evaluation takes nothing from (an element left out, or without
      // coefficients yet) waits until one does.
      if (state == kUnfilled) {
        for (int k = 0; k < column.count && phi; ++k) row.phi[column.offset + At(k)] = 0.0;
        for (int k = 0; k < 2 * column.count && W; ++k) row.W[2 * column.offset + At(k)] = 0.0;
        changed(column);
      }
      SetState(row, c, kOutOfDate);
      return false;
    }
    // A column never filled is in no block sum yet (the sums are made with the states).
    if (state != kUnfilled) changed(column);
    if (column.family == kLine) {
      lines.Add(column.line, phi ? row.phi + column.offset : nullptr, W ? row.W + 2 * column.offset : nullptr);
    }
    else
      FillOther(store, column, row, phi, W);
    ++fills;
    SetState(row, c, filled);
    return true;
  };
  // Since the last refresh only the columns left out of date and those changed since (when
  // few) can need filling.
  const std::uint64_t since = generation_ - row.checked;
  const auto note = [&row](int c) {
    if (row.pendingCount < kPendingSlots) row.pending[row.pendingCount] = c;
    ++row.pendingCount;
  };
  if (row.pendingCount <= kPendingSlots &&
      (row.checked == generation_ || (row.checked >= logBase_ && since <= columns_.size() / 8))) {
    // Only these columns can come up twice: the ones filled are marked until the end.
    filled = kFilledNow;
    std::array<std::int32_t, kPendingSlots> waiting;
    const std::uint32_t waited = row.pendingCount;
    std::copy(row.pending, row.pending + waited, waiting.begin());
    std::uint32_t kept = 0;
    for (std::uint32_t k = 0; k < waited; ++k) {
      const int c = row.pending[k];
      if (!visit(static_cast<std::size_t>(c))) row.pending[kept++] = c;
    }
    row.pendingCount = kept;
    const std::size_t from = static_cast<std::size_t>(row.checked - logBase_);
    if (row.checked != generation_) {
      for (std::size_t k = from; k < changeLog_.size(); ++k) {
        const int c = changeLog_[k];
        if (!visit(static_cast<std::size_t>(c)) &&
            std::find(row.pending, row.pending + std::min(row.pendingCount, kPendingSlots), c) ==
                row.pending + std::min(row.pendingCount, kPendingSlots))
          note(c);
      }
    }
    const auto settle = [&row](std::size_t c) {
      if (StateOf(row, c) == kFilledNow) SetState(row, c, kFilled);
    };
    for (std::uint32_t k = 0; k < waited; ++k) settle(static_cast<std::size_t>(waiting[k]));
    if (row.checked != generation_)
      for (std::size_t k = from; k < changeLog_.size(); ++k) settle(static_cast<std::size_t>(changeLog_[k]));
    row.checked = generation_;
    return;
  }
  row.pendingCount = 0;
  // Four columns a state byte: four filled and unchanged since the last refresh are passed
  // over at once, as visit would pass each of them.
  const std::size_t columns = columns_.size();
  const std::uint64_t* changedAt = row.forceNear ? nearChangedAt_.data() : changedAt_.data();
  const std::uint64_t checked = row.checked;
  constexpr std::uint8_t kFourFilled = kFilled | kFilled << 2 | kFilled << 4 | kFilled << 6;
  for (std::size_t c = 0; c < columns; c += 4) {
    if (c + 4 <= columns && row.state[c / 4] == kFourFilled && changedAt[c] <= checked &&
        changedAt[c + 1] <= checked && changedAt[c + 2] <= checked && changedAt[c + 3] <= checked)
      continue;
    for (std::size_t k = c; k < std::min(c + 4, columns); ++k)
      if (!visit(k)) note(static_cast<int>(k));
  }
  row.checked = generation_;
}

void InfluenceCache::FillNew(const Store& store, Row& row, const unsigned char* zero, std::size_t& fills,
                             std::size_t alsoZero) const {
  // What the full sweep of Refresh does to a row whose columns are all unfilled, without
  // looking at their states: every column is filled, but those the evaluation takes nothing
  // from, which hold zeros and wait (listed while there is room) until one does.
  const bool phi = row.phi != nullptr, W = row.W != nullptr;
  const std::size_t columns = columns_.size();
  // Every column filled (two bits each, kFilled = 2), the waiting ones marked below.
  static_assert(kFilled == 2);
  std::fill_n(row.state, (columns + 3) / 4, std::uint8_t{0xAA});
  LineFills lines(store, row.z, row.forceNear ? 1 : 0, row.group, row.groupSize);
  double* const phis = phi ? row.phi : nullptr;
  double* const Ws = W ? row.W : nullptr;
  std::size_t filled = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    const Column& column = columns_[c];
    if ((zero && zero[c]) || c == alsoZero) {
      if (phi) std::fill_n(row.phi + column.offset, std::max(column.count, 0), 0.0);
      if (W) std::fill_n(row.W + 2 * column.offset, 2 * std::max(column.count, 0), 0.0);
      SetState(row, c, kOutOfDate);
      if (row.pendingCount < kPendingSlots) row.pending[row.pendingCount] = static_cast<std::int32_t>(c);
      ++row.pendingCount;
      continue;
    }
    if (c < lineColumns_)
      lines.Add(column.line, phis ? phis + column.offset : nullptr, Ws ? Ws + 2 * column.offset : nullptr);
    else
      FillOther(store, column, row, phi, W);
    ++filled;
  }
  // The unused bits of the last byte stay as the fill left them: no column reads them.
  fills += filled;
  row.partialPhiEpoch = row.partialWEpoch = 0;
  row.checked = generation_;
}

std::size_t InfluenceCache::BookkeepingDoubles() const {
  const std::size_t bytes = BlockCount() * sizeof(BlockSum) + kPendingSlots * sizeof(std::int32_t) +
                            (columns_.size() + 3) / 4;
  return (bytes + sizeof(double) - 1) / sizeof(double);
}

void InfluenceCache::FillColumn(const Store& store, const Column& column, Row& row, bool phi, bool W) const {
  if (!phi && !W) return;
  if (column.family == kLine) {
    LINEINFLUENCE(row.z, column.line, store.FGTABLES, FARMOMENTS(), row.forceNear ? 1 : 0, phi, W,
                  phi ? row.phi + column.offset : nullptr, W ? row.W + 2 * column.offset : nullptr);
    return;
  }
  const FarFieldData& far = store.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  const std::size_t o = column.offset;
  const complex z = row.z;
  auto put = [&](std::size_t k, double p, complex w) {
    if (phi) row.phi[o + k] = p;
    if (W) {
      row.W[2 * (o + k)] = w.real();
      row.W[2 * (o + k) + 1] = w.imag();
    }
  };
  const int wantO = phi ? -1 : 0;
  const int wantW = W ? -1 : 0;
  switch (column.family) {
    case kLine:
    case kCircle:  // never kept
      break;
    case kWells: {
      if (!W) {
        put(0, WellsPotential(store, z), complex());
        break;
      }
      double p = 0.0;
      complex w;
      for (int i = 1; i <= store.nwells; ++i) {
        const WellRecord& well = store.WELLDATA(i);
        complex om, wi;
        int inside = 0;
        OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, wantO, wantW, om, wi, inside);
        p += om.real();
        w += wi;
      }
      put(0, p, w);
      break;
    }
    case kEllipse: {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
      const int n = column.count / 4 - 1;
      const complex rot = EllipseRotation(ellipse);
      const complex local = cx::Times(z - complex(ellipse.xe, ellipse.ye), rot);
      double psi = 0.0, eta = 0.0;
      GETPSIANDETA(ellipse.fe, psi, eta, local.real(), local.imag());
      const bool outside = eta >= ellipse.eta0;
      const bool inside = !outside && ellipse.subtype == kEllipseInhomogeneity;
      std::array<complex, NmaxEllipse + 1> a{};
      for (int half = 0; half < 2; ++half) {
        const bool active = half == 0 ? outside : inside;
        for (int j = 0; j <= n; ++j) {
          for (int part = 0; part < 2; ++part) {
            complex om, w;
            if (active) {
              a[At(j)] = part == 0 ? complex(1.0, 0.0) : complex(0.0, 1.0);
              if (half == 0)
                OMEGAOUTSIDE(local.real(), local.imag(), ellipse.fe, a.data(), n, om, w, wantO, wantW,
                             ellipse.subtype, ellipse.etar);
              else
                OMEGAINSIDE(local.real(), local.imag(), ellipse.fe, a.data(), n, om, w, wantO, wantW);
              a[At(j)] = complex(0.0, 0.0);
              w = cx::Times(w, rot);
            }
            put(At(2 * (n + 1) * half + 2 * j + part), om.real(), w);
          }
        }
      }
      break;
    }
  }
}

void InfluenceCache::FillOther(const Store& store, const Column& column, Row& row, bool phi, bool W) const {
  if (row.groupSize == 0) {
    FillColumn(store, column, row, phi, W);
    return;
  }
  // Each point's numbers into a row of the column alone, then their weighted sum, in point order.
  if (!phi || column.count <= 0) return;
  const std::size_t count = static_cast<std::size_t>(column.count);
  Column alone = column;
  alone.offset = 0;
  std::vector<double> values(count);
  Row at;
  at.phi = values.data();
  double* out = row.phi + column.offset;
  for (int k = 0; k < row.groupSize; ++k) {
    const double* p = row.group + 3 * static_cast<std::ptrdiff_t>(k);
    at.z = complex(p[0], p[1]);
    FillColumn(store, alone, at, true, false);
    const double w = p[2];
    for (std::size_t i = 0; i < count; ++i) out[i] = k == 0 ? w * values[i] : out[i] + w * values[i];
  }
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

InfluenceCache::Row* InfluenceCache::Locate(std::uint64_t key, complex z, bool forceNear, bool phi, bool W) {
  auto it = rows_.find(key);
  const bool compact = forceNear && phi && !W;
  if (it == rows_.end() && compact) {
    const std::size_t values = std::max<std::size_t>(lineColumns_, 1);
    if (bytes_ + kRowOverhead + values * sizeof(double) > limit_) return nullptr;
    double* p = Allocate(values);
    if (!p) return nullptr;
    bytes_ += kRowOverhead;
    it = rows_.emplace(key, Row{}).first;
    Row& row = it->second;
    row.z = z;
    row.forceNear = true;
    row.compact = true;
    row.phi = p;
    ++counters_.rows;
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
  if (it == rows_.end()) {
    const std::size_t book = BookkeepingDoubles();
    const std::size_t values = ((phi ? total_ : 0) + (W ? 2 * total_ : 0) + book) * sizeof(double);
    if (bytes_ + kRowOverhead + values > limit_) return nullptr;
    double* p = phi ? Allocate(total_) : nullptr;
    double* w = W ? Allocate(2 * total_) : nullptr;
    double* b = Allocate(book);
    if ((phi && !p) || (W && !w) || !b) return nullptr;
    bytes_ += kRowOverhead;
    it = rows_.emplace(key, Row{}).first;
    Row& row = it->second;
    row.z = z;
    row.forceNear = forceNear;
    row.phi = p;
    row.W = w;
    // The column states and block sums are cleared by the first Refresh, on the thread that
    // fills the row.
    row.sums = reinterpret_cast<BlockSum*>(b);
    row.pending = reinterpret_cast<std::int32_t*>(row.sums + BlockCount());
    row.state = reinterpret_cast<std::uint8_t*>(row.pending + kPendingSlots);
    ++counters_.rows;
  } else {
    Row& row = it->second;
    const bool moved = row.z != z;
    double* p = phi && !row.phi ? Allocate(total_) : nullptr;
    if (phi && !row.phi && !p) return nullptr;
    double* w = W && !row.W ? Allocate(2 * total_) : nullptr;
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
      row.partialPhiEpoch = row.partialWEpoch = 0;
      row.checked = 0;
    }
  }
  return &it->second;
}

void InfluenceCache::Gather(const Store& store, const EVALMASK& mask) {
  mirrorsWatch_ = false;
  GatheredChanged();
  // One sweep over the columns in layout order: every entry of g_ is written.
  const bool lines = On(mask.linesOn);
  takes_.assign(At(store.nstrings) + 1, 0);
  if (lines)
    for (int s = 1; s <= store.nstrings; ++s)
      takes_[At(s)] = TAKESPART(mask.stringMode, mask.listedStrings, mask.nListedStrings, s) ? 1 : 0;
  for (const Column& column : columns_) {
    double* g = g_.data() + column.offset;
    std::fill(g, g + column.count, 0.0);
    switch (column.family) {
      case kLine: {
        if (!lines || !takes_[At(column.string)] || column.index == mask.E) break;
        const LineRecord& line = store.LINEDATA(column.index);
        const int N = std::min(std::clamp(line.order, 0, maxorder), column.count - 1);
        for (int n = 0; n <= N; ++n) g[At(n)] = line.coef[At(n)];
        break;
      }
      case kWells:
        if (lines && On(mask.wellsOn)) g[0] = 1.0;
        break;
      case kCircle:  // never kept
        break;
      case kEllipse: {
        if (!On(mask.ellipsesOn) ||
            !TAKESPART(mask.ellipseMode, mask.listedEllipses, mask.nListedEllipses, column.index))
          break;
        const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
        const int m = column.count / 4;
        for (int j = 0; j < m; ++j) {
          g[At(2 * j)] = ellipse.outside[At(j)].real();
          g[At(2 * j + 1)] = ellipse.outside[At(j)].imag();
          g[At(2 * m + 2 * j)] = ellipse.inside[At(j)].real();
          g[At(2 * m + 2 * j + 1)] = ellipse.inside[At(j)].imag();
        }
        break;
      }
    }
  }
}

namespace {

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

}  // namespace

void InfluenceCache::ZeroColumns(std::vector<unsigned char>& zero) const {
  for (const Column& column : columns_) {
    bool none = true;
    for (int k = 0; k < column.count && none; ++k) none = g_[column.offset + At(k)] == 0.0;
    zero.push_back(none ? 1 : 0);
  }
}

int InfluenceCache::MaskId(const EVALMASK& mask) {
  // What decides containment and the area sinks a point takes: the families and the lists.
  std::vector<int> key{On(mask.linesOn), On(mask.circlesOn), On(mask.ellipsesOn), On(mask.wellsOn),
                       mask.stringMode != 0, mask.circleMode != 0, mask.ellipseMode != 0};
  auto append = [&key](const std::vector<int>& list, int count) {
    key.push_back(count);
    for (int k = 1; k <= count; ++k) key.push_back(list[At(k)]);
  };
  append(mask.listedStrings, mask.nListedStrings);
  append(mask.listedCircles, mask.nListedCircles);
  append(mask.listedEllipses, mask.nListedEllipses);
  for (std::size_t i = 0; i < masks_.size(); ++i)
    if (masks_[i] == key) return static_cast<int>(i);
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
    if (o.mask == maskId && o.point == point && o.epoch == epoch_) return o;
  Outputs o;
  o.mask = maskId;
  o.point = point;
  o.epoch = epoch_;
  o.K = store.AQUIFERDATA.conductivity;
  const NestingData& nesting = store.NESTINGDATA;
  if (On(mask.linesOn)) {
    if (On(mask.wellsOn)) {
      for (int i = 1; i <= store.nwells; ++i) {
        const WellRecord& well = store.WELLDATA(i);
        const double r = well.rw < kWellMinRadius ? kWellMinRadius : well.rw;
        if (cx::Modulus2(z - complex(well.xw, well.yw)) < r * r) o.inwell = 1;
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

void InfluenceCache::Sum(const Store& store, Row* row, complex z, const EVALMASK& mask, int maskId,
                         const unsigned char* zero, const double* g, PointEval& r, std::size_t& fills,
                         const std::uint64_t* states, FreshBlocks fresh, std::uint64_t partials) {
  if (!row || (row->compact && !compactServes_)) {
    OMEGAW(store, z, mask, r);
    return;
  }
  if (row->compact)
    RefreshCompact(store, *row, fills);
  else
    Refresh(store, *row, zero, fills);
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  const Outputs& o = OutputsFor(store, *row, mask, maskId);
  r = PointEval{};
  r.K = o.K;
  r.inwell = o.inwell;
  r.circle = o.circle;
  r.ellipse = o.ellipse;
  r.area = o.area;
  r.inhomogeneity = o.inhomogeneity;
  const double rowPhi = wantO ? (row->compact ? CompactPhi(*row) : BlockedPhi(g, *row, states, fresh, partials)) : 0.0;
  const complex rowW = wantW ? BlockedW(g, *row, states, fresh, partials) : complex();
  double phi = 0.0;
  complex W;
  Beside(store, z, mask, o, rowPhi, rowW, phi, W, r.rate);
  if (wantO) r.omega = complex(phi, std::numeric_limits<double>::quiet_NaN());
  if (wantW) r.W = W;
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
  if (directCircles_ && On(mask.circlesOn)) {
    complex o, w;
    int inside = 0;
    OMWCIRCLE(store, store.NESTINGDATA.circleorder, z, mask, o, w, inside);
    if (wantO) phi += o.real();
    if (wantW) W += w;
  }
  if (directEllipses_ && On(mask.ellipsesOn)) {
    complex o, w;
    int inside = 0, lake = 0;
    OMWELLIPS(store, store.NESTINGDATA.ellipseorder, z, mask, o, w, inside, lake);
    if (wantO) phi += o.real();
    if (wantW) W += w;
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
  if (!(watching_ && watchValid_ && !forceNear) && !LayoutCurrent(store)) BuildLayout(store);
  if (!RowsPay(store, Key(site, forceNear, owner, first), z, n, mask)) {
    JoinAhead();
    DIRECTOMEGAW(store, z, n, mask, out);
    counters_.direct += static_cast<std::size_t>(n);
    counters_.unpaid += static_cast<std::size_t>(n);
    return;
  }
  if (watching_ && !forceNear) {
    GatherWatched(store, mask);
  } else {
    Validate(store, forceNear);
    Gather(store, mask);
    zero_.clear();
    ZeroColumns(zero_);
    mirrorsWatch_ = false;
  }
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
  const unsigned char* zero = zero_.data();
  // A request of the pass finds its rows in the pass's list while its points are theirs.
  const AheadRequest* request = nullptr;
  std::size_t position = 0;
  if (!ahead_.empty() && !forceNear) {
    if (const auto it = aheadIndex_.find(Key(site, false, owner, first)); it != aheadIndex_.end()) {
      position = it->second;
      request = &ahead_[position];
    }
  }
  // Rows the background work takes are touched only once it is done; so are those of other
  // evaluations, which may fill columns it reads.
  if (aheadRunning_ && (!request || (position >= aheadFirst_ && position <= aheadLast_))) JoinAhead();
  // Rows are found or made here, in the order of the points; their columns are filled and
  // their sums taken below, on threads when there is enough to do.
  std::vector<Row*> rows(static_cast<std::size_t>(n));
  std::size_t direct = 0;
  for (int i = 0; i < n; ++i) {
    Row* listed = request && static_cast<std::size_t>(i) < request->count ? aheadRows_[request->first + At(i)] : nullptr;
    if (listed && listed->z == z[i] && !listed->forceNear && (!wantO || listed->phi) && (!wantW || listed->W))
      rows[At(i)] = listed;
    else
      rows[At(i)] = Locate(Key(site, forceNear, owner, first + i), z[i], forceNear, wantO, wantW);
    if (!rows[At(i)]) ++direct;
  }
  counters_.direct += direct;
  counters_.cached += static_cast<std::size_t>(n) - direct;
  // The block sums of the element left out are taken afresh; the others are kept.
  const FreshBlocks fresh = FreshOf(mask);
  std::size_t freshFrom = 0, freshTo = 0;
  if (const std::size_t c = LeftOutColumn(mask); c != kNone) {
    freshFrom = columns_[c].offset;
    freshTo = freshFrom + static_cast<std::size_t>(columns_[c].count);
  }
  UpdateStates(freshFrom, freshTo);
  std::uint64_t partials = 0;
  if (request && ThreadCount() > 1) {
    SumsAhead(store, position, mask, zero);
    // The partial sums stand while no block but the fresh ones changed since they were taken.
    partials = aheadEpoch_;
    for (std::size_t b = 0; b < blockState_.size() && partials != 0; ++b)
      if (!fresh.has(b) && blockState_[b] != aheadState_[b]) partials = 0;
  }
  const std::size_t points = static_cast<std::size_t>(n);
  const bool threaded = WorthThreads(points * (columns_.size() + directElements_) + direct * DirectWork(store));
  ForPoints(
      points, threaded,
      [&](std::size_t i, std::size_t& fills) {
        // The row after next and the next row's block sums are on their way while this row
        // streams.
        if (i + 2 < points && rows[i + 2]) FetchRange(rows[i + 2], sizeof(Row));
        if (i + 1 < points && rows[i + 1] && rows[i + 1]->sums) FetchSums(*rows[i + 1], blockState_.size());
        Sum(store, rows[i], z[i], mask, maskId, zero, g_.data(), out[i], fills, blockState_.data(), fresh, partials);
      },
      counters_.fills);
  // While the caller solves with these values, the next request's rows are brought in: each
  // row's record and bookkeeping, which its evaluation reads first, and, while their partial
  // sums stand, their fresh blocks, all the evaluation reads of their numbers.
  if (request && position + 1 < ahead_.size()) FetchNext(ahead_[position + 1], partials != 0);
}

void InfluenceCache::FetchNext(const AheadRequest& request, bool fresh) const {
  std::size_t from = request.fresh.first * kSumBlock;
  std::size_t to = std::min(total_, (request.fresh.last + 1) * kSumBlock);
  if (!fresh || request.fresh.first > request.fresh.last) from = to = 0;
  const bool phi = On(request.mask.wantOmega), W = On(request.mask.wantW);
  const std::size_t book = BookkeepingDoubles() * sizeof(double);
  for (std::size_t i = 0; i < request.count; ++i) {
    const Row* row = aheadRows_[request.first + i];
    if (!row) continue;
    FetchRange(row, sizeof(Row));
    if (row->sums) FetchRange(row->sums, book);
    if (from >= to) continue;
    if (phi && row->phi) FetchRange(row->phi + from, (to - from) * sizeof(double));
    if (W && row->W) FetchRange(row->W + 2 * from, 2 * (to - from) * sizeof(double));
  }
}

namespace {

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

// The same for every group of m points, into out[g]; the potential alone.
void DirectGroups(const Store& store, const complex* z, const double* w, int m, int groups, const EVALMASK& mask,
                  double* out, double* K) {
  EVALMASK potential = mask;
  potential.wantW = 0;
  for (int g = 0; g < groups; ++g) {
    const std::size_t at = static_cast<std::size_t>(g) * static_cast<std::size_t>(std::max(m, 0));
    out[g] = DirectGroup(store, z + at, w + at, m, potential, K ? K + at : nullptr);
  }
}

}  // namespace

InfluenceCache::Row* InfluenceCache::LocateGroup(std::uint64_t key, const complex* z, const double* w, int m) {
  auto it = rows_.find(key);
  if (it == rows_.end()) {
    const std::size_t book = BookkeepingDoubles();
    const std::size_t points = 3 * static_cast<std::size_t>(m);
    const std::size_t values = (total_ + book + points) * sizeof(double);
    if (bytes_ + kRowOverhead + values > limit_) return nullptr;
    double* p = Allocate(total_);
    double* b = Allocate(book);
    double* q = Allocate(points);
    if (!p || !b || !q) return nullptr;
    bytes_ += kRowOverhead;
    it = rows_.emplace(key, Row{}).first;
    Row& row = it->second;
    row.phi = p;
    row.sums = reinterpret_cast<BlockSum*>(b);
    row.pending = reinterpret_cast<std::int32_t*>(row.sums + BlockCount());
    row.state = reinterpret_cast<std::uint8_t*>(row.pending + kPendingSlots);
    row.group = q;
    row.groupSize = 0;
    ++counters_.rows;
  }
  Row& row = it->second;
  if (!row.group) return nullptr;
  bool same = row.groupSize == m;
  for (int k = 0; k < m && same; ++k) {
    const double* p = row.group + 3 * static_cast<std::ptrdiff_t>(k);
    same = p[0] == z[k].real() && p[1] == z[k].imag() && p[2] == w[k];
  }
  if (same) return &row;
  // Rows are made for one group size: a group of another size is summed directly.
  if (row.groupSize != 0 && row.groupSize != m) return nullptr;
  if (row.groupSize != 0) ++counters_.rows;
  row.groupSize = m;
  for (int k = 0; k < m; ++k) {
    double* p = row.group + 3 * static_cast<std::ptrdiff_t>(k);
    p[0] = z[k].real();
    p[1] = z[k].imag();
    p[2] = w[k];
  }
  row.z = z[0];
  row.outputs.clear();
  row.ready = false;
  row.partialPhiEpoch = row.partialWEpoch = 0;
  row.checked = 0;
  return &row;
}

double InfluenceCache::GroupSum(const Store& store, Row* row, const complex* z, const double* w, int m,
                                const EVALMASK& mask, int maskId, const unsigned char* zero, double* K,
                                std::size_t& fills) {
  if (!row) return DirectGroup(store, z, w, m, mask, K);
  Refresh(store, *row, zero, fills);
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
  return sum + BlockedPhi(g_.data(), *row, blockState_.data(), FreshBlocks{}, 0);
}

void InfluenceCache::EvaluateGroups(const Store& store, int site, int owner, int first, const complex* z,
                                    const double* w, int m, int groups, const EVALMASK& mask, double* out,
                                    double* K) {
  if (groups <= 0 || m <= 0) return;
  EVALMASK potential = mask;
  potential.wantW = 0;
  const std::size_t points = static_cast<std::size_t>(m) * static_cast<std::size_t>(groups);
  const auto direct = [&](bool unpaid) {
    JoinAhead();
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
  if (!LayoutCurrent(store)) BuildLayout(store);
  if (!RowsPay(store, Key(site, false, owner, first), z, static_cast<int>(points), potential)) {
    direct(true);
    return;
  }
  Validate(store, false);
  Gather(store, potential);
  zero_.clear();
  ZeroColumns(zero_);
  mirrorsWatch_ = false;
  compactServes_ = false;
  const int maskId = MaskId(potential);
  if (aheadRunning_) JoinAhead();
  std::vector<Row*> rows(static_cast<std::size_t>(groups));
  std::size_t missing = 0;
  for (int g = 0; g < groups; ++g) {
    const std::size_t at = static_cast<std::size_t>(g) * static_cast<std::size_t>(m);
    rows[At(g)] = LocateGroup(Key(site, false, owner, first + g), z + at, w + at, m);
    if (!rows[At(g)]) missing += static_cast<std::size_t>(m);
  }
  counters_.direct += missing;
  counters_.cached += points - missing;
  UpdateStates(0, 0);
  const unsigned char* zero = zero_.data();
  const bool threaded = WorthThreads(points * (columns_.size() + directElements_) + missing * DirectWork(store));
  ForPoints(
      static_cast<std::size_t>(groups), threaded,
      [&](std::size_t g, std::size_t& fills) {
        const std::size_t at = g * static_cast<std::size_t>(m);
        if (g + 1 < rows.size() && rows[g + 1] && rows[g + 1]->sums) FetchSums(*rows[g + 1], blockState_.size());
        out[g] = GroupSum(store, rows[g], z + at, w + at, m, potential, maskId, zero, K ? K + at : nullptr, fills);
      },
      counters_.fills);
}

InfluenceCache::FreshBlocks InfluenceCache::FreshOf(const EVALMASK& mask) const {
  FreshBlocks fresh;
  const std::size_t c = LeftOutColumn(mask);
  if (c == kNone || columns_[c].count <= 0) return fresh;
  fresh.first = columns_[c].offset / kSumBlock;
  fresh.last = (columns_[c].offset + static_cast<std::size_t>(columns_[c].count) - 1) / kSumBlock;
  return fresh;
}

void InfluenceCache::BeginLocalSolves() {
  watching_ = true;
  watchValid_ = false;
  changed_.clear();
}

void InfluenceCache::Changed(int line) {
  if (watching_ && watchValid_) changed_.push_back(line);
}

void InfluenceCache::EndLocalSolves() {
  watching_ = false;
  watchValid_ = false;
  changed_.clear();
}

void InfluenceCache::GatherWatched(const Store& store, const EVALMASK& mask) {
  bool full = !watchValid_ || !SameMask(mask, watchMask_, true);
  for (std::size_t k = 0; k < changed_.size() && !full; ++k) {
    const int l = changed_[k];
    if (l < 1 || At(l) >= lineColumn_.size() || lineColumn_[At(l)] == kNone) continue;
    if (!ValidateColumn(store, columns_[lineColumn_[At(l)]], false)) full = true;
  }
  if (full) {
    Validate(store, false);
    watchMask_ = mask;
    watchMask_.E = 0;
    Gather(store, watchMask_);
    watchG_ = g_;
    watchTakes_ = takes_;
    watchZero_.clear();
    ZeroColumns(watchZero_);
    watchValid_ = true;
  } else {
    // As Gather writes a line's entries.
    for (const int l : changed_) {
      if (l < 1 || At(l) >= lineColumn_.size() || lineColumn_[At(l)] == kNone) continue;
      const Column& column = columns_[lineColumn_[At(l)]];
      double* g = watchG_.data() + column.offset;
      std::fill(g, g + column.count, 0.0);
      if (!On(watchMask_.linesOn) || !watchTakes_[At(column.string)]) continue;
      const LineRecord& line = store.LINEDATA(column.index);
      const int N = std::min(std::clamp(line.order, 0, maxorder), column.count - 1);
      for (int n = 0; n <= N; ++n) g[At(n)] = line.coef[At(n)];
    }
    for (const int l : changed_) {
      if (l < 1 || At(l) >= lineColumn_.size() || lineColumn_[At(l)] == kNone) continue;
      const Column& column = columns_[lineColumn_[At(l)]];
      const double* g = watchG_.data() + column.offset;
      watchZero_[lineColumn_[At(l)]] = std::all_of(g, g + column.count, [](double v) { return v == 0.0; }) ? 1 : 0;
    }
    ++counters_.watched;
  }
  // g_ and zero_ become the watched ones with the element left out taken out. While they still
  // mirror the watched ones but for the last element left out, only the columns changed since
  // and that element's are copied.
  const auto copyColumn = [this](std::size_t c) {
    const Column& column = columns_[c];
    GatheredChanged(column.offset, static_cast<std::size_t>(column.count));
    std::copy(watchG_.begin() + static_cast<std::ptrdiff_t>(column.offset),
              watchG_.begin() + static_cast<std::ptrdiff_t>(column.offset + static_cast<std::size_t>(column.count)),
              g_.begin() + static_cast<std::ptrdiff_t>(column.offset));
    zero_[c] = watchZero_[c];
  };
  if (mirrorsWatch_ && !full) {
    if (mirrorLeftOut_ != kNone) copyColumn(mirrorLeftOut_);
    for (const int l : changed_)
      if (l >= 1 && At(l) < lineColumn_.size() && lineColumn_[At(l)] != kNone) copyColumn(lineColumn_[At(l)]);
  } else {
    g_ = watchG_;
    zero_ = watchZero_;
    GatheredChanged();
  }
  changed_.clear();
  mirrorLeftOut_ = LeftOutColumn(mask);
  mirrorsWatch_ = true;
  if (const std::size_t c = mirrorLeftOut_; c != kNone) {
    GatheredChanged(columns_[c].offset, static_cast<std::size_t>(columns_[c].count));
    std::fill(g_.begin() + static_cast<std::ptrdiff_t>(columns_[c].offset),
              g_.begin() + static_cast<std::ptrdiff_t>(columns_[c].offset + static_cast<std::size_t>(columns_[c].count)),
              0.0);
    zero_[c] = 1;
  }
  if (!g_localSolveCheck.load(std::memory_order_relaxed)) return;
  const std::vector<double> watched = g_;
  const std::vector<unsigned char> watchedZero = zero_;
  const std::uint64_t generation = generation_;
  Validate(store, false);
  Gather(store, mask);
  zero_.clear();
  ZeroColumns(zero_);
  if (generation_ != generation || g_.size() != watched.size() || zero_ != watchedZero ||
      std::memcmp(g_.data(), watched.data(), g_.size() * sizeof(double)) != 0)
    throw std::logic_error("an element changed within local solves was not named");
}

std::size_t InfluenceCache::BlockCount() const { return (total_ + kSumBlock - 1) / kSumBlock; }

double InfluenceCache::BlockPhi(const double* g, Row& row, const std::uint64_t* states, std::size_t b) const {
  const std::size_t from = b * kSumBlock;
  const std::uint64_t state = states ? states[b] : 0;
  if (state == kZeroBlock) return 0.0;
  BlockSum& kept = row.sums[b];
  if (state != 0 && kept.phiState == state) return kept.phi;
  const double v = RowProduct(g + from, row.phi + from, std::min(kSumBlock, total_ - from));
  if (state != 0) {
    kept.phi = v;
    kept.phiState = state;
  }
  return v;
}

complex InfluenceCache::BlockW(const double* g, Row& row, const std::uint64_t* states, std::size_t b) const {
  const std::size_t from = b * kSumBlock;
  const std::uint64_t state = states ? states[b] : 0;
  if (state == kZeroBlock) return complex(0.0, 0.0);
  BlockSum& kept = row.sums[b];
  if (state != 0 && kept.wState == state) return complex(kept.wRe, kept.wIm);
  const complex v = RowProductW(g + from, row.W + 2 * from, std::min(kSumBlock, total_ - from));
  if (state != 0) {
    kept.wRe = v.real();
    kept.wIm = v.imag();
    kept.wState = state;
  }
  return v;
}

template <class T, class Product>
T InfluenceCache::SumOthers(std::size_t blocks, FreshBlocks fresh, const Product& product) {
  T sum{};
  for (std::size_t b = 0; b < blocks; ++b)
    if (!fresh.has(b)) sum += product(b);
  return sum;
}

template <class T, class Product>
T InfluenceCache::SumInRowOrder(std::size_t blocks, FreshBlocks fresh, const T* kept, const Product& product) {
  if (!kept && blocks <= kInOrderBlocks) {
    // Every block's product in the row's own order, one stream through memory, and then the
    // sum in its own order: the other blocks', then the fresh ones'. (A complex sum adds the
    // parts apart, as the others' sum does.)
    std::array<T, kInOrderBlocks> v;
    for (std::size_t b = 0; b < blocks; ++b) v[b] = product(b);
    T sum{};
    for (std::size_t b = 0; b < blocks; ++b)
      if (!fresh.has(b)) sum += v[b];
    for (std::size_t b = fresh.first; b <= fresh.last && b < blocks; ++b) sum += v[b];
    return sum;
  }
  T sum = kept ? *kept : SumOthers<T>(blocks, fresh, product);
  for (std::size_t b = fresh.first; b <= fresh.last && b < blocks; ++b) sum += product(b);
  return sum;
}

bool InfluenceCache::PartialKept(const Row& row, std::uint64_t epoch, std::uint64_t partials, FreshBlocks fresh) {
  return partials != 0 && epoch == partials && row.partialFirst == fresh.first && row.partialLast == fresh.last;
}

double InfluenceCache::BlockedPhi(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh,
                                  std::uint64_t partials) const {
  const std::size_t blocks = BlockCount();
  FetchSums(row, blocks);
  const bool kept = PartialKept(row, row.partialPhiEpoch, partials, fresh);
  return SumInRowOrder<double>(blocks, fresh, kept ? &row.partialPhi : nullptr,
                               [&](std::size_t b) { return BlockPhi(g, row, states, b); });
}

complex InfluenceCache::BlockedW(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh,
                                 std::uint64_t partials) const {
  const std::size_t blocks = BlockCount();
  FetchSums(row, blocks);
  const bool kept = PartialKept(row, row.partialWEpoch, partials, fresh);
  const complex partial(row.partialWRe, row.partialWIm);
  return SumInRowOrder<complex>(blocks, fresh, kept ? &partial : nullptr,
                                [&](std::size_t b) { return BlockW(g, row, states, b); });
}

// Every block product reads its block sum first: the lines arrive while the first blocks stream
// in, rather than one wait a block.
void InfluenceCache::FetchSums(const Row& row, std::size_t blocks) { FetchRange(row.sums, blocks * sizeof(BlockSum)); }

double InfluenceCache::OthersPhi(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh) const {
  return SumOthers<double>(BlockCount(), fresh, [&](std::size_t b) { return BlockPhi(g, row, states, b); });
}

complex InfluenceCache::OthersW(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh) const {
  return SumOthers<complex>(BlockCount(), fresh, [&](std::size_t b) { return BlockW(g, row, states, b); });
}

void InfluenceCache::TakePartials(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh, bool phi,
                                  bool W) const {
  row.partialFirst = fresh.first;
  row.partialLast = fresh.last;
  if (phi && row.phi) {
    row.partialPhi = OthersPhi(g, row, states, fresh);
    row.partialPhiEpoch = aheadEpoch_;
  }
  if (W && row.W) {
    const complex others = OthersW(g, row, states, fresh);
    row.partialWRe = others.real();
    row.partialWIm = others.imag();
    row.partialWEpoch = aheadEpoch_;
  }
}

void InfluenceCache::GatheredChanged() { gatheredAll_ = true; }

void InfluenceCache::GatheredChanged(std::size_t offset, std::size_t count) {
  if (gatheredAll_ || count == 0) return;
  const std::size_t blocks = BlockCount();
  if (gatheredBlocks_.size() != blocks) {
    gatheredAll_ = true;
    return;
  }
  for (std::size_t b = offset / kSumBlock; b <= (offset + count - 1) / kSumBlock && b < blocks; ++b)
    gatheredBlocks_[b] = 1;
}

void InfluenceCache::UpdateStates(std::size_t freshFrom, std::size_t freshTo) {
  const std::size_t blocks = BlockCount();
  if (states_.size() != blocks) {
    states_.assign(blocks, BlockStates{});
    aheadState_.assign(blocks, 0);
    gatheredAll_ = true;
  }
  // A block whose gathered coefficients are as at the last call, and which is fresh neither now
  // nor was then, keeps the state it was given: the same contents would find the same one.
  const bool keep = !gatheredAll_ && blockState_.size() == blocks && gatheredBlocks_.size() == blocks;
  const auto overlaps = [](std::size_t from, std::size_t to, std::size_t at, std::size_t n) {
    return from < to && at < to && from < at + n;
  };
  if (!keep) blockState_.assign(blocks, 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t from = b * kSumBlock;
    const std::size_t n = std::min(kSumBlock, total_ - from);
    if (keep && !gatheredBlocks_[b] && !overlaps(statesFreshFrom_, statesFreshTo_, from, n) &&
        !overlaps(freshFrom, freshTo, from, n))
      continue;
    blockState_[b] = 0;
    const double* g = g_.data() + from;
    if (std::all_of(g, g + n, [](double v) { return v == 0.0; })) {
      blockState_[b] = kZeroBlock;
      continue;
    }
    if (overlaps(freshFrom, freshTo, from, n)) continue;
    BlockStates& known = states_[b];
    std::uint64_t state = 0;
    for (int k = 0; k < kStates && state == 0; ++k) {
      const int slot = (known.latest - k + kStates) % kStates;
      if (known.state[slot] != 0 && std::memcmp(known.content[slot].data(), g, n * sizeof(double)) == 0)
        state = known.state[slot];
    }
    if (state == 0) {
      known.latest = (known.latest + 1) % kStates;
      known.content[known.latest].assign(g, g + n);
      known.state[known.latest] = state = ++lastState_;
    }
    blockState_[b] = state;
  }
  gatheredBlocks_.assign(blocks, 0);
  gatheredAll_ = false;
  statesFreshFrom_ = freshFrom;
  statesFreshTo_ = freshTo;
}

void InfluenceCache::SumsAhead(const Store& store, std::size_t position, const EVALMASK& mask,
                               const unsigned char* zero) {
  std::vector<std::size_t> changed;
  for (std::size_t b = 0; b < blockState_.size(); ++b)
    if (blockState_[b] != 0 && blockState_[b] != aheadState_[b]) changed.push_back(b);
  if (changed.empty()) return;
  const std::size_t maskClass = ahead_[position].maskClass;
  if (!SameMask(ahead_[maskClass].mask, mask, true)) return;
  JoinAhead();
  // The rows of the requests whose element lies in the blocks of this one's are evaluated
  // next: every block sum of theirs is brought up to date and their partial sums taken, which
  // stand until their evaluations since only the fresh blocks change meanwhile. Later rows
  // wait for their turn: by then every block but theirs has changed, and a row's blocks
  // taken at once are read in one sweep.
  // Those rows take from every column this one takes from but their own element's, and from
  // this one's element once it carries coefficients.
  std::vector<unsigned char> base(zero, zero + columns_.size());
  if (const std::size_t c = LeftOutColumn(mask); c != kNone) {
    const LineRecord& line = store.LINEDATA(columns_[c].index);
    bool none = true;
    for (int k = 0; k < columns_[c].count && none; ++k) none = line.coef[At(k)] == 0.0;
    base[c] = none ? 1 : 0;
  }
  const FreshBlocks fresh = FreshOf(mask);
  std::vector<std::size_t> next;
  std::size_t rows = 0;
  for (std::size_t r = position; r < ahead_.size(); ++r) {
    const AheadRequest& request = ahead_[r];
    if (request.maskClass != maskClass || request.fresh.first != fresh.first || request.fresh.last != fresh.last)
      continue;
    next.push_back(r);
    rows += request.count;
  }
  const bool wantO = On(mask.wantOmega);
  const bool wantW = On(mask.wantW);
  const std::uint64_t* states = blockState_.data();
  ++aheadEpoch_;
  counters_.partial += rows;
  // A request (its rows) at a time.
  ForPoints(
      next.size(), WorthThreads(rows * BlockCount() * kSumBlock),
      [&](std::size_t k, std::size_t& fills) {
        const AheadRequest& request = ahead_[next[k]];
        for (std::size_t i = 0; i < request.count; ++i) {
          Row& row = *aheadRows_[request.first + i];
          // The columns of elements that now carry coefficients are filled first.
          Refresh(store, row, base.data(), fills, request.leftOut);
          TakePartials(g_.data(), row, states, fresh, wantO, wantW);
        }
      },
      counters_.fills);
  for (const std::size_t b : changed) aheadState_[b] = blockState_[b];
  StartAhead(store, position, maskClass, fresh, base, wantO, wantW);
}

void InfluenceCache::Prefill(const Store& store, const std::vector<ControlRequest>& requests) {
  JoinAhead();
  // The last pass's list: its requests mostly come again in the same order, and a request's
  // rows found there need no search (a Reset, which forgets the rows, clears it).
  previousAhead_.swap(ahead_);
  previousRows_.swap(aheadRows_);
  ahead_.clear();
  aheadRows_.clear();
  aheadIndex_.clear();
  std::fill(aheadState_.begin(), aheadState_.end(), 0);
  if (limit_ == 0 || requests.empty()) return;
  Validate(store, false);
  if (total_ == 0) return;
  std::vector<Row*> rows;
  // Of each row: its request's gathering and the element the request leaves out.
  std::vector<std::size_t> baseOf, leftOutOf;
  // Requests whose masks differ only in the line element left out share one gathering: the
  // columns of the mask without it, and that element's column taking nothing.
  const EVALMASK* gathered = nullptr;
  std::vector<std::vector<unsigned char>> bases;
  std::vector<std::size_t> classes;  // the first request of each mask class
  bool renewed = false;              // a row not taken from the last pass's list
  std::size_t points = 0;
  for (const ControlRequest& request : requests) points += request.z.size();
  rows_.reserve(rows_.size() + points);
  for (const ControlRequest& request : requests) {
    const EVALMASK& mask = request.mask;
    const bool wantO = On(mask.wantOmega);
    const bool wantW = On(mask.wantW);
    if (!Ahead(mask)) continue;
    // A request asked twice is prepared once: a row is only ever handed to one worker.
    const std::uint64_t key = Key(request.site, false, request.owner, request.first);
    if (aheadIndex_.count(key)) continue;
    if (!RowsPay(store, key, request.z.data(), static_cast<int>(request.z.size()), mask)) continue;
    if (!gathered || !SameMask(mask, *gathered, true)) {
      EVALMASK all = mask;
      all.E = 0;
      Gather(store, all);
      ZeroColumns(bases.emplace_back());
      gathered = &mask;
    }
    const AheadRequest* before =
        ahead_.size() < previousAhead_.size() && previousAhead_[ahead_.size()].key == key &&
                previousAhead_[ahead_.size()].count == request.z.size()
            ? &previousAhead_[ahead_.size()]
            : nullptr;
    AheadRequest& kept = ahead_.emplace_back();
    kept.key = key;
    kept.mask = mask;
    kept.first = aheadRows_.size();
    kept.maskClass = ahead_.size() - 1;
    for (const std::size_t c : classes)
      if (SameMask(ahead_[c].mask, mask, true)) kept.maskClass = c;
    if (kept.maskClass == ahead_.size() - 1) classes.push_back(kept.maskClass);
    kept.leftOut = LeftOutColumn(mask);
    kept.fresh = FreshOf(mask);
    aheadIndex_.emplace(key, ahead_.size() - 1);
    for (std::size_t i = 0; i < request.z.size(); ++i) {
      // A row of the last pass's list at the same point and with the parts asked for is the
      // one the search would find, unchanged.
      Row* row = before ? previousRows_[before->first + i] : nullptr;
      if (!row || row->z != request.z[i] || row->forceNear || (wantO && !row->phi) || (wantW && !row->W)) {
        row = Locate(Key(request.site, false, request.owner, request.first + static_cast<int>(i)), request.z[i],
                     false, wantO, wantW);
        renewed = true;
      }
      if (!row) continue;
      rows.push_back(row);
      baseOf.push_back(bases.size() - 1);
      leftOutOf.push_back(kept.leftOut);
      aheadRows_.push_back(row);
    }
    kept.count = aheadRows_.size() - kept.first;
  }
  counters_.prefilled += rows.size();
  // The refreshes fill nothing when every row is the last pass's, no column has changed since
  // its refreshes and the same columns take nothing: the evaluations' own refreshes suffice.
  const bool same = !renewed && generation_ == prefillGeneration_ && bases == prefillBases_ &&
                    aheadRows_.size() == previousRows_.size();
  if (!same) {
    ForPoints(
        rows.size(), true,
        [&](std::size_t i, std::size_t& fills) {
          Refresh(store, *rows[i], bases[baseOf[i]].data(), fills, leftOutOf[i]);
        },
        counters_.fills);
  }
  prefillGeneration_ = generation_;
  prefillBases_ = std::move(bases);
  if (store.SOLVERSETTINGS.jacobi) Memorise(store, requests);
}

bool InfluenceCache::SameCoefficients(const Memo& m) const {
  // Bit for bit: the gathered coefficients but those of the element left out, which are zero.
  const std::vector<double>& base = memoBase_[m.base];
  if (base.size() != g_.size()) return false;
  const auto same = [&](std::size_t from, std::size_t to) {
    return to <= from || std::memcmp(base.data() + from, g_.data() + from, (to - from) * sizeof(double)) == 0;
  };
  return same(0, m.skipFrom) && same(m.skipTo, g_.size());
}

bool InfluenceCache::MemoCurrent(const Store& store) const {
  const FarFieldData& far = store.FARFIELDDATA;
  const std::array<double, 5> now{far.constant, far.Qx0, far.Qy0, far.xref, far.yref};
  if (memoGeneration_ != generation_ || memoEpoch_ != epoch_ ||
      std::memcmp(now.data(), memoFar_.data(), sizeof now) != 0)
    return false;
  if (!directCircles_ && !directEllipses_) return true;
  std::vector<double> direct;
  DirectCoefficients(store, direct);
  return direct == memoDirect_;
}

void InfluenceCache::DirectCoefficients(const Store& store, std::vector<double>& out) const {
  out.clear();
  if (directCircles_)
    for (int c = 1; c <= store.ncircles; ++c) {
      const CircleRecord& circle = store.CIRCLEDATA(c);
      for (int j = 0; j <= std::clamp(circle.order, 0, NmaxCircle); ++j)
        out.insert(out.end(), {circle.A[At(j)].real(), circle.A[At(j)].imag()});
    }
  if (directEllipses_)
    for (int e = 1; e <= store.nellipses; ++e) {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
      for (int j = 0; j <= std::clamp(ellipse.order, 0, NmaxEllipse); ++j)
        out.insert(out.end(), {ellipse.outside[At(j)].real(), ellipse.outside[At(j)].imag(),
                               ellipse.inside[At(j)].real(), ellipse.inside[At(j)].imag()});
    }
}

void InfluenceCache::Memorise(const Store& store, const std::vector<ControlRequest>& requests) {
  JoinAhead();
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
      ZeroColumns(memoZero_.emplace_back());
      gathered = &mask;
    }
    Memo& m = memos_.emplace_back();
    memoIndex_[key] = memos_.size() - 1;
    m.mask = mask;
    m.maskId = MaskId(mask);
    m.z = request.z;
    m.base = memoBase_.size() - 1;
    if (const std::size_t c = LeftOutColumn(mask); c != kNone) {
      const Column& column = columns_[c];
      m.skipFrom = column.offset;
      m.skipTo = column.offset + static_cast<std::size_t>(column.count);
    }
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
        std::fill(g.begin() + static_cast<std::ptrdiff_t>(m.skipFrom), g.begin() + static_cast<std::ptrdiff_t>(m.skipTo),
                  0.0);
        if (m.skipTo > m.skipFrom) zero[LeftOutColumn(m.mask)] = 1;
        for (std::size_t i = 0; i < m.z.size(); ++i)
          Sum(store, m.rows[i], m.z[i], m.mask, m.maskId, zero.data(), g.data(), m.out[i], fills, nullptr,
              FreshOf(m.mask), 0);
      },
      unused);
  counters_.fills += unused;
  const FarFieldData& far = store.FARFIELDDATA;
  memoFar_ = {far.constant, far.Qx0, far.Qy0, far.xref, far.yref};
  DirectCoefficients(store, memoDirect_);
  memoGeneration_ = generation_;
  memoEpoch_ = epoch_;
}

const double* InfluenceCache::RowPotentials(const Store& store, int site, int owner, int index, bool forceNear) {
  const double* row = nullptr;
  RowsPotentials(store, site, owner, index, 1, forceNear, &row);
  return row;
}

void InfluenceCache::RowsPotentials(const Store& store, int site, int owner, int first, int n, bool forceNear,
                                    const double** rows) {
  JoinAhead();
  std::vector<Row*> found;
  for (int i = 0; i < n; ++i) {
    const auto it = rows_.find(Key(site, forceNear, owner, first + i));
    // Rows of forced near fields are read at the linear coefficients (NearLinearOffset).
    const bool usable = it != rows_.end() && it->second.phi && it->second.compact == forceNear;
    rows[i] = usable ? it->second.phi : nullptr;
    if (usable) found.push_back(&it->second);
  }
  ForPoints(
      found.size(), WorthThreads(found.size() * columns_.size()),
      [&](std::size_t i, std::size_t& fills) {
        if (found[i]->compact)
          RefreshCompact(store, *found[i], fills);
        else
          Refresh(store, *found[i], nullptr, fills);
      },
      counters_.fills);
}

std::ptrdiff_t InfluenceCache::NearLinearOffset(int l) const {
  if (l < 0 || At(l) >= lineColumn_.size() || lineColumn_[At(l)] == kNone) return -1;
  const std::size_t c = lineColumn_[At(l)];
  if (NearCoefficient(columns_[c]) != 1) return -1;
  return static_cast<std::ptrdiff_t>(compactPos_[c]);
}

std::ptrdiff_t InfluenceCache::LineOffset(int l) const {
  if (l < 0 || At(l) >= lineColumn_.size() || lineColumn_[At(l)] == kNone) return -1;
  return static_cast<std::ptrdiff_t>(columns_[lineColumn_[At(l)]].offset);
}

void SetLocalSolveCheck(bool on) { g_localSolveCheck.store(on, std::memory_order_relaxed); }

void SetThreadedWork(std::size_t work) { g_threadedWork.store(work, std::memory_order_relaxed); }

bool WorthThreads(std::size_t work) { return work >= g_threadedWork.load(std::memory_order_relaxed); }

void DIRECTOMEGAW(const Store& store, const complex* z, int n, const EVALMASK& mask, PointEval* out) {
  if (n <= 0) return;
  const std::size_t points = static_cast<std::size_t>(n);
  std::size_t unused = 0;
  ForPoints(
      points, WorthThreads(4 * points * DirectWork(store)),
      [&](std::size_t i, std::size_t&) { OMEGAW(store, z[i], mask, out[i]); }, unused);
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
