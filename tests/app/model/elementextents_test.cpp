/*
 * Checks the bounding boxes, the average head and the segment count that modEditElements works out
 * over the elements of a model. Each test fills a fresh State through the helpers below, which
 * write straight into the model's record arrays, and compares the result with figures worked out
 * by hand. Rectangles read north, east, west, south, in ExtentsRecord as in ExpectRect. The start
 * values of a rectangle matter: ModelExtent overwrites it, GetTypeExtents grows it, and
 * GetElementExtents leaves it alone where there is nothing to measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../geometry/geometrychecks.h"
#include "common/modCommonFunctions.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElementsExtents.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "state/state.h"

namespace korvane {
namespace {

using namespace modEditElements;
using namespace ElementType;
using testchecks::ExpectRect;

template <class Record>
Record& Add(ElementArray<Record>& array) {
  return array[array.Append()];
}

void AddWell(State& st, double x, double y) {
  WellRecord& well = Add(st.model.Wells);
  well.X = x;
  well.Y = y;
}

// Adds the corners in order round the square and then the first corner again, because the ring is
// stored closed: five nodes for four sides. With side 2.5 the perimeter is 10, which the head
// average below relies on.
void Square(const State& st, PolygonRecord& ring, double x0, double y0, double side) {
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}, {0.0, 0.0}})
    modGeometry::AddPolygonNode(st, ring, x0 + dx, y0 + dy);
}

// Each node is x, y and head. One head goes in with each node, so Heads keeps the order of the
// nodes. The record comes back by reference so that a test can set Kind or Disabled on it.
RiverRecord& AddRiver(State& st, std::initializer_list<std::array<double, 3>> nodes) {
  RiverRecord& river = Add(st.model.Rivers);
  for (const auto& [x, y, h] : nodes) {
    modGeometry::AddPolylineNode(st, river.Line, x, y);
    river.Heads.push_back(h);
  }
  return river;
}

TEST(ElementExtents, ModelExtentOfOneWellIsATenUnitBox) {
  State st;
  AddWell(st, 100.0, 200.0);
  ExtentsRecord rect;
  ModelExtent(st, rect);
  // A single point has no width or height, so the box gets 5 units on each side: 200 + 5 north,
  // 100 + 5 east, 100 - 5 west, 200 - 5 south.
  ExpectRect(rect, 205.0, 105.0, 95.0, 195.0);
}

TEST(ElementExtents, EmptyModelGivesTheEmptyRectangle) {
  State st;
  // Objects that stay out of the model extent.
  Add(st.model.Headwaters).X = 50.0;
  Add(st.model.BaseFlowObservations).X = 50.0;
  Square(st, Add(st.model.ZoneBudgets).Zone, 0.0, 0.0, 10.0);
  st.model.MomentPoint = {3.0, 4.0, true};
  ExtentsRecord rect{1.0, 2.0, 3.0, 4.0};
  ModelExtent(st, rect);
  EXPECT_TRUE(modGeometry::IsEmptyExtents(rect));
}

TEST(ElementExtents, ModelExtentMergesTheTypesThatEnterIt) {
  State st;
  AddRiver(st, {{{0.0, 0.0, 0.0}}, {{10.0, 0.0, 0.0}}});  // a horizontal line: 5 up and down
  ExtentsRecord rect;
  ModelExtent(st, rect);
  ExpectRect(rect, 5.0, 10.0, 0.0, -5.0);

  BlobLakeRecord& blob = Add(st.model.BlobLakes);
  blob.Blob.xc = 30.0;
  blob.Blob.yc = 40.0;
  blob.Blob.outerRadius = 5.0;
  st.model.Solution.ContourMaskEnabled = true;
  Square(st, st.model.Solution.ContourMask, -20.0, -1.0, 2.0);
  ModelExtent(st, rect);
  // The blob reaches from 25 to 35 in x and from 35 to 45 in y, the mask from -20 to -18 and from
  // -1 to 1. The south side is now -1 and not -5: the 5 unit margin belongs to a merged rectangle
  // of no height, not to the river itself.
  ExpectRect(rect, 45.0, 35.0, -20.0, -1.0);

  // A switched-off contour mask counts nothing.
  st.model.Solution.ContourMaskEnabled = false;
  ModelExtent(st, rect);
  ExpectRect(rect, 45.0, 35.0, 0.0, 0.0);
}

TEST(ElementExtents, ElementExtentsByGeometry) {
  State st;
  Square(st, Add(st.model.PolyInhoms).Polygon, 1.0, 2.0, 3.0);
  CircleElementRecord& pilot = Add(st.model.PilotPoints);
  pilot.Point = {7.0, 8.0};
  pilot.Circle = {0.0, 0.0, 100.0};  // not the pilot point's geometry
  Add(st.model.CirInhoms).Circle = {10.0, 20.0, 2.0};
  HorWellRecord& horWell = Add(st.model.HorWells);
  // The ends are (5, 3) and (1, 9), so neither holds both maxima and each side has to be found by
  // itself: 9 north, 5 east, 1 west, 3 south.
  horWell.Ends = {{5.0, 1.0}, {3.0, 9.0}, 2.0};
  BasemapRecord& basemap = Add(st.model.Basemaps);
  basemap.MapData.Extents = {4.0, 3.0, 2.0, 1.0};
  st.model.FarField.RefX = 1000.0;
  struct Case {
    int type;
    double north, east, west, south;
  };
  const Case cases[] = {
      {PolyInhom, 5.0, 4.0, 1.0, 2.0},
      {PilotPoint, 8.0, 7.0, 7.0, 8.0},
      {CirInhom, 22.0, 12.0, 8.0, 18.0},
      {HorWell, 9.0, 5.0, 1.0, 3.0},
      {Basemap, 4.0, 3.0, 2.0, 1.0},
      // Left as they were.
      {Aquifer, -1.0, -1.0, -1.0, -1.0},
      {FarField, -1.0, -1.0, -1.0, -1.0},
      {TransportGrid, -1.0, -1.0, -1.0, -1.0},
      {9999, -1.0, -1.0, -1.0, -1.0},
      {River, -1.0, -1.0, -1.0, -1.0},  // no river 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ExtentsRecord rect{-1.0, -1.0, -1.0, -1.0};
    GetElementExtents(st, c.type, 0, rect);
    ExpectRect(rect, c.north, c.east, c.west, c.south);
  }
}

TEST(ElementExtents, TypeExtentsGrowTheAccumulator) {
  State st;
  AddWell(st, 1.0, 2.0);
  AddWell(st, -3.0, 7.0);
  ExtentsRecord acc{5.0, 5.0, 5.0, 5.0};
  GetTypeExtents(st, Well, acc);
  // Wells count as bare points here, without the 5 unit margin of ModelExtent: north is the
  // largest of 5, 2 and 7, west the smallest of 5, 1 and -3, and east stays at the start value 5.
  ExpectRect(acc, 7.0, 5.0, -3.0, 2.0);

  // The reference point has no extents of its own: it leaves the accumulator alone.
  acc = {50.0, 60.0, 40.0, 30.0};
  GetTypeExtents(st, FarField, acc);
  ExpectRect(acc, 50.0, 60.0, 40.0, 30.0);

  ExtentsRecord same{50.0, 60.0, 40.0, 30.0};
  ExtendExtents(same, acc);
  ExpectRect(acc, 50.0, 60.0, 40.0, 30.0);
  // The source comes first and the accumulator second. Only 51 and 39 reach further out than
  // before, so 60 and 30 stay.
  ExtendExtents({51.0, 59.0, 39.0, 31.0}, acc);
  ExpectRect(acc, 51.0, 60.0, 39.0, 30.0);
}

TEST(ElementExtents, ElementInRectangle) {
  State st;
  AddWell(st, 5.0, 5.0);
  AddWell(st, 10.0, 5.0);  // on the edge: not strictly inside
  // The centre lies outside at x = 12, but the circle reaches west to 9: an overlap is enough.
  Add(st.model.CirLakes).Circle = {12.0, 5.0, 3.0};
  Add(st.model.Basemaps).MapData.Extents = {20.0, 30.0, 9.0, 0.0};
  // Differs from the map before it only in the west side: 9 lies below the rectangle's east side
  // of 10 and overlaps, 11 does not.
  Add(st.model.Basemaps).MapData.Extents = {20.0, 30.0, 11.0, 0.0};
  st.model.FarField.RefX = 500.0;
  const ExtentsRecord rect{10.0, 10.0, 0.0, 0.0};
  EXPECT_TRUE(ElementInRectangle(st, Well, 0, rect));
  EXPECT_FALSE(ElementInRectangle(st, Well, 1, rect));
  EXPECT_TRUE(ElementInRectangle(st, CirLake, 0, rect));
  EXPECT_TRUE(ElementInRectangle(st, Basemap, 0, rect));
  EXPECT_FALSE(ElementInRectangle(st, Basemap, 1, rect));
  EXPECT_FALSE(ElementInRectangle(st, FarField, 0, rect));
  // The aquifer, the transport grid and unknown ids count as inside without being measured. The
  // far field does not: its reference point at x = 500 keeps it out.
  EXPECT_TRUE(ElementInRectangle(st, Aquifer, 0, {-5.0, -5.0, -6.0, -6.0}));
  EXPECT_TRUE(ElementInRectangle(st, TransportGrid, 0, rect));
  EXPECT_TRUE(ElementInRectangle(st, 9999, 0, rect));
}

TEST(ElementExtents, AverageSpecifiedHeadWeighsByLength) {
  State st;
  // Nothing to weigh gives 0, not the NaN of 0 / 0.
  EXPECT_EQ(AverageSpecifiedHead(st), 0.0);
  // A river of length 10 at heads 10 and 20, a head lake of perimeter 10 at head 30.
  AddRiver(st, {{{0.0, 0.0, 10.0}}, {{10.0, 0.0, 20.0}}});
  LakeRecord& lake = Add(st.model.Lakes);
  Square(st, lake.Outline, 0.0, 0.0, 2.5);
  lake.Head = 30.0;
  // The river gives its mean head 15 times length 10, which is 150, and the lake 30 times 10,
  // which is 300; 450 / 20 = 22.5.
  EXPECT_DOUBLE_EQ(AverageSpecifiedHead(st), 22.5);

  // Extraction-specified and disconnected rivers, extraction lakes and disabled elements of
  // every kind stay out.
  for (int kind : {RiverKind::ExtractionSpecified, RiverKind::Disconnected})
    AddRiver(st, {{{0.0, 0.0, 500.0}}, {{0.0, 100.0, 500.0}}}).Kind = kind;
  AddRiver(st, {{{0.0, 0.0, 500.0}}, {{0.0, 100.0, 500.0}}}).Disabled = true;
  LakeRecord& extraction = Add(st.model.Lakes);
  Square(st, extraction.Outline, 0.0, 0.0, 10.0);
  extraction.Kind = LakeKind::ExtractionSpecified;
  extraction.Head = 500.0;
  LakeRecord& disabledHead = Add(st.model.Lakes);
  Square(st, disabledHead.Outline, 0.0, 0.0, 10.0);
  disabledHead.Head = 500.0;
  disabledHead.Disabled = true;
  CirLakeRecord& disabledCircle = Add(st.model.CirLakes);
  disabledCircle.Circle = {0.0, 0.0, 10.0};
  disabledCircle.Head = 500.0;
  disabledCircle.Disabled = true;
  // The heads of 500 make a leak plain: one such river of length 100 would lift the average to
  // (450 + 50000) / 120, about 420.
  EXPECT_DOUBLE_EQ(AverageSpecifiedHead(st), 22.5);

  // Resistance-specified lakes of every shape count with their perimeters.
  CirLakeRecord& circle = Add(st.model.CirLakes);
  circle.Circle = {0.0, 0.0, 1.0};  // perimeter 2 pi
  circle.Kind = LakeKind::ResistanceSpecified;
  circle.Head = 40.0;
  EllLakeRecord& ellipse = Add(st.model.EllLakes);
  ellipse.Ellipse = {0.0, 0.0, 0.0, 2.0, 1.0};  // perimeter pi sqrt(10)
  ellipse.Head = 50.0;
  BlobLakeRecord& blob = Add(st.model.BlobLakes);
  blob.Blob.innerRadius = 1.0;
  blob.Blob.outerRadius = 3.0;  // perimeter 4 pi
  blob.Head = 60.0;
  const double pc = 6.28318530718, pe = kPi * std::sqrt(10.0), pb = 4.0 * kPi;
  // 450 and 20 carry over from the river and the first lake. The perimeters are 2 pi for the
  // circle, pi sqrt(2 (4 + 1)) for the ellipse with axes 2 and 1, and 2 pi times the mean radius 2
  // for the blob.
  EXPECT_NEAR(AverageSpecifiedHead(st),
              (450.0 + 40.0 * pc + 50.0 * pe + 60.0 * pb) / (20.0 + pc + pe + pb), 1e-12);
}

TEST(ElementExtents, SegmentsOfEveryFlowType) {
  State st;
  EXPECT_EQ(CountElementSegments(st, false), 0);
  AddRiver(st, {{{0.0, 0.0, 0.0}}, {{1.0, 0.0, 0.0}}, {{2.0, 0.0, 0.0}}});  // 2
  Square(st, Add(st.model.Lakes).Outline, 0.0, 0.0, 1.0);                   // 4
  Square(st, Add(st.model.AreaSinks).Polygon, 0.0, 0.0, 1.0);               // 4
  Add(st.model.Wells);                                                      // 1
  Add(st.model.CirInhoms);                                                  // 1
  Add(st.model.BlobLakes);                                                  // 1
  Add(st.model.HorWells);                                                   // 1
  Add(st.model.HorWells).Disabled = true;                                   // 1, disabled or not
  Add(st.model.NoFlowBoundaries).Disabled = true;                           // 0 nodes: nothing
  Square(st, Add(st.model.BaseInhoms).Polygon, 0.0, 0.0, 1.0);
  st.model.BaseInhoms[0].Disabled = true;  // 4 when counted
  Add(st.model.Particles);                 // not a flow element
  EXPECT_EQ(CountElementSegments(st, false), 2 + 4 + 4 + 1 + 1 + 1 + 2 + 4);
  // The total drops from 19 to 15: the four sides of the disabled base inhomogeneity go, while the
  // disabled horizontal well still counts.
  EXPECT_EQ(CountElementSegments(st, true), 2 + 4 + 4 + 1 + 1 + 1 + 2);
}

TEST(ElementExtents, SegmentCountGoesPastSixteenBits) {
  State st;
  RiverRecord& river = Add(st.model.Rivers);
  // Sets the node count in one step. 40000 nodes make 39999 segments, already past 32767, the
  // largest signed sixteen bit number.
  ResizeNodes(river.Line, 40000);
  river.Heads.assign(40000, 0.0);
  for (int i = 0; i < 1000; ++i) Add(st.model.Wells);
  EXPECT_EQ(CountElementSegments(st, true), 39999 + 1000);
}

}  // namespace
}  // namespace korvane
