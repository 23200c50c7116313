// What the core calls of the aquifer dialog. The dialog implements it; tests give a double.
#pragma once

namespace korvane {

class frmElemAquiferInterface {
 public:
  virtual ~frmElemAquiferInterface() = default;
  // The average saturated thickness of the aquifer, estimated from the surface-water heads or
  // the reference head; nothing is stored.
  virtual double CalculateAvgSaturatedThickness() = 0;
};

}  // namespace korvane
