/*
 * Edits a circular or elliptical conductivity inhomogeneity directly in the model store.
 * ShapeInhomForm handles the conductivity, the porosity display and the closing check, and reaches
 * the record through the accessors and geometry methods that the two derived forms supply. An edit
 * arrives in FieldEdited, which stores a conductivity itself and passes other names, except the
 * porosity box, to the derived form's geometry rule.
 */
#include "editors/areas/frmElemCirInhom.h"

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

constexpr int kLengthPerTime = frmUnitsCalculator::UnitKind::LengthPerTime;
constexpr double kEllipsePi = 3.14159265359;

}  // namespace

ShapeInhomForm::ShapeInhomForm(WorkspaceAreaState& st, int typeId, std::string form,
                               std::string caption, const std::string& hintFrame,
                               const std::string& hint)
    : AreaForm(st, typeId, std::move(form), std::move(caption)) {
  Design("fraProperties", "Properties");
  Design("lblCond");
  Design("txtCond");
  Design("lblPoro", "Porosity [-]:");
  Design("txtPoro");
  Design("picGMDB", "Access Porous Media Database");
  Design("picUC", "Units Calculator");
  Design("picPelvane", "Calibration Range");
  Design("fraGeometry", "Geometry");
  Design("fraHints", hintFrame);
  Design("lblHint", hint);
}

void ShapeInhomForm::Fill() {
  Show("lblCond", UnitsLabel("Conductivity ", kLengthPerTime));
  ShowNumber("txtCond", Conductivity());
  ShowNumber("txtPoro", st_.model.Aquifer.Porosity);
  ShowCalibrated("txtCond", HasCalibRange());
  FillGeometry();
}

void ShapeInhomForm::FieldEdited(const std::string& name) {
  if (name == "txtCond") {
    // Conductivity() returns a reference into the record, so the assignment stores the value.
    // Typing -5 stores 5 and leaves 5 in the box.
    Conductivity() = PositiveOf(name);
    RedrawMap(st_, "misc");
  } else if (name != "txtPoro") {
    GeometryEdited(name);
  }
}

void ShapeInhomForm::FieldClicked(const std::string& name) { ConductivityButton(name, "txtCond"); }

AreaForm::Closing ShapeInhomForm::Checks() {
  // The comparison is exact, so a value that differs only in its last digit gives no warning. The
  // warning doesn't keep the dialog open.
  if (Conductivity() == st_.model.Aquifer.Conductivity)
    Warn("Inhomogeneity has same conductivity as aquifer");
  return Closing::Closed;
}

frmElemCirInhom::frmElemCirInhom(WorkspaceAreaState& st)
    : ShapeInhomForm(st, ElementType::CirInhom, "frmElemCirInhom", " Circular Inhomogeneity",
                     "Circular Inhomogeneity Hints",
                     "Circular Inhomogeneities should not intersect each other or other "
                     "elements. They may, however, sit inside each other or within other "
                     "inhomogeneites.") {
  Design("lblInfo0", "Xcenter");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Radius");
  Design("txtInfo0");
  Design("txtInfo1");
  Design("txtInfo2");
}

void frmElemCirInhom::FillGeometry() { FillCircle(Record().Circle); }

// The result is dropped because no other rule is left to try: a name that is no circle box changes
// nothing.
void frmElemCirInhom::GeometryEdited(const std::string& name) { CircleEdited(Record().Circle, name); }

// Record() isn't const, so this const method has to index the store itself.
std::optional<double> frmElemCirInhom::SizeOf(const std::string& name) const {
  return CircleSize(st_.model.CirInhoms[Index()].Circle, name);
}

frmElemEllInhom::frmElemEllInhom(WorkspaceAreaState& st)
    : ShapeInhomForm(st, ElementType::EllInhom, "frmElemEllInhom", " Elliptical Inhomogeneity",
                     "Elliptical Inhomogeneity Hints",
                     "Elliptical Inhomogeneities should not intersect each other or other "
                     "elements. They may, however, sit inside each other or within other "
                     "inhomogeneites.") {
  Design("lblInfo0", "Xcenter");
  Design("lblInfo1", "Ycenter");
  Design("lblInfo2", "Major axis");
  Design("lblInfo3", "Minor axis");
  Design("lblInfo4", "Angle (deg)");
  for (int k = 0; k < 5; ++k) Design("txtInfo" + std::to_string(k));
}

void frmElemEllInhom::FillGeometry() { FillEllipse(Record().Ellipse); }

void frmElemEllInhom::GeometryEdited(const std::string& name) { EllipseEdited(Record().Ellipse, name); }

void frmElemEllInhom::FieldClicked(const std::string& name) {
  // A click on the conductivity label tells the ellipse's area, pi times both semi-axes: 20 and 10
  // give 628.318530718.
  if (name == "lblCond") {
    const EllipseRecord& e = Record().Ellipse;
    Tell(GeneralNumber(kEllipsePi * e.a * e.b));
    return;
  }
  // The remaining clicks must go on to the base, or the units calculator, database and calibration
  // pictures would do nothing in this dialog.
  ShapeInhomForm::FieldClicked(name);
}

std::optional<double> frmElemEllInhom::SizeOf(const std::string& name) const {
  return EllipseSize(st_.model.EllInhoms[Index()].Ellipse, name);
}

}  // namespace korvane
