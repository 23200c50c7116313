/*
 * Checks that highlighting an element draws the right edit view, by comparing two recordings
 * instead of spelling out coordinates. HighlightElement runs on one freshly built model, a table
 * row calls the geometry routine directly on a second one, and the recorded descriptions must
 * match. Recharge zones, the far field and gradient observations have tests of their own, because
 * they add rings to an outline or are passed on to other windows. The last test covers calls that
 * must leave the map untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../model/elementfixture.h"
#include "drawing/modEditElementsDraw.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using namespace modGeometry;
using doubles::Primitive;

constexpr double kMarker = 1.5;
constexpr int kNode = 1;

// Building ends with ClearRecord, so a recording holds only what a test draws after construction.
// The member ts must stay declared before st, which is a reference into it.
struct HighlightedModel {
  doubles::TestState ts;
  State& st = ts.st;
  HighlightedModel() {
    testmodels::BuildOneOfEach(st);
    st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
    InitGridFrame(st, st.model.Transport.Grid, {40, 40, 0, 0}, 4);
    st.model.Solution.ContourMaskEnabled = true;
    st.model.Solution.ContourMask = testmodels::Square(st, 40, 40, 20);
    ts.map.ClearRecord();
  }
};

// Types that share a geometry routine share a row; expect is given the type so that one function
// can pick the matching record.
struct Row {
  std::vector<int> types;
  // Draws the edit view of element 0 of the type with the geometry routines.
  std::function<void(State&, int type)> expect;
};

// Marker size of the point types that ignore the size passed to HighlightElement. Well and
// PilotPoint do follow the passed size and use kMarker in their rows.
double Handle(const State& st) { return st.view.PickTolerance; }

std::vector<Row> EditViews() {
  const auto line = [](State& st, int type) {
    // An injection front is itself the polyline, without a Line member, and it is also the
    // fallback: a type added to this row without its own branch would be compared with front 0.
    const PolylineRecord& l = type == River ? st.model.Rivers[0].Line
                            : type == ThinInhom ? st.model.ThinInhoms[0].Line
                            : type == Qnorm ? st.model.NormalFluxBoundaries[0].Line
                            : type == NoFlow ? st.model.NoFlowBoundaries[0].Line
                            : type == Transect ? st.model.Transects[0].Line
                                               : st.model.InjectionFronts[0];
    // Disabled elements of these types are drawn disabled, transects and fronts never.
    const bool disabled = type != Transect && type != InjectionFront;
    // The flag is passed as a literal because the expected model is never run through DisableAll;
    // only the actual one has disabled elements.
    PlotPolylineNodes(st, l, kMarker, kNode, disabled);
  };
  // The closing true or false is the disabled flag the edit view must show. Circles and ellipses
  // take EditingExistingElement there instead, read from the expected model.
  return {
      {{River, ThinInhom, Qnorm, NoFlow, Transect, InjectionFront}, line},
      {{PolyInhom}, [](State& st, int) { PlotPolygonNodes(st, st.model.PolyInhoms[0].Polygon, kMarker, kNode, true); }},
      {{Lake}, [](State& st, int) { PlotPolygonNodes(st, st.model.Lakes[0].Outline, kMarker, kNode, true); }},
      {{ZoneBudget}, [](State& st, int) { PlotPolygonNodes(st, st.model.ZoneBudgets[0].Zone, kMarker, kNode, false); }},
      {{TransportMesh}, [](State& st, int) { PlotPolygonNodes(st, st.model.Transport.Mesh.Boundary, kMarker, kNode, false); }},
      {{ContourMask}, [](State& st, int) { PlotPolygonNodes(st, st.model.Solution.ContourMask, kMarker, kNode, false); }},
      {{CirLake}, [](State& st, int) { PlotCircleNodes(st, st.model.CirLakes[0].Circle, kMarker, kNode, st.model.EditingExistingElement); }},
      {{PartCircle}, [](State& st, int) { PlotCircleNodes(st, st.model.PartCircles[0].Circle, kMarker, kNode, st.model.EditingExistingElement); }},
      {{EllSourceZone}, [](State& st, int) { PlotEllipseNodes(st, st.model.EllSourceZones[0].Ellipse, kMarker, kNode, st.model.EditingExistingElement); }},
      {{BlobLake}, [](State& st, int) { PlotBlobNodes(st, st.model.BlobLakes[0].Blob, kMarker, kNode, true); }},
      {{HorWell}, [](State& st, int) { PlotSegmentNodes(st, st.model.HorWells[0].Ends, kMarker, kNode, true); }},
      {{PlaneSource}, [](State& st, int) { PlotSegmentNodes(st, st.model.PlaneSources[0].Segment, kMarker, kNode, true); }},
      {{Well}, [](State& st, int) { PlotPointNodes(st, {70, 70}, kMarker); }},
      {{PilotPoint}, [](State& st, int) { PlotPointNodes(st, {45, 75}, kMarker); }},
      {{Particle}, [](State& st, int) { PlotPointNodes(st, {60, 60}, Handle(st)); }},
      {{HeadObs}, [](State& st, int) { PlotPointNodes(st, {35, 65}, Handle(st)); }},
      {{Borehole}, [](State& st, int) { PlotPointNodes(st, {39, 69}, Handle(st)); }},
      {{MomentPoint}, [](State& st, int) { PlotPointNodes(st, {55, 15}, Handle(st)); }},
      {{GeorefPoints}, [](State& st, int) {
         // Descriptions are compared in order, so the two points must be plotted in the order
         // HighlightElement draws them.
         PlotPointNodes(st, {5, 5}, Handle(st));
         PlotPointNodes(st, {95, 60}, Handle(st));
       }},
      {{TransportGrid}, [](State& st, int) { PlotGridFrameNodes(st, st.model.Transport.Grid, kMarker, kNode); }},
  };
}

// Every element of the fixture disabled, so that the rows show which edit views pass the flag.
void DisableAll(State& st) {
  ModelStore& m = st.model;
  // These nine elements match the rows that expect a flag of true. A new row expecting true needs
  // its element disabled here as well, or the two drawings are made with different flags.
  m.Rivers[0].Disabled = m.ThinInhoms[0].Disabled = m.NormalFluxBoundaries[0].Disabled = true;
  m.NoFlowBoundaries[0].Disabled = m.PolyInhoms[0].Disabled = m.Lakes[0].Disabled = true;
  m.BlobLakes[0].Disabled = m.HorWells[0].Disabled = m.PlaneSources[0].Disabled = true;
}

TEST(HighlightElement, EachTypeGetsTheEditViewOfItsGeometry) {
  for (const Row& row : EditViews()) {
    for (const int type : row.types) {
      // Both models are rebuilt for each type, so neither recordings nor settings carry over from
      // the type before.
      HighlightedModel actual, expected;
      if (type == TransportMesh)  // the mesh exists only with a mesh discretisation
        actual.st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
      DisableAll(actual.st);
      modEditElements::HighlightElement(actual.st, type, 0, kNode, -1, kMarker);
      row.expect(expected.st, type);
      // Two empty recordings would compare equal, so the expected drawing must first be shown to
      // contain something.
      ASSERT_FALSE(expected.ts.map.primitives.empty()) << type;
      EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions()) << "type " << type;
    }
  }
}

TEST(HighlightElement, ControlPointsOfARechargeZoneAreRinged) {
  // With control point 1 selected there is one ring more than with -1, which selects none.
  for (const int selected : {1, -1}) {
    HighlightedModel d;
    AreaSinkRecord& zone = d.st.model.AreaSinks[0];
    // Four entries but a count of 3: the default fourth entry must get no ring.
    zone.ControlPoints = {{22, 22}, {25, 25}, {27, 23}, {}};
    zone.ControlPointCount = 3;
    modEditElements::HighlightElement(d.st, AreaSink, 0, -1, selected, kMarker);
    HighlightedModel ringOnly;
    // The outline drawn alone tells how many circles come before the control points' rings. For
    // example, with n outline circles the rings sit at n, n + 1 and n + 2, and the ring of the
    // selection, if there is one, at n + 3.
    PlotPolygonNodes(ringOnly.st, zone.Polygon, kMarker, -1, false);
    const std::vector<Primitive> all = d.ts.map.Circles();
    const std::vector<Primitive> outline = ringOnly.ts.map.Circles();
    ASSERT_EQ(all.size(), outline.size() + (selected == -1 ? 3 : 4));
    for (std::size_t k = 0; k < 3; ++k) {
      const Primitive& c = all[outline.size() + k];
      EXPECT_EQ(c.x1, zone.ControlPoints[k].x);
      EXPECT_EQ(c.radius, kMarker);
      EXPECT_EQ(c.colour, d.st.colours.HighlightColor);
    }
    if (selected == 1) {
      // Index 1 counts from zero, so the extra ring lies on (25, 25). It is drawn last, with the
      // pick tolerance as its radius instead of the marker size.
      EXPECT_EQ(all.back().x1, 25.0);
      EXPECT_DOUBLE_EQ(all.back().radius, d.st.view.PickTolerance);
    }
  }
}

TEST(HighlightElement, WindowsHighlightTheirOwnObjects) {
  HighlightedModel d;
  modEditElements::HighlightElement(d.st, FarField, 0, 1, -1, kMarker);
  modEditElements::HighlightElement(d.st, GradientObs, 0, 0, -1, kMarker);
  // Comparing the whole list also proves that each window was called just once. The far field
  // receives the marker size passed in, the gradient observation the pick tolerance.
  EXPECT_EQ(d.ts.farField.calls, std::vector<std::string>{"highlight 1.500000 1"});
  EXPECT_EQ(d.ts.observations.calls,
            std::vector<std::string>{"gradhighlight 0 " + std::to_string(d.st.view.PickTolerance) + " 0"});
}

TEST(HighlightElement, NothingOutsideTheTypeOrWithoutARule) {
  HighlightedModel d;
  // River indices on both sides of 0 must be rejected before the record is reached; the other
  // entries have no drawing rule even at index 0.
  for (const auto& [type, index] : std::vector<std::pair<int, int>>{{River, -1}, {River, 1}, {Basemap, 0}, {Aquifer, 0}, {12345, 0}})
    modEditElements::HighlightElement(d.st, type, index, 0, -1, kMarker);
  EXPECT_TRUE(d.ts.map.primitives.empty());
}

}  // namespace
}  // namespace korvane
