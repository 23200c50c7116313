/*
 * Samples the result grids and layer properties at one map point and turns them into the texts,
 * units and flow arrow of a small window placed near that point. Open arms the map's point-value
 * mode and loads the window; MoveValues then does the work for each new point and unloads the
 * viewer once the map has left that mode. Paused freezes the reading, so code that must redraw
 * clears it, calls MoveValues and sets it again. Velocity, speed and gradient are derived from the
 * discharge grids, the saturated thickness and the porosity.
 */
#include "mapwindow/frmViewPointValues.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "drawing/modGraphicsOutputResults.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmUnitsCalculator.h"
#include "model/modGridOutputValue.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr int kPointValueMode = 11;
// The position of a name is the item number Quantity switches on, so a new or moved row needs the
// same change there.
constexpr const char* kItems[] = {"vx          ", "vy          ", "|v|         ", "Qx          ", "Qy          ",
                                  "|Q|         ", "gradient    ", "obs. head   ", "Conductivity", "Bottom Elev ",
                                  "Thickness   ", "Porosity    ", "Curr. Conc. "};
constexpr int kLength = 0, kVelocity = 2, kDischarge = 3, kConcentration = 5, kNone = 100;

// A number as the run-time writes it without a picture.
std::string GeneralText(double v) {
  std::string s = vb::Str(v);
  // The space that stands in for a plus sign must go first, or " .5" would miss the test for a
  // leading point and not become "0.5".
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  if (s.starts_with(".")) s.insert(0, "0");
  else if (s.starts_with("-.")) s.insert(1, "0");
  return s;
}

}  // namespace

std::span<const char* const> frmViewPointValues::Items() { return kItems; }

frmViewPointValues::frmViewPointValues(ModelState& st, GraphicsWindow& map) : st_(st), map_(map) {}

void frmViewPointValues::EnsureLoaded() {
  if (!loaded_) Form_Load();
}

// Clears the list choices as well, so the next EnsureLoaded runs Form_Load again. Hide keeps them.
void frmViewPointValues::Unload() {
  loaded_ = false;
  shown_ = false;
  listsFilled = false;
  select1 = -1;
  select2 = -1;
  SetShown(false);
}

void frmViewPointValues::Hide() {
  shown_ = false;
  SetShown(false);
}

void frmViewPointValues::Open() {
  // The mode is set first because Form_Load calls MoveValues, which would unload the viewer in
  // another mode. The pause is lifted after loading, since the list selections in Form_Load leave
  // Paused set.
  map_.SetScreenmode(kPointValueMode);
  EnsureLoaded();
  Pause(false);
  shown_ = true;
  SetShown(true);
  Form_Activate();
  BringToFront();
  Changed();
}

std::string frmViewPointValues::Units(int kind) const {
  return frmUnitsCalculator::UnitsCaption(st_, kind, true) + " ";
}

void frmViewPointValues::Form_Load() {
  loaded_ = true;
  Paused = false;
  listsFilled = false;
  select1 = -1;
  select2 = -1;
  ExtentsRecord view;
  modZoom::GetViewWindow(st_, view);
  // Gives LastX and LastY a first value, the north-west corner of the view, which the two list
  // selections below redraw. The lists are not marked filled yet, so the two chosen rows read
  // "N/A" for now.
  MoveValues(view.west, view.north);
  listsFilled = true;
  // Covers the five fixed rows only; the units of the two chosen rows change with the quantity and
  // are set in MoveValues.
  const int kinds[] = {kLength, kLength, kLength, kVelocity, kLength};
  for (int i = 0; i < 5; ++i) lblUnits[static_cast<std::size_t>(i)] = Units(kinds[i]);
  cmbSelect1_Click(0);
  cmbSelect2_Click(1);
}

void frmViewPointValues::Form_Activate() {
  const int layer = map_.ViewLayer;
  const int time = map_.ViewTimeIndex;
  // The layer indexes the grid arrays directly below, so one out of range ends the activation.
  if (layer < 0 || layer >= kGridLayers) return;
  const std::size_t l = static_cast<std::size_t>(layer);
  const bool transient = st_.model.Solution.Transient;
  ResultGrids& g = st_.grids;
  // A grid the run did not write (no leakage in a single-layer model, no solve yet) shows as
  // "[undefined]", "[none]" or 0 in its rows: the viewer reads only the files that exist, so
  // it never reports a missing grid at every activation.
  const auto loadPresent = [&](bool (*load)(ModelState&, int, int, bool)) {
    if (load(st_, layer, time, false)) load(st_, layer, time, true);
  };
  // In a transient model a loaded grid may belong to another time, so it is read again at each
  // activation. The discharge grids also count as present only when both components are loaded.
  if (!g.HeadGrids[l].Loaded || transient) loadPresent(modGraphicsOutput::LoadHeadGrid);
  if (!(g.QxGrids[l].Loaded && g.QyGrids[l].Loaded && !transient)) loadPresent(modGraphicsOutput::LoadDischargeGrids);
  if (!g.LeakageGrids[l].Loaded || transient) loadPresent(modGraphicsOutput::LoadLeakageGrid);
  // Concentration is read for layer 0 only, and not again while its grid stays loaded.
  if (layer == 0 && !g.ConcentrationGrid.Loaded)
    modGraphicsOutput::LoadConcentrationGrid(st_, map_.PlotSpeciesIndex, map_.PlotTimeIndex, false);
  Changed();
}

// Callers that compare the result with kGridBlank pass blank as true; those that calculate with it
// or print it directly pass false.
double frmViewPointValues::Sample(const GridRecord& grid, double x, double y, bool blank) const {
  return modGridOutput::GetGridValue(grid, static_cast<float>(x), static_cast<float>(y), modGridOutput::kBilinear,
                                     blank);
}

double frmViewPointValues::Qx(double x, double y) const {
  // A layer out of range is moved to the nearest valid one, so -1 reads layer 0.
  const int layer = std::clamp(map_.ViewLayer, 0, kGridLayers - 1);
  return Sample(st_.grids.QxGrids[static_cast<std::size_t>(layer)], x, y, false);
}

double frmViewPointValues::Qy(double x, double y) const {
  const int layer = std::clamp(map_.ViewLayer, 0, kGridLayers - 1);
  return Sample(st_.grids.QyGrids[static_cast<std::size_t>(layer)], x, y, false);
}

// Takes the smaller of the layer's thickness and the head above its bottom. With bottom 100 and
// thickness 20, a head of 115 gives 15 and a head of 130 gives 20. A head of 95 gives -5, and
// callers must treat such a result as dry.
double frmViewPointValues::SaturatedThickness(double x, double y) const {
  const int layer = std::clamp(map_.ViewLayer, 0, kGridLayers - 1);
  const double h = Sample(st_.grids.HeadGrids[static_cast<std::size_t>(layer)], x, y, false);
  const double b = std::min(frmElemBaseInhom::GetLayerThickness(st_, x, y, layer),
                            h - frmElemBaseInhom::GetLayerBottom(st_, x, y, layer));
  return b;
}

// Velocities need water: at a dry point (b <= 0) they are 0, not of the opposite sign.
double frmViewPointValues::PointVelocityX(double x, double y) const {
  const double b = SaturatedThickness(x, y);
  const double n = frmElemInhom::GetPorosity(st_, x, y, map_.ViewLayer);
  // The negated test also catches a thickness that is not a number, and the product catches zero
  // porosity before the division.
  if (!(b > 0.0) || n * b == 0.0) return 0.0;
  // Discharge per unit width over thickness and porosity: 6 / 15 / 0.2 gives 2.
  return Qx(x, y) / b / n;
}

double frmViewPointValues::PointVelocityY(double x, double y) const {
  const double b = SaturatedThickness(x, y);
  const double n = frmElemInhom::GetPorosity(st_, x, y, map_.ViewLayer);
  if (!(b > 0.0) || n * b == 0.0) return 0.0;
  return Qy(x, y) / b / n;
}

double frmViewPointValues::PointSpeed(double x, double y) const {
  const double b = SaturatedThickness(x, y);
  const double n = frmElemInhom::GetPorosity(st_, x, y, map_.ViewLayer);
  if (!(b > 0.0) || n * b == 0.0) return 0.0;
  // Both components share the same thickness and porosity, so this equals the length of the
  // velocity vector.
  return PointDischarge(x, y) / b / n;
}

double frmViewPointValues::PointDischarge(double x, double y) const { return std::hypot(Qx(x, y), Qy(x, y)); }

double frmViewPointValues::PointGradient(double x, double y) const {
  const double k = frmElemInhom::GetConductivity(st_, x, y, map_.ViewLayer);
  if (k == 0.0) return 0.0;
  // Multiplying by porosity undoes the division in PointSpeed and leaves discharge per area, which
  // over conductivity is the gradient by Darcy's law. A speed of 2, porosity 0.2 and conductivity
  // 40 give 0.01. A dry point gives 0 through PointSpeed.
  return PointSpeed(x, y) * frmElemInhom::GetPorosity(st_, x, y, map_.ViewLayer) / k;
}

// Returns the text for one list row and sets unitKind to match, so the caller must read the unit
// after the call. A row outside the list, such as the -1 of an empty selection, gives "N/A".
std::string frmViewPointValues::Quantity(int item, double x, double y, int& unitKind) const {
  const int layer = map_.ViewLayer;
  switch (item) {
    case 0: unitKind = kVelocity; return vb::Format(PointVelocityX(x, y), "0.0##");
    case 1: unitKind = kVelocity; return vb::Format(PointVelocityY(x, y), "0.0##");
    case 2: unitKind = kVelocity; return vb::Format(PointSpeed(x, y), "0.0##");
    case 3: unitKind = kDischarge; return vb::Format(Qx(x, y), "0.0###");
    case 4: unitKind = kDischarge; return vb::Format(Qy(x, y), "0.0###");
    case 5: unitKind = kDischarge; return vb::Format(PointDischarge(x, y), "0.0##");
    case 6: unitKind = kNone; return vb::Format(PointGradient(x, y), "0.0###");
    case 7: unitKind = kLength; return GeneralText(Sample(st_.grids.ObservedHeadGrid, x, y, false));
    // Conductivity is a length per time, so it shares the velocity unit.
    case 8: unitKind = kVelocity; return vb::Format(frmElemInhom::GetConductivity(st_, x, y, layer), "0.0####");
    case 9: unitKind = kLength; return vb::Format(frmElemBaseInhom::GetLayerBottom(st_, x, y, layer), "0.0##");
    case 10: unitKind = kLength; return vb::Format(frmElemBaseInhom::GetLayerThickness(st_, x, y, layer), "0.0##");
    case 11: unitKind = kNone; return vb::Format(frmElemInhom::GetPorosity(st_, x, y, layer), "0.0###");
    case 12:
      unitKind = kConcentration;
      return vb::Format(Sample(st_.grids.ConcentrationGrid, x, y, false), "0.0000e-0");
    default: unitKind = kNone; return "N/A";
  }
}

void frmViewPointValues::MoveValues(double x, double y) {
  // Another tool has taken over the map, so the viewer closes itself instead of showing values.
  if (map_.GetScreenmode() != kPointValueMode) {
    Unload();
    return;
  }
  BringToFront();
  // The position and texts stay as they are while paused, though the window is still brought to
  // the front.
  if (Paused) return;
  LastX = x;
  LastY = y;
  const MapLayout& layout = map_.mapLayout();
  const ExtentsRecord& v = st_.view.ViewWindow;
  // The limits keep an empty view from dividing by zero.
  const double scaleWidth = std::max(v.east - v.west, 1e-7);
  // Negative on purpose, since map y grows northward and screen y downward. With north 800 and
  // south 0, y = 600 gives -200 / -800, a quarter of the way down.
  const double scaleHeight = std::min(v.south - v.north, -1e-7);
  place.left = static_cast<int>(std::lround((x - v.west) * layout.picMain.width / scaleWidth)) + layout.picMain.left - 300;
  place.top = static_cast<int>(std::lround((y - v.north) * layout.picMain.height / scaleHeight)) + layout.picMain.top - 300;
  txtInfo[0] = vb::Format(x, "0.0##");
  txtInfo[1] = vb::Format(y, "0.0##");

  const int layer = std::clamp(map_.ViewLayer, 0, kGridLayers - 1);
  const std::size_t l = static_cast<std::size_t>(layer);
  const double h = Sample(st_.grids.HeadGrids[l], x, y, true);
  const double bottom = frmElemBaseInhom::GetLayerBottom(st_, x, y, layer);
  // With a layer bottom of 100, a head of 115 shows as a number and one of 95 as "[dry]"; a blank
  // grid value shows as "[undefined]".
  if (h < kGridBlank && h > bottom) txtInfo[2] = vb::Format(h, "0.0##");
  else if (h < kGridBlank) txtInfo[2] = "[dry]";
  else txtInfo[2] = "[undefined]";

  const double q = Sample(st_.grids.LeakageGrids[l], x, y, true);
  txtInfo[3] = q != 0.0 && q != kGridBlank ? vb::Format(q, "0.0###") : "[none]";

  const ModelRecord* model = st_.workspace.ActiveModel();
  // Tells three cases apart: a model without a DEM, a DEM whose grid is not loaded, and a loaded
  // grid that may be blank at this point.
  if (model != nullptr && model->HasDEM) {
    if (st_.grids.TopographyGrid.Loaded) {
      const double e = Sample(st_.grids.TopographyGrid, x, y, true);
      txtInfo[4] = e >= kGridBlank ? "[undefined]" : vb::Format(e, "0.0#");
    } else {
      txtInfo[4] = "not loaded";
    }
  } else {
    txtInfo[4] = "N/A";
  }

  const double qx = Qx(x, y), qy = Qy(x, y);
  const double m = std::hypot(qx, qy);
  if (m != 0.0) {
    // The arrow has a fixed length of 170 and shows direction only. For qx = 3 and qy = 4, m is 5
    // and the tip lies 102 to the right and 136 up; y is subtracted because screen y grows
    // downward. Without flow the line shrinks to a point.
    lineX2 = lineX1 + static_cast<int>(std::lround(170.0 * qx / m));
    lineY2 = lineY1 - static_cast<int>(std::lround(170.0 * qy / m));
  } else {
    lineX2 = lineX1;
    lineY2 = lineY1;
  }

  int kind5 = kNone, kind6 = kNone;
  // Quantity sets the unit kind through its last argument, so the unit labels are written after
  // both calls. The kind stays kNone while the lists are not filled.
  txtInfo[5] = listsFilled ? Quantity(select1, x, y, kind5) : "N/A";
  txtInfo[6] = listsFilled ? Quantity(select2, x, y, kind6) : "N/A";
  lblUnits[5] = Units(kind5);
  lblUnits[6] = Units(kind6);
  Changed();
}

void frmViewPointValues::Redisplay() {
  // MoveValues returns early while paused, so the pause is lifted for one redraw. It ends paused
  // whatever the state before, which holds the point still after a list choice.
  Paused = false;
  MoveValues(LastX, LastY);
  Paused = true;
  Changed();
}

void frmViewPointValues::cmbSelect1_Click(int row) {
  select1 = row;
  Redisplay();
}

void frmViewPointValues::cmbSelect2_Click(int row) {
  select2 = row;
  Redisplay();
}

void frmViewPointValues::cmdSpecifyLocation_Click() {
  // An empty answer is the input box's Cancel: the view and the viewer stay as they are.
  const std::string xs = InputBox(st_, "Please enter X Coordinate:", "Point Value Viewer", GeneralText(LastX));
  if (xs.empty()) return;
  const std::string ys = InputBox(st_, "Please enter Y Coordinate:", "Point Value Viewer", GeneralText(LastY));
  if (ys.empty()) return;
  const double x = vb::Val(xs), y = vb::Val(ys);
  ExtentsRecord view;
  modZoom::GetViewWindow(st_, view);
  // Half the present extents on each side of the point keep the scale. A view 1000 wide and 800
  // high centred on (300, 200) runs from -200 to 800 west to east and from -200 to 600 south to
  // north.
  const double halfHeight = (view.north - view.south) / 2.0, halfWidth = (view.east - view.west) / 2.0;
  ExtentsRecord centred{y + halfHeight, x + halfWidth, x - halfWidth, y - halfHeight};
  // Read before the zoom, which may change the mode.
  const bool following = map_.GetScreenmode() == kPointValueMode;
  modZoom::ZoomToRectangle(st_, centred, true);
  // The full redraw of a map that shows a DEM or an image ends the armed tool; the viewer's own
  // zoom keeps the map in the viewer's mode, so that the viewer shows the point it was given
  // rather than closing.
  if (following && map_.GetScreenmode() != kPointValueMode) map_.SetScreenmode(kPointValueMode);
  // Lifted so the new point is drawn, then set again so that later moves do not replace it.
  Paused = false;
  MoveValues(x, y);
  Paused = true;
  Changed();
}

void frmViewPointValues::Form_MouseDown(int button) {
  if (button == 1) {
    Paused = !Paused;
  } else if (button == 2) {
    // Leaves point-value mode before hiding, so a later MoveValues unloads the viewer unless the
    // mode is armed again.
    map_.SetScreenmode(0);
    Hide();
  }
  Changed();
}

void frmViewPointValues::Frame1_MouseMove() {
  if (Paused) return;
  // Steps right and down, undoing the offset of 300 that MoveValues subtracts. A paused window
  // stays put.
  place.left += 300;
  place.top += 300;
  Changed();
}

}  // namespace korvane
