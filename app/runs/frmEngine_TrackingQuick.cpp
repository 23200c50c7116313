/*
 * Walks particles through the gridded discharge of one layer and adds up their travel time, either
 * for one release point or for the nodes of a whole grid. Both entry points call PrepareGrids
 * first, which fills the grids in the model state, and then build a Tracker, which refers to those
 * grids, derives the step length from them and bins the capturing elements. Its Track method then
 * repeats velocity, step and capture test until something stops the walk. The Tracker keeps
 * references and element indices, so grids and elements must not change while it is in use.
 */
#include "runs/frmEngine_Tracking.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/elementtypes.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/modGridOutputValue.h"
#include "platform/vbruntime.h"

namespace korvane::frmEngine_Tracking {

namespace {

constexpr Colour kForwardColour = 0xFF;
constexpr Colour kBackwardColour = 0xFF00;
// The speed given to a point without water or porosity. It is not zero, so the walk still returns
// a tiny positive time: a step of 10 adds 1e-6, which the travel-time grid keeps, while it blanks
// a 0.
constexpr double kDrySpeed = 1e7;

double Value(const GridRecord& g, double x, double y) {
  return modGridOutput::GetGridValue(g, static_cast<float>(x), static_cast<float>(y), modGridOutput::kBilinear, false);
}

// The capturing elements of a layer binned by their boxes widened by the capture distance, so
// that a step tests only the elements near it. Candidates come out in the order of the plain
// scan (rivers, lakes, horizontal wells, wells; each by index), so the hits, and the last one
// that becomes the map's pick, are the same.
class CaptureBins {
 public:
  // The order inside a bin comes from the sequence of loops in the constructor, not from these
  // numbers.
  enum Kind : int { kRiver = 0, kLake = 1, kHorWell = 2, kWell = 3 };

  CaptureBins(const ModelStore& m, int layer, double reach, const GridRecord& window) : reach_(reach) {
    x0_ = window.XMin();
    y0_ = window.YMin();
    // The lower bound keeps the divisions below defined for a window without width or height.
    const double w = std::max(window.XMax() - window.XMin(), 1e-12);
    const double h = std::max(window.YMax() - window.YMin(), 1e-12);
    // About one bin per 8 steps along the longer side; at most 256 bins a side.
    const double side = std::max(w, h);
    // The reach is two steps, so a window 1000 by 500 with 80 columns has a step of 6.25, a reach
    // of 12.5 and 1000 / 100 = 10 bins along the longer side. The cells are square, 100 wide,
    // which leaves 5 rows.
    n_ = std::clamp(static_cast<int>(side / std::max(8.0 * reach, 1e-12)), 1, 256);
    cell_ = side / n_;
    nx_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
    ny_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));
    bins_.assign(static_cast<std::size_t>(nx_) * ny_, {});
    // Rivers and lakes capture in layer 0 only and horizontal wells in their own layer, while the
    // wells further down are entered for whichever layer is walked.
    if (layer == 0) {
      for (int i = 0; i < m.Rivers.Count(); ++i) {
        const PolylineRecord& line = m.Rivers[i].Line;
        if (m.Rivers[i].Disabled) continue;
        const int n = HeldNodes(line);
        for (int k = 0; k < n; ++k) {
          // Each segment is entered by its own box, so a long river fills just the bins along its
          // course. The last node pairs with itself, which also gives a line of one node a box.
          const int j = std::min(k + 1, n - 1);
          Add(kRiver, i, line.x[static_cast<std::size_t>(k)], line.y[static_cast<std::size_t>(k)],
              line.x[static_cast<std::size_t>(j)], line.y[static_cast<std::size_t>(j)], reach);
        }
      }
      for (int i = 0; i < m.Lakes.Count(); ++i) {
        const PolygonRecord& ring = m.Lakes[i].Outline;
        const int n = HeldNodes(ring);
        // The ring must have a node here, because the minimum and maximum of an empty range point
        // to nothing that could be read.
        if (m.Lakes[i].Disabled || n == 0) continue;
        const auto [xa, xb] = std::minmax_element(ring.x.begin(), ring.x.begin() + n);
        const auto [ya, yb] = std::minmax_element(ring.y.begin(), ring.y.begin() + n);
        // No widening: a lake captures only inside its outline, which lies within this box.
        Add(kLake, i, *xa, *ya, *xb, *yb, 0.0);
      }
    }
    for (int i = 0; i < m.HorWells.Count(); ++i) {
      const HorWellRecord& w = m.HorWells[i];
      if (w.Disabled || w.Layer != layer) continue;
      Add(kHorWell, i, w.Ends.x[0], w.Ends.y[0], w.Ends.x[1], w.Ends.y[1], reach);
    }
    for (int i = 0; i < m.Wells.Count(); ++i)
      if (!m.Wells[i].Disabled) Add(kWell, i, m.Wells[i].X, m.Wells[i].Y, m.Wells[i].X, m.Wells[i].Y, reach);
  }

  // The elements that may capture at (x, y), in scan order.
  const std::vector<std::pair<int, int>>& Near(double x, double y) const {
    // A shared empty list, so that a point outside the bins can be answered by reference too.
    static const std::vector<std::pair<int, int>> none;
    // Rounded down rather than cut: -0.5 becomes -1 and is rejected, where cutting would put it
    // into bin 0.
    const int i = static_cast<int>(std::floor((x - x0_) / cell_));
    const int j = static_cast<int>(std::floor((y - y0_) / cell_));
    if (i < 0 || j < 0 || i >= nx_ || j >= ny_) return none;
    return bins_[static_cast<std::size_t>(j) * nx_ + i];
  }

 private:
  void Add(int kind, int index, double xa, double ya, double xb, double yb, double pad) {
    // Boxes beyond the window are drawn to the edge bins. This can only add candidates, since the
    // exact test in Captured decides.
    const auto clampX = [&](double v) { return std::clamp(static_cast<int>(std::floor((v - x0_) / cell_)), 0, nx_ - 1); };
    const auto clampY = [&](double v) { return std::clamp(static_cast<int>(std::floor((v - y0_) / cell_)), 0, ny_ - 1); };
    const int i0 = clampX(std::min(xa, xb) - pad), i1 = clampX(std::max(xa, xb) + pad);
    const int j0 = clampY(std::min(ya, yb) - pad), j1 = clampY(std::max(ya, yb) + pad);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        auto& bin = bins_[static_cast<std::size_t>(j) * nx_ + i];
        // Elements arrive in scan order, so a repeat can only be the last entry.
        if (bin.empty() || bin.back() != std::pair{kind, index}) bin.emplace_back(kind, index);
      }
  }

  double reach_;
  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  int n_ = 1, nx_ = 1, ny_ = 1;
  // Row by row: bin (i, j) is at j * nx_ + i and holds pairs of kind and index into the model's
  // list of that kind.
  std::vector<std::vector<std::pair<int, int>>> bins_;
};

// One walk's set-up: the grids of the layer, the step and the capture bins.
class Tracker {
 public:
  // Readiness is settled once, here, so the grids must be loaded before construction. Without them
  // bins_ stays empty, and Track returns before it could reach them.
  Tracker(ModelState& st, int layer)
      : st_(st), layer_(layer), head_(st.grids.HeadGrids[static_cast<std::size_t>(layer)]),
        qx_(st.grids.QxGrids[static_cast<std::size_t>(layer)]), qy_(st.grids.QyGrids[static_cast<std::size_t>(layer)]) {
    ready_ = qx_.Loaded && qy_.Loaded && head_.Loaded && qx_.NX() > 0;
    if (!ready_) return;
    // With a width of 1000 and 80 columns the step is 1000 / 160 = 6.25.
    ds_ = (qx_.XMax() - qx_.XMin()) / (2.0 * qx_.NX());
    bins_.emplace(st.model, layer, 2.0 * ds_, qx_);
  }

  // Every pass takes the velocity at the current point, moves the fixed length ds_ along it and
  // adds ds_ / speed to the time. Backward tracking is the same walk with the velocity reversed.
  double Track(double x, double y, bool noDraw, int direction) {
    if (!ready_) return 0.0;
    const double s = direction == kForward ? 1.0 : -1.0;
    const Colour colour = direction == kForward ? kForwardColour : kBackwardColour;
    // A release on or beyond the edge yields 0, which the travel-time grid then blanks.
    if (!(qx_.XMin() < x && x < qx_.XMax() && qy_.YMin() < y && y < qx_.YMax())) return 0.0;
    const double symbol = st_.view.SymbolSize / 2.0;
    modGeometry::PlotPointSymbol(st_, PointRecord{x, y}, colour, 3, symbol, false, false);
    const ModelStore& m = st_.model;
    const bool vertical = m.Aquifer.VerticalFlow;
    const TrackingSettings& tracking = m.Tracking;
    // Ends walks that circle or stand still: about 3 * NX steps of width / (2 * NX) make one and a
    // half grid widths.
    const int maxSteps = 3 * qx_.NX();
    double t = 0.0, mark = 0.0;
    int k = 0;
    bool stop = false;
    while (!stop) {
      double b = 0.0;
      // In the top layer the water may stand below the layer's top, so the smaller of layer
      // thickness and water depth counts. With thickness 20 and bottom 0, head 12 gives 12 and
      // head 25 gives 20; a head under the bottom gives a negative value, handled as dry below.
      if (layer_ == 0 && !vertical) {
        const double h = Value(head_, x, y);
        b = modCommonFunctions::MinOf(frmElemBaseInhom::GetLayerThickness(st_, x, y, 0),
                                      h - frmElemBaseInhom::GetLayerBottom(st_, x, y, 0));
      } else {
        b = frmElemBaseInhom::GetLayerThickness(st_, x, y, layer_);
      }
      const double n = frmElemInhom::GetPorosity(st_, x, y, layer_);
      double vx = 0.0, vy = 0.0, speed = 0.0;
      if (b <= 0.0 || n <= 0.0) {
        speed = kDrySpeed;
        stop = true;
      } else {
        // Discharge per unit width divided by thickness and porosity: 2 / 10 / 0.25 gives a
        // seepage velocity of 0.8.
        vx = s * Value(qx_, x, y) / b / n;
        vy = s * Value(qy_, x, y) / b / n;
        speed = std::sqrt(vx * vx + vy * vy);
      }
      double xn = x, yn = y;
      // At a stagnant point there is no direction to divide out; the particle stays, no time is
      // added, and the step limit ends the walk.
      if (speed != 0.0) {
        xn = x + ds_ * vx / speed;
        yn = y + ds_ * vy / speed;
        t += ds_ / speed;
      }
      // Tested where the step starts, after its time was added, so the returned time includes the
      // step that begins within reach of the element.
      if (Captured(x, y)) stop = true;
      // The duration limit goes before the message, so a walk over its time shows an end symbol
      // instead. Leaving the grid or reaching the step limit sets stop only at the end of the pass
      // and gives no message.
      if (tracking.QuickTrackForDurationOnly && t > tracking.Duration) {
        stop = true;
        modGeometry::PlotPointSymbol(st_, PointRecord{xn, yn}, colour, 3, symbol, false, false);
      } else if (stop) {
        const std::string unit = frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Time, false);
        const std::string text = "[QuickTrack]: Particle captured at time t=" + vb::Format(t, "#.##") + " " + unit +
                                 (direction == kForward ? " from release" : " from release (backwards tracking)");
        if (st_.windows.mainWindow != nullptr) st_.windows.mainWindow->SetStatusHint(text);
      }
      if (!noDraw) {
        modGraphicsOutput::DrawLine(st_, x, y, xn, yn, colour);
        // Puts a symbol where the time passes each multiple of the duration. With duration 10 the
        // first step only raises mark to 10, the step that passes 10 raises it to 20 and is
        // marked, and so on. A duration of 0 keeps mark equal to it, so nothing is marked.
        if (mark < t) {
          mark += tracking.Duration;
          if (mark != tracking.Duration)
            modGeometry::PlotPointSymbol(st_, PointRecord{xn, yn}, colour, 6, symbol, false, false);
        }
        modGraphicsOutput::RefreshOutputTarget(st_);
      }
      x = xn;
      y = yn;
      ++k;
      if (x >= qx_.XMax() || x <= qx_.XMin() || y >= qx_.YMax() || y <= qy_.YMin()) stop = true;
      if (k > maxSteps) stop = true;
    }
    return t;
  }

 private:
  // The capture tests at the point a step starts from; every hit is reported to the map.
  bool Captured(double x, double y) {
    const ModelStore& m = st_.model;
    // Null when there is no map window or it does not take picks.
    PickReceiver* picks = dynamic_cast<PickReceiver*>(st_.windows.graphicsWindow);
    const double reach = 2.0 * ds_;
    bool hit = false;
    // The results are joined with |=, which does not cut the evaluation short: the remaining
    // candidates are still tested, and reported, after a first hit.
    for (const auto& [kind, i] : bins_->Near(x, y)) {
      switch (kind) {
        case CaptureBins::kRiver:
          hit |= modGeometry::HitTestPolyline(st_, picks, m.Rivers[i].Line, x, y, reach, ElementType::River, i, false,
                                              false);
          break;
        case CaptureBins::kLake:
          hit |= modGeometry::PointInPolygon(m.Lakes[i].Outline, x, y);
          break;
        case CaptureBins::kHorWell:
          hit |= modGeometry::HitTestSegment(st_, picks, m.HorWells[i].Ends, x, y, reach, ElementType::HorWell, i,
                                             false, false);
          break;
        default:
          hit |= std::hypot(x - m.Wells[i].X, y - m.Wells[i].Y) < reach;
          break;
      }
    }
    return hit;
  }

  ModelState& st_;
  int layer_;
  GridRecord& head_;
  GridRecord& qx_;
  GridRecord& qy_;
  bool ready_ = false;
  double ds_ = 0.0;
  std::optional<CaptureBins> bins_;
};

// Loads the grids of the displayed layer and time that the walk needs; the displayed layer.
int PrepareGrids(ModelState& st) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  const int layer = map != nullptr ? std::clamp(map->GetViewLayer(), 0, kGridLayers - 1) : 0;
  const int time = st.view.DisplayedTimeIndex;
  const auto l = static_cast<std::size_t>(layer);
  // The load stands before the test of the map, so the grids are read without a window too; only
  // the reset of the buttons needs one.
  if (!st.grids.HeadGrids[l].Loaded && modGraphicsOutput::LoadHeadGrid(st, layer, time, true) && map != nullptr)
    map->ResetButtons();
  // A transient solution reads its discharge grids again at each call, so that they follow the
  // displayed time.
  if ((!st.grids.QxGrids[l].Loaded || !st.grids.QyGrids[l].Loaded || st.model.Solution.Transient) &&
      modGraphicsOutput::LoadDischargeGrids(st, layer, time, true) && map != nullptr)
    map->ResetButtons();
  return layer;
}

}  // namespace

// The set-up is built anew for each release, so elements edited since the last one are taken into
// account.
double QuickTrack(ModelState& st, double x, double y, bool noDraw, int direction) {
  const int layer = PrepareGrids(st);
  Tracker tracker(st, layer);
  return tracker.Track(x, y, noDraw, direction);
}

void CreateTravelTimeGrid(ModelState& st) {
  if (!st.grids.QxGrids[0].Loaded) {
    MsgBox(st, "Need to plot discharge vector plot and head plot first");
    return;
  }
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (progress != nullptr) progress->SetupAndShow("Creating Travel Time Plot", 0, 100, 0);
  GridRecord& tt = st.grids.TravelTimeGrid;
  const auto hide = [&] {
    if (progress != nullptr) progress->done();
  };
  const ExtentsRecord& window = st.model.Solution.GridWindow;
  const double w = window.east - window.west, h = window.north - window.south;
  const int r = st.model.Solution.GridResolution;
  if (w == 0.0 || h == 0.0) {
    hide();
    return;
  }
  // The longer side gets r + 1 nodes and the shorter one its share, which keeps the spacing nearly
  // equal. A window 1000 by 500 with r = 40 gives 41 by 21 nodes, 25 apart both ways.
  const double aspect = w / h;
  int nx = 0, ny = 0;
  if (aspect <= 1.0) {
    ny = r + 1;
    nx = static_cast<int>(vb::RoundHalfEven(aspect * r + 1));
  } else {
    nx = r + 1;
    ny = static_cast<int>(vb::RoundHalfEven(r / aspect + 1));
  }
  // A side of one node has no spacing: no grid, as for a window of no size.
  if (nx < 2 || ny < 2) {
    hide();
    return;
  }
  tt.grid.columns = nx;
  tt.grid.rows = ny;
  tt.grid.xmin = window.west;
  tt.grid.xmax = window.east;
  tt.grid.ymin = window.south;
  tt.grid.ymax = window.north;
  // The limits start reversed, so that the first node's value replaces them.
  tt.grid.zmax = -1e9;
  tt.grid.zmin = 1e9;
  tt.ContourCount = 10;
  tt.ContourMode = 2;
  tt.grid.values.assign(tt.grid.nodes(), 0.0);
  const int layer = PrepareGrids(st);
  // One set-up serves all nodes; binning the elements again for each would be wasted work.
  Tracker tracker(st, layer);
  for (int j = 0; j < ny; ++j) {
    if (progress != nullptr && !progress->UpdateValue(j * 100.0 / ny, "x")) {
      // Stopped part way, the grid holds zeros for the rows not yet walked and must not count as
      // loaded.
      tt.Loaded = false;
      return;
    }
    // Row 0 lies on the south edge and row ny - 1 on the north; the check for two nodes above
    // keeps the divisor from being 0.
    const double y = tt.grid.ymin + (tt.grid.ymax - tt.grid.ymin) * j / (ny - 1);
    for (int i = 0; i < nx; ++i) {
      const double x = tt.grid.xmin + (tt.grid.xmax - tt.grid.xmin) * i / (nx - 1);
      tt.grid.z(i, j) = tracker.Track(x, y, true, kForward);
    }
  }
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      // The limits are taken before the value is blanked, so the blank mark never enters them,
      // though a time of 0 does.
      double& v = tt.grid.z(i, j);
      if (v < tt.grid.zmin) tt.grid.zmin = v;
      if (v > tt.grid.zmax) tt.grid.zmax = v;
      if (v <= 0.0) v = kGridBlank;
    }
  tt.ContourMin = tt.grid.zmin;
  tt.ContourMax = tt.grid.zmax;
  tt.Loaded = true;
  hide();
  // Asked once the grid is complete and marked as loaded, so declining the export still leaves it
  // in the program's state.
  if (MsgBox(st, "Would you like to export the travel time grid as a Surfer *.grd file?", platform::mb::YesNo) ==
      platform::Answer::Yes)
    modGridOutput::ExportSurferGrid(st, tt);
}

}  // namespace korvane::frmEngine_Tracking
