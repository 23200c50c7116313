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
  // Colours the nodes of the picked element and of the multi-selection; the map window calls
  // it at the end of every redraw.
  virtual void HighlightSelected() {}
  // With a model open the tree is usable and its filter buttons show; without one it is covered.
  virtual void EnableModelControls(bool /*enabled*/) {}
  // Shows the window, with the focus, in front; and its place in twips.
  virtual void ShowWindow() {}
  virtual platform::TwipsRect Placement() const { return {}; }
};

}  // namespace korvane
