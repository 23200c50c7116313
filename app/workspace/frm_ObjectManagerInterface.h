// What the core calls of the object tree window.
#pragma once

namespace korvane {

class frm_ObjectManagerInterface {
 public:
  virtual ~frm_ObjectManagerInterface() = default;
  // Rebuilds the group of the type (0: every group): counts, keys, selection and check marks.
  virtual void UpdateTree(int typeId) = 0;
};

}  // namespace korvane
