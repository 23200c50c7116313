/*
 * Maps the number of the current output target to the world rectangle it covers. The result starts
 * as zeros, and a target without a usable source leaves them.
 */
#include "drawing/modGraphicsOutputTargets.h"

#include "drawing/modGraphicsOutput.h"
#include "mapwindow/frm_GraphicsWindowInterface.h"
#include "mapwindow/modZoom.h"
#include "model/elementtypes.h"
#include "model/modEditElementsExtents.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

ExtentsRecord GetOutputTargetWindow(const State& st) {
  ExtentsRecord rect{0.0, 0.0, 0.0, 0.0};
  switch (GetOutputTarget(st)) {
    case 1:
      modZoom::GetViewWindow(st, rect);
      break;
    case 2:
      modEditElements::ModelExtent(st, rect);
      break;
    case 3: {
      const frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
      if (map == nullptr || map->GetPickType() != ElementType::Basemap) break;
      // An index outside the basemap list, such as -1, keeps the zeros.
      const int index = map->GetPickInd();
      if (index >= 0 && index < st.model.Basemaps.Count()) rect = st.model.Basemaps[index].MapData.Extents;
      break;
    }
    case 4:
      if (const platform::Picture* section = st.graphics.targets[4]) {
        const platform::PictureScale s = section->Scale();
        // The order is north, east, west, south: left 0, width 100, top 50 and height -50 give 50,
        // 100, 0, 0.
        rect = {s.top, s.left + s.width, s.left, s.top + s.height};
      }
      break;
    default:
      break;
  }
  return rect;
}

}  // namespace korvane::modGraphicsOutput
