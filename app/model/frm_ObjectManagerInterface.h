// What the core calls of the object tree window.
#pragma once

namespace korvane {

class frm_ObjectManagerInterface {
 public:
  virtual ~frm_ObjectManagerInterface() = default;
  // Rebuilds the tree group of the element type (0: every group).
  virtual void UpdateTree(int typeId) = 0;
};

}  // namespace korvane
