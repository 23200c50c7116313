// What the core calls of the units calculator: showing it modally. The window starts from
// frmUnitsCalculator::Activate, passes every edit and click to the calculator's logic and ends
// with frmUnitsCalculator::Apply or a cancel.
#pragma once

namespace korvane {

class frmUnitsCalculatorInterface {
 public:
  virtual ~frmUnitsCalculatorInterface() = default;
  virtual void ShowModal() = 0;
};

}  // namespace korvane
