/*
 * Draws the vertical section under a line on the map and runs a cross-sectional model along that
 * same line. XSectRedraw sets SectionLine, either from a stored transect or straight across the
 * view through a given point; PlotArbitraryXSection wraps Redraw, which sets the picture's scale
 * and lets SectionPlotter draw. CreateTransectInputFile writes the text built by TransectInputText
 * and starts the engine, and ImportXSectModel lays the results over a fresh plot. CurrentTransect
 * and Paused decide which line is used and whether it follows the point. Load should come first,
 * as it sets both and loads the grids.
 */
#include "xsection/frmViewXSection.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "geometry/modGeometryPolyline.h"
#include "model/frmElemFarFieldInterface.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsHelp.h"
#include "model/modGridOutputValue.h"
#include "platform/datetime.h"
#include "platform/picture.h"
#include "platform/shell.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "workspace/frm_Document.h"
#include "xsection/frmObsBorehole.h"
#include "xsection/frmViewXSectionPlots.h"
#include "xsection/sectiongeometry.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

using modCreateInput::NumToText;

constexpr int kIdleMode = 0;
constexpr int kCrossSectionMode = 9;
constexpr Colour kMarkerColour = 255;

void SetScreenmode(const WorkspaceAreaState& st, int mode) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(mode);
}

// Ground elevation, interpolated and then rounded to the coordinate format. The profile and the
// borehole lines of the input file both use it, so their elevations are rounded alike.
double TopoAt(const ModelState& st, double x, double y) {
  return modCommonFunctions::RoundToCoordFormat(
      st, modGridOutput::GetGridValue(st.grids.TopographyGrid, static_cast<float>(x), static_cast<float>(y),
                                      modGridOutput::kBilinear, false));
}

// The species colours of the legend.
constexpr Colour kLegendColours[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                     RGB(245, 240, 22), RGB(255, 0, 255), RGB(254, 143, 44)};

}  // namespace

frmViewXSection::frmViewXSection(WorkspaceAreaState& st) : st_(st) {}

// False for -1, which stands for a free section, and also for an index past the end of the
// transect list.
bool frmViewXSection::TransectShown() const {
  return CurrentTransect >= 0 && CurrentTransect < st_.model.Transects.Count();
}

// Redraws at once because Redraw hands Paused on to the grid plotting.
void frmViewXSection::PauseUnpause() {
  Paused = !Paused;
  PlotArbitraryXSection();
}

// The zeros passed on do not matter for a transect, whose line comes from its record. With an
// index outside the list the call falls through to the free section, which draws only if it is not
// paused.
void frmViewXSection::PlotTransect(int index) {
  SetCurrentTransect(index);
  if (TransectShown()) {
    ShowWindow();
    caption = "Cross Section Viewer: Transect #" + NumToText(index + 1);
    SetScreenmode(st_, kIdleMode);
  }
  XSectRedraw(0.0, 0.0);
}

// Opens in one of two modes. With a transect the line is fixed and the map goes back to idle;
// without one the map is put in cross-section mode and the section follows the point it is given.
void frmViewXSection::Load() {
  tabs = {"Extents", "Layers"};
  if (CurrentTransect >= 0) {
    caption = "Cross Section Viewer: Transect #" + NumToText(CurrentTransect + 1);
    SetScreenmode(st_, kIdleMode);
    tabs.push_back("Model");
    tabs.push_back("Legend");
    Paused = true;
  } else {
    caption = "Cross Section Viewer";
    SetScreenmode(st_, kCrossSectionMode);
    modEditElements::SetStatusHint(st_, kCrossSectionMode, 3, false);
    tabs.push_back("Legend");
    CurrentTransect = -1;
    // XSectRedraw returns early for a paused free section, so a pause left from before would stop
    // the first drawing.
    Paused = false;
    EastWestSection = true;
  }
  SynclineModel = false;
  // The grids come before the drawing, because Redraw takes its elevation range from the head and
  // topography grids.
  LoadGrids();
  XSectRedraw(0.0, 0.0);
}

// Takes the map out of the cross-section mode that Load may have set.
void frmViewXSection::Unload() { SetScreenmode(st_, kIdleMode); }

// The model run samples its ground profile and its top elevation from the topography grid.
bool frmViewXSection::ModelControlsEnabled() const { return st_.grids.TopographyGrid.Loaded; }

// Returns six rows whatever the species count; with two species rows 0 and 1 are visible and
// named, and with eight only the first six appear.
std::vector<frmViewXSection::LegendRow> frmViewXSection::LegendRows() const {
  std::vector<LegendRow> rows(6);
  const int species = std::min(st_.model.Transport.SpeciesCount, 6);
  for (int i = 0; i < 6; ++i) {
    LegendRow& row = rows[static_cast<std::size_t>(i)];
    row.colour = kLegendColours[i];
    row.visible = i < species;
    if (row.visible) row.name = st_.model.Transport.Species[static_cast<std::size_t>(i)].Name;
  }
  return rows;
}

void frmViewXSection::LoadGrids() {
  frm_ProgressBarInterface* bar = st_.windows.progressBar;
  if (bar != nullptr) bar->QuickShow("Loading gridded information", 0, 100, 0);
  modGraphicsOutput::FindMaxConcentrations(st_);
  if (bar != nullptr) bar->QuickShow("Loading gridded information", 20, 100, 0);
  // mapSelection may be unset, in which case the default selection is used.
  const MapSelection map = mapSelection ? mapSelection() : MapSelection{};
  ResultGrids& g = st_.grids;
  const bool transient = st_.model.Solution.Transient;
  // The second bound keeps the index within the grids when the model has more layers than that.
  // With no layers at all nothing is loaded, not even the recharge.
  for (int k = 0; k < st_.model.Aquifer.LayerCount && k < kGridLayers; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // A missing file leaves its grid unloaded, without a message.
    if ((!g.HeadGrids[i].Loaded || transient) && modGraphicsOutput::LoadHeadGrid(st_, k, map.viewTime, false))
      modGraphicsOutput::LoadHeadGrid(st_, k, map.viewTime, true);
    // A loaded grid is kept for a steady solution but read again for a transient one, whose values
    // depend on the viewing time. The second call is made only if the first succeeded.
    if ((!g.LeakageGrids[i].Loaded || transient) && modGraphicsOutput::LoadLeakageGrid(st_, k, map.viewTime, false))
      modGraphicsOutput::LoadLeakageGrid(st_, k, map.viewTime, true);
    // Recharge and concentration are not loaded by layer, so they are read once, in the first
    // pass.
    if (k == 0) {
      if (modGraphicsOutput::LoadRechargeGrid(st_, map.viewTime, false))
        modGraphicsOutput::LoadRechargeGrid(st_, map.viewTime, true);
      modGraphicsOutput::LoadConcentrationGrid(st_, map.concSpecies, map.concTime, false);
    }
  }
  if (bar != nullptr) bar->QuickHide();
}

// Chooses the section line and draws along it. For a transect x and y are ignored; for a free
// section they give the point the line runs through.
void frmViewXSection::XSectRedraw(double x, double y) {
  try {
    BringToFront();
    if (TransectShown()) {
      SectionLine = st_.model.Transects[CurrentTransect].Line;
      // Leaves room for nNodes + 1 entries, as the free section below does with 3 entries for its
      // 2 nodes.
      SectionLine.x.resize(static_cast<std::size_t>(SectionLine.nNodes) + 1);
      SectionLine.y.resize(static_cast<std::size_t>(SectionLine.nNodes) + 1);
      PlotArbitraryXSection();
      SetScreenmode(st_, kIdleMode);
      Paused = true;
      return;
    }
    // A paused free section keeps its line and its picture, wherever the point has moved.
    if (Paused) return;
    const ExtentsRecord& view = st_.view.ViewWindow;
    SectionLine.nNodes = 2;
    SectionLine.x.assign(3, 0.0);
    SectionLine.y.assign(3, 0.0);
    // The line spans the whole view: in a view from 0 to 500, the point (120, 40) gives the line
    // from (0, 40) to (500, 40).
    if (EastWestSection) {
      SectionLine.x[0] = view.west;
      SectionLine.x[1] = view.east;
      SectionLine.y[0] = SectionLine.y[1] = y;
    } else {
      SectionLine.x[0] = SectionLine.x[1] = x;
      SectionLine.y[0] = view.south;
      SectionLine.y[1] = view.north;
    }
    // Nothing is drawn again for an unchanged point. Both coordinates are compared, since a move
    // along the section leaves the line as it is but shifts the marker.
    if (x == LastSectionX && y == LastSectionY) return;
    lblX = {true, "x: " + vb::Format(x, "#.00")};
    lblY.visible = false;
    PlotArbitraryXSection();
    if (platform::Picture* p = st_.graphics.targets[4]) {
      const platform::PictureScale s = p->Scale();
      // The picture's horizontal scale is the distance from the line's west or south end, so x =
      // 120 in a view starting at 100 is marked at 20. The marker comes after the plot because
      // Redraw clears the picture.
      const double at = EastWestSection ? x - view.west : y - view.south;
      p->Line(at, s.top, at, s.top + s.height, kMarkerColour);
      p->Refresh();
    }
    LastSectionX = x;
    LastSectionY = y;
  } catch (const std::exception&) {
    // A failed redraw shows what was drawn; the viewer has no message of its own.
  }
}

// Whatever happens in Redraw, the output target that was current is restored, the pen is reset and
// PictureDrawn is called, so a failed plot does not send later map drawing to the wrong picture.
void frmViewXSection::PlotArbitraryXSection() {
  platform::Picture* p = st_.graphics.targets[4];
  const int target = modGraphicsOutput::GetOutputTarget(st_);
  try {
    Redraw();
  } catch (const std::exception&) {
    // Swallowed: the picture keeps what was drawn before the failure.
  }
  modGraphicsOutput::SetOutputTarget(st_, target);
  if (p != nullptr) {
    p->SetDrawStyle(platform::kSolid);
    p->SetDrawWidth(1);
    p->Refresh();
  }
  PictureDrawn();
}

// Fixes the elevation range, sets the scale and then draws. The scale must stand before the
// plotter starts, as everything is drawn in distance along the line and elevation.
void frmViewXSection::Redraw() {
  platform::Picture* p = st_.graphics.targets[4];
  if (p == nullptr) return;
  p->SetBackColour(st_.colours.ScreenColor);
  p->Clear();
  const ResultGrids& g = st_.grids;
  const int n = st_.model.Aquifer.LayerCount;
  // The lowest layer's head grid gives the other choice of bottom: with five layers that is index
  // 4, and the clamp keeps the index from 0 to 10.
  double bottom = choices.bottom == 0 ? frmElemBaseInhom::GetAquiferMinBottom(st_)
                                      : g.HeadGrids[static_cast<std::size_t>(std::clamp(n - 1, 0, 10))].ZMin();
  double top = 0.0;
  // A choice whose grid is not loaded falls back to the aquifer's highest top.
  if (choices.top == 0 && g.HeadGrids[0].Loaded)
    top = g.HeadGrids[0].ZMax();
  else if (choices.top == 1 && g.TopographyGrid.Loaded)
    top = g.TopographyGrid.ZMax();
  else
    top = frmElemBaseInhom::GetAquiferMaxTop(st_);
  // A flat or inverted range is opened to one unit, so that the scale below has a height.
  if (top - bottom <= 0.0) top = bottom + 1.0;
  const double range = top - bottom;
  // Catches what the line above lets through: a NaN fails both comparisons, and at very large
  // elevations adding 1 may change nothing.
  if (!(range > 0.0)) return;
  sectionTop_ = top;
  sectionBottom_ = bottom;
  const double length = modGeometry::CalcPolylineLength(SectionLine);
  // The negative height makes elevations grow upwards, with a margin of a tenth of the range above
  // and a fifth below. For a section from 0 to 100 the picture runs from 110 down to -20.
  p->SetScale({0.0, top + 0.1 * range, length, -1.3 * range});
  const platform::PictureScale s = p->Scale();
  // The vertical exaggeration, as length units per pixel across divided by those per pixel down. A
  // width of 1000 and a height of 130 on 600 by 300 pixels give 3.8. The max avoids a division by
  // zero for a picture with no width.
  aspectText = vb::Format((s.width / -s.height) * p->PixelHeight() / std::max(p->PixelWidth(), 1), "0.0");
  {
    SectionPlotter plot(st_, SectionLine);
    plot.PlotSectionLayers();
    if (choices.modelElements) {
      if (choices.inhomogeneities) plot.PlotSectionInhoms();
      if (choices.surfaceWater) plot.PlotSectionSurfaceWater();
      if (choices.wells) plot.PlotSectionWells();
    }
    plot.PlotSectionObservations();
    plot.PlotSectionBoreholes();
    const MapSelection map = mapSelection ? mapSelection() : MapSelection{};
    plot.PlotSectionGrids(kSampleCount, sectionTop_, sectionBottom_, choices.topography, choices.leakage,
                          choices.waterTable, Paused, map.concSpecies, map.concTime);
  }
  // The bends of the line, and its end.
  p->SetDrawWidth(1);
  p->SetDrawStyle(platform::kDot);
  const sectiongeometry::Section section(SectionLine);
  // Each dotted line stands at the end of a segment: segments of 300 and 200 give lines at 300 and
  // 500.
  for (int i = 1; i <= section.Segments(); ++i) {
    const double d = section.StartOf(i - 1) + section.LengthOf(i - 1);
    p->Line(d, s.top, d, s.top + s.height, kBlack);
  }
  p->SetDrawStyle(platform::kSolid);
}

// x is a distance along the section and y an elevation. The concentration grid is a map, so the
// distance is first turned back into a map point; the elevation does not affect the concentration.
void frmViewXSection::ShowReadout(double x, double y) {
  lblX = {true, "Dist. along transect: " + vb::Format(x, "#.00")};
  lblY = {true, "elev: " + vb::Format(y, "#.00")};
  double px = 0.0, py = 0.0;
  modGeometry::GetPolylinePointAtDistance(st_, SectionLine, x, px, py);
  const GridRecord& conc = st_.grids.ConcentrationGrid;
  const double c = modGridOutput::GetGridValue(conc, static_cast<float>(px), static_cast<float>(py),
                                               modGridOutput::kBilinear, false);
  const MapSelection map = mapSelection ? mapSelection() : MapSelection{};
  const TransportStore& t = st_.model.Transport;
  const std::string species =
      map.concSpecies >= 0 && map.concSpecies < 7 ? t.Species[static_cast<std::size_t>(map.concSpecies)].Name : "";
  // A time index outside the output times leaves the time blank in the label. The label itself
  // shows only while a concentration grid is loaded.
  const std::string time = map.concTime >= 0 && map.concTime < static_cast<int>(t.Settings.TransportOutputTimes.size())
                               ? NumToText(t.Settings.TransportOutputTimes[static_cast<std::size_t>(map.concTime)])
                               : "";
  lblConc = {conc.Loaded, "concentration (" + species + " @ t=" + time + "): " + vb::Format(c, "0.000E0") + " " +
                              frmUnitsCalculator::UnitsCaption(st_, 5, true)};
}

// The cross-sectional model run.

ExtentsRecord frmViewXSection::GetSectionExtents() const {
  // Describes the section as if it were a map window: west to east is 0 to the line's length, and
  // south to north runs from the aquifer's lowest bottom to the highest ground.
  ExtentsRecord e;
  e.north = st_.grids.TopographyGrid.ZMax();
  e.east = modGeometry::CalcPolylineLength(SectionLine);
  e.west = 0.0;
  e.south = frmElemBaseInhom::GetAquiferMinBottom(st_);
  return e;
}

// Builds the engine's whole input in memory: header, grid window, ground profile, then the
// layering. The engine reads it in this order, so the lines must not be rearranged.
bool frmViewXSection::TransectInputText(std::string& text) {
  const ExtentsRecord e = GetSectionExtents();
  const ModelRecord* model = st_.workspace.ActiveModel();
  const ModelRecord none;
  // Without an active model the header is written from an empty record.
  const ModelRecord& m = model != nullptr ? *model : none;
  const std::string now = platform::DateText(platform::Now());
  const double L = e.east;
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\n"; };
  const std::string stars = "* *******************************************************************";
  line(stars);
  line("* KRVN comment: Input File Created by " + st_.AppTitle + " " + vb::Format(vb::Val("1.04"), "#.0##"));
  line("* KRVN author_: " + m.Author);
  line("* KRVN created: " + now);
  line("* KRVN edited_: " + now);
  line("* KRVN descrip: Cross sectional model from model " + m.Name);
  line("* KRVN locatio: " + m.Location);
  line("* KRVN unittim: " + NumToText(m.TimeUnit));
  line("* KRVN unitspc: " + NumToText(m.LengthUnit));
  line("* KRVN viewwin: " + NumToText(e.east) + " " + NumToText(e.north) + " " + NumToText(e.west) + " " +
       NumToText(e.south));
  line("* KRVN numelem: 0");
  line("* KRVN engine_: Ferrow");
  line(stars);
  line("Formatted");
  line("XSectModelRun");
  line("SolveGridTrack");
  const double w = e.east - e.west, h = e.north - e.south;
  const int G = st_.model.Solution.GridResolution;
  int nx = G, ny = G;
  double cell = 0.0;
  // The longer side gets all G cells and the shorter as many cells of that size as fit, rounded
  // half to even. A section of 1000 by 100 with G = 50 gives 50 by 5 cells of 20.
  if (w >= h) {
    ny = static_cast<int>(vb::RoundHalfEven(G * h / w));
    cell = w / G;
  } else {
    nx = static_cast<int>(vb::RoundHalfEven(G * w / h));
    cell = h / G;
  }
  line("Window " + NumToText((e.west + e.east) / 2.0) + " " + NumToText((e.south + e.north) / 2.0) + " " +
       NumToText(cell) + " " + NumToText(nx) + " " + NumToText(ny));
  if (st_.model.Solution.GridQxQy) line("PlotQxQy");
  line("* KRVN comment: -------X-SECTIONAL AQUIFER PROPERTIES----------------------");
  line(SynclineModel ? "XSectionalModel syncline" : "XSectionalModel parallel");
  constexpr int N = 100;
  line(" " + NumToText(N) + " 0 " + NumToText(L));
  std::string profile;
  for (int i = 0; i < N; ++i) {
    double x = 0.0, y = 0.0;
    // Dividing by N - 1 puts the first sample at 0 and the last at the far end: 100 points with 99
    // gaps.
    modGeometry::GetPolylinePointAtDistance(st_, SectionLine, i * L / (N - 1), x, y);
    if (i % 20 == 0) profile += " ";
    profile += " " + NumToText(TopoAt(st_, x, y));
    // Twenty values to a line make five full lines. N has to stay a multiple of 20, or the last
    // line would have no line break and the "&" would join it.
    if (i % 20 == 19) profile += "\n";
  }
  out += profile;
  line("&");
  // The same profile is written a second time as a list of its own.
  out += profile;
  line("&");
  // The layering from the boreholes, wherever they lie, else from the aquifer. Each borehole
  // stands at its distance along the section, 0 when it lies on no segment of it.
  struct Near {
    int index;
    double d;
  };
  std::vector<Near> near;
  for (int b = 0; b < st_.model.Boreholes.Count(); ++b) {
    const BoreholeRecord& r = st_.model.Boreholes[b];
    near.push_back({b, modGeometry::GetDistanceAlongPolyline(SectionLine, r.X, r.Y).value_or(0.0)});
  }
  const std::string precision = "& " + NumToText(st_.model.Solution.Precision);
  if (!near.empty()) {
    // The borehole with the most strata supplies the properties. On a tie the first one wins:
    // counts of 2, 4 and 4 choose the second borehole.
    int chosen = near[0].index;
    for (const Near& b : near)
      if (st_.model.Boreholes[b.index].StratumCount > st_.model.Boreholes[chosen].StratumCount) chosen = b.index;
    const int n = st_.model.Boreholes[chosen].StratumCount;
    if (near.size() > 1) {
      MsgBox(st_,
             "Because more than one boreholes was found along this transect, only layer/conductivity information from "
             "the following borehole will be used:\n" +
                 st_.model.Boreholes[chosen].Name);
    }
    line(" " + NumToText(n) + " ");
    for (int j = 0; j < n; ++j) {
      const frmObsBorehole::StratumProperties p = frmObsBorehole::GetProperties(st_, chosen, j);
      line(" " + NumToText(p.K) + " " + NumToText(p.Kv) + " " + NumToText(p.porosity));
    }
    line("&");
    line(" " + NumToText(static_cast<int>(near.size())) + " ");
    // Every borehole still gives its own depths, even though the properties come from one. Each
    // value is the depth of a stratum's bottom below the gridded ground: ground 100 and bottom 85
    // give 15.
    for (const Near& b : near) {
      const BoreholeRecord& r = st_.model.Boreholes[b.index];
      const double z = TopoAt(st_, r.X, r.Y);
      std::string s = "  " + NumToText(b.d) + " " + NumToText(z);
      for (int k = 0; k < r.StratumCount; ++k) s += " " + NumToText(z - r.BottomElevation(k));
      // Shorter boreholes are filled up so that each line holds n depths: with n = 4, a borehole
      // of two strata gets two fillers. None has more than n, since the chosen one has the most.
      for (int k = r.StratumCount; k < n; ++k) s += " qfwNoValueCode";
      line(s);
    }
    line(precision);
  } else {
    const AquiferSettings& a = st_.model.Aquifer;
    line("1");
    // The aquifer has one conductivity, so it is written for both directions.
    line(" " + NumToText(a.Conductivity) + " " + NumToText(a.Conductivity) + " " + NumToText(a.Porosity));
    line("&");
    line("1");
    double xm = 0.0, ym = 0.0;
    modGeometry::GetPolylinePointAtDistance(st_, SectionLine, L / 2.0, xm, ym);
    // Going through text gives the number exactly as the file will state it, so the thickness
    // beside it is taken from the written elevation and not from a longer one.
    const double zm = modCreateInput::TextToNum(NumToText(TopoAt(st_, xm, ym)));
    line(" " + NumToText(L / 2.0) + " " + NumToText(zm) + " " + NumToText(zm - frmElemBaseInhom::GetBase(st_, xm, ym)));
    line(precision);
  }
  text = std::move(out);
  return true;
}

// Writes the input, shows it, clears old run files and starts the engine, in that order. If the
// text cannot be written, the user is told and nothing is started.
void frmViewXSection::CreateTransectInputFile() {
  const fs::path folder = st_.workspace.ModelDirectory;
  const fs::path input = folder / "tovel.dat";
  try {
    if (st_.model.FarField.PlaceFar && st_.windows.farField != nullptr) st_.windows.farField->SetFFFar();
    std::string text;
    if (!TransectInputText(text)) return;
    platform::FileWriteError error;
    if (!platform::ReplaceFile(input, text, error)) {
      MsgBox(st_, "An Error has occured in CreateTransectInputFile\n\n" + error.Message());
      return;
    }
    modFileManagement::ViewFile(st_, input);
    st_.model.Run.Solve = true;
    st_.model.Run.Grid = true;
    // Removes what an earlier run left in the folder before the engine starts, so that these files
    // are not taken for this run's. A file that cannot be removed is passed over, as ec is not
    // examined.
    for (const char* name : {"stop", "progress.out", "debug.out"}) {
      std::error_code ec;
      if (modFileManagement::FileExists(folder / name)) fs::remove(modFileManagement::ResolveFileName(folder / name), ec);
    }
    // Stays null when there is no shell, so that case ends in the same message as a failed start.
    std::unique_ptr<platform::RunningProgram> engine;
    if (st_.platform.shell != nullptr)
      engine = st_.platform.shell->StartWatchedShown(st_.workspace.FerrowFolder / "FerrowBrantle.exe", {}, folder,
                                                     platform::WindowShow::Minimised);
    if (engine == nullptr) {
      MsgBox(st_, "Subroutine CreateTransectInputFile: Unable to execute Ferrow engine. Unknown Error");
      return;
    }
    // The progress window gets a plain pointer; the engine object still belongs to this function
    // and is released when it returns.
    if (progress != nullptr) progress->ShowRun(engine.get());
    ShowWindow();
    BringToFront();
  } catch (const std::exception&) {
    MsgBox(st_, "An Error has occured in CreateTransectInputFile");
  }
}

// Redraws the section first, because that clears the picture and sets the scale in which the
// results are then drawn.
void frmViewXSection::ImportXSectModel() {
  XSectRedraw(0.0, 0.0);
  const fs::path folder = st_.workspace.ModelDirectory;
  ResultGrids& g = st_.grids;
  // Pairs each result file with its grid, and takes the contour colour from the matching map grid
  // so that heads and streamlines look alike in both views.
  const struct {
    const char* file;
    GridRecord* grid;
    Colour colour;
  } results[] = {{"XSectHead.grd", &g.XSectHeadGrid, g.HeadGrids[0].ContourColor},
                 {"XSectStream.grd", &g.XSectStreamGrid, g.StreamGrid.ContourColor}};
  for (const auto& r : results) {
    // A result that cannot be read is skipped, and the other one is still drawn.
    if (!modGridOutput::ReadSurferGrid(st_, folder / r.file, *r.grid, false)) continue;
    r.grid->ContourMode = 2;
    r.grid->ContourCount = 20;
    r.grid->ContourColor = r.colour;
    modGridOutput::PlotContours(st_, *r.grid, 4);
  }
  modGraphicsOutput::SetOutputTarget(st_, 1);
  const fs::path basemap = folder / "XSectBasemap.bna";
  if (modFileManagement::FileExists(basemap)) {
    // White lines on a black screen and black lines on any other, so that the basemap stays
    // visible.
    XSectBasemapRecord.LineColor = st_.colours.ScreenColor == 0 ? RGB(255, 255, 255) : 0;
    modGraphicsOutput::ReadBNAFile(st_, basemap, XSectBasemapRecord.MapData, "X-sect basemap");
    // The section picture is the output target only while the basemap is drawn; the target goes
    // back to 1 straight after, so later drawing does not land here.
    modGraphicsOutput::SetOutputTarget(st_, 4);
    modGraphicsOutput::PlotBasemap(st_, XSectBasemapRecord.MapData, "X-sect Basemap",
                                          XSectBasemapRecord.LineColor, XSectBasemapRecord.FillColor, false, true);
    modGraphicsOutput::SetOutputTarget(st_, 1);
  }
  if (platform::Picture* p = st_.graphics.targets[4]) p->Refresh();
  PictureDrawn();
}

}  // namespace korvane
