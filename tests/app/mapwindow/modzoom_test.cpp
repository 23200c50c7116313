// The view window and its zooms.
#include "mapwindow/modZoom.h"

#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "mapfixture.h"

namespace korvane::testing {
namespace {

using ZoomTest = MapFixture;

// The expected sides come in the order of ExtentsRecord's own fields, north, east, west, south, so
// they can be compared directly with the brace lists in the tests.
void ExpectWindow(const ExtentsRecord& r, double north, double east, double west, double south) {
  EXPECT_DOUBLE_EQ(r.north, north);
  EXPECT_DOUBLE_EQ(r.east, east);
  EXPECT_DOUBLE_EQ(r.west, west);
  EXPECT_DOUBLE_EQ(r.south, south);
}

TEST_F(ZoomTest, RectanglesAreSquaredAboutTheirCentreAndDegenerateOnesChangeNothing) {
  st.view.PreviousViewWindow = {7, 7, 0, 0};
  // The rectangle is 100 wide and 50 high about (50, 25). The longer side is kept and the shorter
  // one grows, so north and south become 25 + 50 = 75 and 25 - 50 = -25.
  modZoom::ZoomToRectangle(st, {50, 100, 0, 0}, false);
  ExpectWindow(st.view.ViewWindow, 75, 100, 0, -25);
  ExpectWindow(st.view.PreviousViewWindow, 7, 7, 0, 0);  // never saved by a rectangle

  ts.map.ClearRecord();
  // The three have no height, no width and a north that is not a number. Each is passed with the
  // redraw flag set, so the empty record afterwards shows that they are turned away before any
  // drawing.
  for (ExtentsRecord flat : {ExtentsRecord{10, 20, 0, 10}, ExtentsRecord{20, 10, 10, 0},
                             ExtentsRecord{std::nan(""), 20, 0, 10}}) {
    modZoom::ZoomToRectangle(st, flat, true);
    ExpectWindow(st.view.ViewWindow, 75, 100, 0, -25);
  }
  EXPECT_TRUE(ts.map.primitives.empty());  // no redraw
}

TEST_F(ZoomTest, SetViewWindowSavesThePreviousWindowAndSquares) {
  st.view.ViewWindow = {100, 100, 0, 0};
  modZoom::SetViewWindow(st, 10, 40, 0, 0);
  // The centre in the vertical is 5 and the longer side 40, which gives 5 + 20 = 25 and 5 - 20 =
  // -15.
  ExpectWindow(st.view.ViewWindow, 25, 40, 0, -15);
  ExpectWindow(st.view.PreviousViewWindow, 100, 100, 0, 0);
}

TEST_F(ZoomTest, ZoomInAndOutMoveEverySideByTheSameAmount) {
  st.view.ViewWindow = {100, 100, 0, 0};
  modZoom::ZoomIn(st);
  // Zooming in moves each side by a tenth of the size, 100 / 10 = 10, and leaves 80.
  ExpectWindow(st.view.ViewWindow, 90, 90, 10, 10);
  ExpectWindow(st.view.PreviousViewWindow, 100, 100, 0, 0);
  modZoom::ZoomOut(st);
  // Zooming out moves each side by an eighth of the size, 80 / 8 = 10, so it exactly undoes a zoom
  // in. With a tenth both ways the view would drift. From 100 the step is 12.5.
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
  modZoom::ZoomOut(st);
  ExpectWindow(st.view.ViewWindow, 112.5, 112.5, -12.5, -12.5);
  modZoom::ZoomPrevious(st);
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
}

TEST_F(ZoomTest, ExtentsAndSelectionGetATenthOfTheirSizeAsMargin) {
  AddRiver({{0, 0}, {100, 50}});
  modZoom::ZoomToExtents(st);
  // The river spans 100 by 50 about (50, 25). A tenth of the width on each side makes 120, and the
  // squaring then uses half of that, 60, in both directions.
  ExpectWindow(st.view.ViewWindow, 25 + 60, 110, -10, 25 - 60);
  modZoom::ZoomToSelection(st, ElementType::River, 0);
  ExpectWindow(st.view.ViewWindow, 25 + 60, 110, -10, 25 - 60);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(ZoomTest, APointCannotBeZoomedToAndAPointModelGetsTheWidenedExtent) {
  AddWell(30, 40);
  st.view.ViewWindow = {100, 100, 0, 0};
  modZoom::ZoomToSelection(st, ElementType::Well, 0);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Cannot zoom to point features"});
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
  // The model's extent widens a point to 10 x 10 about it.
  modZoom::ZoomToExtents(st);
  // The widened extent runs from 25 to 35 and from 35 to 45. Its margin is a tenth of 10, so each
  // side moves out by 1.
  ExpectWindow(st.view.ViewWindow, 46, 36, 24, 34);
}

TEST_F(ZoomTest, AnEmptyModelIsNotZoomedTo) {
  st.view.ViewWindow = {100, 100, 0, 0};
  modZoom::ZoomToExtents(st);
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
}

TEST_F(ZoomTest, BasemapImageDemAndTransportZoomsTellWhenThereIsNothing) {
  st.view.ViewWindow = {100, 100, 0, 0};
  modZoom::ZoomToBasemap(st);
  modZoom::ZoomToDEM(st);
  modZoom::ZoomToTransportMesh(st);
  EXPECT_EQ(ts.dialogs.Messages(),
            (std::vector<std::string>{"No base map is associated with this model. Import File",
                                      "No DEM is associated with this model. Import DEM File",
                                      "Transport mesh/grid/lattice not currently defined."}));
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);

  st.model.GeorefImage.Valid = true;
  st.model.GeorefImage.Extents = {20, 40, 0, 0};
  modZoom::ZoomToBasemap(st);
  // The image extent is squared without a margin: 40 wide about a vertical centre of 10 gives 30
  // and -10.
  ExpectWindow(st.view.ViewWindow, 30, 40, 0, -10);
  const int b = st.model.Basemaps.Append();
  st.model.Basemaps[b].MapData.Extents = {100, 200, 100, 0};
  modZoom::ZoomToBasemap(st);
  // The new base map does not replace the image; the zoom covers both. Together they span 0 to 200
  // across and 0 to 100 upwards, squared to 200 about a vertical centre of 50. The base map alone
  // would have given a west side of 100.
  ExpectWindow(st.view.ViewWindow, 150, 200, 0, -50);

  st.model.Transport.Settings.TransportDiscretisation = 3;
  st.model.Transport.Settings.AnalyticWindow = {10, 10, 0, 0};
  modZoom::ZoomToTransportMesh(st);
  ExpectWindow(st.view.ViewWindow, 10, 10, 0, 0);
  // Unlike the earlier call without a mesh, this value is passed over silently: the view stays and
  // the number of messages remains 3.
  st.model.Transport.Settings.TransportDiscretisation = 7;
  modZoom::ZoomToTransportMesh(st);
  ExpectWindow(st.view.ViewWindow, 10, 10, 0, 0);
  EXPECT_EQ(ts.dialogs.Messages().size(), 3u);
}

TEST_F(ZoomTest, APanDragMovesTheMapWithTheCursorAndBackRestoresIt) {
  st.view.ViewWindow = {100, 100, 0, 0};
  // The drag is worked out in the map's scale, which the redraw brings in line with the view
  // window just set.
  map.Redraw("misc", 0);
  modZoom::StartPan(map);
  EXPECT_EQ(map.ScreenMode, 6);
  EXPECT_EQ(map.MapPointer, GraphicsWindow::kSizeAllPointer);
  map.MapPress(1, 0, 40, 40);
  EXPECT_EQ(map.ScreenMode, 18);
  map.MapMove(1, 0, 50, 30);
  // The cursor went 10 east and 10 south, so the window goes 10 west and 10 north. This keeps the
  // ground under the cursor.
  ExpectWindow(st.view.ViewWindow, 110, 90, -10, 10);
  // The redraw moved the map's scale; the cursor back at its press point on the screen is
  // 10 further east and 10 further south in the world.
  map.MapMove(1, 0, 30, 50);
  // In the moved window the press point on the screen, 40 across and 40 up, reads -10 + 40 = 30
  // and 10 + 40 = 50. The drag has to be measured from the press point and not added up from raw
  // world coordinates, which change with every redraw.
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
  map.MapRelease(0, 30, 50);
  EXPECT_EQ(map.ScreenMode, 6);  // armed again
  ExpectWindow(st.view.PreviousViewWindow, 100, 100, 0, 0);
}

TEST_F(ZoomTest, AThumbnailDragMovesTheViewRectangleWithTheCursor) {
  AddRiver({{0, 0}, {100, 100}});
  st.view.ViewWindow = {60, 60, 40, 40};
  map.Redraw("misc", 0);
  map.ThumbnailPress(2, 0, 50, 50);  // right button: nothing
  map.ThumbnailPress(1, 0, 10, 10);  // outside the view: nothing
  EXPECT_EQ(map.ScreenMode, 0);
  map.ThumbnailPress(1, 0, 50, 50);
  EXPECT_EQ(map.ScreenMode, 19);
  map.ThumbnailMove(1, 0, 70, 40);
  // Here the window goes the same way as the cursor, 20 east and 10 south, opposite to a pan on
  // the map, because the drag holds the view rectangle and not the ground.
  ExpectWindow(st.view.ViewWindow, 50, 80, 60, 30);
  // The calls made during the move are dropped, so the check sees only what the release draws.
  background.calls.clear();
  map.ThumbnailRelease(0, 70, 40);
  EXPECT_EQ(map.ScreenMode, 0);  // the mode before the thumbnail pan
  EXPECT_EQ(background.calls, std::vector<std::string>{"DrawBackgroundImage"});  // level 1
}

TEST(ZoomScale, PixelsOfAFarViewMapBackWithinAMillionthOfAPixel) {
  doubles::TestState ts;
  GraphicsWindow map(ts.st);
  // The coordinates are large while the view is only 100 wide. A float steps by 1/32 near 500000
  // and by 0.5 near 4500000, so a single-precision step anywhere in the conversion would miss the
  // tolerance.
  ts.st.view.ViewWindow = {4500050, 500100, 500000, 4499950};
  map.SetPicMainScale();
  const platform::PictureScale s = ts.map.Scale();
  EXPECT_DOUBLE_EQ(s.left, 500000);
  EXPECT_DOUBLE_EQ(s.top, 4500050);
  EXPECT_DOUBLE_EQ(s.width, 100);
  // The height is negative because north is at the top while pixel rows count downwards.
  EXPECT_DOUBLE_EQ(s.height, -100);
  for (double x : {500000.0, 500012.345678, 500099.999}) {
    double px = 0;
    double py = 0;
    modGraphicsOutput::WorldToPixel(x, 4500000.123, px, py, ts.map);
    // This inverts the horizontal scale by hand, so the second WorldToPixel call must land on the
    // pixel of the first.
    const double back = s.left + px * s.width / ts.map.PixelWidth();
    double pxBack = 0;
    double pyBack = 0;
    modGraphicsOutput::WorldToPixel(back, 4500000.123, pxBack, pyBack, ts.map);
    EXPECT_NEAR(pxBack, px, 1e-6);
  }
  ts.st.view.ViewWindow = {5, 5, 5, 5};
  map.SetPicMainScale();
  // A view without size gets a tiny width and height, as a zero here would later be a divisor in
  // the pixel conversion.
  EXPECT_DOUBLE_EQ(ts.map.Scale().width, 1e-7);
  EXPECT_DOUBLE_EQ(ts.map.Scale().height, -1e-7);
}

}  // namespace
}  // namespace korvane::testing
