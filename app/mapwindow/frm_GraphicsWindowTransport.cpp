// The transport side of the map window's side panel (objects, method, transport grid, mesh or
// lattice, the parameter dialogs and the runs), the concentration frame over the map with its
// plots and the plume animation, and the switch between the flow and the transport panels.
#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "drawing/modGraphicsOutputResults.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElementsCreate.h"
#include "model/modTransportSetup.h"
#include "platform/dialogs.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;

// Does nothing when no dialog host is registered. A modal form holds the caller until it closes,
// so anything the form depends on has to be set before this call.
void ShowForm(const ModelState& st, const char* form, bool modal) {
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->ShowDialog(form, modal);
}

}  // namespace

void GraphicsWindow::cmdTransObj_Click(int index) {
  using namespace ElementType;
  // Buttons 1, 2 and 8 create the same element type and differ only in the kind left here for the
  // zone to pick up.
  const auto sourceZone = [&](int kind) {
    modEditElements::BeginCreateElement(st_, SourceZone);
    // The zone takes its kind when it is created, once it has been digitised.
    st_.model.Transport.NextSourceZoneKind = kind;
  };
  switch (index) {
    case 1: sourceZone(SourceZoneKind::InitialConditions); break;
    case 2: sourceZone(SourceZoneKind::ConstantSource); break;
    case 3: modEditElements::BeginCreateElement(st_, InjectionFront); break;
    // This button starts no element; it only puts the map into screen mode 15.
    case 4: SetScreenmode(15); break;
    case 5: modEditElements::BeginCreateElement(st_, PointSource); break;
    case 6: modEditElements::BeginCreateElement(st_, SoilZone); break;
    case 7: modEditElements::BeginCreateElement(st_, PlaneSource); break;
    case 8: sourceZone(SourceZoneKind::ContaminatedRecharge); break;
    default: break;
  }
}

void GraphicsWindow::cmbTransMethod_Click(int row) {
  constexpr int kMethods[] = {TransportMethod::Eulerian, TransportMethod::Analytical, TransportMethod::MMOC};
  // The list row is an index into the table: row 0 is Eulerian, row 2 is MMOC. A row outside it,
  // such as -1 for no selection, gives None.
  st_.model.Transport.Settings.TransportMethod = row >= 0 && row < 3 ? kMethods[row] : TransportMethod::None;
  control("cmbTransMethod").value = row;
  ResetButtons();
}

void GraphicsWindow::txtTimeStep_Change(const std::string& text) {
  const double v = TextToNum(text);
  // A negative entry loses its sign in both the field and the setting: -5 shows 5 and stores 5.
  // Other text is put back exactly as typed, so a number still being entered is not reformatted
  // under the cursor.
  control("txtTimeStep").text = v < 0.0 ? NumToText(-v) : text;
  st_.model.Transport.Settings.TransportTimeStep = std::abs(v);
  ApplyControls();
}

void GraphicsWindow::cmdSelectConcWindow_Click() {
  // Mode 12 is the digitising of an element, which a new window selection must not interrupt.
  if (ScreenMode == 12) return;
  WindowPurpose = kTransportGridPurpose;
  // The grid window starts as the current view, so there is a rectangle to work from before the
  // user has dragged one.
  st_.model.Transport.Grid.window = st_.view.ViewWindow;
  WindowRect = st_.view.ViewWindow;
  // Turns on whichever of the three grid boxes are off, so the grid is visible while it is being
  // placed. Each switch made here runs its own redraw.
  for (int i = 0; i < 3; ++i) {
    if (control("chkTransGridShow(" + std::to_string(i) + ")").value != 1) chkTransGridShow_Click(i, true);
  }
  WindowColor = 0xFF;
  SetScreenmode(3);
  st_.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  ResetButtons();
  // Level 0 is enough, since the grid is drawn over the background and not into it.
  Redraw("GForm::cmdSelectConcWindow_Click", 0);
}

// The counterpart of cmdSelectConcWindow_Click for the analytic lattice: the same steps, but the
// rectangle goes to AnalyticWindow, and WindowPurpose records which of the two the drag is for.
void GraphicsWindow::cmdLatticeSelect_Click() {
  if (ScreenMode == 12) return;
  WindowPurpose = kLatticePurpose;
  st_.model.Transport.Settings.AnalyticWindow = st_.view.ViewWindow;
  WindowRect = st_.view.ViewWindow;
  for (int i = 0; i < 3; ++i) {
    if (control("chkTransGridShow(" + std::to_string(i) + ")").value != 1) chkTransGridShow_Click(i, true);
  }
  WindowColor = 0xFF;
  SetScreenmode(3);
  st_.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::AnalyticWindow;
  ResetButtons();
  Redraw("GForm::cmdSelectConcWindow_Click", 0);
}

void GraphicsWindow::cmdSelectMeshBounds_Click(int /*index*/) {
  // The question is asked only when a boundary exists; any answer other than Yes leaves the mesh
  // as it was.
  if (st_.model.Transport.Mesh.BoundaryDefined) {
    if (MsgBox(st_, "This will overwrite your existing mesh. Do you wish to continue?", platform::mb::YesNo) !=
        platform::Answer::Yes)
      return;
  }
  modTransportSetup::StartMeshBoundary(st_);
}

void GraphicsWindow::txtLatticeRes_Change(const std::string& text) {
  control("txtLatticeRes").text = text;
  int& resolution = st_.model.Transport.Settings.AnalyticResolution;
  const double v = TextToNum(text);
  // Values from 16 up to but not including 300 are rounded to the nearest whole number, halves to
  // the even one, so 20.5 gives 20 and 21.5 gives 22.
  if (v >= 16.0 && v < 300.0) {
    resolution = static_cast<int>(vb::RoundHalfEven(v));
  } else if (v >= 300.0) {
    MsgBox(st_, "Lattice resolution too fine");
    // The old resolution stays in force and its number replaces the rejected text.
    control("txtLatticeRes").text = NumToText(resolution);
  } else {
    // Small values give 16 without touching the text, so typing 120 digit by digit works: 1 and 12
    // both use 16, and the third digit makes it 120.
    resolution = 16;
  }
  ApplyControls();
  Redraw("GForm::txtLatticeRes_Change", 0);
}

void GraphicsWindow::chkTransGridShow_Click(int index, bool checked) {
  control("chkTransGridShow(" + std::to_string(index) + ")").value = checked ? 1 : 0;
  // Boxes 1 and 2 take box 0 with them, both on and off, and box 0 alone sets ShowTransportGrid.
  if (index == 1 || index == 2) control("chkTransGridShow(0)").value = checked ? 1 : 0;
  ShowTransportGrid = control("chkTransGridShow(0)").value == 1;
  // Level 1 is needed because a transport mesh is part of the kept background; level 0 would leave
  // it as it was.
  Redraw("chkTransGridShow", 1);
}

void GraphicsWindow::cmdEditGrid_Click() {
  const TransportStore& t = st_.model.Transport;
  const int kind = t.Settings.TransportDiscretisation;
  if (kind == TransportDiscretisation::Grid && t.Grid.isValid) {
    // Set before the form opens, so the form finds it in place.
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->SetEditingGrid(1);
    // Not modal, because the map must stay usable: the calls below switch it to mode 14, in which
    // Redraw draws the overlay of the grid edit tool.
    ShowForm(st_, "frmGridEdit", false);
    if (control("chkTransGridShow(1)").value != 1) chkTransGridShow_Click(1, true);
    SetScreenmode(14);
  } else if (kind == TransportDiscretisation::Mesh && TransportMeshNodes > 0) {
    MsgBox(st_, "Cannot directly edit mesh from user interface yet. Please respecify mesh boundaries and generate new mesh");
  } else {
    MsgBox(st_, "Finite difference grid extents must be specified or finite element mesh must be generated before "
                "editing");
  }
}

void GraphicsWindow::cmdSpeciesEdit_Click() { ShowForm(st_, "frmTransportSpecies", true); }
void GraphicsWindow::cmdAdvDispParams_Click() { ShowForm(st_, "frmTransportParams", true); }
void GraphicsWindow::cmdSorptTable_Click() { ShowForm(st_, "frmTransportIsotherms", true); }

void GraphicsWindow::cmdReaction_Click() {
  // Has to come before the modal dialog, which would otherwise delay it until closing.
  if (panelCalls != nullptr) panelCalls->DisableReactions();
  ShowForm(st_, "frmTransportReactions", true);
}

void GraphicsWindow::cmdOutputTimes_Click() {
  // The output times dialog serves flow as well as transport, so it is told beforehand which times
  // to edit.
  if (panelCalls != nullptr) panelCalls->SetTimesForFlow(false);
  ShowForm(st_, "frmOutputTimes", true);
}

void GraphicsWindow::cmdConcObsPt_Click() { modEditElements::BeginCreateElement(st_, ElementType::ConcObs); }

void GraphicsWindow::cmdTransport_Click() {
  if (panelCalls != nullptr) panelCalls->ExecuteEngine(false, false, false, true, false);
}

void GraphicsWindow::cmdSolveGridTransport_Click() {
  // Unlike cmdTransport_Click, the first two switches are on as well; the transport switch is set
  // in both.
  if (panelCalls != nullptr) panelCalls->ExecuteEngine(true, true, false, true, false);
}

// The concentration frame.
void GraphicsWindow::ResetConcPlotInfo() {
  // Without an open model the lists keep their rows.
  if (st_.workspace.Models.empty()) return;
  const TransportStore& t = st_.model.Transport;
  SpeciesRows.clear();
  OutputTimeRows.clear();
  // The stored count may disagree with the records held, so it is limited to them: a count of 5
  // with 3 records gives 3 rows, and a negative count gives none.
  const int species = std::clamp(t.SpeciesCount, 0, static_cast<int>(t.Species.size()));
  for (int s = 0; s < species; ++s) SpeciesRows.push_back(t.Species[static_cast<std::size_t>(s)].Name);
  const std::vector<double>& times = t.Settings.TransportOutputTimes;
  const std::string unit = frmUnitsCalculator::UnitsCaption(st_, 1, true);
  for (std::size_t i = 0; i < times.size(); ++i)
    OutputTimeRows.push_back("time " + std::to_string(i + 1) + ": " + NumToText(times[i]) + " " + unit);
  ControlState& speciesList = control("cmbSpecies");
  // Starts from -1, meaning no row selected, which stays if there are no species.
  speciesList.value = -1;
  const int rows = static_cast<int>(SpeciesRows.size());
  if (rows > 0 && PlotSpeciesIndex <= rows) speciesList.value = std::min(PlotSpeciesIndex, rows - 1);
  // An index past the end, as after the list of times has become shorter, goes back to the first
  // time. Captions count from 1 while this index counts from 0.
  if (PlotTimeIndex >= static_cast<int>(times.size())) PlotTimeIndex = 0;
  control("cmbOutputTime").value = times.empty() ? -1 : PlotTimeIndex;
  ApplyControls();
}

void GraphicsWindow::cmbSpecies_Click(int row) {
  // Choosing a row only stores it; the plot is drawn when cmdConcPlot_Click is called.
  PlotSpeciesIndex = row;
  control("cmbSpecies").value = row;
}

void GraphicsWindow::cmbOutputTime_Click(int row) {
  PlotTimeIndex = row;
  control("cmbOutputTime").value = row;
}

void GraphicsWindow::cmdSpeciesUpDown_Click(int index) {
  // Button 0 moves to the next species and button 1 to the previous, stopping at either end
  // without wrapping round.
  if (index == 0 && PlotSpeciesIndex < st_.model.Transport.SpeciesCount - 1) ++PlotSpeciesIndex;
  else if (index == 1 && PlotSpeciesIndex > 0) --PlotSpeciesIndex;
  // Rebuilds the lists so that their selected rows follow the changed index.
  ResetConcPlotInfo();
}

void GraphicsWindow::cmdOutputTime_Click(int index) {
  const int times = static_cast<int>(st_.model.Transport.Settings.TransportOutputTimes.size());
  // With no output times the limit is -1, so the index stays where it is.
  if (index == 0 && PlotTimeIndex < times - 1) ++PlotTimeIndex;
  else if (index == 1 && PlotTimeIndex > 0) --PlotTimeIndex;
  ResetConcPlotInfo();
}

modGraphicsOutput::ConcentrationPlotOptions GraphicsWindow::ConcentrationOptions() {
  modGraphicsOutput::ConcentrationPlotOptions o;
  o.consistentColors = Checked("chkConsistentColors");
  o.logScale = Checked("chkLogScale");
  o.fill = Checked("chkFillContours");
  o.resolution = control("sliConcPlotRes").value;
  o.strip = ColorStrip;
  // Labels and units are handed over as pointers to this window's own members, so the options must
  // not outlive the window.
  o.labels = &ColorStripLabels;
  o.units = &TransportUnits;
  return o;
}

void GraphicsWindow::cmdConcPlot_Click(int index) {
  if (index == 0) modGraphicsOutput::PlotConcentration(st_, PlotSpeciesIndex, PlotTimeIndex, ConcentrationOptions());
  else if (index == 1)
    modGraphicsOutput::PlotSorbedConcentration(st_, PlotSpeciesIndex, PlotTimeIndex, ConcentrationOptions());
  else return;
  ApplyControls();
}

void GraphicsWindow::cmdConcContours_Click(int index) {
  // An index other than 0 or 1 passes 0 in place of a plot type.
  ShowContourInfo(index == 0 ? ContourPlotType::Concentration : index == 1 ? ContourPlotType::SorbedConcentration : 0);
}

void GraphicsWindow::cmdAdvancedBrantle_Click() {
  ControlState& frame = control("fraAnimate");
  frame.visible = !frame.visible;
  control("cmdAdvancedBrantle").value = frame.visible ? 2 : 1;  // the chevron picture shown
  ApplyControls();
}

// Mass balance and the plume animation.
void GraphicsWindow::cmdMBReview_Click() {
  // The message is only a warning: the progress form opens in review mode afterwards in either
  // case.
  if (!st_.model.Run.Transport)
    MsgBox(st_, "Mass balance information may not be available for review- it is only available if the last action "
                "performed was a transport simulation");
  if (panelCalls != nullptr) panelCalls->SetProgressReview(true);
  ShowForm(st_, "frmEngine_Progress", false);
}

void GraphicsWindow::cmdAnimate_Click() {
  // The species is copied so that every frame shows the same one, even if the selection changes
  // during recording. The plot options are read again for each frame, and i is the index of the
  // output time.
  const int species = PlotSpeciesIndex;
  modGraphicsOutput::RecordAnimation(st_, Animation, st_.model.Transport.Settings.TransportOutputTimes, [&](int i) {
    modGraphicsOutput::PlotConcentration(st_, species, i, ConcentrationOptions());
  });
  ApplyControls();
}

void GraphicsWindow::cmdAnimatePlume_Click() {
  // Must be set before the player starts, as the player is given this flag and
  // cmdStopAnimation_Click clears it.
  AnimationRunning = true;
  modGraphicsOutput::PlayAnimation(st_, Animation, AnimationRunning, [this](int percent) {
    // Moves the slider along with the playback.
    control("sliAnimation").value = percent;
    ApplyControls();
  });
  // Clears the flag also when the animation has run to its end without being stopped.
  AnimationRunning = false;
}

void GraphicsWindow::cmdStopAnimation_Click() { AnimationRunning = false; }

void GraphicsWindow::cmdSwitchMode_Click(int index) {
  if (index == 1) TransportMode = true;
  else if (index == 0) TransportMode = false;
  // Runs for any index, so the panel's buttons are brought in line even when the mode has not
  // changed.
  ResetButtons();
}

void GraphicsWindow::SetModeSwitchVisible(bool visible) {
  control("picMode").visible = visible;
  ApplyControls();
}

void GraphicsWindow::cmdCreationWizard_Click() { ShowForm(st_, "frmCreationWizard", false); }

}  // namespace korvane
