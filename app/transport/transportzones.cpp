/*
 * Runs the dialogs of soil zones, contaminant source zones and analytic sources, each working on
 * the model record that Index() selects. Fill loads the record into the controls, and the field
 * handlers write each edit straight back, so closing has nothing left to copy. The shared form
 * classes reach the differing records through virtual accessors such as SoilType, Conc and Values,
 * while the concrete classes add geometry and captions. OkPressed may hold the dialog open when
 * all values are zero, and Checks runs on closing. Handlers store a changed kind or flag before
 * laying out the controls, because the layout reads the record.
 */
#include "transport/transportzones.h"

#include <algorithm>

#include "common/messages.h"
#include "transport/controlnames.h"
#include "common/modCreateInputNumbers.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/windowcalls.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

namespace {

constexpr int kSpeciesRows = 6;
// Label text of a row that has no species.
const char* const kNoSpecies = "-------------------------";
// Last entry of the soil list. Its position equals the number of soil types, and Checks recognises
// it by that.
const char* const kAddNewType = "**Add New Type**";

NodeEditorNames InfoNames() { return {"lblInfo0", "lblInfo1", "lblInfo2", "txtInfo"}; }

// Keeps loops over species inside the six rows whatever the stored count is: 8 gives 6 and -1
// gives 0.
int SpeciesInUse(const ModelState& st) {
  return std::clamp(st.model.Transport.SpeciesCount, 0, kSpeciesRows);
}

// Design belongs to the form, so each elliptical form passes it in as a function. The order of the
// boxes matters: the angle is number 4, which the FieldEdited methods look for as txtInfo4.
void DesignEllipseBoxes(std::function<AreaControl&(const std::string&, const std::string&)> design) {
  const char* const labels[] = {"Xcenter ", "Ycenter", "Major axis", "Minor axis", "Angle (deg)"};
  const char* const boxes[] = {"Xc", "Yc", "a", "b", "angle"};
  for (int i = 0; i < 5; ++i) {
    design(Indexed("lblInfo", i), labels[i]);
    design(Indexed("txtInfo", i), boxes[i]);
  }
}

// The angle box of an elliptical zone, in degrees, stored in radians as typed.
double AngleBoxRadians(const std::string& text) { return modCreateInput::TextToNum(text) / 360.0 * 6.283185; }

}  // namespace

// ---- soil zones ----

SoilZoneForm::SoilZoneForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption)
    : PolygonNodeForm(st, typeId, std::move(form), std::move(caption), InfoNames()) {
  Design("fraProperties", "Properties");
  Design("lblType", "Soil Type:");
  Design("cmbSoilType");
  Design("FrameHint", "Soil Zone Hints");
  Design("lblHint",
         "Soil zones should be specified in regions of heterogeneous chemical properties, such as variable sorption "
         "parameters, or variable cation exchange capacity.");
}

// Entries stand in table order, so the chosen position is the soil type index itself. With three
// types, 0 to 2 pick a type, 3 picks the new-type entry, and a stored index of 4 or -1 selects
// nothing.
void SoilZoneForm::FillSoilTypes() {
  std::vector<std::string> items;
  for (const SoilTypeRecord& soil : st_.model.Transport.SoilTypes) items.push_back(soil.Name);
  items.push_back(kAddNewType);
  const int type = SoilType();
  SetItems("cmbSoilType", std::move(items), type >= 0 && type <= st_.model.Transport.SoilTypes.Count() ? type : -1);
}

void SoilZoneForm::FieldSelected(const std::string& name, int item) {
  if (name != "cmbSoilType") {
    PolygonNodeForm::FieldSelected(name, item);
    return;
  }
  // No entry chosen: the record keeps its former soil type.
  if (item < 0) {
    Tell("Must choose soil type");
    return;
  }
  // For the new-type entry this stores an index one past the last type. It becomes a real one when
  // Checks appends the type on closing.
  SoilType() = item;
}

// Adds the new type first and checks densities second, so a density just entered for the new type
// goes through the same test. It always lets the dialog close.
AreaForm::Closing SoilZoneForm::Checks() {
  TransportStore& t = st_.model.Transport;
  // A new soil type, when "**Add New Type**" is the chosen entry.
  if (Control("cmbSoilType").selected == t.SoilTypes.Count()) {
    // The proposed number counts from one: with two types present it is "Soiltype #3".
    const std::string proposal = "Soiltype #" + std::to_string(t.SoilTypes.Count() + 1);
    std::string name =
        InputBox(st_, "Specify name of new soil type. Reactive attributes may later be edited.", "Add New Soil", proposal);
    // An empty answer takes the proposed name, so the type is added in that case too.
    if (name.empty()) name = proposal;
    const std::string density = InputBox(
        st_, "Specify bulk dry density of new soiltype (" + name + ") [kg/L].", "Add New Soil", "1.0");
    const int index = t.SoilTypes.Append();
    SoilTypeRecord& soil = t.SoilTypes[index];
    soil.Name = name;
    soil.BulkDensity = modCreateInput::TextToNum(density);
    // One isotherm per species, so that the list can be indexed by species. The lower bound of 0
    // matters because a negative count cast to size_t would ask for an enormous list.
    soil.Isotherms.assign(static_cast<std::size_t>(std::max(t.SpeciesCount, 0)), NewTypeIsotherm());
    // Points the zone at the appended type, replacing the provisional index that the list
    // selection stored.
    SoilType() = index;
    if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetConcPlotInfo();
  }
  // Every soil type needs a positive density; each is asked once per closing.
  for (SoilTypeRecord& soil : t.SoilTypes) {
    // Covers the whole soil table, not just the type of this zone. Written as "greater than zero,
    // skip", so zero is asked for as well as negative values.
    if (soil.BulkDensity > 0.0) continue;
    const std::string answer = InputBox(st_,
                                        "Soiltype (" + soil.Name +
                                            ") has a negative bulk dry density. Please specify a correct bulk dry "
                                            "density [kg/L].",
                                        "Correct Bulk Dry Density", "1.0");
    // The answer is stored without a second test. If it is still not positive, the next closing of
    // a soil zone asks again.
    soil.BulkDensity = modCreateInput::TextToNum(answer);
  }
  return Closing::Closed;
}

frmTranSoilZone::frmTranSoilZone(WorkspaceAreaState& st)
    : PolygonalZone(st, ElementType::SoilZone, "frmTranSoilZone", " Soil Zone") {
  Design("txtName", "Soil Zone #1");
  Design("txtInfo0", "x");
  Design("txtInfo1", "y");
}

// The soil list is rebuilt at each filling, so types added through another zone appear here.
void frmTranSoilZone::Fill() {
  FillSoilTypes();
  FillNodes();
}

frmTranEllSoilZone::frmTranEllSoilZone(WorkspaceAreaState& st)
    : EllipticalZone(st, ElementType::EllSoilZone, "frmTranEllSoilZone", " Elliptical Soil Zone") {
  Design("txtName", "Ell. Soil Zone #1");
  DesignEllipseBoxes([this](const std::string& n, const std::string& t) -> AreaControl& { return Design(n, t); });
}

void frmTranEllSoilZone::Fill() {
  FillSoilTypes();
  FillEllipse(Record().Ellipse);
}

// The angle is stored as typed, in radians; the other boxes follow the ellipse rules.
void frmTranEllSoilZone::FieldEdited(const std::string& name) {
  // The angle is taken out before the ellipse rules see it, and therefore needs its own redraw.
  // Typing 90 stores 90 / 360 * 6.283185 = 1.57079625.
  if (name == "txtInfo4") {
    Record().Ellipse.angle = AngleBoxRadians(Text(name));
    RedrawMap(st_, "misc");
    return;
  }
  EllipseEdited(Record().Ellipse, name);
}

std::optional<double> frmTranEllSoilZone::SizeOf(const std::string& name) const {
  // Reads the table directly because Record() is not const and cannot be called from here.
  return EllipseSize(st_.model.EllSoilZones[Index()].Ellipse, name);
}

// ---- source zones ----

SourceZoneForm::SourceZoneForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption,
                               bool elliptical)
    : PolygonNodeForm(st, typeId, std::move(form), std::move(caption), InfoNames()), elliptical_(elliptical) {
  // The three buttons stand in the order of the kind values, since the button number is stored as
  // the source kind and compared with it.
  Design("fraProperties", "Source Type");
  Design("optInitOrConst0", "Initial Conditions");
  Design("optInitOrConst1", "Constant Source ");
  Design("optInitOrConst2", "Contaminated Recharge");
  for (int j = 0; j < 3; ++j) Design(Indexed("picSourceZone", j));
  Design("frmSpecConc", "Species Concentrations");
  Design("Label10", "Aqueous");
  Design("Label11", "Sorbed");
  for (int k = 0; k < kSpeciesRows; ++k) {
    Design(Indexed("lblSpeciesName", k), k == 0 ? "Species" : kNoSpecies);
    Design(Indexed("txtSpeciesConc", k), "0.0");
    Design(Indexed("txtSorbed", k), "0.0");
    Design(Indexed("lblConcUnits", k), "[mg/L]");
    // The unit labels form one series of twelve: 0 to 5 belong to the aqueous column and 6 to 11
    // to the sorbed one. Row 2 uses labels 2 and 8. The offset 6 must follow kSpeciesRows if that
    // changes.
    Design(Indexed("lblConcUnits", k + 6), "[mg/kg]");
  }
  Design("FrameHint", "Source Zone Hints");
  Design("lblHint",
         "Source zones may overlap any other feature, but should be encapsulated by the concentration grid or mesh");
}

// A stored kind outside 0 to 2 leaves all three buttons unticked.
void SourceZoneForm::FillSource() {
  const int kind = SourceKind();
  for (int j = 0; j < 3; ++j) ShowCheck(Indexed("optInitOrConst", j), j == kind);
  ShowSpeciesRows();
}

// Lays out the rows from the species count and the source kind, so it runs on filling and again on
// each change of kind. Sorbed values apply to initial conditions alone. For other kinds the
// polygonal form hides the sorbed column, while the elliptical form keeps it visible but disabled.
void SourceZoneForm::ShowSpeciesRows() {
  const int n = SpeciesInUse(st_);
  const bool initial = SourceKind() == SourceZoneKind::InitialConditions;
  if (!elliptical_) SetVisible("Label11", initial);
  const std::string units = frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Concentration, true);
  for (int k = 0; k < kSpeciesRows; ++k) {
    const std::string label = Indexed("lblSpeciesName", k), conc = Indexed("txtSpeciesConc", k),
                      sorbed = Indexed("txtSorbed", k), concUnits = Indexed("lblConcUnits", k),
                      sorbedUnits = Indexed("lblConcUnits", k + 6);
    // Rows in use take their name from the species table and their numbers from this zone's
    // record.
    if (k < n) {
      Show(label, st_.model.Transport.Species[static_cast<std::size_t>(k)].Name);
      ShowNumber(conc, Conc()[static_cast<std::size_t>(k)]);
      ShowNumber(sorbed, Sorbed()[static_cast<std::size_t>(k)]);
      Show(concUnits, units);
      for (const std::string& c : {label, conc, concUnits}) {
        SetEnabled(c, true);
        SetVisible(c, true);
      }
      SetEnabled(sorbed, initial);
      SetVisible(sorbed, elliptical_ || initial);
      SetVisible(sorbedUnits, elliptical_ || initial);
    } else {
      // Rows without a species are blanked and hidden, but the values in the record stay, so they
      // show again if the species count grows.
      Show(label, kNoSpecies);
      for (const std::string& c : {label, conc, concUnits, sorbed, sorbedUnits}) {
        SetEnabled(c, false);
        SetVisible(c, false);
      }
    }
  }
  // Shows the one picture that belongs to the current kind.
  for (int j = 0; j < 3; ++j) SetVisible(Indexed("picSourceZone", j), SourceKind() == j);
}

// Returns true when the name was a species box and has been dealt with, which tells the caller not
// to treat it as geometry. PositiveOf supplies the number that is stored.
bool SourceZoneForm::SourceEdited(const std::string& name) {
  if (const int k = IndexOf(name, "txtSpeciesConc"); k >= 0 && k < kSpeciesRows) {
    Conc()[static_cast<std::size_t>(k)] = PositiveOf(name);
    return true;
  }
  if (const int k = IndexOf(name, "txtSorbed"); k >= 0 && k < kSpeciesRows) {
    Sorbed()[static_cast<std::size_t>(k)] = PositiveOf(name);
    return true;
  }
  return false;
}

void SourceZoneForm::FieldChecked(const std::string& name, bool on) {
  const int j = IndexOf(name, "optInitOrConst");
  // Only a button being switched on counts. Without this test, the button going off could set the
  // kind back to its own number.
  if (j < 0 || j > 2 || !on) return;
  // Stored before the rows are laid out, as ShowSpeciesRows reads the kind from the record. Sorbed
  // values are not cleared, so they return when initial conditions are chosen again.
  SourceKind() = j;
  for (int i = 0; i < 3; ++i) ShowCheck(Indexed("optInitOrConst", i), i == j);
  ShowSpeciesRows();
}

// Adds the aqueous concentrations of the species in use. Sorbed values are left out, so a zone
// with sorbed values alone still brings the question. With no species in use the sum is 0 and the
// question appears too.
bool SourceZoneForm::OkPressed() {
  double sum = 0.0;
  for (int k = 0; k < SpeciesInUse(st_); ++k) sum += Conc()[static_cast<std::size_t>(k)];
  if (sum != 0.0) return true;
  const std::string question = elliptical_
                                   ? "Zero concentration has been specified for all aqueous species in this source "
                                     "zone. Would you like to modify this?"
                                   : "Zero concentration has been specified for all species in this source zone. "
                                     "Would you like to modify this?";
  // Yes means the user wants to go back and modify, so it gives false and the dialog stays open;
  // any other answer accepts the zeros.
  return MsgBox(st_, question, platform::mb::YesNo | platform::mb::Exclamation) != platform::Answer::Yes;
}

AreaForm::Closing SourceZoneForm::Checks() {
  // The warning only informs; closing goes on and the value stays in the record.
  if (Conc()[0] < 0.0) Warn("Negative Concentration Entered. Please Modify Later.");
  return Closing::Closed;
}

frmTranSourceZone::frmTranSourceZone(WorkspaceAreaState& st)
    : PolygonalZone(st, ElementType::SourceZone, "frmTranSourceZone", " Contaminant Source", false) {
  Design("txtName", "Source Zone #1");
}

void frmTranSourceZone::Fill() {
  FillNodes();
  FillSource();
}

void frmTranSourceZone::FieldEdited(const std::string& name) {
  // Species boxes are tried first; only names they do not claim are handed on as node coordinates.
  if (!SourceEdited(name)) NodeEdited(name);
}

frmTranEllSourceZone::frmTranEllSourceZone(WorkspaceAreaState& st)
    : EllipticalZone(st, ElementType::EllSourceZone, "frmTranEllSourceZone", " Elliptical Source Zone", true) {
  Design("txtName", "Ell. Source Zone #1");
  DesignEllipseBoxes([this](const std::string& n, const std::string& t) -> AreaControl& { return Design(n, t); });
}

void frmTranEllSourceZone::Fill() {
  FillEllipse(Record().Ellipse);
  FillSource();
}

void frmTranEllSourceZone::FieldEdited(const std::string& name) {
  // A species edit ends here without a map redraw, since it does not change the ellipse.
  if (SourceEdited(name)) return;
  if (name == "txtInfo4") {
    // Same conversion as for the elliptical soil zone: degrees typed, radians stored.
    Record().Ellipse.angle = AngleBoxRadians(Text(name));
    RedrawMap(st_, "misc");
    return;
  }
  EllipseEdited(Record().Ellipse, name);
}

std::optional<double> frmTranEllSourceZone::SizeOf(const std::string& name) const {
  return EllipseSize(st_.model.EllSourceZones[Index()].Ellipse, name);
}

// ---- analytic plane and point sources ----

AnalyticSourceForm::AnalyticSourceForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption)
    : AreaForm(st, typeId, std::move(form), std::move(caption)) {
  Design("txtInfo0");
  Design("txtInfo1");
  Design("lblInfo0", "X");
  Design("lblInfo1", "Y");
  // The time labels and the frame title are designed without text because their wording depends on
  // the source kind or the model's units and is set when the form fills.
  Design("txtTimes0");
  Design("txtTimes1");
  Design("lblTimes0");
  Design("lblTimes1");
  Design("chkPDDecay", "Use P-D Decay Solution");
  Design("cmdPDDecay", "Edit Parent-Daughter Decay Properties");
  Design("fraSpecConc");
  for (int k = 0; k < kSpeciesRows; ++k) {
    Design(Indexed("lblSpeciesName", k), kNoSpecies);
    Design(Indexed("txtSpeciesConc", k), "0");
  }
  Design("lblHint",
         "Analytical solutions assume uniform local velocity and aquifer parameters. These approximations are invalid "
         "in complex models.");
}

std::string AnalyticSourceForm::TimeUnit() const {
  return frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Time, true);
}

// Loads only the fields common to both analytic sources. The Fill of each form must also call
// LayOutTimes and ShowSpeciesRows, which set the captions, the visible boxes and the decay button.
void AnalyticSourceForm::FillSource() {
  ShowCheck("chkPDDecay", PDDecay());
  ShowNumber("txtTimes0", StartTime());
  ShowNumber("txtTimes1", EndTime());
}

// Values() is the concentration list for a plane source and the mass list for a point source, so
// the same rows serve both.
void AnalyticSourceForm::ShowSpeciesRows() {
  const int n = SpeciesInUse(st_);
  for (int k = 0; k < kSpeciesRows; ++k) {
    const std::string label = Indexed("lblSpeciesName", k), box = Indexed("txtSpeciesConc", k);
    const bool used = k < n;
    Show(label, used ? st_.model.Transport.Species[static_cast<std::size_t>(k)].Name : kNoSpecies);
    // A hidden box is not given a number; its old text stays but cannot be seen or edited.
    if (used) ShowNumber(box, Values()[static_cast<std::size_t>(k)]);
    for (const std::string& c : {label, box}) {
      SetEnabled(c, used);
      SetVisible(c, used);
    }
  }
}

// Returns false for names it does not know, which lets the forms handle their coordinate boxes
// after it.
bool AnalyticSourceForm::SourceEdited(const std::string& name) {
  if (name == "txtTimes0") {
    StartTime() = PositiveOf(name);
  } else if (name == "txtTimes1") {
    EndTime() = PositiveOf(name);
  } else if (const int k = IndexOf(name, "txtSpeciesConc"); k >= 0 && k < kSpeciesRows) {
    Values()[static_cast<std::size_t>(k)] = PositiveOf(name);
  } else {
    return false;
  }
  return true;
}

void AnalyticSourceForm::FieldChecked(const std::string& name, bool on) {
  if (name == "chkPDDecay") {
    // The flag goes into the record first, because LayOutTimes enables the decay button from
    // there.
    PDDecay() = on;
    LayOutTimes();
  }
}

void AnalyticSourceForm::FieldClicked(const std::string& name) {
  // The callback is set from outside the form. Calling an empty std::function throws, so the
  // button does nothing until one is assigned.
  if (name == "cmdPDDecay" && showDecayReactions) showDecayReactions();
}

// Follows the zero question of the source zones: Yes keeps the dialog open by returning false. The
// wording comes from ZeroQuestion, as one form speaks of concentration and the other of mass.
bool AnalyticSourceForm::OkPressed() {
  double sum = 0.0;
  for (int k = 0; k < SpeciesInUse(st_); ++k) sum += Values()[static_cast<std::size_t>(k)];
  if (sum != 0.0) return true;
  return MsgBox(st_, ZeroQuestion(), platform::mb::YesNo | platform::mb::Exclamation) != platform::Answer::Yes;
}

frmTranAnalyticPlaneSource::frmTranAnalyticPlaneSource(WorkspaceAreaState& st)
    : AnalyticSourceOf(st, ElementType::PlaneSource, "frmTranAnalyticPlaneSource", " Analytical Plane Source") {
  Design("fraGeometry", "Geometry");
  Design("lblNode", "End Point");
  Design("cmbNodeIDs");
  Design("optSourceType0", "Instantaneous Spill");
  Design("optSourceType1", "Constant Concentration");
  Design("optSourceType2", "Pulse Source");
  Design("FrameHint", "Analytical Source Zone Hints");
}

std::string frmTranAnalyticPlaneSource::ZeroQuestion() const {
  return "Zero concentration has been specified for all species in this plane source. Would you like to modify this?";
}

// The name counts from one, so the record at index 0 becomes "Plane Source #1". The end time of 10
// is not shown until the kind is changed to a pulse.
void frmTranAnalyticPlaneSource::SetDefaults() {
  PlaneSourceRecord& r = Record();
  r.Name = "Plane Source #" + std::to_string(Index() + 1);
  r.SourceKind = PlaneSourceKind::ConstantConcentration;
  r.StartTime = 0.0;
  r.EndTime = 10.0;
  r.Conc.fill(0.0);
  r.PDDecay = r.Disabled = r.Label = false;
}

void frmTranAnalyticPlaneSource::ShowEnd(int k) {
  // Ends are numbered 0 and 1 here although the list shows "1" and "2". An empty selection of -1
  // must not reach the segment arrays.
  if (k < 0 || k > 1) return;
  ShowNumber("txtInfo0", Record().Segment.x[static_cast<std::size_t>(k)]);
  ShowNumber("txtInfo1", Record().Segment.y[static_cast<std::size_t>(k)]);
}

void frmTranAnalyticPlaneSource::Fill() {
  // Selects the first end, which matches the coordinates shown next; FieldEdited later uses this
  // selection to decide which end an edit moves.
  SetItems("cmbNodeIDs", {"1", "2"}, 0);
  ShowEnd(0);
  FillSource();
  const int kind = Record().SourceKind;
  ShowCheck("optSourceType0", kind == PlaneSourceKind::InstantaneousSpill);
  ShowCheck("optSourceType1", kind == PlaneSourceKind::ConstantConcentration);
  ShowCheck("optSourceType2", kind == PlaneSourceKind::Pulse);
  LayOutTimes();
  ShowSpeciesRows();
  Show("fraSpecConc", "Species Concentrations " +
                          frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Concentration, true));
}

// Sets the layout with a single time first, which serves both the spill and the constant
// concentration, and then overrides it for a pulse. Going back from a pulse therefore hides the
// end time again.
void frmTranAnalyticPlaneSource::LayOutTimes() {
  SetEnabled("txtTimes0", true);
  SetVisible("lblTimes1", false);
  SetVisible("txtTimes1", false);
  Show("lblTimes0", "Spill Time " + TimeUnit() + ":");
  if (Record().SourceKind == PlaneSourceKind::Pulse) {
    SetEnabled("txtTimes1", true);
    Show("lblTimes0", "Start Time " + TimeUnit() + ":");
    Show("lblTimes1", "End Time " + TimeUnit() + ":");
    SetVisible("lblTimes1", true);
    SetVisible("txtTimes1", true);
  }
  // The properties of the decay chain can be opened only while this source uses the decay
  // solution.
  SetEnabled("cmdPDDecay", Record().PDDecay);
}

void frmTranAnalyticPlaneSource::FieldSelected(const std::string& name, int item) {
  if (name == "cmbNodeIDs") ShowEnd(item);
}

void frmTranAnalyticPlaneSource::FieldEdited(const std::string& name) {
  if (SourceEdited(name)) return;
  if (name != "txtInfo0" && name != "txtInfo1") return;
  const int k = Control("cmbNodeIDs").selected;
  // Without a chosen end there is nowhere to store the number, so the box is emptied and the
  // record stays as it was.
  if (k < 0 || k > 1) {
    Tell("Must select node first");
    Show(name, "");
    return;
  }
  // The axis numbers run opposite to the box numbers: txtInfo0 is x with axis 1, and txtInfo1 is y
  // with axis 0. CoordinateOf and the choice of segment array both depend on this.
  const int axis = name == "txtInfo0" ? 1 : 0;
  const double value = CoordinateOf(name, axis, false);
  (axis == 1 ? Record().Segment.x : Record().Segment.y)[static_cast<std::size_t>(k)] = value;
  RedrawMap(st_, "misc");
}

void frmTranAnalyticPlaneSource::FieldChecked(const std::string& name, bool on) {
  const int j = IndexOf(name, "optSourceType");
  // Names outside the source type buttons, such as the decay check box, go to the shared handler.
  if (j < 0) {
    AnalyticSourceForm::FieldChecked(name, on);
    return;
  }
  if (!on || j > 2) return;
  // Turns the button position into the stored kind, so the buttons need not stand in the order of
  // the kind values. The order here must match the captions designed in the constructor.
  static constexpr int kKinds[] = {PlaneSourceKind::InstantaneousSpill, PlaneSourceKind::ConstantConcentration,
                                   PlaneSourceKind::Pulse};
  Record().SourceKind = kKinds[j];
  for (int i = 0; i < 3; ++i) ShowCheck(Indexed("optSourceType", i), i == j);
  LayOutTimes();
}

frmTranAnalyticPointSource::frmTranAnalyticPointSource(WorkspaceAreaState& st)
    : AnalyticSourceOf(st, ElementType::PointSource, "frmTranAnalyticPointSource", " Analytical Point Source") {
  Design("fraGeometry", "Location");
  Design("optInitOrConst0", "Instantaneous Spill");
  Design("optInitOrConst1", "Pulse Source");
  Design("FrameHint", "Analytical Point Source Hints");
}

std::string frmTranAnalyticPointSource::ZeroQuestion() const {
  return "Zero mass has been specified for all species in this point source. Would you like to modify this?";
}

// Starts as an instantaneous spill, for which the end time is hidden, so both times can be zero.
void frmTranAnalyticPointSource::SetDefaults() {
  PointSourceRecord& r = Record();
  r.Name = "Point Source #" + std::to_string(Index() + 1);
  r.SourceKind = PointSourceKind::InstantaneousSpill;
  r.StartTime = 0.0;
  r.EndTime = 0.0;
  r.Mass.fill(0.0);
  r.PDDecay = r.Disabled = r.Label = false;
}

void frmTranAnalyticPointSource::Fill() {
  ShowNumber("txtInfo0", Record().Position.x);
  ShowNumber("txtInfo1", Record().Position.y);
  FillSource();
  ShowCheck("optInitOrConst0", Record().SourceKind == PointSourceKind::InstantaneousSpill);
  ShowCheck("optInitOrConst1", Record().SourceKind == PointSourceKind::Pulse);
  // Runs after FillSource has loaded both times, and then shows or hides the end time according to
  // the kind.
  LayOutTimes();
  ShowSpeciesRows();
}

// The kind also decides what the species numbers mean: a total mass for a spill, an inflow rate
// for a pulse. The frame title has to change along with the time captions, while the numbers
// themselves are not converted.
void frmTranAnalyticPointSource::LayOutTimes() {
  const int kind = Record().SourceKind;
  if (kind == PointSourceKind::InstantaneousSpill) {
    Show("lblTimes0", "Spill Time " + TimeUnit() + ":");
    SetVisible("lblTimes1", false);
    SetVisible("txtTimes1", false);
    Show("fraSpecConc", "Source Mass " + frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Mass, true));
  } else if (kind == PointSourceKind::Pulse || kind == 3) {
    Show("lblTimes0", "Start Time " + TimeUnit() + ":");
    Show("lblTimes1", "End Time " + TimeUnit() + ":");
    SetVisible("lblTimes1", true);
    SetVisible("txtTimes1", true);
    Show("fraSpecConc", "Source Mass Inflow Rate" +
                            frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::MassPerTime, true));
  }
  SetEnabled("cmdPDDecay", Record().PDDecay);
}

// Only an edit of the position reaches the redraw at the end; times and masses return early, and
// unknown names leave without effect.
void frmTranAnalyticPointSource::FieldEdited(const std::string& name) {
  if (SourceEdited(name)) return;
  if (name == "txtInfo0") {
    // Axis 1 is x and axis 0 is y, as in the plane source.
    Record().Position.x = CoordinateOf(name, 1, false);
  } else if (name == "txtInfo1") {
    Record().Position.y = CoordinateOf(name, 0, false);
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

void frmTranAnalyticPointSource::FieldChecked(const std::string& name, bool on) {
  const int j = IndexOf(name, "optInitOrConst");
  if (j < 0) {
    AnalyticSourceForm::FieldChecked(name, on);
    return;
  }
  // A button going off is ignored, so only the newly chosen one sets the kind.
  if (!on || j > 1) return;
  // The second button is the release between the start and the end time, which its End Time
  // box shows and the transport input writes with that end.
  Record().SourceKind = j == 0 ? PointSourceKind::InstantaneousSpill : PointSourceKind::Pulse;
  ShowCheck("optInitOrConst0", j == 0);
  ShowCheck("optInitOrConst1", j == 1);
  LayOutTimes();
}

std::string frmTranAnalyticPointSource::RedrawReason(const std::string& name) const {
  // Any name other than the disable box is reported as the label box.
  return name == "chkDisable" ? "PointSource chkDisable" : "PointSource chkLabel";
}

AreaForm::Closing frmTranAnalyticPointSource::Checks() {
  // As in the source zones, this informs without stopping the closing.
  if (Record().Mass[0] < 0.0) Warn("Negative Concentration Entered. Please Modify Later.");
  return Closing::Closed;
}

}  // namespace korvane
