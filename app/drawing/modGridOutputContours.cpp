/*
 * Works out the contour levels of a grid record and draws them. PlotContours selects the target
 * first, because the visible node range depends on it, then refreshes the levels through
 * SetContourInterval and traces them in up to three passes. Interval, count and contour range live
 * in the record, so a plot can change them for whatever uses the record next.
 */
#include "drawing/modGridOutputContours.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/modGraphicsOutput.h"
#include "common/messages.h"
#include "platform/vbruntime.h"
#include "common/frm_ProgressBarInterface.h"

namespace korvane::modGridOutput {

namespace {

// The count as a 32-bit integer; false when it does not fit (the record then keeps its own).
bool ToCount(double value, int& count) {
  const double rounded = vb::RoundHalfEven(value);
  // Written as a negated test so that NaN is rejected too; the cast below then stays in range.
  if (!(std::fabs(rounded) <= std::numeric_limits<int>::max())) return false;
  count = static_cast<int>(rounded);
  return true;
}

struct LevelLists {
  std::vector<double> levels;
  std::vector<double> bold;
};

LevelLists Levels(const GridRecord& grid, int n, int boldEvery) {
  LevelLists lists;
  const double range = grid.ContourMax - grid.ContourMin;
  // An interval that cuts the range into more than 500 steps is dropped for even spacing: range 0
  // to 100 at interval 0.1 with n = 10 gives 0, 10, up to 90. The maximum itself gets no level
  // there.
  const bool byInterval = range / grid.Interval <= 500.0;
  for (int i = 0; i < n; ++i) {
    const double level = byInterval ? i * grid.Interval + grid.ContourMin : grid.ContourMin + range * i / n;
    lists.levels.push_back(level);
    // An integer remainder by zero is undefined in C++, so a zero step is raised as an error
    // before it is reached.
    if (boldEvery == 0) vb::Raise(vb::kDivisionByZero);
    if (i % boldEvery == 0) lists.bold.push_back(level);
  }
  return lists;
}

}  // namespace

void SetContourInterval(const ModelState& st, GridRecord& grid, double interval, int count) {
  switch (grid.ContourMode) {
    case 0: {
      modContour::NaturalContours(st, grid.ZMin(), grid.ZMax(), grid.Interval, grid.ContourMin);
      if (grid.Interval == 0.0) {
        grid.ContourCount = 0;
        return;
      }
      const double q = (grid.ZMax() - grid.ContourMin) / grid.Interval;
      int c = 0;
      // The quotient is rounded away from zero, then one is taken off. With ContourMin 10,
      // Interval 5 and ZMax 32, q is 4.4 and c is 5, so the count is 4 and ContourMax 30. If the
      // count does not fit, the old count and ContourMax stay.
      if (!ToCount(q < 0.0 ? -std::ceil(-q) : std::ceil(q), c) || c == std::numeric_limits<int>::min()) return;
      grid.ContourCount = c - 1;
      grid.ContourMax = grid.ContourMin + grid.ContourCount * grid.Interval;
      return;
    }
    case 1:
      grid.Interval = interval;
      if (interval == 0.0) {
        grid.ContourCount = 30000;
        return;
      }
      // The cap comes before the conversion, so a tiny interval cannot overflow the count. Range
      // 50 at interval 4 gives 12.5, which rounds half to even to 12.
      ToCount(std::min((grid.ContourMax - grid.ContourMin) / interval, 32000.0), grid.ContourCount);
      return;
    case 2:
      grid.ContourCount = count;
      if (count != 0) {
        // Rounding goes through text: range 10 with count 3 gives 3.3333333. A very small quotient
        // becomes 0, and PlotContours then draws nothing.
        grid.Interval = vb::Val(vb::Format((grid.ContourMax - grid.ContourMin) / count, "0.#######"));
      } else {
        grid.Interval = grid.ContourMax - grid.ContourMin;
      }
      return;
    default:
      return;
  }
}

std::vector<double> NodeCoordinates(double first, double last, int n) {
  std::vector<double> c(static_cast<std::size_t>(n));
  // Needs n of at least 2, since n - 1 divides; PlotContours checks this first.
  for (int i = 0; i < n; ++i) c[static_cast<std::size_t>(i)] = first + (last - first) * i / (n - 1);
  return c;
}

NodeRange GetVisibleNodeRange(const ModelState& st, const GridRecord& grid) {
  NodeRange r;
  const int nx = grid.NX(), ny = grid.NY();
  if (modGraphicsOutput::GetOutputTarget(st) == 4) {
    r.iLast = nx - 1;
    r.jLast = ny - 1;
    return r;
  }
  const ExtentsRecord& view = st.view.ViewWindow;
  const auto at = [](double first, double last, int n, int i) { return first + (last - first) * i / (n - 1); };
  // Up to the last nodes unless a node lies beyond the view: the last node's place may round
  // below the grid's edge, and a view edge between the two then leaves no node beyond it.
  r.iLast = nx - 1;
  r.jLast = ny - 1;
  // Each scan keeps the last node still outside the view, so cells cut by the edge are drawn
  // whole. With nodes 0, 10 to 100 and a view from 25 to 62, iFirst is 2 (at 20) and iLast is 7
  // (at 70).
  for (int i = 0; i < nx && at(grid.XMin(), grid.XMax(), nx, i) < view.west; ++i) r.iFirst = i;
  for (int i = nx - 1; i >= 0 && at(grid.XMin(), grid.XMax(), nx, i) > view.east; --i) r.iLast = i;
  if (!(grid.XMax() > view.east)) r.iLast = nx - 1;
  for (int j = 0; j < ny && at(grid.YMin(), grid.YMax(), ny, j) < view.south; ++j) r.jFirst = j;
  for (int j = ny - 1; j >= 0 && at(grid.YMin(), grid.YMax(), ny, j) > view.north; --j) r.jLast = j;
  if (!(grid.YMax() > view.north)) r.jLast = ny - 1;
  return r;
}

void PlotContours(ModelState& st, GridRecord& grid, int target) {
  if (grid.NY() < 2 || grid.NX() < 2 || !grid.HasValues()) return;
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  const std::string failure = "An undefined error occured in module PlotContours. Send Input file to " + st.SupportContact;
  const bool plotted = RunGuarded(st, failure, [&] {
    modGraphicsOutput::SetOutputTarget(st, target);
    const NodeRange range = GetVisibleNodeRange(st, grid);
    const std::vector<double> x = NodeCoordinates(grid.XMin(), grid.XMax(), grid.NX());
    const std::vector<double> y = NodeCoordinates(grid.YMin(), grid.YMax(), grid.NY());
    SetContourInterval(st, grid, grid.Interval, grid.ContourCount);
    int n = grid.ContourCount;
    if (n < 1 || grid.Interval == 0.0) return;
    if (grid.Name != "Stream Function" && grid.ContourMin > grid.ContourMax)
      MsgBox(st, grid.Name + " grid minimum is greater than grid maximum. Adjust or re-grid");
    const int boldEvery = st.labels.BoldContourEvery;
    if (n >= 500) {
      MsgBox(st, "Too many contours or too small of an interval requested. Will plot default");
      // Only the local count changes; the record keeps the requested one.
      n = 10;
    }
    const LevelLists lists = Levels(grid, n, boldEvery);
    const LevelColours colours = LevelColours::Of(grid);
    const bool bold = st.labels.BoldContours;
    const auto show = [&](const std::string& caption, double maximum) {
      if (progress != nullptr) progress->SetupAndShow(caption, 0.0, maximum, 0.0);
    };
    show("Plotting " + grid.Name, bold ? 200.0 : 100.0);
    modContour::TraceContours(st, grid.grid, x, y, lists.levels, range, colours);
    if (bold) {
      modGraphicsOutput::SetDrawWidth(st, 2);
      show("Plotting " + grid.Name + " Bold", 100.0);
      modContour::TraceContours(st, grid.grid, x, y, lists.bold, range, colours);
      // The pen width stays set on the target, so each wide pass puts it back to 1 for what is
      // drawn next.
      modGraphicsOutput::SetDrawWidth(st, 1);
    }
    if (grid.ZeroContour) {
      modGraphicsOutput::SetDrawWidth(st, 2);
      show("Plotting " + grid.Name + " Zero Contour", 100.0);
      modContour::TraceContours(st, grid.grid, x, y, {0.0}, range, colours);
      modGraphicsOutput::SetDrawWidth(st, 1);
    }
    if (grid.ShowLabels) modContour::DrawContourLabels(st, grid, n, lists.levels, range);
    if (progress != nullptr) progress->done();
  });
  if (!plotted) {
    // A failure may come in the middle of a wide pass, so the pen width and the progress window
    // are reset here as well.
    modGraphicsOutput::SetDrawWidth(st, 1);
    if (progress != nullptr) progress->done();
  }
}

}  // namespace korvane::modGridOutput
