#include "elements/superblocksupkeep.h"

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/index.h"
#include "base/mpi.h"
#include "base/threads.h"
#include "elements/superblocks.h"
#include "elements/superfit.h"
#include "elements/superupdates.h"

namespace tovel {

namespace {

void FitToMembers(Store& store, int number, const FitTables& t, std::vector<double>& phi) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  SuperBlockRecord& b = sb.block(number);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  double sum0 = 0.0;
  BlockSeries sums{};
  if (!b.insidecircles.empty()) {
    phi.assign(At(t.M2), 0.0);
    for (int c : b.insidecircles) AddCirclePhi(store.CIRCLEDATA(c), b, t, phi);
    FourierSums(t, phi, sum0, sums);
  }
  b.insidefits.resize(b.insidelines.size());
  for (std::size_t i = 0; i < b.insidelines.size(); ++i)
    AddLineSums(store.LINEDATA(b.insidelines[i]), store.FGTABLES, zref, b, t, b.insidefits[i], true, sum0, sums);
  b.a.fill(complex(0.0, 0.0));
  b.a[0] = complex(sum0 / t.M2, 0.0);
  for (int k = 1; k <= t.N; ++k) b.a[At(k)] = (2.0 / t.M2) * sums[At(k)];
  b.Q = 0.0;
  for (int l : b.insidelines) {
    const LineRecord& line = store.LINEDATA(l);
    if (CarriesDischarge(line)) b.Q += LineDischarge(line.coef.data(), line.order);
  }
  ParentFrame(sb, b, t.N, b.s);
  if (b.level == store.SOLVERSETTINGS.nestlevel) PackInsideCircles(store, b);
}

// Blocks a chunk of a parallel refit takes.
constexpr int kBlocksAChunk = 4;

// body(n, phi) for the blocks n = first .. last, in fixed chunks on the run's threads (each
// with a work array of its own): a block's fit writes only that block.
template <class Body>
void ForBlocks(int first, int last, const Body& body) {
  if (first > last) return;
  const std::size_t chunks = static_cast<std::size_t>((last - first) / kBlocksAChunk + 1);
  ParallelChunks(
      chunks, ThreadCount(),
      [&](std::size_t c, int) {
        std::vector<double> phi;
        const int from = first + static_cast<int>(c) * kBlocksAChunk;
        for (int n = from; n <= std::min(last, from + kBlocksAChunk - 1); ++n) body(n, phi);
      },
      [](std::size_t) { return true; });
}

// body(n, phi) for the blocks of a list, in fixed chunks, on `threads` threads.
template <class Body>
void ForListed(const std::vector<int>& blocks, int threads, const Body& body) {
  if (blocks.empty()) return;
  const std::size_t chunks = (blocks.size() - 1) / kBlocksAChunk + 1;
  ParallelChunks(
      chunks, threads,
      [&](std::size_t c, int) {
        std::vector<double> phi;
        const std::size_t from = c * kBlocksAChunk;
        for (std::size_t i = from; i < std::min(blocks.size(), from + kBlocksAChunk); ++i) body(blocks[i], phi);
      },
      [](std::size_t) { return true; });
}

// Levels above the deepest, bottom-up: the children's expansions in the block's frame plus
// its leftover members. A level's blocks take only their children's expansions.
void Propagate(Store& store, const FitTables& t) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const int L = store.SOLVERSETTINGS.nestlevel;
  for (int level = L - 1; level >= 1; --level) {
    ForBlocks(FirstBlockOfLevel(level), FirstBlockOfLevel(level + 1) - 1, [&](int n, std::vector<double>& phi) {
      SuperBlockRecord& b = sb.block(n);
      b.a.fill(complex(0.0, 0.0));
      b.Q = 0.0;
      for (int d = 1; d <= 4; ++d) {
        const SuperBlockRecord& child = sb.block(sb.lookup[At(10 * b.code + d)]);
        BlockSeries shifted;
        ParentFrame(sb, child, t.N, shifted);
        for (int m = 0; m <= t.N; ++m) b.a[At(m)] += shifted[At(m)];
        b.Q += child.Q;
      }
      double sum0 = 0.0;
      BlockSeries sums;
      LeftoverSums(store, b, t, true, phi, sum0, sums);
      b.a[0] += sum0 / t.M2;
      for (int k = 1; k <= t.N; ++k) b.a[At(k)] += (2.0 / t.M2) * sums[At(k)];
      b.Q += LeftoverDischarge(store, b);
      ParentFrame(sb, b, t.N, b.s);
    });
  }
}

// Changes waiting from which on the blocks take them on the run's threads.
constexpr std::size_t kChangesForThreads = 32;

void Put(LineRecord& line, const LineSet& set) {
  line.nfar = set.nfar;
  line.coef = set.coef;
  line.far = set.far;
}

LineSet SetOf(int nfar, const std::array<double, maxorder + 1>& coef, const std::array<complex, maxfarterms + 1>& far) {
  LineSet set;
  set.nfar = nfar;
  set.coef = coef;
  set.far = far;
  return set;
}

// The recorded changes, as LUPDATESUPER takes them one by one: each change moves the block
// its element is an inside member of at its inside level (the implicit mode) or the blocks of
// every level down to it (the explicit mode). In the implicit mode the blocks above the
// deepest that hold a changed block below them are then assembled anew, level by level from
// the deepest, which their own changes are part of; the others take their parent-frame
// expansion. A block's changes are taken in the order of the solves, blocks apart from each
// other on the threads.
void TakeChanges(Store& store) {
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const SolverSettings& set = store.SOLVERSETTINGS;
  const std::vector<SuperBlockBacklog::LineChange>& changes = sb.backlog.lines;
  const FitTables& t = FitTablesFor(sb, set);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  const std::size_t blocks = At(sb.nblocks) + 1;
  std::vector<std::vector<std::size_t>> taken(blocks);
  std::vector<unsigned char> assembled(blocks, 0);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const LineRecord& line = store.LINEDATA(changes[i].line);
    const int lambda = line.insidelevel;
    if (lambda <= 0) continue;
    if (set.implicit) {
      const int B = line.blocks[At(lambda)];
      if (!InsideMemberOf(sb, line.blocks, lambda, B)) continue;
      taken[At(B)].push_back(i);
      for (int code = sb.block(B).code / 10; code > 0; code /= 10) assembled[At(sb.lookup[At(code)])] = 1;
    } else {
      for (int level = 1; level <= lambda; ++level) {
        const int B = line.blocks[At(level)];
        if (InsideMemberOf(sb, line.blocks, lambda, B)) taken[At(B)].push_back(i);
      }
    }
  }
  std::vector<int> moved;
  for (int n = 1; n <= sb.nblocks; ++n)
    if (!taken[At(n)].empty() && !assembled[At(n)]) moved.push_back(n);
  const int threads = changes.size() >= kChangesForThreads ? ThreadCount() : 1;
  ForListed(moved, threads, [&](int n, std::vector<double>&) {
    SuperBlockRecord& b = sb.block(n);
    for (const std::size_t i : taken[At(n)]) {
      const SuperBlockBacklog::LineChange& change = changes[i];
      LineRecord line = store.LINEDATA(change.line);
      LineFit own;
      LineFit* fit = KeptFit(b, change.line, own);
      Put(line, change.before);
      TakeLine(line, store.FGTABLES, zref, b, t, *fit, -1.0);
      Put(line, change.after);
      TakeLine(line, store.FGTABLES, zref, b, t, *fit, 1.0);
    }
  });
  if (!set.implicit) return;
  for (int level = set.nestlevel; level >= 1; --level) {
    std::vector<int> framed;
    for (int n = FirstBlockOfLevel(level); n < FirstBlockOfLevel(level + 1) && n <= sb.nblocks; ++n)
      if (assembled[At(n)] || !taken[At(n)].empty()) framed.push_back(n);
    ForListed(framed, threads, [&](int n, std::vector<double>& phi) {
      if (assembled[At(n)])
        AssembleBlock(store, n, t, phi);
      else
        ParentFrame(sb, sb.block(n), t.N, sb.block(n).s);
    });
  }
}

// The backlog of one store is taken by one thread at a time.
std::mutex& BacklogMutex() {
  static std::mutex mutex;
  return mutex;
}

// Tries for the lock a reader makes before it sleeps on it.
constexpr int kSpinsBeforeSleep = 64;

// What a map made ahead depends on of its element, copied on the calling thread (the solves
// change the element's coefficients meanwhile).
struct AheadMap {
  int block = 0;
  bool leftover = false;
  std::size_t index = 0;
  int kind = 0, order = 0, nfar = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  LineConstants constants;
};

// Maps a task of the work ahead makes.
constexpr std::size_t kMapsATask = 8;
// Looks for maps to make ahead while one refit waits: the first makes them all, the next
// those whose far-term counts changed meanwhile. Each reads every element and its fits on
// the calling thread; the far-term counts of the later passes seldom change, and a map they
// leave behind is only made by the refit itself.
constexpr int kMostMapLooks = 2;

// Waits for the maps being made ahead and voids those not begun: before anything reads or
// writes the fits or the blocks' lists.
void SettleAheadMaps(const Store& store) {
  const SuperBlockBacklog& backlog = store.SUPERBLOCKDATA.backlog;
  if (backlog.mapsOpen.load(std::memory_order_acquire) == 0) return;
  backlog.mapsBatch.fetch_add(1);
  while (backlog.mapsWriting.load() != 0) std::this_thread::yield();
}

}  // namespace

void FitSuperblocks(Store& store, int selector) {
  SettleAheadMaps(store);
  if (!SuperblocksBuilt(store)) return;
  const SolverSettings& set = store.SOLVERSETTINGS;
  const int nblocks = store.SUPERBLOCKDATA.nblocks;
  if (selector < -1 || selector > nblocks) throw std::out_of_range("superblock selector outside -1..nblocks");
  const FitTables& t = FitTablesFor(store.SUPERBLOCKDATA, set);
  const auto fit = [&](int n, std::vector<double>& phi) { FitToMembers(store, n, t, phi); };
  if (selector >= 1) {
    std::vector<double> phi;
    fit(selector, phi);
    return;
  }
  if (!set.implicit) {
    ForBlocks(1, nblocks, fit);
    return;
  }
  if (selector == -1 || !set.jacobi) ForBlocks(FirstBlockOfLevel(set.nestlevel), nblocks, fit);
  if (set.nestlevel > 1) Propagate(store, t);
}

bool DefersSuperblockUpkeep(const Store& store) {
  const SolverSettings& set = store.SOLVERSETTINGS;
  return set.superblocks && !set.jacobi && ProcessCount() <= 1 && SuperblocksBuilt(store);
}

bool DeferLineChange(Store& store, int line) {
  SuperBlockBacklog& backlog = store.SUPERBLOCKDATA.backlog;
  // Expansions read since the last change (which left nothing waiting) are read between the
  // solves, by the evaluations of a solve that come from no cache: the change is better made
  // at once, on this thread, than by the first of the threads of the next evaluations.
  if (backlog.read.exchange(false, std::memory_order_relaxed)) return false;
  if (!backlog.refit) {
    if (2 * (backlog.lines.size() + 1) > static_cast<std::size_t>(std::max(store.nlines, 0))) {
      backlog.refit = true;
      backlog.lines.clear();
    } else {
      const LineRecord& e = store.LINEDATA(line);
      backlog.lines.push_back({line, SetOf(e.newnfar, e.newcoef, e.newfar), SetOf(e.nfar, e.coef, e.far)});
    }
  }
  backlog.due.store(true, std::memory_order_release);
  return true;
}

bool DeferSuperblockRefit(Store& store) {
  SuperBlockBacklog& backlog = store.SUPERBLOCKDATA.backlog;
  if (backlog.read.exchange(false, std::memory_order_relaxed)) return false;
  backlog.refit = true;
  backlog.lines.clear();
  backlog.due.store(true, std::memory_order_release);
  return true;
}

void BringSuperblocksCurrent(const Store& store) {
  const SuperBlockBacklog& backlog = store.SUPERBLOCKDATA.backlog;
  if (!backlog.read.load(std::memory_order_relaxed)) backlog.read.store(true, std::memory_order_relaxed);
  TakeSuperblockBacklog(store);
}

void TakeSuperblockBacklog(const Store& store) {
  SettleAheadMaps(store);
  const std::atomic<bool>& due = store.SUPERBLOCKDATA.backlog.due;
  if (!due.load(std::memory_order_acquire)) return;
  // The readers of a parallel loop find the backlog together; while the first takes it the
  // others spin a while rather than sleep on the lock at once, whose waking would cost them
  // more than a take of a few changes.
  std::unique_lock<std::mutex> lock(BacklogMutex(), std::try_to_lock);
  for (int spins = 0; !lock.owns_lock(); ++spins) {
    if (!due.load(std::memory_order_acquire)) return;
    if (spins < kSpinsBeforeSleep) {
      std::this_thread::yield();
      lock.try_lock();
    } else {
      lock.lock();
    }
  }
  // The expansions stand for the members' coefficients, which bringing them up to date does
  // not change: they are written through a const store as a kept result is.
  Store& s = const_cast<Store&>(store);
  SuperBlockBacklog& backlog = s.SUPERBLOCKDATA.backlog;
  if (!backlog.due.load(std::memory_order_relaxed)) return;
  if (SuperblocksBuilt(s)) {
    if (backlog.refit) {
      FitSuperblocks(s, -1);
      backlog.mapsLooks.store(0);
    } else {
      TakeChanges(s);
    }
  }
  backlog.refit = false;
  backlog.lines.clear();
  backlog.due.store(false, std::memory_order_release);
}

void DropSuperblockBacklog(Store& store) {
  SettleAheadMaps(store);
  SuperBlockBacklog& backlog = store.SUPERBLOCKDATA.backlog;
  backlog.mapsLooks.store(0);
  backlog.refit = false;
  backlog.lines.clear();
  backlog.due.store(false, std::memory_order_release);
}

bool SuperblockBacklogWaits(const Store& store) {
  return store.SUPERBLOCKDATA.backlog.due.load(std::memory_order_acquire);
}

void PremakeSuperblockMaps(Store& store) {
  if (!DefersSuperblockUpkeep(store) || !store.SUPERBLOCKDATA.backlog.refit) return;
  BackgroundWork* background = BackgroundWork::Current();
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  SuperBlockBacklog& backlog = sb.backlog;
  // One batch at a time: the fits are read here only once the last one has ended.
  if (!background || background->workers() == 0 || backlog.mapsOpen.load(std::memory_order_acquire) != 0) return;
  if (backlog.mapsLooks.fetch_add(1) >= kMostMapLooks) return;
  const SolverSettings& set = store.SOLVERSETTINGS;
  const FitTables& t = FitTablesFor(sb, set);
  const complex zref(store.FARFIELDDATA.xref, store.FARFIELDDATA.yref);
  auto maps = std::make_shared<std::vector<AheadMap>>();
  // The fits of a refit of every block: the inside lines of every block (the explicit mode)
  // or of the deepest ones, and the leftover lines of those above (the implicit mode).
  const auto look = [&](int n, bool leftover) {
    SuperBlockRecord& b = sb.block(n);
    const std::vector<int>& lines = leftover ? b.leftoverlines : b.insidelines;
    std::vector<LineFit>& fits = leftover ? b.leftoverfits : b.insidefits;
    fits.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LineRecord& line = store.LINEDATA(lines[i]);
      if (!MapWanted(line, zref, b, t, fits[i])) continue;
      maps->push_back({n, leftover, i, line.kind, line.order, line.nfar, line.x1, line.y1, line.x2, line.y2,
                       line.constants});
    }
  };
  const int deepest = set.implicit ? FirstBlockOfLevel(set.nestlevel) : 1;
  for (int n = 1; n <= sb.nblocks; ++n) {
    if (n >= deepest) look(n, false);
    else look(n, true);
  }
  if (maps->empty()) return;
  const unsigned batch = backlog.mapsBatch.load() + 1;
  backlog.mapsBatch.store(batch);
  const std::size_t tasks = (maps->size() - 1) / kMapsATask + 1;
  backlog.mapsOpen.fetch_add(static_cast<int>(tasks), std::memory_order_release);
  const std::thread::id caller = std::this_thread::get_id();
  Store* s = &store;
  const FitTables* tables = &t;
  for (std::size_t k = 0; k < tasks; ++k) {
    background->add([s, tables, zref, maps, k, batch, caller] {
      SuperBlockBacklog& b = s->SUPERBLOCKDATA.backlog;
      // The calling thread, which runs a task no worker has begun while it waits for
      // another, leaves these to the refit: they are off its path only on the workers.
      if (std::this_thread::get_id() != caller && b.mapsBatch.load() == batch) {
        b.mapsWriting.fetch_add(1);
        LineRecord shape;
        for (std::size_t m = k * kMapsATask; m < std::min(maps->size(), (k + 1) * kMapsATask); ++m) {
          if (b.mapsBatch.load() != batch) break;
          const AheadMap& a = (*maps)[m];
          shape.kind = a.kind;
          shape.order = a.order;
          shape.nfar = a.nfar;
          shape.x1 = a.x1;
          shape.y1 = a.y1;
          shape.x2 = a.x2;
          shape.y2 = a.y2;
          shape.constants = a.constants;
          SuperBlockRecord& block = s->SUPERBLOCKDATA.block(a.block);
          LineFit& fit = a.leftover ? block.leftoverfits[a.index] : block.insidefits[a.index];
          MakeLineFitAhead(shape, s->FGTABLES, zref, block, *tables, fit);
        }
        b.mapsWriting.fetch_sub(1);
      }
      b.mapsOpen.fetch_sub(1, std::memory_order_release);
    });
  }
}

}  // namespace tovel
