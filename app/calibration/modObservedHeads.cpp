/*
 * Gathers heads known along rivers and lake shores and at observations, interpolates them into a
 * surface, and sets the computed heads against it. The point list feeds the grid builder, which
 * fills the shared ObservedHeadGrid and marks it loaded; plotting that surface builds it only when
 * it is not loaded, while plotting the error recomputes the difference on each call from whatever
 * observed grid is there. The root-mean-square path does not use the surface: it samples the
 * computed grid at each observation and turns the result into text.
 */
#include "calibration/modObservedHeads.h"

#include <cmath>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputSampling.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPolygonTests.h"
#include "platform/vbruntime.h"

namespace korvane::frmObservations {

namespace {

// The midpoints of four equal quarters, so no sample falls on a node and adjoining segments do not
// both add their shared node. A segment from 0 to 80 is sampled at 10, 30, 50 and 70.
constexpr double kFractions[4] = {0.125, 0.375, 0.625, 0.875};

// Four points along the segment from (x0, y0) to (x1, y1), their heads from h0 to h1.
void AddSegment(std::vector<HeadDatum>& data, double x0, double y0, double h0, double x1, double y1, double h1) {
  for (double f : kFractions) data.push_back({x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, h0 + (h1 - h0) * f});
}

}  // namespace

std::vector<HeadDatum> ObservedHeadData(const ModelState& st) {
  const ModelStore& m = st.model;
  std::vector<HeadDatum> data;
  for (const RiverRecord& river : m.Rivers) {
    if (river.Kind != 0 || river.Disabled) continue;
    const PolylineRecord& line = river.Line;
    for (int j = 0; j + 1 < line.nNodes; ++j) {
      const auto a = static_cast<std::size_t>(j);
      // Heads may be shorter than the node list; a node without a head counts as 0.0 and enters
      // the data with that value.
      const double h0 = a < river.Heads.size() ? river.Heads[a] : 0.0;
      const double h1 = a + 1 < river.Heads.size() ? river.Heads[a + 1] : 0.0;
      AddSegment(data, line.x[a], line.y[a], h0, line.x[a + 1], line.y[a + 1], h1);
    }
  }
  for (const LakeRecord& lake : m.Lakes) {
    if (lake.Kind != 0 || lake.Disabled) continue;
    const PolygonRecord& ring = lake.Outline;
    for (int j = 0; j + 1 < ring.nNodes; ++j) {
      const auto a = static_cast<std::size_t>(j);
      AddSegment(data, ring.x[a], ring.y[a], lake.Head, ring.x[a + 1], ring.y[a + 1], lake.Head);
    }
  }
  for (const ObservationRecord& obs : m.HeadObservations) data.push_back({obs.X, obs.Y, obs.Value});
  return data;
}

void CreateObservedHeadsGrid(ModelState& st) {
  const SolutionOptions& s = st.model.Solution;
  const ExtentsRecord& w = s.GridWindow;
  const double width = w.east - w.west;
  const double height = w.north - w.south;
  // The values are positional: north, east, west, south. A window from 0 to 100 is searched from
  // -50 to 150, so points just outside still shape the heads at its edges.
  const ExtentsRecord search{w.north + height / 2.0, w.east + width / 2.0, w.west - width / 2.0,
                             w.south - height / 2.0};
  const std::vector<HeadDatum> data = ObservedHeadData(st);
  if (data.empty()) {
    MsgBox(st, kNoObservedHeadsMessage, platform::mb::OKOnly);
    return;
  }
  // Keeps the ratio below from dividing by zero, and returns before the progress window is shown,
  // so there is nothing to hide.
  if (width == 0.0 || height == 0.0) return;
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (progress != nullptr) progress->QuickShow("Creating Observed Head Plot", 0.0, 100.0, false);

  GridRecord& g = st.grids.ObservedHeadGrid;
  const double r = width / height;
  const int resolution = s.GridResolution;
  int nx = 0;
  int ny = 0;
  // The longer side gets the full resolution and the shorter one a proportional share, which keeps
  // the cells nearly square. A 200 by 100 window at resolution 50 gives 51 by 26 nodes, 4 apart
  // both ways.
  if (r > 1.0) {
    nx = resolution + 1;
    ny = static_cast<int>(vb::RoundHalfEven(resolution / r + 1.0));
  } else {
    ny = resolution + 1;
    nx = static_cast<int>(vb::RoundHalfEven(resolution * r + 1.0));
  }
  tovel::NodeGrid& grid = g.grid;
  grid.columns = nx;
  grid.rows = ny;
  grid.xmin = w.west;
  grid.xmax = w.east;
  grid.ymin = w.south;
  grid.ymax = w.north;
  // The limits start reversed so that the first head replaces both.
  grid.zmin = 1e9;
  grid.zmax = -1e9;
  g.ContourCount = 10;
  g.ContourMode = 2;
  for (const HeadDatum& d : data) {
    if (d.head < grid.zmin) grid.zmin = d.head;
    if (d.head > grid.zmax) grid.zmax = d.head;
  }
  // Only the points inside the search window take part in the interpolation.
  std::vector<HeadDatum> near;
  for (const HeadDatum& d : data) {
    if (modGeometry::IsInsideExtents(search, d.x, d.y)) near.push_back(d);
  }
  // Nodes that the loops skip, or that find no point, keep this blank value.
  grid.values.assign(grid.nodes(), kGridBlank);
  const bool masked = s.ContourMaskEnabled;
  for (int j = 0; j < ny; ++j) {
    // A very flat window can round to a single row (resolution 50 with a ratio of 200 gives 1.25,
    // so 1); the test avoids dividing by ny - 1 = 0.
    const double y = ny > 1 ? grid.ymin + j * (grid.ymax - grid.ymin) / (ny - 1) : grid.ymin;
    if (progress != nullptr) progress->QuickUpdate(j * 100.0 / ny);
    for (int i = 0; i < nx; ++i) {
      const double x = nx > 1 ? grid.xmin + i * (grid.xmax - grid.xmin) / (nx - 1) : grid.xmin;
      if (masked && !modGeometry::PointInPolygon(s.ContourMask, x, y)) continue;
      double sv = 0.0;
      double sw = 0.0;
      for (const HeadDatum& d : near) {
        const double dx = x - d.x;
        const double dy = y - d.y;
        const double squared = dx * dx + dy * dy;
        double weight = squared * std::sqrt(squared);  // the distance cubed
        // A node exactly on a data point would divide by zero. Its inverse becomes 100000 instead,
        // so that point dominates: head 10 here and head 20 at distance 10 (inverse 0.001) give
        // about 10.0000001. Points sharing the spot are averaged.
        if (weight == 0.0) weight = 1e-5;
        const double inverse = 1.0 / weight;
        sv += d.head * inverse;
        sw += inverse;
      }
      if (sw > 0.0) grid.z(i, j) = sv / sw;
    }
  }
  g.ContourMin = grid.zmin;
  g.ContourMax = grid.zmax;
  // The early returns above leave this flag as it was, so a first build that fails leaves
  // PlotObservedHeads with nothing to draw.
  g.Loaded = true;
  if (progress != nullptr) progress->QuickHide();
}

void CreateHeadDiffGrid(ModelState& st) {
  const GridRecord& heads = st.grids.HeadGrids[0];
  if (heads.NX() == 0 || heads.NY() == 0) {
    MsgBox(st, kNoHeadGridMessage, platform::mb::OKOnly);
    return;
  }
  modGridOutput::SubtractGrids(st, heads, st.grids.ObservedHeadGrid, st.grids.ModelErrorGrid,
                               st.grids.ObservedHeadGrid.NX());
}

void PlotObservedHeads(ModelState& st) {
  if (!st.grids.ObservedHeadGrid.Loaded) CreateObservedHeadsGrid(st);
  if (st.grids.ObservedHeadGrid.Loaded) modGridOutput::PlotContours(st, st.grids.ObservedHeadGrid, 1);
}

void PlotModelError(ModelState& st) {
  CreateHeadDiffGrid(st);
  if (st.grids.ModelErrorGrid.Loaded) modGridOutput::PlotContours(st, st.grids.ModelErrorGrid, 1);
}

HeadResiduals CompareHeads(const ModelState& st) {
  HeadResiduals result;
  const GridRecord& heads = st.grids.HeadGrids[0];
  result.headsLoaded = heads.Loaded;
  if (!heads.Loaded) return result;
  double sum = 0.0;
  for (const ObservationRecord& obs : st.model.HeadObservations) {
    const double h = modGridOutput::GetGridValue(heads, static_cast<float>(obs.X), static_cast<float>(obs.Y), 1, true);
    // Blank nodes carry a huge value, so the size of the result tells a missing head from a real
    // one.
    if (std::fabs(h) >= kGridBlankThreshold) {
      ++result.outside;
      continue;
    }
    sum += (obs.Value - h) * (obs.Value - h);
    ++result.compared;
  }
  // Residuals of 3 and 4 sum to 25, and the root of 25 / 2 is about 3.54. With nothing compared,
  // rms keeps its 0 and no division takes place.
  if (result.compared > 0) result.rms = std::sqrt(sum / result.compared);
  return result;
}

std::string CalculateRMS(const ModelState& st) {
  const HeadResiduals r = CompareHeads(st);
  if (!r.headsLoaded) {
    MsgBox(st, kNoHeadsForRMSMessage, platform::mb::OKOnly);
    return "";
  }
  if (r.outside > 0) {
    MsgBox(st, std::to_string(r.outside) + " of " + std::to_string(r.outside + r.compared) +
                   " head observations lie outside the computed head grid and were left out of the root mean "
                   "square error",
           platform::mb::OKOnly);
  }
  // The picture shows nothing of a zero, which is written as such.
  return r.rms == 0.0 ? std::string("0") : vb::Format(r.rms, "##.####");
}

}  // namespace korvane::frmObservations
