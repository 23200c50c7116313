// The flow side of the map window's side panel: the Maps, Elements, Editing, Solve/Calibrate,
// Contours and Particles frames with their run buttons, and the results list with the chooser
// of the flow output time and of the aquifer layer below the map.
#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGraphicsOutputResults.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsHelp.h"
#include "model/modEditElementsNodes.h"
#include "platform/dialogs.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;

constexpr const char* kNoWells = "There are no wells to associate a capture zone with.";
// The contour settings button is offered only while the results list is higher than this; on a
// lower list moving the mouse selects no row.
constexpr int kTallList = 2180;

void ShowForm(const ModelState& st, const char* form, bool modal) {
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->ShowDialog(form, modal);
}

// The types of cmdExtraElems by index; 0 for none.
int ExtraElementType(int index) {
  using namespace ElementType;
  // The position is the button index, so inserting a kind shifts those after it;
  // cmdExtraElems_Click also relies on AreaSink being index 2.
  constexpr int kTypes[] = {CirLake, EllLake, AreaSink, EllInhom, MLInhom, MLCirInhom, BaseInhom, CirAreaSink, NoFlow};
  return index >= 0 && index < 9 ? kTypes[index] : 0;
}

}  // namespace

// Takes ownership of the dialog; one must be set before ShowContourInfo runs, which uses it
// directly.
void GraphicsWindow::SetContourInfoDialog(std::unique_ptr<frmGW_ContourInfo> dialog) {
  contourInfo_ = std::move(dialog);
}

void GraphicsWindow::ShowContourInfo(int plotType) {
  // With 0 the dialog keeps the plot type it had, which ShowRowContourSettings uses for rows
  // without contour settings.
  if (plotType != 0) contourInfo_->PlotType = plotType;
  contourInfo_->Show();
}

// Maps.
void GraphicsWindow::chkBaseMaps_Click() { Redraw("GForm::chkBaseMaps_Click", 1); }
void GraphicsWindow::chkTopo_Click() { Redraw("GForm::chkTopo_Click", 2); }
void GraphicsWindow::chkRasterMap_Click() { Redraw("GForm::chkRasterMap_Click", 2); }
void GraphicsWindow::cmdTopoCont_Click() { ShowContourInfo(ContourPlotType::Topography); }
void GraphicsWindow::cmdBaseMapArrow_Click() { ShowForm(st_, "frmGW_BasemapList", false); }

// Elements.
void GraphicsWindow::cmdElems_Click(int index) {
  // The button index is passed on as the element type itself, so the buttons must stay numbered
  // like the types.
  if (index >= 1 && index <= 9) modEditElements::BeginCreateElement(st_, index);
}

void GraphicsWindow::cmdExtraElems_Click(int index) {
  const int type = ExtraElementType(index);
  if (type == 0) return;
  modEditElements::BeginCreateElement(st_, type);
  if (index == 2 && panelCalls != nullptr) panelCalls->SetLeakageZone(true);
}

void GraphicsWindow::cmdElementExpand_Click() {
  control("fraExtraElements").visible = true;
  ApplyControls();
}

void GraphicsWindow::cmdAddParticle_Click() { modEditElements::BeginCreateElement(st_, ElementType::Particle); }

void GraphicsWindow::cmdParticleExpand_Click() {
  control("fraExtraParticles").visible = true;
  ApplyControls();
}

void GraphicsWindow::cmdExtraParticles_Click(int index) {
  if (index == 0) modEditElements::BeginCreateElement(st_, ElementType::PartLine);
  else if (index == 1) modEditElements::BeginCreateElement(st_, ElementType::PartCircle);
}

void GraphicsWindow::HidePopOutFrames() {
  ControlState& elements = control("fraExtraElements");
  ControlState& particles = control("fraExtraParticles");
  if (!elements.visible && !particles.visible) return;
  elements.visible = false;
  particles.visible = false;
  ApplyControls();
}

// Editing.
void GraphicsWindow::cmdEdit_Click() { SetScreenmode(2); }

void GraphicsWindow::cmdGroupEdit_Click() {
  // Emptied before mode 16 starts, as Pick appends to the list it finds and would otherwise extend
  // an older selection.
  modEditElements::ClearSelection(st_);
  SetScreenmode(16);
}

void GraphicsWindow::cmdDeleteElem_Click() {
  if (!st_.model.EditingExistingElement) return;
  if (ScreenMode != 16) modEditElements::DeleteElement(st_, PickType, PickIndex, true, false);
  else modEditElements::DeleteElementGroup(st_);
  Redraw("GForm::cmdDeleteElem", 0);
}

void GraphicsWindow::cmdInsertNode_Click() {
  if (!st_.model.EditingExistingElement) return;
  modEditElements::InsertElementNode(st_, PickType, PickIndex, PickNode, 0.0, 0.0);
  Redraw("GForm::cmdInsertNode_Click", 0);
}

void GraphicsWindow::cmdDeleteNode_Click() {
  if (!st_.model.EditingExistingElement) return;
  modEditElements::DeleteElementNode(st_, PickType, PickIndex, PickNode);
  Redraw("GForm::cmdDeleteNode_Click", 0);
}

void GraphicsWindow::cmdSnapOnOff_Click() {
  st_.snapPick.SnapOn = !st_.snapPick.SnapOn;
  control("cmdSnapOnOff").value = st_.snapPick.SnapOn ? 1 : 2;  // the picture of imlSnap shown
  ApplyControls();
}

// Solve/Calibrate and the runs.
void GraphicsWindow::cmdPelvane_Click() { ShowForm(st_, "frmPelvaneDialog", true); }
void GraphicsWindow::cmdObservations_Click() { ShowForm(st_, "frmObservations", true); }
void GraphicsWindow::cmdSolve_Click() { ShowForm(st_, "frmEngine_Solve", true); }
void GraphicsWindow::cmdTrack_Click() { ShowForm(st_, "frmEngine_Tracking", true); }

void GraphicsWindow::cmdSolve2_Click() {
  if (panelCalls != nullptr) panelCalls->ExecuteEngine(true, false, false, false, false);
}

void GraphicsWindow::cmdGrid_Click() {
  // Gridding needs an earlier solution, so without a solution file, or without panelCalls to ask
  // for one, the run is refused.
  if (panelCalls == nullptr || !panelCalls->SolutionFileExists()) {
    MsgBox(st_, "Must Solve the system before contours may be gridded");
    return;
  }
  panelCalls->ExecuteEngine(false, true, false, false, false);
}

void GraphicsWindow::cmdSolveGridTrack_Click() {
  // Requests solving, gridding and tracking in one call, so no solution file is asked for
  // beforehand as in cmdGrid_Click.
  if (panelCalls != nullptr) panelCalls->ExecuteEngine(true, true, true, false, false);
}

// The contouring grid.
void GraphicsWindow::SelectGridWindow() {
  // Tells SetWindow to store the rectangle drawn next as the grid window; until then the current
  // view serves as the grid window.
  WindowPurpose = kContourGridPurpose;
  st_.model.Solution.GridWindow = st_.view.ViewWindow;
  WindowRect = st_.view.ViewWindow;
  WindowColor = 0xD200D2;
  SetScreenmode(3);
  Redraw("GForm::SelectGridWindow", 0);
}

// Turns the typed text into a grid resolution of 16 to 999, rounding half to even, so 40.5 gives
// 40. Smaller numbers, and empty text, which counts as 0, give 16 while the typed text stays in
// the box; typing 40 thus passes through 16 at the 4. From 999.5 on, which rounds to 1000, a
// message appears and the earlier resolution is put back.
void GraphicsWindow::txtGridPrec_Change(const std::string& text) {
  control("txtGridPrec").text = text;
  int& resolution = st_.model.Solution.GridResolution;
  const int before = resolution;
  const double v = TextToNum(NumToText(vb::Val(text)));
  const double n = vb::RoundHalfEven(v);
  if (v >= 16.0 && n < 1000.0) {
    resolution = static_cast<int>(n);
  } else if (v > 999.0) {
    MsgBox(st_, "Grid resolution too fine");
    // Calls itself to restore the text; a stored resolution of 16 to 999 takes the first branch,
    // which ends the recursion.
    txtGridPrec_Change(NumToText(resolution));
    ApplyControls();
  } else {
    resolution = 16;
  }
  if (resolution != before) Redraw("GForm::txtGridPrec_Change", 0);
}

void GraphicsWindow::chkGridShow_Click(bool checked) {
  control("chkGridShow").value = checked ? 1 : 0;
  ShowContourGrid = checked;
  Redraw("GForm::chkGridShow_Click", 0);
}

// Particles and capture zones.
void GraphicsWindow::cmdQuickTrack_Click() { SetScreenmode(15); }

void GraphicsWindow::cmdCaptZone_Click() {
  // Tested before anything changes, so a refusal leaves the screen mode and the type being drawn
  // as they were.
  if (st_.model.Wells.Count() == 0) {
    MsgBox(st_, kNoWells, platform::mb::Exclamation);
    return;
  }
  DrawType = 0;
  SetScreenmode(5);
  Redraw("GForm::cmdCaptZone_Click", 0);
}

void GraphicsWindow::cmdDuration_Click() {
  modEditElements::SetStatusHint(st_, 0, 10, false);
  TrackingSettings& tracking = st_.model.Tracking;
  const std::string prompt =
      "Please specify particle tracking duration (" + frmUnitsCalculator::UnitsCaption(st_, 1, true) + "):";
  const std::string answer = InputBox(st_, prompt, "Particle Tracking", NumToText(tracking.Duration));
  // An empty answer keeps the duration without a message; text that is no number reads as 0 and
  // gets the message below.
  if (answer.empty()) return;
  const double duration = vb::Val(answer);
  if (duration > 0.0) tracking.Duration = duration;
  else MsgBox(st_, "Invalid time (<=0). Please retry.");
}

// Ticking marks each well for capture with one common particle number and locks the single capture
// zone button. Unticking frees that button but leaves the wells' marks and numbers as they are; a
// number a well had of its own is not brought back.
void GraphicsWindow::chkCaptAllEnable_Click(bool checked) {
  control("chkCaptAllEnable").value = checked ? 1 : 0;
  TrackingSettings& tracking = st_.model.Tracking;
  if (!checked) {
    tracking.CaptureAll = false;
    control("cmdCaptZone").enabled = true;
    ApplyControls();
    return;
  }
  tracking.CaptureAll = true;
  if (st_.model.Wells.Count() == 0) {
    MsgBox(st_, kNoWells, platform::mb::Exclamation);
  } else {
    SetScreenmode(7);
    const double n = vb::Val(
        InputBox(st_, "Number of Particles per well: ", "Capture All", NumToText(tracking.ParticlesPerWell)));
    // An empty answer, 0 and negative numbers end here; the recursive call unticks the box and
    // enables the button again.
    if (!(n > 0.0)) {
      tracking.CaptureAll = false;
      chkCaptAllEnable_Click(false);
      return;
    }
    // Capped before the cast, since converting a double beyond the int range (2147483647) has no
    // defined result.
    tracking.ParticlesPerWell = static_cast<int>(std::min(vb::RoundHalfEven(n), 2.0e9));
  }
  for (int i = 0; i < st_.model.Wells.Count(); ++i) {
    st_.model.Wells[i].CaptureZone = true;
    st_.model.Wells[i].CaptureParticles = tracking.ParticlesPerWell;
  }
  control("cmdCaptZone").enabled = false;
  Redraw("GForm::chkCaptAllEnable_Click", 0);
}

// The results list.
void GraphicsWindow::cmdPlot_Click() {
  SetScreenmode(0);
  st_.view.LegendCount = 0;
  using Plot = void (*)(ModelState&);
  // Indexed by the row of the results list, so the order must match ResultTicked;
  // HasContourSettings and ShowRowContourSettings also name rows 0, 1 and 7 by number.
  constexpr Plot kPlots[] = {modGraphicsOutput::PlotHeadContours,       modGraphicsOutput::PlotLeakageContours,
                             modGraphicsOutput::PlotFlowVectors,        modGraphicsOutput::PlotPathlines,
                             modGraphicsOutput::PlotHeadErrors,         modGraphicsOutput::PlotExtraction,
                             modGraphicsOutput::PlotCumulativeExtraction, modGraphicsOutput::PlotStreamFunction,
                             modGraphicsOutput::PlotTransientHeadErrors};
  for (std::size_t row = 0; row < ResultTicked.size(); ++row) {
    if (ResultTicked[row]) kPlots[row](st_);
  }
}

void GraphicsWindow::cmdRedraw_Click() {
  PickIndex = -1;
  PickType = 0;
  DrawType = 0;
  modEditElements::ClearSelection(st_);
  Redraw("GForm::chkGridShow_Click", 1);
}

namespace {

// The rows whose plots have contour settings: Head, Leakage and Stream Func.
bool HasContourSettings(int row) { return row == 0 || row == 1 || row == 7; }

}  // namespace

void GraphicsWindow::lstResults_MouseMove(double y, double lineHeight, int listHeight) {
  if (listHeight <= kTallList || !(lineHeight > 0.0)) return;
  // Gives the row under the pointer: with lines of 200, y 450 becomes 2.75, rounds to 3 and means
  // row 2. At y 0 the result is -1, which is ignored, so the earlier row stays.
  const int row = static_cast<int>(vb::RoundHalfEven(y / lineHeight + 0.5)) - 1;
  if (row >= 0 && row < static_cast<int>(ResultTicked.size())) control("lstResults").value = row;
  lstResults_Click(lineHeight, listHeight);
}

void GraphicsWindow::lstResults_Click(double lineHeight, int listHeight) {
  ResetButtons();
  ControlState& button = control("cmdResults");
  // Hidden first and shown again only for a row with contour settings, so it does not linger
  // beside another row.
  button.visible = false;
  const int row = control("lstResults").value;
  if (listHeight > kTallList && HasContourSettings(row)) {
    button.visible = true;
    // Row 7 with lines of 200 and the list at 7680 puts the button at 7680 + 25 + 1512 = 9217,
    // with a height of 220.
    OptionsButtonTop = static_cast<int>(std::lround(mapLayout().lstResults.top + 25 + row * lineHeight * 1.08));
    OptionsButtonHeight = static_cast<int>(std::lround(lineHeight * 1.1));
  }
  ApplyControls();
}

void GraphicsWindow::ShowRowContourSettings() {
  const int row = control("lstResults").value;
  const int kind = row == 0 ? ContourPlotType::Head
                   : row == 1 ? ContourPlotType::Leakage
                   : row == 7 ? ContourPlotType::StreamFunction
                              : 0;
  ShowContourInfo(kind);
}

// The flow output times.
void GraphicsWindow::ResetViewTimeInfo() {
  if (st_.workspace.Models.empty()) return;
  const std::vector<double>& times = st_.model.Solution.OutputTimes;
  const std::string unit = frmUnitsCalculator::UnitsCaption(st_, 1, true);
  ViewTimes.clear();
  for (std::size_t i = 0; i < times.size(); ++i)
    ViewTimes.push_back("time " + std::to_string(i + 1) + ": " + NumToText(times[i]) + " " + unit);
  // An index left over from a longer list goes back to the first time: index 4 with three times
  // becomes 0.
  if (ViewTimeIndex >= static_cast<int>(times.size())) ViewTimeIndex = 0;
  if (!times.empty()) control("cmbViewTime").value = ViewTimeIndex;
  ApplyControls();
}

// Only remembers the row; unlike the up and down buttons it does not call cmdPlot_Click.
void GraphicsWindow::cmbViewTime_Click(int row) {
  ViewTimeIndex = row;
  control("cmbViewTime").value = row;
}

void GraphicsWindow::cmdViewTimeUp_Click() {
  // The size becomes an int before 1 is taken off, so an empty list gives -1 and the index does
  // not move.
  if (ViewTimeIndex < static_cast<int>(st_.model.Solution.OutputTimes.size()) - 1) ++ViewTimeIndex;
  ResetViewTimeInfo();
  cmdPlot_Click();
}

void GraphicsWindow::cmdViewTimeDown_Click() {
  if (ViewTimeIndex > 0) --ViewTimeIndex;
  ResetViewTimeInfo();
  cmdPlot_Click();
}

void GraphicsWindow::cmdTransientTimes_Click() {
  if (panelCalls != nullptr) panelCalls->SetTimesForFlow(true);
  ShowForm(st_, "frmOutputTimes", true);
}

// The layers.
void GraphicsWindow::cmdViewLevelUp_Click() {
  // The index counts from 0 at the top layer; the range is not tested here but left to
  // ChangeViewLayer.
  ChangeViewLayer(ViewLayer + 1);
  cmdPlot_Click();
}

void GraphicsWindow::cmdViewLevelDown_Click() {
  ChangeViewLayer(ViewLayer - 1);
  cmdPlot_Click();
}

void GraphicsWindow::MLSlice1_MouseDown() {
  if (levelColumn != nullptr) ChangeViewLayer(levelColumn->SelectedLevel());
}

void GraphicsWindow::SetLevelColumnVisible(bool visible) {
  if (visible) UpdateMLSlice();
  control("MLSlice1").visible = visible;
  ApplyControls();
}

// Stacks the layers downward from the top one, whose bottom is BaseElevation. With base 0,
// thicknesses 10 and 5 and an aquitard of 2 between them, layer 1 runs from 10 to 0 and layer 2
// from -2 to -7.
void GraphicsWindow::UpdateMLSlice() {
  if (levelColumn == nullptr) return;
  const AquiferSettings& aq = st_.model.Aquifer;
  constexpr std::size_t kLevels = 11;
  std::array<double, kLevels> tops{}, bottoms{};
  std::array<std::string, kLevels> names;
  std::array<bool, kLevels> flags{};
  // The arrays hold 11 levels, so further layers are left out, and a count below 1 still gives the
  // top layer.
  const int layers = std::clamp(aq.LayerCount, 1, static_cast<int>(kLevels));
  tops[0] = aq.BaseElevation + aq.LayerThickness[0];
  bottoms[0] = aq.BaseElevation;
  names[0] = "1";
  for (int i = 1; i < layers; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    tops[k] = tops[k - 1] - aq.LayerThickness[k - 1] - aq.AquitardThickness[k - 1];
    bottoms[k] = tops[k] - aq.LayerThickness[k];
    names[k] = std::to_string(i + 1);
  }
  levelColumn->SetSliceShowType(2);
  levelColumn->SetValues(layers, tops, bottoms, frmElemBaseInhom::GetAquiferMinBottom(st_),
                         frmElemBaseInhom::GetAquiferMaxTop(st_), names, flags);
}

}  // namespace korvane
