// Digitising, editing and the keys on the map, as scripted presses, moves, releases and keys
// on the map window's logic, checked in the model store afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapfixture.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"

namespace korvane::testing {
namespace {

using namespace ElementType;

// One event of a script: a press, a move (button held or 0), a release or a typed key.
struct Event {
  char kind;  // 'p' press, 'm' move, 'r' release, 'k' key
  int button = 0;
  double x = 0.0, y = 0.0;
  int key = 0;
};
// The default button 1 places nodes; the scripts pass 2 for the right press that finishes a line
// or ring.
Event P(double x, double y, int button = 1) { return {'p', button, x, y, 0}; }
// The default 0 is a move with no button held. Drags must pass 1, because a move without a button
// ends a circle that is being drawn.
Event M(double x, double y, int button = 0) { return {'m', button, x, y, 0}; }
Event R(double x, double y) { return {'r', 0, x, y, 0}; }
Event K(int key) { return {'k', 0, 0.0, 0.0, key}; }

struct InteractionTest : MapFixture {
  // With snapping off, a press is not pulled to elements already on the map, so expected
  // coordinates can be written exactly as pressed. A test that needs the snap marker switches it
  // back on.
  InteractionTest() { st.snapPick.SnapOn = false; }
  // Feeds the events to the window one after another. The window keeps its mode and pick between
  // calls, so a script can be split over several Run calls with checks in between.
  void Run(const std::vector<Event>& events) {
    for (const Event& e : events) {
      switch (e.kind) {
        case 'p': map.MapPress(e.button, 0, e.x, e.y); break;
        case 'm': map.MapMove(e.button, 0, e.x, e.y); break;
        case 'r': map.MapRelease(0, e.x, e.y); break;
        default: map.MapKey(e.key); break;
      }
    }
  }
  void Begin(int type) { modEditElements::BeginCreateElement(st, type); }
  // Compares the whole recorded text, modeless or modal. The record grows until it is cleared, so
  // an earlier showing of the same form counts too; tests that loop over cases must clear the
  // calls first.
  bool DialogShown(const std::string& form) const {
    const auto& calls = ts.elementDialogs.calls;
    return std::find(calls.begin(), calls.end(), "ShowDialog " + form + " modeless") != calls.end() ||
           std::find(calls.begin(), calls.end(), "ShowDialog " + form + " modal") != calls.end();
  }
  using Nodes = std::vector<std::pair<double, double>>;
  // Works for any record with x, y and nNodes, so open lines and closed rings share it. It reads
  // as far as nNodes, not the vector size, so the result is what the store counts as its nodes.
  template <class Line>
  static Nodes NodesOf(const Line& line) {
    Nodes nodes;
    for (int i = 0; i < line.nNodes; ++i) nodes.emplace_back(line.x[i], line.y[i]);
    return nodes;
  }
};

// The line and ring geometries: what the store holds after each script.
struct LineCase {
  const char* name;
  int type;
  std::vector<Event> events;
  // For a ring this includes the closing node, which repeats the first.
  InteractionTest::Nodes nodes;
  // Expected ScreenMode after the script: 1 when the element is finished and the type is armed
  // again, 12 while the creation is still under way.
  int mode;
  bool dialog;
};

// A line in progress carries a floating node that follows the cursor, and finishing drops it or
// turns it into the closing node. In the first case the node floating at (10, 20) gives way to
// (10, 10), so three left presses store four nodes. In the last case neither the floating (15, 30)
// nor the right press at (0, 0) ends up in the ring.
TEST_F(InteractionTest, DigitisedLinesAndRingsHoldThePressedNodes) {
  const std::vector<LineCase> cases = {
      {"polygon of three presses, right press closes on the first", Lake,
       {P(10, 10), M(20, 10), P(20, 10), M(20, 20), P(20, 20), M(10, 20), P(10, 20, 2)},
       {{10, 10}, {20, 10}, {20, 20}, {10, 10}}, 1, true},
      {"polyline finished by f drops the floating node", River,
       {P(10, 10), M(20, 10), P(20, 10), M(30, 30), K('f')},
       {{10, 10}, {20, 10}}, 1, true},
      {"polyline finished by the right button", River,
       {P(10, 10), M(20, 15), P(20, 15), M(30, 30), P(30, 30, 2)},
       {{10, 10}, {20, 15}}, 1, true},
      {"upper-case F does not finish", River,
       {P(10, 10), M(20, 10), P(20, 10), M(30, 30), K('F')},
       {{10, 10}, {20, 10}, {30, 30}}, 12, false},
      {"polygon refused for one node goes on and closes on its first node", Lake,
       {P(10, 10), M(20, 10), P(10, 10, 2), P(20, 10), M(20, 20), P(20, 20), M(15, 30), P(0, 0, 2)},
       {{10, 10}, {20, 10}, {20, 20}, {10, 10}}, 1, true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying both stores makes index 0 the element of the current case.
    st.model.Lakes.Clear();
    st.model.Rivers.Clear();
    ts.elementDialogs.calls.clear();
    // The upper-case F case leaves its river unfinished in mode 12, so the mode is reset before
    // the next creation begins.
    map.SetScreenmode(0);
    Begin(c.type);
    Run(c.events);
    const Nodes got = c.type == Lake ? NodesOf(st.model.Lakes[0].Outline) : NodesOf(st.model.Rivers[0].Line);
    EXPECT_EQ(got, c.nodes);
    EXPECT_EQ(map.ScreenMode, c.mode);
    EXPECT_EQ(DialogShown(c.type == Lake ? "frmElemLake" : "frmElemRiver"), c.dialog);
    // CreationNode goes back to 0 only with a finished element, so the unfinished case is left
    // out.
    if (c.mode == 1) {
      EXPECT_EQ(map.CreationNode, 0);
    }
  }
}

// One pressed node plus the floating one is not enough for a ring. The refusal leaves the lake in
// the store and mode 12 active, so digitising can continue.
TEST_F(InteractionTest, APolygonOfOneNodeGetsTheMessageAndGoesOn) {
  Begin(Lake);
  Run({P(10, 10), M(20, 10), P(0, 0, 2)});
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Not Enough Nodes for polygon"});
  EXPECT_EQ(map.ScreenMode, 12);
  EXPECT_EQ(st.model.Lakes.Count(), 1);
  EXPECT_FALSE(DialogShown("frmElemLake"));
}

// A well is complete at its press, so the move to (40, 40) must not shift the first one. Grid snap
// is on, yet 10.3 and 20.7 are stored unrounded. The second press adds a second well without
// another BeginCreateElement, because the mode is still 1.
TEST_F(InteractionTest, PointsLieAtTheRawPressAndTheModeStaysArmed) {
  map.GridSnapMode = true;
  map.OrthoMode = false;
  st.model.Solution.GridWindow = {100.0, 100.0, 0.0, 0.0};
  Begin(Well);
  Run({P(10.3, 20.7), M(40, 40), P(33.1, 41.9)});
  ASSERT_EQ(st.model.Wells.Count(), 2);
  EXPECT_DOUBLE_EQ(st.model.Wells[0].X, 10.3);
  EXPECT_DOUBLE_EQ(st.model.Wells[0].Y, 20.7);
  EXPECT_DOUBLE_EQ(st.model.Wells[1].X, 33.1);
  EXPECT_EQ(map.ScreenMode, 1);
  EXPECT_TRUE(DialogShown("frmElemWell"));
}

// The second press only ends the segment. Its end stays at (30, 20), set by the move before it,
// although the press is at (31, 21).
TEST_F(InteractionTest, ASegmentEndsAtItsSecondPressOnTheFloatingNode) {
  Begin(HorWell);
  Run({P(10, 10), M(30, 20), P(31, 21)});
  ASSERT_EQ(st.model.HorWells.Count(), 1);
  const SegmentRecord& s = st.model.HorWells[0].Ends;
  EXPECT_DOUBLE_EQ(s.x[0], 10.0);
  EXPECT_DOUBLE_EQ(s.y[0], 10.0);
  EXPECT_DOUBLE_EQ(s.x[1], 30.0);  // where the last move put it, not the press
  EXPECT_DOUBLE_EQ(s.y[1], 20.0);
  EXPECT_EQ(map.ScreenMode, 1);
  EXPECT_TRUE(DialogShown("frmElemHorWell"));
  // The next press starts the next well.
  Run({P(50, 50)});
  EXPECT_EQ(st.model.HorWells.Count(), 2);
  EXPECT_EQ(map.ScreenMode, 12);
}

// The radius is the distance from the first press to the release: (50, 50) to (50, 60) gives 10,
// replacing the 8 of the last held move at (58, 50).
TEST_F(InteractionTest, ACircleEndsAtTheRelease) {
  Begin(CirLake);
  Run({P(50, 50), M(55, 50, 1), M(58, 50, 1)});
  EXPECT_EQ(map.ScreenMode, 12);
  EXPECT_FALSE(DialogShown("frmElemCirLake"));
  Run({R(50, 60)});
  const CircleRecord& c = st.model.CirLakes[0].Circle;
  EXPECT_DOUBLE_EQ(c.x, 50.0);
  EXPECT_DOUBLE_EQ(c.y, 50.0);
  EXPECT_DOUBLE_EQ(c.r, 10.0);
  EXPECT_EQ(map.ScreenMode, 1);
  EXPECT_TRUE(DialogShown("frmElemCirLake"));
}

// The second press, 10 to the right of the centre, fixes a = 10 and angle 0. The third, 5 above
// the centre, fixes b = 5 and ends the ellipse.
TEST_F(InteractionTest, AnEllipseTakesItsCentreAndTwoAxisPoints) {
  Begin(EllInhom);
  Run({P(50, 50), M(60, 50), P(60, 50), M(50, 55)});
  EXPECT_EQ(map.ScreenMode, 12);
  Run({P(50, 55)});
  const EllipseRecord& e = st.model.EllInhoms[0].Ellipse;
  EXPECT_DOUBLE_EQ(e.xc, 50.0);
  EXPECT_DOUBLE_EQ(e.yc, 50.0);
  EXPECT_DOUBLE_EQ(e.a, 10.0);
  EXPECT_DOUBLE_EQ(e.b, 5.0);
  EXPECT_DOUBLE_EQ(e.angle, 0.0);
  EXPECT_EQ(map.ScreenMode, 1);
  EXPECT_TRUE(DialogShown("frmElemEllInhom"));
}

// The right press drops the node floating at (45, 70). Unlike a polygon, the outline is stored
// without a repeated first node, so four presses give nNodes 4.
TEST_F(InteractionTest, AFreeFormOutlineKeepsThePressedNodes) {
  Begin(BlobLake);
  Run({P(40, 40), M(60, 40), P(60, 40), M(60, 60), P(60, 60), M(40, 60), P(40, 60), M(45, 70), P(0, 0, 2)});
  const BlobRecord& b = st.model.BlobLakes[0].Blob;
  ASSERT_EQ(b.nNodes, 4);
  EXPECT_DOUBLE_EQ(b.x[0], 40.0);
  EXPECT_DOUBLE_EQ(b.x[1], 60.0);
  EXPECT_DOUBLE_EQ(b.y[2], 60.0);
  EXPECT_DOUBLE_EQ(b.x[3], 40.0);
  EXPECT_DOUBLE_EQ(b.y[3], 60.0);
  EXPECT_EQ(map.ScreenMode, 1);
}

// The element is in the store from its first press, so cancelling has to remove it again. The mode
// falls to 0, whereas finishing an element leaves it at 1.
TEST_F(InteractionTest, EscDuringACreationDeletesTheElementUnasked) {
  const int types[] = {River, Lake, CirLake, HorWell, EllInhom};
  for (int type : types) {
    SCOPED_TRACE(type);
    Begin(type);
    Run({P(10, 10), M(20, 20, 1)});  // a held move: without a button a circle would be finished
    ASSERT_EQ(map.ScreenMode, 12);
    ASSERT_EQ(modEditElements::ElementCount(st, type), 1);
    // Beginning and pressing may refresh the tree as well; clearing here leaves only the refresh
    // caused by Esc.
    ts.objectManager.updatedTrees.clear();
    Run({K(27)});
    EXPECT_EQ(modEditElements::ElementCount(st, type), 0);
    EXPECT_EQ(map.ScreenMode, 0);
    EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{type});
  }
  // Checked once after all five types: no message or question was shown for any of them.
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

// The larger absolute step is kept and the other coordinate stays that of the last node. From (0,
// 0), (10, 3) becomes (10, 0) and (-7, 2) becomes (-7, 0); the tie (3, 3) goes to y and becomes
// (0, 3).
TEST_F(InteractionTest, OrthoKeepsTheLongerStepFromTheLastNode) {
  struct Case {
    double x, y, wantX, wantY;
  };
  const Case cases[] = {{10, 3, 10, 0}, {3, 3, 0, 3}, {3, 10, 0, 10}, {-7, 2, -7, 0}};
  for (const Case& c : cases) {
    st.model.Rivers.Clear();
    map.SetScreenmode(0);
    // The o key toggles, so without this reset every second round would switch ortho off instead
    // of on.
    map.OrthoMode = false;
    Begin(River);
    Run({P(0, 0), K('o')});
    ASSERT_TRUE(map.OrthoMode);
    Run({M(c.x, c.y), P(c.x, c.y)});
    const PolylineRecord& line = st.model.Rivers[0].Line;
    EXPECT_DOUBLE_EQ(line.x[1], c.wantX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(line.y[1], c.wantY) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(map.CursorX, c.wantX);
  }
}

// Each key toggles its own mode, and switching one on clears the other, so both are never on
// together here. The final o switches ortho off without bringing grid snap back.
TEST_F(InteractionTest, OrthoAndGridSnapSwitchEachOtherOffAndUpperCaseDoesNothing) {
  map.SetScreenmode(0);
  Run({K('o')});
  EXPECT_TRUE(map.OrthoMode);
  Run({K('s')});
  EXPECT_TRUE(map.GridSnapMode);
  EXPECT_FALSE(map.OrthoMode);
  Run({K('o')});
  EXPECT_TRUE(map.OrthoMode);
  EXPECT_FALSE(map.GridSnapMode);
  Run({K('O'), K('S'), K('F')});
  EXPECT_TRUE(map.OrthoMode);
  EXPECT_FALSE(map.GridSnapMode);
  Run({K('o')});
  EXPECT_FALSE(map.OrthoMode);
  EXPECT_FALSE(map.GridSnapMode);
}

// Lattice nodes lie 10 apart here, so 27.9 and 31.2 both go to 30. The s key is typed after the
// first press, once the river is in mode 12.
TEST_F(InteractionTest, GridSnapMovesAPressInDigitisingToTheLatticeNode) {
  st.model.Solution.GridWindow = {100.0, 100.0, 0.0, 0.0};
  st.model.Solution.GridResolution = 10;
  Begin(River);
  Run({P(11, 12), K('s'), M(27.9, 31.2), P(27.9, 31.2)});
  const PolylineRecord& line = st.model.Rivers[0].Line;
  EXPECT_DOUBLE_EQ(line.x[0], 11.0);  // the first press lies raw: mode 1 has no grid snap
  EXPECT_DOUBLE_EQ(line.x[1], 30.0);
  EXPECT_DOUBLE_EQ(line.y[1], 30.0);
}

// Nodes count from 0, so PickNode 1 is the middle one. Once a held move leaves the pick tolerance,
// the node takes the cursor position at each move; after the release a move changes nothing.
TEST_F(InteractionTest, ADragInEditingMovesTheNodeAtEveryMoveButNotForAJitter) {
  const int river = AddRiver({{10, 10}, {50, 50}, {90, 10}});
  map.SetScreenmode(2);
  Run({P(50, 50)});
  ASSERT_EQ(map.PickType, River);
  ASSERT_EQ(map.PickIndex, river);
  ASSERT_EQ(map.PickNode, 1);
  // Derived from the current tolerance, so the step stays below the drag threshold whatever the
  // view's scale.
  const double jitter = st.view.PickTolerance / 2.0;
  Run({M(50 + jitter, 50, 1)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.x[1], 50.0);
  Run({M(60, 55, 1)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.x[1], 60.0);
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.y[1], 55.0);
  Run({M(62, 40, 1)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.x[1], 62.0);
  Run({R(62, 40), M(80, 80)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.x[1], 62.0);
}

// In mode 16 the presses collect elements, here both rivers. Pressing a node of river b again and
// dragging moves that node alone, although river a is selected too. The later press at (30, 30) is
// on no node, so its drag leaves both rivers as they were.
TEST_F(InteractionTest, AGroupDragMovesOnlyThePickedNodeAndAnEmptyPressMovesNothing) {
  const int a = AddRiver({{10, 10}, {50, 50}});
  const int b = AddRiver({{10, 80}, {50, 80}});
  map.SetScreenmode(16);
  Run({P(50, 50), P(50, 80)});
  ASSERT_EQ(st.model.SelectionList.size(), 2u);
  Run({P(50, 80), M(60, 70, 1)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[b].Line.x[1], 60.0);
  EXPECT_DOUBLE_EQ(st.model.Rivers[a].Line.x[1], 50.0);
  Run({R(60, 70), P(30, 30), M(35, 35, 1)});
  EXPECT_DOUBLE_EQ(st.model.Rivers[a].Line.x[1], 50.0);
  EXPECT_DOUBLE_EQ(st.model.Rivers[b].Line.x[1], 60.0);
}

TEST_F(InteractionTest, AnInteriorPointGoesAtThePressEvenWithASnapMarkerShown) {
  st.snapPick.SnapOn = true;
  // Element types count from 1 and the flags from 0, hence the offset.
  st.snapPick.SnapFlags[Well - 1] = true;
  AddWell(52, 52);
  const int zone = st.model.AreaSinks.Append();
  st.model.AreaSinks[zone].Polygon = Ring({{0, 0}, {100, 0}, {100, 100}});
  // Mode 4 adds points to the picked zone, so the pick is set by hand before the mode is entered.
  map.DrawType = AreaSink;
  map.PickType = AreaSink;
  map.PickIndex = zone;
  map.SetScreenmode(4);
  // The marker takes the cursor to the well at 52, while the press that follows still stores its
  // own 52.2.
  Run({M(52.2, 52.1)});
  ASSERT_TRUE(map.SnapFound);
  EXPECT_DOUBLE_EQ(map.CursorX, 52.0);
  Run({P(52.2, 52.1)});
  ASSERT_EQ(st.model.AreaSinks[zone].ControlPointCount, 1);
  EXPECT_DOUBLE_EQ(st.model.AreaSinks[zone].ControlPoints[0].x, 52.2);
  Run({K('f')});
  EXPECT_TRUE(DialogShown("frmElemAreaSink"));
  EXPECT_EQ(map.ScreenMode, 0);
}

TEST_F(InteractionTest, DeletionKeysAskTheirQuestion) {
  struct Case {
    int mode;
    int key;  // typed, or -46 for the Delete key
    const char* question;
  };
  const Case cases[] = {
      {2, 8, "Are you sure you wish to delete selected element?"},
      {2, -46, "Are you sure you wish to delete selected element?"},
      {16, 8, "Are you sure you wish to delete selected element(s) and/or object(s)?"},
      {16, -46, "Are you sure you wish to delete selected element(s) and/or object(s)?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    st.model.Wells.Clear();
    AddWell(50, 50);
    map.SetScreenmode(c.mode);
    Run({P(50, 50)});
    // Cleared after the picking press, so the list compared below holds only the deletion
    // question.
    ts.dialogs.shown.clear();
    // The answer must be queued before the key, because the question is asked and answered while
    // the key is being handled.
    ts.dialogs.QueueAnswer(platform::Answer::Yes);
    // Delete arrives as a key-down code, not a typed character; 46 passed to MapKey would be a
    // full stop.
    if (c.key < 0)
      map.MapKeyDown(-c.key, 0);
    else
      map.MapKey(c.key);
    EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{c.question});
    EXPECT_EQ(st.model.Wells.Count(), 0);
  }
  // Outside editing the keys delete nothing.
  AddWell(50, 50);
  map.SetScreenmode(0);
  map.MapKey(8);
  map.MapKeyDown(46, 0);
  EXPECT_EQ(st.model.Wells.Count(), 1);
}

// The keys act on the element picked by the one press, and the pick lasts from key to key until c
// clears it to type 0 and index -1. The = key puts a node halfway to the next one: between (50,
// 50) and (90, 10), so x[2] is 70.
TEST_F(InteractionTest, EditingKeysInsertRemoveDisableAndLabel) {
  const int river = AddRiver({{10, 10}, {50, 50}, {90, 10}});
  map.SetScreenmode(2);
  Run({K('=')});  // nothing picked: nothing inserted
  EXPECT_EQ(st.model.Rivers[river].Line.nNodes, 3);
  Run({P(50, 50), K('=')});
  ASSERT_EQ(st.model.Rivers[river].Line.nNodes, 4);
  EXPECT_DOUBLE_EQ(st.model.Rivers[river].Line.x[2], 70.0);
  Run({K('-')});
  EXPECT_EQ(st.model.Rivers[river].Line.nNodes, 3);
  Run({K('d')});
  EXPECT_TRUE(st.model.Rivers[river].Disabled);
  Run({K('E'), K('L')});
  EXPECT_TRUE(st.model.Rivers[river].Disabled);
  Run({K('e'), K('l')});
  EXPECT_FALSE(st.model.Rivers[river].Disabled);
  EXPECT_TRUE(st.model.Rivers[river].Label);
  Run({K('c')});
  EXPECT_EQ(map.PickType, 0);
  EXPECT_EQ(map.PickIndex, -1);
}

// A move to x = 150 lies outside the view, so the status bar keeps the last text from inside it.
TEST_F(InteractionTest, MovesShowTheCursorInTheStatusBarOnlyInsideTheView) {
  map.SetScreenmode(0);
  Run({M(12.5, 40.25)});
  EXPECT_EQ(ts.mainWindow.coordinates, (std::pair<std::string, std::string>{"x:  12.5", "y:  40.25"}));
  Run({M(150, 40)});
  EXPECT_EQ(ts.mainWindow.coordinates.first, "x:  12.5");
}

}  // namespace
}  // namespace korvane::testing
