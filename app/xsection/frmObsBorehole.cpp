/*
 * Edits one borehole record through a window of named controls and a drawn level column. User
 * actions arrive in FieldChanged and FieldClicked, which write straight into the record behind
 * Hole(); RefreshStrata then rewrites the boxes from it and UpdateLevelColumn refills the column.
 * Dragging in the column runs the other way, through MLSlice_MouseUp into the record. The strata
 * are parallel lists counted by StratumCount, so the lists must be long enough before an entry is
 * read. filling_ marks text the form sets itself, and selected_ is the stratum shown in the
 * properties panel.
 */
#include "xsection/frmObsBorehole.h"

#include <algorithm>
#include <array>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/frmGMDatabaseInterface.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElementsExtents.h"
#include "model/modElementRecords.h"
#include "model/modGridOutputValue.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace frmObsBorehole {

int CreateBorehole(ModelState& st) { return modElementRecords::CreateElem(st, ElementType::Borehole); }

void DeleteBorehole(ModelState& st, int index) { modElementRecords::DeleteElem(st, ElementType::Borehole, index); }

// The stratum is checked by at() against the length of the lists, not against StratumCount. The
// lists may be longer: a new borehole has one stratum but two entries, so stratum 1 reads zeros
// there instead of throwing.
StratumProperties GetProperties(const ModelState& st, int borehole, int stratum) {
  vb::CheckIndex(borehole, static_cast<std::size_t>(st.model.Boreholes.Count()));
  const BoreholeRecord& r = st.model.Boreholes[borehole];
  const auto k = static_cast<std::size_t>(stratum);
  return {r.Conductivity.at(k), r.VertConductivity.at(k), r.Porosity.at(k), r.Thickness.at(k)};
}

}  // namespace frmObsBorehole

namespace {

constexpr int kLengthKind = 0;
constexpr int kVelocityKind = 2;
// Size of the arrays exchanged with the level column; UpdateLevelColumn clamps the level count
// before it fills them.
constexpr int kListEntries = 41;

// Row("txtDepth", 3) gives "txtDepth3". The handlers cut the prefix off again and read the digits
// back as the row index.
std::string Row(const char* name, int i) { return name + std::to_string(i); }

// Every per-stratum list of the record holds an entry for index n.
void Reserve(BoreholeRecord& r, int n) {
  // n is an index, so n + 1 entries are needed. Each list is tested on its own because
  // RemoveStratum shortens only two of them; a list that is long enough keeps its length and
  // values.
  const auto size = static_cast<std::size_t>(n + 1);
  if (r.StratumBottom.size() < size) r.StratumBottom.resize(size);
  if (r.FormationName.size() < size) r.FormationName.resize(size);
  if (r.Conductivity.size() < size) r.Conductivity.resize(size);
  if (r.VertConductivity.size() < size) r.VertConductivity.resize(size);
  if (r.Porosity.size() < size) r.Porosity.resize(size);
  if (r.Thickness.size() < size) r.Thickness.resize(size);
}

}  // namespace

// Sets up the controls by name. The handlers compare against these same strings, so a control
// renamed here must be renamed there too. The log rows run from 0 to kLogRows - 1, that is 10.
frmObsBoreholeForm::frmObsBoreholeForm(WorkspaceAreaState& st) : ElementForm(st, ElementType::Borehole, " Borehole") {
  DesignCaption("fraLocation", "Borehole Location");
  DesignCaption("lblWellType0", "X:   ");
  DesignCaption("lblWellType1", "Y:");
  Design("txtInfo0");
  Design("txtInfo1");
  DesignCaption("fraName", "Name");
  Design("txtName");
  DesignCaption("fraMeasurements", "Measurements");
  DesignCaption("optDepth0", "Measurements from ground surface");
  DesignCaption("optDepth1", "Measured from absolute model datum");
  Design("lblSurfElev");
  Design("txtSurfaceElev");
  Design("picDEM").tip = "Get Elevation from DEM";
  DesignCaption("fraLog", "Drilling Log");
  DesignCaption("Label20", "Stratum");
  Design("Label21");
  for (int i = 0; i < frmObsBorehole::kLogRows; ++i) {
    Design(Row("txtFormation", i));
    Design(Row("txtDepth", i));
    Design(Row("picGMDB", i)).tip = "Access Porous Media Database";
  }
  Design("Shape1").back = RGB(200, 150, 200);
  DesignCaption("cmdAddStratum", "Add Stratum");
  DesignCaption("cmdRemoveStratum", "Remove Stratum");
  DesignCaption("fraStratum", "Stratum Properties");
  Design("txtLevel");
  DesignCaption("fraFormation", "Formation");
  Design("txtLevelName");
  Design("lblCond0");
  Design("txtCond0");
  Design("lblCond1");
  Design("txtCond1");
  DesignCaption("lblPoro", "Porosity [-]:");
  Design("txtPoro");
  Design("lblThick");
  Design("txtThick");
  DesignCaption("cmdPrevAquifer", "<");
  DesignCaption("cmdNextAquifer", ">");
  Design("MLSliceAq");
  DesignCaption("chkLabel", "Labeled");
  DesignCaption("cmdOK", "OK");
}

// The form registers itself for the column's events, which is how MLSlice_MouseDown and
// MLSlice_MouseUp are reached. The pointer is held without ownership, so the column has to live as
// long as the form uses it.
void frmObsBoreholeForm::SetLevelColumn(MLSliceInterface* column) {
  column_ = column;
  if (column_ != nullptr) column_->SetEvents(this);
}

BoreholeRecord& frmObsBoreholeForm::Hole() { return st_.model.Boreholes[Index()]; }

// Puts filling_ back to its former value instead of clearing it, so a call made in the middle of a
// larger fill does not switch the edit rules on again too early.
void frmObsBoreholeForm::Show(const std::string& box, const std::string& text) {
  const bool was = filling_;
  filling_ = true;
  SetText(box, text);
  filling_ = was;
}

// Gives a new borehole one stratum that fills the aquifer. With base 10 and thickness 20 its
// bottom is 10 and the surface elevation 30, and both conductivities start from the aquifer's
// single value.
void frmObsBoreholeForm::NewBoreholeValues() {
  BoreholeRecord& r = Hole();
  const AquiferSettings& a = st_.model.Aquifer;
  r.Name = "Borehole #" + modCreateInput::NumToText(Index() + 1);
  r.StratumCount = 1;
  // Two entries for one stratum: StratumCount alone says how many are in use.
  r.StratumBottom.assign(2, 0.0);
  r.FormationName.assign(2, "");
  r.Conductivity.assign(2, 0.0);
  r.VertConductivity.assign(2, 0.0);
  r.Porosity.assign(2, 0.0);
  r.Thickness.assign(2, 0.0);
  r.StratumBottom[0] = a.BaseElevation;
  r.FormationName[0] = "Default Aquifer";
  r.Conductivity[0] = a.Conductivity;
  r.VertConductivity[0] = a.Conductivity;
  r.Porosity[0] = a.Porosity;
  r.Label = st_.labels.LabelAsDefault;
  // The ground surface is the aquifer's top.
  r.SurfaceElevation = a.BaseElevation + a.Thickness;
  // The bottom set above is an absolute elevation, so the mode must be absolute too; in the
  // surface mode it would be added to the surface elevation.
  r.MeasuredFromSurface = false;
}

// The record is made complete first, then copied into the boxes under filling_, so that
// FieldChanged and FieldClicked do not take the form's own filling for user edits.
void frmObsBoreholeForm::OnLoad() {
  if (!st_.model.EditingExistingElement) NewBoreholeValues();
  BoreholeRecord& r = Hole();
  // Even with a count of 0 one entry is kept, since the panel and the level column read entry 0.
  Reserve(r, std::max(r.StratumCount - 1, 0));
  filling_ = true;
  SetText("txtName", r.Name);
  SetText("txtInfo0", modCreateInput::NumToText(r.X));
  SetText("txtInfo1", modCreateInput::NumToText(r.Y));
  SetText("txtSurfaceElev", modCreateInput::NumToText(r.SurfaceElevation));
  SetValue("optDepth0", r.MeasuredFromSurface ? 1 : 0);
  SetValue("optDepth1", r.MeasuredFromSurface ? 0 : 1);
  const std::string velocity = frmUnitsCalculator::UnitsCaption(st_, kVelocityKind, true);
  const std::string length = frmUnitsCalculator::UnitsCaption(st_, kLengthKind, true);
  SetCaption("lblCond0", "Conductivity " + velocity + ":");
  SetCaption("lblCond1", "Vert. Conductivity " + velocity + ":");
  SetCaption("lblThick", "Thickness " + length + ":");
  SetCaption("lblSurfElev", "Surface Elevation " + length + ": ");
  SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
  filling_ = false;
  // The button reads the surface from the topography grid, so it is offered only while that grid
  // is loaded.
  SetVisible("picDEM", st_.grids.TopographyGrid.Loaded);
  // Back to the first stratum before anything is refreshed; a selection left from another borehole
  // could lie beyond this one's strata.
  selected_ = 0;
  if (column_ != nullptr) column_->SetUnitLengthCaption(length);
  UpdateLevelColumn();
  RefreshStrata();
}

// Copies the record into the log rows and the panel. It ends with filling_ false whatever it was
// before, so a caller that is still filling boxes must set it again.
void frmObsBoreholeForm::RefreshStrata() {
  BoreholeRecord& r = Hole();
  const int n = r.StratumCount;
  // The panel reads entry selected_ even if that lies past the last stratum, so the lists are
  // grown to cover both.
  Reserve(r, std::max(n - 1, selected_));
  filling_ = true;
  for (int i = 0; i < frmObsBorehole::kLogRows; ++i) {
    // Rows past the last stratum are hidden and keep their old text, which is why the handlers
    // compare a row index with StratumCount before using it.
    const bool shown = i < n;
    for (const char* control : {"txtFormation", "txtDepth", "picGMDB"}) SetVisible(Row(control, i), shown);
    if (!shown) continue;
    const auto k = static_cast<std::size_t>(i);
    SetText(Row("txtFormation", i), r.FormationName[k]);
    SetText(Row("txtDepth", i), modCreateInput::NumToText(r.StratumBottom[k]));
  }
  SetEnabled("txtSurfaceElev", r.MeasuredFromSurface);
  SetText("txtLevel", "Level " + modCreateInput::NumToText(selected_ + 1));
  const auto s = static_cast<std::size_t>(selected_);
  SetText("txtLevelName", r.FormationName[s]);
  SetText("txtCond0", modCreateInput::NumToText(r.Conductivity[s]));
  SetText("txtPoro", modCreateInput::NumToText(r.Porosity[s]));
  SetText("txtCond1", modCreateInput::NumToText(r.VertConductivity[s]));
  // The thickness shown comes from the bottoms, not from the stored Thickness list: bottoms of 5
  // and -3 give 8. The first stratum has no bottom above it. In the surface mode its top is 0, so
  // a bottom of -10 gives 10; in the absolute mode the box shows words instead.
  if (selected_ >= 1)
    SetText("txtThick", modCreateInput::NumToText(r.StratumBottom[s - 1] - r.StratumBottom[s]));
  else
    SetText("txtThick", r.MeasuredFromSurface ? modCreateInput::NumToText(-r.StratumBottom[0]) : "not specified");
  filling_ = false;
  // The name is edited in the log row; FieldChanged copies it into this box.
  SetEnabled("txtLevelName", false);
  SetVisible("cmdPrevAquifer", selected_ >= 1);
  SetVisible("cmdNextAquifer", selected_ < n - 1);
  SetVisible("cmdAddStratum", n < 10);
  const std::string length = frmUnitsCalculator::UnitsCaption(st_, kLengthKind, true);
  SetCaption("Label21", r.MeasuredFromSurface ? "Bottom Depth -" + length : "Bottom Elev. " + length);
}

// Turns the stored bottoms into absolute tops and bottoms for the column. Each stratum's top is
// the bottom of the one above, so only the first top has to be made up, differently in each mode.
void frmObsBoreholeForm::UpdateLevelColumn() {
  if (column_ == nullptr) return;
  const BoreholeRecord& r = Hole();
  std::array<double, kListEntries> tops{}, bottoms{};
  std::array<std::string, kListEntries> names{};
  std::array<bool, kListEntries> flags{};
  // At least one level is drawn, even for a count of 0, and no more than the column can hold.
  const int n = std::clamp(r.StratumCount, 1, MLSliceInterface::kMaxLevels);
  const auto bottom = [&](int i) { return r.StratumBottom.at(static_cast<std::size_t>(i)); };
  // Bottoms are offsets from the surface here, negative downwards. With the surface at 100 and
  // bottoms of -10 and -25, the levels run from 100.001 to 90 and from 90 to 75.
  if (r.MeasuredFromSurface) {
    const double s = r.SurfaceElevation;
    // The small addition gives the first level some height even when its bottom is 0, which is at
    // the surface itself.
    tops[0] = s + 0.001;
    bottoms[0] = s + bottom(0);
    for (int i = 1; i < n; ++i) {
      tops[static_cast<std::size_t>(i)] = s + bottom(i - 1);
      bottoms[static_cast<std::size_t>(i)] = s + bottom(i);
    }
  } else {
    const double g = modGridOutput::GetGridValue(st_.grids.TopographyGrid, static_cast<float>(r.X),
                                                 static_cast<float>(r.Y), modGridOutput::kBilinear, false);
    // No top is stored for the first stratum, so it is drawn to 10 units above the higher of its
    // bottom and the ground: bottom 5 and ground 12 give a top of 22.
    tops[0] = modCommonFunctions::MaxOf(bottom(0) + 10.0, g + 10.0);
    bottoms[0] = bottom(0);
    for (int i = 1; i < n; ++i) {
      tops[static_cast<std::size_t>(i)] = bottom(i - 1);
      bottoms[static_cast<std::size_t>(i)] = bottom(i);
    }
  }
  column_->SetViewType(MLSliceInterface::Strata);
  column_->SetValues(n, tops, bottoms, bottoms[static_cast<std::size_t>(n - 1)], tops[0], names, flags);
  column_->SetSelectedLevel(selected_);
  column_->Redraw();
}

// The caller makes sure that the stratum exists. RefreshStrata would otherwise grow the lists to
// reach it and show an empty entry.
void frmObsBoreholeForm::Select(int stratum) {
  selected_ = stratum;
  RefreshStrata();
  UpdateLevelColumn();
}

// Adds a stratum at the bottom as a copy of the last one. It needs at least one existing stratum,
// because it reads entry n - 1.
void frmObsBoreholeForm::AddStratum() {
  BoreholeRecord& r = Hole();
  const int n = r.StratumCount;
  // Five strata may still become six; with six the request is refused and the record stays as it
  // is.
  if (n >= frmObsBorehole::kMaxAddedStrata) {
    MsgBox(st_, "Cannot add additional strata");
    return;
  }
  Reserve(r, n);
  const auto k = static_cast<std::size_t>(n);
  // Five length units below the last bottom. Deeper means smaller in both modes, so -10 becomes
  // -15 and an elevation of 20 becomes 15.
  r.StratumBottom[k] = r.StratumBottom[k - 1] - 5.0;
  r.FormationName[k] = r.FormationName[k - 1];
  r.Conductivity[k] = r.Conductivity[k - 1];
  r.Porosity[k] = r.Porosity[k - 1];
  r.VertConductivity[k] = r.VertConductivity[k - 1];
  r.Thickness[k] = r.Thickness[k - 1];
  r.StratumCount = n + 1;
  RefreshStrata();
  UpdateLevelColumn();
}

// Takes away the deepest stratum, whichever one is selected.
void frmObsBoreholeForm::RemoveStratum() {
  BoreholeRecord& r = Hole();
  if (r.StratumCount <= 1) return;
  r.StratumCount -= 1;
  // Only the bottoms and names are cut. The other lists keep their extra entry, which AddStratum
  // overwrites before it counts again.
  r.StratumBottom.resize(static_cast<std::size_t>(r.StratumCount));
  r.FormationName.resize(static_cast<std::size_t>(r.StratumCount));
  // If the removed stratum was selected, the selection moves to the new last one: index 3 of four
  // strata becomes 2.
  selected_ = std::min(selected_, r.StratumCount - 1);
  RefreshStrata();
  UpdateLevelColumn();
}

// Selects the row first, so that the panel boxes filled at the end belong to the stratum being
// changed. The selection stays even if no medium is taken.
void frmObsBoreholeForm::ImportMedium(int row) {
  Select(row);
  frmGMDatabaseInterface* media = st_.windows.mediaDatabase;
  frmGMDatabaseInterface::Medium medium;
  if (media == nullptr || !media->ImportAllFromGMDB(medium)) return;
  BoreholeRecord& r = Hole();
  const auto k = static_cast<std::size_t>(row);
  r.FormationName[k] = medium.name;
  // Signs are dropped, so an imported -3 is stored as 3. Bottoms and thickness are not touched,
  // and so the level column needs no refill.
  r.Conductivity[k] = std::abs(medium.conductivity);
  r.VertConductivity[k] = std::abs(medium.verticalConductivity);
  r.Porosity[k] = std::abs(medium.porosity);
  // Show keeps FieldChanged from running, so the stored values are not replaced by what their text
  // reads back as.
  Show(Row("txtFormation", row), r.FormationName[k]);
  Show("txtLevelName", r.FormationName[k]);
  Show("txtCond0", modCreateInput::NumToText(r.Conductivity[k]));
  Show("txtCond1", modCreateInput::NumToText(r.VertConductivity[k]));
  Show("txtPoro", modCreateInput::NumToText(r.Porosity[k]));
}

// Switches the meaning of the bottoms without converting them. With the surface at 100, a bottom
// of 20 is elevation 20 in the absolute mode and 120 in the surface mode, which is why the user is
// asked first.
void frmObsBoreholeForm::ChooseMode(bool fromSurface) {
  BoreholeRecord& r = Hole();
  if (fromSurface != r.MeasuredFromSurface) {
    const platform::Answer answer =
        MsgBox(st_, st_.AppTitle + " does not currently convert between depths and absolute elevations. Do you wish to continue?",
               platform::mb::YesNoCancel);
    if (answer == platform::Answer::Yes) r.MeasuredFromSurface = fromSurface;
  }
  // The click has already moved the option buttons. Setting both from the record puts them back
  // after any answer but Yes, and filling_ keeps this from asking again.
  filling_ = true;
  SetValue("optDepth0", r.MeasuredFromSurface ? 1 : 0);
  SetValue("optDepth1", r.MeasuredFromSurface ? 0 : 1);
  filling_ = false;
  RefreshStrata();
  UpdateLevelColumn();
}

void frmObsBoreholeForm::FieldChanged(const std::string& name) {
  if (filling_) return;
  BoreholeRecord& r = Hole();
  if (name == "txtInfo0" || name == "txtInfo1") {
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    Box box = TextBoxOf(name);
    const double value = modCommonFunctions::RoundToCoordFormat(
        st_, modCommonFunctions::TextBoxToCoordinate(st_, box, name == "txtInfo0" ? 1 : 0, extent));
    (name == "txtInfo0" ? r.X : r.Y) = value;
    RedrawMap(st_, "misc");
  } else if (name == "txtSurfaceElev") {
    r.SurfaceElevation = vb::Val(Text(name));
    UpdateLevelColumn();
  } else if (name.rfind("txtDepth", 0) == 0) {
    // "txtDepth" has 8 characters, so "txtDepth10" gives row 10.
    const int i = std::stoi(name.substr(8));
    if (i >= r.StratumCount) return;
    selected_ = i;
    // Val reads the leading number and gives 0 for an empty box. Only the column is refilled here;
    // RefreshStrata would rewrite the box while the user is typing, turning a lone minus sign into
    // 0.
    r.StratumBottom[static_cast<std::size_t>(i)] = vb::Val(Text(name));
    UpdateLevelColumn();
  } else if (name.rfind("txtFormation", 0) == 0) {
    const int i = std::stoi(name.substr(12));
    if (i >= r.StratumCount) return;
    r.FormationName[static_cast<std::size_t>(i)] = Text(name);
    // The panel shows the selected stratum's name, and that need not be row i: typing in row 2
    // with stratum 0 selected leaves the name of stratum 0 there.
    Show("txtLevelName", r.FormationName[static_cast<std::size_t>(selected_)]);
  } else if (name == "txtCond0" || name == "txtCond1" || name == "txtPoro") {
    Box box = TextBoxOf(name);
    filling_ = true;  // the box's own rewrite of a negative entry
    const double value = modCommonFunctions::TextBoxToPositive(box);
    filling_ = false;
    const auto s = static_cast<std::size_t>(selected_);
    (name == "txtCond0" ? r.Conductivity : name == "txtCond1" ? r.VertConductivity : r.Porosity)[s] = value;
  }
}

void frmObsBoreholeForm::FieldClicked(const std::string& name) {
  if (filling_) return;
  BoreholeRecord& r = Hole();
  if (name == "cmdAddStratum") {
    AddStratum();
  } else if (name == "cmdRemoveStratum") {
    RemoveStratum();
  } else if (name == "cmdNextAquifer" || name == "cmdPrevAquifer") {
    const bool next = name == "cmdNextAquifer";
    // The limits are tested here as well as by hiding the buttons, so selected_ stays within the
    // strata.
    if (next ? selected_ < r.StratumCount - 1 : selected_ > 0) {
      selected_ += next ? 1 : -1;
      if (column_ != nullptr) column_->SetSelectedLevel(selected_);
      RefreshStrata();
      UpdateLevelColumn();
    }
  } else if (name.rfind("txtDepth", 0) == 0 || name.rfind("txtFormation", 0) == 0) {
    // The fourth letter tells the two boxes apart, D for txtDepth and F for txtFormation, and with
    // it the prefix length of 8 or 12.
    const int i = std::stoi(name.substr(name[3] == 'D' ? 8 : 12));
    if (i < r.StratumCount) Select(i);
  } else if (name.rfind("picGMDB", 0) == 0) {
    const int i = std::stoi(name.substr(7));
    if (i < r.StratumCount) ImportMedium(i);
  } else if (name == "optDepth0" || name == "optDepth1") {
    // Only the button that is now on counts; a click notice from one with another value is
    // ignored.
    if (Value(name) == 1) ChooseMode(name == "optDepth0");
  } else if (name == "picDEM") {
    // Takes the ground elevation at the borehole's position. Show skips the edit rule, so the
    // column is refilled explicitly below.
    r.SurfaceElevation = modCommonFunctions::RoundToCoordFormat(
        st_, modGridOutput::GetGridValue(st_.grids.TopographyGrid, static_cast<float>(r.X), static_cast<float>(r.Y),
                                         modGridOutput::kBilinear, false));
    Show("txtSurfaceElev", modCreateInput::NumToText(r.SurfaceElevation));
    UpdateLevelColumn();
  }
}

// Follows a selection made in the column itself, so only the boxes are refreshed. The clamp keeps
// the index valid when the column reports no level or one past the strata.
void frmObsBoreholeForm::MLSlice_MouseDown(int, int, float, float) {
  if (column_ == nullptr) return;
  selected_ = std::clamp(column_->SelectedLevel(), 0, std::max(Hole().StratumCount - 1, 0));
  RefreshStrata();
}

// Takes the bottoms back after a drag. In the surface mode the surface is subtracted again: with
// the surface at 100, a bottom dragged to 85 is stored as -15.
void frmObsBoreholeForm::MLSlice_MouseUp(int, int, float, float) {
  if (column_ == nullptr) return;
  BoreholeRecord& r = Hole();
  std::array<double, kListEntries> tops{}, bottoms{};
  std::array<bool, kListEntries> flags{};
  column_->GetValues(tops, bottoms, flags);
  // The column may hold fewer levels than there are strata, because UpdateLevelColumn clamps them,
  // or one level for none; only strata present in both are read.
  const int n = std::min(r.StratumCount, column_->LevelCount());
  const double surface = r.MeasuredFromSurface ? r.SurfaceElevation : 0.0;
  for (int i = 0; i < n; ++i) {
    double& stored = r.StratumBottom[static_cast<std::size_t>(i)];
    const double shown = bottoms[static_cast<std::size_t>(i)];
    // A bottom that comes back as the column was given it keeps what the user set: in the
    // surface mode the sum and difference with the surface would round it (-10.1 back as
    // -10.099999999999994).
    if (shown != surface + stored) stored = shown - surface;
  }
  RefreshStrata();
}

}  // namespace korvane
