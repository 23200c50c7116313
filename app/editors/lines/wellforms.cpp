/*
 * Holds the logic of the vertical well, pumping schedule and horizontal well dialogs without
 * touching Qt widgets. Constructors declare the controls by name, OnLoad fills them from the
 * element's record, and the change and click handlers write edits straight into the model, so
 * closing has nothing left to save and only checks the record and updates the map. The well dialog
 * links a transient well to a schedule, and the schedule form keeps a text grid and a set of chart
 * samples that are both rebuilt from the stored time series.
 */
#include "editors/lines/wellforms.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/frmAssignConcInterface.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/modElementRecords.h"
#include "model/modSchedules.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;
using namespace frmUnitsCalculator::UnitKind;

constexpr const char* kUnitsTip = "Units Calculator";
constexpr int kEditMode = 2;

// Windows are reached through interface pointers that may be null; the call is then skipped, here
// and in the handlers below.
void ShowConcentrationDialog(const ModelState& st) {
  if (st.windows.concentrationDialog != nullptr) st.windows.concentrationDialog->ShowModal();
}


}  // namespace

// The vertical well.

frmElemWell::frmElemWell(WorkspaceAreaState& st) : ElementForm(st, ElementType::Well, " Pumping Well") {
  // These names are the ones the window lays out and the handlers compare, so renaming a control
  // means changing all of those places.
  DesignCaption("fraName", "Name");
  Design("txtName");
  DesignCaption("fraGeom", "Well Location");
  DesignCaption("lblWellType0", "X:   ");
  DesignCaption("lblWellType1", "Y:");
  Design("lblWellType2");
  for (const char* box : {"txtInfo0", "txtInfo1", "txtInfo2"}) Design(box);
  DesignCaption("fraProperties", "Properties");
  DesignCaption("optWell0", "Discharge-specified (steady-state)");
  DesignCaption("optWell1", "Head-Specified");
  DesignCaption("optWell2", "Transient (Theis)");
  Design("txtWellDis");
  Design("lblWellType7");
  Design("picUC2").tip = kUnitsTip;
  Design("picSchedule").tip = "Set Pumping Schedule";
  DesignCaption("Frame1", "");
  DesignCaption("optInject0", "Extraction");
  DesignCaption("optInject1", "Injection");
  Design("picWell0");
  Design("picWell1");
  Design("cmdAssignConc").tip = "Specify concentration of injected well water ";
  DesignCaption("chkCaptureZone", "Has Capture Zone");
  DesignCaption("chkLabel", "Labeled");
  DesignCaption("chkDisable", "Disabled");
  Design("MLSlice1");
  DesignCaption("lblMLInstructions", "Click aquifer to add or remove screen");
  DesignCaption("frameWellHints", "Well Hints");
  DesignCaption("lblHints",
                "For a head specified well, the head is specified at the radius of the well. Do not use this "
                "element to represent monitoring wells.");
  DesignCaption("cmdWlOK", "OK");
}

// Registers this form for the column's events, which is how a click on a layer reaches
// MLSlice_MouseUp. Null is accepted and leaves the form without a column.
void frmElemWell::SetLevelColumn(MLSliceInterface* slice) {
  slice_ = slice;
  if (slice_ != nullptr) slice_->SetEvents(this);
}

// Looks the record up by index at every call, so no reference has to stay valid from one event to
// the next.
WellRecord& frmElemWell::Well() { return st_.model.Wells[Index()]; }

// One box serves two values: the head for a head-specified well, the discharge for the other two
// kinds.
void frmElemWell::FillRateBox() {
  const WellRecord& r = Well();
  SetText("txtWellDis", NumToText(r.Kind == WellKind::Head ? r.Head : r.Discharge));
}

void frmElemWell::OnLoad() {
  WellRecord& r = Well();
  const ModelStore& m = st_.model;
  // The defaults are written only for a new well; an existing one keeps its record and is merely
  // shown.
  if (!m.EditingExistingElement) {
    InitNewRecord();
    r.Discharge = 0.0;
    r.Radius = 0.1;
    r.CaptureZone = false;
    r.CaptureParticles = 6;
    r.Kind = WellKind::Discharge;
    r.Head = 0.0;
    r.Inject = false;
    r.Disabled = false;
    // A negative index stands for no schedule.
    r.ScheduleIndex = -1;
    // Marks every possible layer, including those beyond the present layer count.
    for (int k = 0; k < AquiferSettings::kMaxLayers; ++k) r.Screened[static_cast<std::size_t>(k)] = true;
    // When capture zones are switched on for all wells, a new well joins in and takes the common
    // particle count in place of the default 6.
    if (m.Tracking.CaptureAll) {
      r.CaptureZone = true;
      r.CaptureParticles = m.Tracking.ParticlesPerWell;
    }
  }
  SetValue(r.Inject ? "optInject1" : "optInject0", 1);
  SetText("txtName", r.Name);
  FillRateBox();
  SetText("txtInfo0", NumToText(r.X));
  SetText("txtInfo1", NumToText(r.Y));
  SetText("txtInfo2", NumToText(r.Radius));
  SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetValue("chkCaptureZone", modCommonFunctions::IsTrue(r.CaptureZone));
  if (m.Solution.Engine == Engine::Tovel) SetEnabled("optWell1", false);
  SetVisible("cmdAssignConc", true);
  SetCaption("lblWellType2", UnitsLabel("Well Radius ", Length));
  ShowWellKind();
  // The transient kind can be chosen only in an aquifer with a single layer.
  SetEnabled("optWell2", m.Aquifer.LayerCount == 1);
  // With fewer than two layers there is no screen to choose, so the column and its instructions
  // are hidden and the dialog takes its narrow width.
  if (m.Aquifer.LayerCount < 2) {
    width_ = kSingleLayerWidth;
    SetVisible("MLSlice1", false);
    SetVisible("lblMLInstructions", false);
  } else {
    ShowWellScreens();
    width_ = kLayeredWidth;
    SetVisible("MLSlice1", true);
    SetVisible("lblMLInstructions", true);
  }
  ShowInjection();
}

void frmElemWell::ShowWellKind() {
  const WellRecord& r = Well();
  for (int i = 0; i < 3; ++i) {
    const std::string option = "optWell" + std::to_string(i);
    if (i != r.Kind) SetValue(option, 0);
  }
  // The clamp keeps a stored kind outside 0 to 2 from naming a control that does not exist: a kind
  // of 5 would select optWell2.
  SetValue("optWell" + std::to_string(std::clamp(r.Kind, 0, 2)), 1);
  // A transient well takes its rates from the schedule, so the rate box is shown but locked and
  // the schedule picture appears instead.
  SetEnabled("txtWellDis", r.Kind != WellKind::Transient);
  SetVisible("picUC2", true);
  SetVisible("picSchedule", r.Kind == WellKind::Transient);
  SetCaption("lblWellType7", r.Kind == WellKind::Head ? UnitsLabel("Reference Head ", Length)
                                                      : UnitsLabel("Discharge ", VolumePerTime));
}

void frmElemWell::ShowInjection() {
  const bool inject = Well().Inject;
  SetVisible("picWell1", inject);
  SetVisible("picWell0", !inject);
  // Concentration belongs to injected water, so the button works only while the well injects.
  SetEnabled("cmdAssignConc", inject);
}

void frmElemWell::ShowWellScreens() {
  const AquiferSettings& a = st_.model.Aquifer;
  // At least one layer is handled and no more than the record's arrays hold.
  const int n = std::clamp(a.LayerCount, 1, AquiferSettings::kMaxLayers);
  std::array<double, 11> tops{}, bottoms{};
  // The base elevation is the bottom of layer 0, the topmost layer. Deeper layers are stacked
  // downwards from there and lie below the base elevation.
  tops[0] = a.BaseElevation + a.LayerThickness[0];
  bottoms[0] = a.BaseElevation;
  for (int i = 1; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Each top lies below the one above by that layer's thickness and the aquitard between them.
    // With base 0, thicknesses 10 and 5 and an aquitard of 2, layer 0 runs from 10 to 0 and layer
    // 1 from -2 to -7.
    tops[k] = tops[k - 1] - a.LayerThickness[k - 1] - a.AquitardThickness[k - 1];
    bottoms[k] = tops[k] - a.LayerThickness[k];
  }
  if (slice_ == nullptr) return;
  std::array<std::string, 11> names{};
  // The column spans the levels (the level column widens its range to them).
  const double zMin = bottoms[static_cast<std::size_t>(n - 1)];
  // The range runs from the bottom of the deepest layer to the top of the first, -7 to 10 in that
  // example.
  const double zMax = tops[0];
  slice_->SetUnitLengthCaption(frmUnitsCalculator::UnitsCaption(st_, Length, true));
  slice_->SetSliceShowType(MLSliceInterface::WellScreens);
  slice_->SetValues(n, tops, bottoms, zMin, zMax, names, Well().Screened);
}

void frmElemWell::MLSlice_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
  if (slice_ == nullptr) return;
  std::array<double, MLSliceInterface::kMaxLevels> tops{}, bottoms{};
  std::array<bool, MLSliceInterface::kMaxLevels> flags{};
  const int n = std::min(slice_->LevelCount(), 11);
  // The flags start as copies of the record, so a level that GetValues leaves alone keeps its
  // setting. Only the first n are written back; layers the column does not show stay as they were.
  for (int i = 0; i < 11; ++i) flags[static_cast<std::size_t>(i)] = Well().Screened[static_cast<std::size_t>(i)];
  slice_->GetValues(tops, bottoms, flags);
  for (int i = 0; i < n; ++i) Well().Screened[static_cast<std::size_t>(i)] = flags[static_cast<std::size_t>(i)];
}

void frmElemWell::FieldChanged(const std::string& name) {
  WellRecord& r = Well();
  if (name == "txtInfo0" || name == "txtInfo1") {
    // Coordinates are converted with the model's extent at hand, so it is worked out afresh at
    // each change.
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    Box box = TextBoxOf(name);
    const bool x = name == "txtInfo0";
    (x ? r.X : r.Y) = modCommonFunctions::TextBoxToCoordinate(st_, box, x ? 1 : 0, extent);
  } else if (name == "txtInfo2") {
    r.Radius = TextToNum(Text(name));
  } else if (name == "txtWellDis") {
    // The discharge is kept as a magnitude (the direction is the injection option); the box
    // keeps what was typed.
    if (r.Kind == WellKind::Discharge) r.Discharge = std::abs(vb::Val(Text(name)));
    // A head keeps its sign, since it may lie below zero. For a transient well neither line
    // applies and the record stays unchanged.
    if (r.Kind == WellKind::Head) r.Head = TextToNum(Text(name));
  }
}

void frmElemWell::FieldClicked(const std::string& name) {
  WellRecord& r = Well();
  // Searching backwards from position 0 finds the text only at the very start, so this is a test
  // for the prefix.
  if (name.rfind("optWell", 0) == 0) {
    // Options that were switched off report a value other than 1; only the one switched on may
    // change the record.
    if (Value(name) != 1) return;
    // The last character is the kind, so optWell2 gives 2. It must be stored before the calls
    // below, which all read the kind from the record: the box then changes between head and
    // discharge, and its label and units follow.
    r.Kind = name.back() - '0';
    RedrawMap(st_, "optWell_Click");
    FillRateBox();
    ShowWellKind();
    ShowInjection();
  } else if (name.rfind("optInject", 0) == 0) {
    if (Value(name) != 1) return;
    r.Inject = name.back() == '1';
    // The opposite option is cleared by hand, so that the two controls never both read 1.
    SetValue(r.Inject ? "optInject0" : "optInject1", 0);
    ShowInjection();
  } else if (name == "chkCaptureZone") {
    r.CaptureZone = Value(name) == platform::check::Checked;
    // One well without a capture zone means the setting for all wells no longer holds, so it is
    // cleared along with its check box on the map window. Checking the box again does not bring it
    // back.
    if (!r.CaptureZone) {
      st_.model.Tracking.CaptureAll = false;
      if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->SetCaptureAllCheck(false);
    }
    RedrawMap(st_, "misc");
  } else if (name == "picUC2") {
    // The units depend on what the box holds: a flow for a discharge, a length for a head. For a
    // transient well the click does nothing.
    if (r.Kind == WellKind::Discharge) ConvertInBox("txtWellDis", VolumePerTime);
    if (r.Kind == WellKind::Head) ConvertInBox("txtWellDis", Length);
  } else if (name == "picSchedule") {
    // A well without a schedule gets a new one, linked to it.
    if (schedule_ != nullptr) {
      // With a schedule form at hand the link goes through it, so that it also remembers the well
      // and the series to show. Otherwise the link is made in the model alone.
      schedule_->SetIndex(r.ScheduleIndex, Index(), 0);
    } else {
      modSchedules::SetIndex(st_, r.ScheduleIndex, Index());
    }
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmSchedule", true);
  } else if (name == "cmdAssignConc") {
    ShowConcentrationDialog(st_);
  }
}

void frmElemWell::OnQueryUnload() {
  WellRecord& r = Well();
  const int n = st_.model.Aquifer.LayerCount;
  // Screens matter only with two layers or more, as the user cannot choose them in a single-layer
  // aquifer.
  if (n >= 2) {
    bool screened = false;
    // Only layers in use count: a flag on the fourth layer of a three-layer aquifer does not make
    // the well screened.
    for (int k = 0; k < std::min(n, 11); ++k) screened = screened || r.Screened[static_cast<std::size_t>(k)];
    if (!screened) {
      MsgBox(st_, "No screened interval specified. Well will be disabled");
      // The well is kept but disabled, and the dialog closes all the same. This comes before the
      // tree and map are updated, so both see the new state.
      r.Disabled = true;
    }
  }
  UpdateObjectTree(st_, ElementType::Well);
  modEditElements::ShowModeHint(st_, ElementType::Well);
  RedrawMap(st_, "misc");
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetButtons();
  // The map returns to edit mode only if an existing well was being edited; after placing a new
  // one its mode is left alone.
  if (st_.model.EditingExistingElement && st_.windows.graphicsWindow != nullptr)
    st_.windows.graphicsWindow->SetScreenmode(kEditMode);
}

// The pumping schedule.

frmSchedule::frmSchedule(WorkspaceAreaState& st) : FormLogic("Pumping Schedule"), st_(st) {
  Design("Frame1").text = "Name";
  // The name is only shown here; it is edited in the well dialog.
  Design("Text2").enabled = false;
  Design("Text1");
  Design("Label1");
  Design("Frame2").text = "Pumping Schedule";
  Design("grdSchedule");
  // The cell editor stays hidden until SelectCell accepts a cell.
  Design("txtTimeGrid").visible = false;
  Design("cmdAddTime").text = "Add Stress Period";
  Design("cmdRemoveTime").text = "Remove Stress Period";
  Design("cmdImportSchedule").text = "Import From File";
  Design("cmdImportSchedule").enabled = false;
  Design("chrtSchedule");
  Design("cmdOK").text = "OK";
}

void frmSchedule::SetIndex(int series, int well, int /*flag*/) {
  well_ = well;
  const int chosen = modSchedules::SetIndex(st_, series, well);
  // A negative result leaves the series chosen earlier in place.
  if (chosen >= 0) index_ = chosen;
}

// Gives null for an index outside the list, so each caller has to check. The pointer leads into
// the model's list and is fetched again in each method, not stored, since adding periods may
// change what it points to.
TimeSeriesRecord* frmSchedule::Series() {
  if (index_ < 0 || index_ >= st_.model.Schedules.Count()) return nullptr;
  return &st_.model.Schedules[index_];
}

void frmSchedule::OnLoad() {
  // The well the dialog was opened for: the picked well, or the one SetIndex was given.
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  const int picked = map != nullptr ? map->GetPickInd() : -1;
  if (picked >= 0 && picked < st_.model.Wells.Count()) well_ = picked;
  const TimeSeriesRecord* series = Series();
  if (well_ >= 0 && well_ < st_.model.Wells.Count()) {
    // The name box shows the well's own name.
    SetText("Text2", st_.model.Wells[well_].Name);
    if (series != nullptr && series->SeriesKind == 0) SetText("Text1", NumToText(st_.model.Wells[well_].Discharge));
  }
  Activate();
}

void frmSchedule::Activate() {
  // The editor is hidden before the grid is rebuilt, because its cell may no longer be the same
  // one.
  SetVisible("txtTimeGrid", false);
  FillScheduleGrid();
  const TimeSeriesRecord* series = Series();
  // Only a series of kind 0 is treated as a pumping series, with a starting rate and units of
  // flow.
  if (series != nullptr && series->SeriesKind == 0) {
    const std::string unit = frmUnitsCalculator::UnitsCaption(st_, VolumePerTime, true);
    SetCaption("Label1", "Initial Pumping Rate " + unit);
    chartTitle_ = "Pumping Rate " + unit;
  }
}

void frmSchedule::FillScheduleGrid() {
  grid_.clear();
  // The headings take row 0, so period 1 is at row 1 and a row number can be used as the period's
  // number. SelectCell, Changed and the window all count on this.
  grid_.push_back({"ID", "Time", "Pumping Rate" + frmUnitsCalculator::UnitsCaption(st_, VolumePerTime, true)});
  const TimeSeriesRecord* series = Series();
  const int n = series != nullptr ? series->IntervalCount : 0;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    grid_.push_back({std::to_string(i + 1), NumToText(series->EndTimes[k]), NumToText(series->Rates[k])});
  }
  gridWidth_ = n < 12 ? 2570 : 2820;
  // Keeps the selected row on an existing period: after the last of 5 periods is removed, row 5
  // becomes 4. An empty schedule leaves it at 1, and the methods that use it check the count
  // again.
  row_ = std::clamp(row_, 1, std::max(n, 1));
  PlotSchedule();
}

void frmSchedule::PlotSchedule() {
  chartLabels_.clear();
  chartValues_.clear();
  const TimeSeriesRecord* series = Series();
  if (series == nullptr || series->IntervalCount < 1) return;
  const int n = series->IntervalCount;
  const double last = series->EndTimes[static_cast<std::size_t>(n - 1)];
  for (int k = 0; k < kChartSamples; ++k) {
    // Sample k lies k hundredths of the way to the end of the last period.
    const double t = (static_cast<double>(k) / 100.0) * last;
    // The first rate holds from time zero to the end of the first period, so it is the value
    // unless a later period matches.
    double r = series->Rates[0];
    for (int j = 0; j + 1 < n; ++j) {
      const auto i = static_cast<std::size_t>(j);
      // The rates form steps, and an end time still belongs to the period it closes. With ends 10
      // and 30 and rates 100 and 50, sample 33 (time 9.9) gets 100 and sample 34 (time 10.2) gets
      // 50.
      if (series->EndTimes[i] < t && t <= series->EndTimes[i + 1]) r = series->Rates[i + 1];
    }
    // Labels and values are added in pairs, so both lists have the same length, as the chart
    // requires.
    chartLabels_.push_back(vb::Format(t, "#.0"));
    chartValues_.push_back(r);
  }
}

void frmSchedule::SelectCell(int row, int col) {
  const TimeSeriesRecord* series = Series();
  const int n = series != nullptr ? series->IntervalCount : 0;
  // Turns down the header row, rows beyond the last period and the ID column; only times (1) and
  // rates (2) can be edited.
  if (row < 1 || row > n || col < 1 || col > 2) return;
  // The cell is stored before the box is filled, since Changed writes the box's text to whichever
  // cell these name.
  row_ = row;
  col_ = col;
  SetVisible("txtTimeGrid", true);
  SetText("txtTimeGrid", grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
}

void frmSchedule::Changed(const std::string& name) {
  TimeSeriesRecord* series = Series();
  if (name == "Text1") {
    // The initial rate is kept as a magnitude, as the well dialog keeps it: the well's
    // injection option gives the direction.
    if (series != nullptr && series->SeriesKind == 0 && well_ >= 0 && well_ < st_.model.Wells.Count())
      st_.model.Wells[well_].Discharge = std::abs(TextToNum(Text(name)));
  } else if (name == "txtTimeGrid") {
    // The periods may have changed since the cell was chosen, so the row is checked before it is
    // used as an index.
    if (series == nullptr || row_ < 1 || row_ > series->IntervalCount) return;
    Box box = TextBoxOf(name);
    const double v = modCommonFunctions::TextBoxToPositive(box);
    const auto i = static_cast<std::size_t>(row_ - 1);
    if (col_ == 1) series->EndTimes[i] = v;
    if (col_ == 2) series->Rates[i] = v;
    // Just this cell's text is replaced. Rebuilding the grid here would format the number again
    // while the user is still typing.
    grid_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = Text(name);
    PlotSchedule();
  }
}

void frmSchedule::Clicked(const std::string& name) {
  if (Series() == nullptr) return;
  if (name == "cmdAddTime") {
    // Adding or removing a period changes the row count, so the grid is rebuilt, which also brings
    // the selected row into range and draws the chart samples again.
    modSchedules::AddTSInterval(st_, index_);
    FillScheduleGrid();
  } else if (name == "cmdRemoveTime") {
    modSchedules::RemoveTSInterval(st_, index_);
    FillScheduleGrid();
  }
}

// The horizontal well.

frmElemHorWell::frmElemHorWell(WorkspaceAreaState& st) : ElementForm(st, ElementType::HorWell, " Horizontal Well") {
  DesignNodeListFrame("Horizontal Well Hints",
                      "A horizontal well screen runs straight between its two end points in one aquifer level. "
                      "Its casing's conductivity and thickness give the entry resistance.");
  DesignCaption("fraProperties", "Properties");
  Design("txtPump");
  Design("lblPump");
  Design("txtLevel").enabled = false;
  DesignCaption("lblLayer", "Layer:");
  DesignCaption("cmdPrevAquifer", "<");
  DesignCaption("cmdNextAquifer", ">");
  DesignCaption("fraCasing", "Casing");
  Design("txtCond");
  Design("lblCond");
  Design("txtThick");
  Design("lblThick");
  for (const char* uc : {"picUC0", "picUC1", "picUC2"}) Design(uc).tip = kUnitsTip;
  Design("cmdAssignConc").tip = "Specify concentration of injected well water ";
}

HorWellRecord& frmElemHorWell::HorWell() { return st_.model.HorWells[Index()]; }

// Layers are stored from 0 and shown from 1: a stored 0 reads as layer 1.
void frmElemHorWell::ShowLevel() { SetText("txtLevel", "Layer  " + std::to_string(HorWell().Layer + 1)); }

void frmElemHorWell::OnLoad() {
  HorWellRecord& r = HorWell();
  if (!st_.model.EditingExistingElement) {
    InitNewRecord();
    r.Discharge = 0.0;
    r.Thickness = 0.0;
    // The casing of a new well starts with the aquifer's conductivity, so it does not run into the
    // zero check on closing unless the aquifer itself has zero.
    r.Conductivity = st_.model.Aquifer.Conductivity;
    r.Layer = 0;
  }
  // The well has exactly two ends, so the list is fixed. Its selected index, 0 or 1, decides which
  // end the coordinate boxes show and change.
  SetItems("cmbNodeIDs", {"1", "2"});
  SelectItem("cmbNodeIDs", 0);
  SetText("txtName", r.Name);
  SetText("txtPump", NumToText(r.Discharge));
  SetText("txtCond", NumToText(r.Conductivity));
  SetText("txtThick", NumToText(r.Thickness));
  ShowLevel();
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
  SetCaption("lblPump", UnitsLabel("Pumping Rate ", VolumePerTime) + ":");
  SetCaption("lblCond", UnitsLabel("Conductivity ", LengthPerTime) + ":");
  SetCaption("lblThick", UnitsLabel("Thickness ", Length) + ":");
  const bool layered = st_.model.Aquifer.LayerCount > 1;
  for (const char* c : {"lblLayer", "txtLevel", "cmdNextAquifer", "cmdPrevAquifer"}) SetVisible(c, layered);
}

void frmElemHorWell::FieldChanged(const std::string& name) {
  HorWellRecord& r = HorWell();
  if (name == "txtInfo0" || name == "txtInfo1") {
    const int k = Value("cmbNodeIDs");
    // Without a chosen end there is nowhere to store the coordinate, and any other index would
    // fall outside the two ends.
    if (k < 0 || k > 1) {
      MsgBox(st_, "Must select node first");
      return;
    }
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    Box box = TextBoxOf(name);
    const bool x = name == "txtInfo0";
    const double v = modCommonFunctions::TextBoxToCoordinate(st_, box, x ? 1 : 0, extent);
    (x ? r.Ends.x : r.Ends.y)[static_cast<std::size_t>(k)] = v;
    RedrawMap(st_, "misc");
  } else if (name == "txtPump") {
    // The rate keeps its sign, unlike the vertical well's, because this dialog has no option for
    // the direction.
    r.Discharge = TextToNum(Text(name));
  } else if (name == "txtCond") {
    r.Conductivity = TextToNum(Text(name));
  } else if (name == "txtThick") {
    r.Thickness = TextToNum(Text(name));
  }
}

void frmElemHorWell::FieldClicked(const std::string& name) {
  HorWellRecord& r = HorWell();
  if (name == "cmbNodeIDs") {
    const int k = Value(name);
    // Nothing is said here when no end is selected; the boxes simply keep their contents.
    if (k < 0 || k > 1) return;
    SetText("txtInfo0", NumToText(r.Ends.x[static_cast<std::size_t>(k)]));
    SetText("txtInfo1", NumToText(r.Ends.y[static_cast<std::size_t>(k)]));
  } else if (name == "cmdPrevAquifer") {
    if (r.Layer > 0) {
      --r.Layer;
      ShowLevel();
    }
  } else if (name == "cmdNextAquifer") {
    // The last valid index is one less than the layer count: with 3 layers the button stops at 2,
    // shown as layer 3.
    if (r.Layer < st_.model.Aquifer.LayerCount - 1) {
      ++r.Layer;
      ShowLevel();
    }
  } else if (name == "picUC0") {
    ConvertInBox("txtPump", VolumePerTime);
  } else if (name == "picUC1") {
    ConvertInBox("txtCond", LengthPerTime);
  } else if (name == "picUC2") {
    ConvertInBox("txtThick", Length);
  } else if (name == "cmdAssignConc") {
    ShowConcentrationDialog(st_);
  }
}

void frmElemHorWell::OnQueryUnload() {
  HorWellRecord& r = HorWell();
  const int warning = platform::mb::OKOnly + platform::mb::Exclamation;
  // Zero conductivity disables the well, while the negative values below only bring a warning and
  // are kept. None of these checks stops the dialog from closing.
  if (r.Conductivity == 0.0) {
    MsgBox(st_, "Conductivity of zero entered for casing. The horizontal well will be disabled. Please Modify Later.",
           warning);
    r.Disabled = true;
  }
  if (r.Conductivity < 0.0) MsgBox(st_, "Negative Conductivity Entered. Please Modify Later.", warning);
  if (r.Thickness < 0.0) MsgBox(st_, "Negative Thickness Entered. Please Modify Later.", warning);
  // Comes last, when the checks can no longer change the record.
  CloseSteps();
}

}  // namespace korvane
