// The influence cache of the solve. Between passes the control points and the geometry stay
// where they are and the potential is linear in every element coefficient, so the influence
// of a coefficient at a control point is the same number in every pass. The cache keeps, per
// point a solve evaluates, one row with the influence of every coefficient of the families it
// keeps (line elements with their far fields, the wells, ellipses); an evaluation is then the
// row times the current coefficients, plus what is cheap to sum directly (the constant,
// uniform flow, the area sinks containing the point, the families not kept). Points whose
// potentials are only wanted in one weighted sum share one row, of the weighted sums of their
// influences (EvaluateGroups).
//
// Coefficients are read from the store at every evaluation, so the cache holds no values and
// needs no updates when coefficients change. Each element's column carries what its influence
// depends on (geometry, kind, order, far-term count, the reference point): an element that
// moves or changes kind has its column recomputed at the next evaluation that sees it. A row
// is found by the site that asks, the element it belongs to and the point's index; a row whose
// point has moved is rebuilt.
//
// Only what pays is kept (solver/influencecost.h): a family whose numbers cost more to fill
// once and read in every pass the solve is sure to make than to evaluate directly in every
// pass is left out of the rows and summed directly beside them (circles and ellipses of the
// usual orders; everything when the solve makes a single pass), and so is an evaluation that
// takes nothing kept. An evaluation that superblocks would take (potential only, every family
// on) goes through them, without rows, where their estimated cost is below that of the rows.
// With rows, the cache gives the direct sum of OMEGAW, also when superblocks are on (which
// only approximate it). The stream function is not kept: the imaginary part of a cached
// potential is not a number. Evaluations that ask for one element alone are summed directly.
//
// Memory: rows are added while they fit the limit, the rest is evaluated directly. The limit
// is TOVEL_CACHE_MB (megabytes; 0 turns the cache off), by default a quarter of the machine's
// memory. In a solve that allows it (AllowConstantsApart), the constant coefficients of the
// line elements lie apart in the layout (solver/influencelayout.h) while every one is zero (the
// head lines whose constants the head-line constants solve): the rows neither hold, fill nor
// read them.
// Once a line element kept takes a constant that is not zero, the layout is built anew with
// each line column's coefficients side by side, the constant first, and the rows are made again
// in it; so it stays until Reset.
//
// Threads: an evaluation of many points, and the rows a pass is about to evaluate (Prefill),
// have their columns filled and their sums taken on ThreadCount() threads. Rows are created,
// and memory is taken, on the calling thread in the order of the points, whatever the thread
// count; a worker writes only the rows of its own points. The local solves of a pass then
// find most of each row's product taken ahead on the other threads (solver/influenceahead.h).
// Each row's numbers and each point's sum are the same whoever computes them: results do not
// depend on the thread count.
//
// The parts: the layout of the rows' columns (solver/influencelayout.h), the rows and their
// filling (solver/influencefill.h), the row products (solver/rowproducts.h) and the work ahead
// of a pass (solver/influenceahead.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/largeblocks.h"
#include "base/store.h"
#include "elements/omegaw.h"
#include "solver/influenceahead.h"
#include "solver/influencefill.h"
#include "solver/influencelayout.h"
#include "solver/rowproducts.h"

namespace tovel {

// Who asks: each site keeps its own rows.
enum InfluenceSite : int {
  kSiteHeadSolve = 1,
  kSiteHeadLines,
  kSiteDischarge,
  kSiteRiver,
  kSiteWall,
  kSiteWallCheckRight,
  kSiteWallCheckLeft,
  kSiteInhomogeneity,
  kSiteInhomogeneitySides,
  kSiteCircle,
  kSiteEllipse,
  kSiteHeadLineGroups,
  kSiteSamples,
};

// The evaluation a local solve is about to ask for: the points of (site, owner) from index
// first on, under the mask.
struct ControlRequest {
  int site = 0;
  int owner = 0;
  int first = 1;
  std::vector<complex> z;
  EVALMASK mask;
};

// The default limit: a quarter of the machine's memory (1 GB where it cannot be read).
std::size_t DefaultInfluenceLimit();

// The limit the environment sets (TOVEL_CACHE_MB), else the default.
std::size_t InfluenceLimitFromEnvironment();

class InfluenceCache {
 public:
  InfluenceCache();
  ~InfluenceCache();
  InfluenceCache(const InfluenceCache&) = delete;
  InfluenceCache& operator=(const InfluenceCache&) = delete;
  struct Counters {
    std::size_t rows = 0;              // rows built
    std::size_t cached = 0;            // points evaluated from a row
    std::size_t direct = 0;            // points evaluated directly (no row fitted)
    std::size_t columns = 0;           // element columns whose influence changed
    std::size_t fills = 0;             // element columns filled in a row
    std::size_t prefilled = 0;         // rows prepared ahead of their evaluation
    std::size_t ahead = 0;             // points whose evaluation was computed ahead (JACOBI)
    std::size_t watched = 0;           // evaluations that took only the named changes afresh
    std::size_t partial = 0;           // rows whose products beyond their window were handed to workers
    std::size_t background = 0;        // requests whose products were handed to workers
    std::size_t settled = 0;           // rows whose window's settled part was handed to workers
    std::size_t unpaid = 0;            // points evaluated directly because rows would not pay
    std::size_t blocks = 0;            // large blocks taken from the system (not kept from before)
    std::size_t constants = 0;         // layouts built anew for the line columns' constants
    std::size_t forgotten = 0;         // rows forgotten when the layout was built anew
  };

  // Forgets every row and takes the limit in bytes and the passes the solve is sure to make,
  // over which what the cache keeps must pay. The memory of the rows is kept for the next
  // rows while it is within the limit: touching fresh memory costs the kernel's clearing of
  // every page, about as much as filling the rows.
  void Reset(std::size_t limit, int passes = kDefaultPasses);
  static constexpr int kDefaultPasses = 10;
  // Whether the layouts built from now on, until the next Reset, may hold the line columns'
  // constants apart (so by default). A solve whose line constants are likely to become non-zero
  // says no right after Reset: its rows are then laid out from the start as they would be once
  // the constants were taken, so that its early sums are not taken in other places (in a solve
  // that amplifies roundings, such sums move the solution by more than its own rounding).
  void AllowConstantsApart(bool allow);

  // Omega (the real part; the imaginary part is not a number) and W at the n points z for the
  // mask, with the other outputs of OMEGAW. Point i is row (site, owner, first + i).
  void Evaluate(const Store& store, int site, int owner, int first, const complex* z, int n, const EVALMASK& mask,
                PointEval* out);

  // Weighted sums of the potential over groups of m points: out[g] = sum over k of
  // w[g m + k] Re Omega(z[g m + k]) for g = 0 .. groups-1, and the conductivity at every point
  // in K (when not null). The potential alone: the mask's W is not asked for. Group g is row
  // (site, owner, first + g), which holds the weighted sum of its points' influences, so that
  // a group costs one row a pass rather than m. A row whose points or weights change is
  // rebuilt.
  void EvaluateGroups(const Store& store, int site, int owner, int first, const complex* z, const double* w, int m,
                      int groups, const EVALMASK& mask, double* out, double* K);

  // Creates the rows of the requests (in their order, as their evaluations would) and fills
  // the columns those evaluations would take from them with the coefficients of now, so that
  // the evaluations find them ready; their products are then taken ahead of them
  // (solver/influenceahead.h). A column that changes before its evaluation is filled again
  // then; a request whose points differ from the evaluation's only costs time.
  void Prefill(const Store& store, const std::vector<ControlRequest>& requests);

  // The potentials of a row an evaluation has built (null when there is none, or when the
  // layout holds the line columns' constants apart), and where line element l's coefficients
  // begin in it (-1 for none); for reading basis values of single coefficients. Valid until
  // the next evaluation.
  // Every column of the row is filled, those of elements without coefficients too.
  // A row of forced near fields holds the linear coefficient of each line element only (see
  // NearLinearOffset); one that also holds W is not given.
  const double* RowPotentials(const Store& store, int site, int owner, int index, bool forceNear);
  // The n rows first .. first + n - 1, into rows[0 .. n-1] (rows of forced near fields, or of a
  // layout without constants apart, as RowPotentials gives them).
  void RowsPotentials(const Store& store, int site, int owner, int first, int n, bool forceNear,
                      const double** rows);
  std::ptrdiff_t LineOffset(int l) const;
  // Where line element l's linear coefficient is in a row of forced near fields (-1 for an
  // element without one).
  std::ptrdiff_t NearLinearOffset(int l) const;

  // Local solves that change one line element at a time: between BeginLocalSolves and
  // EndLocalSolves the caller names with Changed(l) every line element it changes
  // (coefficients, far field, order or kind) and changes nothing else an evaluation reads.
  // An evaluation then takes afresh the coefficients of the elements named since the last
  // one instead of sweeping the whole model; the numbers are those of the sweep.
  // The calls nest: only the outermost pair begins and ends the local solves, so that the
  // solves of several strings in a row, each naming its changes, share one sweep.
  void BeginLocalSolves();
  void Changed(int line);
  void EndLocalSolves();

  // The families the rows hold: the line elements with the wells, and the ellipses (never
  // the circles, whose series cost no more to sum than to read).
  bool keepsLines() const { return layout_.keepLines; }
  bool keepsEllipses() const { return layout_.keepEllipses; }
  // The line constants the layout holds apart, which no row holds (0 when they are in place).
  std::size_t constantsApart() const { return layout_.constants(); }

  std::size_t bytes() const { return bytes_; }
  std::size_t rowsHeld() const { return rows_.size(); }
  std::size_t limit() const { return limit_; }
  const Counters& counters() const { return counters_; }

 private:
  using Row = InfluenceRow;
  using Outputs = InfluenceOutputs;

  // Brings the layout up to date for the store (built anew when its counts changed).
  void EnsureLayout(const Store& store);
  // The layout built anew: every row, the plan and the memos are forgotten.
  void BuildLayout(const Store& store);
  // Whether rows serve the evaluation of the n points of the key under the mask: something
  // kept takes part, and the superblocks, when they would take the evaluation, cost more.
  bool RowsPay(const Store& store, std::uint64_t key, const complex* z, int n, const EVALMASK& mask);
  // Whether something kept takes part in an evaluation under the mask.
  bool RowsTake(const Store& store, const EVALMASK& mask) const;
  // What RowsPay weighs through the superblocks: of the evaluations rows take, those that
  // OMEGAW would take through them.
  bool ViaSuperblocks(const Store& store, const EVALMASK& mask) const;
  // RowsPay of the requests not weighed yet that the superblocks would take, weighed on the
  // threads (each request's sum in its own order) and kept as RowsPay keeps them, the first
  // request of a key deciding.
  void WeighRequests(const Store& store, const std::vector<ControlRequest>& requests);
  // Every column (and the watched elements) checked against the store.
  void Validate(const Store& store, bool forceNear);
  // One column; false when the layout had to be built anew (every column is new then).
  bool ValidateColumn(const Store& store, std::size_t c, bool forceNear);
  // A column's coefficients or numbers changed: noted for the pass's plan, which voids the
  // sums it took ahead unless it expected the change. A column's numbers change only once no
  // sum ahead reads them.
  void Note(std::size_t c);
  // g_ for the mask within local solves: the watched coefficients brought up to date; whether
  // they were gathered anew (rather than from the named changes).
  bool GatherWatched(const Store& store, const EVALMASK& mask);
  void Gather(const Store& store, const EVALMASK& mask);
  // The coefficients of a mask into g (every entry written), with the strings it takes.
  void GatherInto(const Store& store, const EVALMASK& mask, std::vector<double>& g,
                  std::vector<unsigned char>& takes) const;
  // Per column, whether g leaves it out (all zero).
  void ZeroColumns(const std::vector<double>& g, std::vector<unsigned char>& zero) const;
  // Whether column c holds its constant apart and the store's element has one not zero.
  bool NeedsConstants(const Store& store, std::size_t c) const;
  // Builds the layout anew without constants apart, for the rest of the cache's life.
  void TakeConstants(const Store& store);
  // The coefficients of the plan's mask class as they are now.
  void GatherClass(const Store& store, std::size_t maskClass, ClassCoefficients& out);
  // The ranges where g_ is not zero.
  const std::vector<ColumnRange>& Nonzero();
  // Gathers the compact coefficients of g_ into gc_; false when g_ carries anything a compact
  // row does not hold (such points are summed directly).
  bool GatherCompact();
  int MaskId(const EVALMASK& mask);
  // What the point takes beside the row's numbers: point `point` of the row at z (the row's
  // own point for an ordinary row).
  const Outputs& OutputsFor(const Store& store, Row& row, const EVALMASK& mask, int maskId);
  const Outputs& OutputsAt(const Store& store, Row& row, complex z, int point, const EVALMASK& mask, int maskId);
  // Omega and W at point z of the row (null: directly) for the coefficients g over the ranges
  // where they are not zero.
  void Sum(const Store& store, Row* row, complex z, const EVALMASK& mask, int maskId, const unsigned char* zero,
           const double* g, const std::vector<ColumnRange>& ranges, PointEval& r, std::size_t& fills);
  // The evaluation of row i of planned request p at z: the row's products outside its window
  // from the plan (or taken here), inside it with g_.
  void SumPlanned(const Store& store, std::size_t p, std::size_t i, Row* row, complex z, const EVALMASK& mask,
                  int maskId, PointEval& r, std::size_t& fills);
  // A point's evaluation from its row's products rowPhi and rowW.
  void Finish(const Store& store, Row& row, complex z, const EVALMASK& mask, int maskId, double rowPhi, complex rowW,
              PointEval& r);
  // What a point takes beside its row's products rowPhi and rowW, added to phi and W (and the
  // area sinks' rates to rate) in OMEGAW's order: the constant and uniform flow (with the lines
  // and wells), the row's products, the families the rows leave out, the area sinks.
  void Beside(const Store& store, complex z, const EVALMASK& mask, const Outputs& o, double rowPhi, complex rowW,
              double& phi, complex& W, double& rate) const;
  // The weighted sum of a group's potentials (row null: summed directly), and its points'
  // conductivities into K when not null.
  double GroupSum(const Store& store, Row* row, const complex* z, const double* w, int m, const EVALMASK& mask,
                  int maskId, const unsigned char* zero, double* K, std::size_t& fills);
  // Prefill's short way: the last pass's plan taken again when its requests come again as they
  // were and nothing it holds has changed; false when the plan is to be made.
  bool ResumePlan(const Store& store, const std::vector<ControlRequest>& requests);
  // Under JACOBI no solve of a pass changes what another's evaluation sees: the evaluations
  // of the requests are computed ahead, on every thread, and handed out when asked for while
  // nothing they depend on has changed.
  void Memorise(const Store& store, const std::vector<ControlRequest>& requests);
  bool MemoCurrent(const Store& store) const;
  // The coefficients of the families summed beside the rows, in family and element order.
  void DirectCoefficients(const Store& store, std::vector<double>& out) const;
  struct Memo;
  bool SameCoefficients(const Memo& m) const;

  // Row values live in large blocks, never freed one by one: no allocation per row. After a
  // Reset the blocks are handed out again in their order.
  double* Allocate(std::size_t n);
  // A new row of the key at z with its potentials at phi and its column states at book (none
  // when null); extraBytes more counted against the limit.
  Row& NewRow(std::uint64_t key, complex z, double* phi, double* book, std::size_t extraBytes);
  // The row of the key, created or renewed for the point and the parts asked for (its columns
  // not filled); null when it does not fit the limit.
  Row* Locate(std::uint64_t key, complex z, bool forceNear, bool phi, bool W);
  // The group row of the key for the m points z and weights w (potential only), created or
  // renewed; null when it does not fit the limit.
  Row* LocateGroup(std::uint64_t key, const complex* z, const double* w, int m);
  // A compact row times gc_.
  double CompactPhi(const Row& row) const;

  std::size_t limit_ = 0;
  std::size_t bytes_ = 0;
  int passes_ = kDefaultPasses;
  InfluenceLayout layout_;
  std::unordered_map<std::uint64_t, bool> paying_;  // RowsPay of superblock evaluations, by key
  std::vector<LargeBlock> blocks_;
  std::vector<std::size_t> blockSizes_;       // doubles of each block
  std::size_t blocksUsed_ = 0;                // blocks handed out from since the last Reset
  std::size_t blockFree_ = 0;                 // doubles left in the last of them
  std::size_t blockTaken_ = 0;                // doubles handed out from the last of them
  std::unordered_map<std::uint64_t, Row> rows_;
  std::vector<Row*> located_;                  // the rows of the current evaluation's points
  std::vector<std::vector<int>> masks_;
  std::vector<double> g_;                      // gathered coefficients of the current evaluation
  std::vector<ColumnRange> nonzero_;           // where g_ is not zero (when nonzeroValid_)
  bool nonzeroValid_ = false;
  bool constants_ = false;                     // the layout holds no constants apart (sticky)
  std::vector<double> gc_;                     // g_ at the coefficients compact rows hold, in their order
  bool compactServes_ = false;                 // compact rows serve the current evaluation
  std::vector<unsigned char> takes_;           // per string: its lines take part in the evaluation
  // Local solves: the coefficients gathered for watchMask_ (but for no element left out), the
  // strings it takes, and the line elements changed since.
  bool watching_ = false, watchValid_ = false;
  int watchDepth_ = 0;                         // BeginLocalSolves calls not yet ended
  EVALMASK watchMask_;
  std::vector<double> watchG_;
  std::vector<unsigned char> watchTakes_, watchZero_;
  // Each whole gathering of watchG_ begins an epoch; the columns changed in it since are logged.
  std::uint64_t watchEpoch_ = 0;
  std::vector<std::size_t> watchLog_;
  std::vector<unsigned char> zero_;            // of the current evaluation's g_, per column
  // g_ and zero_ are watchG_ and watchZero_ but for column mirrorLeftOut_ (the element the last
  // evaluation within local solves left out, or none), which is zero.
  bool mirrorsWatch_ = false;
  std::size_t mirrorLeftOut_ = 0;
  std::vector<int> changed_;
  // The pass's requests and the products taken ahead of them, the columns changed since the
  // last of its evaluations, and each of its mask classes' coefficients as that one saw them.
  PassPlan plan_;
  std::vector<std::size_t> noted_;
  std::vector<std::pair<std::size_t, std::vector<double>>> classG_;
  struct Memo {
    EVALMASK mask;
    int maskId = 0;
    std::vector<complex> z;
    std::size_t base = 0;                     // the coefficients summed with: memoBase_[base]...
    std::size_t skip = kNoColumn;             // ... but those of the column left out (zero)
    std::vector<Row*> rows;
    std::vector<PointEval> out;
    std::size_t direct = 0;                   // points without a row
  };
  std::vector<Memo> memos_;
  // Coefficients of the masks without the element they leave out, one set per run of
  // requests that differ only in it.
  std::vector<std::vector<double>> memoBase_;
  std::vector<std::vector<unsigned char>> memoZero_;
  std::unordered_map<std::uint64_t, std::size_t> memoIndex_;
  std::array<double, 5> memoFar_{};           // constant, uniform flow and reference point
  std::vector<double> memoDirect_;            // the coefficients of the families beside the rows
  std::uint64_t memoGeneration_ = 0, memoEpoch_ = 0;
  Counters counters_;
};

// The least work (points times the columns of a row, or times the elements of a direct sum)
// that an evaluation puts on threads; 0 puts every evaluation of two chunks of points or more
// on threads (tests). Any value gives the same results.
inline constexpr std::size_t kDefaultThreadedWork = std::size_t{1} << 16;
void SetThreadedWork(std::size_t work);
// Whether work of this size (as above) goes on threads.
bool WorthThreads(std::size_t work);

// With the check on, every evaluation within local solves also sweeps the whole model and
// throws std::logic_error when a change was not named (tests).
void SetLocalSolveCheck(bool on);

// The local solves of a loop over line elements, for a cache that may be null.
class LocalSolves {
 public:
  explicit LocalSolves(InfluenceCache* cache) : cache_(cache) {
    if (cache_) cache_->BeginLocalSolves();
  }
  ~LocalSolves() {
    if (cache_) cache_->EndLocalSolves();
  }
  LocalSolves(const LocalSolves&) = delete;
  LocalSolves& operator=(const LocalSolves&) = delete;
  void changed(int line) const {
    if (cache_) cache_->Changed(line);
  }

 private:
  InfluenceCache* cache_;
};

// OMEGAW at the n points, on ThreadCount() threads when there are enough of them.
void DIRECTOMEGAW(const Store& store, const complex* z, int n, const EVALMASK& mask, PointEval* out);

// OMEGAW at the points through the cache when there is one, directly otherwise; point i is
// row first + i of the owner.
void CACHEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int first, const complex* z, int n,
                  const EVALMASK& mask, PointEval* out);

// One point.
void CACHEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int index, complex z,
                  const EVALMASK& mask, PointEval& out);

// The weighted sums of the potential over groups of m points (see EvaluateGroups) through the
// cache when there is one, directly otherwise; K (may be null) takes every point's conductivity.
void GROUPEDOMEGAW(const Store& store, InfluenceCache* cache, int site, int owner, int first, const complex* z,
                   const double* w, int m, int groups, const EVALMASK& mask, double* out, double* K);

}  // namespace tovel
