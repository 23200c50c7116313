/*
 * Works out the places of the map picture, side panel and floating frames as twips arithmetic on a
 * MapLayout that the caller owns and both functions change in place. LoadLayout sets the starting
 * sizes and moves the transport panels onto their flow counterparts. ResizeLayout fits the window,
 * sizes the square map from it and places the frames from the map's right and bottom edges.
 * Statement order matters, since many places are read from rectangles set just before.
 */
#include "mapwindow/frm_GraphicsWindowLayout.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr int kLoadHeight = 10095;
constexpr int kLoadWidth = 11650;
constexpr int kMinimumHeight = 9960;
constexpr int kMinimumWidth = 11650;
constexpr int kPanelWidth = 1690;  // the side panel beside the square map
constexpr int kMapLeft = 1685;
constexpr int kLayerColumnWidth = 340;

int Right(const TwipsRect& r) { return r.left + r.width; }
int Bottom(const TwipsRect& r) { return r.top + r.height; }

// The transport panel over its flow counterpart, 100 higher.
void Cover(TwipsRect& transport, const TwipsRect& flow) {
  transport.top = flow.top - 100;
  transport.left = flow.left;
}

}  // namespace

void LoadLayout(MapLayout& layout) {
  layout.window.height = kLoadHeight;
  layout.window.width = kLoadWidth;
  // The smaller of 9975 (10095 - 120) and 9965 (11650 - 1685), so the square is 9965 and ends at
  // the window's right edge.
  const int side = std::min(layout.window.height - 120, layout.window.width - kMapLeft);
  layout.picMain = {kMapLeft, 0, side, side};
  Cover(layout.fraTransCreate, layout.fraCreate);
  Cover(layout.fraTransMethod, layout.fraInverse);
  for (TwipsRect& grid : layout.fraTransGrid) Cover(grid, layout.frameGridPrec);
  Cover(layout.cmdEditGrid, layout.cmdGrid);
  Cover(layout.fraSpecies, layout.fraParticles);
  Cover(layout.cmdTransport, layout.cmdTrack);
  Cover(layout.cmdSolveGridTransport, layout.cmdSolveGridTrack);
}

bool ResizeLayout(MapLayout& layout, int heightTwips, int widthTwips, const ResizeContext& context) {
  if (context.minimised || context.maximised) return false;
  TwipsRect& w = layout.window;
  w.top = 0;
  w.left = 0;
  w.height = heightTwips;
  w.width = widthTwips;
  if (context.mainWindowMaximised) w.height = std::min(w.height, context.statusBarTop);
  // The floor comes after the status bar cap, so a status bar at 9000 still leaves a height of
  // 9960.
  w.height = std::max(w.height, kMinimumHeight);
  w.width = std::max(w.width, kMinimumWidth);
  // This cannot undercut the smallest width, as 9960 + 1690 is 11650; a height of 12000 limits the
  // width to 13690.
  w.width = std::min(w.width, w.height + kPanelWidth);

  TwipsRect& map = layout.picMain;
  map.height = std::min(w.height - 120, w.width - 1800);
  map.width = map.height;

  layout.frameGrphCtrls.height = w.height;
  const int panel = layout.frameGrphCtrls.height;
  // Stacked from the bottom up: a panel of 10095 with buttons of 250 gives tops of 9795, 9545 and
  // 9215, and the list from 7680 gets the 1515 left over.
  layout.cmdRedraw.top = panel - layout.cmdRedraw.height - 50;
  layout.cmdPlot.top = layout.cmdRedraw.top - layout.cmdPlot.height;
  layout.cmdOptions.top = layout.cmdPlot.top - layout.cmdOptions.height - 80;
  layout.lstResults.height = layout.cmdOptions.top - layout.lstResults.top - 20;
  layout.cmdResultsVisible = false;

  const int right = Right(map);
  const int bottom = Bottom(map);
  layout.fraZoom.left = right - layout.fraZoom.width;
  layout.picMode.left = right - layout.picMode.width;
  layout.picMode.top = bottom - layout.picMode.height;
  layout.picThumbnail.top = Bottom(layout.fraZoom);

  const int layers = context.layerCount;
  if (layers > 1) {
    layout.MLSlice1Visible = true;
    layout.fraLevelViewVisible = true;
  }
  if (layers == 1) layout.picThumbnail.left = right - layout.picThumbnail.width;
  if (layers > 1) layout.picThumbnail.left = right - layout.picThumbnail.width - kLayerColumnWidth;

  layout.fraTransientTimeVisible = context.transient;
  if (layers == 1) layout.fraTransientTime.left = layout.fraZoom.left - layout.fraTransientTime.width;
  if (layers > 1) layout.fraTransientTime.left = layout.fraLevelView.left - layout.fraTransientTime.width;

  layout.MLSlice1.left = right - kLayerColumnWidth;
  layout.MLSlice1.top = Bottom(layout.fraZoom);
  layout.MLSlice1.height = std::max((map.height - layout.fraZoom.height) / 2, 10);

  layout.fraConcPlot.left = map.left;
  layout.fraConcPlot.top = bottom - layout.fraConcPlot.height;
  // Stands on fraConcPlot, so that frame must be placed first.
  layout.fraAnimate.top = layout.fraConcPlot.top - layout.fraAnimate.height;
  layout.fraLevelView.left = layout.fraZoom.left - layout.fraLevelView.width;
  return true;
}

}  // namespace korvane
