// What the core calls of the object tree window.
#pragma once

#include "platform/twips.h"

namespace korvane {

class frm_ObjectManagerInterface {
 public:
  virtual ~frm_ObjectManagerInterface() = default;
  // Rebuilds the tree group of the element type (0: every group).
  virtual void UpdateTree(int typeId) = 0;
  // Places the window (twips, relative to the main window's client area).
  virtual void Place(const platform::TwipsRect& /*rect*/) {}
};

}  // namespace korvane
