#include "modelfile/modReadInputWellIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvane::modReadInput {

namespace {

bool Finite(const WellRecord& well) {
  return std::isfinite(well.X) && std::isfinite(well.Y) && std::isfinite(well.Radius);
}

// Where the edges of the cells fall, as a part of a cell: no ratio of small whole numbers.
constexpr double kEdgeOffset = 0.3819660112501051;

// How far beyond a reach a box of cells is taken: far more than the rounding of the box's edges
// (a few units of the last place of the coordinates), far less than a cell.
double Slack(double x, double y, double reach) { return 1e-9 * (1.0 + std::abs(x) + std::abs(y) + reach); }

}  // namespace

// A product with the cells per unit rather than a quotient by the cell: either is monotone in
// the coordinate, which is all that the boxes of a well and of a look-up need to meet.
std::int64_t WellIndex::CellOf(double value, double origin) const {
  return CellTable::CellOf((value - origin) * perUnit_);
}

bool WellIndex::CellRange(double x, double y, double reach, std::int64_t& c0, std::int64_t& c1, std::int64_t& r0,
                          std::int64_t& r1) const {
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(reach)) || cell_ <= 0.0) return false;
  reach = std::abs(reach);
  // The cells are whole and monotone in the coordinate: a point within the reach of a well, as
  // its distance is rounded, lies within the well's box widened by the slack, and the cells of
  // the two boxes meet.
  reach += Slack(x, y, reach);
  if (!std::isfinite(reach)) return false;
  c0 = CellOf(x - reach, x0_);
  c1 = CellOf(x + reach, x0_);
  r0 = CellOf(y - reach, y0_);
  r1 = CellOf(y + reach, y0_);
  // Each side is checked first: across the 32-bit range their product would not fit.
  const std::int64_t columns = c1 - c0 + 1, rows = r1 - r0 + 1;
  return columns <= kMaxCells && rows <= kMaxCells && columns * rows <= kMaxCells;
}

std::ptrdiff_t WellIndex::GridPlace(CellTable::Key key) const {
  if (grid_.empty()) return -1;
  const std::int64_t column = static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)) - gridColumn0_;
  const std::int64_t row = static_cast<std::int32_t>(static_cast<std::uint32_t>(key)) - gridRow0_;
  if (column < 0 || column >= gridColumns_ || row < 0 || row >= gridRows_) return -1;
  return static_cast<std::ptrdiff_t>(row * gridColumns_ + column);
}

int WellIndex::CellFirst(CellTable::Key key) const {
  const std::ptrdiff_t place = GridPlace(key);
  return place >= 0 ? grid_[static_cast<std::size_t>(place)] : cells_.First(key);
}

int& WellIndex::CellFirstToSet(CellTable::Key key) {
  const std::ptrdiff_t place = GridPlace(key);
  return place >= 0 ? grid_[static_cast<std::size_t>(place)] : cells_.FirstToSet(key);
}

void WellIndex::MakeGrid() {
  if (entries_.empty()) return;
  const auto columnOf = [](CellTable::Key key) {
    return std::int64_t{static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32))};
  };
  const auto rowOf = [](CellTable::Key key) { return std::int64_t{static_cast<std::int32_t>(static_cast<std::uint32_t>(key))}; };
  std::int64_t c0 = columnOf(entries_[0].cell), c1 = c0, r0 = rowOf(entries_[0].cell), r1 = r0;
  for (const Entry& entry : entries_) {
    c0 = std::min(c0, columnOf(entry.cell));
    c1 = std::max(c1, columnOf(entry.cell));
    r0 = std::min(r0, rowOf(entry.cell));
    r1 = std::max(r1, rowOf(entry.cell));
  }
  // Each side is checked first: across the 32-bit range their product would not fit.
  const std::int64_t limit = kGridCells * static_cast<std::int64_t>(entries_.size());
  const std::int64_t columns = c1 - c0 + 1, rows = r1 - r0 + 1;
  if (columns > limit || rows > limit || columns * rows > limit) return;
  gridColumn0_ = c0;
  gridRow0_ = r0;
  gridColumns_ = columns;
  gridRows_ = rows;
  grid_.assign(static_cast<std::size_t>(columns * rows), -1);
}

int WellIndex::FirstOfCell(CellTable::Key key) const {
  for (const int step : {1, -1, 2, -2, 0}) {
    const int w = recent_ + step;
    if (w < 0 || w >= indexed_) continue;
    for (int e = wellEntries_[static_cast<std::size_t>(w)]; e < wellEntries_[static_cast<std::size_t>(w) + 1]; ++e) {
      const Entry& entry = entries_[static_cast<std::size_t>(e)];
      if (entry.cell != key) continue;
      if (entry.next != kAlone) return CellFirst(key);
      recent_ = w;
      return e;
    }
  }
  const int first = CellFirst(key);
  if (first >= 0 && entries_[static_cast<std::size_t>(first)].next == kAlone) {
    recent_ = entries_[static_cast<std::size_t>(first)].well;
  }
  return first;
}

void WellIndex::Add(const WellRecord& well, int index) {
  const std::size_t from = entries_.size();
  AddEntries(well, index);
  for (std::size_t e = from; e < entries_.size(); ++e) Link(e);
}

void WellIndex::Link(std::size_t e) {
  int& first = CellFirstToSet(entries_[e].cell);
  if (first >= 0 && entries_[static_cast<std::size_t>(first)].next == kAlone) {
    entries_[static_cast<std::size_t>(first)].next = kEnd;  // no longer alone
  }
  entries_[e].next = first >= 0 ? first : kAlone;
  first = static_cast<int>(e);
}

void WellIndex::AddEntries(const WellRecord& well, int index) {
  std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Finite(well) || !CellRange(well.X, well.Y, well.Radius, c0, c1, r0, r1)) {
    everywhere_.push_back(index);
    return;
  }
  for (std::int64_t c = c0; c <= c1; ++c) {
    for (std::int64_t r = r0; r <= r1; ++r) entries_.push_back({CellTable::KeyOf(c, r), index, kAlone});
  }
}

void WellIndex::LinkCells() {
  const std::size_t total = entries_.size();
  if (total == 0) return;
  // No more cells than entries: the table does not grow while they are linked.
  cells_.Reserve(total);
  const std::vector<CellTable::Placed> placed = cells_.InSlotOrder([this](auto emit) {
    for (std::size_t e = 0; e < entries_.size(); ++e) emit(entries_[e].cell, static_cast<int>(e));
  });
  // The entries lie far apart in this order: each is fetched a few entries ahead, and its
  // cell's filter bit (the slots follow one another).
  constexpr std::size_t kFetch = 16;
  for (std::size_t i = 0; i < total; ++i) {
    if (i + kFetch < total) {
      __builtin_prefetch(&entries_[static_cast<std::size_t>(placed[i + kFetch].item)], 1);
      cells_.Prefetch(placed[i + kFetch].cell);
    }
    Link(static_cast<std::size_t>(placed[i].item));
  }
}

void WellIndex::Update(const ElementArray<WellRecord>& wells) {
  const int count = wells.Count();
  if (count <= indexed_) return;
  if (indexed_ == 0) {
    // Cells at least four times as wide as a usual well's reach across and what the point sinks
    // look beyond it (a tenth), so that a well touches one cell or two and a look-up mostly one,
    // however the wells lie; only cells that hold a well are kept. The usual reach and the
    // origin come from a sample of the wells spread evenly over the array: a pass over every
    // record of a million wells would cost as much as the rest of the index, and any cell and
    // origin give the same wells, only sooner or later.
    constexpr int kSample = 1024;
    const int stride = count / kSample + 1;
    double xmin = std::numeric_limits<double>::infinity(), ymin = xmin, xmax = -xmin, ymax = -xmin;
    std::vector<double> radii;
    radii.reserve(static_cast<std::size_t>(count / stride + 1));
    for (int i = 0; i < count; i += stride) {
      const WellRecord& well = wells[i];
      if (!Finite(well)) continue;
      xmin = std::min(xmin, well.X);
      ymin = std::min(ymin, well.Y);
      xmax = std::max(xmax, well.X);
      ymax = std::max(ymax, well.Y);
      radii.push_back(std::abs(well.Radius));
    }
    double cell = 0.0;
    if (!radii.empty()) {
      const auto middle = radii.begin() + static_cast<std::ptrdiff_t>(radii.size() / 2);
      std::nth_element(radii.begin(), middle, radii.end());
      cell = 8.0 * (*middle + 0.1);
      // Wells spread wider apart than that take cells of about their spacing, up to four times
      // as wide: about one well a cell, and a grid of a few cells a well rather than mostly
      // empty ones.
      const double spacing = std::sqrt((xmax - xmin) * (ymax - ymin) / static_cast<double>(count));
      if (spacing > cell) cell = std::min(spacing, 4.0 * cell);
      // The edges of the cells fall between round numbers, so that wells at round coordinates
      // lie inside their cells rather than on their edges, where a look-up takes two cells.
      x0_ = xmin - kEdgeOffset * cell;
      y0_ = ymin - kEdgeOffset * cell;
    }
    cell_ = std::isfinite(cell) && cell > 0.0 ? cell : 1.0;
    perUnit_ = 1.0 / cell_;
    entries_.reserve(2 * static_cast<std::size_t>(count));
    wellEntries_.reserve(static_cast<std::size_t>(count) + 1);
    wellEntries_.assign(1, 0);
    // All the wells at once: their cells in the wells' order, then linked into the table. A
    // million wells lie far beyond the caches: the records a few places ahead are fetched while
    // a well is taken.
    constexpr int kFetch = 24;
    for (int i = 0; i < count; ++i) {
      wells.Prefetch(i + kFetch);
      AddEntries(wells[i], i);
      wellEntries_.push_back(static_cast<int>(entries_.size()));
    }
    // The cells of a box that the wells fill are linked in the wells' order, from one part of
    // the grid to the next; others go to the table a part of it at a time.
    MakeGrid();
    if (grid_.empty()) {
      LinkCells();
    } else {
      for (std::size_t e = 0; e < entries_.size(); ++e) Link(e);
    }
    indexed_ = count;
    return;
  }
  // The cells of the wells a few places ahead are fetched while a well is added: the wells lie
  // in the table far apart, and waiting for each in turn would cost most of the time.
  constexpr int kAhead = 8;
  for (int i = indexed_; i < count; ++i) {
    if (i + kAhead < count) {
      const WellRecord& ahead = wells[i + kAhead];
      std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
      if (Finite(ahead) && CellRange(ahead.X, ahead.Y, ahead.Radius, c0, c1, r0, r1)) {
        cells_.Prefetch(CellTable::KeyOf(c0, r0));
        cells_.Prefetch(CellTable::KeyOf(c1, r1));
      }
    }
    Add(wells[i], i);
    wellEntries_.push_back(static_cast<int>(entries_.size()));
  }
  indexed_ = count;
}

}  // namespace korvane::modReadInput
