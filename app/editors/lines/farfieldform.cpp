/*
 * Works on one shared record, st.model.FarField, from two sides: the map, through the modFarField
 * functions that place, move, draw and pick the reference point and the flow handle, and the
 * dialog, whose handlers write to the same fields. An edit goes straight into the record and the
 * map is redrawn, so OK has nothing left to commit. Mode decides whether Gradient (0) or Discharge
 * (1) is the value in force, and the two Update methods bring the controls in line with the record
 * after a choice. FlowAngle is held in radians and shown in degrees.
 */
#include "editors/lines/farfieldform.h"

#include "editors/lines/aquiferforms.h"

#include <cmath>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputArrows.h"
#include "geometry/modGeometryPoint.h"
#include "model/frmElemInhomConductivity.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "workspace/frmUnitsCalculatorWindow.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;
using modCreateInput::TextToNum;
using namespace frmUnitsCalculator::UnitKind;

constexpr double kPi = 3.14159265359;
constexpr double kTwoPi = 6.28318530718;
constexpr int kFarFieldType = 101;
constexpr int kArrowStyle = 2;

// The conductivity at the reference point in the top layer.
double ReferenceConductivity(const ModelState& st) {
  const FarFieldSettings& f = st.model.FarField;
  return frmElemInhom::GetConductivity(st, f.RefX, f.RefY, 0);
}

}  // namespace

namespace modFarField {

// Only the value that belongs to the current Mode counts: with Mode 1 and Discharge 0 there is no
// flow, even if an old Gradient is still stored. The comparison is with exactly zero, so a
// negative or very small value is a flow.
bool FlowPresent(const FarFieldSettings& f) {
  return !((f.Mode == 1 && f.Discharge == 0.0) || (f.Mode == 0 && f.Gradient == 0.0));
}

void FlowHandle(const ModelState& st, double& x, double& y) {
  const FarFieldSettings& f = st.model.FarField;
  // The handle scales with the symbol size and not with the strength of the flow. With SymbolSize
  // 2 and FlowAngle 0 it lies 18 to the right of the reference point.
  const double s = 9.0 * st.view.SymbolSize;
  x = f.RefX + s * std::cos(f.FlowAngle);
  y = f.RefY + s * std::sin(f.FlowAngle);
}

void SetFFFar(ModelState& st) {
  FarFieldSettings& f = st.model.FarField;
  ExtentsRecord e;
  modEditElements::ModelExtent(st, e);
  // The larger side of the extent sets the distance. A model 100 wide and 40 high gives d = 600,
  // measured from the centre of the extent and not from its edge.
  const double d = 6.0 * std::max(e.east - e.west, e.north - e.south);
  // An extent without size, such as a single point, gives no distance to work with, so the point
  // goes to a fixed place.
  if (d <= 0.0) {
    f.RefX = 200.0;
    f.RefY = 50.0;
  } else if (FlowPresent(f)) {
    f.RefX = (e.west + e.east) / 2.0 + d * std::cos(f.FlowAngle);
    f.RefY = (e.south + e.north) / 2.0 + d * std::sin(f.FlowAngle);
  } else {
    // Without a flow FlowAngle has no meaning, so the point goes due east of the centre.
    f.RefX = (e.west + e.east) / 2.0 + d;
    f.RefY = (e.south + e.north) / 2.0;
  }
  // Without surface water that gives a head the stored head stays (the mean would be 0, which
  // may lie below the aquifer base).
  if (modEditElements::SpecifiedHeadsExist(st)) f.RefHead = modEditElements::AverageSpecifiedHead(st);
}

// Moves the map node that FFSelect reports, with the same numbering. Other node numbers change
// nothing, and the dialog's boxes are not refreshed from here.
void FFMoveNode(ModelState& st, int node, double x, double y) {
  FarFieldSettings& f = st.model.FarField;
  if (node == 0) {
    PointRecord p{f.RefX, f.RefY};
    modGeometry::MovePointNode(st, p, x, y);
    f.RefX = p.x;
    f.RefY = p.y;
  } else if (node == 1) {
    // The angle starts at 0, which is also the result when (x, y) falls exactly on the reference
    // point. The vertical case is handled apart because dy / dx would divide by zero.
    f.FlowAngle = 0.0;
    const double dx = x - f.RefX;
    const double dy = y - f.RefY;
    if (dx == 0.0) {
      if (dy > 0.0) f.FlowAngle = kPi / 2.0;
      if (dy < 0.0) f.FlowAngle = -kPi / 2.0;
    } else {
      f.FlowAngle = std::atan(dy / dx);
      // atan covers only the right half-plane, so a point to the left needs half a turn more, and
      // below the axis a full turn less, which keeps the angle between -pi and pi. For dx = -1, dy
      // = -1: atan gives pi/4, then 5pi/4, then -3pi/4.
      if (dx < 0.0) {
        f.FlowAngle += kPi;
        if (dy < 0.0) f.FlowAngle -= kTwoPi;
      }
    }
  }
}

void FFDraw(const ModelState& st) {
  const FarFieldSettings& f = st.model.FarField;
  const double s = st.view.SymbolSize;
  const Colour colour = st.colours.LabelColor;
  modGraphicsOutput::DrawLine(st, f.RefX + 2.0 * s, f.RefY, f.RefX - 2.0 * s, f.RefY, colour);
  modGraphicsOutput::DrawLine(st, f.RefX, f.RefY - 2.0 * s, f.RefX, f.RefY + 2.0 * s, colour);
  modGraphicsOutput::DrawCircle(st, f.RefX, f.RefY, s, colour);
  // The arrow ends where FlowHandle puts the handle, the same place that FFSelect tests, so what
  // is drawn and what can be picked stay together.
  if (FlowPresent(f)) {
    double hx = 0.0, hy = 0.0;
    FlowHandle(st, hx, hy);
    modGraphicsOutput::DrawArrow(st, f.RefX, f.RefY, hx, hy, kPi / 8.0, colour, kArrowStyle);
  }
}

void FFHighlight(const ModelState& st, double size, int node) {
  const FarFieldSettings& f = st.model.FarField;
  const Colour colour = st.colours.HighlightColor;
  modGraphicsOutput::DrawCircle(st, f.RefX, f.RefY, size, colour);
  // The picked node gets a second circle as large as the pick tolerance around the one that both
  // nodes have.
  if (node == 0) modGraphicsOutput::DrawCircle(st, f.RefX, f.RefY, st.view.PickTolerance, colour);
  if (!FlowPresent(f)) return;
  double hx = 0.0, hy = 0.0;
  FlowHandle(st, hx, hy);
  modGraphicsOutput::DrawCircle(st, hx, hy, size, colour);
  if (node == 1) modGraphicsOutput::DrawCircle(st, hx, hy, st.view.PickTolerance, colour);
}

bool FFSelect(const ModelState& st, bool snapOnly, double x, double y, double tolerance) {
  const FarFieldSettings& f = st.model.FarField;
  // With zero net extraction the reference point is not in use, so neither it nor the flow handle
  // can be picked.
  if (f.ReferenceMode != 0) return false;
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  bool found = false;
  // Distances and tolerance are compared in single precision, and a click at exactly the tolerance
  // is a miss.
  const auto distance = [](double ax, double ay, double bx, double by) {
    return std::hypot(static_cast<float>(ax - bx), static_cast<float>(ay - by));
  };
  // The reference point is tested before the handle and wins where both are in reach. A hit
  // returns true even without a map window; only the Pick call is left out.
  if (distance(x, y, f.RefX, f.RefY) < static_cast<float>(tolerance)) {
    if (map != nullptr) map->Pick(kFarFieldType, 0, 0, -1, snapOnly, found);
    return true;
  }
  if (!FlowPresent(f)) return false;
  double hx = 0.0, hy = 0.0;
  FlowHandle(st, hx, hy);
  if (distance(x, y, hx, hy) < static_cast<float>(tolerance)) {
    if (map != nullptr) map->Pick(kFarFieldType, 0, 1, -1, snapOnly, found);
    return true;
  }
  return false;
}

void ConvertUniformToGradient(ModelState& st) {
  FarFieldSettings& f = st.model.FarField;
  // The mode changes even when no gradient can be worked out; the Gradient stored earlier then
  // comes into force.
  f.Mode = 0;
  const double k = ReferenceConductivity(st);
  const double b = f.RefHead - st.model.Aquifer.BaseElevation;
  // Discharge is conductivity times thickness times gradient, here solved for the gradient.
  // Discharge 2 with k = 10 and b = 20 gives 2 / 200 = 0.01. A product of zero is skipped because
  // it cannot be divided by.
  if (k * b != 0.0) f.Gradient = f.Discharge / (k * b);
}

}  // namespace modFarField

// Declares the controls with their fixed texts; OnLoad fills in the values. The digit at the end
// of an option's name carries meaning: Clicked turns it into ReferenceMode or Mode, so these
// buttons cannot be renumbered freely.
frmElemFarField::frmElemFarField(WorkspaceAreaState& st) : FormLogic(" Far Field Conditions"), st_(st) {
  Design("frameFFCondition").text = "Condition";
  Design("optRefPt0").text = "Reference Point";
  Design("optRefPt1").text = "Zero Net Extraction";
  Design("Frame1");
  Design("lblRefPt").text = "Reference Point:";
  Design("lblRefPtInfo0").text = "X:";
  Design("lblRefPtInfo1").text = "Y:";
  Design("lblRefPtInfo2");
  for (const char* box : {"txtRefPt0", "txtRefPt1", "txtRefPt2"}) Design(box);
  Design("chkPlaceFar").text = "Far Away";
  Design("cmdPlaceFar").text = "Place Far Away (Default)";
  Design("cmdDigitizePt").text = "Digitize Point";
  Design("frameUnifFlow").text = "Regional Flow Trend";
  Design("optGradient0").text = "Gradient";
  Design("optGradient1").text = "Uniform Flow";
  Design("txtUnif0");
  Design("lblUnif0");
  Design("txtUnif1");
  Design("lblUnif1").text = "Angle [deg]:";
  Design("shpAngle");
  Design("lnAngle");
  Design("picUC").tip = "Units Calculator";
  Design("frameFrFldHints").text = "Far Field Hints";
  Design("lblHint").text =
      "If using a reference point, try to use it outside of the domain of interest. The reference point will "
      "have no effect in a well constructed, well-bounded model. Use the net extraction boundary condition only "
      "if head-specified elements (Lakes, rivers) exist in the model.";
  Design("cmdAdvanced").text = "Advanced";
  Design("cmdOK").text = "OK";
}

void frmElemFarField::OnLoad() {
  FarFieldSettings& f = st_.model.FarField;
  height_ = kCompactHeight;
  SetVisible("frameFrFldHints", false);
  digitize_ = false;
  SetText("txtRefPt0", NumToText(f.RefX));
  SetText("txtRefPt1", NumToText(f.RefY));
  // A far point depends on the present extent and flow angle, so merely opening the dialog can
  // move it and change its head.
  if (f.PlaceFar) SetFFFar();
  if (f.ReferenceMode == 1) {
    SetValue("optRefPt1", 1);
  } else {
    SetValue("optRefPt0", 1);
  }
  SetText("txtUnif1", NumToText(f.FlowAngle * 180.0 / kPi));
  UpdateFlowTrendControls();
  UpdateReferencePointControls();
  DrawAngleIndicator();
  modEditElements::SetStatusHint(st_, kFarFieldType, 2, false);
  SetCaption("lblRefPtInfo2", "Head " + frmUnitsCalculator::UnitsCaption(st_, Length, true));
}

void frmElemFarField::UpdateReferencePointControls() {
  FarFieldSettings& f = st_.model.FarField;
  // The coordinates and head can be typed only while a reference point is used and is not placed
  // far away. The two buttons below need only the first condition, since each of them sets
  // PlaceFar itself.
  const bool editable = f.ReferenceMode == 0 && !f.PlaceFar;
  for (const char* c : {"lblRefPt", "lblRefPtInfo0", "lblRefPtInfo1", "lblRefPtInfo2", "txtRefPt0", "txtRefPt1",
                        "txtRefPt2"})
    SetEnabled(c, editable);
  SetEnabled("cmdDigitizePt", f.ReferenceMode == 0);
  SetEnabled("cmdPlaceFar", f.ReferenceMode == 0);
  if (f.PlaceFar) {
    // The position is worked out anew on each refresh, while the boxes show words in place of the
    // numbers stored in the record.
    SetFFFar();
    filling_ = true;
    SetText("txtRefPt0", "far");
    SetText("txtRefPt1", "far");
    SetText("txtRefPt2", "average");
    filling_ = false;
    if (Value("chkPlaceFar") != 1) SetValue("chkPlaceFar", 1);
  } else {
    SetText("txtRefPt0", NumToText(f.RefX));
    SetText("txtRefPt1", NumToText(f.RefY));
    SetText("txtRefPt2", NumToText(f.RefHead));
    if (Value("chkPlaceFar") != 0) SetValue("chkPlaceFar", 0);
  }
  RedrawMap(st_, "misc");
}

void frmElemFarField::UpdateFlowTrendControls() {
  FarFieldSettings& f = st_.model.FarField;
  if (st_.model.Aquifer.LayerCount >= 2) {
    if (f.Mode == 1) {
      MsgBox(st_,
             "Cannot use uniform flow method in multilayer aquifers. The current uniform flow discharge will be "
             "converted to an equivalent regional gradient, if possible.");
      // The conversion comes before the test of Mode below, so a converted flow is shown at once
      // as a gradient with its own units.
      modFarField::ConvertUniformToGradient(st_);
    }
    SetEnabled("optGradient1", false);
  }
  if (f.Mode != 0) {
    SetText("txtUnif0", NumToText(f.Discharge));
    SetValue("optGradient0", 0);
    SetValue("optGradient1", 1);
    SetCaption("lblUnif0", "Discharge " + frmUnitsCalculator::UnitsCaption(st_, AreaPerTime, true) + ":");
    SetVisible("picUC", true);
  } else {
    SetText("txtUnif0", NumToText(f.Gradient));
    SetValue("optGradient1", 0);
    SetValue("optGradient0", 1);
    SetCaption("lblUnif0", "Gradient " + frmUnitsCalculator::UnitsCaption(st_, LengthPerLength, true) + ":");
    SetVisible("picUC", false);
  }
}

void frmElemFarField::DrawAngleIndicator() {
  // The indicator's line runs from the circle's centre to its rim, y pointing down; the window
  // draws it from the angle kept in the line's value (hundredths of a degree).
  Mutable("lnAngle").value = static_cast<int>(std::lround(st_.model.FarField.FlowAngle * 18000.0 / kPi));
}

bool frmElemFarField::TakeDigitizeRequest() {
  // Reading the request also clears it, so one press of the button is answered once and a second
  // call returns false.
  const bool requested = digitize_;
  digitize_ = false;
  return requested;
}

void frmElemFarField::Changed(const std::string& name) {
  FarFieldSettings& f = st_.model.FarField;
  if (name.rfind("txtRefPt", 0) == 0) {
    // The boxes hold words such as "far" while the point is placed far away; reading them as
    // numbers would overwrite the computed position and head.
    if (filling_ || f.PlaceFar) return;
    const double v = TextToNum(Text(name));
    if (name == "txtRefPt0") f.RefX = v;
    if (name == "txtRefPt1") f.RefY = v;
    if (name == "txtRefPt2") f.RefHead = v;
    RedrawMap(st_, "misc");
  } else if (name == "txtUnif0" || name == "txtUnif1") {
    const double v = TextToNum(Text(name));
    if (name == "txtUnif1") {
      // The box holds degrees: 90 is stored as about 1.5708.
      f.FlowAngle = kPi / 180.0 * v;
    } else if (f.Mode == 0) {
      f.Gradient = v;
    } else {
      f.Discharge = v;
    }
    DrawAngleIndicator();
    RedrawMap(st_, "misc");
  }
}

void frmElemFarField::Clicked(const std::string& name) {
  FarFieldSettings& f = st_.model.FarField;
  if (name == "optRefPt0" || name == "optRefPt1") {
    // Only the button that is now on is acted upon; one that has just been switched off is
    // ignored, so a choice is handled once.
    if (Value(name) != 1) return;
    const int i = name.back() - '0';
    SetValue(i == 1 ? "optRefPt0" : "optRefPt1", 0);
    f.ReferenceMode = i;
    if (i == 1 && modAquifer::SurfaceWaterCount(st_.model) == 0)
      MsgBox(st_, "Only use net extraction if rivers or lakes exist within your model");
    UpdateReferencePointControls();
    RedrawMap(st_, "misc");
  } else if (name == "optGradient0" || name == "optGradient1") {
    if (Value(name) != 1) return;
    const int i = name.back() - '0';
    if (i == 0) {
      f.Mode = 0;
    } else {
      // The question is put only when coming from a gradient, which is why Mode is set after it.
      // Yes does the reverse of ConvertUniformToGradient: 10 * 20 * 0.01 = 2. Any other answer
      // leaves the stored Discharge.
      if (f.Mode == 0) {
        const platform::Answer answer =
            MsgBox(st_,
                   "Do you wish to calculate the uniform flow magnitude from the current gradient and local "
                   "conductivity information?",
                   platform::mb::YesNo);
        if (answer == platform::Answer::Yes)
          f.Discharge = ReferenceConductivity(st_) * (f.RefHead - st_.model.Aquifer.BaseElevation) * f.Gradient;
      }
      f.Mode = 1;
    }
    UpdateFlowTrendControls();
    RedrawMap(st_, "misc");
  } else if (name == "chkPlaceFar") {
    f.PlaceFar = Value(name) == platform::check::Checked;
    UpdateReferencePointControls();
  } else if (name == "cmdPlaceFar") {
    f.PlaceFar = true;
    UpdateReferencePointControls();
  } else if (name == "cmdDigitizePt") {
    // PlaceFar goes off first, because otherwise the next refresh would compute the far position
    // again and replace the digitised point.
    f.PlaceFar = false;
    UpdateReferencePointControls();
    modEditElements::BeginCreateElement(st_, kFarFieldType);
    digitize_ = true;
  } else if (name == "picUC") {
    // The calculator converts an area per time, which fits a discharge but not a gradient.
    if (f.Mode != 1) return;
    const double value = frmUnitsCalculator::ConvertValue(st_, Text("txtUnif0"), AreaPerTime);
    SetText("txtUnif0", NumToText(value));
  } else if (name == "cmdAdvanced") {
    if (height_ == kCompactHeight) {
      height_ = kExpandedHeight;
    } else if (height_ == kExpandedHeight) {
      height_ = kCompactHeight;
    }
    // The new height is also left in the button's value, beside the Height() accessor.
    Mutable("cmdAdvanced").value = height_;
    // The hints are the area that the taller dialog shows.
    SetVisible("frameFrFldHints", height_ == kExpandedHeight);
  }
}

void frmElemFarField::OK() {
  const FarFieldSettings& f = st_.model.FarField;
  // Also when placed far: the head then comes from the surface water or stays as stored, and
  // either may lie below the base.
  if (f.ReferenceMode == 0 && f.RefHead < st_.model.Aquifer.BaseElevation)
    MsgBox(st_, "Reference point head is lower than the aquifer base. Must modify before solving.",
           platform::mb::OKOnly + platform::mb::Exclamation);
  // The warning does not hold anything up: the hint is shown whether or not the head is below the
  // base.
  modEditElements::ShowModeHint(st_, kFarFieldType);
}

bool frmElemFarField::KeyPress(const std::string& /*control*/, int key) {
  if (key != keys::Enter) return false;
  OK();
  return true;
}

}  // namespace korvane
