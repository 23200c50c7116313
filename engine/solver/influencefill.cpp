#include "solver/influencefill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "base/constants.h"
#include "base/index.h"
#include "elements/ellipse.h"
#include "elements/ellipsecoords.h"
#include "elements/lineinfluence.h"
#include "elements/lineinfluences.h"
#include "elements/well.h"

namespace tovel {

namespace {

// Room for a batch's tasks, left uninitialised: a refresh makes its batch whether or not it
// fills anything (most fill nothing), and only the slots written are read.
template <typename Task, std::size_t n>
union TaskSlots {
  TaskSlots() {}
  Task task[n];
};

// The two batches of line tasks that a fill gathers: whole columns, and columns whose constant
// lies apart, filled from their linear coefficient on. `Fills::Fill(tasks, n, from)` works a
// batch; the filler flushes what is left as it ends.
template <class Fills, std::size_t kSlots>
class LineTaskBatches {
 public:
  void Flush() {
    FlushLinear();
    FlushWhole();
  }

 protected:
  void FlushWhole() {
    if (count_ == 0) return;
    static_cast<Fills*>(this)->Fill(tasks_.task, count_, 0);
    count_ = 0;
  }
  void FlushLinear() {
    if (linearCount_ == 0) return;
    static_cast<Fills*>(this)->Fill(linear_.task, linearCount_, 1);
    linearCount_ = 0;
  }
  TaskSlots<LineInfluenceTask, kSlots> tasks_, linear_;
  std::size_t count_ = 0, linearCount_ = 0;
};

// The tasks of a batch of one row.
constexpr std::size_t kLineTasks = 64;

// The line columns a refresh fills, gathered and filled together: the influences of many
// elements at one point take the same steps.
// For a group row (`group` holding the x, y and weight of each of its `groupSize` points) each
// batch is taken at every point in turn, and the outputs get the weighted sum, in point order.
// A column whose constant lies apart (which no row holds) is filled from its linear coefficient
// on, at its offset.
class LineFills : public LineTaskBatches<LineFills, kLineTasks> {
 public:
  LineFills(const Store& store, InfluenceRow& row) : store_(store), row_(row), forceNear_(row.forceNear ? 1 : 0) {}
  ~LineFills() { Flush(); }
  LineFills(const LineFills&) = delete;
  LineFills& operator=(const LineFills&) = delete;
  __attribute__((always_inline)) void Add(const InfluenceColumn& column) {
    double* const phi = row_.phi ? row_.phi + column.offset : nullptr;
    double* const W = row_.W ? row_.W + 2 * column.offset : nullptr;
    if (column.constant == kNoColumn) {
      tasks_.task[count_++] = LineInfluenceTask{&column.line, phi, W};
      if (count_ == kTasks) Flush();
    } else {
      linear_.task[linearCount_++] = LineInfluenceTask{&column.line, phi, W};
      if (linearCount_ == kTasks) FlushLinear();
    }
  }

 private:
  friend class LineTaskBatches<LineFills, kLineTasks>;
  static constexpr std::size_t kTasks = kLineTasks;
  void Fill(const LineInfluenceTask* tasks, std::size_t n, int from) {
    if (row_.groupSize == 0) {
      LINEINFLUENCES(row_.z, tasks, n, store_.FGTABLES, FARMOMENTS(), forceNear_, from);
      return;
    }
    // Group rows hold potentials only.
    TaskSlots<LineInfluenceTask, kTasks> at;
    for (std::size_t i = 0; i < n; ++i) at.task[i] = LineInfluenceTask{tasks[i].g, tasks[i].phi, nullptr};
    LINEGROUPINFLUENCES(row_.group.data(), row_.groupSize, at.task, n, store_.FGTABLES, FARMOMENTS(), forceNear_, from);
  }
  const Store& store_;
  InfluenceRow& row_;
  int forceNear_;
};

// The numbers of a column cleared.
__attribute__((always_inline)) inline void ClearColumn(const InfluenceColumn& column, InfluenceRow& row) {
  const std::size_t n = column.numbers();
  if (row.phi) std::fill_n(row.phi + column.offset, n, 0.0);
  if (row.W) std::fill_n(row.W + 2 * column.offset, 2 * n, 0.0);
}

// The same for the one coefficient of each line that a compact row holds.
class NearCoefficientFills {
 public:
  NearCoefficientFills(const Store& store, complex z) : store_(store), z_(z) {}
  ~NearCoefficientFills() { Flush(); }
  NearCoefficientFills(const NearCoefficientFills&) = delete;
  NearCoefficientFills& operator=(const NearCoefficientFills&) = delete;
  void Add(const LineInfluenceGeometry& g, int k, double* out) {
    tasks_.task[count_++] = LineCoefficientTask{&g, k, out};
    if (count_ == kTasks) Flush();
  }
  void Flush() {
    if (count_ > 0) LINENEARCOEFFICIENTS(z_, tasks_.task, count_, store_.FGTABLES);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kTasks = 64;
  const Store& store_;
  complex z_;
  TaskSlots<LineCoefficientTask, kTasks> tasks_;
  std::size_t count_ = 0;
};

complex EllipseRotation(const EllipseRecord& ellipse) {
  const double theta = ellipse.angle * pi / 180.0;
  return complex(std::cos(theta), -std::sin(theta));
}

// A non-line column of a row at point z into phi (and W) from the column's first coefficient.
void FillOtherAt(const Store& store, const InfluenceLayout& layout, const InfluenceColumn& column, complex z,
                 double* phi, double* W) {
  const FarFieldData& far = store.FARFIELDDATA;
  const complex zref(far.xref, far.yref);
  auto put = [&](std::size_t k, double p, complex w) {
    if (phi) phi[k] = p;
    if (W) {
      W[2 * k] = w.real();
      W[2 * k + 1] = w.imag();
    }
  };
  const int wantO = phi ? -1 : 0;
  const int wantW = W ? -1 : 0;
  switch (column.family) {
    case InfluenceFamily::kLine:
    case InfluenceFamily::kCircle:  // never kept
      break;
    case InfluenceFamily::kWells: {
      if (!W) {
        put(0, layout.WellsPotential(store, z), complex());
        break;
      }
      double p = 0.0;
      complex w;
      for (int i = 1; i <= store.nwells; ++i) {
        const WellRecord& well = store.WELLDATA(i);
        complex om, wi;
        int inside = 0;
        OW_WELL(z, complex(well.xw, well.yw), zref, well.q, well.rw, wantO, wantW, om, wi, inside);
        p += om.real();
        w += wi;
      }
      put(0, p, w);
      break;
    }
    case InfluenceFamily::kEllipse: {
      const EllipseRecord& ellipse = store.ELLIPSEDATA(column.index);
      const int n = column.count / 4 - 1;
      const complex rot = EllipseRotation(ellipse);
      const complex local = cx::Times(z - complex(ellipse.xe, ellipse.ye), rot);
      double psi = 0.0, eta = 0.0;
      GETPSIANDETA(ellipse.fe, psi, eta, local.real(), local.imag());
      const bool outside = eta >= ellipse.eta0;
      const bool inside = !outside && ellipse.subtype == kEllipseInhomogeneity;
      std::array<complex, NmaxEllipse + 1> a{};
      for (int half = 0; half < 2; ++half) {
        const bool active = half == 0 ? outside : inside;
        for (int j = 0; j <= n; ++j) {
          for (int part = 0; part < 2; ++part) {
            complex om, w;
            if (active) {
              a[At(j)] = part == 0 ? complex(1.0, 0.0) : complex(0.0, 1.0);
              if (half == 0)
                OMEGAOUTSIDE(local.real(), local.imag(), ellipse.fe, a.data(), n, om, w, wantO, wantW,
                             ellipse.subtype, ellipse.etar);
              else
                OMEGAINSIDE(local.real(), local.imag(), ellipse.fe, a.data(), n, om, w, wantO, wantW);
              a[At(j)] = complex(0.0, 0.0);
              w = cx::Times(w, rot);
            }
            put(At(2 * (n + 1) * half + 2 * j + part), om.real(), w);
          }
        }
      }
      break;
    }
  }
}

// A non-line column of the row: at its point, or as the weighted sum over a group's points.
void FillOther(const Store& store, const InfluenceLayout& layout, const InfluenceColumn& column, InfluenceRow& row,
               bool phi, bool W) {
  if (!phi && !W) return;
  double* p = phi ? row.phi + column.offset : nullptr;
  double* w = W ? row.W + 2 * column.offset : nullptr;
  if (row.groupSize == 0) {
    FillOtherAt(store, layout, column, row.z, p, w);
    return;
  }
  // Each point's numbers apart, then their weighted sum, in point order.
  if (!phi || column.count <= 0) return;
  const std::size_t count = static_cast<std::size_t>(column.count);
  std::vector<double> values(count);
  for (int k = 0; k < row.groupSize; ++k) {
    const double* q = row.group.data() + 3 * static_cast<std::ptrdiff_t>(k);
    FillOtherAt(store, layout, column, complex(q[0], q[1]), values.data(), nullptr);
    const double weight = q[2];
    for (std::size_t i = 0; i < count; ++i) p[i] = k == 0 ? weight * values[i] : p[i] + weight * values[i];
  }
}

// What the full sweep of RefreshRow does to rows whose columns are all unfilled, without
// looking at their states: every column is filled, but those the evaluation takes nothing
// from, which hold zeros and wait (listed while there is room) until one does. The m rows
// (alike, when more than one) take the line columns through `lines`, which fills them at
// every row's point.
template <class Lines>
__attribute__((always_inline)) inline void FillNewWith(const Store& store, const InfluenceLayout& layout,
                                                       InfluenceRow* const* rows, std::size_t m, Lines& lines,
                                                       const unsigned char* zero, std::size_t& fills,
                                                       std::size_t alsoZero) {
  const std::size_t columns = layout.columns.size();
  // Where most columns wait (the first pass, whose coefficients come one element at a time),
  // the whole row is cleared at once and the columns filled over it.
  std::size_t waiting = 0;
  for (std::size_t c = 0; c < columns; ++c) waiting += (zero && zero[c]) || c == alsoZero ? 1 : 0;
  const bool cleared = 2 * waiting > columns;
  for (std::size_t p = 0; p < m; ++p) {
    InfluenceRow& row = *rows[p];
    row.pendingCount = 0;
    row.ready = true;
    // Every column filled (two bits each, kFilled = 2), the waiting ones marked below.
    static_assert(kFilled == 2);
    std::fill_n(row.state, (columns + 3) / 4, std::uint8_t{0xAA});
    if (cleared) {
      if (row.phi) std::fill_n(row.phi, layout.front, 0.0);
      if (row.W) std::fill_n(row.W, 2 * layout.front, 0.0);
    }
  }
  const auto wait = [&](std::size_t c) {
    for (std::size_t p = 0; p < m; ++p) {
      InfluenceRow& row = *rows[p];
      if (!cleared) ClearColumn(layout.columns[c], row);
      SetState(row, c, kOutOfDate);
      if (row.pendingCount < kPendingSlots) row.pending[row.pendingCount] = static_cast<std::int32_t>(c);
      ++row.pendingCount;
    }
  };
  std::size_t filled = 0;
  // The line columns (the first ones) in batches.
  const std::size_t lineColumns = std::min(layout.lineColumns, columns);
  for (std::size_t c = 0; c < lineColumns; ++c) {
    if ((zero && zero[c]) || c == alsoZero) {
      wait(c);
      continue;
    }
    ++filled;
    lines.Add(layout.columns[c]);
  }
  lines.Flush();
  const bool phi = rows[0]->phi != nullptr, W = rows[0]->W != nullptr;
  for (std::size_t c = lineColumns; c < columns; ++c) {
    if ((zero && zero[c]) || c == alsoZero) {
      wait(c);
      continue;
    }
    for (std::size_t p = 0; p < m; ++p) FillOther(store, layout, layout.columns[c], *rows[p], phi, W);
    ++filled;
  }
  // The unused bits of the last byte stay as the fill left them: no column reads them.
  fills += m * filled;
  for (std::size_t p = 0; p < m; ++p) rows[p]->checked = layout.generation;
}

// FillNewWith for one row of any kind.
void FillNew(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const unsigned char* zero,
             std::size_t& fills, std::size_t alsoZero) {
  InfluenceRow* const rows[1] = {&row};
  LineFills lines(store, row);
  FillNewWith(store, layout, rows, 1, lines, zero, fills, alsoZero);
}

// The new rows of single points filled together at most, and the tasks of a batch at each.
constexpr std::size_t kRowsTogether = kRowsFilledTogether;
constexpr std::size_t kTasksAtEachPoint = 32;

// LineFills for several new rows of single points alike (RowsAlike): each batch of line
// columns is filled at all their points at once, the elements' geometry read once for all.
class LineFillsAt : public LineTaskBatches<LineFillsAt, kTasksAtEachPoint * kRowsTogether> {
 public:
  LineFillsAt(const Store& store, InfluenceRow* const* rows, std::size_t m) : store_(store), rows_(rows), m_(m) {
    for (std::size_t p = 0; p < m; ++p) z_[p] = rows[p]->z;
  }
  ~LineFillsAt() { Flush(); }
  LineFillsAt(const LineFillsAt&) = delete;
  LineFillsAt& operator=(const LineFillsAt&) = delete;
  __attribute__((always_inline)) void Add(const InfluenceColumn& column) {
    const bool whole = column.constant == kNoColumn;
    LineInfluenceTask* tasks = whole ? tasks_.task : linear_.task;
    const std::size_t i = whole ? count_++ : linearCount_++;
    const std::size_t offset = column.offset;
    for (std::size_t p = 0; p < m_; ++p) {
      const InfluenceRow& row = *rows_[p];
      tasks[p * kTasks + i] =
          LineInfluenceTask{&column.line, row.phi ? row.phi + offset : nullptr, row.W ? row.W + 2 * offset : nullptr};
    }
    if (whole && count_ == kTasks) FlushWhole();
    if (!whole && linearCount_ == kTasks) FlushLinear();
  }

 private:
  friend class LineTaskBatches<LineFillsAt, kTasksAtEachPoint * kRowsTogether>;
  // The tasks of a batch at each point; the point's tasks lie kTasks apart.
  static constexpr std::size_t kTasks = kTasksAtEachPoint;
  void Fill(const LineInfluenceTask* tasks, std::size_t n, int from) {
    LINEINFLUENCESAT(z_, static_cast<int>(m_), tasks, kTasks, n, store_.FGTABLES, FARMOMENTS(),
                     rows_[0]->forceNear ? 1 : 0, from);
  }
  const Store& store_;
  InfluenceRow* const* rows_;
  std::size_t m_;
  complex z_[kRowsTogether];
};

// Whether a row can be filled with others by FillNewRows: new, of a single point, full.
bool Joinable(const InfluenceRow& row) { return !row.ready && row.groupSize == 0 && !row.compact; }

// Whether two such rows take the same tasks but for their outputs.
bool RowsAlike(const InfluenceRow& a, const InfluenceRow& b) {
  return a.forceNear == b.forceNear && (a.phi != nullptr) == (b.phi != nullptr) && (a.W != nullptr) == (b.W != nullptr);
}

// FillNewWith for the m rows (2 <= m <= kRowsTogether, Joinable and alike), their line columns
// together: each row as FillNew leaves it.
void FillNewRows(const Store& store, const InfluenceLayout& layout, InfluenceRow* const* rows, std::size_t m,
                 const unsigned char* zero, std::size_t& fills, std::size_t alsoZero) {
  LineFillsAt lines(store, rows, m);
  FillNewWith(store, layout, rows, m, lines, zero, fills, alsoZero);
}

// One column of a refresh: nothing when it is current (true), zeros and out of date when the
// evaluation takes nothing from it (false), else filled (true). A column filled by this refresh
// is marked `filled` (kFilledNow within a refresh that may meet a column twice).
struct ColumnVisit {
  const Store& store;
  const InfluenceLayout& layout;
  InfluenceRow& row;
  const unsigned char* zero;
  std::size_t alsoZero;
  std::size_t& fills;
  LineFills& lines;
  InfluenceFill filled = kFilled;
  bool phi = row.phi != nullptr, W = row.W != nullptr;

  __attribute__((always_inline)) bool operator()(std::size_t c) {
    const InfluenceColumn& column = layout.columns[c];
    const InfluenceFill state = StateOf(row, c);
    const std::uint64_t changedAt = row.forceNear ? layout.nearChangedAt[c] : layout.changedAt[c];
    if (state == kFilledNow || (state == kFilled && changedAt <= row.checked)) return true;
    if ((zero && zero[c]) || c == alsoZero) {
      // A column the evaluation takes nothing from (an element left out, or without
      // coefficients yet) waits until one does.
      if (state == kUnfilled) ClearColumn(column, row);
      SetState(row, c, kOutOfDate);
      return false;
    }
    if (column.family == InfluenceFamily::kLine)
      lines.Add(column);
    else
      FillOther(store, layout, column, row, phi, W);
    ++fills;
    SetState(row, c, filled);
    return true;
  }
};

}  // namespace

std::size_t RowBookkeepingDoubles(const InfluenceLayout& layout) {
  const std::size_t bytes = kPendingSlots * sizeof(std::int32_t) + (layout.columns.size() + 3) / 4;
  return (bytes + sizeof(double) - 1) / sizeof(double);
}

void RefreshRow(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const unsigned char* zero,
                std::size_t& fills, std::size_t alsoZero) {
  if (!row.ready) {
    // The column states are FillNew's to write.
    FillNew(store, layout, row, zero, fills, alsoZero);
    return;
  }
  LineFills lines(store, row);
  ColumnVisit visit{store, layout, row, zero, alsoZero, fills, lines};
  // Since the last refresh only the columns left out of date and those changed since (when
  // few) can need filling.
  const std::uint64_t generation = layout.generation;
  const std::uint64_t since = generation - row.checked;
  const auto note = [&row](int c) {
    if (row.pendingCount < kPendingSlots) row.pending[row.pendingCount] = c;
    ++row.pendingCount;
  };
  if (row.pendingCount <= kPendingSlots &&
      (row.checked == generation || (row.checked >= layout.logBase && since <= layout.columns.size() / 8))) {
    // Only these columns can come up twice: the ones filled are marked until the end.
    visit.filled = kFilledNow;
    std::array<std::int32_t, kPendingSlots> waiting;
    const std::uint32_t waited = row.pendingCount;
    std::copy(row.pending, row.pending + waited, waiting.begin());
    std::uint32_t kept = 0;
    for (std::uint32_t k = 0; k < waited; ++k) {
      const int c = row.pending[k];
      if (!visit(static_cast<std::size_t>(c))) row.pending[kept++] = c;
    }
    row.pendingCount = kept;
    const std::size_t from = static_cast<std::size_t>(row.checked - layout.logBase);
    if (row.checked != generation) {
      for (std::size_t k = from; k < layout.changeLog.size(); ++k) {
        const int c = layout.changeLog[k];
        if (!visit(static_cast<std::size_t>(c)) &&
            std::find(row.pending, row.pending + std::min(row.pendingCount, kPendingSlots), c) ==
                row.pending + std::min(row.pendingCount, kPendingSlots))
          note(c);
      }
    }
    const auto settle = [&row](std::size_t c) {
      if (StateOf(row, c) == kFilledNow) SetState(row, c, kFilled);
    };
    for (std::uint32_t k = 0; k < waited; ++k) settle(static_cast<std::size_t>(waiting[k]));
    if (row.checked != generation)
      for (std::size_t k = from; k < layout.changeLog.size(); ++k) settle(static_cast<std::size_t>(layout.changeLog[k]));
    row.checked = generation;
    return;
  }
  row.pendingCount = 0;
  // Four columns a state byte: four filled and unchanged since the last refresh are passed
  // over at once, as visit would pass each of them.
  const std::size_t columns = layout.columns.size();
  const std::uint64_t* changedAt = row.forceNear ? layout.nearChangedAt.data() : layout.changedAt.data();
  const std::uint64_t checked = row.checked;
  constexpr std::uint8_t kFourFilled = kFilled | kFilled << 2 | kFilled << 4 | kFilled << 6;
  for (std::size_t c = 0; c < columns; c += 4) {
    if (c + 4 <= columns && row.state[c / 4] == kFourFilled && changedAt[c] <= checked &&
        changedAt[c + 1] <= checked && changedAt[c + 2] <= checked && changedAt[c + 3] <= checked)
      continue;
    for (std::size_t k = c; k < std::min(c + 4, columns); ++k)
      if (!visit(k)) note(static_cast<int>(k));
  }
  row.checked = generation;
}

void RefreshRows(const Store& store, const InfluenceLayout& layout, InfluenceRow* const* rows, std::size_t n,
                 const unsigned char* zero, std::size_t& fills, std::size_t alsoZero) {
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i + 1;
    if (Joinable(*rows[i]))
      while (j < n && j - i < kRowsTogether && Joinable(*rows[j]) && RowsAlike(*rows[i], *rows[j])) ++j;
    if (j - i >= 2) {
      FillNewRows(store, layout, rows + i, j - i, zero, fills, alsoZero);
    } else {
      RefreshRow(store, layout, *rows[i], zero, fills, alsoZero);
    }
    i = j;
  }
}

void RefreshRowColumns(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const ColumnRange* columns,
                       std::size_t n, const unsigned char* zero, std::size_t alsoZero, std::size_t& fills) {
  LineFills lines(store, row);
  ColumnVisit visit{store, layout, row, zero, alsoZero, fills, lines};
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t c = columns[r].from; c < columns[r].to; ++c) visit(c);
}

void RefreshRowListed(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, const std::int32_t* columns,
                      std::size_t n, const unsigned char* zero, std::size_t& fills) {
  LineFills lines(store, row);
  ColumnVisit visit{store, layout, row, zero, kNoColumn, fills, lines};
  for (std::size_t k = 0; k < n; ++k) visit(static_cast<std::size_t>(columns[k]));
}

void NotePending(const InfluenceLayout& layout, InfluenceRow& row) {
  row.pendingCount = 0;
  const std::size_t columns = layout.columns.size();
  constexpr std::uint8_t kFourFilled = kFilled | kFilled << 2 | kFilled << 4 | kFilled << 6;
  for (std::size_t c = 0; c < columns; c += 4) {
    if (c + 4 <= columns && row.state[c / 4] == kFourFilled) continue;
    for (std::size_t k = c; k < std::min(c + 4, columns); ++k) {
      if (StateOf(row, k) != kOutOfDate) continue;
      if (row.pendingCount < kPendingSlots) row.pending[row.pendingCount] = static_cast<std::int32_t>(k);
      ++row.pendingCount;
    }
  }
  row.checked = layout.generation;
}

void RefreshCompactRow(const Store& store, const InfluenceLayout& layout, InfluenceRow& row, std::size_t& fills) {
  // The near-field influence of a coefficient does not depend on the order above it.
  NearCoefficientFills batch(store, row.z);
  const auto fill = [&](std::size_t c) {
    const InfluenceColumn& column = layout.columns[c];
    batch.Add(column.line, static_cast<int>(InfluenceLayout::NearCoefficient(column)), &row.phi[layout.compactPos[c]]);
    ++fills;
  };
  if (!row.ready || row.checked < layout.logBase) {
    for (std::size_t c = 0; c < layout.lineColumns; ++c) fill(c);
    row.ready = true;
  } else {
    // A new far-term count leaves the near fields as they were.
    for (std::size_t k = static_cast<std::size_t>(row.checked - layout.logBase); k < layout.changeLog.size(); ++k) {
      const std::size_t c = static_cast<std::size_t>(layout.changeLog[k]);
      if (c < layout.lineColumns && layout.nearChangedAt[c] > row.checked) fill(c);
    }
  }
  row.checked = layout.generation;
}

}  // namespace tovel
