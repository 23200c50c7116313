/*
 * Shows and stores the precision of whichever element is picked on the map. Activate reads it into
 * the controls, SliderMoved writes a new class, and Clicked writes 0 when the default is ticked.
 * The type and index are asked from the map window on each call and not kept, so a write goes to
 * the element picked at that moment.
 */
#include "editors/lines/frmAssignOrder.h"

#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsHelp.h"
#include "model/modEditElementsValues.h"

namespace korvane {

namespace {

constexpr int kPrecisionHint = 5;

}  // namespace

frmAssignOrder::frmAssignOrder(WorkspaceAreaState& st) : FormLogic(" Advanced Element Options"), st_(st) {
  Design("chkDefault").text = "Use Default Precision";
  Design("framePrec").text = "Element Precision";
  Design("sliPrecision").value = 1;
  Design("lblPrecision0").text = "Low";
  Design("lblPrecision1").text = "High";
  Design("cmdOK").text = "OK";
}

int frmAssignOrder::PickType() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickType() : 0;
}

// Without a map window the index is -1 and the type 0, which stand for no element.
int frmAssignOrder::PickInd() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickInd() : -1;
}

void frmAssignOrder::EnablePrecision(bool enabled) {
  for (const char* name : {"framePrec", "sliPrecision", "lblPrecision0", "lblPrecision1"})
    SetEnabled(name, enabled);
}

void frmAssignOrder::PlaceSlider(int value) { Mutable("sliPrecision").value = value; }

void frmAssignOrder::Activate() {
  const int precision = modEditElements::GetElementPrecision(st_, PickType(), PickInd());
  if (precision != 0) {
    PlaceSlider(precision);
    SetValue("chkDefault", 0);
    EnablePrecision(true);
  } else {
    PlaceSlider(st_.model.Solution.Precision);
    SetValue("chkDefault", 1);
    EnablePrecision(false);
  }
  modEditElements::SetStatusHint(st_, 0, kPrecisionHint, false);
}

void frmAssignOrder::SliderMoved(int value) {
  PlaceSlider(value);
  modEditElements::SetElementPrecision(st_, PickType(), PickInd(), value);
  SetValue("chkDefault", 0);
}

void frmAssignOrder::Clicked(const std::string& name) {
  if (name != "chkDefault") return;
  const bool useDefault = Value(name) == 1;
  if (useDefault) {
    // With an element of class 4 and a model default of 2, ticking stores 0 and moves the slider
    // to 2, the precision now in force.
    modEditElements::SetElementPrecision(st_, PickType(), PickInd(), 0);
    PlaceSlider(st_.model.Solution.Precision);
  }
  EnablePrecision(!useDefault);
}

}  // namespace korvane
