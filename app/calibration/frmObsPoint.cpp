/*
 * Runs two dialogs: one edits an observation of four kinds, the other a concentration point with
 * its curve over time. Loading copies the record at index_ into the text boxes while filling_ is
 * set. After that each change of a box goes straight into the model and redraws the map, so the
 * buttons have no edits left to store. The edited kind comes from the map's pick type at load
 * time, so the map must have the right pick before the form opens.
 */
#include "calibration/frmObsPoint.h"

#include "calibration/modObservations.h"
#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryExtents.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using namespace ElementType;

// What differs between the kinds: flow kinds get the unit appended to their label, and the format
// sets the decimals shown. The pattern 0.0## shows 0.12345 as 0.123, while 0.0###### allows seven
// decimals.
struct KindTexts {
  int type;
  const char* caption;
  const char* valueLabel;
  bool withFlowUnits;
  const char* format;
};
constexpr KindTexts kKinds[] = {{HeadObs, "Head Observation", "Head [L]", false, "0.0######"},
                                {BaseFlowObs, "Base Flow Observation", "Flow", true, "0.0######"},
                                {GradientObs, "Gradient Observation", "Gradient", false, "0.0##"},
                                {LakeObs, "Lake Observation", "Flux", true, "0.0##"}};

// Null means that this form cannot edit the type; OnLoad and Changed both rely on that as their
// test.
const KindTexts* TextsOf(int type) {
  for (const KindTexts& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

std::string General(double v) { return modCreateInput::NumToText(v); }

void ShowForm(const ModelState& st, const std::string& form, bool modal) {
  // Without a dialog host nothing is shown and the caller goes on.
  if (st.windows.elementDialogs != nullptr) st.windows.elementDialogs->ShowDialog(form, modal);
}

}  // namespace

frmObsPoint::frmObsPoint(ModelState& st) : FormLogic("Edit Observation Point"), st_(st) {
  Design("fraName").text = "Name";
  Design("txtInfo0").text = "name";
  for (const char* box : {"txtInfo1", "txtInfo2", "txtInfo3"}) Design(box);
  Design("lblInfo0").text = "X:";
  Design("lblInfo1").text = "Y:";
  Design("lblInfo2").text = "Head[L]:";
  Design("txtInfo3").text = "head";
  Design("cmdOK").text = "OK";
  Design("cmdEditAll").text = "View/Edit All Observations";
  Design("Label1").text = "h [m]";
  Design("lblXaxis").text = "Time [T]";
  Design("lblTime").text = "T=0.000 [d]";
  Design("lblConc").text = "h=12.4 [m]";
  Design("Caption").text = "Edit Observation Point";
}

void frmObsPoint::Place(double x, double y) {
  ExtentsRecord view = st_.view.ViewWindow;
  const double scaleWidth = view.east - view.west;
  const double scaleHeight = view.south - view.north;  // negative: y grows upward
  // The size tests keep a view without width or height from causing a division by zero; the form
  // then goes to the middle, as it does for a point outside the view.
  if (modGeometry::IsInsideExtents(view, x, y) && scaleWidth != 0.0 && scaleHeight != 0.0) {
    // Both differences are negative for a point inside the view, so the result counts down from
    // the north edge. With north 100, south 0, y 75 and a picture height of 4000, -25 * 4000 /
    // -100 gives 1000, and top_ becomes 1500.
    top_ = 500 + static_cast<int>((y - view.north) * pictureHeight_ / scaleHeight);
    left_ = 200 + static_cast<int>((x - view.west) * pictureWidth_ / scaleWidth);
  } else {
    top_ = pictureHeight_ / 2;
    left_ = pictureWidth_ / 2;
  }
}

void frmObsPoint::OnLoad() {
  height_ = 3225;
  width_ = 2820;
  showList_ = false;
  showChart_ = false;
  chart_ = ObservationChart{};
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  type_ = map != nullptr ? map->GetPickType() : 0;
  // The extra width makes room for the head chart, which is switched on below under the same
  // condition.
  if (type_ == HeadObs && st_.model.Solution.Transient) width_ = 11100;
  const KindTexts* texts = TextsOf(type_);
  // Without a valid record this form unloads and the list of all observations opens instead.
  // Returning here keeps the record access below within range.
  if (texts == nullptr || index_ < 0 || index_ >= frmObservations::ObservationCount(st_, type_)) {
    showList_ = true;
    RequestUnload();
    ShowForm(st_, "frmObservations", false);
    return;
  }
  std::string valueLabel = texts->valueLabel;
  if (texts->withFlowUnits) valueLabel += frmUnitsCalculator::UnitsCaption(st_, 4, true);
  SetCaption("Caption", texts->caption);
  SetCaption("lblInfo2", valueLabel);
  const double x = frmObservations::ObservationX(st_, type_, index_);
  const double y = frmObservations::ObservationY(st_, type_, index_);
  Place(x, y);
  // Filling the boxes shows the record; it stores nothing back.
  filling_ = true;
  SetText("txtInfo0", frmObservations::ObservationName(st_, type_, index_));
  SetText("txtInfo1", General(x));
  SetText("txtInfo2", General(y));
  SetText("txtInfo3", vb::Format(frmObservations::ObservedValue(st_, type_, index_), texts->format));
  filling_ = false;
  if (type_ == HeadObs && st_.model.Solution.Transient) {
    showChart_ = true;
    // In screen mode 1 the point is just being placed, so the chart area is shown but no head file
    // is read. Without a map the file is read.
    const bool creating = map != nullptr && map->GetScreenmode() == 1;
    if (!creating) chart_ = HeadChart(ReadFromTransientHeadFile(st_, index_));
    SetCaption("lblXaxis", "Time " + frmUnitsCalculator::UnitsCaption(st_, 1, true));
  }
}

void frmObsPoint::Changed(const std::string& name) {
  // Without this, the formatted text set by OnLoad would be written back and could cut decimals
  // from the stored value.
  if (filling_) return;
  if (TextsOf(type_) != nullptr && index_ >= 0 && index_ < frmObservations::ObservationCount(st_, type_)) {
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    auto box = TextBoxOf(name);
    // The frmObservations accessors give references into the model, so these assignments change
    // the record at once. The 1 or 0 handed to TextBoxToCoordinate tells X from Y.
    if (name == "txtInfo0") {
      frmObservations::ObservationName(st_, type_, index_) = Text(name);
    } else if (name == "txtInfo1") {
      frmObservations::ObservationX(st_, type_, index_) = modCommonFunctions::TextBoxToCoordinate(st_, box, 1, extent);
    } else if (name == "txtInfo2") {
      frmObservations::ObservationY(st_, type_, index_) = modCommonFunctions::TextBoxToCoordinate(st_, box, 0, extent);
    } else if (name == "txtInfo3") {
      frmObservations::ObservedValue(st_, type_, index_) = modCreateInput::TextToNum(Text(name));
    }
    // An edit of a head observation, whichever box it is in, marks the observed head grid as no
    // longer loaded, since it may not match the observations any more.
    if (type_ == HeadObs) st_.grids.ObservedHeadGrid.Loaded = false;
  }
  // The map is redrawn even when no valid record was found above.
  RedrawMap(st_, "misc");
}

void frmObsPoint::Clicked(const std::string& name) {
  if (name == "cmdOK") {
    // The edits are already in the model, so OK only refreshes the hint and the object tree.
    modEditElements::ShowModeHint(st_, type_);
    UpdateObjectTree(st_, type_);
  } else if (name == "cmdEditAll") {
    ShowForm(st_, "frmObservations", true);
  }
}

void frmObsPoint::MouseOverChart(double t, double h) {
  // The last argument of UnitsCaption goes with the quantity's number: 1 for time here, 0 for
  // head.
  SetCaption("lblTime", "T " + vb::Format(t, "#.###") + " " + frmUnitsCalculator::UnitsCaption(st_, 1, true));
  SetCaption("lblConc", "head " + vb::Format(h, "#.##") + " " + frmUnitsCalculator::UnitsCaption(st_, 0, true));
}

frmObsConcentration::frmObsConcentration(ModelState& st)
    : FormLogic(" Concentration Profile at Point"), st_(st) {
  Design("fraCoords").text = "Location";
  // These coordinates are only placeholders; OnLoad replaces them with those of the point.
  Design("txtCoords0").text = "50";
  Design("txtCoords1").text = "50";
  Design("lblX").text = "X: ";
  Design("lblY").text = "Y: ";
  Design("cmdOK").text = "OK";
  Design("Label1").text = "C [mg/L]";
  Design("lblXaxis").text = "Time [T]";
  Design("lblTime").text = "T=0.000 [d]";
  Design("lblConc").text = "C=0.0000002 [mg/L]";
}

void frmObsConcentration::OnLoad() {
  chart_ = ObservationChart{};
  // After a bad index the form unloads without reading a record, but the axis caption below is
  // still set.
  if (index_ < 0 || index_ >= st_.model.ConcObsPoints.Count()) {
    MsgBox(st_, "Invalid N", platform::mb::OKOnly);
    RequestUnload();
  } else {
    const ConcObsPointRecord& p = st_.model.ConcObsPoints[index_];
    // The boxes show the position in the coordinate format; opening stores nothing.
    filling_ = true;
    // The rounding affects only the display: filling_ stops Changed from storing the rounded
    // position.
    SetText("txtCoords0", General(modCommonFunctions::RoundToCoordFormat(st_, p.X)));
    SetText("txtCoords1", General(modCommonFunctions::RoundToCoordFormat(st_, p.Y)));
    filling_ = false;
    frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
    // As in frmObsPoint, a point still being placed in mode 1 keeps an empty chart.
    if (map == nullptr || map->GetScreenmode() != 1) chart_ = ConcentrationChart(st_, index_);
  }
  SetCaption("lblXaxis", "Time " + frmUnitsCalculator::UnitsCaption(st_, 1, true));
}

void frmObsConcentration::Changed(const std::string& name) {
  // Unlike frmObsPoint::Changed, this leaves without redrawing the map. The index must be tested
  // before the reference to the record is taken below.
  if (filling_ || index_ < 0 || index_ >= st_.model.ConcObsPoints.Count()) return;
  ExtentsRecord extent;
  modEditElements::ModelExtent(st_, extent);
  auto box = TextBoxOf(name);
  ConcObsPointRecord& p = st_.model.ConcObsPoints[index_];
  if (name == "txtCoords0") p.X = modCommonFunctions::TextBoxToCoordinate(st_, box, 1, extent);
  if (name == "txtCoords1") p.Y = modCommonFunctions::TextBoxToCoordinate(st_, box, 0, extent);
  RedrawMap(st_, "frmObsConc: txtcoords");
}

// Nothing to do: Changed has already stored the coordinates.
void frmObsConcentration::Clicked(const std::string& /*name*/) {}

void frmObsConcentration::MouseOverChart(double t, double c) {
  SetCaption("lblTime", "T " + vb::Format(t, "#.###") + " " + frmUnitsCalculator::UnitsCaption(st_, 1, true));
  // Seven decimals are kept, against two for heads, because a concentration such as 0.0000002
  // would otherwise lose all its digits.
  SetCaption("lblConc", "Conc " + vb::Format(c, "#.#######") + " " + frmUnitsCalculator::UnitsCaption(st_, 5, true));
}

}  // namespace korvane
