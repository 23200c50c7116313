// The influence cache's work ahead of a pass's local solves. Prefill lists the evaluations the
// pass will ask for (its requests, in order, with their rows); the local solves then ask for
// them in that order, each changing only the element its request belongs to (the owner)
// before the next evaluation. The requests fall into segments of kSegmentRequests; the window
// of a segment is its own owners and those of the kAheadSegments segments before it, and the
// rest of a row's numbers lies outside it. When a segment's first evaluation comes, every
// coefficient outside the windows of the next kAheadSegments segments has its value for them:
// those before were solved in this pass, those after are not yet. So their rows' products
// outside their windows are taken then, on the workers of a BackgroundWork while the local
// solves go on, with a copy of the coefficients of then; an evaluation adds its row's product
// inside its window, with the coefficients of now. The numbers are those of the evaluation
// summing both parts itself (solver/rowproducts.h), on any number of threads.
//
// Within a window, the owners of the segments evaluated before are settled too: when segment t's
// first evaluation comes, those of the segments before t keep their values until the
// evaluations of segment t + kSettleLead. So the rows of that segment also have the part of
// their window whose owners come before segment t taken on the workers, continuing the lanes
// of their products outside the window in place order, once those are taken (the window's
// columns lie in the order of their segments: the settled part is the first of its numbers).
// The evaluation then adds only the rest of its window.
//
// A change the plan did not expect (a coefficient or a column outside the windows of the sums
// taken ahead, or of a settled owner: another solve, an element moved, a request out of order)
// voids those sums, and they are taken again from the coefficients of then.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/store.h"
#include "base/threads.h"
#include "elements/omegaw.h"
#include "solver/influencefill.h"
#include "solver/influencelayout.h"
#include "solver/rowproducts.h"

namespace tovel {

// Requests a segment holds, and segments a sum is taken ahead of its evaluation.
inline constexpr std::size_t kSegmentRequests = 4;
inline constexpr std::size_t kAheadSegments = 12;
// Segments before its evaluation that a segment's settled part is taken.
inline constexpr std::size_t kSettleLead = 1;

// A request of the pass, as Prefill found it: its rows are the plan's rows[first .. first +
// count - 1]. Requests whose masks differ only in the element they leave out share a mask
// class (the first request of the class); owner is the column of the element the request
// belongs to (kNoColumn for none).
struct PlannedRequest {
  std::uint64_t key = 0;
  EVALMASK mask;
  std::size_t first = 0, count = 0;
  std::size_t maskClass = 0;
  std::size_t leftOut = kNoColumn;
  std::size_t owner = kNoColumn;
  std::size_t segment = 0;
};

// The coefficients of a mask class (its mask without the element left out) and, per column,
// whether they are all zero. When they are a copy of the coefficients the local solves watch,
// the watch's epoch and the length of its log then, and the layout's generation: a later copy
// into the same storage takes only the columns logged since (epoch 0: no such copy).
struct ClassCoefficients {
  std::vector<double> g;
  std::vector<unsigned char> zero;
  std::uint64_t epoch = 0, generation = 0;
  std::size_t logged = 0;
};

// What an evaluation finds taken ahead for a row: the lanes of its product outside its window
// (and of the window's settled part, when taken), whether the background brought the columns
// outside the window up to date, and the numbers and columns of the window it is left to take.
struct AheadLanes {
  ProductLanes phi, W;
  bool refreshed = false;
  const std::vector<ColumnRange>* settled = nullptr;  // the settled numbers in the lanes (null: none)
  const std::vector<ColumnRange>* numbers = nullptr;
  const std::vector<ColumnRange>* columns = nullptr;
};

class PassPlan {
 public:
  PassPlan();
  ~PassPlan();
  PassPlan(const PassPlan&) = delete;
  PassPlan& operator=(const PassPlan&) = delete;

  // The pass's requests and rows, and an index of them by key.
  std::vector<PlannedRequest> requests;
  std::vector<InfluenceRow*> rows;
  std::unordered_map<std::uint64_t, std::size_t> index;
  // The last pass's, while its rows are kept: its requests mostly come again in the same order.
  std::vector<PlannedRequest> previous;
  std::vector<InfluenceRow*> previousRows;
  std::unordered_map<std::uint64_t, std::size_t> previousIndex;
  // The column generation and the classes' columns taking nothing of the last Prefill.
  std::uint64_t prefillGeneration = 0;
  std::vector<std::vector<unsigned char>> prefillBases;

  // Forgets the pass and the last one (their rows are gone).
  void Forget();
  // A new pass: the last one's requests are kept as `previous`.
  void Start();
  // The segments and windows of the requests found (the layout's columns).
  void Segment(const InfluenceLayout& layout);
  // The last pass's requests, rows, segments and windows taken again as they were (its
  // requests come again unchanged, with the same layout), ready for a new pass.
  void Resume();

  // Gathers the coefficients of a mask class as they are now.
  using Gatherer = std::function<void(std::size_t maskClass, ClassCoefficients& out)>;
  // Before the evaluation of request p: the columns changed since the last evaluation (their
  // coefficients or their numbers), and the sums that can be taken ahead now started.
  void Enter(const Store& store, const InfluenceLayout& layout, std::size_t p, const std::vector<std::size_t>& changed,
             const Gatherer& gather);
  // What was taken ahead for row i of request p (waited for); false when no sum stands (the
  // evaluation takes it itself, and its whole window).
  bool Outside(std::size_t p, std::size_t i, AheadLanes& ahead);
  // Asks for what the background wrote for the rows of request p (their lanes and marks), ahead
  // of its evaluation's reads, so that the rows' misses overlap.
  void Fetch(std::size_t p) const;
  // After the evaluation of request p: its sums are used up.
  void Done(std::size_t p);
  // The columns the tasks filled since the last call (added in any order: a count).
  std::size_t TakeFills() { return fills_.exchange(0); }
  // The numbers inside and outside segment s's window, and the columns inside it.
  const std::vector<ColumnRange>& InsideNumbers(std::size_t s) const { return window_[s].numbers; }
  const std::vector<ColumnRange>& OutsideNumbers(std::size_t s) const { return window_[s].outside; }
  const std::vector<ColumnRange>& InsideColumns(std::size_t s) const { return window_[s].columns; }
  // Whether the request is the pass's last.
  bool Last(std::size_t p) const { return p + 1 == requests.size(); }
  // Whether sums are being taken ahead.
  bool Running() const { return work_ != nullptr; }

  // Waits for every sum taken ahead; before anything a sum reads changes.
  void Join();
  // Joins and gives the workers back.
  void Stop();
  // Whether a change of column c leaves the sums taken ahead standing: the column is an owner
  // of the segment evaluated last.
  bool Expected(std::size_t c) const;
  // The sums taken ahead stand no longer (after Join).
  void Void();

  // The rows and requests whose sums were handed to workers since the last call.
  std::size_t TakeAheadRows() { return std::exchange(aheadRows_, 0); }
  std::size_t TakeAheadRequests() { return std::exchange(aheadRequests_, 0); }
  // The rows whose window's settled part was handed to workers since the last call.
  std::size_t TakeSettledRows() { return std::exchange(settledRows_, 0); }

 private:
  struct Window {
    std::vector<ColumnRange> columns, numbers, outside, outsideColumns;
    // The window split at its settled part (the owners of the segments kSettleLead and more
    // before it, the first of its columns and numbers) and the rest.
    std::vector<ColumnRange> settledColumns, settledNumbers, restColumns, restNumbers;
  };
  // The sums of one launch: the coefficients of its classes, the generation of the columns.
  struct Launch {
    std::uint64_t id = 0;
    std::uint64_t generation = 0;
    // The columns changed in the generations [logFrom, generation) (entry k for generation
    // logFrom + k + 1), from the last refresh of the oldest row launched.
    std::uint64_t logFrom = 0;
    std::vector<std::int32_t> log;
    std::vector<std::size_t> classes;
    std::vector<ClassCoefficients> coefficients;  // of each class in `classes`
    std::vector<std::size_t> tasks;               // the tasks that hold it (not yet joined)
  };
  // A launch to fill: one of the spare ones that no task or evaluation holds any more (its
  // memory warm and of the size wanted), else a new one.
  std::shared_ptr<Launch> FreshLaunch();
  void LaunchSegment(const Store& store, const InfluenceLayout& layout, std::size_t s,
                     const std::shared_ptr<const Launch>& launch);
  // The task of request p: its rows' products outside the window, with the launch's
  // coefficients (the columns outside the window filled first where the row's are out of date).
  void TakeOutside(const Store& store, const InfluenceLayout& layout, std::size_t p, const Launch& launch);
  // The task of segment s's settled part, with the launch's coefficients: the products there
  // of its rows whose columns there are current, added to their lanes outside.
  void TakeSettled(const InfluenceLayout& layout, std::size_t s, const Launch& launch);
  // Hands segment s's settled part to the workers when the sums outside its window stand and
  // are done.
  void LaunchSettled(const InfluenceLayout& layout, std::size_t s, const std::shared_ptr<const Launch>& launch);
  // Whether column c is within the window of segment s.
  bool Inside(std::size_t c, std::size_t s) const {
    const std::size_t o = c < ownerSegment_.size() ? ownerSegment_[c] : kNoColumn;
    return o != kNoColumn && o <= s && o + kAheadSegments >= s;
  }

  // The state of a pass, made anew for each.
  void StartPass();

  std::vector<Window> window_, previousWindow_;
  std::vector<std::size_t> ownerSegment_;  // per column: the segment of the request it belongs to
  // The work the sums are taken on: the thread's own when there is one (the pass's), else one
  // of the plan's; the tasks the plan added to it.
  BackgroundWork* work_ = nullptr;
  std::unique_ptr<BackgroundWork> own_;
  std::vector<std::size_t> tasks_;
  std::size_t joined_ = 0;                  // tasks_[0 .. joined_) were waited for
  std::vector<std::size_t> task_;           // per request: its task in work_ (npos: none)
  std::vector<std::uint64_t> taken_;        // per request: the launch its sums were taken with
  std::vector<std::shared_ptr<const Launch>> launchOf_;  // per request, until its evaluation
  std::vector<std::shared_ptr<Launch>> spare_;            // the launches made, for reuse
  std::ptrdiff_t cursor_ = -1;              // the segment evaluated last
  std::size_t launched_ = 0;                // segments [0, launched_) were launched
  std::size_t settleNext_ = 0;              // segments below were considered for their settled part
  std::vector<std::size_t> settleTask_;     // per segment: the task of its settled part (npos: none)
  std::vector<std::uint64_t> settleTaken_;  // per segment: the launch its settled part was taken with
  std::uint64_t nextLaunch_ = 1, voidBefore_ = 1;
  // Per row of the plan: the lanes outside the window, and whether its columns outside the
  // window were brought up to date by the background.
  std::vector<ProductLanes> phi_, W_;
  std::vector<unsigned char> refreshed_;
  std::vector<std::uint64_t> rowTaken_;     // per row of the plan: the launch of its lanes (0: none)
  // Per row of the plan: the launch of its window's settled part in its lanes (0: none).
  std::vector<std::uint64_t> rowSettled_;
  std::atomic<std::size_t> fills_{0};
  std::size_t aheadRows_ = 0, aheadRequests_ = 0, settledRows_ = 0;
};

}  // namespace tovel
