#include "modelfile/modReadInputWellIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace korvane::modReadInput {

namespace {

bool Finite(const WellRecord& well) {
  return std::isfinite(well.X) && std::isfinite(well.Y) && std::isfinite(well.Radius);
}

// How far beyond a reach a box of cells is taken: far more than the rounding of the box's edges
// (a few units of the last place of the coordinates), far less than a cell.
double Slack(double x, double y, double reach) { return 1e-9 * (1.0 + std::abs(x) + std::abs(y) + reach); }

}  // namespace

std::int64_t WellIndex::CellOf(double value, double origin) const {
  const double cell = std::floor((value - origin) / cell_);
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int64_t>(std::clamp(cell, -kLimit, kLimit));
}

WellIndex::Key WellIndex::KeyOf(std::int64_t column, std::int64_t row) {
  return (static_cast<Key>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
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

std::size_t WellIndex::Slot(Key key) const {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
}

int WellIndex::FirstEntry(Key key) const {
  if (cellsUsed_ == 0) return -1;
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t s = Slot(key);; s = (s + 1) & mask) {
    const Cell& cell = cells_[s];
    if (cell.first < 0) return -1;
    if (cell.key == key) return cell.first;
  }
}

int& WellIndex::FirstEntrySlot(Key key) {
  // At most seven tenths of the slots in use, so that a probe ends after a few slots.
  if (10 * (cellsUsed_ + 1) > 7 * cells_.size()) GrowCells();
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t s = Slot(key);; s = (s + 1) & mask) {
    Cell& cell = cells_[s];
    if (cell.first < 0) {
      cell.key = key;
      ++cellsUsed_;
      return cell.first;  // -1, the end of the cell's entries
    }
    if (cell.key == key) return cell.first;
  }
}

void WellIndex::GrowCells() {
  std::vector<Cell> old(std::max<std::size_t>(64, 2 * cells_.size()));
  old.swap(cells_);
  shift_ = 64 - std::countr_zero(cells_.size());
  const std::size_t mask = cells_.size() - 1;
  for (const Cell& cell : old) {
    if (cell.first < 0) continue;
    std::size_t s = Slot(cell.key);
    while (cells_[s].first >= 0) s = (s + 1) & mask;
    cells_[s] = cell;
  }
}

void WellIndex::Add(const WellRecord& well, int index) {
  std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Finite(well) || !CellRange(well.X, well.Y, well.Radius, c0, c1, r0, r1)) {
    everywhere_.push_back(index);
    return;
  }
  for (std::int64_t c = c0; c <= c1; ++c) {
    for (std::int64_t r = r0; r <= r1; ++r) {
      int& first = FirstEntrySlot(KeyOf(c, r));
      entries_.push_back({index, first});
      first = static_cast<int>(entries_.size()) - 1;
    }
  }
}

void WellIndex::Update(const ElementArray<WellRecord>& wells) {
  const int count = wells.Count();
  if (count <= indexed_) return;
  if (indexed_ == 0) {
    // Cells twice as wide as a usual well's reach across and what the point sinks look beyond
    // it (a tenth), so that a well touches one or two cells and a look-up visits a few, however
    // the wells lie; only cells that hold a well are kept.
    double xmin = std::numeric_limits<double>::infinity(), ymin = xmin;
    std::vector<double> radii;
    radii.reserve(static_cast<std::size_t>(count));
    for (const WellRecord& well : wells) {
      if (!Finite(well)) continue;
      xmin = std::min(xmin, well.X);
      ymin = std::min(ymin, well.Y);
      radii.push_back(std::abs(well.Radius));
    }
    double cell = 0.0;
    if (!radii.empty()) {
      const auto middle = radii.begin() + static_cast<std::ptrdiff_t>(radii.size() / 2);
      std::nth_element(radii.begin(), middle, radii.end());
      cell = 4.0 * (*middle + 0.1);
      x0_ = xmin;
      y0_ = ymin;
    }
    cell_ = std::isfinite(cell) && cell > 0.0 ? cell : 1.0;
    entries_.reserve(4 * static_cast<std::size_t>(count));
  }
  for (int i = indexed_; i < count; ++i) Add(wells[i], i);
  indexed_ = count;
}

}  // namespace korvane::modReadInput
