/*
 * Links the boxes of two dialogs to circle records of the model. The constructors set up the
 * controls, Fill() shows the record, and the field handlers store an accepted entry in the record
 * at once, mostly followed by a map redraw, so closing has nothing left to save. The record is
 * looked up through Index() on each call rather than held. The pilot point dialog can also fill
 * the model with a whole array of points, using the same current record for each new one.
 */
#include "editors/areas/pointforms.h"

#include <cmath>

#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr int kLengthPerTime = frmUnitsCalculator::UnitKind::LengthPerTime;
constexpr int kKernels = 4;

// The digit is the value stored in the record's Kernel, so the order of the captions in the
// constructor fixes the meaning of saved kernels.
std::string OptionName(int k) { return "optRBFType" + std::to_string(k); }

}  // namespace

frmElemPilotPoint::frmElemPilotPoint(WorkspaceAreaState& st)
    : AreaForm(st, ElementType::PilotPoint, "frmElemPilotPoint", " Pilot Point") {
  // The default draws from random_, which is not seeded here, so each new form starts the same
  // sequence. Another function may be put in its place before the array is created.
  uniform = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
  Design("fraProperties", "Properties");
  Design("lblCond");
  Design("txtCond");
  Design("picGMDB", "Access Porous Media Database");
  Design("picUC", "Units Calculator");
  Design("picPelvane", "Calibration Range");
  Design("fraGeometry", "Geometry");
  Design("lblInfo0", "X");
  Design("lblInfo1", "Y");
  Design("lblInfo2", "Radius");
  for (int k = 0; k < 3; ++k) Design("txtInfo" + std::to_string(k));
  Design("fraHints", "Pilot Point Hints");
  Design("lblHint",
         "Pilot points are used for continuously variable hydraulic conductivity. They may be "
         "used in conjunction with some (but not all) elements - see the manual for details.");
}

void frmElemPilotPoint::Fill() {
  const CircleElementRecord& r = Record();
  Show("lblCond", UnitsLabel("Conductivity ", kLengthPerTime));
  ShowNumber("txtCond", r.Conductivity);
  ShowCalibrated("txtCond", r.HasCalibRange);
  ShowNumber("txtInfo0", r.Point.x);
  ShowNumber("txtInfo1", r.Point.y);
  ShowNumber("txtInfo2", r.Radius);
}

// The three geometry boxes share one reason without their digit; rfind at position 0 is a test for
// the prefix.
std::string frmElemPilotPoint::RedrawReason(const std::string& name) const {
  if (name == "txtCond") return "pilot point txtCond";
  if (name.rfind("txtInfo", 0) == 0) return "PilotPoint txtInfo";
  return "pilot point " + name;
}

void frmElemPilotPoint::FieldEdited(const std::string& name) {
  CircleElementRecord& r = Record();
  if (name == "txtCond") {
    r.Conductivity = PositiveOf(name);
  } else if (name == "txtInfo0") {
    // The axis argument is 1 for x and 0 for y, the reverse of the digits in the box names.
    r.Point.x = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    r.Point.y = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    r.Radius = SizeEntry(name);
  } else {
    return;
  }
  RedrawMap(st_, RedrawReason(name));
}

void frmElemPilotPoint::FieldClicked(const std::string& name) {
  ConductivityButton(name, "txtCond");
}

std::optional<double> frmElemPilotPoint::SizeOf(const std::string& name) const {
  if (name != "txtInfo2") return std::nullopt;
  // Read from the list directly because Record() is not const and cannot be called here.
  return st_.model.PilotPoints[Index()].Radius;
}

void frmElemPilotPoint::CreatePilotPointArray() {
  // Seven cells of 14.2857 each; the points sit at the cell centres, from 7.1429 to 92.8571.
  const double spacing = 100.0 / 7.0;
  int n = 0;
  double maximum = 0.0;
  double minimum = 1e9;
  // Seven columns of seven points, from half a spacing in.
  for (int i = 0; i < 7; ++i) {
    const double x = spacing / 2.0 + i * spacing;
    for (int j = 0; j < 7; ++j) {
      const double y = spacing / 2.0 + j * spacing;
      ++n;
      // A failed creation ends the run at once: points already made stay, and the message, redraw
      // and tree update below are not reached.
      if (CreateElem() < 0) return;
      // Fetched after CreateElem() on each pass, since the writes below must reach the element
      // just made.
      CircleElementRecord& r = Record();
      r.Name = "PP #" + std::to_string(n);
      // The exponent runs evenly from -1 to just below 2, so each decade is equally likely: a draw
      // of 0 gives 0.0001, 0.5 gives 0.0031623.
      const double k = std::pow(10.0, 3.0 * uniform() - 1.0) * 0.001;
      // Going through text rounds to five decimals, 0.0031623 to 0.00316; the extremes below are
      // taken from the rounded values.
      r.Conductivity = vb::Val(vb::Format(k, "#.#####"));
      r.Point = {x, y};
      r.Radius = 0.05;
      r.Disabled = false;
      r.HasCalibRange = false;
      r.Label = true;
      if (r.Conductivity < minimum) minimum = r.Conductivity;
      if (r.Conductivity > maximum) maximum = r.Conductivity;
    }
  }
  Tell("Maximum K: " + GeneralNumber(maximum) + "\r\nMinimum K: " + GeneralNumber(minimum));
  RedrawMap(st_, "CreatePilotPointArray");
  UpdateObjectTree(st_, ElementType::PilotPoint);
}

frmElemDevInhom::frmElemDevInhom(WorkspaceAreaState& st)
    : AreaForm(st, ElementType::RBFInhom, "frmElemDevInhom", " RBF Inhomogeneity") {
  Design("lblName", "Name:");
  Design("lblCond", "Max Conductivity [L/T]:");
  Design("txtCond");
  Design("picUC", "Units Calculator");
  Design("fraForm", "Functional Form of lnK'");
  const char* kernels[kKernels] = {"Linear", "Exponential", "Gaussian", "Other"};
  for (int k = 0; k < kKernels; ++k) Design(OptionName(k), kernels[k]);
  Design("lblCoeff", "Coefficient");
  Design("txtCoeff");
  Design("fraGeometry", "Geometry");
  Design("lblInfo0", "Xcenter");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Radius of 1/2 lnK' [L]");
  for (int k = 0; k < 3; ++k) Design("txtInfo" + std::to_string(k));
  Design("fraHints", "RBF Inhomogeneity Hints");
  Design("lblHint", "TEMPORARY STUB");
}

// Sets all four options on each call, so exactly one is on for a kernel of 0 to 3 and none for
// another value.
void frmElemDevInhom::ShowKernel(int kernel) {
  for (int k = 0; k < kKernels; ++k) ShowCheck(OptionName(k), k == kernel);
}

void frmElemDevInhom::Fill() {
  const CircleElementRecord& r = Record();
  Show("lblCond", UnitsLabel("Conductivity ", kLengthPerTime));
  ShowNumber("txtCond", r.MaxConductivity);
  // Unlike in the pilot point dialog, the range is marked only while an existing element is
  // edited.
  ShowCalibrated("txtCond", st_.model.EditingExistingElement && r.HasCalibRange);
  ShowKernel(r.Kernel);
  ShowNumber("txtCoeff", r.Coefficient);
  ShowNumber("txtInfo0", r.Circle.x);
  ShowNumber("txtInfo1", r.Circle.y);
  ShowNumber("txtInfo2", r.Circle.r);
}

void frmElemDevInhom::FieldEdited(const std::string& name) {
  CircleElementRecord& r = Record();
  // The coefficient is stored without a map redraw, hence the early return.
  if (name == "txtCoeff") {
    r.Coefficient = PositiveOf(name);
    return;
  }
  if (name == "txtCond") {
    r.MaxConductivity = PositiveOf(name);
  } else if (name == "txtInfo0") {
    r.Circle.x = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    r.Circle.y = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    r.Circle.r = SizeEntry(name);
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

void frmElemDevInhom::FieldChecked(const std::string& name, bool on) {
  for (int k = 0; k < kKernels; ++k) {
    // Only the option switched on counts; the one going off is ignored, and ShowKernel() clears
    // the others.
    if (name == OptionName(k) && on) {
      Record().Kernel = k;
      ShowKernel(k);
    }
  }
}

void frmElemDevInhom::FieldClicked(const std::string& name) {
  if (name == "picUC") ConvertInBox("txtCond", kLengthPerTime);
}

std::optional<double> frmElemDevInhom::SizeOf(const std::string& name) const {
  if (name != "txtInfo2") return std::nullopt;
  return st_.model.RBFInhoms[Index()].Circle.r;
}

AreaForm::Closing frmElemDevInhom::Checks() {
  // An exact comparison that only warns; the dialog closes either way.
  if (Record().MaxConductivity == st_.model.Aquifer.Conductivity)
    Warn("RBF Inhomogeneity has same conductivity as aquifer");
  return Closing::Closed;
}

}  // namespace korvane
