// More ways of showing grids on the map: arrow fields, colour floods and the lattice of the
// contouring grid.
#pragma once

#include "model/gridrecord.h"
#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane::modGridOutput {

// Arrows of the vector field (xGrid, yGrid) on the current target, about density of them
// across the view in each direction (a density below 1 becomes 1, also in the caller's
// variable), each 0.9 of the spacing between arrows long at the reference magnitude (the 80th
// percentile of the column maxima) and shorter below it, in black on a white map and in white
// otherwise (xGrid's contour colour takes it). Grids of different extents give a message; a
// field without magnitude draws no arrows. The progress window follows both passes.
void VectorPlot(const ModelState& st, GridRecord& xGrid, const GridRecord& yGrid, int& density);

// Paints the loaded grid on the map picture as cells of a colour scale from the contour
// minimum to the maximum (linear, or with logScale logarithmic): about 300 cells across the
// view, or cells of minStep nodes when that is coarser; each cell has the mean of its corners,
// blank cells stay unpainted, cells above the maximum take the top colour and cells below the
// minimum the bottom one. The grid's ramp gives the colours when it uses one, else red (low)
// to blue (high). With translucent the flood is to be blended over the map beneath. With
// showProgress the progress window follows the rows and its Cancel ends the flood.
void PlotGridFlood(const ModelState& st, const GridRecord& grid, bool logScale, bool translucent, bool showProgress,
                   int minStep);

// The lines of the contouring grid's lattice over the window (resolution cells along its
// longer side) that lie strictly inside the view, solid, on the current target. Where the
// lines would lie closer than 3 pixels on the target (zoomed out), every n-th line is drawn,
// counted from the window's west and south edges, with its east and north edges, so that what
// lies beneath still shows.
void DrawGridLattice(const ModelState& st, int resolution, const ExtentsRecord& window, Colour colour);

}  // namespace korvane::modGridOutput
