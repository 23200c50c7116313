// The layout of the influence cache's rows: which families the rows keep, weighed by their
// costs over the passes the solve is sure to make (solver/influencecost.h); one column for each
// element kept, with the places of its coefficients in a row and what its numbers depend on
// (geometry, kind, order, far-term count, the wells' rates, the reference point); and the record
// of the columns' changes, by which a row finds the columns it must fill again.
//
// The constant coefficients a(0) of the line elements of order 1 or more may lie apart from the
// rest of a row, at the end of its places, where a row never holds them: many solves hold them
// at zero throughout (the constant of a head line is solved beside the rows), and a row then
// neither fills nor reads them. Built without them apart, each line column's coefficients lie
// side by side from its offset, the constant first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/store.h"
#include "elements/lineinfluence.h"
#include "elements/omegaw.h"
#include "solver/rowproducts.h"

namespace tovel {

inline constexpr std::size_t kNoColumn = std::numeric_limits<std::size_t>::max();

// The wells form one column: their discharges do not change within a solve, so their
// potential at a point is one number (recomputed when a well moves or changes its rate).
// Circles have no column; their geometry is watched.
enum class InfluenceFamily : int { kLine, kWells, kCircle, kEllipse };

struct InfluenceColumn {
  InfluenceFamily family = InfluenceFamily::kLine;
  int index = 0;            // line, well, circle or ellipse number
  int string = 0;           // a line's string
  std::size_t offset = 0;   // place of its first coefficient in a row (but for a constant apart)
  int count = 0;            // real coefficients
  // A line element of order 1 or more in a layout with the constants apart: the place of its
  // constant coefficient, among the constants at the end of a row; its other coefficients from
  // offset on. kNoColumn for none.
  std::size_t constant = kNoColumn;
  std::array<double, 8> geometry{};
  std::array<int, 4> ints{};
  bool encloses = false;    // bounds a region (closed strings, circles, ellipses, wells)
  LineInfluenceGeometry line;  // of a line element

  // The numbers from offset on.
  std::size_t numbers() const { return static_cast<std::size_t>(std::max(count, 0)) - (constant != kNoColumn ? 1 : 0); }
  // The place of coefficient k.
  std::size_t place(int k) const {
    if (constant == kNoColumn) return offset + static_cast<std::size_t>(k);
    return k == 0 ? constant : offset + static_cast<std::size_t>(k - 1);
  }
};

// What a column check found.
enum class ColumnCheck { kSame, kChanged, kNewLayout };

struct InfluenceLayout {
  std::size_t total = 0;                      // places of a row
  // The places [0, front) are the numbers a row holds; [constantsFrom, total) the constants of
  // the line columns when they lie apart, which no row holds (their coefficients are zero in
  // every evaluation the rows serve). Without constants apart front == constantsFrom == total.
  std::size_t front = 0, constantsFrom = 0;
  std::size_t constants() const { return total - constantsFrom; }
  int passes = 1;                             // over which what is kept must pay
  bool keepLines = true, keepEllipses = true;
  bool directCircles = false, directEllipses = false;  // the model has such elements left out
  double rowCost = 0.0;                       // a point's row per pass: its share of the fill and its product
  double directCost = 0.0;                    // a point's direct sums beside its row
  std::size_t directElements = 0;             // the elements of those sums
  std::vector<InfluenceColumn> columns;       // the line columns first, in string and line order
  std::size_t lineColumns = 0;
  // Per column, side by side for the sweeps of a refresh: the generations of its last change
  // and of the last that changed its near-field values too (not a new far-term count alone).
  // A row's values of the column are current while its last refresh came after them.
  std::vector<std::uint64_t> changedAt, nearChangedAt;
  // The circles and ellipses that the rows leave out: their geometry is watched, since it
  // decides which points they contain.
  std::vector<InfluenceColumn> watched;
  std::vector<std::size_t> lineColumn;        // column of each line number (kNoColumn for none)
  std::vector<double> wells;                  // position, radius and rate of every well
  // Of every well, what its potential at a point outside its screen takes: position, radius,
  // Q / (2 pi) and the logarithm of its distance to the reference point.
  struct WellTerm {
    double x = 0.0, y = 0.0, r = 0.0, factor = 0.0, logref = 0.0;
  };
  std::vector<WellTerm> wellTerms;
  std::vector<int> counts;                    // the element counts the layout was built for
  complex zref{};
  std::uint64_t epoch = 1;                    // bumped when an enclosing element moves
  std::uint64_t generation = 1;               // bumped when any column's values change
  // The columns changed since the layout was built, one for each bump of generation from logBase.
  std::uint64_t logBase = 1;
  std::vector<int> changeLog;
  // A compact row (forced near fields, without W) holds one number a line column, the
  // coefficient NearCoefficient names, at compactPos[c], laid out in compactRuns.
  std::vector<std::size_t> compactPos;
  std::vector<CompactRun> compactRuns;

  // Forgets every column (the generations go on counting).
  void Clear();
  // Whether the layout was built for the store's element counts, strings and reference point.
  bool Current(const Store& store) const;
  // The families kept (by their costs over `passes`) and the layout of their columns, with the
  // line columns' constants apart or not.
  void Build(const Store& store, int passes, bool constantsApart);
  // The column of the line element a mask leaves out (kNoColumn for none).
  std::size_t LeftOutColumn(const EVALMASK& mask) const;
  std::size_t LineColumnOf(int line) const;
  // Column c against the store: unchanged, changed (geometry and ints receive what it is now),
  // or changed so that the layout must be built anew (a line's order). Under forced near
  // fields a lower order of a line reads the first coefficients of its column, which the
  // order does not change.
  ColumnCheck Check(const Store& store, std::size_t c, bool forceNear, std::array<double, 8>& geometry,
                    std::array<int, 4>& ints) const;
  // Takes what Check found for column c: its values change (a new generation).
  void Apply(const Store& store, std::size_t c, const std::array<double, 8>& geometry, const std::array<int, 4>& ints);
  // The watched elements' geometry brought up to date (a new epoch when any moved); whether any
  // moved.
  bool UpdateWatched(const Store& store);
  // Whether any watched element moved, without taking it.
  bool WatchedChanged(const Store& store) const;
  // The coefficient of line column c that a compact row holds: the linear one, or the
  // constant of an element of order 0.
  static std::size_t NearCoefficient(const InfluenceColumn& column) { return column.count >= 2 ? 1 : 0; }
  // The wells' potential at z (the real part of their sum in OMEGAW's order).
  double WellsPotential(const Store& store, complex z) const;

 private:
  void Signature(const Store& store, const InfluenceColumn& column, std::array<double, 8>& geometry,
                 std::array<int, 4>& ints) const;
  void CollectWells(const Store& store);
};

}  // namespace tovel
