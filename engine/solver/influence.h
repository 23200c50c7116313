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
// memory.
//
// Threads: an evaluation of many points, and the rows a pass is about to evaluate (Prefill),
// have their columns filled and their sums taken on ThreadCount() threads. Rows are created,
// and memory is taken, on the calling thread in the order of the points, whatever the thread
// count; a worker writes only the rows of its own points, and each row's numbers and each
// point's sum are those of the serial loop. Results do not depend on the thread count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/largeblocks.h"
#include "base/store.h"
#include "elements/lineinfluence.h"
#include "elements/omegaw.h"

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

class AheadRunner;

// A block's numbers in a compact row: from begin, `together` numbers of each of its four
// partial sums interleaved (partial sum j's k-th at begin + 4k + j), then the rest of partial
// sum j at [tail[j], tail[j + 1]).
struct CompactRun {
  std::size_t begin = 0, together = 0;
  std::array<std::size_t, 5> tail{};
};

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
    std::size_t partial = 0;           // rows given their partial sums ahead of their evaluation
    std::size_t background = 0;        // rows whose block sums were taken in the background
    std::size_t unpaid = 0;            // points evaluated directly because rows would not pay
    std::size_t blocks = 0;            // large blocks taken from the system (not kept from before)
  };

  // Forgets every row and takes the limit in bytes and the passes the solve is sure to make,
  // over which what the cache keeps must pay. The memory of the rows is kept for the next
  // rows while it is within the limit: touching fresh memory costs the kernel's clearing of
  // every page, about as much as filling the rows.
  void Reset(std::size_t limit, int passes = kDefaultPasses);
  static constexpr int kDefaultPasses = 10;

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
  // the evaluations find them ready. A column that changes before its evaluation is filled
  // again then; a request whose points differ from the evaluation's only costs time.
  void Prefill(const Store& store, const std::vector<ControlRequest>& requests);

  // The potentials of a row an evaluation has built (null when there is none), and where
  // line element l's coefficients begin in it (-1 for none); for reading basis values of
  // single coefficients. Valid until the next evaluation.
  // Every column of the row is filled, those of elements without coefficients too.
  // A row of forced near fields holds the linear coefficient of each line element only (see
  // NearLinearOffset); one that also holds W is not given.
  const double* RowPotentials(const Store& store, int site, int owner, int index, bool forceNear);
  // The same for the n rows first .. first + n - 1, into rows[0 .. n-1].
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
  void BeginLocalSolves();
  void Changed(int line);
  void EndLocalSolves();

  // The families the rows hold: the line elements with the wells, and the ellipses (never
  // the circles, whose series cost no more to sum than to read).
  bool keepsLines() const { return keepLines_; }
  bool keepsEllipses() const { return keepEllipses_; }

  std::size_t bytes() const { return bytes_; }
  std::size_t rowsHeld() const { return rows_.size(); }
  std::size_t limit() const { return limit_; }
  const Counters& counters() const { return counters_; }

 private:
  // The wells form one column: their discharges do not change within a solve, so their
  // potential at a point is one number (recomputed when a well moves or changes its rate).
  // Circles have no column; their geometry is watched.
  enum Family : int { kLine, kWells, kCircle, kEllipse };
  struct Column {
    Family family = kLine;
    int index = 0;            // line, well, circle or ellipse number
    int string = 0;           // a line's string
    std::size_t offset = 0;   // first coefficient in a row
    int count = 0;            // real coefficients
    std::array<double, 8> geometry{};
    std::array<int, 4> ints{};
    bool encloses = false;    // bounds a region (closed strings, circles, ellipses, wells)
    LineInfluenceGeometry line;  // of a line element
  };
  struct Outputs {
    int mask = -1;
    std::uint64_t epoch = 0;
    double K = 0.0;
    int inwell = 0, circle = 0, ellipse = 0, area = 0, inhomogeneity = 0;
    std::vector<int> areas;   // area sinks whose potential the point takes
    int point = 0;            // of a group row: which of its points
  };
  // A row's product with one block of the coefficients, kept with the state of the block's
  // coefficients it was taken with (0: none).
  struct BlockSum {
    std::uint64_t phiState = 0, wState = 0;
    double phi = 0.0, wRe = 0.0, wIm = 0.0;
  };
  struct Row {
    complex z{};
    bool forceNear = false;
    // A group row (EvaluateGroups): the x, y and weight of each of its groupSize points, in the
    // arena; its numbers are the weighted sums of the points' influences. z is the first point.
    int groupSize = 0;
    double* group = nullptr;
    // A row of forced near fields without W: one number a line element (the coefficient a
    // forced evaluation takes, see NearCoefficient), column c at phi[compactPos_[c]], no
    // bookkeeping but `checked`. The evaluations that force near fields take the constant
    // parts of lines alone, so a full row would hold mostly numbers they never read.
    bool compact = false;
    double* phi = nullptr;    // Re Omega per coefficient (none when not built), in the arena
    double* W = nullptr;      // W per coefficient, (re, im) pairs
    std::vector<Outputs> outputs;
    // The bookkeeping below lives in the arena beside the values, made when the row is created
    // and cleared by its first Refresh (on the thread that fills the row): ready tells.
    bool ready = false;
    // What each column holds, two bits a column (ColumnState): nothing yet, numbers out of date
    // (or zeros), or its values as of a refresh, current while the column has not changed since
    // the row's last refresh (`checked`); within a refresh, filled by it. A line element whose
    // coefficients are all zero contributes nothing: its column is filled only once it carries
    // something, so that the far-term count its first solve sets is the one used.
    std::uint8_t* state = nullptr;
    // The columns left out of date by the last refresh, at column generation `checked`: while
    // no column has changed since, only these can need filling. More than kPendingSlots of
    // them are not listed (pendingCount above it): the next refresh looks at every column.
    std::uint64_t checked = 0;
    std::int32_t* pending = nullptr;
    std::uint32_t pendingCount = 0;
    BlockSum* sums = nullptr;  // per block of coefficients
    // The sum of the block sums but those of the blocks partialFirst..partialLast (of the
    // element an evaluation leaves out), taken by SumsAhead at its epoch (0: none).
    double partialPhi = 0.0, partialWRe = 0.0, partialWIm = 0.0;
    std::uint64_t partialPhiEpoch = 0, partialWEpoch = 0;
    std::size_t partialFirst = 0, partialLast = 0;
  };
  // The blocks over the coefficients of the element an evaluation leaves out (none when
  // first > last): their sums are taken afresh and added after the others'.
  struct FreshBlocks {
    std::size_t first = 1, last = 0;
    bool has(std::size_t b) const { return b >= first && b <= last; }
  };
  // The contents a block of the gathered coefficients had lately, each with its state number:
  // equal contents have one number, so a block sum taken with one is valid for the other.
  static constexpr int kStates = 4;
  struct BlockStates {
    std::array<std::uint64_t, kStates> state{};
    std::array<std::vector<double>, kStates> content;
    int latest = 0;
  };
  // A request of the pass, as Prefill found it: its rows are aheadRows_[first .. first+count-1].
  // Its mask's class (requests whose masks differ only in the element left out share one),
  // the column of that element and its fresh blocks.
  struct AheadRequest {
    std::uint64_t key = 0;    // of its first row
    EVALMASK mask;
    std::size_t first = 0, count = 0;
    std::size_t maskClass = 0;
    std::size_t leftOut = 0;
    FreshBlocks fresh;
  };

  enum ColumnState : std::uint8_t { kUnfilled = 0, kOutOfDate = 1, kFilled = 2, kFilledNow = 3 };
  static ColumnState StateOf(const Row& row, std::size_t c) {
    return static_cast<ColumnState>((row.state[c / 4] >> (2 * (c % 4))) & 3u);
  }
  static void SetState(Row& row, std::size_t c, ColumnState s) {
    std::uint8_t& byte = row.state[c / 4];
    byte = static_cast<std::uint8_t>((byte & ~(3u << (2 * (c % 4)))) | (static_cast<unsigned>(s) << (2 * (c % 4))));
  }
  // The columns a row lists as left out of date at most.
  static constexpr std::uint32_t kPendingSlots = 32;
  // Asks for the lines of the row's block sums.
  static void FetchSums(const Row& row, std::size_t blocks);
  // Asks for the records and bookkeeping of the request's rows, and with `fresh` for their
  // numbers in its fresh blocks.
  void FetchNext(const AheadRequest& request, bool fresh) const;
  // The first refresh of a row, whose columns are all unfilled.
  void FillNew(const Store& store, Row& row, const unsigned char* zero, std::size_t& fills, std::size_t alsoZero) const;
  // The doubles of the arena that a row's bookkeeping takes.
  std::size_t BookkeepingDoubles() const;

  bool LayoutCurrent(const Store& store) const;
  // The families kept (by their costs over passes_) and the layout of their columns.
  void BuildLayout(const Store& store);
  // Whether rows serve the evaluation of the n points of the key under the mask: something
  // kept takes part, and the superblocks, when they would take the evaluation, cost more.
  bool RowsPay(const Store& store, std::uint64_t key, const complex* z, int n, const EVALMASK& mask);

  void Signature(const Store& store, const Column& column, std::array<double, 8>& geometry,
                 std::array<int, 4>& ints) const;
  void Validate(const Store& store, bool forceNear);
  // One column; false when the layout had to be built anew (every column is new then).
  bool ValidateColumn(const Store& store, Column& column, bool forceNear);
  // g_ for the mask within local solves: the watched coefficients brought up to date.
  void GatherWatched(const Store& store, const EVALMASK& mask);
  void FillColumn(const Store& store, const Column& column, Row& row, bool phi, bool W) const;
  // The coefficient of line column c that a compact row holds: the linear one, or the
  // constant of an element of order 0.
  static std::size_t NearCoefficient(const Column& column) { return column.count >= 2 ? 1 : 0; }
  // A compact row brought up to date: every column changed since its last refresh filled.
  void RefreshCompact(const Store& store, Row& row, std::size_t& fills) const;
  // Gathers the compact coefficients of g_ into gc_; false when g_ carries anything a compact
  // row does not hold (such points are summed directly).
  bool GatherCompact();
  // A compact row times gc_, added as BlockedPhi adds a full row's products (block by block,
  // each in its four partial sums), so that both give the same number.
  double CompactPhi(const Row& row) const;
  // Fills the columns of the row that are out of date, except those the evaluation takes
  // nothing from (zero[c] nonzero; zero null: every column), counted in fills. Touches only
  // the row: workers refresh rows of their own.
  // Column alsoZero is taken as one the evaluation takes nothing from too.
  void Refresh(const Store& store, Row& row, const unsigned char* zero, std::size_t& fills,
               std::size_t alsoZero = static_cast<std::size_t>(-1)) const;
  // The row of the key, created or renewed for the point and the parts asked for (its columns
  // not filled); null when it does not fit the limit.
  Row* Locate(std::uint64_t key, complex z, bool forceNear, bool phi, bool W);
  // The group row of the key for the m points z and weights w (potential only), created or
  // renewed; null when it does not fit the limit.
  Row* LocateGroup(std::uint64_t key, const complex* z, const double* w, int m);
  // A non-line column of the row: at its point, or as the weighted sum over a group's points.
  void FillOther(const Store& store, const Column& column, Row& row, bool phi, bool W) const;
  // The weighted sum of a group's potentials (row null: summed directly), and its points'
  // conductivities into K when not null.
  double GroupSum(const Store& store, Row* row, const complex* z, const double* w, int m, const EVALMASK& mask,
                  int maskId, const unsigned char* zero, double* K, std::size_t& fills);
  void Gather(const Store& store, const EVALMASK& mask);
  // Appends, per column, whether the gathered coefficients leave it out (all zero).
  void ZeroColumns(std::vector<unsigned char>& zero) const;
  // The wells' positions, radii and rates, which their one column depends on.
  void CollectWells(const Store& store);
  // The column of the line element a mask leaves out (npos for none).
  std::size_t LeftOutColumn(const EVALMASK& mask) const;
  // Omega and W at point z of the row (null: directly) for the coefficients g.
  // The row products are taken block by block (blocks of kSumBlock coefficients, added in
  // block order). With states (one per block, 0 for a block not to be kept), a block sum
  // kept for the same state is used and a new one kept; without, every block is summed.
  // The block sums are added in block order but for the fresh blocks, which come last. A
  // row's partial sum of SumsAhead's epoch `partials` (0: none) stands for the others'.
  void Sum(const Store& store, Row* row, complex z, const EVALMASK& mask, int maskId, const unsigned char* zero,
           const double* g, PointEval& r, std::size_t& fills, const std::uint64_t* states, FreshBlocks fresh,
           std::uint64_t partials);
  // What a point takes beside its row's products rowPhi and rowW, added to phi and W (and the
  // area sinks' rates to rate) in OMEGAW's order: the constant and uniform flow (with the lines
  // and wells), the row's products, the families the rows leave out, the area sinks.
  void Beside(const Store& store, complex z, const EVALMASK& mask, const Outputs& o, double rowPhi, complex rowW,
              double& phi, complex& W, double& rate) const;
  std::size_t BlockCount() const;
  FreshBlocks FreshOf(const EVALMASK& mask) const;
  double BlockedPhi(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh,
                    std::uint64_t partials) const;
  complex BlockedW(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh,
                   std::uint64_t partials) const;
  // Block b's sum of the row, kept for its state (taken and kept when not current).
  double BlockPhi(const double* g, Row& row, const std::uint64_t* states, std::size_t b) const;
  complex BlockW(const double* g, Row& row, const std::uint64_t* states, std::size_t b) const;
  // The sum of the row's block sums but the fresh ones, in block order.
  double OthersPhi(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh) const;
  complex OthersW(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh) const;
  // Whether the row's partial sum taken at epoch stands for the others' at SumsAhead's epoch
  // partials (0: none) and these fresh blocks.
  static bool PartialKept(const Row& row, std::uint64_t epoch, std::uint64_t partials, FreshBlocks fresh);
  // The sum of a row's block products product(b) but the fresh blocks', in block order.
  template <class T, class Product>
  static T SumOthers(std::size_t blocks, FreshBlocks fresh, const Product& product);
  // A row's sum as BlockedPhi and BlockedW take it: the others' (or the partial sum kept for
  // them), then the fresh blocks'.
  template <class T, class Product>
  static T SumInRowOrder(std::size_t blocks, FreshBlocks fresh, const T* kept, const Product& product);
  // The row's sum of the kept block sums but the fresh ones, for the states (taking those not
  // kept), as BlockedPhi and BlockedW add them.
  void TakePartials(const double* g, Row& row, const std::uint64_t* states, FreshBlocks fresh, bool phi,
                    bool W) const;
  // The state numbers of the blocks of g_; blocks that overlap [freshFrom, freshTo), the
  // element an evaluation leaves out, get 0.
  void UpdateStates(std::size_t freshFrom, std::size_t freshTo);
  // Notes that g_ changed: wholly, or in count entries from offset.
  void GatheredChanged();
  void GatheredChanged(std::size_t offset, std::size_t count);
  // Under Gauss-Seidel the coefficients of a block stop changing once the pass has solved its
  // elements: when a pass's evaluation at `position` finds a block changed since the last
  // call, the requests of the elements of its own blocks (with the same mask but for the
  // element left out), which come next, have every other block's sum and their partial sums
  // taken on every thread, ahead of their evaluations.
  void SumsAhead(const Store& store, std::size_t position, const EVALMASK& mask, const unsigned char* zero);
  // While the elements of those blocks are solved, the requests of the group after them take,
  // on the threads in the background, the sums of every block but theirs and the ones being
  // solved (which no solve of the pass changes before their evaluations). JoinAhead waits for
  // that work; whatever changes columns, the layout or the rows it reads waits first.
  void StartAhead(const Store& store, std::size_t from, std::size_t maskClass, FreshBlocks solving,
                  const std::vector<unsigned char>& base, bool phi, bool W);
  void JoinAhead();
  // Under JACOBI no solve of a pass changes what another's evaluation sees: the evaluations
  // of the requests are computed ahead, on every thread, and handed out when asked for while
  // nothing they depend on has changed.
  void Memorise(const Store& store, const std::vector<ControlRequest>& requests);
  bool MemoCurrent(const Store& store) const;
  // The coefficients of the families summed beside the rows, in family and element order.
  void DirectCoefficients(const Store& store, std::vector<double>& out) const;
  struct Memo;
  bool SameCoefficients(const Memo& m) const;
  int MaskId(const EVALMASK& mask);
  // What the point takes beside the row's numbers: point `point` of the row at z (the row's
  // own point for an ordinary row).
  const Outputs& OutputsFor(const Store& store, Row& row, const EVALMASK& mask, int maskId);
  const Outputs& OutputsAt(const Store& store, Row& row, complex z, int point, const EVALMASK& mask, int maskId);

  std::size_t limit_ = 0;
  std::size_t bytes_ = 0;
  std::size_t total_ = 0;                      // real coefficients in a row
  int passes_ = kDefaultPasses;
  bool keepLines_ = true, keepEllipses_ = true;
  bool directCircles_ = false, directEllipses_ = false;  // the model has such elements left out
  double rowCost_ = 0.0;                       // a point's row per pass: its share of the fill and its product
  double directCost_ = 0.0;                    // a point's direct sums beside its row
  std::size_t directElements_ = 0;             // the elements of those sums
  std::unordered_map<std::uint64_t, bool> paying_;  // RowsPay of superblock evaluations, by key
  std::vector<Column> columns_;
  // Per column, side by side for the sweeps of Refresh: the generations of its last change and
  // of the last that changed its near-field values too (not a new far-term count alone). A
  // row's values of the column are current while its last refresh came after them.
  std::vector<std::uint64_t> changedAt_, nearChangedAt_;
  // The circles and ellipses that the rows leave out: their geometry is watched, since it
  // decides which points they contain.
  std::vector<Column> watched_;
  std::vector<std::size_t> lineColumn_;       // column of each line number (npos for none)
  std::vector<double> wells_;                 // position, radius and rate of every well
  // Of every well, what its potential at a point outside its screen takes: position, radius,
  // Q / (2 pi) and the logarithm of its distance to the reference point.
  struct WellTerm {
    double x = 0.0, y = 0.0, r = 0.0, factor = 0.0, logref = 0.0;
  };
  std::vector<WellTerm> wellTerms_;
  // The wells' potential at z (the real part of their sum in OMEGAW's order).
  double WellsPotential(const Store& store, complex z) const;
  // Row values live in large blocks, never freed one by one: no allocation per row. After a
  // Reset the blocks are handed out again in their order.
  double* Allocate(std::size_t n);
  std::vector<LargeBlock> blocks_;
  std::vector<std::size_t> blockSizes_;       // doubles of each block
  std::size_t blocksUsed_ = 0;                // blocks handed out from since the last Reset
  std::size_t blockFree_ = 0;                 // doubles left in the last of them
  std::size_t blockTaken_ = 0;                // doubles handed out from the last of them
  std::vector<int> counts_;                   // the element counts the layout was built for
  complex zref_{};
  std::uint64_t epoch_ = 1;                   // bumped when an enclosing element moves
  std::uint64_t generation_ = 1;              // bumped when any column's values change
  // The columns changed since the last Reset, one for each bump of generation_ from logBase_.
  std::uint64_t logBase_ = 1;
  std::vector<int> changeLog_;
  std::unordered_map<std::uint64_t, Row> rows_;
  std::vector<std::vector<int>> masks_;
  std::vector<double> g_;                      // gathered coefficients of the current evaluation
  std::size_t lineColumns_ = 0;                // the line columns, which come first in columns_
  std::vector<double> gc_;                     // g_ at the coefficients compact rows hold, in their order
  std::vector<std::size_t> compactPos_;        // per line column: where a compact row holds it
  std::vector<CompactRun> compactRuns_;
  bool compactServes_ = false;                 // compact rows serve the current evaluation
  std::vector<unsigned char> takes_;          // per string: its lines take part in the evaluation
  struct Memo {
    EVALMASK mask;
    int maskId = 0;
    std::vector<complex> z;
    std::size_t base = 0;                     // the coefficients summed with: memoBase_[base]...
    std::size_t skipFrom = 0, skipTo = 0;     // ... but those of the element left out (zero)
    std::vector<Row*> rows;
    std::vector<PointEval> out;
    std::size_t direct = 0;                   // points without a row
  };
  // Local solves: the coefficients gathered for watchMask_ (but for no element left out), the
  // strings it takes, and the line elements changed since.
  bool watching_ = false, watchValid_ = false;
  EVALMASK watchMask_;
  std::vector<double> watchG_;
  std::vector<unsigned char> watchTakes_, watchZero_;
  std::vector<unsigned char> zero_;            // of the current evaluation's g_, per column
  // g_ and zero_ are watchG_ and watchZero_ but for column mirrorLeftOut_ (the element the last
  // evaluation within local solves left out, or none), which is zero.
  bool mirrorsWatch_ = false;
  std::size_t mirrorLeftOut_ = 0;
  std::vector<int> changed_;
  std::vector<BlockStates> states_;
  std::vector<std::uint64_t> blockState_;     // per block, of the current evaluation's g_
  std::vector<std::uint64_t> aheadState_;     // per block, the state the last SumsAhead took
  // What changed in g_ since the last UpdateStates: everything, or the blocks marked.
  bool gatheredAll_ = true;
  std::vector<unsigned char> gatheredBlocks_;
  std::size_t statesFreshFrom_ = 0, statesFreshTo_ = 0;  // the fresh range of that call
  std::uint64_t lastState_ = 0;
  std::uint64_t aheadEpoch_ = 0;               // bumped by every SumsAhead that takes sums
  std::vector<AheadRequest> ahead_;
  std::unique_ptr<AheadRunner> runner_;
  bool aheadRunning_ = false;
  std::size_t aheadFirst_ = 0, aheadLast_ = 0;  // the requests the background work takes
  std::size_t aheadFills_ = 0;
  std::vector<Row*> aheadRows_;
  std::vector<AheadRequest> previousAhead_;   // the last Prefill's list, while its rows are kept
  std::vector<Row*> previousRows_;
  // The column generation and the gatherings' columns taking nothing of the last Prefill.
  std::uint64_t prefillGeneration_ = 0;
  std::vector<std::vector<unsigned char>> prefillBases_;
  std::unordered_map<std::uint64_t, std::size_t> aheadIndex_;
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
