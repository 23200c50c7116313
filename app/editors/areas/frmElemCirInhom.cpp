#include "editors/areas/frmElemCirInhom.h"

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/windowcalls.h"

namespace korvane {

namespace {

constexpr int kLengthPerTime = frmUnitsCalculator::UnitKind::LengthPerTime;
// The angle is shown with the one constant and stored with the other.
constexpr double kShownTurn = 6.2831853;
constexpr double kStoredTurn = 6.283185;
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
    Conductivity() = PositiveOf(name);
    RedrawMap(st_, "misc");
  } else if (name != "txtPoro") {
    GeometryEdited(name);
  }
}

void ShapeInhomForm::FieldClicked(const std::string& name) { ConductivityButton(name, "txtCond"); }

AreaForm::Closing ShapeInhomForm::Checks() {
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

void frmElemCirInhom::FillGeometry() {
  const CircleRecord& c = Record().Circle;
  ShowNumber("txtInfo0", c.x);
  ShowNumber("txtInfo1", c.y);
  ShowNumber("txtInfo2", c.r);
}

void frmElemCirInhom::GeometryEdited(const std::string& name) {
  CircleRecord& c = Record().Circle;
  if (name == "txtInfo0") {
    c.x = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    c.y = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    c.r = SizeEntry(name);
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

std::optional<double> frmElemCirInhom::SizeOf(const std::string& name) const {
  if (name != "txtInfo2") return std::nullopt;
  return st_.model.CirInhoms[Index()].Circle.r;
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

void frmElemEllInhom::FillGeometry() {
  const EllipseRecord& e = Record().Ellipse;
  ShowNumber("txtInfo0", e.xc);
  ShowNumber("txtInfo1", e.yc);
  ShowNumber("txtInfo2", e.a);
  ShowNumber("txtInfo3", e.b);
  ShowNumber("txtInfo4", modCommonFunctions::RoundToCoordFormat(st_, e.angle * 360.0 / kShownTurn));
}

void frmElemEllInhom::GeometryEdited(const std::string& name) {
  EllipseRecord& e = Record().Ellipse;
  if (name == "txtInfo0") {
    e.xc = CoordinateOf(name, 1);
  } else if (name == "txtInfo1") {
    e.yc = CoordinateOf(name, 0);
  } else if (name == "txtInfo2") {
    e.a = SizeEntry(name);
  } else if (name == "txtInfo3") {
    e.b = SizeEntry(name);
  } else if (name == "txtInfo4") {
    e.angle = modCommonFunctions::RoundToCoordFormat(
        st_, modCreateInput::TextToNum(Text(name)) / 360.0 * kStoredTurn);
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

void frmElemEllInhom::FieldClicked(const std::string& name) {
  if (name == "lblCond") {
    const EllipseRecord& e = Record().Ellipse;
    Tell(GeneralNumber(kEllipsePi * e.a * e.b));
    return;
  }
  ShapeInhomForm::FieldClicked(name);
}

std::optional<double> frmElemEllInhom::SizeOf(const std::string& name) const {
  const EllipseRecord& e = st_.model.EllInhoms[Index()].Ellipse;
  if (name == "txtInfo2") return e.a;
  if (name == "txtInfo3") return e.b;
  return std::nullopt;
}

}  // namespace korvane
