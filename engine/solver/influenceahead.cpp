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
  cursor_ = -1;
  launched_ = 0;
  voidBefore_ = nextLaunch_;
}

bool PassPlan::Expected(std::size_t c) const {
  return cursor_ >= 0 && c < ownerSegment_.size() && ownerSegment_[c] == static_cast<std::size_t>(cursor_);
}

void PassPlan::Join() {
  if (!work_) return;
  // Waited for in order; a task that threw is waited for no more.
  while (joined_ < tasks_.size()) work_->wait(tasks_[joined_++]);
}

void PassPlan::Stop() {
  if (!work_) return;
  // The work is given back whatever a task threw; the first exception then goes on.
  std::fill(task_.begin(), task_.end(), kNoTask);
  const std::unique_ptr<BackgroundWork> own = std::move(own_);
  try {
    Join();
  } catch (...) {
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
  }
  cursor_ = static_cast<std::ptrdiff_t>(s);
  const std::size_t last = std::min(s + kAheadSegments, window_.size() - 1);
  const std::size_t first = std::max(launched_, s);
  if (first > last) return;
  if (!work_) {
    work_ = BackgroundWork::Current();
    if (!work_) {
      own_ = std::make_unique<BackgroundWork>(ThreadCount());
      work_ = own_.get();
    }
  }
  auto launch = std::make_shared<Launch>();
  launch->id = nextLaunch_++;
  launch->generation = layout.generation;
  for (std::size_t r = first * kSegmentRequests; r < std::min(requests.size(), (last + 1) * kSegmentRequests); ++r)
    if (std::find(launch->classes.begin(), launch->classes.end(), requests[r].maskClass) == launch->classes.end())
      launch->classes.push_back(requests[r].maskClass);
  launch->coefficients.resize(launch->classes.size());
  for (std::size_t k = 0; k < launch->classes.size(); ++k) gather(launch->classes[k], launch->coefficients[k]);
  // The columns changed since the oldest refresh of the rows launched, for their tasks to
  // look at (the layout's own record grows meanwhile).
  std::uint64_t oldest = layout.generation;
  for (std::size_t r = first * kSegmentRequests; r < std::min(requests.size(), (last + 1) * kSegmentRequests); ++r)
    for (std::size_t i = 0; i < requests[r].count; ++i)
      if (const InfluenceRow* row = rows[requests[r].first + i]; row && row->ready && !row->compact)
        oldest = std::min(oldest, std::max(row->checked, layout.logBase));
  launch->logFrom = oldest;
  launch->log.assign(layout.changeLog.begin() + static_cast<std::ptrdiff_t>(oldest - layout.logBase),
                     layout.changeLog.begin() + static_cast<std::ptrdiff_t>(layout.generation - layout.logBase));
  const std::shared_ptr<const Launch> shared = launch;
  for (std::size_t t = first; t <= last; ++t) LaunchSegment(store, layout, t, shared);
  launched_ = last + 1;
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

bool PassPlan::Outside(std::size_t p, std::size_t i, ProductLanes& phi, ProductLanes& W, bool& refreshed) {
  if (p >= task_.size() || task_[p] == kNoTask || taken_[p] < voidBefore_) return false;
  work_->wait(task_[p]);
  const std::size_t slot = requests[p].first + i;
  if (rowTaken_[slot] != taken_[p]) return false;
  phi = phi_[slot];
  W = W_[slot];
  refreshed = refreshed_[slot] != 0;
  return true;
}

void PassPlan::Done(std::size_t p) {
  if (p >= task_.size()) return;
  task_[p] = kNoTask;
  launchOf_[p] = nullptr;
}

}  // namespace tovel
