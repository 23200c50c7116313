#include "solver/influenceahead.h"

#include <algorithm>
#include <limits>

namespace tovel {

namespace {

constexpr std::size_t kNoTask = std::numeric_limits<std::size_t>::max();

// Sorted column numbers as ranges of consecutive ones.
void AsRanges(std::vector<std::size_t>& columns, std::vector<ColumnRange>& out) {
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  out.clear();
  for (const std::size_t c : columns) {
    if (!out.empty() && out.back().to == c)
      ++out.back().to;
    else
      out.push_back({c, c + 1});
  }
}

// The ranges of [0, n) not in `ranges` (increasing, disjoint).
void Complement(const std::vector<ColumnRange>& ranges, std::size_t n, std::vector<ColumnRange>& out) {
  out.clear();
  std::size_t from = 0;
  for (const ColumnRange& r : ranges) {
    if (r.from > from) out.push_back({from, r.from});
    from = std::max(from, r.to);
  }
  if (from < n) out.push_back({from, n});
}

}  // namespace

PassPlan::PassPlan() = default;

PassPlan::~PassPlan() {
  try {
    Stop();
  } catch (...) {
  }
}

void PassPlan::Forget() {
  Stop();
  requests.clear();
  rows.clear();
  index.clear();
  previous.clear();
  previousRows.clear();
  previousIndex.clear();
  prefillGeneration = 0;
  prefillBases.clear();
  window_.clear();
  previousWindow_.clear();
  ownerSegment_.clear();
}

void PassPlan::Start() {
  Stop();
  // The last pass's list: its requests mostly come again in the same order, and a request's
  // rows found there need no search.
  previous.swap(requests);
  previousRows.swap(rows);
  previousIndex.swap(index);
  previousWindow_.swap(window_);
  requests.clear();
  rows.clear();
  index.clear();
  window_.clear();
}

void PassPlan::Resume() {
  requests.swap(previous);
  rows.swap(previousRows);
  index.swap(previousIndex);
  window_.swap(previousWindow_);
  StartPass();
}

void PassPlan::Segment(const InfluenceLayout& layout) {
  const std::size_t segments = (requests.size() + kSegmentRequests - 1) / kSegmentRequests;
  ownerSegment_.assign(layout.columns.size(), kNoColumn);
  std::vector<std::vector<std::size_t>> owners(segments);
  for (std::size_t p = 0; p < requests.size(); ++p) {
    PlannedRequest& request = requests[p];
    request.segment = p / kSegmentRequests;
    if (request.owner == kNoColumn || request.owner >= layout.columns.size()) continue;
    owners[request.segment].push_back(request.owner);
    ownerSegment_[request.owner] = request.segment;
  }
  window_.assign(segments, Window{});
  std::vector<std::size_t> columns;
  for (std::size_t s = 0; s < segments; ++s) {
    Window& w = window_[s];
    columns.clear();
    for (std::size_t t = s >= kAheadSegments ? s - kAheadSegments : 0; t <= s; ++t)
      columns.insert(columns.end(), owners[t].begin(), owners[t].end());
    AsRanges(columns, w.columns);
    Complement(w.columns, layout.columns.size(), w.outsideColumns);
    const auto add = [&w](ColumnRange numbers) {
      if (numbers.to <= numbers.from) return;
      if (!w.numbers.empty() && w.numbers.back().to == numbers.from)
        w.numbers.back().to = numbers.to;
      else
        w.numbers.push_back(numbers);
    };
    // The columns' numbers, then their constants (at the end of a row's places).
    for (const ColumnRange& r : w.columns) {
      const InfluenceColumn& last = layout.columns[r.to - 1];
      add({layout.columns[r.from].offset, last.offset + last.numbers()});
    }
    for (const ColumnRange& r : w.columns)
      for (std::size_t c = r.from; c < r.to; ++c)
        if (const std::size_t k = layout.columns[c].constant; k != kNoColumn) add({k, k + 1});
    Complement(w.numbers, layout.total, w.outside);
    // The settled part: the first columns of the window whose owners all come kSettleLead
    // segments or more before it, while their numbers come before every other number of the
    // window.
    std::size_t cut = w.columns.empty() ? 0 : w.columns.back().to;
    bool found = false;
    for (const ColumnRange& r : w.columns) {
      for (std::size_t c = r.from; c < r.to && !found; ++c)
        if (s < kSettleLead || ownerSegment_[c] + kSettleLead >= s) {
          cut = c;
          found = true;
        }
      if (found) break;
    }
    std::size_t place = 0, rest = layout.total;
    for (const ColumnRange& r : w.columns)
      for (std::size_t c = r.from; c < r.to; ++c) {
        const InfluenceColumn& column = layout.columns[c];
        if (column.numbers() == 0) continue;
        const std::size_t end = column.offset + column.numbers();
        if (c < cut)
          place = std::max(place, end);
        else
          rest = std::min(rest, column.offset);
      }
    if (place > rest) cut = 0, place = 0;
    ClipRanges(w.columns, 0, cut, w.settledColumns);
    ClipRanges(w.columns, cut, layout.columns.size(), w.restColumns);
    ClipRanges(w.numbers, 0, place, w.settledNumbers);
    ClipRanges(w.numbers, place, layout.total, w.restNumbers);
  }
  StartPass();
}

void PassPlan::StartPass() {
  task_.assign(requests.size(), kNoTask);
  taken_.assign(requests.size(), 0);
  launchOf_.assign(requests.size(), nullptr);
  // A row's lanes are read only once its task has taken them.
  phi_.resize(rows.size());
  W_.resize(rows.size());
  refreshed_.assign(rows.size(), 0);
  rowTaken_.assign(rows.size(), 0);
  rowSettled_.assign(rows.size(), 0);
  settleTask_.assign(window_.size(), kNoTask);
  settleTaken_.assign(window_.size(), 0);
  cursor_ = -1;
  launched_ = 0;
  settleNext_ = 0;
  voidBefore_ = nextLaunch_;
}

bool PassPlan::Expected(std::size_t c) const {
  return cursor_ >= 0 && c < ownerSegment_.size() && ownerSegment_[c] == static_cast<std::size_t>(cursor_);
}

void PassPlan::Join() {
  if (!work_) return;
  // Waited for in order; a task that threw is waited for no more.
  while (joined_ < tasks_.size()) work_->wait(tasks_[joined_++]);
  for (const std::shared_ptr<Launch>& launch : spare_) launch->tasks.clear();
}

std::shared_ptr<PassPlan::Launch> PassPlan::FreshLaunch() {
  // In use while an evaluation or a task holds it: a task's hold ends before it is done.
  constexpr std::size_t kMostSpare = 64;
  for (const std::shared_ptr<Launch>& launch : spare_) {
    if (launch.use_count() != 1) continue;
    if (!std::all_of(launch->tasks.begin(), launch->tasks.end(), [this](std::size_t t) { return work_->done(t); }))
      continue;
    launch->tasks.clear();
    launch->log.clear();
    launch->classes.clear();
    return launch;
  }
  if (spare_.size() >= kMostSpare) return std::make_shared<Launch>();
  return spare_.emplace_back(std::make_shared<Launch>());
}

void PassPlan::Stop() {
  if (!work_) return;
  // The work is given back whatever a task threw; the first exception then goes on.
  std::fill(task_.begin(), task_.end(), kNoTask);
  std::fill(settleTask_.begin(), settleTask_.end(), kNoTask);
  const std::unique_ptr<BackgroundWork> own = std::move(own_);
  try {
    Join();
  } catch (...) {
    // Tasks not waited for may still hold launches: none is used again.
    spare_.clear();
    tasks_.clear();
    joined_ = 0;
    work_ = nullptr;
    throw;
  }
  tasks_.clear();
  joined_ = 0;
  work_ = nullptr;
}

void PassPlan::Void() {
  voidBefore_ = nextLaunch_;
  std::fill(task_.begin(), task_.end(), kNoTask);
  std::fill(settleTask_.begin(), settleTask_.end(), kNoTask);
  std::fill(launchOf_.begin(), launchOf_.end(), nullptr);
}

void PassPlan::Enter(const Store& store, const InfluenceLayout& layout, std::size_t p,
                     const std::vector<std::size_t>& changed, const Gatherer& gather) {
  if (p >= requests.size() || window_.empty()) return;
  const std::size_t s = requests[p].segment;
  bool unexpected = cursor_ >= 0 && s < static_cast<std::size_t>(cursor_);
  for (const std::size_t c : changed) unexpected = unexpected || !Expected(c);
  if (unexpected) {
    Join();
    Void();
    launched_ = std::min(launched_, s);
    settleNext_ = std::min(settleNext_, s + 1);
  }
  cursor_ = static_cast<std::ptrdiff_t>(s);
  const std::size_t last = std::min(s + kAheadSegments, window_.size() - 1);
  const std::size_t first = std::max(launched_, s);
  // The segment whose settled part may be taken now (none when it is past the last or was
  // considered already).
  const std::size_t settle = s + kSettleLead;
  const bool settling = settle < window_.size() && settle >= settleNext_;
  settleNext_ = std::max(settleNext_, settle + 1);
  if (first > last && !settling) return;
  if (!work_) {
    work_ = BackgroundWork::Current();
    if (!work_) {
      own_ = std::make_unique<BackgroundWork>(ThreadCount());
      work_ = own_.get();
    }
  }
  const std::shared_ptr<Launch> launch = FreshLaunch();
  launch->id = nextLaunch_++;
  launch->generation = layout.generation;
  const auto addClasses = [&](std::size_t from, std::size_t to) {
    for (std::size_t r = from; r < std::min(requests.size(), to); ++r)
      if (std::find(launch->classes.begin(), launch->classes.end(), requests[r].maskClass) == launch->classes.end())
        launch->classes.push_back(requests[r].maskClass);
  };
  if (first <= last) addClasses(first * kSegmentRequests, (last + 1) * kSegmentRequests);
  if (settling) addClasses(settle * kSegmentRequests, (settle + 1) * kSegmentRequests);
  launch->coefficients.resize(launch->classes.size());
  for (std::size_t k = 0; k < launch->classes.size(); ++k) gather(launch->classes[k], launch->coefficients[k]);
  // The columns changed since the oldest refresh of the rows launched, for their tasks to
  // look at (the layout's own record grows meanwhile).
  std::uint64_t oldest = layout.generation;
  for (std::size_t r = first * kSegmentRequests;
       first <= last && r < std::min(requests.size(), (last + 1) * kSegmentRequests); ++r)
    for (std::size_t i = 0; i < requests[r].count; ++i)
      if (const InfluenceRow* row = rows[requests[r].first + i]; row && row->ready && !row->compact)
        oldest = std::min(oldest, std::max(row->checked, layout.logBase));
  launch->logFrom = oldest;
  launch->log.assign(layout.changeLog.begin() + static_cast<std::ptrdiff_t>(oldest - layout.logBase),
                     layout.changeLog.begin() + static_cast<std::ptrdiff_t>(layout.generation - layout.logBase));
  const std::shared_ptr<const Launch> shared = launch;
  const std::size_t before = tasks_.size();
  if (settling) LaunchSettled(layout, settle, shared);
  if (first <= last) {
    for (std::size_t t = first; t <= last; ++t) LaunchSegment(store, layout, t, shared);
    launched_ = last + 1;
  }
  launch->tasks.assign(tasks_.begin() + static_cast<std::ptrdiff_t>(before), tasks_.end());
}

void PassPlan::LaunchSettled(const InfluenceLayout& layout, std::size_t s,
                             const std::shared_ptr<const Launch>& launch) {
  const Window& w = window_[s];
  if (w.settledNumbers.empty() || work_->workers() == 0) return;
  const std::size_t from = s * kSegmentRequests, to = std::min(requests.size(), (s + 1) * kSegmentRequests);
  // The lanes it continues must stand and be taken: a task of its own would otherwise run
  // beside theirs.
  for (std::size_t r = from; r < to; ++r) {
    if (task_[r] == kNoTask || taken_[r] < voidBefore_ || !work_->done(task_[r])) return;
    // The coefficients of the launch are those of the evaluation but for the element the
    // request leaves out, which must be outside the settled part: its owner.
    if (requests[r].leftOut != kNoColumn && requests[r].leftOut != requests[r].owner) return;
  }
  settleTaken_[s] = launch->id;
  settleTask_[s] = work_->add([this, &layout, s, launch] { TakeSettled(layout, s, *launch); });
  tasks_.push_back(settleTask_[s]);
  for (std::size_t r = from; r < to; ++r) settledRows_ += requests[r].count;
}

void PassPlan::TakeSettled(const InfluenceLayout& layout, std::size_t s, const Launch& launch) {
  const Window& w = window_[s];
  const std::size_t from = s * kSegmentRequests, to = std::min(requests.size(), (s + 1) * kSegmentRequests);
  for (std::size_t r = from; r < to; ++r) {
    const PlannedRequest& request = requests[r];
    const auto k = static_cast<std::size_t>(
        std::find(launch.classes.begin(), launch.classes.end(), request.maskClass) - launch.classes.begin());
    const ClassCoefficients& coefficients = launch.coefficients[k];
    for (std::size_t i = 0; i < request.count; ++i) {
      const std::size_t slot = request.first + i;
      rowSettled_[slot] = 0;
      // Only a row whose lanes outside the window were taken (it is ready and not compact).
      if (rowTaken_[slot] != taken_[r]) continue;
      const InfluenceRow* row = rows[slot];
      // Only a row whose settled columns its evaluation would leave as they are: filled and
      // unchanged since, or waiting while they take nothing. A column to be filled is left to
      // the evaluation's refresh, which fills each column once, as on one thread.
      const std::uint64_t* changedAt = row->forceNear ? layout.nearChangedAt.data() : layout.changedAt.data();
      bool current = true;
      for (const ColumnRange& range : w.settledColumns)
        for (std::size_t c = range.from; c < range.to && current; ++c) {
          const InfluenceFill state = StateOf(*row, c);
          current = state == kFilled ? changedAt[c] <= row->checked : state == kOutOfDate && coefficients.zero[c];
        }
      if (!current) continue;
      if (row->phi)
        AddRowProduct(coefficients.g.data(), PhiNumbers(layout, *row), w.settledNumbers.data(), w.settledNumbers.size(),
                      phi_[slot]);
      if (row->W)
        AddRowProductW(coefficients.g.data(), WNumbers(layout, *row), w.settledNumbers.data(), w.settledNumbers.size(),
                       W_[slot]);
      rowSettled_[slot] = launch.id;
    }
  }
}

void PassPlan::LaunchSegment(const Store& store, const InfluenceLayout& layout, std::size_t s,
                             const std::shared_ptr<const Launch>& launch) {
  const bool workers = work_->workers() > 0;
  const std::size_t from = s * kSegmentRequests, to = std::min(requests.size(), (s + 1) * kSegmentRequests);
  // One task a segment: its requests in order. The task holds the launch's coefficients
  // until it is done, whether or not its requests come.
  const std::size_t task = work_->add([this, &store, &layout, from, to, launch] {
    for (std::size_t r = from; r < to; ++r) TakeOutside(store, layout, r, *launch);
  });
  tasks_.push_back(task);
  for (std::size_t r = from; r < to; ++r) {
    taken_[r] = launch->id;
    launchOf_[r] = launch;
    task_[r] = task;
    if (workers) {
      ++aheadRequests_;
      aheadRows_ += requests[r].count;
    }
  }
}

void PassPlan::TakeOutside(const Store& store, const InfluenceLayout& layout, std::size_t p, const Launch& launch) {
  const PlannedRequest& request = requests[p];
  const Window& w = window_[request.segment];
  const auto k = static_cast<std::size_t>(
      std::find(launch.classes.begin(), launch.classes.end(), request.maskClass) - launch.classes.begin());
  const ClassCoefficients& coefficients = launch.coefficients[k];
  std::size_t fills = 0;
  std::vector<std::int32_t> due;
  // A row's list of waiting columns lies beside its numbers, far from the row before: it is
  // asked for one row ahead (the record that points to it two rows ahead).
  const auto fetchRecord = [&](std::size_t i) {
    if (i < request.count && rows[request.first + i]) FetchRange(rows[request.first + i], sizeof(InfluenceRow));
  };
  fetchRecord(0);
  fetchRecord(1);
  for (std::size_t i = 0; i < request.count; ++i) {
    const std::size_t slot = request.first + i;
    InfluenceRow* row = rows[slot];
    fetchRecord(i + 2);
    if (i + 1 < request.count) {
      const InfluenceRow* next = rows[slot + 1];
      if (next && next->pending) FetchRange(next->pending, 1);
    }
    rowTaken_[slot] = 0;
    if (!row || !row->ready || row->compact) continue;
    // Outside the window the row needs the columns changed since its last refresh and those
    // waiting that take something now; when it lists its waiting ones and its refresh is
    // recorded, those alone, else every column outside the window.
    refreshed_[slot] = 0;
    if (row->checked >= launch.logFrom && row->pendingCount <= kPendingSlots) {
      due.clear();
      for (std::uint32_t j = 0; j < row->pendingCount; ++j) {
        const std::size_t c = static_cast<std::size_t>(row->pending[j]);
        if (!Inside(c, request.segment) && !coefficients.zero[c]) due.push_back(row->pending[j]);
      }
      for (std::uint64_t k = row->checked - launch.logFrom; k < launch.log.size(); ++k) {
        const std::int32_t c = launch.log[k];
        if (!Inside(static_cast<std::size_t>(c), request.segment) && std::find(due.begin(), due.end(), c) == due.end())
          due.push_back(c);
      }
      if (!due.empty()) {
        refreshed_[slot] = 1;
        RefreshRowListed(store, layout, *row, due.data(), due.size(), coefficients.zero.data(), fills);
      }
    } else {
      refreshed_[slot] = 1;
      RefreshRowColumns(store, layout, *row, w.outsideColumns.data(), w.outsideColumns.size(), coefficients.zero.data(),
                        kNoColumn, fills);
    }
    phi_[slot] = ProductLanes{};
    W_[slot] = ProductLanes{};
    if (row->phi)
      AddRowProduct(coefficients.g.data(), PhiNumbers(layout, *row), w.outside.data(), w.outside.size(), phi_[slot]);
    if (row->W)
      AddRowProductW(coefficients.g.data(), WNumbers(layout, *row), w.outside.data(), w.outside.size(), W_[slot]);
    rowTaken_[slot] = launch.id;
  }
  fills_.fetch_add(fills, std::memory_order_relaxed);
}

bool PassPlan::Outside(std::size_t p, std::size_t i, AheadLanes& ahead) {
  if (p >= task_.size() || task_[p] == kNoTask || taken_[p] < voidBefore_) return false;
  work_->wait(task_[p]);
  const std::size_t s = requests[p].segment;
  const std::size_t slot = requests[p].first + i;
  if (rowTaken_[slot] != taken_[p]) return false;
  const Window& w = window_[s];
  // The settled part, when it was taken for this row with the lanes outside.
  const bool settled = settleTask_[s] != kNoTask && settleTaken_[s] >= voidBefore_;
  if (settled) work_->wait(settleTask_[s], false);
  ahead.phi = phi_[slot];
  ahead.W = W_[slot];
  ahead.refreshed = refreshed_[slot] != 0;
  if (settled && rowSettled_[slot] == settleTaken_[s]) {
    ahead.settled = &w.settledNumbers;
    ahead.numbers = &w.restNumbers;
    ahead.columns = &w.restColumns;
  } else {
    ahead.settled = nullptr;
    ahead.numbers = &w.numbers;
    ahead.columns = &w.columns;
  }
  return true;
}

void PassPlan::Fetch(std::size_t p) const {
  if (p >= requests.size()) return;
  const std::size_t first = requests[p].first, count = requests[p].count;
  if (count == 0 || first + count > phi_.size() || first + count > rowSettled_.size()) return;
  FetchRange(&phi_[first], count * sizeof(ProductLanes));
  FetchRange(&W_[first], count * sizeof(ProductLanes));
  FetchRange(&rowTaken_[first], count * sizeof(std::uint64_t));
  FetchRange(&rowSettled_[first], count * sizeof(std::uint64_t));
  FetchRange(&refreshed_[first], count);
}

void PassPlan::Done(std::size_t p) {
  if (p >= task_.size()) return;
  task_[p] = kNoTask;
  launchOf_[p] = nullptr;
}

}  // namespace tovel
