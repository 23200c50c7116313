// The rows of the influence cache and their filling: a row holds, at its point, the influence
// of every coefficient of the columns of the layout (solver/influencelayout.h), and the state
// of each column in it. A refresh fills the columns whose numbers the row does not hold as they
// are now (never filled, or changed since), except those the evaluation takes nothing from,
// which wait until one does. The influences of many line elements at one point are filled
// together, in batches (elements/lineinfluences.h). A refresh touches only its row: workers
// fill rows of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/store.h"
#include "solver/influencelayout.h"
#include "solver/rowproducts.h"

namespace tovel {

// What a point takes beside its row's numbers under a mask: its conductivity and containment.
struct InfluenceOutputs {
  int mask = -1;
  std::uint64_t epoch = 0;
  double K = 0.0;
  int inwell = 0, circle = 0, ellipse = 0, area = 0, inhomogeneity = 0;
  std::vector<int> areas;   // area sinks whose potential the point takes
  int point = 0;            // of a group row: which of its points
};

struct InfluenceRow {
  complex z{};
  bool forceNear = false;
  // A group row: the x, y and weight of each of its groupSize points; its numbers are the
  // weighted sums of the points' influences. z is the first point.
  bool grouped = false;
  int groupSize = 0;
  std::vector<double> group;
  // A row of forced near fields without W: one number a line element (the coefficient a
  // forced evaluation takes, InfluenceLayout::NearCoefficient), column c at
  // phi[compactPos[c]], no bookkeeping but `checked`. The evaluations that force near fields
  // take the constant parts of lines alone, so a full row would hold mostly numbers they never
  // read.
  bool compact = false;
  double* phi = nullptr;    // Re Omega per coefficient (none when not built)
  double* W = nullptr;      // W per coefficient, (re, im) pairs
  std::vector<InfluenceOutputs> outputs;
  // The bookkeeping below lies beside the values, made when the row is created and cleared by
  // its first refresh (on the thread that fills the row): ready tells.
  bool ready = false;
  // What each column holds, two bits a column (InfluenceFill): nothing yet, numbers out of
  // date (or zeros), or its values as of a refresh, current while the column has not changed
  // since the row's last refresh (`checked`); within a refresh, filled by it. A line element
  // whose coefficients are all zero contributes nothing: its column is filled only once it
  // carries something, so that the far-term count its first solve sets is the one used.
  std::uint8_t* state = nullptr;
  // The columns left out of date by the last refresh, at column generation `checked`: while
  // no column has changed since, only these can need filling. More than kPendingSlots of them
  // are not listed (pendingCount above it): the next refresh looks at every column.
  std::uint64_t checked = 0;
  std::int32_t* pending = nullptr;
  std::uint32_t pendingCount = 0;
};

enum InfluenceFill : std::uint8_t { kUnfilled = 0, kOutOfDate = 1, kFilled = 2, kFilledNow = 3 };

inline InfluenceFill StateOf(const InfluenceRow& row, std::size_t c) {
  return static_cast<InfluenceFill>((row.state[c / 4] >> (2 * (c % 4))) & 3u);
}

inline void SetState(InfluenceRow& row, std::size_t c, InfluenceFill s) {
  std::uint8_t& byte = row.state[c / 4];
  byte = static_cast<std::uint8_t>((byte & ~(3u << (2 * (c % 4)))) | (static_cast<unsigned>(s) << (2 * (c % 4))));
}

// The columns a row lists as left out of date at most.
inline constexpr std::uint32_t kPendingSlots = 32;

// The doubles of a row's bookkeeping (beside its values).
std::size_t RowBookkeepingDoubles(const InfluenceLayout& layout);

// A row's potentials and its W as the products read them (the layout's places [0, front)).
inline RowNumbers PhiNumbers(const InfluenceLayout& layout, const InfluenceRow& row) {
  return RowNumbers{row.phi, layout.front};
}
inline RowNumbers WNumbers(const InfluenceLayout& layout, const InfluenceRow& row) {
  return RowNumbers{row.W, layout.front};
}

// Fills the columns of the row that are out of date, except those the evaluation takes nothing
// from (zero[c] nonzero, or c == alsoZero; zero null: every column), counted in fills.
void RefreshRow(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const unsigned char* zero,
                std::size_t& fills, std::size_t alsoZero = kNoColumn);

// The new rows that RefreshRows fills together at most.
inline constexpr std::size_t kRowsFilledTogether = 12;

// RefreshRow for each of the n rows, with the same columns taking nothing. New rows of single
// points (neither grouped nor compact) that follow each other and want the same numbers are
// filled together, kRowsFilledTogether at most: each row as RefreshRow would leave it, to the
// bit.
void RefreshRows(const Store& store, const InfluenceLayout& layout, InfluenceRow* const* rows, std::size_t n,
                 const unsigned char* zero, std::size_t& fills, std::size_t alsoZero = kNoColumn);

// The same for the columns of the ranges (of column numbers) alone, measured against the row's
// last refresh as RefreshRow measures them; the row's record of its refresh (`checked`, the
// columns listed as waiting) is left as it is (NotePending makes it up again). It reads of the
// layout only these columns' entries, so that it may run while the others change.
void RefreshRowColumns(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const ColumnRange* columns,
                       std::size_t n, const unsigned char* zero, std::size_t alsoZero, std::size_t& fills);

// The same for the listed columns (each at most once).
void RefreshRowListed(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const std::int32_t* columns,
                      std::size_t n, const unsigned char* zero, std::size_t& fills);

// The row's list of columns left out of date, made up from the states of its columns, and its
// refresh dated to the layout's generation.
void NotePending(const InfluenceLayout& layout, InfluenceRow& row);

// A compact row brought up to date: every column changed since its last refresh filled.
void RefreshCompactRow(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, std::size_t& fills);

}  // namespace tovel
