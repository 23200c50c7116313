// What the core calls of the solution options dialog. The dialog implements it; tests give a
// double.
#pragma once

#include <string>

namespace korvane {

class frmEngine_SolveInterface {
 public:
  virtual ~frmEngine_SolveInterface() = default;
  // Reloads the dialog's controls from the model's solution options.
  virtual void Reset() = 0;
  // Enables or disables a control whose state follows the engine ("optAlgorithm", index 1;
  // -1 outside a control array).
  virtual void SetControlEnabled(const std::string& /*control*/, int /*index*/, bool /*enabled*/) {}
  // Shows or hides the TimML engine's option and its picture.
  virtual void ShowTimMLOption(bool /*shown*/) {}
};

}  // namespace korvane
