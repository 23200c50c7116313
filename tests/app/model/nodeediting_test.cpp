/*
 * Checks editing of element geometry node by node: digitising, deleting, inserting, moving,
 * reading coordinates, data points and discretising. Calls go through the type-based functions of
 * modEditElements, which either change the record in the State or pass the move on to a window.
 * The fixture's TestState replaces the windows and dialogs with recorders, so tests can compare
 * stored nodes, redraws, window calls and messages. Answers and inputs for a dialog must be queued
 * before the call that opens it. Functions that delete take the selected node by reference and
 * update it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "elementfixture.h"
#include "model/modControlPoints.h"
#include "model/modEditElements.h"
#include "model/modEditElementsNodes.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "model/modRiverNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using namespace modEditElements;
using platform::Answer;
using testmodels::Nodes;
using testmodels::Path;

struct NodeEditing : ::testing::Test {
  doubles::TestState ts;
  // Refers into ts, which therefore has to be declared first.
  State& st = ts.st;

  // Digitises an element of the type through the creation nodes, as the map window does.
  int Digitise(int type, const Path& nodes) {
    // AddCreationNode takes no element index, so the record must exist before its nodes arrive.
    // The new element is the last of its type, which is why the upper bound is its index.
    modElementRecords::CreateElem(st, type);
    int node = 0;
    for (const auto& [x, y] : nodes) AddCreationNode(st, type, node++, x, y);
    return ElementUpperBound(st, type);
  }
  // A river with heads 10, 20, ..., depths 1, 2, ..., extractions 0.1, 0.2, ...
  int River(const Path& nodes) {
    // The values are filled in after digitising, because new river nodes start with values of
    // their own. All locks are set so that a node inserted later, which is unlocked, stands out.
    const int i = Digitise(ElementType::River, nodes);
    RiverRecord& r = st.model.Rivers[i];
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      r.Heads[k] = 10.0 * static_cast<double>(k + 1);
      r.Depths[k] = static_cast<double>(k + 1);
      r.Extractions[k] = 0.1 * static_cast<double>(k + 1);
      r.Locks[k] = true;
    }
    return i;
  }
};

TEST_F(NodeEditing, CreationNodesGoToTheGeometryOfTheNewElement) {
  Digitise(PolyInhom, {{0, 0}, {10, 0}, {10, 10}});
  EXPECT_EQ(Nodes(st.model.PolyInhoms[0].Polygon), (Path{{0, 0}, {10, 0}, {10, 10}}));
  Digitise(CirLake, {{50, 50}, {53, 54}});
  // The second node lies on the circle: it is 3 and 4 away from the centre, which gives the radius
  // 5.
  EXPECT_EQ(st.model.CirLakes[0].Circle.r, 5.0);
  Digitise(HorWell, {{1, 2}, {3, 4}});
  EXPECT_EQ(st.model.HorWells[0].Ends.nDefined, 2.0);
  Digitise(Well, {{7.123456, 8}});
  EXPECT_EQ(st.model.Wells[0].X, 7.1235);  // rounded to the coordinate format
  // No record is created beforehand here; the creation node itself adds the observation.
  AddCreationNode(st, HeadObs, 0, 30, 31);
  EXPECT_EQ(st.model.HeadObservations.Count(), 1);
  // A porosity zone is digitised into the spare record past the last zone.
  AddCreationNode(st, PoroZone, 0, 5, 6);
  EXPECT_EQ(st.model.PoroZones.Spare().Polygon.nNodes, 1);
  EXPECT_EQ(ts.graphicsWindow.pickNode, 0);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
}

TEST_F(NodeEditing, DigitisedRiversAndLakesKeepTheirNodeData) {
  st.model.Aquifer.BaseElevation = 3.0;
  const int river = Digitise(ElementType::River, {{0, 0}, {10, 0}});
  // Each new node takes its head from the aquifer's base elevation.
  EXPECT_EQ(st.model.Rivers[river].Heads, (std::vector<double>{3.0, 3.0}));
  modElementRecords::CreateElem(st, Lake);
  // Both settings must precede the nodes, since the offset ring is built as nodes are added.
  // Passing node number 0 each time does no harm for a lake, whose five nodes all arrive.
  st.model.Lakes[0].Kind = LakeKind::ResistanceSpecified;
  st.model.Lakes[0].LeakageFactor = 1.0;
  for (const auto& [x, y] : Path{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}) AddCreationNode(st, Lake, 0, x, y);
  EXPECT_EQ(st.model.Lakes[0].Offset.nNodes, 5);
}

TEST_F(NodeEditing, DeletingANodeOfAQuadrilateralLakeLeavesATriangle) {
  // The ring stores five nodes for four corners, as the closing node repeats the first. Removing
  // corner 3 leaves four stored nodes, and the selection steps back from 3 to 2.
  const int lake = Digitise(Lake, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  int selected = 3;
  DeleteElementNode(st, Lake, lake, selected);
  EXPECT_EQ(Nodes(st.model.Lakes[lake].Outline), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  EXPECT_EQ(selected, 2);
  // A triangle keeps its nodes and the selection.
  for (int node : {0, 1, 2}) {
    int s = node;
    DeleteElementNode(st, Lake, lake, s);
    EXPECT_EQ(st.model.Lakes[lake].Outline.nNodes, 4);
    EXPECT_EQ(s, node);
  }
  int none = -1;
  // A selection of -1 means no node, so nothing is deleted and the value is left as it is.
  DeleteElementNode(st, Lake, lake, none);
  EXPECT_EQ(none, -1);
}

TEST_F(NodeEditing, NoFlowBoundariesStepTheSelectionBackFromAnyNode) {
  const int b = Digitise(NoFlow, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  int last = 4;
  DeleteElementNode(st, NoFlow, b, last);
  EXPECT_EQ(st.model.NoFlowBoundaries[b].Line.nNodes, 4);
  EXPECT_EQ(last, 3);
  // Node 1 lies inside the remaining four-node line, and the selection still steps back.
  int second = 1;
  DeleteElementNode(st, NoFlow, b, second);
  EXPECT_EQ(st.model.NoFlowBoundaries[b].Line.nNodes, 3);
  EXPECT_EQ(second, 0);  // the distinct node count of a no-flow boundary is taken as 1
}

TEST_F(NodeEditing, DeletingARiverNodeTakesItsValues) {
  const int r = River({{0, 0}, {10, 0}, {20, 0}});
  int node = 0;
  DeleteElementNode(st, ElementType::River, r, node);
  EXPECT_EQ(Nodes(st.model.Rivers[r].Line), (Path{{10, 0}, {20, 0}}));
  // Heads were 10, 20, 30; the first goes with its node, so the rest stay paired with their own
  // coordinates.
  EXPECT_EQ(st.model.Rivers[r].Heads, (std::vector<double>{20, 30}));
  EXPECT_EQ(node, 0);
}

TEST_F(NodeEditing, AMidpointInsertionShiftsTheRiversNodeValues) {
  const int r = River({{0, 0}, {10, 0}, {20, 0}});
  InsertElementNode(st, ElementType::River, r, 0, 0, 0);  // nothing: no existing element edited
  EXPECT_EQ(st.model.Rivers[r].Line.nNodes, 3);
  // Insertion works only while this flag is set, as the call above shows by changing nothing.
  st.model.EditingExistingElement = true;
  InsertElementNode(st, ElementType::River, r, 0, 0, 0);
  const RiverRecord& river = st.model.Rivers[r];
  // Zero coordinates ask for the middle of the segment that starts at the given node: (0, 0) to
  // (10, 0) gives (5, 0). Its values are interpolated the same way, so heads 10 and 20 give 15.
  EXPECT_EQ(Nodes(river.Line), (Path{{0, 0}, {5, 0}, {10, 0}, {20, 0}}));
  EXPECT_EQ(river.Heads, (std::vector<double>{10, 15, 20, 30}));
  EXPECT_EQ(river.Depths, (std::vector<double>{1, 1.5, 2, 3}));
  EXPECT_NEAR(river.Extractions[1], 0.15, 1e-12);
  // The new node is unlocked, and the locks after it move up by one along with the other values.
  EXPECT_EQ(river.Locks, (std::vector<bool>{true, false, true, true}));
  InsertElementNode(st, ElementType::River, r, -1, 0, 0);
  EXPECT_EQ(river.Line.nNodes, 4);
}

TEST_F(NodeEditing, InsertionIntoRingsLinesAndBlobs) {
  st.model.EditingExistingElement = true;
  const int z = Digitise(ZoneBudget, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  // Node 0 also starts a ring's first segment, so the new node falls between it and node 1 and the
  // closing node stays last.
  InsertElementNode(st, ZoneBudget, z, 0, 0, 0);
  EXPECT_EQ(Nodes(st.model.ZoneBudgets[z].Zone), (Path{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 0}}));
  const int t = Digitise(Transect, {{0, 0}, {0, 10}});
  // Coordinates other than zero are used as the position, so the node lands at (0, 4) and not at
  // the midpoint (0, 5).
  InsertElementNode(st, Transect, t, 0, 0, 4);
  EXPECT_EQ(Nodes(st.model.Transects[t].Line), (Path{{0, 0}, {0, 4}, {0, 10}}));
  const int b = Digitise(BlobLake, {{80, 20}, {90, 25}, {85, 35}});
  InsertElementNode(st, BlobLake, b, 0, 0, 0);
  EXPECT_EQ(st.model.BlobLakes[b].Blob.nNodes, 4);
  InsertElementNode(st, Well, 0, 0, 1, 1);  // no node list: nothing
}

TEST_F(NodeEditing, DraggingNodeZeroMovesTheClosingNodeUnlessDigitising) {
  const int i = Digitise(PolyInhom, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  // A closed ring stores its first corner twice. Moving node 0 alone would open the ring, so the
  // last node follows to (1, 1).
  MoveElementNode(st, PolyInhom, i, 0, 1, 1);
  EXPECT_EQ(Nodes(st.model.PolyInhoms[i].Polygon), (Path{{1, 1}, {10, 0}, {10, 10}, {1, 1}}));
  // With this screen mode the last node is left at (1, 1), although node 0 moves on to (2, 2).
  ts.graphicsWindow.screenMode = 12;
  MoveElementNode(st, PolyInhom, i, 0, 2, 2);
  EXPECT_EQ(Nodes(st.model.PolyInhoms[i].Polygon), (Path{{2, 2}, {10, 0}, {10, 10}, {1, 1}}));
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
  const std::size_t calls = ts.graphicsWindow.calls.size();
  MoveElementNode(st, PolyInhom, i, -1, 5, 5);  // nothing, not even a redraw
  EXPECT_EQ(ts.graphicsWindow.calls.size(), calls);
}

TEST_F(NodeEditing, MovingALakeNodeRebuildsItsOffsetRing) {
  modElementRecords::CreateElem(st, Lake);
  LakeRecord& lake = st.model.Lakes[0];
  lake.Kind = LakeKind::ResistanceSpecified;
  lake.LeakageFactor = 1.0;
  for (const auto& [x, y] : Path{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}) AddCreationNode(st, Lake, 0, x, y);
  MoveElementNode(st, Lake, 0, 2, 40, 40);
  // Corner 2 had its offset at 17, three inward from 20. A value above 30 can only come from a
  // ring rebuilt after the move.
  EXPECT_GT(lake.Offset.x[2], 30.0);
}

TEST_F(NodeEditing, DraggingAConstraintPolygonRespacesItsControlPoints) {
  const int i = Digitise(ConstraintPolygon, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
  ConstraintPolygonRecord& r = st.model.ConstraintPolygons[i];
  // The points are set up by hand: a count of 4 with five slots. Their coordinates start as
  // defaults, so the values checked later must come from the respacing.
  r.ControlPointCount = 4;
  r.ControlPoints.assign(5, PointRecord{});
  // The node is put where it already is, which still triggers the respacing. The ring is 160 long,
  // and four points give a spacing of 40, so point 1 falls on the corner (40, 0).
  MoveElementNode(st, ConstraintPolygon, i, 2, 40, 40);  // unchanged ring: spacing 40
  EXPECT_EQ(r.ControlPoints[1].x, 40.0);
  EXPECT_EQ(r.ControlPoints[1].y, 0.0);
  // The sides become 80, about 56.6, 40 and 40. A quarter of that length is about 54.1, which
  // places point 1 further along the first side.
  MoveElementNode(st, ConstraintPolygon, i, 1, 80, 0);
  EXPECT_GT(r.ControlPoints[1].x, 40.0);  // a longer ring spreads them further
}

TEST_F(NodeEditing, ObservationsAndTheReferencePointMoveThroughTheirWindows) {
  testmodels::BuildOneOfEach(st);
  // Observations and the reference point are not written here but handed to their windows, so the
  // recorded calls are compared. The particle and the moment point below are changed directly in
  // the store.
  MoveElementNode(st, HeadObs, 0, 0, 1, 2);
  MoveElementNode(st, BaseFlowObs, 0, 0, 3, 4);
  MoveElementNode(st, GradientObs, 0, 1, 5, 6);
  MoveElementNode(st, LakeObs, 0, 0, 7, 8);
  MoveElementNode(st, FarField, 0, 1, 9, 10);
  EXPECT_EQ(ts.observations.calls,
            (std::vector<std::string>{"movehead 0 1.000000 2.000000", "movebf 0 3.000000 4.000000",
                                      "gradmove 0 1 5.000000 6.000000", "movelake 0 7.000000 8.000000"}));
  EXPECT_EQ(ts.farField.calls, std::vector<std::string>{"move 1 9.000000 10.000000"});
  MoveElementNode(st, Particle, 0, 0, 11, 12);
  EXPECT_EQ(st.model.Particles[0].X, 11.0);
  MoveElementNode(st, MomentPoint, 0, 0, 13, 14);
  EXPECT_EQ(st.model.MomentPoint.Y, 14.0);
}

TEST_F(NodeEditing, NodeCoordinates) {
  const int r = River({{3, 4}, {10, 0}});
  double x = -1, y = -1;
  // With neither a node nor a data point selected, the river answers with its first node.
  GetElementNodeCoords(st, ElementType::River, r, -1, -1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(3.0, 4.0));
  testmodels::BuildOneOfEach(st);
  GetElementNodeCoords(st, CirLake, 0, 1, -1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(55.0, 50.0));
  // A pilot point has a single position, so node number 7 makes no difference.
  GetElementNodeCoords(st, PilotPoint, 0, 7, -1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(45.0, 75.0));
  GetElementNodeCoords(st, AreaSink, 0, 0, 1, x, y);  // the data point wins
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(27.0, 25.0));
  GetElementNodeCoords(st, AreaSink, 0, 2, -1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(30.0, 30.0));
  GetElementNodeCoords(st, BlobLake, 0, 1, -1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(90.0, 25.0));
  // Values that no element here has make it visible that the outputs were not written.
  x = y = -7;
  GetElementNodeCoords(st, Basemap, 0, 0, -1, x, y);  // no nodes: left as they were
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-7.0, -7.0));
}

TEST_F(NodeEditing, DataPointsOfRechargeZones) {
  const int z = Digitise(AreaSink, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  st.model.AreaSinks[z].HasCalibRange = true;
  // AddElementPoint takes no element index; the point goes to the zone selected in the graphics
  // window.
  ts.graphicsWindow.pickInd = z;
  for (double x : {1.0, 2.0, 3.0, 4.123456}) AddElementPoint(st, AreaSink, x, 1);
  const AreaSinkRecord& zone = st.model.AreaSinks[z];
  EXPECT_EQ(zone.ControlPointCount, 4);
  EXPECT_EQ(zone.ControlPoints[3].x, 4.123456);  // stored as clicked
  EXPECT_FALSE(zone.HasCalibRange);
  int point = 2;
  // Removing the third point moves the fourth into its slot, so index 2 now holds 4.123456, while
  // the selection steps back to 1.
  DeleteElementPoint(st, AreaSink, z, point);
  EXPECT_EQ(zone.ControlPointCount, 3);
  EXPECT_EQ(zone.ControlPoints[2].x, 4.123456);
  EXPECT_EQ(point, 1);
  for (int k = 0; k < 2; ++k) {
    // The selection is passed by reference and may be changed, so each round starts with a new
    // one.
    int first = 0;
    DeleteElementPoint(st, AreaSink, z, first);
  }
  int only = 0;
  DeleteElementPoint(st, AreaSink, z, only);
  EXPECT_EQ(zone.ControlPointCount, 0);
  // With the last point gone there is nothing left to select, hence -1.
  EXPECT_EQ(only, -1);
  int none = -1;
  DeleteElementPoint(st, AreaSink, z, none);
  EXPECT_EQ(none, -1);
}

TEST_F(NodeEditing, TheReferencePointIsDigitisedAndItsDialogShown) {
  // A mode other than 0 is set first, so that the reset after the dialog can be seen.
  ts.graphicsWindow.screenMode = 4;
  AddElementPoint(st, FarField, 12, 13);
  EXPECT_EQ(ts.farField.calls, std::vector<std::string>{"move 0 12.000000 13.000000"});
  EXPECT_EQ(ts.elementDialogs.calls, std::vector<std::string>{"ShowDialog frmElemFarField modal"});
  EXPECT_EQ(ts.graphicsWindow.screenMode, 0);
}

TEST_F(NodeEditing, TypesThatCannotBeDiscretised) {
  testmodels::BuildOneOfEach(st);
  struct Case {
    int type;
    const char* message;  // nullptr: none
  };
  for (const Case& c : {Case{HorWell, "Cannot discretize horizontal wells"}, Case{Qnorm, "Not yet available"},
                        Case{FESubModel, "Not yet available"}, Case{TransportMesh, "Not yet available"},
                        Case{BlobLake, "Cannot currently discretize Blob geometry"},
                        Case{Well, "Cannot discretize the selected type of element"},
                        Case{ContourMask, nullptr}}) {
    // Dropping the earlier messages lets each case be compared with its own message alone.
    ts.dialogs.shown.clear();
    // A copy is needed: a reference would compare the ends with themselves and could not show a
    // change.
    const SegmentRecord ends = st.model.HorWells[0].Ends;
    DiscretizeElement(st, c.type, 0);
    EXPECT_EQ(ts.dialogs.Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (!ts.dialogs.shown.empty()) {
      EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::OKOnly);
    }
    EXPECT_EQ(st.model.HorWells[0].Ends.x, ends.x);
  }
}

TEST_F(NodeEditing, DiscretisingALakeKeepsItsOffsetRingInStep) {
  modElementRecords::CreateElem(st, Lake);
  st.model.Lakes[0].Kind = LakeKind::ResistanceSpecified;
  st.model.Lakes[0].LeakageFactor = 1.0;
  for (const auto& [x, y] : Path{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}) AddCreationNode(st, Lake, 0, x, y);
  // No skips the segment length and leads to the number of partitions. Two per side turn the four
  // sides into eight, so the closed ring has nine nodes.
  ts.dialogs.QueueAnswer(Answer::No);
  ts.dialogs.QueueInput("2");
  DiscretizeElement(st, Lake, 0);
  const LakeRecord& lake = st.model.Lakes[0];
  EXPECT_EQ(lake.Outline.nNodes, 9);
  EXPECT_EQ(lake.Offset.nNodes, lake.Outline.nNodes);
  EXPECT_EQ(lake.Offset.x[1], 10.0);  // the offset of the new midpoint (10, 0), three inward
  EXPECT_EQ(lake.Offset.y[1], 3.0);
}

TEST_F(NodeEditing, RiversAreDiscretisedWithTheirNodeValues) {
  // Segments of 250 and 40: with L = 100 the first gets 2 nodes and the second none.
  const int r = River({{0, 0}, {250, 0}, {250, 40}});
  ts.dialogs.QueueAnswer(Answer::Yes);
  ts.dialogs.QueueInput("100");
  DiscretizeElement(st, ElementType::River, r);
  const RiverRecord& river = st.model.Rivers[r];
  EXPECT_EQ(ts.dialogs.shown[0].text,
            "Would you like to specify an estimated river segment length? (If you answer no, you will "
            "be asked for the number of partitions per segment)");
  EXPECT_EQ(ts.dialogs.shown[1].text, "Input estimated (maximum) length for each river segment");
  ASSERT_EQ(river.Line.nNodes, 5);
  // Three equal pieces of 250 are rounded to four decimals. The head is then interpolated at the
  // rounded position, which is why the expected value uses 83.3333 and not a third.
  EXPECT_NEAR(river.Line.x[1], 83.3333, 1e-9);
  EXPECT_NEAR(river.Line.x[2], 166.6667, 1e-9);
  EXPECT_NEAR(river.Heads[1], 10 + 10 * 83.3333 / 250, 1e-9);
  // The two inserted nodes are unlocked, while the three original ones keep their locks.
  EXPECT_EQ(river.Locks, (std::vector<bool>{true, false, false, true, true}));
  ts.dialogs.QueueAnswer(Answer::No);
  ts.dialogs.QueueInput("3");
  DiscretizeElement(st, ElementType::River, r);
  // The river now has four segments; three partitions each make twelve, plus one end node.
  EXPECT_EQ(river.Line.nNodes, 13);
}

TEST_F(NodeEditing, ARiverThroughTheOriginKeepsItsSubdivisionPointThere) {
  const int r = River({{-10, 0}, {10, 0}});
  ts.dialogs.QueueAnswer(Answer::No);
  ts.dialogs.QueueInput("4");
  DiscretizeElement(st, ElementType::River, r);
  // The third point falls on (0, 0), the same coordinates that ask InsertElementNode for a
  // midpoint. Here they must count as a real position, or the even steps of 5 would be lost.
  EXPECT_EQ(Nodes(st.model.Rivers[r].Line), (Path{{-10, 0}, {-5, 0}, {0, 0}, {5, 0}, {10, 0}}));
  EXPECT_EQ(st.model.Rivers[r].Heads, (std::vector<double>{10, 12.5, 15, 17.5, 20}));
}

TEST_F(NodeEditing, RefusedRiverDiscretisationsChangeNothing) {
  struct Case {
    Answer answer;
    const char* input;
    const char* message;
  };
  // Text that is not a number is refused like a number that is too small. The length 0.00001 is
  // above zero but would cut 250 into 25 million pieces, so it ends in the general error message.
  for (const Case& c : {Case{Answer::No, "1", "Invalid number of partitions specified. Must be greater than one"},
                        Case{Answer::No, "", "Invalid number of partitions specified. Must be greater than one"},
                        Case{Answer::No, "abc", "Invalid number of partitions specified. Must be greater than one"},
                        Case{Answer::Yes, "0", "Invalid length specified. Must be greater than zero"},
                        Case{Answer::Yes, "-5", "Invalid length specified. Must be greater than zero"},
                        Case{Answer::Yes, "x", "Invalid length specified. Must be greater than zero"},
                        Case{Answer::Yes, "0.00001", "An error has occurred in the river discretization routine"},
                        Case{Answer::Cancel, "", nullptr}}) {
    // Each case has its own state, so queued answers, messages and river nodes do not carry over.
    // That is why the nodes go in through modRiverNodes and not through the fixture's helper.
    doubles::TestState t;
    const int r = modElementRecords::CreateElem(t.st, ElementType::River);
    for (const auto& [x, y] : Path{{0, 0}, {250, 0}, {250, 40}}) modRiverNodes::NewNode(t.st, r, x, y);
    t.dialogs.QueueAnswer(c.answer);
    if (c.answer != Answer::Cancel) t.dialogs.QueueInput(c.input);
    DiscretizeElement(t.st, ElementType::River, r);
    EXPECT_EQ(t.st.model.Rivers[r].Line.nNodes, 3) << c.input;
    const auto messages = t.dialogs.Messages();
    // The opening question is the first message and a refusal the second; the input prompt is not
    // among them. After Cancel only the question remains.
    ASSERT_EQ(messages.size(), c.message ? 2u : 1u) << c.input;
    if (c.message) {
      EXPECT_EQ(messages[1], c.message);
    }
  }
}

TEST_F(NodeEditing, GroupsOfParticlesAreDissolvedIntoSingleParticles) {
  testmodels::BuildOneOfEach(st);
  // The model already holds particles, so the new ones are found from this count onwards.
  const int before = st.model.Particles.Count();
  DiscretizeElement(st, PartCircle, 0);
  ASSERT_EQ(st.model.Particles.Count(), before + 4);
  EXPECT_NEAR(st.model.Particles[before].X, 55.0, 1e-9);  // due east of the centre first
  EXPECT_NEAR(st.model.Particles[before + 1].Y, 55.0, 1e-9);  // then counter-clockwise
  EXPECT_EQ(st.model.PartCircles.Count(), 0);
  // Each particle appended refreshes the particle group; then the circle's group.
  EXPECT_EQ(ts.objectManager.updatedTrees, (std::vector<int>{Particle, Particle, Particle, Particle, PartCircle}));
  // The four particles of the circle have been added already, so this single one lands at before +
  // 4.
  st.model.PartLines[0].Count = 1;
  DiscretizeElement(st, PartLine, 0);
  ASSERT_EQ(st.model.Particles.Count(), before + 5);
  EXPECT_EQ(st.model.Particles[before + 4].X, 10.0);  // one particle: on the first end
  EXPECT_EQ(st.model.PartLines.Count(), 0);
  // The dissolved group no longer exists, so the selection must not keep its index.
  EXPECT_EQ(ts.graphicsWindow.pickInd, -1);
}

}  // namespace
}  // namespace korvane
