/*
 * Holds the behaviour of the zone and variable inhomogeneity dialogs, apart from their widgets.
 * Opening a dialog runs Fill, which copies the element's record into the named controls; edits,
 * ticks and clicks then arrive by control name and are written straight to that record.
 * ControlPointForm adds the control-point editor shared by the two polygonal dialogs, reaching
 * points and values through virtual accessors. Its list selection is the index into both arrays,
 * so they must stay parallel.
 */
#include "editors/areas/zoneforms.h"

#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modControlPoints.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

constexpr int kPointDigitising = 4;
constexpr int kLengthPerTime = frmUnitsCalculator::UnitKind::LengthPerTime;

// List entries count from 1 while point indices count from 0: Numbered(3) gives " 1", " 2", " 3",
// and the entry at index 2 reads " 3".
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int k = 0; k < n; ++k) items.push_back(" " + std::to_string(k + 1));
  return items;
}

}  // namespace

ControlPointForm::ControlPointForm(WorkspaceAreaState& st, int typeId, std::string form,
                                   std::string caption, std::string pointBoxes)
    : PolygonNodeForm(st, typeId, std::move(form), std::move(caption),
                      NodeEditorNames{"lblInfo0", "lblInfo1", "lblInfo2", "txtInfo"}),
      pointBox_(std::move(pointBoxes)) {
  Design("cmbPointIDs");
  for (int k = 0; k < 3; ++k) Design(pointBox_ + std::to_string(k));
  Design("lblLeakPts0", "Point ID");
  Design("lblLeakPts1", "X");
  Design("lblLeakPts2", "Y");
  // Left without a caption here because its text depends on the dialog; the derived forms write it
  // when they fill.
  Design("lblLeakPts3");
  Design("cmdDigitize", "Digitize Points");
  Design("picUC2", "Units Calculator");
}

// Works on the element the dialog has open, unlike the three methods below, which take the
// element's index from the caller.
void ControlPointForm::NewPoint(double x, double y) {
  modControlPoints::NewPoint(st_, TypeId(), Index(), x, y);
}

void ControlPointForm::MovePoint(int index, int point, double x, double y) {
  modControlPoints::MovePoint(st_, TypeId(), index, point, x, y);
}

void ControlPointForm::GetNodeCoords(int index, int node, int point, double& x, double& y) const {
  modControlPoints::GetNodeCoords(st_, TypeId(), index, node, point, x, y);
}

void ControlPointForm::DeletePoint(int index, int point) {
  modControlPoints::DeletePoint(st_, TypeId(), index, point);
}

// Replacing the items also resets the selection: 0 if the first point is wanted and exists,
// otherwise -1. In the -1 case ShowPoint is not called, so the boxes are not refreshed.
void ControlPointForm::FillPoints(bool chooseFirst) {
  const int n = PointCount();
  SetItems("cmbPointIDs", Numbered(n), chooseFirst && n > 0 ? 0 : -1);
  if (chooseFirst && n > 0) ShowPoint(0);
}

// An index outside the point count, such as -1 for no selection, changes nothing. PointChosen
// comes last, so a derived form reacts once the boxes already show the point.
void ControlPointForm::ShowPoint(int k) {
  if (k < 0 || k >= PointCount()) return;
  const PointRecord& p = Points()[static_cast<std::size_t>(k)];
  ShowNumber(pointBox_ + "0", p.x);
  ShowNumber(pointBox_ + "1", p.y);
  ShowNumber(pointBox_ + "2", Values()[static_cast<std::size_t>(k)]);
  PointChosen(k);
}

void ControlPointForm::FieldSelected(const std::string& name, int item) {
  if (name == "cmbPointIDs") {
    ShowPoint(item);
  } else {
    PolygonNodeForm::FieldSelected(name, item);
  }
}

// Returns whether `name` is one of the three point boxes, not whether a value was stored. It is
// therefore also true when no point is selected, which stops the caller from trying the name
// elsewhere. With the stem "txtLeakInfo", the name "txtLeakInfo2" gives j = 2 and writes the
// selected point's value, while 0 and 1 write its x and y.
bool ControlPointForm::PointEdited(const std::string& name) {
  int j = -1;
  for (int k = 0; k < 3; ++k)
    if (name == pointBox_ + std::to_string(k)) j = k;
  if (j < 0) return false;
  const int k = Control("cmbPointIDs").selected;
  if (k < 0) {
    Tell("Must select Point first");
    return true;
  }
  // An entry with no point behind it is ignored, which keeps the index below within the point
  // count.
  if (k >= PointCount()) return true;
  const auto at = static_cast<std::size_t>(k);
  if (j == 2) {
    Values()[at] = PositiveOf(name);
    return true;
  }
  // A typed coordinate is checked against the model and view, not rounded.
  double& coordinate = j == 0 ? Points()[at].x : Points()[at].y;
  coordinate = CoordinateOf(name, j == 0 ? 1 : 0, false);
  // Only a moved point reaches this redraw; a changed value has returned above.
  RedrawMap(st_, "misc");
  return true;
}

// Points digitised on the map arrive through NewPoint, and the list picks them up when the dialog
// is activated again. The draw type is set before the screen mode, so the element type is already
// in place when digitising begins.
void ControlPointForm::Digitize() {
  HideForDigitising();
  if (st_.windows.graphicsWindow != nullptr) {
    st_.windows.graphicsWindow->SetDrawType(TypeId());
    st_.windows.graphicsWindow->SetScreenmode(kPointDigitising);
  }
}

frmElemAreaSink::frmElemAreaSink(WorkspaceAreaState& st)
    : ControlPointForm(st, ElementType::AreaSink, "frmElemAreaSink", " Recharge/Leakage Zone",
                       "txtLeakInfo") {
  Design("fraProperties", "Properties");
  Design("chkLeak");
  Design("txtAreaSinkLeak");
  Design("optRecharge0", "Leakage");
  Design("optRecharge1", "Recharge");
  Design("picRecharge0");
  Design("picRecharge1");
  Design("picPelvane", "Set Calibration Range");
  Design("picUC1", "Units Calculator");
  Design("fraControlPts", "Non-Uniform Control Points (e.g. Rainfall Gauges)");
  Design("FraHint", "Recharge/Leakage Zone Hints");
  Design("lblHint", "These zones may intersect any other elements without nodes at the intersections. ");
}

// Must run before Fill, which clears NewZoneIsLeakage; in the other order the request for a
// leakage zone would be lost.
void frmElemAreaSink::SetDefaults() {
  modElementRecords::SetNewElementValues(st_, TypeId(), Index(), NewZoneIsLeakage);
}

void frmElemAreaSink::Fill() {
  NewZoneIsLeakage = false;  // consumed by every opening
  const AreaSinkRecord& r = Record();
  FillNodes();
  // Choosing the first point also runs PointChosen, so opening a zone that has control points
  // picks its first one on the map.
  FillPoints(true);
  ShowNumber("txtAreaSinkLeak", r.Rate);
  ShowCheck("chkLeak", r.IsUniform);
  ShowCalibrated("txtAreaSinkLeak", r.HasCalibRange);
  UpdateRechargeCaptions();
  UpdateUniformControls();
}

// Picks the chosen point on the map if there is a map window. The `found` result is not used, and
// the redraw is requested either way.
void frmElemAreaSink::PointChosen(int k) {
  if (st_.windows.graphicsWindow != nullptr) {
    bool found = false;
    st_.windows.graphicsWindow->Pick(ElementType::AreaSink, Index(), -1, k, false, found);
  }
  RedrawMap(st_, "cmbpointIDs_Click");
}

// Derives everything that depends on the zone's kind from IsRecharge, so the options, captions and
// pictures cannot disagree. For a recharge zone chkLeak reads "Uniform Recharge ", then the units
// and a colon, and picRecharge1 is the picture shown.
void frmElemAreaSink::UpdateRechargeCaptions() {
  const bool recharge = Record().IsRecharge;
  const std::string units = frmUnitsCalculator::UnitsCaption(st_, kLengthPerTime, true);
  ShowCheck("optRecharge1", recharge);
  ShowCheck("optRecharge0", !recharge);
  Show("chkLeak", std::string(recharge ? "Uniform Recharge " : "Uniform Leakage ") + units + ":");
  Show("lblLeakPts3", std::string(recharge ? "Recharge " : "Leakage ") + units);
  SetVisible("picRecharge1", recharge);
  SetVisible("picRecharge0", !recharge);
}

// A zone has either one uniform rate or values at control points, so exactly one of the two
// editors is usable. The box names repeat the stem given to the constructor and must change with
// it. Calculator and range buttons are hidden rather than disabled.
void frmElemAreaSink::UpdateUniformControls() {
  const bool uniform = Record().IsUniform;
  for (const char* name : {"fraControlPts", "txtLeakInfo0", "txtLeakInfo1", "txtLeakInfo2",
                           "lblLeakPts0", "lblLeakPts1", "lblLeakPts2", "lblLeakPts3",
                           "cmdDigitize", "cmbPointIDs"})
    SetEnabled(name, !uniform);
  SetVisible("picUC2", !uniform);
  SetEnabled("txtAreaSinkLeak", uniform);
  SetVisible("picUC1", uniform);
  SetVisible("picPelvane", uniform);
}

void frmElemAreaSink::FieldEdited(const std::string& name) {
  // Each helper returns true when the box was its own, and the || stops at the first that does, so
  // an edit is handled once.
  if (NodeEdited(name) || PointEdited(name)) return;
  // The rate is kept as a magnitude; IsRecharge carries its direction, so switching the kind
  // leaves the number alone.
  if (name == "txtAreaSinkLeak") Record().Rate = PositiveOf(name);
}

void frmElemAreaSink::FieldChecked(const std::string& name, bool on) {
  if (name == "chkLeak") {
    Record().IsUniform = on;
    UpdateUniformControls();
    RedrawMap(st_, "misc");
  } else if (name == "optRecharge0" || name == "optRecharge1") {
    // The name alone decides here and `on` is not read: optRecharge1 sets IsRecharge to true,
    // optRecharge0 to false.
    Record().IsRecharge = name == "optRecharge1";
    UpdateRechargeCaptions();
  }
}

void frmElemAreaSink::FieldClicked(const std::string& name) {
  if (name == "picUC1") {
    ConvertInBox("txtAreaSinkLeak", kLengthPerTime);
  } else if (name == "picUC2") {
    // Converts the value box of the selected control point, where picUC1 converts the uniform
    // rate.
    ConvertInBox("txtLeakInfo2", kLengthPerTime);
  } else if (name == "picPelvane") {
    EditRange("txtAreaSinkLeak");
  } else if (name == "cmdDigitize") {
    Digitize();
  }
}

frmElemSmoothInhom::frmElemSmoothInhom(WorkspaceAreaState& st)
    : ControlPointForm(st, ElementType::SmoothInhom, "frmElemSmoothInhom",
                       " Variable Conductivity Inhomogeneity", "txtCondInfo") {
  Design("lblName", "Name:");
  Design("fraControlPts", "Non-Uniform Control Points (e.g. Boreholes)");
  Design("FraHint", "Variable Inhomogeneity Hints");
  Design("lblHint", "");
}

void frmElemSmoothInhom::Fill() {
  Show("lblInfo0", "Node ID");
  Show("lblLeakPts3", "Cond. [L/T]");
  FillNodes();
  // No point is chosen on opening, so typing in a point box before picking one brings the "Must
  // select Point first" message.
  FillPoints(false);
}

// The selection has to be read before FillPoints resets it to -1. With index 2 chosen among three
// points and two more digitised, the list grows to five entries and index 2 is selected again. An
// index no longer below the count is dropped.
void frmElemSmoothInhom::Activated() {
  const int chosen = Control("cmbPointIDs").selected;
  FillPoints(false);
  if (chosen >= 0 && chosen < PointCount()) Select("cmbPointIDs", chosen);
}

void frmElemSmoothInhom::FieldEdited(const std::string& name) {
  // PointEdited's result can be ignored, as no other box is left to try.
  if (!NodeEdited(name)) PointEdited(name);
}

void frmElemSmoothInhom::FieldClicked(const std::string& name) {
  if (name == "picUC2") {
    ConvertInBox("txtCondInfo2", kLengthPerTime);
  } else if (name == "cmdDigitize") {
    Digitize();
  }
}

frmElemCirASink::frmElemCirASink(WorkspaceAreaState& st)
    : AreaForm(st, ElementType::CirAreaSink, "frmElemCirASink", " Circular Recharge Zone") {
  Design("fraProp", "Properties");
  Design("optRecharge0", "Leakage Zone");
  Design("optRecharge1", "Recharge Zone");
  Design("lblLeak");
  Design("txtAreaSinkLeak");
  Design("picUC1", "Units Calculator");
  Design("picPelvane", "Set Calibration Range");
  Design("picRecharge0");
  Design("picRecharge1");
  Design("chkTransient", "Transient");
  Design("picSchedule", "Set Recharge Schedule");
  Design("fraGeometry", "Geometry");
  Design("lblInfo0", "Xcenter");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Radius");
  for (int k = 0; k < 3; ++k) Design("txtInfo" + std::to_string(k));
  Design("FraHint", "Recharge/Leakage Zone Hints");
  Design("lblHint", "These zones may intersect any other elements.");
}

void frmElemCirASink::Fill() {
  const CircleElementRecord& r = Record();
  ShowCalibrated("txtAreaSinkLeak", r.HasCalibRange);
  ShowNumber("txtAreaSinkLeak", r.Rate);
  FillCircle(r.Circle);
  UpdateRechargeCaptions();
}

// Called on filling and after each change of kind, so the options, the rate label and the picture
// follow the record. A leakage zone shows picRecharge0 and a label starting with "Leakage ".
void frmElemCirASink::UpdateRechargeCaptions() {
  const bool recharge = Record().IsRecharge;
  ShowCheck("optRecharge1", recharge);
  ShowCheck("optRecharge0", !recharge);
  Show("lblLeak", UnitsLabel(recharge ? "Recharge " : "Leakage ",
                             frmUnitsCalculator::UnitKind::LengthPerTime) +
                      ":");
  SetVisible("picRecharge1", recharge);
  SetVisible("picRecharge0", !recharge);
}

void frmElemCirASink::FieldEdited(const std::string& name) {
  if (name == "txtAreaSinkLeak") {
    Record().Rate = PositiveOf(name);
  } else {
    // Any box other than the rate is passed on by name as a possible part of the circle.
    CircleEdited(Record().Circle, name);
  }
}

void frmElemCirASink::FieldChecked(const std::string& name, bool /*on*/) {
  // The transient box has no effect: the zone has no schedule.
  if (name == "optRecharge0" || name == "optRecharge1") {
    Record().IsRecharge = name == "optRecharge1";
    UpdateRechargeCaptions();
  } else if (name == "chkTransient") {
    ShowCheck(name, false);
  }
}

void frmElemCirASink::FieldClicked(const std::string& name) {
  if (name == "picUC1") {
    ConvertInBox("txtAreaSinkLeak", frmUnitsCalculator::UnitKind::LengthPerTime);
  } else if (name == "picPelvane") {
    EditRange("txtAreaSinkLeak");
  }
}

std::optional<double> frmElemCirASink::SizeOf(const std::string& name) const {
  // Reads the model directly because Record() is not const and this method is.
  return CircleSize(st_.model.CirAreaSinks[Index()].Circle, name);
}

}  // namespace korvane
