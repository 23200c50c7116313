// The two window calls that end most edits of the model: the map's redraw and the rebuild of
// an object-tree group. Each does nothing when the window is not there (a state without
// windows, as in a test that does not wire them).
#pragma once

#include <string>

#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modelstate.h"

namespace korvane {

// Level 0 draws over the kept background, 1 repaints the stored background first, 2
// re-renders the background layers first.
inline void RedrawMap(const ModelState& st, const std::string& reason, int level = 0) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Redraw(reason, level);
}

// The group of the element type; 0 rebuilds every group.
inline void UpdateObjectTree(const ModelState& st, int typeId) {
  if (st.windows.objectManager != nullptr) st.windows.objectManager->UpdateTree(typeId);
}

}  // namespace korvane
