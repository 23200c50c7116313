// The tool modes of the map: what a press and a move hand over to the tools, the rectangle and
// pan drags, the cross-section line and the capture-zone switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapfixture.h"
#include "model/elementtypes.h"
#include "recordingmaptools.h"

namespace korvane::testing {
namespace {

// Puts a recorder in place of the map's tools. Each call arrives as one string of the name and its
// arguments, so the tests can compare what was handed over, and in what order.
struct ToolModeTest : MapFixture {
  doubles::RecordingMapTools tools;
  ToolModeTest() { map.tools = tools.Tools(); }
  std::vector<std::string>& Calls() { return tools.calls; }
};

TEST_F(ToolModeTest, BothButtonsDuringARectangleDragNeitherMoveNorEndIt) {
  map.WindowPurpose = GraphicsWindow::kZoomPurpose;
  map.SetOldMode(0);
  // Mode 3 waits for a press and mode 17 is the drag itself. The old mode set above is the one
  // returned to when the rectangle has been applied.
  map.SetScreenmode(3);
  map.MapPress(1, 0, 20, 20);
  ASSERT_EQ(map.ScreenMode, 17);
  map.MapMove(1, 0, 40, 40);
  const ExtentsRecord dragged = map.WindowRect;
  // Button 3 is left and right together, 1 + 2. It is neither a drag nor a release, so the
  // rectangle must stay as the last left-button move left it.
  map.MapMove(3, 0, 70, 70);
  EXPECT_EQ(map.ScreenMode, 17);
  EXPECT_EQ(map.WindowRect, dragged);
  map.MapMove(0, 0, 60, 60);  // the release applies it
  EXPECT_EQ(map.ScreenMode, 0);
  // The release point still counts: from 20 to 60 makes 40, whereas the last dragged rectangle
  // ended at 40 and would have given 20.
  EXPECT_NEAR(st.view.ViewWindow.north - st.view.ViewWindow.south, 40.0, 1e-9);
}

TEST_F(ToolModeTest, APanPressAndReleaseKeepsTheViewAndReArmsPan) {
  const ExtentsRecord before = st.view.ViewWindow;
  map.SetOldMode(0);
  map.SetScreenmode(6);
  map.MapPress(1, 0, 50, 50);
  EXPECT_EQ(map.ScreenMode, 18);
  // A move without a button ends the drag as a release would. No distance was covered, so the view
  // stays, and the mode returns to 6 and not to the old mode 0.
  map.MapMove(0, 0, 50, 50);
  EXPECT_EQ(map.ScreenMode, 6);
  EXPECT_EQ(st.view.ViewWindow, before);
}

TEST_F(ToolModeTest, PressesAndMovesGoToTheirTools) {
  struct Case {
    int mode;
    int button;
    std::vector<std::string> calls;
    int modeAfter;
  };
  const std::vector<Case> cases = {
      {15, 1, {"QuickTrack 30 40 1"}, 15},
      {15, 2, {"QuickTrack 30 40 2"}, 15},
      {11, 1, {"Pause 0", "MoveValues 30 40"}, 11},  // the double answers IsPaused true
      {11, 2, {"Hide"}, 0},
      {14, 1, {"AddEditingGrid 30 40", "BringToFront"}, 14},
      {9, 1, {"PauseUnpause"}, 9},
  };
  for (const Case& c : cases) {
    // The trace joins mode and button in one number: 152 is mode 15 with button 2.
    SCOPED_TRACE(c.mode * 10 + c.button);
    map.SetScreenmode(c.mode);
    tools.crossSectionPaused = true;  // no cross-section line outside the case of mode 9
    Calls().clear();
    map.MapPress(c.button, 0, 30, 40);
    // A left press in mode 11 only lifts the pause and the values come with the next move. After a
    // right press the mode is already 0, so no move is sent.
    if (map.ScreenMode == 11) map.MapMove(0, 0, 30, 40);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(map.ScreenMode, c.modeAfter);
  }
  map.SetScreenmode(14);
  for (int action = 1; action <= 3; ++action) {
    // GridEditAction decides what the right button does in mode 14. The empty name at the front of
    // the list only lines up the names with the actions, which start at 1.
    map.GridEditAction = action;
    Calls().clear();
    map.MapPress(2, 0, 1, 2);
    const char* names[] = {"", "DeleteEditingGrid 1 2", "RefineEditingGrid 1 2", "CoarsenEditingGrid 1 2"};
    EXPECT_EQ(Calls().front(), names[action]);
  }
}

TEST_F(ToolModeTest, TheCrossSectionLineFollowsTheCursorWhileNotPaused) {
  map.SetScreenmode(9);
  tools.crossSectionPaused = false;
  tools.horizontal = true;
  map.MapMove(0, 0, 30, 40);
  EXPECT_TRUE(map.lnCrossHair[0].visible);
  EXPECT_FALSE(map.lnCrossHair[1].visible);
  // A horizontal section follows the cursor's y and spans the view from west to east, here 0 to
  // 100. The other line serves the vertical section and follows x.
  EXPECT_DOUBLE_EQ(map.lnCrossHair[0].y1, 40.0);
  EXPECT_DOUBLE_EQ(map.lnCrossHair[0].x1, 0.0);
  EXPECT_DOUBLE_EQ(map.lnCrossHair[0].x2, 100.0);
  map.MapPress(2, 0, 30, 40);  // the right button turns the section
  map.MapMove(0, 0, 30, 40);
  EXPECT_FALSE(map.lnCrossHair[0].visible);
  EXPECT_TRUE(map.lnCrossHair[1].visible);
  EXPECT_DOUBLE_EQ(map.lnCrossHair[1].x1, 30.0);
  // Paused: both hidden, the viewer still follows the cursor.
  tools.crossSectionPaused = true;
  // The recorder is emptied so that the lists below hold only what the paused moves cause. In mode
  // 0 a move adds nothing, and the size stays 1.
  Calls().clear();
  map.MapMove(0, 0, 35, 45);
  EXPECT_FALSE(map.lnCrossHair[0].visible);
  EXPECT_FALSE(map.lnCrossHair[1].visible);
  EXPECT_EQ(Calls(), std::vector<std::string>{"XSectRedraw 35 45"});
  map.SetScreenmode(0);
  map.MapMove(0, 0, 35, 45);
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ToolModeTest, MeshPaintingNeedsAPickedSubmodel) {
  map.SetScreenmode(21);
  // The index is 0 but there is no submodel yet, so it points past the end of the list, and
  // neither press nor drag may reach the tools.
  map.PickIndex = 0;
  map.MapPress(1, 0, 5, 6);
  map.MapMove(1, 0, 5, 6);
  EXPECT_TRUE(Calls().empty());
  st.model.FESubModels.Append();
  map.MapPress(1, 0, 5, 6);
  map.MapPress(2, 0, 5, 6);
  // The last argument differs by button, 3 for the left and 1 for the right. The 7 is the element
  // the recorder reports as found, so only that element is redrawn.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetElementGroupAtPoint 5 6 0 3", "DrawMeshPropertyGroups 0 7",
                                               "BringToFront", "SetElementGroupAtPoint 5 6 0 1",
                                               "DrawMeshPropertyGroups 0 7", "BringToFront"}));
  Calls().clear();
  map.SetScreenmode(22);
  map.PickIndex = 0;
  map.MapPress(1, 0, 5, 6);
  map.MapMove(1, 0, 8, 9);  // a fill takes no drag
  // A fill can change many elements, so it redraws with -1, which stands for all of them.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FillGroupAtPoint 5 6 0 3", "DrawMeshPropertyGroups 0 -1",
                                               "BringToFront"}));
}

// A paint drag that leaves the mesh paints nothing there and redraws no element: the editor's
// -1 for "no element" would redraw them all on every move.
TEST_F(ToolModeTest, APaintDragOffTheMeshRedrawsNoElement) {
  st.model.FESubModels.Append();
  map.SetScreenmode(21);
  map.PickIndex = 0;
  map.MapPress(1, 0, 5, 6);
  // Dropping the calls of the press leaves those of the drag alone to be checked.
  Calls().clear();
  tools.foundElement = -1;
  map.MapMove(1, 0, 500, 600);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetElementGroupAtPoint 500 600 0 3", "BringToFront"}));
  Calls().clear();
  tools.foundElement = 4;
  map.MapMove(1, 0, 7, 8);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetElementGroupAtPoint 7 8 0 3", "DrawMeshPropertyGroups 0 4",
                                               "BringToFront"}));
}

TEST_F(ToolModeTest, ACaptureZoneIsSwitchedOnlyByAHitOnAWell) {
  const int w = AddWell(50, 50);
  st.model.Wells[w].Radius = 1.0;
  map.SetScreenmode(5);
  // The answer is cut to a whole number of particles, 12.
  ts.dialogs.QueueInput("12.5");
  map.MapPress(1, 0, 50, 50);
  ASSERT_TRUE(st.model.Wells[w].CaptureZone);
  EXPECT_EQ(st.model.Wells[w].CaptureParticles, 12);
  EXPECT_FALSE(map.WellHit);
  map.MapPress(1, 0, 80, 80);  // a miss
  EXPECT_TRUE(st.model.Wells[w].CaptureZone);
  // No answer is queued for this press, as switching off asks nothing.
  map.MapPress(1, 0, 50, 50);  // off without a question
  EXPECT_FALSE(st.model.Wells[w].CaptureZone);
  // The first answer is refused with a message and the question is put again, which takes the
  // second one.
  ts.dialogs.QueueInput("-3");
  ts.dialogs.QueueInput("4");
  // Earlier dialogs are forgotten here, so the message list holds only what this press brings up.
  ts.dialogs.shown.clear();
  map.MapPress(1, 0, 50, 50);
  EXPECT_EQ(st.model.Wells[w].CaptureParticles, 4);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Negative number of particles. Please Retry."});
}

TEST_F(ToolModeTest, SketchLinesFollowTheHeldButton) {
  map.SetScreenmode(20);
  ts.map.ClearRecord();
  map.MapPress(1, 0, 10, 10);
  map.MapMove(1, 0, 20, 15);
  map.MapMove(1, 0, 30, 15);
  map.MapMove(0, 0, 40, 40);
  const auto lines = ts.map.Lines();
  // Each move with the button held draws from the previous point to the new one: (10, 10) to (20,
  // 15), then on to (30, 15). The last move has no button down and adds no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 10.0);
  EXPECT_DOUBLE_EQ(lines[1].x2, 30.0);
  EXPECT_EQ(lines[0].width, 2);
  EXPECT_EQ(lines[0].colour, kBlack);
}

}  // namespace
}  // namespace korvane::testing
