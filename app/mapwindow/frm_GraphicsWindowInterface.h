// What the core calls of the map window. The map window implements it; tests give a recording
// double.
#pragma once

namespace korvane {

class frm_GraphicsWindowInterface {
 public:
  virtual ~frm_GraphicsWindowInterface() = default;
  // Records a hit of a hit test (node -1: the element itself; point -1: no control point), or
  // with snapOnly only offers it as a snap target. Sets found.
  virtual void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) = 0;
  virtual int GetScreenmode() const = 0;
  // Makes the element of this index (of the pick type) the picked one; -1 picks nothing.
  virtual void SetPickInd(int index) = 0;
};

}  // namespace korvane
