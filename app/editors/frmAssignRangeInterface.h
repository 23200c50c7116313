// What the element dialogs call of the calibration-range dialog: showing it for the calibrated
// parameter of an element (a river's bed conductivity, a thin inhomogeneity's conductivity, the
// aquifer's conductivity as type 100). The dialog writes the range and the element's has-range
// flag itself.
#pragma once

namespace korvane {

class frmAssignRangeInterface {
 public:
  virtual ~frmAssignRangeInterface() = default;
  // Shows the dialog modally; true when the element has a calibration range when it closes.
  virtual bool EnableRange(int typeId, int index) = 0;
};

}  // namespace korvane
