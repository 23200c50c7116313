/*
 * Edits lakes outlined by a polygon, a circle, an ellipse or a free-form blob. LakeValuesForm
 * holds the rules for kind, head, extraction and bed that three of the dialogs share, while the
 * circular one has its own, smaller set. A bed edit in the shared rules goes from the box into the
 * record, then into the derived resistance and leakage factor, and last to the form's own
 * reaction, which for a polygon also rebuilds the offset. The stored kind decides which controls
 * are usable, so it has to be set before UpdateKindControls runs.
 */
#include "editors/areas/lakeforms.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "drawing/modGridOutputSampling.h"
#include "model/ElementDialogsInterface.h"
#include "model/elementtypes.h"
#include "model/frmElemInhomConductivity.h"
#include "geometry/modGeometryBlob.h"
#include "model/frmUnitsCalculator.h"
#include "model/modLakeNodes.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

using namespace frmUnitsCalculator::UnitKind;

// The resistance of a lake bed without conductivity.
constexpr double kNoBedResistance = 100000.0;
constexpr Colour kBadOffset = RGB(255, 0, 0);
constexpr int kLowestAround = modGridOutput::kMinimumAround;

const char* const kBelowBase = "Lake elevation below aquifer base. Must modify.";
const char* const kBottomBelowBase =
    "Lake bottom elevation (elevation-depth) below aquifer base. Must modify.";

const char* const kLakeHint =
    "When using a lake element in conjunction with rivers, make sure their elevations agree. "
    "Elements should generally not be placed inside of lakes. ";

// The order is conductivity, thickness, depth. It must match the labels lblResistance0 to 2,
// because boxes and labels are enabled in pairs by the same number.
const char* const kBedBoxes[] = {"txtResistance0", "txtResistance1", "txtResistance2"};

// The DEM's lowest value about the point, none off the DEM or on a blank.
std::optional<double> DemValue(const ModelState& st, double x, double y) {
  // With true as the last argument, a point without data comes back as a value of at least
  // kGridBlank, which the next test turns into no value. CentreElevation passes false and gets 0
  // instead.
  const double v = modGridOutput::GetGridValue(st.grids.TopographyGrid, static_cast<float>(x),
                                               static_cast<float>(y), kLowestAround, true);
  if (v >= kGridBlank) return std::nullopt;
  return v;
}

// The lake head of a lake sampled at its centre: the DEM's lowest value about it, rounded to
// the short format; 0 off the DEM.
double CentreElevation(const ModelState& st, double x, double y) {
  return modCommonFunctions::RoundToShortFormat(
      st, modGridOutput::GetGridValue(st.grids.TopographyGrid, static_cast<float>(x),
                                      static_cast<float>(y), kLowestAround, false));
}

// Any code other than the first two counts as leaky, so an unknown code behaves like a
// resistance-specified lake here and in OpeningKind.
bool IsLeaky(int kind) {
  return kind != LakeKind::HeadSpecified && kind != LakeKind::ExtractionSpecified;
}

}  // namespace

// The root of the height between lake bottom and aquifer base, times conductivity, times bed
// resistance. Head 20, depth 5, base 0, conductivity 10 and resistance 6 give the root of 15 * 10
// * 6 = 900, which is 30. The magnitude of the height keeps a bottom below the base from making
// the product negative. Resistance must be up to date before the call.
double LakeLeakageFactor(const ModelState& st, const LakeProperties& lake) {
  const AquiferSettings& aq = st.model.Aquifer;
  return std::sqrt(std::abs(lake.Head - lake.Depth - aq.BaseElevation) * aq.Conductivity *
                   lake.Resistance);
}

// Stores the kind as well as ticking its option. The option's number is the kind's code, so a code
// outside 0 to 2 would leave all three unticked; the callers pass only codes with an option.
template <class Base>
void LakeValuesForm<Base>::ShowKind(int kind) {
  for (int k = 0; k < 3; ++k) this->ShowCheck("opths" + std::to_string(k), k == kind);
  Lake().Kind = kind;
}

// A new element opens as head-specified whatever its record holds. For an existing one, an unknown
// code is turned into the resistance kind, so that ShowKind finds an option to tick.
template <class Base>
int LakeValuesForm<Base>::OpeningKind() {
  const int kind = Lake().Kind;
  if (!this->st_.model.EditingExistingElement) return LakeKind::HeadSpecified;
  return IsLeaky(kind) ? LakeKind::ResistanceSpecified : kind;
}

template <class Base>
void LakeValuesForm<Base>::FillValues() {
  const LakeProperties& r = Lake();
  this->ShowNumber("txtHead", r.Head);
  this->ShowNumber("txtExtraction", r.Extraction);
  this->ShowNumber("txtResistance0", r.BedConductivity);
  this->ShowNumber("txtResistance1", r.BedThickness);
  this->ShowNumber("txtResistance2", r.Depth);
}

// A bed of thickness 0.5 and conductivity 0.01 has resistance 50. A conductivity of 0 takes the
// fixed resistance instead of dividing by zero. The resistance comes first because the leakage
// factor is computed from it.
template <class Base>
void LakeValuesForm<Base>::DerivedValues() {
  LakeProperties& r = Lake();
  r.Resistance = r.BedConductivity == 0.0 ? kNoBedResistance : r.BedThickness / r.BedConductivity;
  r.LeakageFactor = LakeLeakageFactor(this->st_, r);
}

// Sets pictures, boxes and labels from the stored kind alone. An extraction lake offers only its
// extraction, a head-specified lake only its head, and a leaky lake its head and the three bed
// values.
template <class Base>
void LakeValuesForm<Base>::KindControls(bool unitPictures) {
  const int kind = Lake().Kind;
  const bool extraction = kind == LakeKind::ExtractionSpecified;
  const bool leaky = IsLeaky(kind);
  for (int k = 0; k < 3; ++k)
    this->SetVisible("picLake" + std::to_string(k), k == (leaky ? 2 : kind));
  this->SetEnabled("txtHead", !extraction);
  this->SetEnabled("lblHead", !extraction);
  this->SetEnabled("txtExtraction", extraction);
  this->SetEnabled("lblExtract", extraction);
  for (int k = 0; k < 3; ++k) {
    this->SetEnabled(kBedBoxes[k], leaky);
    this->SetEnabled("lblResistance" + std::to_string(k), leaky);
  }
  // With unitPictures false, the calculator pictures keep the visibility they have; otherwise each
  // one is shown only beside a usable box.
  if (!unitPictures) return;
  this->SetVisible("picUC0", !extraction);
  this->SetVisible("picUC1", extraction);
  for (int k = 2; k < 5; ++k) this->SetVisible("picUC" + std::to_string(k), leaky);
}

// Returns true when the box belongs to the shared values and has been stored, and false for any
// other name, so that a form can tell the two cases apart.
template <class Base>
bool LakeValuesForm<Base>::ValueEdited(const std::string& name) {
  LakeProperties& r = Lake();
  if (name == "txtHead") {
    // A negative head is a real elevation; it keeps its sign.
    r.Head = modCreateInput::TextToNum(this->Text(name));
    // The leakage factor contains the head, so a leaky lake renews it before the form reacts to
    // the change.
    if (r.Kind == LakeKind::ResistanceSpecified) {
      r.LeakageFactor = LakeLeakageFactor(this->st_, r);
      HeadChanged();
    }
    return true;
  }
  if (name == "txtExtraction") {
    r.Extraction = modCreateInput::TextToNum(this->Text(name));
    return true;
  }
  if (name == "txtResistance0") {
    // Unlike the head, the bed conductivity loses its sign: -0.2 is stored and shown as 0.2.
    r.BedConductivity = this->PositiveOf(name);
  } else if (name == "txtResistance1") {
    r.BedThickness = modCreateInput::TextToNum(this->Text(name));
  } else if (name == "txtResistance2") {
    r.Depth = modCreateInput::TextToNum(this->Text(name));
  } else {
    return false;
  }
  // Reached by the three bed boxes only. The derived values must be renewed before BedChanged,
  // which lets the form react to them.
  DerivedValues();
  BedChanged();
  return true;
}

template <class Base>
bool LakeValuesForm<Base>::ValueClicked(const std::string& name) {
  // Each calculator picture is tied to the box it converts and to the kind of unit of that box. A
  // wrong kind here would convert the number by the wrong units and store the result.
  static const struct {
    const char* picture;
    const char* box;
    int kind;
  } converters[] = {{"picUC0", "txtHead", Length},
                    {"picUC1", "txtExtraction", VolumePerTime},
                    {"picUC2", "txtResistance0", LengthPerTime},
                    {"picUC3", "txtResistance1", Length},
                    {"picUC4", "txtResistance2", Length}};
  for (const auto& c : converters) {
    if (name == c.picture) {
      this->ConvertInBox(c.box, c.kind);
      return true;
    }
  }
  return false;
}

// The option's number is passed on as the kind. ShowKind has to run first, because
// UpdateKindControls reads the kind back from the record.
template <class Base>
bool LakeValuesForm<Base>::KindChecked(const std::string& name) {
  for (int k = 0; k < 3; ++k) {
    if (name == "opths" + std::to_string(k)) {
      ShowKind(k);
      UpdateKindControls();
      return true;
    }
  }
  return false;
}

// A level equal to the base already warns. With the base at 10, a leaky lake of head 12 and depth
// 3 has its bottom at 9 and gets the second warning only; with head 9 it gets both. An extraction
// lake is passed over, since its head is no input.
template <class Base>
void LakeValuesForm<Base>::WarnBelowBase(const char* below, const char* bottom) {
  const LakeProperties& r = Lake();
  const double base = this->st_.model.Aquifer.BaseElevation;
  if (r.Kind != LakeKind::ExtractionSpecified && r.Head <= base) this->Warn(below);
  if (r.Kind == LakeKind::ResistanceSpecified && r.Head - r.Depth <= base) this->Warn(bottom);
}

// The member functions of the template are defined in this source file, so they exist for other
// files only through these instantiations. A form built on a further base needs its own line here.
template class LakeValuesForm<PolygonNodeForm>;
template class LakeValuesForm<AreaForm>;

frmElemLake::frmElemLake(WorkspaceAreaState& st)
    : LakeValuesForm<PolygonNodeForm>(st, ElementType::Lake, "frmElemLake", " Lake",
                                      NodeEditorNames{"lblInhomInfo0", "lblInhomInfo1",
                                                      "lblInhomInfo2", "txtLakeInfo"}) {
  Design("fraProperties", "Properties");
  // The numbered names must stay as they are: the shared code builds "opths", "picLake",
  // "lblResistance" and "picUC" names from a number.
  Design("opths0", "Elevation-Specified (Lake)");
  Design("opths1", "Extraction-Specified (Reservoir)");
  Design("opths2", "Resistance-Specified (Leaky Lake)");
  for (int k = 0; k < 3; ++k) Design("picLake" + std::to_string(k));
  Design("lblHead");
  Design("txtHead");
  Design("lblExtract");
  Design("txtExtraction");
  Design("lblResistance0", "Bottom Conductivity [L/T]:");
  Design("lblResistance1", "Bottom Thickness [L]:");
  Design("lblResistance2", "Depth [L]:");
  for (const char* box : kBedBoxes) Design(box);
  for (int k = 0; k < 5; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  Design("picDEM", "Get Elevation from DEM");
  Design("picPelvane", "Set Calibration Range");
  Design("cmdAssignConc", "Assign Concentrations");
  Design("FrameInhomHint", "Lake Hints");
  Design("lblRiverHint", kLakeHint);
}

// An index outside the lakes is ignored before the frame's deletion is reached.
void frmElemLake::DeleteElem(int index) {
  if (index < 0 || index >= st_.model.Lakes.Count()) return;
  AreaForm::DeleteElem(index);
}

// The node work is done by modLakeNodes. A new node goes to the dialog's own lake, whereas moving,
// inserting and deleting take the lake as an argument.
void frmElemLake::NewNode(double x, double y) { modLakeNodes::NewNode(st_, Index(), x, y); }

void frmElemLake::MoveNode(int lake, int node, double x, double y, bool isOpen) {
  modLakeNodes::MoveNode(st_, lake, node, x, y, isOpen);
}

void frmElemLake::InsertNode(int lake, int node, double x, double y) {
  modLakeNodes::InsertNode(st_, lake, node, x, y);
}

void frmElemLake::DeleteNode(int lake, int node) { modLakeNodes::DeleteNode(st_, lake, node); }

void frmElemLake::ChangeHead(int lake, double head) { modLakeNodes::ChangeHead(st_, lake, head); }

void frmElemLake::AssignDEMelevs(int lake) {
  if (lake < 0 || lake > st_.model.Lakes.Count()) return;
  LakeRecord& r = st_.model.Lakes[lake];
  const int vertices = HeldNodes(r.Outline) - 1;  // the closing node repeats node 0
  std::vector<double> values;
  for (int k = 0; k < vertices; ++k) {
    const auto at = static_cast<std::size_t>(k);
    // Vertices off the DEM or on a blank are left out, so they don't pull the elevation towards a
    // filler value.
    if (const std::optional<double> v = DemValue(st_, r.Outline.x[at], r.Outline.y[at]))
      values.push_back(*v);
  }
  // When no vertex has a DEM value, the lake keeps the head it had.
  if (!values.empty()) {
    const int m = static_cast<int>(values.size());
    modCommonFunctions::Heapsort(st_, values, m);
    // Takes the middle of the sorted values, so single outlying vertices don't shift the head.
    // Five values give index 2; four give index 1, one of the middle two, without averaging.
    r.Head = modCommonFunctions::RoundToShortFormat(st_, values[static_cast<std::size_t>((m - 1) / 2)]);
  }
  UpdateObjectTree(st_, ElementType::Lake);
}

void frmElemLake::RebuildOffset() { modLakeNodes::RebuildOffset(st_, Index()); }

// The kind is settled first, since the controls at the end depend on it. The derived values come
// before BedChanged, which rebuilds the offset and colours the bed boxes from its result.
void frmElemLake::Fill() {
  ShowKind(OpeningKind());
  FillNodes();
  FillValues();
  // Opening recomputes the derived values, so that they follow the aquifer.
  DerivedValues();
  BedChanged();
  ShowCalibrated("txtExtraction", Record().HasCalibRange);
  Show("lblHead", UnitsLabel("Lake Elevation ", Length));
  Show("lblExtract", UnitsLabel("Extraction ", VolumePerTime));
  // The DEM picture is offered only while a topography grid is loaded.
  SetVisible("picDEM", st_.grids.TopographyGrid.Loaded);
  UpdateKindControls();
}

void frmElemLake::HeadChanged() {
  RebuildOffset();
  RedrawMap(st_, "misc");
}

// The offset is rebuilt before it is tested, so the colour tells about the values just entered.
// All three bed boxes turn red together, because the offset depends on them jointly; a good offset
// gives them back the window colour.
void frmElemLake::BedChanged() {
  RebuildOffset();
  const bool bad = modLakeNodes::OffSetIsBad(st_, Index());
  for (const char* box : kBedBoxes)
    SetBack(box, bad ? std::optional<Colour>(kBadOffset) : std::nullopt);
  RedrawMap(st_, "misc");
}

void frmElemLake::UpdateKindControls() {
  const int engine = st_.model.Solution.Engine;
  // Extraction can be chosen only with these two engines. A lake already stored with that kind
  // keeps it under another engine; only the option is disabled.
  SetEnabled("opths1", engine == Engine::Tovel || engine == Engine::Ferrow);
  // The offset is renewed here because choosing the leaky kind runs neither HeadChanged nor
  // BedChanged.
  if (IsLeaky(Record().Kind)) RebuildOffset();
  KindControls();
  // The engine input carries a polygonal lake's extraction, as a reservoir's, and no bed value
  // (a leaky lake reaches the engine as a head-specified ring): only a reservoir is calibrated.
  SetVisible("picPelvane", Record().Kind == LakeKind::ExtractionSpecified);
  RedrawMap(st_, "misc");
}

// The node editor is asked first; a name it doesn't take goes on to the lake values.
void frmElemLake::FieldEdited(const std::string& name) {
  if (!NodeEdited(name)) ValueEdited(name);
}

// The tick state isn't needed: an option's name alone tells which kind was chosen.
void frmElemLake::FieldChecked(const std::string& name, bool /*on*/) { KindChecked(name); }

void frmElemLake::FieldClicked(const std::string& name) {
  if (ValueClicked(name)) return;
  if (name == "picDEM") {
    // AssignDEMelevs writes the head into the record only. Entering it into the box runs the edit
    // rule as well, so the leakage factor and offset of a leaky lake follow the new head.
    AssignDEMelevs(Index());
    EnterText("txtHead", GeneralNumber(Record().Head));
  } else if (name == "picPelvane") {
    EditRange("txtExtraction");
  } else if (name == "cmdAssignConc") {
    // Without a dialog host the button does nothing.
    if (st_.windows.elementDialogs != nullptr)
      st_.windows.elementDialogs->ShowDialog("frmAssignConc", true);
  }
}

AreaForm::Closing frmElemLake::Checks() {
  const LakeRecord& r = Record();
  WarnBelowBase(kBelowBase, kBottomBelowBase);
  // A disabled lake gets no message, since disabling is what the message suggests. The message
  // doesn't stop the closing.
  if (r.Kind == LakeKind::ResistanceSpecified && !r.Disabled &&
      modLakeNodes::OffSetIsBad(st_, Index())) {
    Tell("Leakage factor too large to model as a resistance lake. This indicates that the lake "
         "will have little effect upon the model and may be disabled.");
  }
  // The observed-head surface takes points along the shores of lakes; it is rebuilt.
  st_.grids.ObservedHeadGrid.Loaded = false;
  return Closing::Closed;
}

// This dialog doesn't use the shared value rules, so its boxes have names of their own. Its two
// options are numbered 0 and 1, which are not the kind codes: option 1 means resistance-specified.
frmElemCirLake::frmElemCirLake(WorkspaceAreaState& st)
    : AreaForm(st, ElementType::CirLake, "frmElemCirLake", " Circular Lake") {
  Design("fraGeometry", "Geometry");
  Design("lblInfo0", "Xcenter     ");
  Design("lblInfo1", "Ycenter     ");
  Design("lblInfo2", "Radius");
  for (int k = 0; k < 3; ++k) Design("txtInfo" + std::to_string(k));
  Design("fraProperties", "Properties");
  Design("optType0", "Elevation-Specified (Lake)");
  Design("optType1", "Resistance-Specified (Leaky Lake)");
  // The pictures are numbered by kind code, not by option, hence three of them for two options;
  // the middle one stays hidden, as ShowKind stores no extraction kind.
  for (int k = 0; k < 3; ++k) Design("picLake" + std::to_string(k));
  Design("lblHead", "Lake Surface Elevation [L]:");
  Design("txtElev");
  Design("lblResistance0", "Bottom Conductivity [L/T]:");
  Design("lblResistance1", "Bottom Thickness [L]:");
  Design("lblResistance2", "Depth [L]:");
  Design("txtCond");
  Design("txtThick");
  Design("txtDepth");
  for (int k = 0; k < 4; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  Design("picDEM", "Get Elevation from DEM");
  Design("fraHints", "Circular Lake Hints");
  Design("Label1", "Circular Lakes should not intersect each other or other elements. ");
}

void frmElemCirLake::AssignDEMelevs(int lake) {
  if (lake < 0 || lake > st_.model.CirLakes.Count()) return;
  CirLakeRecord& r = st_.model.CirLakes[lake];
  // A single sample about the centre sets the head. Off the DEM this gives 0, whereas a polygonal
  // lake keeps its former head.
  r.Head = CentreElevation(st_, r.Circle.x, r.Circle.y);
}

// Translates the option's number into the kind code and stores it; the controls are updated
// separately by UpdateKindControls.
void frmElemCirLake::ShowKind(int option) {
  ShowCheck("optType0", option == 0);
  ShowCheck("optType1", option == 1);
  Record().Kind = option == 0 ? LakeKind::HeadSpecified : LakeKind::ResistanceSpecified;
}

void frmElemCirLake::Fill() {
  const CirLakeRecord& r = Record();
  ShowNumber("txtElev", r.Head);
  FillCircle(r.Circle);
  ShowNumber("txtCond", r.BedConductivity);
  ShowNumber("txtDepth", r.Depth);
  ShowNumber("txtThick", r.BedThickness);
  Show("lblHead", UnitsLabel("Lake Elevation ", Length) + ":");
  Show("lblResistance0", UnitsLabel("Bottom Conductivity ", LengthPerTime) + ":");
  Show("lblResistance1", UnitsLabel("Bottom Thickness ", Length) + ":");
  Show("lblResistance2", UnitsLabel("Depth ", Length) + ":");
  SetVisible("picDEM", st_.grids.TopographyGrid.Loaded);
  // Circular lakes have no extraction kind: any code but 0 opens as resistance-specified.
  ShowKind(r.Kind == LakeKind::HeadSpecified ? 0 : 1);
  UpdateKindControls();
}

void frmElemCirLake::UpdateKindControls() {
  const int kind = Record().Kind;
  const bool leaky = IsLeaky(kind);
  for (int k = 0; k < 3; ++k) SetVisible("picLake" + std::to_string(k), k == (leaky ? 2 : kind));
  for (const char* box : {"txtCond", "txtThick", "txtDepth"}) SetEnabled(box, leaky);
  for (int k = 0; k < 3; ++k) SetEnabled("lblResistance" + std::to_string(k), leaky);
  // The count starts at 1 because picUC0 belongs to the elevation, an input for both kinds; the
  // other three belong to the bed boxes.
  for (int k = 1; k < 4; ++k) SetVisible("picUC" + std::to_string(k), leaky);
}

void frmElemCirLake::FieldEdited(const std::string& name) {
  CirLakeRecord& r = Record();
  // CircleEdited stores the centre and radius and redraws the map itself, so nothing is left to do
  // when it takes the name.
  if (CircleEdited(r.Circle, name)) return;
  if (name == "txtElev") {
    // The elevation keeps its sign, while the three bed values are stored as magnitudes: -3 in the
    // thickness box becomes 3.
    r.Head = modCreateInput::TextToNum(Text(name));
    RedrawMap(st_, "misc");
  } else if (name == "txtCond") {
    r.BedConductivity = PositiveOf(name);
  } else if (name == "txtThick") {
    r.BedThickness = PositiveOf(name);
  } else if (name == "txtDepth") {
    r.Depth = PositiveOf(name);
  }
}

void frmElemCirLake::FieldChecked(const std::string& name, bool /*on*/) {
  if (name == "optType0" || name == "optType1") {
    ShowKind(name == "optType0" ? 0 : 1);
    UpdateKindControls();
  }
}

void frmElemCirLake::FieldClicked(const std::string& name) {
  // The numbering differs from the shared dialogs: without an extraction box, picUC1 already
  // stands beside the bed conductivity.
  static const struct {
    const char* picture;
    const char* box;
    int kind;
  } converters[] = {{"picUC0", "txtElev", Length},
                    {"picUC1", "txtCond", LengthPerTime},
                    {"picUC2", "txtThick", Length},
                    {"picUC3", "txtDepth", Length}};
  for (const auto& c : converters) {
    if (name == c.picture) {
      ConvertInBox(c.box, c.kind);
      return;
    }
  }
  if (name == "picDEM") {
    AssignDEMelevs(Index());
    // Entering the sampled head into the box shows it and redraws the map through the elevation's
    // edit rule.
    EnterText("txtElev", GeneralNumber(Record().Head));
  }
}

// Reads the store by index because Record() can't be called from a const method.
std::optional<double> frmElemCirLake::SizeOf(const std::string& name) const {
  return CircleSize(st_.model.CirLakes[Index()].Circle, name);
}

AreaForm::Closing frmElemCirLake::Checks() {
  const CirLakeRecord& r = Record();
  // The base is asked for at the lake's centre, not read from the aquifer settings as in
  // WarnBelowBase. The test is strict, so a head equal to the base gives no warning here.
  if (r.Head < frmElemBaseInhom::GetBase(st_, r.Circle.x, r.Circle.y))
    Warn("Circular lake elevation below aquifer base");
  return Closing::Closed;
}

frmElemEllLake::frmElemEllLake(WorkspaceAreaState& st)
    : LakeValuesForm<AreaForm>(st, ElementType::EllLake, "frmElemEllLake", " Elliptical Lake") {
  Design("lblName", "Name:");
  Design("Frame2", "Geometry");
  Design("lblInfo0", "Xcenter ");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Major axis");
  Design("lblInfo3", "Minor axis");
  Design("lblInfo4", "Angle (deg)");
  for (int k = 0; k < 5; ++k) Design("txtInfo" + std::to_string(k));
  Design("Frame1", "Properties");
  Design("opths0", "Elevation-Specified (Lake)");
  Design("opths1", "Extraction-Specified (Reservoir)");
  Design("opths2", "Resistance-Specified (Leaky Lake)");
  for (int k = 0; k < 3; ++k) Design("picLake" + std::to_string(k));
  // These names and the bed boxes are the ones the shared value rules use, so the dialog needs no
  // edit rules of its own for them.
  for (const char* name : {"lblHead", "txtHead", "lblExtract", "txtExtraction"}) Design(name);
  for (int k = 0; k < 3; ++k) {
    Design("lblResistance" + std::to_string(k));
    Design(kBedBoxes[k]);
  }
  for (int k = 0; k < 5; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  Design("picDEM", "Get Elevation from DEM");
  Design("picPelvane", "Set Calibration Range");
  Design("fraHints", "Elliptical Lake Hints");
  Design("Label1",
         "Elliptical Lakes should not intersect each other or other elements. Rivers and streams "
         "may have nodes along their boundaries.");
}

void frmElemEllLake::DeleteElem(int index) {
  if (index < 0) return;
  AreaForm::DeleteElem(index);
}

void frmElemEllLake::AssignDEMelevs(int lake) {
  if (lake < 0 || lake > st_.model.EllLakes.Count()) return;
  EllLakeRecord& r = st_.model.EllLakes[lake];
  // Like the circular lake, one sample about the centre sets the head, and a centre off the DEM
  // gives 0.
  r.Head = CentreElevation(st_, r.Ellipse.xc, r.Ellipse.yc);
}

// Other than for the polygonal lake, BedChanged isn't called after the derived values: there is no
// offset to rebuild, and UpdateKindControls redraws the map at the end.
void frmElemEllLake::Fill() {
  ShowKind(OpeningKind());
  FillValues();
  FillEllipse(Record().Ellipse);
  // Opening recomputes the derived values, so that they follow the aquifer.
  DerivedValues();
  Show("lblHead", UnitsLabel("Lake Elevation ", Length) + ":");
  Show("lblExtract", UnitsLabel("Extraction ", VolumePerTime) + ":");
  Show("lblResistance0", UnitsLabel("Bottom Conductivity ", LengthPerTime) + ":");
  Show("lblResistance1", UnitsLabel("Bottom Thickness ", Length) + ":");
  Show("lblResistance2", UnitsLabel("Depth ", Length) + ":");
  UpdateKindControls();
}

void frmElemEllLake::HeadChanged() { RedrawMap(st_, "misc"); }

void frmElemEllLake::BedChanged() { RedrawMap(st_, "misc"); }

void frmElemEllLake::UpdateKindControls() {
  KindControls();
  const int kind = Record().Kind;
  // A leaky elliptical lake does not reach the engine, and its other kinds carry no bed value:
  // no kind of elliptical lake is calibrated.
  SetVisible("picPelvane", false);
  // An extraction lake has no head to enter, so the DEM picture is hidden for it even when a grid
  // is loaded.
  SetVisible("picDEM",
             st_.grids.TopographyGrid.Loaded && kind != LakeKind::ExtractionSpecified);
  RedrawMap(st_, "misc");
}

void frmElemEllLake::FieldEdited(const std::string& name) {
  // The geometry boxes are tried first; EllipseEdited returns false for the other names, which
  // then go to the shared lake values.
  if (!EllipseEdited(Record().Ellipse, name)) ValueEdited(name);
}

void frmElemEllLake::FieldChecked(const std::string& name, bool /*on*/) { KindChecked(name); }

void frmElemEllLake::FieldClicked(const std::string& name) {
  if (ValueClicked(name)) return;
  if (name == "picDEM") {
    AssignDEMelevs(Index());
    // The sampled head is entered like a typed one, so that a leaky lake's leakage factor is
    // recomputed from it.
    EnterText("txtHead", GeneralNumber(Record().Head));
  }
}

std::optional<double> frmElemEllLake::SizeOf(const std::string& name) const {
  return EllipseSize(st_.model.EllLakes[Index()].Ellipse, name);
}

AreaForm::Closing frmElemEllLake::Checks() {
  WarnBelowBase("Lake has elevation below base", "Lake has bottom below base");
  return Closing::Closed;
}

frmElemBlobLake::frmElemBlobLake(WorkspaceAreaState& st)
    : LakeValuesForm<AreaForm>(st, ElementType::BlobLake, "frmElemBlobLake", " Blobular Lake") {
  Design("lblName", "Name");
  Design("opths0", "Elevation-Specified (Lake)");
  Design("opths1", "Extraction-Specified (Reservoir)");
  Design("opths2", "Resistance-Specified (Leaky Lake)");
  for (int k = 0; k < 3; ++k) Design("picLake" + std::to_string(k));
  for (const char* name : {"lblHead", "txtHead", "lblExtract", "txtExtraction"}) Design(name);
  Design("lblResistance0", "Bottom Conductivity [L/T]:");
  Design("lblResistance1", "Bottom Thickness [L]:");
  Design("lblResistance2", "Depth [L]:");
  for (const char* box : kBedBoxes) Design(box);
  for (int k = 0; k < 5; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  Design("cmdDEMEstimate", "Get Elevation From DEM");
  Design("picPelvane", "Set Calibration Range");
  Design("cmbNodeIDs");
  Design("txtLakeInfo0");
  Design("txtLakeInfo1");
  Design("lblInhomInfo0", "Node  ");
  Design("lblInhomInfo1", "  X  ");
  Design("lblInhomInfo2", "  Y  ");
  Design("FrameInhomHint", "Blobular Lake Hints");
  Design("lblRiverHint", kLakeHint);
}

void frmElemBlobLake::DeleteElem(int index) {
  if (index < 0 || index >= st_.model.BlobLakes.Count()) return;
  AreaForm::DeleteElem(index);
}

void frmElemBlobLake::AssignDEMelevs(int /*lake*/) { Tell("Not currently enabled"); }

void frmElemBlobLake::Fill() {
  ShowKind(OpeningKind());
  std::vector<std::string> items;
  // The list counts nodes from 1 while the record counts from 0: item 0 reads " 1".
  for (int k = 0; k < Record().Blob.nNodes; ++k) items.push_back(" " + std::to_string(k + 1));
  // The list opens with no node selected, which is why both coordinate boxes are emptied below.
  SetItems("cmbNodeIDs", std::move(items), -1);
  Show("txtLakeInfo0", "");
  Show("txtLakeInfo1", "");
  FillValues();
  // Opening recomputes the derived values, so that they follow the aquifer.
  DerivedValues();
  Show("lblHead", UnitsLabel("Lake Elevation ", Length));
  Show("lblExtract", UnitsLabel("Extraction ", VolumePerTime));
  SetEnabled("cmdDEMEstimate", st_.grids.TopographyGrid.Loaded);
  UpdateKindControls();
}

void frmElemBlobLake::UpdateKindControls() {
  // The units calculators stay visible for every kind.
  KindControls(false);
  // A free-form lake is no engine element: nothing of it is calibrated.
  SetVisible("picPelvane", false);
  RedrawMap(st_, "misc");
}

void frmElemBlobLake::FieldSelected(const std::string& name, int item) {
  const BlobRecord& blob = Record().Blob;
  // Only a selection that names a node of the blob goes on, so the coordinate arrays aren't read
  // outside its nodes.
  if (name != "cmbNodeIDs" || item < 0 || item >= blob.nNodes) return;
  ShowNumber("txtLakeInfo0", blob.x[static_cast<std::size_t>(item)]);
  ShowNumber("txtLakeInfo1", blob.y[static_cast<std::size_t>(item)]);
  SetEnabled("txtLakeInfo0", true);
  SetEnabled("txtLakeInfo1", true);
}

void frmElemBlobLake::FieldEdited(const std::string& name) {
  if (name == "txtLakeInfo0" || name == "txtLakeInfo1") {
    BlobRecord& blob = Record().Blob;
    const int k = Control("cmbNodeIDs").selected;
    // Without a selected node there is no place for the coordinate, so the entry is refused with a
    // message and the record stays as it was.
    if (k < 0 || k >= blob.nNodes) {
      Tell("Must select node first");
      return;
    }
    const bool x = name == "txtLakeInfo0";
    // Only this node moves, as typed; the shore follows the control nodes.
    (x ? blob.x : blob.y)[static_cast<std::size_t>(k)] = CoordinateOf(name, x ? 1 : 0, false);
    // The shore is derived from the control nodes, so it has to be built again after the move and
    // before the map is drawn.
    modGeometry::BuildBlobShape(st_, blob, false);
    RedrawMap(st_, "misc");
    return;
  }
  ValueEdited(name);
}

void frmElemBlobLake::FieldChecked(const std::string& name, bool /*on*/) { KindChecked(name); }

void frmElemBlobLake::FieldClicked(const std::string& name) {
  // The calculators come first, as in the other dialogs; a true result means that the click has
  // been dealt with.
  if (ValueClicked(name)) return;
  if (name == "cmdDEMEstimate") {
    AssignDEMelevs(Index());
    EnterText("txtHead", GeneralNumber(Record().Head));
  }
}

AreaForm::Closing frmElemBlobLake::Checks() {
  // Both warnings leave the closing unaffected; the texts are those of the polygonal lake.
  WarnBelowBase(kBelowBase, kBottomBelowBase);
  return Closing::Closed;
}

}  // namespace korvane
