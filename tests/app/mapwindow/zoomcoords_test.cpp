// The zoom-to-coordinates dialog.
#include "mapwindow/frmZoomCoords.h"

#include <gtest/gtest.h>

#include "mapfixture.h"

namespace korvane::testing {
namespace {

using ZoomCoordsTest = MapFixture;

// Drives the zoom dialog without a window: Load fills its text fields from the view window, Change
// edits one field by index and rebuilds a working square, and Close either copies that square into
// the view or refuses with a message.
TEST_F(ZoomCoordsTest, TypedBoundariesAndSizeMakeTheSquareThatClosingZoomsTo) {
  st.view.ViewWindow = {100, 100, 0, 0};
  frmZoomCoords dialog;
  dialog.Load(st);
  EXPECT_EQ(dialog.text(0), "0");
  EXPECT_EQ(dialog.text(2), "100");
  dialog.Change(0, "200");
  dialog.Change(1, "300");
  dialog.Change(2, "50");
  // The size is added to both lower edges: west 200 + 50 gives east 250, south 300 + 50 gives
  // north 350.
  EXPECT_DOUBLE_EQ(dialog.working().east, 250);
  EXPECT_DOUBLE_EQ(dialog.working().north, 350);
  EXPECT_TRUE(dialog.Close(st));
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.west, 200);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.south, 300);
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.north, 350);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(ZoomCoordsTest, ANegativeSizeWorksAsItsMagnitudeButClosingRefusesIt) {
  st.view.ViewWindow = {100, 100, 0, 0};
  frmZoomCoords dialog;
  dialog.Load(st);
  dialog.Change(2, "-5");
  EXPECT_DOUBLE_EQ(dialog.working().north - dialog.working().south, 5);
  EXPECT_FALSE(dialog.Close(st));
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Must have height/width greater than zero"});
  // Text without a number leaves the working square at 5, and the refused Close leaves the view's
  // north at 100.
  dialog.Change(2, "abc");
  EXPECT_DOUBLE_EQ(dialog.working().north - dialog.working().south, 5);
  EXPECT_FALSE(dialog.Close(st));
  EXPECT_DOUBLE_EQ(st.view.ViewWindow.north, 100);
}

}  // namespace
}  // namespace korvane::testing
