#include "meshes/frmGridEditLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryGridFrame.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::frmGridEdit {

namespace {

constexpr double kPi = 3.14159265359;

// The edges and the count of the direction: the row edges ys and ny, or the column edges xs
// and nx.
struct Lines {
  std::vector<double>& e;
  std::int32_t& n;
};
// The struct holds references into the grid, so writing through it changes the grid itself. Code
// that changes the number of edges through it must change n as well.
Lines Of(GridFrame& g, int direction) { return direction == kRows ? Lines{g.ys, g.ny} : Lines{g.xs, g.nx}; }
const std::vector<double>& EdgesOf(const GridFrame& g, int direction) { return direction == kRows ? g.ys : g.xs; }
int CountOf(const GridFrame& g, int direction) { return direction == kRows ? g.ny : g.nx; }

// The edges hold the count's lines.
bool Usable(const GridFrame& g, int direction) {
  // n cells need n + 1 edges, so 10 rows need 11 values in ys. The other direction is checked too,
  // because drawing a line across the grid reads that direction's first and last edge. The vectors
  // may be longer than needed, which is why the edits below cut them to n + 1 first.
  const int n = CountOf(g, direction);
  return g.isValid && n > 0 && static_cast<int>(EdgesOf(g, direction).size()) >= n + 1 &&
         static_cast<int>((direction == kRows ? g.xs : g.ys).size()) >= CountOf(g, 1 - direction) + 1;
}

// A row line has a constant v and a column line a constant u, so one number is enough to compare a
// point with the edges, even on a rotated grid.
double Coordinate(const GridFrame& g, int direction, double x, double y) {
  double u = 0.0, v = 0.0;
  modGeometry::WorldToGrid(g, x, y, u, v);
  return direction == kRows ? v : u;
}

double At(const std::vector<double>& e, int k) { return e[static_cast<std::size_t>(k)]; }

void Refreshed(const ModelState& st) { modGraphicsOutput::RefreshOutputTarget(st); }

// Fifteen significant digits hide the rounding noise of the conversion between radians and
// degrees, so an angle typed as 30 is shown as 30 and not as a long fraction.
std::string General(double value) {
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The line of the direction at the grid coordinate, across the whole grid, in world points.
void DrawGridLine(const ModelState& st, const GridFrame& g, int direction, double w, Colour colour) {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (direction == kRows) {
    modGeometry::GridToWorld(g, At(g.xs, 0), w, x1, y1);
    modGeometry::GridToWorld(g, At(g.xs, g.nx), w, x2, y2);
  } else {
    modGeometry::GridToWorld(g, w, At(g.ys, 0), x1, y1);
    modGeometry::GridToWorld(g, w, At(g.ys, g.ny), x2, y2);
  }
  modGraphicsOutput::DrawLine(st, x1, y1, x2, y2, colour);
}

GridFrame* Edited(ModelState& st, const GridEditState& e) { return GridOfType(st, e.EditedGridType); }

}  // namespace

GridFrame* GridOfType(ModelState& st, int gridType) {
  if (gridType == 0) return &st.model.FDGrid;
  if (gridType == 1) return &st.model.Transport.Grid;
  return nullptr;
}

std::string TargetCaption(int gridType) {
  if (gridType == 0) return "Flow Grid (Modflow)";
  if (gridType == 1) return "Concentration Grid";
  return "";
}

int FindNearestGridLine(const GridFrame& g, int direction, double x, double y) {
  const std::vector<double>& e = EdgesOf(g, direction);
  const int n = CountOf(g, direction);
  const double w = Coordinate(g, direction, x, y);
  const double span = At(e, n) - At(e, 0);
  int k = span != 0.0 ? static_cast<int>(std::clamp(vb::RoundHalfEven((w - At(e, 0)) / span * n), 0.0, double(n))) : 0;
  while (At(e, k) < w && k < n) ++k;
  while (At(e, k) > w && k >= 1) --k;
  if (k < n && std::abs(w - At(e, k + 1)) < std::abs(w - At(e, k))) ++k;
  return k;
}

void InsertGridLine(GridFrame& g, int direction, double x, double y) {
  Lines l = Of(g, direction);
  const double w = Coordinate(g, direction, x, y);
  int k = FindNearestGridLine(g, direction, x, y);
  if (!(At(l.e, 0) <= w && w <= At(l.e, l.n))) return;
  if (At(l.e, k) < w) ++k;
  // A line equal to either neighbour would make a cell of zero width, so it is dropped without a
  // message.
  if (k < 1 || k > l.n || w == At(l.e, k - 1) || w == At(l.e, k)) return;
  // Entries beyond the count are cut off first, so that after the insertion the vector holds
  // exactly the lines of the new count.
  l.e.resize(static_cast<std::size_t>(l.n) + 1);
  l.e.insert(l.e.begin() + k, w);
  ++l.n;
}

void DeleteGridLine(const ModelState& st, GridFrame& g, int direction, int index) {
  Lines l = Of(g, direction);
  if (index <= 0 || index >= l.n) {
    MsgBox(st, "Cannot delete grid bounds");
    return;
  }
  l.e.resize(static_cast<std::size_t>(l.n) + 1);
  l.e.erase(l.e.begin() + index);
  --l.n;
}

void RefineGridLines(GridFrame& g, int direction, int lo, int hi, int factor) {
  if (factor < 2 || hi <= lo) return;
  Lines l = Of(g, direction);
  const std::vector<double> old(l.e.begin(), l.e.begin() + l.n + 1);
  const int added = (hi - lo) * (factor - 1);
  std::vector<double> e;
  e.reserve(old.size() + static_cast<std::size_t>(added));
  for (int i = 0; i <= lo; ++i) e.push_back(At(old, i));
  for (int i = lo; i < hi; ++i) {
    const double a = At(old, i), b = At(old, i + 1);
    for (int m = 1; m < factor; ++m) e.push_back(a + (b - a) * m / factor);
    // The old edge is copied rather than computed, so existing lines keep their exact positions.
    e.push_back(b);
  }
  for (int i = hi + 1; i <= l.n; ++i) e.push_back(At(old, i));
  l.e = std::move(e);
  l.n += added;
}

// Removes the lines strictly between lo and hi, which leaves one wide cell, and lets
// RefineGridLines divide it evenly. Any uneven spacing inside the span is lost.
void CoarsenGridLines(GridFrame& g, int direction, int lo, int hi, int factor) {
  if (hi <= lo) return;
  {
    Lines l = Of(g, direction);
    l.e.resize(static_cast<std::size_t>(l.n) + 1);
    l.e.erase(l.e.begin() + lo + 1, l.e.begin() + hi);
    l.n -= hi - lo - 1;
  }
  // Halves round to the even number: five cells by 2 give 2.5 and so 2 cells, three give 1.5 and
  // also 2. A single cell gives 0.5 and so 0, which the refinement ignores, leaving the cell as it
  // was.
  const int m = static_cast<int>(vb::RoundHalfEven(static_cast<double>(hi - lo) / factor));
  RefineGridLines(g, direction, lo, lo + 1, m);
}

// The column count sets the number of passes for both directions: 50 columns give 2.5, rounded to
// 2, while 10 give 0 and the grid stays as it is. Edges are updated in place, so each one already
// uses the new position of the line before it.
void SmoothGrid(const ModelState& st, GridFrame& g) {
  if (!g.isValid) return;
  const int passes = static_cast<int>(vb::RoundHalfEven(g.nx / 20.0));
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i <= g.nx - 2; ++i) {
      auto& xs = g.xs;
      // Half the weight stays on the line's own position: edges 0, 2, 10 move the middle one to
      // 3.5. The rows below take the plain mean of the neighbours, which would give 5.
      xs[static_cast<std::size_t>(i) + 1] = (At(xs, i) + At(xs, i + 2)) * 0.25 + At(xs, i + 1) * 0.5;
    }
    for (int j = 0; j <= g.ny - 2; ++j) {
      auto& ys = g.ys;
      ys[static_cast<std::size_t>(j) + 1] = (At(ys, j) + At(ys, j + 2)) * 0.5;
    }
    RedrawMap(st, "misc");
  }
}

namespace {
// Replaces the edges with evenly spaced ones starting at 0: four cells over 100 give 0, 25, 50,
// 75, 100. The count must be at least 1, since it is the divisor.
void SetUniform(const ModelState& st, GridFrame& g, int direction, int count, double length) {
  if (length < 0.0) {
    MsgBox(st, "Length must be positive");
    return;
  }
  Lines l = Of(g, direction);
  l.n = count;
  l.e.assign(static_cast<std::size_t>(count) + 1, 0.0);
  for (int i = 0; i <= count; ++i) l.e[static_cast<std::size_t>(i)] = static_cast<double>(i) / count * length;
}
}  // namespace

void SetUniformRows(const ModelState& st, GridFrame& g, int count, double length) { SetUniform(st, g, kRows, count, length); }
void SetUniformColumns(const ModelState& st, GridFrame& g, int count, double length) {
  SetUniform(st, g, kColumns, count, length);
}

std::array<std::string, 4> GridInfo(const GridFrame& g) {
  return {std::to_string(g.ny), std::to_string(g.nx),
          std::to_string(static_cast<long long>(g.nx) * g.ny), General(g.angle * 180.0 / kPi)};
}

void ChangeByPrompt(ModelState& st, const GridEditState& e, int index) {
  GridFrame* g = Edited(st, e);
  if (g == nullptr) return;
  if (index == 0 || index == 1) {
    const bool rows = index == 0;
    const std::string answer =
        InputBox(st,
                 rows ? "Enter new number of rows (spacing will be uniform-enter 0 to cancel)"
                      : "Enter new number of columns (spacing will be uniform-enter 0 to cancel)",
                 rows ? "Edit Grid: Change Number of Rows" : "Edit Grid: Change Number of Columns",
                 std::to_string(rows ? g->ny : g->nx));
    // The range is tested on the double, before the cast, so a huge number cannot overflow the
    // int. Counts of 1 to 499 are accepted, and an answer that reads as 0 leaves the lines alone.
    const double n = vb::RoundHalfEven(vb::Val(answer));
    if (n >= 1 && n < 500) {
      const int count = static_cast<int>(n);
      // The length is the position of the last line, so the grid keeps its far edge while the
      // spacing becomes uniform. The smaller of the count and the last index keeps the read inside
      // a vector shorter than the count.
      if (rows)
        SetUniformRows(st, *g, count, g->ys.empty() ? 0.0 : At(g->ys, std::min<int>(g->ny, int(g->ys.size()) - 1)));
      else
        SetUniformColumns(st, *g, count, g->xs.empty() ? 0.0 : At(g->xs, std::min<int>(g->nx, int(g->xs.size()) - 1)));
    }
  } else if (index == 2) {
    const std::string answer = InputBox(st, "Enter new orientation of grid (in degrees)", "Edit Grid: Modify Orientation",
                                        General(g->angle * 180.0 / kPi));
    g->angle = (kPi / 180.0) * vb::Val(answer);
  } else {
    return;
  }
  RedrawMap(st, "misc");
}

void AddEditingGrid(ModelState& st, GridEditState& e, double x, double y) {
  GridFrame* g = Edited(st, e);
  if (g == nullptr || !Usable(*g, e.Direction)) return;
  // Tested before the insertion because that adds one cell: at 32767 the next line would pass the
  // limit.
  if (CountOf(*g, e.Direction) >= kMaxGridLines) {
    MsgBox(st, "Cannot add a line: a grid holds at most " + std::to_string(kMaxGridLines) + " cells in each direction.");
    return;
  }
  // The point comes in single precision.
  InsertGridLine(*g, e.Direction, static_cast<float>(x), static_cast<float>(y));
  Refreshed(st);
}

void DeleteEditingGrid(ModelState& st, GridEditState& e, double x, double y) {
  GridFrame* g = Edited(st, e);
  if (g == nullptr || !Usable(*g, e.Direction)) return;
  DeleteGridLine(st, *g, e.Direction, FindNearestGridLine(*g, e.Direction, x, y));
  Refreshed(st);
}

namespace {
template <class Change>
void PairClick(ModelState& st, GridEditState& e, double x, double y, Change change) {
  GridFrame* g = Edited(st, e);
  if (g == nullptr || !Usable(*g, e.Direction)) return;
  const int k = FindNearestGridLine(*g, e.Direction, x, y);
  if (e.PendingLine < 0) {
    e.PendingLine = k;
    return;
  }
  // A line picked in the other direction may lie beyond this one's count.
  const int pending = std::min(e.PendingLine, CountOf(*g, e.Direction));
  change(*g, std::min(pending, k), std::max(pending, k));
  e.PendingLine = -1;
  Refreshed(st);
}
}  // namespace

void RefineEditingGrid(ModelState& st, GridEditState& e, double x, double y) {
  PairClick(st, e, x, y, [&](GridFrame& g, int lo, int hi) {
    // The grid's file holds its counts as 16-bit numbers: a refinement past them is refused,
    // rather than leave a grid that is written but can no longer be read.
    const long long count = static_cast<long long>(CountOf(g, e.Direction)) + (hi - lo);
    if (count > kMaxGridLines) {
      MsgBox(st, "Cannot refine: the grid would have " + std::to_string(count) +
                     (e.Direction == kRows ? " rows" : " columns") + ", and a grid holds at most " +
                     std::to_string(kMaxGridLines) + " in each direction.");
      return;
    }
    RefineGridLines(g, e.Direction, lo, hi, 2);
  });
}

void CoarsenEditingGrid(ModelState& st, GridEditState& e, double x, double y) {
  // No limit test is needed here, since with a factor of 2 the span never ends up with more cells
  // than it had.
  PairClick(st, e, x, y, [&](GridFrame& g, int lo, int hi) { CoarsenGridLines(g, e.Direction, lo, hi, 2); });
}

void SetOperation(GridEditState& e, int operation) {
  e.Operation = operation;
  e.PendingLine = -1;
}

void SetDirection(GridEditState& e, int direction) { e.Direction = direction == 0 ? kRows : kColumns; }

void ShowGridEditOverlay(const ModelState& st, const GridEditState& e, double x, double y) {
  const GridFrame* g = e.EditedGridType == 0 ? &st.model.FDGrid : e.EditedGridType == 1 ? &st.model.Transport.Grid : nullptr;
  if (g == nullptr || !Usable(*g, e.Direction)) return;
  const std::vector<double>& edges = EdgesOf(*g, e.Direction);
  const int n = CountOf(*g, e.Direction);
  if (e.Operation == kAdd) {
    modGraphicsOutput::SetDrawWidth(st, 3);
    const double w = Coordinate(*g, e.Direction, x, y);
    // Nothing is drawn on or outside the bounds, where a click would add no line either.
    if (At(edges, 0) < w && w < At(edges, n)) DrawGridLine(st, *g, e.Direction, w, RGB(0, 255, 255));
  }
  modGraphicsOutput::SetDrawWidth(st, 2);
  // The stored line may have been picked in the other direction, so it is checked against this
  // direction's count before the edge is read.
  if ((e.Operation == kRefine || e.Operation == kCoarsen) && e.PendingLine >= 0 && e.PendingLine <= n)
    DrawGridLine(st, *g, e.Direction, At(edges, e.PendingLine), RGB(0, 255, 255));
  if (e.Operation != kAdd)
    DrawGridLine(st, *g, e.Direction, At(edges, FindNearestGridLine(*g, e.Direction, x, y)), RGB(150, 0, 0));
  // The width is put back to 1 so that later drawing does not inherit the thick pen.
  modGraphicsOutput::SetDrawWidth(st, 1);
}

}  // namespace korvane::frmGridEdit
