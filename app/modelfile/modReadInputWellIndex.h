// Finding wells by their position while a model is read: capture-zone lines and the point sinks
// of the transport input name their well by where it stands, and a model may hold a million
// wells. Square cells over the plane hold the wells whose reach (the centre and the radius
// around it) touches them, so that a look-up visits the wells near the point, not all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/pointrecords.h"
#include "model/elementarray.h"
#include "modelfile/modReadInputCellTable.h"

namespace korvane::modReadInput {

class WellIndex {
 public:
  // A well's reach touches at most this many cells before it counts everywhere, and a look-up
  // visits at most this many cells before it visits every well.
  static constexpr std::int64_t kMaxCells = 256;

  // Brings the index up to the wells of the array: the first call takes them all, later calls
  // the wells appended since. A well's reach is its radius.
  void Update(const ElementArray<WellRecord>& wells);

  // Calls visit(index) for every well whose reach may come within `distance` of (x, y) (a
  // negative distance counts by its size), some wells possibly more than once; a well left out
  // is farther than that from the point.
  template <class Visit>
  void ForWellsNear(double x, double y, double distance, Visit visit) const;

  // The cell entries held: at most kMaxCells for each well.
  std::size_t EntryCount() const { return entries_.size(); }
  // The cells kept as a grid rather than in the table: none when the first wells' box has too
  // many for their entries.
  std::size_t GridCellCount() const { return grid_.size(); }

 private:
  // The next entry of an entry's cell: the end of the list, or the end of a list of this
  // entry alone.
  static constexpr int kEnd = -1;
  static constexpr int kAlone = -2;
  struct Entry {
    CellTable::Key cell;
    int well;
    int next;  // the next entry of the cell, or kEnd or kAlone
  };
  // The first entry of a cell: found among the entries of the neighbours of the well found
  // alone in its cell last, when one of them is alone in this cell, and in the table otherwise.
  // The lines that name wells by position mostly follow the wells' order, and a cell found so
  // needs no visit to the table.
  int FirstOfCell(CellTable::Key key) const;
  // The cell column or row of a coordinate, within the 32-bit range.
  std::int64_t CellOf(double value, double origin) const;
  void Add(const WellRecord& well, int index);
  // The entries of a well, not yet linked into the cells, or the well among those everywhere.
  void AddEntries(const WellRecord& well, int index);
  // Links every entry into its cell, as Add would have in the entries' order.
  void LinkCells();
  // Links entry e into its cell, at the head of the cell's list.
  void Link(std::size_t e);
  // The cells of the box around (x, y) reaching `reach` and a little beyond (for the rounding
  // of the box's edges, so that a box and a well's reach that meet share a cell), or false when
  // there are too many.
  bool CellRange(double x, double y, double reach, std::int64_t& c0, std::int64_t& c1, std::int64_t& r0,
                 std::int64_t& r1) const;

  // The first entry of a cell, -1 for one that holds none; a reference to it to be set.
  int CellFirst(CellTable::Key key) const;
  int& CellFirstToSet(CellTable::Key key);
  // The place of a cell in the grid of the first wells' box, -1 outside it.
  std::ptrdiff_t GridPlace(CellTable::Key key) const;
  // The grid, when the cells of the first wells' box are few against their entries.
  void MakeGrid();

  int indexed_ = 0;     // wells 0 .. indexed_ - 1 are in the index
  double cell_ = 0.0;   // the side of a cell, fixed at the first call
  double perUnit_ = 0.0;  // 1 / cell_
  double x0_ = 0.0, y0_ = 0.0;
  // The first entry of each cell of the box of the wells indexed first, row by row, when that
  // box has no more than kGridCells cells an entry: a look-up that follows the wells' order
  // then reads memory near the one before rather than a slot anywhere in the table. The table
  // holds the cells outside the box.
  static constexpr std::int64_t kGridCells = 8;
  std::vector<int> grid_;
  std::int64_t gridColumn0_ = 0, gridRow0_ = 0, gridColumns_ = 0, gridRows_ = 0;
  CellTable cells_;  // the first entry of each cell that holds one, outside the grid
  std::vector<Entry> entries_;
  std::vector<int> wellEntries_;  // the first entry of each well indexed, then the end
  mutable int recent_ = 0;        // the well found alone in its cell last
  std::vector<int> everywhere_;  // wells whose reach spans too many cells, or is not finite
};

// How far ahead lines that name wells by position fetch a well's record: they mostly follow
// the wells' order, and the wells of a large model lie far beyond the caches.
constexpr int kWellsAhead = 16;

template <class Visit>
void WellIndex::ForWellsNear(double x, double y, double distance, Visit visit) const {
  for (int well : everywhere_) visit(well);
  std::int64_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!CellRange(x, y, distance, c0, c1, r0, r1)) {
    // A point far off or a distance of many cells: every well is a candidate.
    for (int well = 0; well < indexed_; ++well) visit(well);
    return;
  }
  for (std::int64_t c = c0; c <= c1; ++c) {
    for (std::int64_t r = r0; r <= r1; ++r) {
      for (int e = FirstOfCell(CellTable::KeyOf(c, r)); e >= 0; e = entries_[static_cast<std::size_t>(e)].next) {
        visit(entries_[static_cast<std::size_t>(e)].well);
      }
    }
  }
}

}  // namespace korvane::modReadInput
