// The slow layers under the map's elements, which the redraw rebuilds only at levels 1 and 2:
// the georeferenced raster and the DEM drawn from their files and kept as the background
// image, that image stretched to the view, and the transport mesh. The layers that draw them
// fill these in; until then each draws nothing, but for the georeferenced image, blended into
// the map picture, and the topography, contoured on it. The kept image is held here in memory.
#pragma once

#include "common/modGraphicsOutput.h"
#include "drawing/modGeoreferenceDraw.h"
#include "drawing/modGraphicsOutputRaster.h"
#include "drawing/modGraphicsOutputResults.h"
#include "model/modelstate.h"

namespace korvane {

class MapBackground {
 public:
  virtual ~MapBackground() = default;
  // Level 2: the raster and the DEM from their files, then the result kept as the background
  // image with its world rectangle.
  virtual void DrawGeoreferencedImage(ModelState& st) { modGraphicsOutput::DrawGeoreferencedImage(st); }
  // The topography as contours, or as a colour flood when `flood` (the Fill box of its contour
  // settings).
  virtual void PlotTopography(ModelState& st, bool flood) { modGraphicsOutput::PlotTopography(st, flood); }
  virtual void SetBackgroundImageToDC(ModelState& st) { modGraphicsOutput::SetBackgroundImageToDC(st, cache); }
  // Level 1: the kept background image stretched to the current view.
  virtual void DrawBackgroundImage(ModelState& st) {
    if (platform::Picture* map = modGraphicsOutput::MapPicture(st))
      modGraphicsOutput::DrawBackgroundImage(*map, cache.stored, st.view.ViewWindow, cache.image.get());
  }
  // The finite-element transport mesh read from the model folder's mesh file.
  virtual void DrawTransportMesh(ModelState& /*st*/) {}

  // The background image kept at the last rebuild from the files, with its view.
  modGraphicsOutput::BackgroundCache cache;
};

}  // namespace korvane
