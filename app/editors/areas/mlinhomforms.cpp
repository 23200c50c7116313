/*
 * Runs the dialogs of two layered inhomogeneities, one with a polygon and one with a circle as its
 * outline. A shared template pages through the levels of the stack and keeps the boxes, the
 * aquitard resistance and the drawn columns in step with the record. Edits go from a box into the
 * record first, and the columns and the resistance are then worked out again from the record. A
 * drag in the element's column runs the other way: its elevations are read back as thicknesses and
 * the boxes are refilled. The number of levels comes from the aquifer, not from the inhomogeneity,
 * so both stacks have equally many layers.
 */
#include "editors/areas/mlinhomforms.h"

#include <algorithm>
#include <array>

#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "model/elementtypes.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmUnitsCalculator.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr int kLength = frmUnitsCalculator::UnitKind::Length;
constexpr int kLengthPerTime = frmUnitsCalculator::UnitKind::LengthPerTime;
// Stands for the resistance where a vertical conductivity of zero would otherwise mean a division
// by zero.
constexpr double kNoAquitard = 1e9;
// Returned for a level with nothing beneath it. On the bottom level ShowResistance still writes
// it, but the box is hidden there.
constexpr double kNoLayerBelow = 1e30;

using Column = std::array<double, MLSliceInterface::kMaxLevels>;
using Names = std::array<std::string, MLSliceInterface::kMaxLevels>;
using Flags = std::array<bool, MLSliceInterface::kMaxLevels>;

// The index must not be negative: the cast would turn -1 into a huge value.
std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The tops and bottoms of a stack of n layers hanging from the bottom of its top layer.
void StackColumn(double base, const LayerValues& h, const LayerValues& t, int n, Column& tops, Column& bottoms) {
  tops[0] = base + h[0];
  bottoms[0] = base;
  for (int j = 1; j < n; ++j) {
    tops[At(j)] = tops[At(j - 1)] - h[At(j - 1)] - t[At(j - 1)];
    bottoms[At(j)] = tops[At(j)] - h[At(j)];
  }
}

}  // namespace

// Levels count from 0 at the top, and the resistance belongs to the boundary between level k and
// level k + 1. The last valid k is therefore n - 2, which also keeps the i + 1 reads inside spans
// of n values.
double LevelResistance(int k, int n, std::span<const double> h, std::span<const double> kv,
                       std::span<const double> t) {
  if (k < 0 || k > n - 2) return kNoLayerBelow;
  const auto i = At(k);
  // A real aquitard gives thickness over vertical conductivity: 2 thick at 0.01 gives 200. Zero
  // thickness means the two layers touch, and the lines below then use the values of both.
  if (t[i] != 0.0) return kv[i] == 0.0 ? kNoAquitard : t[i] / kv[i];
  if (kv[i] == 0.0 || kv[i + 1] == 0.0) return kNoAquitard;
  return (1.0 / kv[i] + 1.0 / kv[i + 1]) * (h[i] + h[i + 1]);
}

template <class Base>
void LayeredInhomForm<Base>::SetLevelColumns(MLSliceInterface* aquifer, MLSliceInterface* aquiferCopy,
                                             MLSliceInterface* element) {
  // The pointers are kept as they are, so a column must stay alive while the form uses it. Any of
  // the three may be null. The copy is only drawn into and gets no event handler, so picks in it
  // do not reach the form.
  aquifer_ = aquifer;
  aquiferCopy_ = aquiferCopy;
  element_ = element;
  if (aquifer_ != nullptr) aquifer_->SetEvents(&aquiferEvents_);
  if (element_ != nullptr) element_->SetEvents(&elementEvents_);
}

template <class Base>
int LayeredInhomForm<Base>::LevelCount() const {
  // At least one level is kept even for an aquifer without layers, because index 0 and
  // LevelCount() - 1 are used without further checks.
  return std::clamp(this->st_.model.Aquifer.LayerCount, 1, AquiferSettings::kMaxLayers);
}

template <class Base>
double LayeredInhomForm<Base>::CalcResistance(int k) {
  const Levels s = Stack();
  return LevelResistance(k, LevelCount(), s.H, s.Kv, s.T);
}

template <class Base>
std::string LayeredInhomForm<Base>::ConductivityName(double k) const {
  // At least one and at most six decimals are shown, so 25 reads K=25.0 followed by the unit.
  return "K=" + vb::Format(k, "#.0#####") + frmUnitsCalculator::UnitsCaption(this->st_, kLengthPerTime, true);
}

template <class Base>
void LayeredInhomForm<Base>::ShowResistance() {
  // Only the derived box is rewritten, so an edit can call this without disturbing the box being
  // typed in.
  this->Show("txtResistance", vb::Format(CalcResistance(level_), "0.0####"));
}

template <class Base>
void LayeredInhomForm<Base>::ShowLevel() {
  const Levels s = Stack();
  const int n = LevelCount();
  const auto i = At(level_);
  this->Show("txtLevel", "Level " + vb::Str(level_ + 1));
  this->ShowNumber("txtCond", s.K[i]);
  this->ShowNumber("txtKv", s.Kv[i]);
  // Three boxes show their values rounded; the record keeps them whole.
  this->Show("txtThick", vb::Format(s.H[i], "0.0#"));
  this->Show("txtAqThick", vb::Format(s.T[i], "0.0#"));
  ShowResistance();
  // The top level has no way up and the bottom level no way down. The aquitard lies below its
  // level, so its controls follow the same test as the down arrow. With three levels, level 0
  // shows only the down arrow and level 2 only the up arrow; a single level shows neither.
  this->SetVisible("cmdPrevAquifer", level_ > 0);
  this->SetVisible("cmdNextAquifer", level_ < n - 1);
  for (const char* name : AquitardControls()) this->SetVisible(name, level_ < n - 1);
}

template <class Base>
void LayeredInhomForm<Base>::UpdateLevelColumns() {
  const AquiferSettings& a = this->st_.model.Aquifer;
  const int n = LevelCount();
  // All the columns share these limits, so that equal elevations are drawn at equal heights and
  // the stacks can be compared side by side.
  const double zMin = frmElemBaseInhom::GetAquiferMinBottom(this->st_);
  const double zMax = frmElemBaseInhom::GetAquiferMaxTop(this->st_);
  Column tops{}, bottoms{};
  Names names{};
  const Flags flags{};
  StackColumn(a.BaseElevation, a.LayerThickness, a.AquitardThickness, n, tops, bottoms);
  for (int j = 0; j < n; ++j) names[At(j)] = AquiferLevelName(j);
  for (MLSliceInterface* column : {aquifer_, aquiferCopy_}) {
    if (column == nullptr) continue;
    // The aquifer's columns label their elevations in the model's unit too.
    column->SetUnitLengthCaption(frmUnitsCalculator::UnitsCaption(this->st_, kLength, true));
    column->SetSliceShowType(MLSliceInterface::LevelNames);
    column->SetValues(n, tops, bottoms, zMin, zMax, names, flags);
    column->Redraw();
  }
  // The aquifer's columns are already up to date here, so a form without an element column still
  // refreshes them.
  if (element_ == nullptr) return;
  const Levels s = Stack();
  StackColumn(StackBase(), s.H, s.T, n, tops, bottoms);
  // The first n names are overwritten, so none of the aquifer's labels remain in the part the
  // element's column uses.
  for (int j = 0; j < n; ++j) names[At(j)] = ConductivityName(s.K[At(j)]);
  element_->SetUnitLengthCaption(frmUnitsCalculator::UnitsCaption(this->st_, kLength, true));
  element_->SetSliceShowType(ElementColumnMode());
  element_->SetValues(n, tops, bottoms, zMin, zMax, names, flags);
}

template <class Base>
void LayeredInhomForm<Base>::FillLevels() {
  // Reset before ShowLevel reads it: a level kept from an earlier opening could lie below the
  // bottom of an aquifer that has since lost layers.
  level_ = 0;
  UpdateLevelColumns();
  ShowLevel();
}

// The result tells the caller whether the click was one of the two arrows. It is true even when
// the level is already at the end and does not move, so the caller looks no further.
template <class Base>
bool LayeredInhomForm<Base>::StepClicked(const std::string& name) {
  if (name == "cmdPrevAquifer") {
    if (level_ > 0) --level_;
  } else if (name == "cmdNextAquifer") {
    if (level_ < LevelCount() - 1) ++level_;
  } else {
    return false;
  }
  // Stepping marks the level in the element's column only; the aquifer's column gets -1, which is
  // no level. A pick in a column, by contrast, marks the same level in both.
  if (aquifer_ != nullptr) aquifer_->SetSelectedLevel(-1);
  if (element_ != nullptr) element_->SetSelectedLevel(level_);
  ShowLevel();
  UpdateLevelColumns();
  return true;
}

template <class Base>
void LayeredInhomForm<Base>::LevelPicked(bool inElement) {
  MLSliceInterface* picked = inElement ? element_ : aquifer_;
  MLSliceInterface* other = inElement ? aquifer_ : element_;
  if (picked == nullptr) return;
  // A column without a selection may report an index outside the stack, so -1 becomes the top
  // level and anything too large the bottom one.
  level_ = std::clamp(picked->SelectedLevel(), 0, LevelCount() - 1);
  if (other != nullptr) other->SetSelectedLevel(level_);
  ShowLevel();
  // Called last, so the listener finds the new level already shown.
  if (columnEventHandled) columnEventHandled();
}

template <class Base>
void LayeredInhomForm<Base>::ElementColumnReleased() {
  if (element_ == nullptr) return;
  Column tops{}, bottoms{};
  Flags flags{};
  element_->GetValues(tops, bottoms, flags);
  // The arrays have room for the largest stack; only the levels in use are passed on, so the
  // read-back does not overwrite unused entries of the record.
  ColumnReadBack(std::span<const double>(tops.data(), At(LevelCount())),
                 std::span<const double>(bottoms.data(), At(LevelCount())));
  ShowLevel();
  if (columnEventHandled) columnEventHandled();
}

// The template's members are defined in this source file, so both base forms are instantiated
// here. A dialog on another base needs its own line, or linking fails.
template class LayeredInhomForm<PolygonNodeForm>;
template class LayeredInhomForm<AreaForm>;

// The polygonal dialog.

frmElemMLInhom::frmElemMLInhom(WorkspaceAreaState& st)
    : LayeredInhomForm<PolygonNodeForm>(st, ElementType::MLInhom, "frmElemMLInhom",
                                        " Polygonal Multilayer Inhomogeneity") {
  // These names are the keys by which Show, FieldEdited and FieldClicked find a control; a renamed
  // control must be renamed there too.
  Design("lblBaseElev", "Topmost Base Elevation [L]:");
  Design("txtBaseElev");
  Design("lblAquifer", "Aquifer:");
  Design("txtLevel").enabled = false;
  Design("cmdPrevAquifer", "\u25b2");
  Design("cmdNextAquifer", "\u25bc");
  for (const char* name : {"lblCond", "txtCond", "lblThick", "txtThick", "txtKv", "lblKv", "txtAqThick",
                           "lblAqThick"})
    Design(name);
  Design("lblPoro", "Porosity [-]:");
  Design("txtPoro");
  Design("lblAquitard", "Aquitard:");
  Design("lblAqPoro", "Aquitard Porosity [-]:");
  Design("txtAqPoro");
  Design("lblResistance", "Aquitard Resistance [T]:");
  Design("txtResistance").enabled = false;
  for (int k = 0; k < 4; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  for (int k = 0; k < 2; ++k) Design("picGMDB" + std::to_string(k), "Import Data from Porous Media Database");
  Design("fraHints", "Multilayer Inhomogeneity Hints");
  Design("Label1",
         "Multilayer Inhomogeneities should not intersect each other or other elements. They may not "
         "sit inside each other or within other inhomogeneites.");
}

frmElemMLInhom::Levels frmElemMLInhom::Stack() {
  MLInhomRecord& r = Record();
  // The four lists are filled by position, so their order has to match the members of Levels.
  return {r.LayerConductivity, r.LayerThickness, r.AquitardConductivity, r.AquitardThickness};
}

void frmElemMLInhom::ColumnReadBack(std::span<const double> tops, std::span<const double> bottoms) {
  MLInhomRecord& r = Record();
  // The first bottom is the record's base elevation, matching StackColumn. A top of 12 over a
  // bottom of 10 stores base 10 and thickness 2.
  r.BaseElevation = bottoms[0];
  for (std::size_t j = 0; j < tops.size(); ++j) r.LayerThickness[j] = tops[j] - bottoms[j];
}

std::span<const char* const> frmElemMLInhom::AquitardControls() const {
  static constexpr const char* kControls[] = {"lblAquitard", "lblAqThick", "txtAqThick", "lblKv", "txtKv",
                                              "lblResistance", "txtResistance", "picUC0", "picUC1", "picUC2",
                                              "picUC3", "picGMDB1"};
  return kControls;
}

void frmElemMLInhom::ShowLevel() {
  const MLInhomRecord& r = Record();
  const auto i = static_cast<std::size_t>(CurrentLevel());
  // The base is the same on all levels but is refilled here as well, since a drag in the column
  // may have changed it.
  Show("txtBaseElev", vb::Format(r.BaseElevation, "0.0#"));
  ShowNumber("txtPoro", r.LayerPorosity[i]);
  ShowNumber("txtAqPoro", r.AquitardPorosity[i]);
  // The qualified name reaches the shared part; a plain call would call this method again without
  // end.
  LayeredInhomForm<PolygonNodeForm>::ShowLevel();
}

void frmElemMLInhom::Fill() {
  FillNodes();
  // The labels carry the model's units, so they are written on filling instead of being fixed in
  // the constructor.
  Show("lblCond", UnitsLabel("Conductivity ", kLengthPerTime) + ":");
  Show("lblThick", UnitsLabel("Thickness ", kLength) + ":");
  Show("lblKv", UnitsLabel("Vertical Conductivity ", kLengthPerTime) + ":");
  Show("lblAqThick", UnitsLabel("Aquitard Thickness ", kLength) + ":");
  FillLevels();
}

void frmElemMLInhom::FieldEdited(const std::string& name) {
  if (NodeEdited(name)) return;
  MLInhomRecord& r = Record();
  const auto i = static_cast<std::size_t>(CurrentLevel());
  if (name == "txtBaseElev") {
    // The base may lie below zero, so it is read as a plain number and not through PositiveOf.
    // Changing it shifts the whole stack and leaves the thicknesses and the resistance alone.
    r.BaseElevation = vb::Val(Text(name));
    UpdateLevelColumns();
  } else if (name == "txtCond") {
    r.LayerConductivity[i] = PositiveOf(name);
    // The columns are labelled with the conductivity, so they are redrawn although no elevation
    // changes.
    UpdateLevelColumns();
    RedrawMap(st_, "MLInhomCondChange");
  } else if (name == "txtThick") {
    r.LayerThickness[i] = PositiveOf(name);
    UpdateLevelColumns();
    // Layer thickness enters the resistance when the aquitard has zero thickness, so the box has
    // to follow here too.
    ShowResistance();
  } else if (name == "txtKv") {
    r.AquitardConductivity[i] = PositiveOf(name);
    // The vertical conductivity appears in no column, so only the resistance follows: at an
    // aquitard thickness of 2, going from 0.01 to 0.02 takes it from 200 to 100.
    ShowResistance();
  } else if (name == "txtAqThick") {
    r.AquitardThickness[i] = PositiveOf(name);
    UpdateLevelColumns();
    ShowResistance();
  } else if (name == "txtPoro") {
    r.LayerPorosity[i] = PositiveOf(name);
  } else if (name == "txtAqPoro") {
    r.AquitardPorosity[i] = PositiveOf(name);
  }
}

void frmElemMLInhom::FieldClicked(const std::string& name) {
  if (StepClicked(name)) return;
  static const struct {
    const char* picture;
    const char* box;
    int kind;
  } converters[] = {{"picUC0", "txtCond", kLengthPerTime},
                    {"picUC1", "txtThick", kLength},
                    {"picUC2", "txtKv", kLengthPerTime},
                    {"picUC3", "txtAqThick", kLength}};
  for (const auto& c : converters) {
    if (name == c.picture) return ConvertInBox(c.box, c.kind);
  }
  if (name == "picGMDB0" || name == "picGMDB1") {
    const std::optional<MediumChoice> medium = ChooseMedium();
    // Without a choice the boxes keep their text.
    if (!medium) return;
    if (name == "picGMDB0") {
      EnterText("txtCond", GeneralNumber(medium->horizontalK));
      EnterText("txtPoro", GeneralNumber(medium->porosity));
    } else {
      EnterText("txtKv", GeneralNumber(medium->verticalK));
      EnterText("txtAqPoro", GeneralNumber(medium->porosity));
    }
  }
}

AreaForm::Closing frmElemMLInhom::Checks() {
  const MLInhomRecord& r = Record();
  bool negative = false, porosity = false;
  const auto outside = [](double p) { return p < 0.0 || p > 1.0; };
  // Only the levels in use are tested, and the flags gather the findings so that several bad
  // levels still give one message of each sort. Porosities of exactly 0 and 1 pass. The warnings
  // do not hold the dialog open.
  for (int j = 0; j < LevelCount(); ++j) {
    const auto i = static_cast<std::size_t>(j);
    negative = negative || r.LayerConductivity[i] < 0.0 || r.AquitardConductivity[i] < 0.0;
    porosity = porosity || outside(r.LayerPorosity[i]) || outside(r.AquitardPorosity[i]);
  }
  if (negative) Tell("One or more layers in this inhomogeneity have a negative conductivity. Please repair");
  if (porosity)
    Tell("One or more layers in this inhomogeneity have an invalid (negative or >1) porosity. Please repair");
  return Closing::Closed;
}

// The cylindrical dialog.

frmElemMLCirInhom::frmElemMLCirInhom(WorkspaceAreaState& st)
    : LayeredInhomForm<AreaForm>(st, ElementType::MLCirInhom, "frmElemMLCirInhom", " Cylindrical Inhomogeneity") {
  Design("fraGeometry", "Geometry");
  Design("lblInfo0", "Xcenter");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Radius");
  for (int k = 0; k < 3; ++k) Design("txtInfo" + std::to_string(k));
  Design("fraProperties", "Properties");
  Design("lblAquifer", "Aquifer:");
  Design("txtLevel").enabled = false;
  Design("cmdPrevAquifer", "\u25b2");
  Design("cmdNextAquifer", "\u25bc");
  for (const char* name : {"lblCond", "txtCond", "lblThick", "txtThick", "lblKv", "txtKv", "lblAqThick",
                           "txtAqThick"})
    Design(name);
  Design("lblAquitard", "Aquitard:");
  Design("lblResistance", "Aquitard Resistance [T]:");
  Design("txtResistance").enabled = false;
  for (int k = 0; k < 2; ++k) Design("picUC" + std::to_string(k), "Units Calculator");
  for (int k = 0; k < 2; ++k) Design("picPMDB" + std::to_string(k), "Select from Porous Media Database");
  Design("fraHints", "Cylindrical Inhomogeneity Hints");
  Design("Label1",
         "Cylindrical Inhomogeneities should not intersect each other or other elements. They may, "
         "however, sit inside each other or within other inhomogeneites.");
}

void frmElemMLCirInhom::OpenExisting() { modElementRecords::AlignCylinderWithAquifer(st_, Index()); }

frmElemMLCirInhom::Levels frmElemMLCirInhom::Stack() {
  MLCirInhomRecord& r = Record();
  return {r.LayerConductivity, r.LayerThickness, r.AquitardConductivity, r.AquitardThickness};
}

std::string frmElemMLCirInhom::AquiferLevelName(int k) const {
  // The aquifer's layers are labelled in the same form as the cylinder's, so the conductivities
  // can be compared level by level.
  return ConductivityName(st_.model.Aquifer.LayerConductivity[static_cast<std::size_t>(k)]);
}

void frmElemMLCirInhom::ColumnReadBack(std::span<const double> tops, std::span<const double> bottoms) {
  MLCirInhomRecord& r = Record();
  // Only thicknesses are stored; unlike the polygonal dialog, no base elevation is taken from the
  // column.
  for (std::size_t j = 0; j < tops.size(); ++j) r.LayerThickness[j] = tops[j] - bottoms[j];
}

std::span<const char* const> frmElemMLCirInhom::AquitardControls() const {
  static constexpr const char* kControls[] = {"lblAquitard", "lblAqThick", "txtAqThick", "lblKv", "txtKv",
                                              "lblResistance", "txtResistance", "picUC0", "picUC1"};
  return kControls;
}

void frmElemMLCirInhom::Fill() {
  FillCircle(Record().Circle);
  Show("lblCond", UnitsLabel("Conductivity ", kLengthPerTime) + ":");
  Show("lblThick", UnitsLabel("Thickness ", kLength) + ":");
  Show("lblKv", UnitsLabel("Vertical Conductivity ", kLengthPerTime) + ":");
  Show("lblAqThick", UnitsLabel("Aquitard Thickness ", kLength) + ":");
  FillLevels();
}

void frmElemMLCirInhom::FieldEdited(const std::string& name) {
  // The centre and radius boxes are dealt with first; the rest belongs to the current level.
  if (CircleEdited(Record().Circle, name)) return;
  MLCirInhomRecord& r = Record();
  const auto i = static_cast<std::size_t>(CurrentLevel());
  if (name == "txtCond") {
    r.LayerConductivity[i] = PositiveOf(name);
    UpdateLevelColumns();
    RedrawMap(st_, "misc");
  } else if (name == "txtThick") {
    // Kept until the dialog next opens on the cylinder, which takes the aquifer's again.
    r.LayerThickness[i] = PositiveOf(name);
    UpdateLevelColumns();
    RedrawMap(st_, "misc");
    ShowResistance();
  } else if (name == "txtKv") {
    r.AquitardConductivity[i] = PositiveOf(name);
    // The resistance depends on this value, while the columns do not show it, so they are left as
    // they are.
    ShowResistance();
  }
  // The aquitard thickness is the aquifer's: its box stores nothing.
}

void frmElemMLCirInhom::FieldClicked(const std::string& name) {
  if (StepClicked(name)) return;
  if (name == "picUC0") return ConvertInBox("txtCond", kLengthPerTime);
  if (name == "picUC1") return ConvertInBox("txtKv", kLengthPerTime);
  if (name == "picPMDB0" || name == "picPMDB1") {
    if (const std::optional<MediumChoice> medium = ChooseMedium()) {
      // This dialog has no porosity boxes, so only a conductivity is taken from the chosen medium:
      // the horizontal one for the layer, the vertical one for the aquitard.
      if (name == "picPMDB0") {
        EnterText("txtCond", GeneralNumber(medium->horizontalK));
      } else {
        EnterText("txtKv", GeneralNumber(medium->verticalK));
      }
    }
  }
}

std::optional<double> frmElemMLCirInhom::SizeOf(const std::string& name) const {
  return CircleSize(st_.model.MLCirInhoms[Index()].Circle, name);
}

}  // namespace korvane
