/*
 * Lays out four property dialogs and moves values between their boxes and one record of the model
 * store. The constructors name the controls, OnLoad copies the record into them, and the base
 * class passes on to FieldChanged and FieldClicked whatever its common handlers do not take. Edits
 * go straight into the record, which is looked up through Index() at each use, so the index has to
 * be set before the dialog loads. Writing a box raises its change event, and converted or imported
 * numbers reach the record that way. Closing ends in CloseSteps.
 */
#include "editors/lines/boundaryforms.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/frmAssignRangeInterface.h"
#include "editors/frmGMDatabaseInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/modEditElementsExtents.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using namespace frmUnitsCalculator::UnitKind;

constexpr const char* kUnitsTip = "Units Calculator";

}  // namespace

// No-flow boundary.

frmElemNoFlow::frmElemNoFlow(WorkspaceAreaState& st)
    : ElementForm(st, ElementType::NoFlow, " No-flow Boundary") {
  DesignNodeListFrame(
      "No-flow Boundary Hints",
      "No-flow boundaries may be used to represent the impermeable boundaries of the domain (e.g., "
      "a mountain range) or really low conductivity barriers (e.g., cutoff walls). They may "
      "intersect other elements as long as nodes are shared.");
}

// Points into the store itself, not at a copy, so coordinates typed in the base class land
// directly in this boundary's line.
PolylineRecord* frmElemNoFlow::Nodes() { return &st_.model.NoFlowBoundaries[Index()].Line; }

void frmElemNoFlow::OnLoad() {
  // Starting values have to be in the record before the fills below, or the boxes of a new element
  // would show what the record held earlier.
  if (!st_.model.EditingExistingElement) InitNewRecord();
  FillNodeList();
  FillNameAndFlags();
}

// Discharge-specified boundary.

frmElemQnorm::frmElemQnorm(WorkspaceAreaState& st)
    : ElementForm(st, ElementType::Qnorm, " Normal Discharge-Specified") {
  DesignNodeListFrame(
      "Normal Discharge Element Hints",
      "Discharge-Specified elements may be used as artificial uni-directional no-flow boundaries "
      "or flux specified boundaries. They may intersect other elements as long as nodes are "
      "shared.");
  DesignCaption("fraProp", "Properties");
  Design("txtQnorm");
  Design("lblQNorm");
  Design("picUC").tip = kUnitsTip;
}

PolylineRecord* frmElemQnorm::Nodes() { return &st_.model.NormalFluxBoundaries[Index()].Line; }

void frmElemQnorm::OnLoad() {
  QnormRecord& r = st_.model.NormalFluxBoundaries[Index()];
  if (!st_.model.EditingExistingElement) {
    InitNewRecord();
    // Set after the common starting values and for a new element only; an existing boundary keeps
    // its discharge.
    r.NormalDischarge = 0.0;
  }
  FillNodeList();
  SetText("txtName", r.Name);
  SetText("txtQnorm", NumToText(r.NormalDischarge));
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
  SetCaption("lblQNorm", UnitsLabel("Normal Discharge ", AreaPerTime));
}

void frmElemQnorm::FieldChanged(const std::string& name) {
  // The number is stored with its sign, so there is no TextBoxToPositive step here as there is for
  // the thin inhomogeneity's boxes.
  if (name == "txtQnorm")
    st_.model.NormalFluxBoundaries[Index()].NormalDischarge = modCreateInput::TextToNum(Text(name));
}

void frmElemQnorm::FieldClicked(const std::string& name) {
  if (name == "picUC") ConvertInBox("txtQnorm", AreaPerTime);
}

// Thin inhomogeneity.

frmElemThinInhom::frmElemThinInhom(WorkspaceAreaState& st)
    : ElementForm(st, ElementType::ThinInhom, " Thin Inhomogeneity") {
  DesignNodeListFrame(
      "Thin Inhomogeneity Hints",
      "Thin Inhomogeneity elements may be used to model fractures, drains, or barriers in the "
      "subsurface. They may intersect other elements as long as nodes are shared.");
  DesignCaption("fraProp", "Properties");
  Design("txtCond");
  Design("lblCond");
  Design("txtThick");
  Design("lblThick");
  Design("picUC0").tip = kUnitsTip;
  Design("picUC1").tip = kUnitsTip;
  Design("picGMDB").tip = "Access Porous Media Database";
  Design("picPelvane").tip = "Set Calibration Range";
}

PolylineRecord* frmElemThinInhom::Nodes() { return &st_.model.ThinInhoms[Index()].Line; }

// Colours the conductivity box only; the record's HasCalibRange flag is read by the callers and
// not changed here.
void frmElemThinInhom::ShowRangeColour(bool hasRange) {
  SetBack("txtCond", hasRange ? std::optional<Colour>(st_.colours.CalibrationRangeColour) : std::nullopt);
}

void frmElemThinInhom::OnLoad() {
  ThinInhomRecord& r = st_.model.ThinInhoms[Index()];
  if (!st_.model.EditingExistingElement) InitNewRecord();
  FillNodeList();
  SetText("txtName", r.Name);
  SetText("txtCond", NumToText(r.Conductivity));
  SetText("txtThick", NumToText(r.Thickness));
  ShowRangeColour(r.HasCalibRange);
  SetValue("chkLabel", modCommonFunctions::IsTrue(r.Label));
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetCaption("lblCond", UnitsLabel("Conductivity ", LengthPerTime));
  SetCaption("lblThick", UnitsLabel("Thickness ", Length));
}

void frmElemThinInhom::FieldChanged(const std::string& name) {
  ThinInhomRecord& r = st_.model.ThinInhoms[Index()];
  if (name == "txtCond") {
    Box box = TextBoxOf(name);
    r.Conductivity = modCommonFunctions::TextBoxToPositive(box);
  } else if (name == "txtThick") {
    Box box = TextBoxOf(name);
    r.Thickness = modCommonFunctions::TextBoxToPositive(box);
  }
}

void frmElemThinInhom::FieldClicked(const std::string& name) {
  ThinInhomRecord& r = st_.model.ThinInhoms[Index()];
  if (name == "picUC0") {
    ConvertInBox("txtCond", LengthPerTime);
  } else if (name == "picUC1") {
    ConvertInBox("txtThick", Length);
  } else if (name == "picGMDB") {
    // The present conductivity is the starting value for the database window and also the
    // fallback: with no window, k equals r.Conductivity and the box is rewritten with the same
    // number. Nothing is assigned to the record here, because SetText brings the value back
    // through FieldChanged.
    frmGMDatabaseInterface* media = st_.windows.mediaDatabase;
    const double k = media != nullptr
                         ? media->ImportFromGMDB(r.Conductivity, frmGMDatabaseInterface::Conductivity)
                         : r.Conductivity;
    SetText("txtCond", NumToText(k));
  } else if (name == "picPelvane") {
    // The colour follows the answer of EnableRange for this type and index. With no range dialog
    // it follows the flag already in the record, so the box keeps matching it.
    frmAssignRangeInterface* range = st_.windows.rangeDialog;
    const bool ok = range != nullptr ? range->EnableRange(TypeId(), Index()) : r.HasCalibRange;
    ShowRangeColour(ok);
  }
}

// Gives at most one warning, the thickness first: with thickness 0 and a conductivity of 10 in
// both the element and the aquifer, only the thickness message appears. Both tests are exact
// comparisons, so 10.001 against 10 gives no message. Neither warning keeps the dialog open, and
// CloseSteps runs in every case.
void frmElemThinInhom::OnQueryUnload() {
  const ThinInhomRecord& r = st_.model.ThinInhoms[Index()];
  const int warning = platform::mb::OKOnly + platform::mb::Exclamation;
  if (r.Thickness == 0.0) {
    MsgBox(st_, "Zero Thickness Entered. Please Modify Later.", warning);
  } else if (r.Conductivity == st_.model.Aquifer.Conductivity) {
    MsgBox(st_, "Inhomogeneity has same conductivity as aquifer", warning);
  }
  CloseSteps();
}

// Headwater.

frmElemHeadwater::frmElemHeadwater(WorkspaceAreaState& st)
    : ElementForm(st, ElementType::Headwater, " Headwaters") {
  // Built by hand because a headwater is a single point without a node list. Nodes() stays null
  // for it, so the base class does not treat txtInfo0 and txtInfo1 as node coordinates and hands
  // them to FieldChanged.
  Design("Frame1");
  DesignCaption("lblInfo0", "X   ");
  DesignCaption("lblInfo1", "Y ");
  Design("lblInfo2");
  Design("txtInfo0");
  Design("txtInfo1");
  Design("txtInfo2");
  Design("picUC").tip = kUnitsTip;
  DesignCaption("fraHints", "Headwater Hints");
  DesignCaption("Label1",
                "Headwaters contribute to base flow (surface water flow) in rivers. They represent "
                "contributions of runoff and stream flow not included in the groundwater model");
  DesignCaption("cmdOK", "OK");
}

void frmElemHeadwater::OnLoad() {
  HeadwaterRecord& r = st_.model.Headwaters[Index()];
  // Only the inflow is reset for a new headwater. X and Y are shown as the record already holds
  // them, so they must be set before the dialog loads.
  if (!st_.model.EditingExistingElement) r.Inflow = 0.0;
  SetText("txtInfo0", NumToText(r.X));
  SetText("txtInfo1", NumToText(r.Y));
  SetText("txtInfo2", NumToText(r.Inflow));
  SetCaption("lblInfo2", UnitsLabel("Q ", VolumePerTime));
}

void frmElemHeadwater::FieldChanged(const std::string& name) {
  HeadwaterRecord& r = st_.model.Headwaters[Index()];
  Box box = TextBoxOf(name);
  if (name == "txtInfo0" || name == "txtInfo1") {
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    // The same test picks the field to write and the axis code, 1 for x and 0 for y, as in the
    // base class's CoordinateTyped; the two must stay in step.
    const bool x = name == "txtInfo0";
    (x ? r.X : r.Y) = modCommonFunctions::TextBoxToCoordinate(st_, box, x ? 1 : 0, extent);
  } else if (name == "txtInfo2") {
    r.Inflow = modCommonFunctions::TextBoxToPositive(box);
  } else {
    // Leaves before the redraw, since another control's change has not altered the record.
    return;
  }
  RedrawMap(st_, "misc");
}

void frmElemHeadwater::FieldClicked(const std::string& name) {
  if (name == "picUC") ConvertInBox("txtInfo2", VolumePerTime);
}

}  // namespace korvane
