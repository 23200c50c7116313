#include "editors/areas/zoneforms.h"

#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"

namespace korvane {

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
  return CircleSize(st_.model.CirAreaSinks[Index()].Circle, name);
}

}  // namespace korvane
