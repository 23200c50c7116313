/*
 * Lets the user set the bounds of one calibrated element and reports whether it stays calibrated.
 * SetElement must come first, because loading reads the range of the element it names. A button
 * then writes to the model and asks for the dialog to close, after which Result gives the outcome.
 */
#include "calibration/frmAssignRange.h"

#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"

namespace korvane {

frmAssignRange::frmAssignRange(ModelState& st) : FormLogic(" Enter Calibration Range"), st_(st) {
  Design("lblRange").text =
      "You have just enabled this parameter to be calibrated. Please Specify the upper and lower bounds of the "
      "parameter value. ";
  Design("lblLower").text = "Lower value:  ";
  Design("Label1").text = "Specified (expected) value:  ";
  Design("lblUpper").text = "Upper value:  ";
  Design("txtLower");
  Design("txtMid");
  Design("txtUpper");
  Design("cmdCancel").text = "Cancel / Disable Range";
  Design("cmdOK").text = "OK";
}

void frmAssignRange::SetElement(int typeId, int index) {
  cancelled_ = false;
  typeId_ = typeId;
  index_ = index;
}

void frmAssignRange::OnLoad() {
  // These flags are cleared on each load so that an earlier showing leaves no trace; SetElement
  // clears cancelled_.
  closedByButton_ = false;
  closeRequested_ = false;
  double low = 0.0, mid = 0.0, high = 0.0;
  modEditElements::GetElementCalibRange(st_, typeId_, index_, low, mid, high);
  SetText("txtUpper", modCalibrationGroups::GeneralText(high));
  SetText("txtMid", modCalibrationGroups::GeneralText(mid));
  SetText("txtLower", modCalibrationGroups::GeneralText(low));
}

bool frmAssignRange::Result() const {
  if (closedByButton_) return !cancelled_;
  // No button was used, so the model itself is asked.
  return modEditElements::GetElementCalibFlag(st_, typeId_, index_);
}

void frmAssignRange::Ok() {
  const double low = modCreateInput::TextToNum(Text("txtLower"));
  const double high = modCreateInput::TextToNum(Text("txtUpper"));
  const double mid = modCreateInput::TextToNum(Text("txtMid"));
  const std::string m = modCalibrationGroups::GeneralText(mid);
  // All three tests run before returning, so one entry can bring several messages: low 5, expected
  // 3 and high 1 fail all of them. Equal values pass.
  bool valid = true;
  if (low > high) {
    MsgBox(st_, "Upper range value is less than lower range value. Please correct.");
    valid = false;
  }
  if (mid > high) {
    MsgBox(st_, "Upper range value is less than specified value (" + m + "). Please correct.");
    valid = false;
  }
  if (mid < low) {
    MsgBox(st_, "Lower range value is greater than specified value (" + m + "). Please correct.");
    valid = false;
  }
  if (!valid) return;
  int group = -1;
  // A grouped element shares its range, so the user is asked first. After No the range stays as it
  // was, but the dialog still closes and Result gives true.
  if (modEditElements::FindCalibGroup(st_, typeId_, index_, group)) {
    if (MsgBox(st_, kGroupQuestion, platform::mb::YesNo) == platform::Answer::Yes) {
      modEditElements::ChangeCalibGroupRange(st_, group, low, high);
    }
  } else if (!modEditElements::ChangeElementCalibRange(st_, typeId_, index_, low, high)) {
    cancelled_ = true;
  }
  closedByButton_ = true;
  closeRequested_ = true;
}

void frmAssignRange::Clicked(const std::string& name) {
  if (name == "cmdOK") {
    Ok();
  } else if (name == "cmdCancel") {
    modEditElements::SetElementCalibFlag(st_, typeId_, index_, false);
    cancelled_ = true;
    closedByButton_ = true;
    closeRequested_ = true;
  }
}

}  // namespace korvane
