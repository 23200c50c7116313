// What the core calls of the map window. The map window implements it; tests give a recording
// double.
#pragma once

#include <string>

namespace korvane {

class frm_GraphicsWindowInterface {
 public:
  virtual ~frm_GraphicsWindowInterface() = default;
  // Records a hit of a hit test (node -1: the element itself; point -1: no control point), or
  // with snapOnly only offers it as a snap target. In group editing (screen mode 16) the hit
  // goes into the multi-selection. Sets found.
  virtual void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) = 0;
  virtual int GetScreenmode() const = 0;
  virtual void SetScreenmode(int mode) = 0;
  // Makes the element of this index (of the pick type) the picked one; -1 picks nothing.
  virtual void SetPickInd(int index) = 0;
  virtual int GetPickInd() const = 0;
  virtual int GetPickType() const = 0;
  // The type being created or digitised; 0 none.
  virtual void SetDrawType(int typeId) = 0;
  virtual int GetDrawType() const = 0;
  // The selected node and interior data point of the picked element; -1 none.
  virtual int GetPickNode() const = 0;
  virtual void SetPickNode(int node) = 0;
  virtual int GetPickPoint() const = 0;
  virtual void SetPickPoint(int point) = 0;
  // The aquifer layer on view, 0 the top layer.
  virtual int GetViewLayer() const = 0;
  // Redraws the whole map; the reason is for tracing only.
  virtual void Redraw(const std::string& reason) = 0;
  // Hit-tests every element at the point with the pick tolerance; in screen mode 16 every
  // element hit goes into the multi-selection.
  virtual void SelectElement(double x, double y) = 0;
};

}  // namespace korvane
