// The calibration range of one element's parameter: the lower and upper bound around its
// current value. OK stores the bounds (the element's, or after a question its group's) and
// switches calibration on; "Cancel / Disable Range" switches it off.
#pragma once

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmAssignRange : public FormLogic {
 public:
  explicit frmAssignRange(ModelState& st);
  // Which element the dialog shows next (the first steps of EnableRange).
  void SetElement(int typeId, int index);
  // What EnableRange returns once the dialog has closed: false after Cancel; true after OK
  // unless the store refused the range; after the close box whether the element is calibrated.
  bool Result() const;
  bool CloseRequested() const { return closeRequested_; }
  bool KeyPress(const std::string&, int) override { return false; }

  static constexpr const char* kGroupQuestion =
      "This element is in a calibration grouping. Changing these ranges will change the range for all elements in "
      "the grouping. Is this acceptable?";

 protected:
  void OnLoad() override;
  void Clicked(const std::string& name) override;

 private:
  void Ok();
  ModelState& st_;
  int typeId_ = 0;
  int index_ = 0;
  bool cancelled_ = false;
  bool closedByButton_ = false;
  bool closeRequested_ = false;
};

}  // namespace korvane
