// What the core calls of the far-field dialog. The dialog implements it; tests give a double.
#pragma once

namespace korvane {

class frmElemFarFieldInterface {
 public:
  virtual ~frmElemFarFieldInterface() = default;
  // Places the reference point far outside the model (RefX, RefY) and gives it the average
  // specified head of the model (RefHead).
  virtual void SetFFFar() = 0;
};

}  // namespace korvane
