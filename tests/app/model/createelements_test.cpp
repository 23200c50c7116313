/*
 * Plays the creation of model elements against window doubles and compares the recorded calls and
 * the resulting model with expected values. CreateByClicks is the common path: it arms the map,
 * creates the element, feeds it the clicks chosen by geometry class, closes rings and opens the
 * dialog, in that order. A table then drives it through the types that are created by clicking,
 * with a new TestState for each row. The remaining tests call single steps directly to pin down
 * which dialog opens, when nothing opens, and how the constraint polygon's prompt treats its
 * answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../geometry/geometrychecks.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsGeometry.h"
#include "model/modEditElementsHelp.h"
#include "model/modElementRecords.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modEditElements;
using namespace ElementType;
using Calls = std::vector<std::string>;

// Places click k as node k of the element being created, as the map window does.
struct PlaceNode {
  const State& st;
  int node;
  double x, y;
  // Polygon, polyline and blob nodes are appended, so their order comes from the order of the
  // calls and node goes unused. Circle, segment and ellipse need node to know which of their
  // defining points the click sets.
  void operator()(PolygonRecord& g) const { modGeometry::AddPolygonNode(st, g, x, y); }
  void operator()(PolylineRecord& g) const { modGeometry::AddPolylineNode(st, g, x, y); }
  void operator()(PointRecord& g) const { modGeometry::MovePointNode(st, g, x, y); }
  void operator()(CircleRecord& g) const { modGeometry::MoveCircleNode(st, g, node, x, y); }
  void operator()(SegmentRecord& g) const { modGeometry::AddSegmentNode(st, g, node, x, y); }
  void operator()(EllipseRecord& g) const { modGeometry::AddEllipseNode(st, g, node, x, y); }
  void operator()(BlobRecord& g) const {
    modGeometry::AddBlobNode(st, g, x, y, st.model.EditingExistingElement);
  }
  // The visitor must compile for the extents record as well, but a click leaves such a record as
  // it is.
  void operator()(ExtentsRecord&) const {}
};

// Closes a digitised ring by adding its first node again.
struct CloseRing {
  const State& st;
  // Reads the front of the coordinate arrays, so it may run only after PlaceNode has added at
  // least one node. The triangle's three clicks thus become four nodes.
  void operator()(PolygonRecord& g) const {
    modGeometry::AddPolygonNode(st, g, g.x.front(), g.y.front());
  }
  // Catches the other record types, whose geometry needs no closing. For a PolygonRecord the
  // compiler prefers the exact overload above to this template.
  void operator()(auto&) const {}
};

// The clicks of a creation by geometry class: one point, a line, a triangle, a circle by its
// centre and a point on it, a segment, an ellipse by centre, axis end and width, a blob.
std::vector<PointRecord> ClicksOf(int geometryClass) {
  switch (geometryClass) {
    case GeometryClass::Polyline:
      return {{0, 0}, {10, 5}, {20, 0}};
    case GeometryClass::Polygon:
      return {{0, 0}, {10, 0}, {10, 10}};
    case GeometryClass::Circle:
      // The second click lies 3 east and 4 north of the centre, which makes the radius a whole 5
      // and the expected box 45 to 55 in both directions.
      return {{50, 50}, {53, 54}};
    case GeometryClass::Segment:
      return {{1, 2}, {3, 4}};
    case GeometryClass::Ellipse:
      // The axis end is 10 from the centre and the width click only 3, so the two half axes cannot
      // be mistaken for each other.
      return {{50, 50}, {60, 50}, {50, 53}};
    case GeometryClass::Blob:
      return {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Besides points this serves any class without a case of its own. The two coordinates differ,
    // so swapping them would show in the checks.
    default:
      return {{10, 20}};
  }
}

// The bounding box those clicks give.
ExtentsRecord ExtentsOf(int geometryClass) {
  // The values stand in the order north, east, west, south. The segment from (1, 2) to (3, 4)
  // shows it: north 4, east 3, west 1, south 2. Blobs have no case here because the table test
  // checks them in another way.
  switch (geometryClass) {
    case GeometryClass::Polyline:
      return {5, 20, 0, 0};
    case GeometryClass::Polygon:
      return {10, 10, 0, 0};
    case GeometryClass::Circle:
      return {55, 55, 45, 45};
    case GeometryClass::Segment:
      return {4, 3, 1, 2};
    case GeometryClass::Ellipse:
      // The long half axis of 10 is applied in both directions: 50 plus or minus 10 gives 40 to
      // 60, even though the ellipse is only 3 wide to the north.
      return {60, 60, 40, 40};
    default:
      return {20, 10, 10, 20};
  }
}

// Plays the map window's part in a creation of the type: arms it, creates the element at the
// first click (observations and single particles are appended at their click), places the
// clicks as its nodes, and opens the dialog when digitising ends.
int CreateByClicks(State& st, int type) {
  // Arming comes first because the table test expects the map calls it makes to be the first five
  // recorded.
  BeginCreateElement(st, type);
  CreateElement(st, type);
  const std::vector<PointRecord> clicks = ClicksOf(modEditElements::ElementGeometryClass(type));
  const PointRecord& c = clicks.front();
  // CreateElement has already run, so the new element is the last one: a count of 2 gives index 1.
  // The lower bound of 0 covers types whose count is still 0 at this point. For the types in the
  // switch below, the index returned by the New function replaces this value.
  int index = std::max(0, ElementCount(st, type) - 1);  // the single objects take 0
  switch (type) {
    case Particle:
      index = modElementRecords::NewParticle(st, c.x, c.y);
      break;
    case HeadObs:
      index = modElementRecords::NewHeadObs(st, c.x, c.y);
      break;
    case ConcObs:
      index = modElementRecords::NewObsPoint(st, c.x, c.y);
      break;
    case BaseFlowObs:
      index = modElementRecords::NewBaseFlowObs(st, c.x, c.y);
      break;
    case GradientObs:
      index = modElementRecords::NewGradientObs(st, c.x, c.y);
      break;
    case LakeObs:
      index = modElementRecords::NewLakeObs(st, c.x, c.y);
      break;
    default:
      // The clicks go in one by one in their listed order, since the meaning of a click depends on
      // its position, as with the centre of a circle coming first.
      for (std::size_t k = 0; k < clicks.size(); ++k)
        ForElementGeometry(st, type, index,
                           PlaceNode{st, static_cast<int>(k), clicks[k].x, clicks[k].y});
      // Must follow the loop: closing earlier would put the repeated first node in the middle of
      // the ring.
      ForElementGeometry(st, type, index, CloseRing{st});
  }
  // The geometry is complete by now, so whatever the show does, such as the contour mask's return
  // to an idle map, happens with the finished element.
  ShowElementDialog(st, type);
  return index;
}

// One row of the table: a type and what its creation is expected to record.
struct Creation {
  int type;
  Calls dialogCalls;  // the element windows' calls of the whole creation
};

// The lists are compared whole, so both an extra call and a changed order fail. Where a row has
// both calls, the index is set before the dialog is shown. Form names do not always follow the
// type: four observation types share frmObsPoint, and RBFInhom uses frmElemDevInhom. An empty list
// means that the element windows must not be called at all.
const Creation kCreations[] = {
    {River, {"SetDialogIndex frmElemRiver 0", "ShowDialog frmElemRiver modal"}},
    {PolyInhom, {"SetDialogIndex frmElemInhom 0", "ShowDialog frmElemInhom modal"}},
    {Well, {"SetDialogIndex frmElemWell 0", "ShowDialog frmElemWell modal"}},
    {Lake, {"SetDialogIndex frmElemLake 0", "ShowDialog frmElemLake modal"}},
    {ThinInhom, {"SetDialogIndex frmElemThinInhom 0", "ShowDialog frmElemThinInhom modal"}},
    {AreaSink, {"SetDialogIndex frmElemAreaSink 0", "ShowDialog frmElemAreaSink modal"}},
    {CirInhom, {"SetDialogIndex frmElemCirInhom 0", "ShowDialog frmElemCirInhom modal"}},
    {Qnorm, {"SetDialogIndex frmElemQnorm 0", "ShowDialog frmElemQnorm modal"}},
    {HorWell, {"SetDialogIndex frmElemHorWell 0", "ShowDialog frmElemHorWell modal"}},
    {BaseInhom, {"SetDialogIndex frmElemBaseInhom 0", "ShowDialog frmElemBaseInhom modal"}},
    {CirLake, {"SetDialogIndex frmElemCirLake 0", "ShowDialog frmElemCirLake modal"}},
    {EllInhom, {"SetDialogIndex frmElemEllInhom 0", "ShowDialog frmElemEllInhom modal"}},
    {EllLake, {"SetDialogIndex frmElemEllLake 0", "ShowDialog frmElemEllLake modal"}},
    {SmoothInhom, {"SetDialogIndex frmElemSmoothInhom 0", "ShowDialog frmElemSmoothInhom modal"}},
    {MLCirInhom, {"SetDialogIndex frmElemMLCirInhom 0", "ShowDialog frmElemMLCirInhom modal"}},
    {MLInhom, {"SetDialogIndex frmElemMLInhom 0", "ShowDialog frmElemMLInhom modal"}},
    {CirAreaSink, {"SetDialogIndex frmElemCirASink 0", "ShowDialog frmElemCirASink modal"}},
    {NoFlow, {"SetDialogIndex frmElemNoFlow 0", "ShowDialog frmElemNoFlow modal"}},
    {PilotPoint, {"SetDialogIndex frmElemPilotPoint 0", "ShowDialog frmElemPilotPoint modal"}},
    {BlobLake, {"SetDialogIndex frmElemBlobLake 0", "ShowDialog frmElemBlobLake modal"}},
    {RBFInhom, {"SetDialogIndex frmElemDevInhom 0", "ShowDialog frmElemDevInhom modal"}},
    {FESubModel, {"SetDialogIndex frmMeshPropEdit 0", "ShowDialog frmMeshPropEdit modeless"}},
    {FarField, {"ShowDialog frmElemFarField modal"}},
    {Particle, {"SetDialogIndex frmParticle 0"}},  // no dialog while particles are placed
    {PartCircle, {"SetDialogIndex frmPartCir 0", "ShowDialog frmPartCir modal"}},
    {PartLine, {"SetDialogIndex frmPartLine 0", "ShowDialog frmPartLine modal"}},
    {Headwater, {"SetDialogIndex frmElemHeadwater 0", "ShowDialog frmElemHeadwater modal"}},
    {HeadObs, {"SetDialogIndex frmObsPoint 0", "ShowDialog frmObsPoint modal"}},
    {ConcObs, {"SetDialogIndex frmObsConcentration 0", "ShowDialog frmObsConcentration modal"}},
    {BaseFlowObs, {"SetDialogIndex frmObsPoint 0", "ShowDialog frmObsPoint modal"}},
    {GradientObs, {"SetDialogIndex frmObsPoint 0", "ShowDialog frmObsPoint modal"}},
    {LakeObs, {"SetDialogIndex frmObsPoint 0", "ShowDialog frmObsPoint modal"}},
    {Borehole, {"SetDialogIndex frmObsBorehole 0", "ShowDialog frmObsBorehole modal"}},
    {Transect, {"PlotTransect 0"}},
    {ZoneBudget, {"SetDialogIndex frmObsZoneBudget 0", "ShowDialog frmObsZoneBudget modal"}},
    {MomentPoint, {}},
    {ConstraintPolygon, {}},  // the control-point prompt
    {SourceZone, {"SetDialogIndex frmTranSourceZone 0", "ShowDialog frmTranSourceZone modal"}},
    {InjectionFront, {"ShowDialog frmTransportParams modal"}},
    {TransportMesh, {"SetMeshInformation ConcMesh 605 0", "ShowDialog frmMeshGenerate modal"}},
    {SoilZone, {"SetDialogIndex frmTranSoilZone 0", "ShowDialog frmTranSoilZone modal"}},
    {EllSoilZone, {"SetDialogIndex frmTranEllSoilZone 0", "ShowDialog frmTranEllSoilZone modal"}},
    {EllSourceZone,
     {"SetDialogIndex frmTranEllSourceZone 0", "ShowDialog frmTranEllSourceZone modal"}},
    {PlaneSource,
     {"SetDialogIndex frmTranAnalyticPlaneSource 0",
      "ShowDialog frmTranAnalyticPlaneSource modal"}},
    {PointSource,
     {"SetDialogIndex frmTranAnalyticPointSource 0",
      "ShowDialog frmTranAnalyticPointSource modal"}},
    {ContourMask, {}},
    {GeorefPoints, {"CalculatePicAspectRatio scan.tif", "ShowDialog frmGeoreference modal"}},
};

// Each row gets its own state, so the new element can be expected at index 0 and the recorded
// calls belong to that row alone.
TEST(CreateElements, EveryTypeThatIsCreatedByClicking) {
  for (const Creation& c : kCreations) {
    // Adds the type number to failure messages, which otherwise would not tell which row of the
    // loop failed.
    SCOPED_TRACE(c.type);
    doubles::TestState ts;
    State& st = ts.st;
    // Needed by the georeference row, whose expected call carries this picture name.
    st.model.GeorefPicture = "scan.tif";
    ts.dialogs.QueueInput("12");  // the constraint polygon's control points
    const int geometryClass = ElementGeometryClass(c.type);

    const int index = CreateByClicks(st, c.type);
    const auto& map = ts.graphicsWindow;
    // Guards the five index accesses that follow. A failing ASSERT leaves the whole test, so later
    // rows are then not run.
    ASSERT_GE(map.calls.size(), 5u);
    EXPECT_EQ(map.calls[0], "SetDrawType " + std::to_string(c.type));
    EXPECT_EQ(map.calls[1], "SetScreenmode 1");
    EXPECT_EQ(map.calls[2], "SetDrawingMode " + std::to_string(geometryClass));
    EXPECT_EQ(map.calls[3], "Redraw misc");
    EXPECT_EQ(map.calls[4], "SetPickType " + std::to_string(c.type));
    EXPECT_EQ(ts.elementDialogs.calls, c.dialogCalls);
    // Only flow elements raise the counter; an observation or a source zone leaves it at 0.
    EXPECT_EQ(st.model.ElementCounter, IsFlowElementType(c.type) ? 1 : 0);
    // Compared with the function's own result rather than a literal, so a reworded hint does not
    // break this test.
    EXPECT_EQ(ts.mainWindow.hints.back(), StatusHintText(st, c.type, 2, false));

    // The new element is the one picked, and it holds the clicks.
    EXPECT_EQ(index, 0);
    // These five are exempt from the general count and pick checks. The far field has its own
    // branch below, and WhatTheSpecialObjectsLeave looks at what the other four store.
    if (c.type != FarField && c.type != MomentPoint && c.type != ContourMask &&
        c.type != TransportMesh && c.type != GeorefPoints) {
      EXPECT_EQ(ElementCount(st, c.type), 1);
      // Calling back on an empty vector is undefined, hence the ASSERT before it.
      ASSERT_FALSE(map.pickInds.empty());
      EXPECT_EQ(map.pickInds.back(), 0);
    }
    if (c.type == FarField) {
      // The whole list is compared, so the far field must be picked exactly once.
      EXPECT_EQ(map.pickInds, std::vector<int>{0});
      EXPECT_EQ(st.model.FarField.RefX, 10.0);
      EXPECT_EQ(st.model.FarField.RefY, 20.0);
    } else if (geometryClass == GeometryClass::Blob) {
      // For a blob the test asks only that two opposite clicks lie inside the box, not that the
      // box has particular edges.
      ExtentsRecord rect;
      GetElementExtents(st, c.type, index, rect);
      EXPECT_TRUE(modGeometry::IsInsideExtents(rect, 0.0, 0.0));
      EXPECT_TRUE(modGeometry::IsInsideExtents(rect, 10.0, 10.0));
    } else {
      ExtentsRecord rect;
      GetElementExtents(st, c.type, index, rect);
      // The expected box depends on the geometry class alone, so types that share a class must
      // give the same extents.
      const ExtentsRecord e = ExtentsOf(geometryClass);
      testchecks::ExpectRect(rect, e.north, e.east, e.west, e.south);
    }
  }
}

// One state runs through the whole sequence, so the order of the creations matters to the last
// check, which sees everything recorded since the start.
TEST(CreateElements, WhatTheSpecialObjectsLeave) {
  doubles::TestState ts;
  State& st = ts.st;
  st.model.GeorefPicture = "scan.tif";
  CreateByClicks(st, MomentPoint);
  EXPECT_TRUE(st.model.MomentPoint.Defined);
  EXPECT_EQ(st.model.MomentPoint.X, 10.0);
  EXPECT_EQ(ElementCount(st, MomentPoint), 1);

  CreateByClicks(st, GeorefPoints);
  EXPECT_EQ(st.model.GeorefAspectRatio, 1.5);
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 2.0);

  // The contour mask is switched on with the new ring, and its show leaves the map idle.
  CreateByClicks(st, ContourMask);
  EXPECT_TRUE(st.model.Solution.ContourMaskEnabled);
  // Three clicks and the closing node make four.
  EXPECT_EQ(st.model.Solution.ContourMask.nNodes, 4);
  EXPECT_EQ(ts.graphicsWindow.screenMode, 0);
  EXPECT_EQ(ts.graphicsWindow.pickType, 0);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw 0");

  // Creating the mask again discards the earlier ring.
  CreateElement(st, ContourMask);
  EXPECT_TRUE(st.model.Solution.ContourMaskEnabled);
  // The count and the coordinate array must be emptied together; a stale array would let old nodes
  // survive under a count of 0.
  EXPECT_EQ(st.model.Solution.ContourMask.nNodes, 0);
  EXPECT_TRUE(st.model.Solution.ContourMask.x.empty());

  CreateByClicks(st, TransportMesh);
  EXPECT_EQ(st.model.Transport.Mesh.Boundary.nNodes, 4);
  CreateByClicks(st, InjectionFront);
  // A front stays open: its three clicks remain three nodes because CloseRing acts on polygons
  // only.
  EXPECT_EQ(st.model.InjectionFronts[0].nNodes, 3);
  // The list accumulates from the start of the test, so this also shows that the moment point, the
  // georeference points and the mask refreshed no tree.
  EXPECT_EQ(ts.objectManager.updatedTrees, (std::vector<int>{605, 603}));
}

TEST(CreateElements, TheDialogFillsTheNewElementWhenItOpens) {
  doubles::TestState ts;
  State& st = ts.st;
  st.labels.LabelAsDefault = true;
  // Plays the real dialog's part by filling in the element at the index that the form was given
  // beforehand. It runs inside ShowElementDialog, when the clicks are already stored.
  ts.elementDialogs.onShow = [&](const std::string& form) {
    // An element opened for editing must keep its values, so only a new one is filled.
    if (form == "frmElemRiver" && !st.model.EditingExistingElement)
      modElementRecords::SetNewElementValues(st, River, ts.elementDialogs.indices[form]);
  };
  CreateByClicks(st, River);
  CreateByClicks(st, River);
  // Names count from 1, so index 1 becomes number 2.
  EXPECT_EQ(st.model.Rivers[1].Name, "River #2");
  EXPECT_TRUE(st.model.Rivers[1].Label);
  EXPECT_EQ(st.model.Rivers[1].Line.nNodes, 3);
  // Had the second creation reused index 0, its clicks would have been added to the first river
  // and this count would be 6.
  EXPECT_EQ(st.model.Rivers[0].Line.nNodes, 3);
  EXPECT_EQ(st.model.ElementCounter, 2);
}

TEST(CreateElements, BeginCreationDoesNotInterruptOneInProgress) {
  doubles::TestState ts;
  // Mode 12 with a draw type already set represents a creation under way. BeginCreateElement must
  // then return before its first map call and leave both values alone.
  ts.graphicsWindow.screenMode = 12;
  ts.graphicsWindow.drawType = 1;
  BeginCreateElement(ts.st, Well);
  EXPECT_TRUE(ts.graphicsWindow.calls.empty());
  EXPECT_EQ(ts.graphicsWindow.drawType, 1);
  EXPECT_EQ(ts.graphicsWindow.screenMode, 12);
}

TEST(CreateElements, TheFlowCounterCountsFlowElementsWithOrWithoutTheMap) {
  State st;  // the model-file reader's case: no windows
  for (const ElementTypeInfo& type : ElementTypes()) CreateElement(st, type.id);
  // Each listed type is created once, so this is the number of flow types. Adding a flow type to
  // the list changes it.
  EXPECT_EQ(st.model.ElementCounter, 19);
  EXPECT_EQ(st.model.Rivers.Count(), 1);
  EXPECT_EQ(st.model.Particles.Count(), 0);  // appended at its click
  EXPECT_EQ(st.model.PoroZones.Count(), 0);
  EXPECT_EQ(st.model.Basemaps.Count(), 0);
  // No dialog runs here, so the submodel gets its name during creation; index 0 gives the number
  // 1.
  EXPECT_EQ(st.model.FESubModels[0].Name, "FESubmodel_1");
}

TEST(CreateElements, SetDialogElement) {
  doubles::TestState ts;
  // A negative index means no element, so no type may pass it on to a form.
  for (const ElementTypeInfo& type : ElementTypes()) SetDialogElement(ts.st, type.id, -1);
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
  // Here the index is valid but the types have no form that takes one, and an unlisted number must
  // be ignored just as quietly.
  for (int type : {100, 101, 450, 452, 453, 601, 603, 605, 607, 700, 802, 9999})
    SetDialogElement(ts.st, type, 2);
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
  SetDialogElement(ts.st, Basemap, 3);
  SetDialogElement(ts.st, GradientObs, 4);
  SetDialogElement(ts.st, EllSoilZone, 5);
  SetDialogElement(ts.st, RBFInhom, 6);
  EXPECT_EQ(ts.elementDialogs.calls,
            (Calls{"SetDialogIndex frmBasemap 3", "SetDialogIndex frmObsPoint 4",
                   "SetDialogIndex frmTranEllSoilZone 5", "SetDialogIndex frmElemDevInhom 6"}));
}

// The calls pile up in one list that is compared at the end, so the order of the steps here must
// match the order of the expected entries.
TEST(CreateElements, DialogsThatDependOnTheMapAndTheEngine) {
  doubles::TestState ts;
  State& st = ts.st;
  auto& calls = ts.elementDialogs.calls;
  // Particles being placed open nothing; otherwise the particle dialog.
  for (int mode : {1, 12}) {
    // Both modes count as placing, so the particle dialog must stay closed in either.
    ts.graphicsWindow.screenMode = mode;
    ShowElementDialog(st, Particle);
  }
  EXPECT_TRUE(calls.empty());
  ts.graphicsWindow.screenMode = 2;
  ShowElementDialog(st, Particle);
  // Observations: the list without a picked point, the point editor with one.
  ts.graphicsWindow.pickInd = -1;
  ShowElementDialog(st, HeadObs);
  ts.graphicsWindow.pickInd = 3;
  ShowElementDialog(st, LakeObs);
  ShowElementDialog(st, Transect);
  // The aquifer in the multi-layer dialog with TimML or the unfinished features.
  ShowElementDialog(st, Aquifer);
  st.workspace.TimMLEnabled = true;
  ShowElementDialog(st, Aquifer);
  // Switched off again so that the next show proves the second setting suffices by itself.
  st.workspace.TimMLEnabled = false;
  st.workspace.BetaMenusShown = true;
  ShowElementDialog(st, Aquifer);
  ShowElementDialog(st, TransportGrid);
  ShowElementDialog(st, Basemap);
  EXPECT_EQ(calls, (Calls{"ShowDialog frmParticle modal", "ShowDialog frmObservations modal",
                          "ShowDialog frmObsPoint modal", "PlotTransect 3",
                          "ShowDialog frmElemAquifer modal", "ShowDialog frmElemMLAquifer modal",
                          "ShowDialog frmElemMLAquifer modal", "SetEditingGrid 1",
                          "ShowDialog frmGridEdit modeless", "ShowDialog frmBasemap modal"}));
  // Types without an action still set their hint.
  calls.clear();
  ts.mainWindow.hints.clear();
  // Four shows give four hints and no window call, so the hint does not depend on a dialog being
  // opened.
  for (int type : {452, 601, 604, 9999}) ShowElementDialog(st, type);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ts.mainWindow.hints.size(), 4u);
}

// A picked constraint polygon: the unit square.
struct ConstraintPrompt : ::testing::Test {
  doubles::TestState ts;
  // Refers into ts and must therefore be declared after it, since members are initialised in
  // declaration order.
  State& st = ts.st;
  void SetUp() override {
    CreateElement(st, ConstraintPolygon);
    PolygonRecord& ring = st.model.ConstraintPolygons[0].Ring;
    // The first corner is repeated to close the ring, giving five nodes and a perimeter of 4.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {0.0, 0.0}})
      modGeometry::AddPolygonNode(st, ring, x, y);
  }
  // Returns the count stored after the prompt, not the number typed: a refused answer shows up as
  // the previous count.
  int Answer(const std::string& text) {
    ts.dialogs.QueueInput(text);
    ShowElementDialog(st, ConstraintPolygon);
    return st.model.ConstraintPolygons[0].ControlPointCount;
  }
};

TEST_F(ConstraintPrompt, AnswersRoundHalvesToEven) {
  // 12.5 goes down to 12 and 13.5 further below goes up to 14; rounding halves upwards would give
  // 13 and 14.
  EXPECT_EQ(Answer("12.5"), 12);
  // Refers to an entry of the shown list, so it is read before the next Answer adds to that list.
  const doubles::ShownDialog& box = ts.dialogs.shown.back();
  EXPECT_EQ(box.kind, doubles::ShownDialog::Kind::Input);
  EXPECT_EQ(box.text, "Enter number of control points along constraint polygon");
  EXPECT_EQ(box.title, "Constraint Polygon");
  EXPECT_EQ(box.defaultText, "30");
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
  EXPECT_EQ(Answer("13.5"), 14);
  // Text that is not a number counts as 0, which is accepted without a message.
  EXPECT_EQ(Answer("abc"), 0);
  EXPECT_EQ(Answer(""), 0);  // cancelled
  EXPECT_EQ(Answer("4"), 4);
}

TEST_F(ConstraintPrompt, PointsAreSpacedEvenlyAlongTheRing) {
  ASSERT_EQ(Answer("4"), 4);
  const auto& points = st.model.ConstraintPolygons[0].ControlPoints;
  // The array holds one entry more than the count, so 4 points give 5 entries; only the first four
  // are checked for position.
  ASSERT_EQ(points.size(), 5u);
  // Four points on a perimeter of 4 are 1 apart, which puts them exactly on the corners, starting
  // at the first node.
  const double expected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[static_cast<std::size_t>(i)].x, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, expected[i][1], 1e-12) << i;
  }
}

TEST_F(ConstraintPrompt, CountsOutsideTheRangeAreRefused) {
  // Stores a known count first, so that a refusal can be recognised by the 8 that remains.
  ASSERT_EQ(Answer("8"), 8);
  // One value below the range, one above it, and one too large for an int, which has to be refused
  // before any conversion to an integer.
  for (const char* answer : {"-3", "40000", "1e30"}) {
    // Drops the boxes of the previous round, so that exactly one message can be expected in this
    // one.
    ts.dialogs.shown.clear();
    EXPECT_EQ(Answer(answer), 8) << answer;
    ASSERT_EQ(ts.dialogs.Messages().size(), 1u);
    EXPECT_EQ(ts.dialogs.Messages()[0],
              "The number of control points must lie between 0 and 32767.");
  }
  EXPECT_EQ(st.model.ConstraintPolygons[0].ControlPoints.size(), 9u);
}

TEST_F(ConstraintPrompt, NothingWithoutAPickedPolygon) {
  ts.graphicsWindow.pickInd = -1;
  ShowElementDialog(st, ConstraintPolygon);
  // Only polygon 0 exists, so index 5 is as good as no pick: the prompt itself must not appear.
  ts.graphicsWindow.pickInd = 5;
  ShowElementDialog(st, ConstraintPolygon);
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

}  // namespace
}  // namespace korvane
