// Where the map window's picture, side panel and floating frames sit, in twips: the design
// places, the places of the load and the layout after every change of size.
#pragma once

#include <array>

#include "platform/twips.h"

namespace korvane {

using platform::TwipsRect;

// The largest height or width that a settings file may give the map window, in twips (85
// inches, beyond any screen; the window keeps to its own smallest size).
inline constexpr int kMapWindowLargestSide = 122880;

struct MapLayout {
  TwipsRect window{0, 0, 11650, 10095};
  TwipsRect picMain{1685, 0, 9965, 9965};
  TwipsRect frameGrphCtrls{0, 0, 1685, 10095};
  // The side panel's frames and buttons, top to bottom.
  TwipsRect fraMaps{120, 120, 1455, 840};
  TwipsRect fraCreate{120, 1000, 1455, 1400};
  TwipsRect fraEdit{120, 2440, 1455, 1040};
  TwipsRect fraInverse{120, 3520, 1455, 1000};
  TwipsRect frameGridPrec{120, 4560, 1455, 920};
  TwipsRect cmdGrid{120, 5520, 1455, 240};
  TwipsRect fraParticles{120, 5760, 1455, 1040};
  TwipsRect cmdTrack{120, 6840, 1455, 255};
  TwipsRect cmdSolveGridTrack{120, 7120, 1455, 255};
  TwipsRect lblResults{120, 7440, 1455, 240};
  TwipsRect lstResults{120, 7680, 1455, 1400};
  TwipsRect cmdOptions{120, 9120, 1455, 250};
  TwipsRect cmdRedraw{120, 9360, 1455, 250};
  TwipsRect cmdPlot{120, 9600, 1455, 250};
  // The transport panels, designed in columns of their own and moved onto the flow panels.
  TwipsRect fraTransCreate{1700, 1000, 1455, 1400};
  TwipsRect fraTransMethod{1700, 3520, 1455, 1000};
  std::array<TwipsRect, 4> fraTransGrid{{{3300, 4560, 1455, 920},
                                         {3300, 4560, 1455, 920},
                                         {3300, 4560, 1455, 920},
                                         {3300, 4560, 1455, 920}}};
  TwipsRect cmdEditGrid{1700, 5520, 1455, 240};
  TwipsRect fraSpecies{1700, 5760, 1455, 1040};
  TwipsRect cmdTransport{1700, 6840, 1455, 255};
  TwipsRect cmdSolveGridTransport{1700, 7120, 1455, 255};
  // Over the map picture.
  TwipsRect fraZoom{7675, 0, 3975, 375};
  TwipsRect picThumbnail{9475, 375, 2175, 2175};
  TwipsRect MLSlice1{11310, 375, 340, 4000};
  TwipsRect fraLevelView{6700, 0, 975, 375};
  TwipsRect fraTransientTime{5140, 0, 2535, 495};
  TwipsRect fraConcPlot{1685, 9110, 8535, 855};
  TwipsRect fraAnimate{1685, 7190, 4095, 1920};
  TwipsRect picMode{10570, 9275, 1080, 690};
  bool MLSlice1Visible = false;
  bool fraLevelViewVisible = false;
  bool fraTransientTimeVisible = false;
  bool cmdResultsVisible = false;
};

// What the layout reads besides the sizes.
struct ResizeContext {
  bool minimised = false;
  bool maximised = false;
  bool mainWindowMaximised = false;
  int statusBarTop = 0;  // the top of the main window's status bar, twips
  int layerCount = 1;
  bool transient = false;
};

// The load: the window 11650 x 10095 with the square map picture at 1685, 0 and the transport
// panels 100 above the flow panels they cover.
void LoadLayout(MapLayout& layout);
// The layout for a window of the size asked for: at the top left, never smaller than
// 11650 x 9960 nor wider than its height + 1690; the map square, the side panel's bottom
// buttons restacked and the floating frames placed at the map's edges. False, with nothing
// changed, for a minimised or maximised window.
bool ResizeLayout(MapLayout& layout, int heightTwips, int widthTwips, const ResizeContext& context);

}  // namespace korvane
