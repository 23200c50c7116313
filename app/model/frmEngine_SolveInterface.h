// What the core calls of the solution options dialog. The dialog implements it; tests give a
// double.
#pragma once

namespace korvane {

class frmEngine_SolveInterface {
 public:
  virtual ~frmEngine_SolveInterface() = default;
  // Reloads the dialog's controls from the model's solution options.
  virtual void Reset() = 0;
};

}  // namespace korvane
