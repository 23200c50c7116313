/*
 * Keeps the state of a contour settings dialog and turns its edits into changes of one grid
 * record. Record picks that record from PlotType and the map's current layer, Form_Activate loads
 * the grid where needed and fills the boxes, and the edit handlers pass typed values to
 * ApplyContourEdit, which stores a bound or has the contour levels set again. Handlers look the
 * record up afresh on each call, so edits made after a layer switch go to the new layer's record.
 * PlotType has to be set before the dialog is shown.
 */
#include "mapwindow/frmGW_ContourInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/modCreateInputNumbers.h"
#include "drawing/modGraphicsOutputResults.h"
#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "model/ElementDialogsInterface.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

// Bounds show three decimals: 12.34567 appears as 12.346 while the record keeps the full value.
constexpr const char* kBoundFormat = "#####0.000";
// Form_Load uses this smaller height only until Form_Activate replaces it with kHeight.
constexpr int kLoadHeight = 2175;
constexpr int kHeight = 3045;
constexpr int kWidth = 2925;
constexpr int kEnterKey = 13;

using modCreateInput::NumToText;
using modCreateInput::TextToNum;

}  // namespace

std::string GeneralNumberText(double value) {
  std::string text = NumToText(value);
  // Puts back the zero before a bare decimal point: ".5" becomes "0.5", and "-.25" takes it after
  // the sign as "-0.25". Other texts pass unchanged.
  if (text.starts_with(".")) text.insert(0, "0");
  else if (text.starts_with("-.")) text.insert(1, "0");
  return text;
}

// Form_Load only sets fields and calls none of the virtual hooks. That matters here, because
// overrides of a derived window do not run while this base is being constructed.
frmGW_ContourInfo::frmGW_ContourInfo(ModelState& st, GraphicsWindow& map) : st_(st), map_(map) { Form_Load(); }

// Returns null for an unknown kind, on which Form_Activate keeps the caption it had.
const char* frmGW_ContourInfo::Caption(int plotType) {
  switch (plotType) {
    case ContourPlotType::Head: return "Head Contours";
    case ContourPlotType::StreamFunction: return "Stream Function";
    case ContourPlotType::Leakage: return "Leakage Contours";
    case ContourPlotType::Topography: return "Topography Contours";
    case ContourPlotType::ObservedHeads: return "Observation Plot";
    case ContourPlotType::HeadError: return "Error Plot";
    case ContourPlotType::Concentration: return "Concentration";
    case ContourPlotType::SorbedConcentration: return "Sorbed Conc.";
    default: return nullptr;
  }
}

// The pointer goes into the shared grids of st_, so writing through it changes the model's own
// settings. Head and leakage have a grid per layer and give null when the layer is out of range;
// the other known kinds have one grid whatever the layer.
GridRecord* frmGW_ContourInfo::Record() {
  ResultGrids& g = st_.grids;
  const int layer = map_.ViewLayer;
  const bool layerOk = layer >= 0 && layer < kGridLayers;
  switch (PlotType) {
    case ContourPlotType::Head: return layerOk ? &g.HeadGrids[static_cast<std::size_t>(layer)] : nullptr;
    case ContourPlotType::StreamFunction: return &g.StreamGrid;
    case ContourPlotType::Leakage: return layerOk ? &g.LeakageGrids[static_cast<std::size_t>(layer)] : nullptr;
    case ContourPlotType::Topography: return &g.TopographyGrid;
    case ContourPlotType::ObservedHeads: return &g.ObservedHeadGrid;
    case ContourPlotType::HeadError: return &g.ModelErrorGrid;
    case ContourPlotType::Concentration: return &g.ConcentrationGrid;
    case ContourPlotType::SorbedConcentration: return &g.SorbedGrid;
    default: return nullptr;
  }
}

void frmGW_ContourInfo::Form_Load() {
  keyPreview = false;
  place.height = kLoadHeight;
  place.width = kWidth;
  FillContours = false;
  txtNumContours.text = "10";
  txtInterval.text = "10";
  txtCont[0].text = "0";
  txtCont[1].text = "10";
  txtCont[2].text = "0";
  txtCont[3].text = "25";
  // Boxes 0 and 1 only report the count and the interval. While a box is disabled, txtCont_Change
  // stores its text but stops before touching the record.
  txtCont[0].enabled = false;
  txtCont[1].enabled = false;
}

void frmGW_ContourInfo::Show(int plotType) {
  PlotType = plotType;
  Show();
}

void frmGW_ContourInfo::Show() {
  visible_ = true;
  SetShown(true);
  // Activation works out the position, so Placed must come after it. The result is not checked:
  // the dialog is also shown when a grid fails to load.
  Form_Activate();
  Placed();
  Changed();
}

void frmGW_ContourInfo::ShowBeside(int plotType, const platform::TwipsRect& button) {
  // Stored before Show, because Form_Activate reads it to place kinds 5 and 6. It stays in force
  // for later showings of these kinds.
  beside_ = button;
  Show(plotType);
}

void frmGW_ContourInfo::Hide() {
  visible_ = false;
  SetShown(false);
}

void frmGW_ContourInfo::ShowObservations() {
  if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmObservations", false);
}

// Places the dialog for its kind, loads a grid that is absent or out of date, then fills the
// boxes. An early false skips the rest, so the boxes and keyPreview keep their earlier state.
bool frmGW_ContourInfo::Form_Activate() {
  const MapLayout& layout = map_.mapLayout();
  place.left = layout.picMain.left;
  place.height = kHeight;
  place.width = kWidth;
  fillVisible = false;
  const int layer = map_.ViewLayer;
  const int time = map_.ViewTimeIndex;
  const bool transient = st_.model.Solution.Transient;
  const bool layerOk = layer >= 0 && layer < kGridLayers;
  if (const char* caption = Caption(PlotType)) frameCaption = caption;
  switch (PlotType) {
    case ContourPlotType::Head: {
      place.top = layout.window.top + 7535;
      place.left = layout.picMain.left + 90;
      if (!layerOk) return false;
      GridRecord& g = st_.grids.HeadGrids[static_cast<std::size_t>(layer)];
      // A steady model reuses a loaded grid for any time index. A transient one reuses it only for
      // the same time: loaded for 2 and viewed at 3, it is read again.
      if (!(g.Loaded && (g.TimeIndex == time || !transient))) {
        if (!modGraphicsOutput::LoadHeadGrid(st_, layer, time, true)) return false;
        // Recorded only after a successful load, since the test above relies on it to tell which
        // time the grid holds.
        g.TimeIndex = time;
      }
      break;
    }
    case ContourPlotType::StreamFunction:
      place.top = layout.window.top + 7535;
      place.left = layout.picMain.left + 90;
      if (!st_.grids.StreamGrid.Loaded &&
          !modGridOutput::ReadSurferGrid(st_, st_.workspace.ModelDirectory / "Stream.grd", st_.grids.StreamGrid, false))
        return false;
      break;
    case ContourPlotType::Leakage: {
      place.top = layout.window.top + 7535;
      place.left = layout.picMain.left + 90;
      if (!layerOk) return false;
      GridRecord& g = st_.grids.LeakageGrids[static_cast<std::size_t>(layer)];
      // Unlike heads, leakage of a transient model is read again at each activation, whatever time
      // index the grid holds.
      if (!g.Loaded || transient) {
        if (!modGraphicsOutput::LoadLeakageGrid(st_, layer, time, true)) return false;
        g.TimeIndex = time;
      }
      break;
    }
    case ContourPlotType::Topography:
      place.top = layout.window.top + 250;
      place.left = layout.picMain.left + 90;
      fillVisible = true;
      // FillContours outlives a change of kind, while fillChecked is only what the box shows, so
      // the box is set again from it here.
      fillChecked = FillContours;
      break;
    case ContourPlotType::ObservedHeads:
    case ContourPlotType::HeadError:
      ShowObservations();
      // A width of 0 means no button position was given; the dialog then keeps the left edge set
      // above and its previous top.
      if (beside_.width > 0) {
        place.top = beside_.top - 350;
        place.left = beside_.left + beside_.width + 200;
      }
      break;
    case ContourPlotType::Concentration:
      place.top = layout.window.top + layout.picMain.height - place.height - 330;
      place.left = layout.window.left + layout.frameGrphCtrls.width + layout.fraConcPlot.left + 2400 + 40;
      // The result is ignored, so activation goes on and shows the settings even when no
      // concentration grid could be loaded.
      modGraphicsOutput::LoadConcentrationGrid(st_, map_.PlotSpeciesIndex, map_.PlotTimeIndex, false);
      break;
    case ContourPlotType::SorbedConcentration:
      place.top = layout.window.top + layout.picMain.height - place.height - 80;
      place.left = layout.window.left + layout.frameGrphCtrls.width + layout.fraConcPlot.left + 2400 + 40;
      break;
    default:
      break;
  }
  // Keeps the lower edge at least 80 twips above the window height. With a height of 12000 the top
  // may be at most 12000 - 3045 - 80 = 8875, so a wanted 9535 becomes 8875.
  place.top = std::min(place.top, layout.window.height - place.height - 80);
  ShowCurrentSettings();
  keyPreview = true;
  Changed();
  return true;
}

void frmGW_ContourInfo::ShowCurrentSettings() {
  if (GridRecord* grid = Record()) ShowGridSettings(*grid);
}

// Boxes 2 and 3 are rewritten unless typedIndex names them; the default of -1 rewrites both.
void frmGW_ContourInfo::RefreshBoxes(const GridRecord& grid, int typedIndex) {
  txtCont[0].text = NumToText(grid.ContourCount);
  txtCont[1].text = GeneralNumberText(grid.Interval);
  if (typedIndex != 2) txtCont[2].text = vb::Format(grid.ContourMin, kBoundFormat);
  if (typedIndex != 3) txtCont[3].text = vb::Format(grid.ContourMax, kBoundFormat);
}

// Fills the boxes from the record. Filling raises no change handler, so the record keeps the
// values it holds (not their rounded texts).
void frmGW_ContourInfo::ShowGridSettings(GridRecord& grid) {
  txtCont[2].enabled = true;
  txtCont[3].enabled = true;
  txtInterval.visible = false;
  txtNumContours.visible = false;
  // The record's mode numbers differ from the option numbers: mode 2, a number of contours, is
  // option 1, and mode 1, a spacing, is option 2. optContType_Click holds the reverse mapping, so
  // the two must change together.
  switch (grid.ContourMode) {
    case 0:
      option = 0;
      txtCont[2].enabled = false;
      txtCont[3].enabled = false;
      break;
    case 2:
      option = 1;
      txtNumContours.text = NumToText(grid.ContourCount);
      txtNumContours.visible = true;
      break;
    case 1:
      option = 2;
      txtInterval.text = GeneralNumberText(grid.Interval);
      txtInterval.visible = true;
      break;
    default:
      break;
  }
  RefreshBoxes(grid);
  // Equal bounds give no range to contour. This has to follow RefreshBoxes, which would otherwise
  // write numbers over the "N/A".
  if (grid.ContourMin == grid.ContourMax) {
    txtCont[2].text = "N/A";
    txtCont[3].text = "N/A";
  }
  txtCont[2].foreColour = grid.ContourColor;
  txtCont[3].foreColour = grid.ContourColor;
  labelsChecked = grid.ShowLabels;
}

void frmGW_ContourInfo::optContType_Click(int index) {
  option = index;
  GridRecord* grid = Record();
  if (grid == nullptr) {
    Changed();
    return;
  }
  // An index outside 0 to 2 falls back to automatic, mode 0.
  grid->ContourMode = index == 0 ? 0 : index == 1 ? 2 : index == 2 ? 1 : 0;
  // Fills the count or spacing box from the record before ApplyContourEdit reads it. With a count
  // of 8 in the record and an old "10" in the box, the box becomes "8" and 8 is applied. The boxes
  // are filled once more afterwards to show the outcome.
  ShowGridSettings(*grid);
  ApplyContourEdit(*grid, -1);
  ShowCurrentSettings();
  Changed();
}

// Takes one of two paths. A changed bound (changedIndex 2 or 3) is stored and the method returns
// without setting the levels again; otherwise the levels are set according to the mode. Passing -1
// leaves both bounds alone, whatever text their boxes hold, "N/A" included.
void frmGW_ContourInfo::ApplyContourEdit(GridRecord& grid, int changedIndex) {
  const double low = TextToNum(txtCont[2].text);
  if (low != grid.ContourMin && changedIndex == 2) {
    grid.ContourMin = low;
    return;
  }
  const double high = TextToNum(txtCont[3].text);
  if (high != grid.ContourMax && changedIndex == 3) {
    grid.ContourMax = high;
    return;
  }
  switch (grid.ContourMode) {
    case 0:
      modGridOutput::SetContourInterval(st_, grid, grid.Interval, grid.ContourCount);
      break;
    case 2: {
      int n = 0;
      try {
        // The cap comes before the conversion, so "50000" gives 32000 instead of an overflow, and
        // abs turns "-5" into 5. A large negative such as "-40000" is not capped and ends in the
        // catch below.
        n = std::abs(static_cast<int>(vb::CInt(std::min(vb::Val(txtNumContours.text), 32000.0))));
      } catch (const vb::VbError&) {
        n = 0;  // a count beyond a 16-bit integer counts as none
      }
      modGridOutput::SetContourInterval(st_, grid, grid.Interval, n);
      break;
    }
    case 1: {
      // Drops the sign, so "-5" means a spacing of 5, and the trip through text limits the value
      // to the digits NumToText writes.
      const double spacing = TextToNum(NumToText(std::abs(vb::Val(txtInterval.text))));
      modGridOutput::SetContourInterval(st_, grid, spacing, grid.ContourCount);
      break;
    }
    default:
      break;
  }
  // The box being typed in keeps the text typed so far ("12." on the way to "12.5").
  RefreshBoxes(grid, changedIndex);
}

void frmGW_ContourInfo::txtCont_Change(int index, const std::string& text) {
  if (index < 0 || index > 3) return;
  // The text is stored before the checks, so the box keeps what was typed even with no record to
  // change.
  txtCont[static_cast<std::size_t>(index)].text = text;
  if (!txtCont[static_cast<std::size_t>(index)].enabled) return;
  if (GridRecord* grid = Record()) ApplyContourEdit(*grid, index);
  Changed();
}

void frmGW_ContourInfo::txtInterval_Change(const std::string& text) {
  txtInterval.text = text;
  // The index -1 lets RefreshBoxes rewrite both bounds. The spacing box is not among those it
  // writes, so a half-typed spacing is not disturbed.
  if (GridRecord* grid = Record()) ApplyContourEdit(*grid, -1);
  Changed();
}

void frmGW_ContourInfo::txtNumContours_Change(const std::string& text) {
  txtNumContours.text = text;
  // An empty box reads as 0, so in mode 2 a count of 0 is passed on while the user is retyping it.
  if (GridRecord* grid = Record()) ApplyContourEdit(*grid, -1);
  Changed();
}

void frmGW_ContourInfo::picCalcMin_Click() {
  // Goes through the typing handler, so a disabled box leaves the record unchanged.
  // GeneralNumberText is used because kBoundFormat would cut the grid's minimum to three decimals
  // before it is read back.
  if (GridRecord* grid = Record()) txtCont_Change(2, GeneralNumberText(grid->ZMin()));
}

void frmGW_ContourInfo::picCalcMax_Click() {
  if (GridRecord* grid = Record()) txtCont_Change(3, GeneralNumberText(grid->ZMax()));
}

void frmGW_ContourInfo::chkContourLabels_Click(bool checked) {
  labelsChecked = checked;
  // Takes effect on the map at the next plot; nothing is redrawn here.
  if (GridRecord* grid = Record()) grid->ShowLabels = checked;
}

void frmGW_ContourInfo::chkFillContours_Click(bool checked) {
  fillChecked = checked;
  // Only topography has a fill setting, so for other kinds the lasting FillContours is left alone.
  if (PlotType == ContourPlotType::Topography) FillContours = checked;
}

void frmGW_ContourInfo::Form_KeyPress(int key) {
  // keyPreview is false until an activation has succeeded, so Enter cannot plot before settings
  // have been shown.
  if (key == kEnterKey && keyPreview) cmdDisplay_Click();
}

void frmGW_ContourInfo::cmdDisplay_Click() {
  switch (PlotType) {
    case ContourPlotType::Head: modGraphicsOutput::PlotHeadContours(st_); break;
    case ContourPlotType::StreamFunction: modGraphicsOutput::PlotStreamFunction(st_); break;
    case ContourPlotType::Leakage: modGraphicsOutput::PlotLeakageContours(st_); break;
    case ContourPlotType::Topography: map_.Redraw("ContourInfo:cmdDisplay_click", 2); break;
    case ContourPlotType::ObservedHeads:
    case ContourPlotType::HeadError:
      // Record cannot be null here, because these two kinds have a single grid that does not
      // depend on the layer.
      modGridOutput::PlotContours(st_, *Record(), 1);
      ShowObservations();
      break;
    case ContourPlotType::Concentration: map_.cmdConcPlot_Click(0); break;
    case ContourPlotType::SorbedConcentration: map_.cmdConcPlot_Click(1); break;
    default: break;
  }
  Hide();
}

void frmGW_ContourInfo::cmdOK_Click() {
  // Edits are already in the record, so closing has nothing to save and cannot undo them.
  Hide();
  if (PlotType == ContourPlotType::ObservedHeads || PlotType == ContourPlotType::HeadError) ShowObservations();
}

}  // namespace korvane
