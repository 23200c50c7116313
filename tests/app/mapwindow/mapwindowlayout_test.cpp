// The map window's layout at load and after changes of size.
#include "mapwindow/frm_GraphicsWindowLayout.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

int Right(const TwipsRect& r) { return r.left + r.width; }
// Vertical positions grow downwards, so the lower edge is the top plus the height.
int Bottom(const TwipsRect& r) { return r.top + r.height; }

TEST(MapLayout, TheLoadMakesASquareMapAndPutsTheTransportPanelsOverTheFlowPanels) {
  MapLayout l;
  LoadLayout(l);
  EXPECT_EQ(l.window.width, 11650);
  EXPECT_EQ(l.window.height, 10095);
  EXPECT_EQ(l.picMain.left, 1685);
  EXPECT_EQ(l.picMain.top, 0);
  EXPECT_EQ(l.picMain.width, l.picMain.height);
  // The square map reaches the window's right edge exactly: 1685 + 9965 = 11650. A later resize
  // uses other margins, so ResizeLayout does not reproduce this size even for the same window: for
  // 10095 by 11650 it gives min(9975, 9850) = 9850.
  EXPECT_EQ(l.picMain.height, 9965);
  // The transport panels share the left edge of the flow panels and lie 100 twips higher, so a
  // change to the position of one set has to be carried over to the other.
  EXPECT_EQ(l.fraTransCreate.top, l.fraCreate.top - 100);
  EXPECT_EQ(l.fraTransCreate.left, l.fraCreate.left);
  for (const TwipsRect& grid : l.fraTransGrid) EXPECT_EQ(grid.top, l.frameGridPrec.top - 100);
  EXPECT_EQ(l.cmdSolveGridTransport.top, l.cmdSolveGridTrack.top - 100);
}

TEST(MapLayout, SizesSpringBackAndTheWidthFollowsTheHeight) {
  const struct {
    int height, width, wantHeight, wantWidth;
  } cases[] = {
      {5000, 5000, 9960, 11650},     // too small: the minimum
      {12000, 20000, 12000, 13690},  // too wide: height + 1690
      {12000, 12500, 12000, 12500},
  };
  // The minimum width belongs to the minimum height by the same rule as the upper limit: 9960 +
  // 1690 = 11650. The third case lies between 11650 and 13690, so its width is kept.
  for (const auto& c : cases) {
    MapLayout l;
    LoadLayout(l);
    ASSERT_TRUE(ResizeLayout(l, c.height, c.width, {}));
    EXPECT_EQ(l.window.height, c.wantHeight);
    EXPECT_EQ(l.window.width, c.wantWidth);
    EXPECT_EQ(l.window.left, 0);
    // The smaller side decides the square. The first two cases are limited by the height, 9960 -
    // 120 = 9840 and 12000 - 120 = 11880, and the third by the width, 12500 - 1800 = 10700.
    EXPECT_EQ(l.picMain.height, std::min(c.wantHeight - 120, c.wantWidth - 1800));
    EXPECT_EQ(l.picMain.width, l.picMain.height);
  }
}

TEST(MapLayout, AMaximisedMainWindowCutsTheHeightButNotBelowTheMinimum) {
  MapLayout l;
  ResizeContext c;
  c.mainWindowMaximised = true;
  c.statusBarTop = 11000;
  ResizeLayout(l, 12000, 12000, c);
  EXPECT_EQ(l.window.height, 11000);
  // A status bar at 8000 would cut the window below 9960, so the minimum is applied after the cut
  // and wins.
  c.statusBarTop = 8000;
  ResizeLayout(l, 12000, 12000, c);
  EXPECT_EQ(l.window.height, 9960);
  MapLayout untouched;
  // When the map window itself is maximised the call returns false before it changes anything. The
  // height 10095 is the one a new MapLayout starts with.
  c.maximised = true;
  EXPECT_FALSE(ResizeLayout(untouched, 5000, 5000, c));
  EXPECT_EQ(untouched.window.height, 10095);
}

TEST(MapLayout, TheBottomButtonsAreRestackedAndTheResultsListFillsTheGap) {
  MapLayout l;
  ResizeLayout(l, 12000, 12000, {});
  // The column is stacked from the bottom upwards, each control placed from the one beneath it:
  // Redraw ends 50 above the window's lower edge, Plot touches it, Options leaves 80 and the list
  // 20. Changing one height moves everything above it.
  EXPECT_EQ(Bottom(l.cmdRedraw), 12000 - 50);
  EXPECT_EQ(Bottom(l.cmdPlot), l.cmdRedraw.top);
  EXPECT_EQ(Bottom(l.cmdOptions), l.cmdPlot.top - 80);
  EXPECT_EQ(Bottom(l.lstResults), l.cmdOptions.top - 20);
}

TEST(MapLayout, FramesSitAtTheMapsEdgesAndLayersMoveTheThumbnail) {
  MapLayout one;
  ResizeLayout(one, 10095, 11650, {});
  const int right = Right(one.picMain);
  EXPECT_EQ(Right(one.fraZoom), right);
  EXPECT_EQ(Right(one.picThumbnail), right);
  EXPECT_EQ(one.picThumbnail.top, Bottom(one.fraZoom));
  EXPECT_EQ(Right(one.picMode), right);
  EXPECT_EQ(Bottom(one.picMode), Bottom(one.picMain));
  EXPECT_EQ(Right(one.fraTransientTime), one.fraZoom.left);
  EXPECT_FALSE(one.MLSlice1Visible);

  MapLayout two;
  ResizeContext c;
  c.layerCount = 2;
  c.transient = true;
  ResizeLayout(two, 10095, 11650, c);
  // With more than one layer the slice control takes a strip 340 wide at the map's right edge, and
  // the thumbnail gives way by the same 340. The two numbers must stay equal or the controls
  // overlap or leave a gap.
  EXPECT_EQ(two.picThumbnail.left, one.picThumbnail.left - 340);
  EXPECT_EQ(two.MLSlice1.left, right - 340);
  EXPECT_TRUE(two.MLSlice1Visible);
  EXPECT_TRUE(two.fraLevelViewVisible);
  EXPECT_TRUE(two.fraTransientTimeVisible);
  EXPECT_EQ(Right(two.fraLevelView), two.fraZoom.left);
  EXPECT_GE(two.MLSlice1.height, 10);
}

}  // namespace
}  // namespace korvane
