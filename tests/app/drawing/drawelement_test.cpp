/*
 * Draws single model elements through modEditElements::DrawElement on a recording picture and
 * checks what was recorded. The main test builds two equal models, draws an element in one, calls
 * the geometry routines directly on the other and compares the two records. The remaining tests
 * change one or a few conditions, such as the pick, the digitising state, the layer on view or a
 * disabled flag, and look at the fills, lines and texts that follow. Records add up over calls, so
 * a test that draws twice on one model clears the record in between where the first drawing would
 * disturb the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../model/elementfixture.h"
#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modEditElementsDraw.h"
#include "geometry/modGeometryBlob.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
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
using doubles::PatternColourSettings;
using doubles::Primitive;
using Kind = Primitive::Kind;

// The expected colours come from the settings double itself, so the rules below can name a
// conductivity instead of an RGB value.
Colour InhomOf(double k) { return PatternColourSettings::InhomColourOf(k); }

// A model with one element of every type, its recording cleared.
struct DrawnModel {
  // st refers into the ts of the same object. A copy would keep pointing at the state of the
  // original, so the tests construct a new model wherever they need one.
  doubles::TestState ts;
  State& st = ts.st;
  DrawnModel() {
    testmodels::BuildOneOfEach(st);
    // Anything recorded while the model was built is dropped, so that the record holds only what
    // the test draws.
    ts.map.ClearRecord();
  }
};

void Symbol(const State& st, double x, double y, Colour colour, int symbol, bool otherLayer = false) {
  PlotPointSymbol(st, {x, y}, colour, symbol, st.view.SymbolSize, false, otherLayer);
}

// The expectation is a function and not a stored record, because it takes the geometry and colours
// from the state of the model it is run on.
struct Row {
  int type;
  // Draws what the drawing of the type's element 0 must be, with the geometry routines.
  std::function<void(State&)> expect;
};

// The drawing of each type: its geometry routine, colour, fill and flags for an element that is
// enabled, not picked and not being digitised, with the top layer on view.
std::vector<Row> DrawingRules() {
  return {
      {River,
       [](State& st) {
         PlotPolyline(st, st.model.Rivers[0].Line, st.colours.RiverColor, 0, false, false, false);
       }},
      {PolyInhom,
       [](State& st) {
         // The 5 is the conductivity of the element built by the fixture; the 7, 9, 11 and 13
         // further down are those of the other inhomogeneities.
         PlotPolygon(st, st.model.PolyInhoms[0].Polygon, InhomOf(5), -1, false, false, false,
                     false);
       }},
      {Well, [](State& st) { Symbol(st, 70, 70, st.colours.WellColor, 9); }},
      {Lake,
       [](State& st) {
         // The first flag asks for a fill. It is set in the four lake rows and in no other, since
         // inhomogeneities are filled only when the colour settings say so.
         PlotPolygon(st, st.model.Lakes[0].Outline, st.colours.RiverColor, -1, true, false, false,
                     false);
       }},
      {ThinInhom,
       [](State& st) {
         PlotPolyline(st, st.model.ThinInhoms[0].Line, st.colours.InhomColor, 0, false, false,
                      false);
       }},
      {AreaSink,
       [](State& st) {
         PlotPolygon(st, st.model.AreaSinks[0].Polygon, st.colours.AreaSinkColor, -1, false, false, false, false);
         // The control points follow the polygon. The records are compared as lists, so the order
         // of the calls in a row is part of the rule.
         Symbol(st, 22, 22, st.colours.AreaSinkColor, 1);
         Symbol(st, 27, 25, st.colours.AreaSinkColor, 1);
       }},
      {CirInhom,
       [](State& st) {
         PlotCircle(st, st.model.CirInhoms[0].Circle, InhomOf(7), -1, false, false, false, false,
                    st.model.EditingExistingElement);
       }},
      {Qnorm,
       [](State& st) {
         PlotPolyline(st, st.model.NormalFluxBoundaries[0].Line, st.colours.QnormColor, 1, false,
                      false, false);
       }},
      {HorWell,
       [](State& st) {
         PlotSegment(st, st.model.HorWells[0].Ends, st.colours.WellColor, false, false, false);
       }},
      {BaseInhom,
       [](State& st) {
         PlotPolygon(st, st.model.BaseInhoms[0].Polygon, st.colours.BaseInhomColor, -1, false,
                     false, false, false);
       }},
      {CirLake,
       [](State& st) {
         PlotCircle(st, st.model.CirLakes[0].Circle, st.colours.RiverColor, -1, true, false, false,
                    false, st.model.EditingExistingElement);
       }},
      {EllInhom,
       [](State& st) {
         PlotEllipse(st, st.model.EllInhoms[0].Ellipse, InhomOf(9), -1, false, false, false, false,
                     st.model.EditingExistingElement);
       }},
      {EllLake,
       [](State& st) {
         PlotEllipse(st, st.model.EllLakes[0].Ellipse, st.colours.RiverColor, -1, true, false,
                     false, false, st.model.EditingExistingElement);
       }},
      {SmoothInhom,
       [](State& st) {
         PlotPolygon(st, st.model.SmoothInhoms[0].Polygon, st.colours.InhomColor, -1, false, false, false, false);
         Symbol(st, 24, 26, st.colours.InhomColor, 1);
       }},
      {MLCirInhom,
       [](State& st) {
         // These are the values of the top layer. With layer 1 on view the same two elements ask
         // for 12 and 14, as a later test checks.
         PlotCircle(st, st.model.MLCirInhoms[0].Circle, InhomOf(11), -1, false, false, false, false,
                    st.model.EditingExistingElement);
       }},
      {MLInhom,
       [](State& st) {
         PlotPolygon(st, st.model.MLInhoms[0].Polygon, InhomOf(13), -1, false, false, false, false);
       }},
      {CirAreaSink,
       [](State& st) {
         PlotCircle(st, st.model.CirAreaSinks[0].Circle, st.colours.AreaSinkColor, -1, false, false,
                    false, false, st.model.EditingExistingElement);
       }},
      {NoFlow,
       [](State& st) {
         PlotPolyline(st, st.model.NoFlowBoundaries[0].Line, st.colours.InhomColor, 2, false, false,
                      false);
       }},
      {PilotPoint, [](State& st) { Symbol(st, 45, 75, RGB(120, 0, 160), 13); }},
      {BlobLake,
       [](State& st) {
         PlotBlob(st, st.model.BlobLakes[0].Blob, st.colours.RiverColor, true, false, false, false);
       }},
      {RBFInhom,
       [](State& st) {
         // Aquifer conductivity 1, element 101: the rings at 1 + 100 x 0.5, 0.25 and 0.75.
         PlotCircle(st, {50, 50, 5}, InhomOf(51), -1, false, false, false, false,
                    st.model.EditingExistingElement);
         // The inner and outer rings have half and one and a half times the radius of 5, and their
         // colours stand for 1 + 100 x 0.25 = 26 and 1 + 100 x 0.75 = 76.
         modGraphicsOutput::DrawCircle(st, 50, 50, 2.5, InhomOf(26));
         modGraphicsOutput::DrawCircle(st, 50, 50, 7.5, InhomOf(76));
       }},
      {FESubModel,
       [](State& st) {
         PlotPolygon(st, st.model.FESubModels[0].Generation.Boundary, RGB(0, 0, 125), -1, false,
                     false, false, false);
       }},
      {Particle, [](State& st) { Symbol(st, 60, 60, st.colours.ParticleColor, 4); }},
      {PartCircle,
       [](State& st) {
         PlotCircle(st, {50, 50, 5}, RGB(255, 230, 230), -1, false, false, false, false,
                    st.model.EditingExistingElement);
         // Four particles sit at equal angles starting from the east: (55, 50), (50, 55), (45, 50)
         // and (50, 45). The ring is drawn before them.
         for (int k = 0; k < 4; ++k)
           Symbol(st, 50 + 5 * std::cos(kTwoPi * k / 4), 50 + 5 * std::sin(kTwoPi * k / 4), st.colours.ParticleColor, 4);
       }},
      {PartLine,
       [](State& st) {
         PlotSegment(st, st.model.PartLines[0].Ends, RGB(255, 230, 230), false, false, false);
         // Three particles are spread evenly with one on each end, so the middle one lies at (20,
         // 82.5).
         for (const auto& [x, y] : testmodels::Points{{10, 80}, {20, 82.5}, {30, 85}})
           Symbol(st, x, y, st.colours.ParticleColor, 4);
       }},
      {Headwater, [](State& st) { Symbol(st, 15, 65, st.colours.RiverColor, 5); }},
      {HeadObs, [](State& st) { Symbol(st, 35, 65, st.colours.ObsPtColor, 1); }},
      {ConcObs, [](State& st) { Symbol(st, 36, 66, st.colours.ParticleColor, 8); }},
      {BaseFlowObs, [](State& st) { Symbol(st, 37, 67, st.colours.BaseFlowObsColor, 3); }},
      {LakeObs, [](State& st) { Symbol(st, 38, 68, st.colours.LakeObsColor, 6); }},
      {Borehole, [](State& st) { Symbol(st, 39, 69, st.colours.BoreholeColor, 5); }},
      {Transect,
       [](State& st) {
         PlotPolyline(st, st.model.Transects[0].Line, st.colours.TransectColor, 1, false, false, false);
         // The primed letter belongs to the last node and is printed first. The closing arguments
         // 2 and 1 put the texts on opposite sides of their nodes.
         modGraphicsOutput::DrawText(st, 40, 40, "A'", 9, kBlack, 2);
         modGraphicsOutput::DrawText(st, 10, 10, "A", 9, kBlack, 1);
       }},
      {ZoneBudget,
       [](State& st) {
         PlotPolygon(st, st.model.ZoneBudgets[0].Zone, st.colours.ZoneBudgetColor, -1, false, false,
                     false, false);
       }},
      {MomentPoint, [](State& st) { Symbol(st, 55, 15, st.colours.MomentPointColor, 5); }},
      {PoroZone,
       [](State& st) {
         // This is the only polygon rule that passes a fill style, and it passes -1 in place of a
         // colour.
         PlotPolygon(st, st.model.PoroZones[0].Polygon, -1, st.colours.PorosityZoneFillStyle, false,
                     false, false, false);
       }},
      {SourceZone,
       [](State& st) {
         PlotPolygon(st, st.model.SourceZones[0].Outline, st.colours.ParticleColor, -1, false,
                     false, false, false);
       }},
      {InjectionFront,
       [](State& st) {
         PlotPolyline(st, st.model.InjectionFronts[0], st.colours.ParticleColor, 1, false, false,
                      false);
       }},
      {TransportMesh,
       [](State& st) {
         // The mesh boundary is the only polygon here with the second flag set.
         PlotPolygon(st, st.model.Transport.Mesh.Boundary, kRed, -1, false, true, false, false);
       }},
      {SoilZone,
       [](State& st) {
         PlotPolygon(st, st.model.SoilZones[0].Outline, st.colours.SoilZoneColor, -1, false, false,
                     false, false);
       }},
      {EllSoilZone,
       [](State& st) {
         PlotEllipse(st, st.model.EllSoilZones[0].Ellipse, st.colours.SoilZoneColor, -1, false,
                     false, false, false, st.model.EditingExistingElement);
       }},
      {EllSourceZone,
       [](State& st) {
         PlotEllipse(st, st.model.EllSourceZones[0].Ellipse, st.colours.ParticleColor, -1, false,
                     false, false, false, st.model.EditingExistingElement);
       }},
      {PlaneSource,
       [](State& st) {
         PlotPlaneSource(st, st.model.PlaneSources[0].Segment, st.colours.ParticleColor, false,
                         false, false);
       }},
      {PointSource, [](State& st) { Symbol(st, 65, 15, st.colours.ParticleColor, 7); }},
      {GeorefPoints,
       [](State& st) {
         Symbol(st, 5, 5, RGB(210, 0, 210), 3);
         Symbol(st, 95, 60, RGB(210, 0, 210), 3);
         // The box spans the two points; its order is top, right and then the two lower bounds,
         // both 5 here.
         PlotExtents(st, {60, 95, 5, 5}, RGB(210, 0, 210));
       }},
  };
}

TEST(DrawElement, EveryTypeIsDrawnByItsRule) {
  for (const Row& row : DrawingRules()) {
    // A new pair for each row keeps one type's drawing and state out of the next comparison.
    DrawnModel actual, expected;
    modEditElements::DrawElement(actual.st, row.type, 0);
    row.expect(expected.st);
    // Two empty records would compare equal, so a rule that draws nothing must stop the test here.
    ASSERT_FALSE(expected.ts.map.primitives.empty()) << row.type;
    EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions()) << "type " << row.type;
  }
}

// For these two types DrawElement only passes the call on to the window that owns the object; the
// doubles note the call, and nothing may reach the map directly.
TEST(DrawElement, ObjectsDrawnByTheirWindows) {
  DrawnModel d;
  modEditElements::DrawElement(d.st, FarField, 0);
  modEditElements::DrawElement(d.st, GradientObs, 0);
  EXPECT_EQ(d.ts.farField.calls, std::vector<std::string>{"draw"});
  EXPECT_EQ(d.ts.observations.calls, std::vector<std::string>{"graddraw 0"});
  EXPECT_TRUE(d.ts.map.primitives.empty());
}

TEST(DrawElement, NothingForAnIndexOutsideTheTypeOrATypeWithoutARule) {
  DrawnModel d;
  // The model holds one river, so -1 and 1 lie just outside on either side. The last four pairs
  // are types for which there is nothing to draw, whatever the index.
  for (const auto& [type, index] : std::vector<std::pair<int, int>>{
           {River, -1}, {River, 1}, {Well, 7}, {Aquifer, 0}, {TransportGrid, 0}, {999, 0}, {Null, 0}})
    modEditElements::DrawElement(d.st, type, index);
  // The moment point is a single object without a list, so its Defined flag decides in place of an
  // index check.
  d.st.model.MomentPoint.Defined = false;
  modEditElements::DrawElement(d.st, MomentPoint, 0);
  EXPECT_TRUE(d.ts.map.primitives.empty());
}

TEST(DrawElement, ZeroConductivityInhomogeneitiesAreHatchedGreyUnlessOneIsPicked) {
  for (const int type : {PolyInhom, CirInhom, EllInhom}) {
    for (const bool picked : {false, true}) {
      DrawnModel d;
      // All three are set to 0 although each pass draws only the one of its type; this keeps the
      // loop body the same for every type.
      d.st.model.PolyInhoms[0].Conductivity = 0;
      d.st.model.CirInhoms[0].Conductivity = 0;
      d.st.model.EllInhoms[0].Conductivity = 0;
      if (picked) {
        d.ts.graphicsWindow.pickType = type;
        // The pick is on index 5 while index 0 is drawn: picking one element of a type takes the
        // hatch off the others as well.
        d.ts.graphicsWindow.pickInd = 5;  // another element of the type
      }
      modEditElements::DrawElement(d.st, type, 0);
      const auto fills = d.ts.map.Fills();
      if (picked) {
        EXPECT_TRUE(fills.empty()) << type;
        continue;
      }
      ASSERT_EQ(fills.size(), 1u) << type;
      EXPECT_EQ(fills[0].brush.kind, platform::FillBrush::Kind::Hatch);
      EXPECT_EQ(fills[0].brush.hatchStyle, 3);
      EXPECT_EQ(fills[0].brush.colour, RGB(125, 125, 125));
    }
  }
}

TEST(DrawElement, InhomogeneitiesAreFilledWithTheFillSettingExceptWhileDigitised) {
  DrawnModel d;
  d.st.colours.FillInhoms = true;
  modEditElements::DrawElement(d.st, PolyInhom, 0);
  ASSERT_EQ(d.ts.map.Fills().size(), 1u);
  EXPECT_EQ(d.ts.map.Fills()[0].brush.kind, platform::FillBrush::Kind::Solid);
  EXPECT_EQ(d.ts.map.Fills()[0].brush.colour, InhomOf(5));
  // Without this the solid fill from the first drawing would still be counted below.
  d.ts.map.ClearRecord();
  // Mode 12 together with the type and index of the element marks it as the one being digitised,
  // which turns off the fill although FillInhoms is still set.
  d.ts.graphicsWindow.screenMode = 12;
  d.ts.graphicsWindow.drawType = PolyInhom;
  d.ts.graphicsWindow.pickInd = 0;
  modEditElements::DrawElement(d.st, PolyInhom, 0);
  EXPECT_TRUE(d.ts.map.Fills().empty());
}

TEST(DrawElement, ALakeBeingDigitisedIsNotFilled) {
  struct Case {
    int screenMode, drawType, pickInd;
    bool filled;
  };
  // The first case meets all three conditions of being digitised: the mode, the type and the
  // index. Each of the others breaks exactly one of them, and the lake must then be filled.
  for (const Case& c : {Case{12, Lake, 0, false}, Case{2, Lake, 0, true}, Case{12, River, 0, true},
                        Case{12, Lake, 3, true}}) {
    for (const int type : {Lake, CirLake, EllLake, BlobLake}) {
      DrawnModel d;
      d.ts.graphicsWindow.screenMode = c.screenMode;
      // Lake in the table stands for whichever lake type is under test, while River stays as it is
      // and gives the case of a different type.
      d.ts.graphicsWindow.drawType = c.drawType == Lake ? type : c.drawType;
      d.ts.graphicsWindow.pickInd = c.pickInd;
      modEditElements::DrawElement(d.st, type, 0);
      const auto fills = d.ts.map.Fills();
      EXPECT_EQ(!fills.empty(), c.filled) << type << " mode " << c.screenMode;
      if (!fills.empty()) {
        EXPECT_EQ(fills[0].brush.colour, d.st.colours.RiverColor);
      }
    }
  }
}

TEST(DrawElement, ACaptureWellShowsTheWellAndTheParticleSymbol) {
  DrawnModel actual, expected;
  actual.st.model.Wells[0].CaptureZone = true;
  modEditElements::DrawElement(actual.st, Well, 0);
  // Both symbols go on the same point, the well first, so that the particle symbol lies on top of
  // it.
  Symbol(expected.st, 70, 70, expected.st.colours.WellColor, 9);
  Symbol(expected.st, 70, 70, expected.st.colours.ParticleColor, 3);
  EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions());
}

TEST(DrawElement, InALowerLayerSingleLayerObjectsAreOtherLayerObjects) {
  const Colour grey = RGB(125, 125, 125);
  // Colours of the lines drawn for each type with layer 1 on view and other layers grey.
  struct Case {
    int type;
    bool grey;
  };
  // River, lake, normal flux boundary and headwater turn grey on a lower layer. The well and the
  // two inhomogeneities keep their own colours there.
  for (const Case& c : {Case{River, true}, Case{Lake, true}, Case{Qnorm, true}, Case{Well, false},
                        Case{PolyInhom, false}, Case{ThinInhom, false}, Case{Headwater, true}}) {
    DrawnModel d;
    d.ts.graphicsWindow.viewLayer = 1;
    modEditElements::DrawElement(d.st, c.type, 0);
    ASSERT_FALSE(d.ts.map.Lines().empty()) << c.type;
    for (const Primitive& line : d.ts.map.Lines())
      EXPECT_EQ(line.colour == grey, c.grey) << c.type;
    EXPECT_TRUE(d.ts.map.Fills().empty()) << c.type;  // an other-layer lake is not filled
  }
  // Hidden other layers: the river vanishes, the well stays.
  DrawnModel hidden;
  hidden.ts.graphicsWindow.viewLayer = 1;
  hidden.st.colours.OtherLayerVisible = false;
  modEditElements::DrawElement(hidden.st, River, 0);
  EXPECT_TRUE(hidden.ts.map.Lines().empty());
  modEditElements::DrawElement(hidden.st, Well, 0);
  // The well may be recorded as lines or as circles; either is enough. The record needs no
  // clearing first, because the river has just been shown to leave no lines.
  EXPECT_FALSE(hidden.ts.map.Lines().empty() && hidden.ts.map.Circles().empty());
}

TEST(DrawElement, HorizontalWellsAreOfAnotherLayerWhenTheirLayerIsNotOnView) {
  // The third value is true exactly when the two layers differ. A well on layer 1 seen from layer
  // 0 therefore counts as another layer's, just as the reverse does.
  for (const auto& [wellLayer, viewLayer, other] :
       std::vector<std::tuple<int, int, bool>>{{1, 1, false}, {0, 1, true}, {0, 0, false}, {1, 0, true}}) {
    DrawnModel actual, expected;
    actual.st.model.HorWells[0].Layer = wellLayer;
    actual.ts.graphicsWindow.viewLayer = viewLayer;
    modEditElements::DrawElement(actual.st, HorWell, 0);
    // The expected side leaves its own layers alone and states the result through the last flag.
    PlotSegment(expected.st, expected.st.model.HorWells[0].Ends, expected.st.colours.WellColor, false,
                false, other);
    EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions()) << wellLayer << viewLayer;
  }
}

TEST(DrawElement, MultiLayerInhomogeneitiesTakeTheConductivityOfTheLayerOnView) {
  DrawnModel d;
  d.ts.graphicsWindow.viewLayer = 1;
  // Earlier requests are removed, so the list compared below holds exactly one request for each of
  // the two drawings, in the order they were made.
  d.ts.colourSettings.inhomColourRequests.clear();
  modEditElements::DrawElement(d.st, MLCirInhom, 0);
  modEditElements::DrawElement(d.st, MLInhom, 0);
  EXPECT_EQ(d.ts.colourSettings.inhomColourRequests, (std::vector<double>{12, 14}));
}

TEST(DrawElement, DisabledElementsAreDottedOrHidden) {
  DrawnModel d;
  d.st.model.Rivers[0].Disabled = true;
  modEditElements::DrawElement(d.st, River, 0);
  ASSERT_FALSE(d.ts.map.Lines().empty());
  for (const Primitive& line : d.ts.map.Lines()) EXPECT_EQ(line.style, platform::kDot);
  d.ts.map.ClearRecord();
  d.st.colours.HideDisabled = true;
  modEditElements::DrawElement(d.st, River, 0);
  // Hiding works through the pen style: whatever lines are still sent to the picture must carry
  // the invisible style.
  for (const Primitive& line : d.ts.map.Lines()) EXPECT_EQ(line.style, platform::kInvisible);
}

TEST(DrawElement, TransectsCarryTheirLetters) {
  DrawnModel d;
  ModelStore& m = d.st.model;
  // The fixture supplies transect 0, so two more make index 2 the third. The letter follows the
  // index: 0 gives A, as in the table above, and 2 gives C.
  for (int i = 0; i < 2; ++i) m.Transects.Append();
  m.Transects[2].Line = testmodels::Line(d.st, {{20, 30}, {60, 30}, {80, 50}});
  modEditElements::DrawElement(d.st, Transect, 2);
  const auto prints = d.ts.map.Prints();
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0].text, "C'");
  EXPECT_EQ(prints[1].text, "C");
  for (const Primitive& p : prints) {
    EXPECT_EQ(p.colour, kBlack);
    EXPECT_EQ(p.fontSize, 9);
  }
  // C' starts at the last node, C ends at the first (text height 12 pixels, centred on y).
  EXPECT_DOUBLE_EQ(prints[0].x1, 80.0);
  // x1 is the left edge of the text, so adding its width gives the right edge, which must touch
  // the first node at x 20.
  EXPECT_DOUBLE_EQ(prints[1].x1 + d.ts.map.TextWidth("C"), 20.0);
}

TEST(DrawElement, ALineOfOneParticleHasItOnItsFirstEnd) {
  DrawnModel actual, expected;
  // With three particles the step is half the segment. A single particle has no step to derive, so
  // it goes on the first end, (10, 80).
  actual.st.model.PartLines[0].Count = 1;
  modEditElements::DrawElement(actual.st, PartLine, 0);
  PlotSegment(expected.st, expected.st.model.PartLines[0].Ends, RGB(255, 230, 230), false, false, false);
  Symbol(expected.st, 10, 80, expected.st.colours.ParticleColor, 4);
  EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions());
}

TEST(DrawElement, ParticleGroupsOnABlackScreenAndDisabled) {
  DrawnModel black;
  black.st.colours.ScreenColor = kBlack;
  modEditElements::DrawElement(black.st, PartCircle, 0);
  // The pale ring colour of the table gives way to a dark red on black. The ring is drawn before
  // the particles, so its lines come first.
  EXPECT_EQ(black.ts.map.Lines()[0].colour, RGB(100, 0, 0));

  DrawnModel actual, expected;
  actual.st.model.PartCircles[0].Disabled = true;
  actual.st.model.PartLines[0].Disabled = true;
  modEditElements::DrawElement(actual.st, PartCircle, 0);
  modEditElements::DrawElement(actual.st, PartLine, 0);
  // A disabled group is drawn as its ring or segment alone, in the particle colour. No symbols are
  // expected, and both shapes are compared in one record, circle first.
  PlotCircle(expected.st, {50, 50, 5}, expected.st.colours.ParticleColor, -1, false, true, false,
             false, expected.st.model.EditingExistingElement);
  PlotSegment(expected.st, expected.st.model.PartLines[0].Ends, expected.st.colours.ParticleColor, true,
              true, false);
  EXPECT_EQ(actual.ts.map.Descriptions(), expected.ts.map.Descriptions());
}

TEST(DrawElement, ABadOffsetRingOfAResistanceLakeIsShownInRed) {
  DrawnModel d;
  LakeRecord& lake = d.st.model.Lakes[0];
  lake.Kind = LakeKind::ResistanceSpecified;
  lake.Offset = PolygonRecord{};  // no offset ring: bad
  modEditElements::DrawElement(d.st, Lake, 0);
  bool red = false;
  for (const Primitive& p : d.ts.map.Lines()) red = red || p.colour == kRed;
  EXPECT_FALSE(red);  // an empty offset ring draws no line, but it was asked for
  d.ts.map.ClearRecord();
  // The sides from (32, 21) to (21, 32) and from (32, 32) back to (21, 21) cross at (26.5, 26.5).
  // With the bottom and the top that makes the four red lines counted below.
  lake.Offset = testmodels::Ring(d.st, {{21, 21}, {32, 21}, {21, 32}, {32, 32}});  // crosses itself
  modEditElements::DrawElement(d.st, Lake, 0);
  int redLines = 0;
  for (const Primitive& p : d.ts.map.Lines()) redLines += p.colour == kRed;
  EXPECT_EQ(redLines, 4);
  // Not on a lower layer, not for a disabled lake.
  for (const bool lowerLayer : {true, false}) {
    d.ts.map.ClearRecord();
    // Each pass lifts one condition only: first the lake is enabled but layer 1 is on view, then
    // the top layer is on view but the lake is disabled.
    d.ts.graphicsWindow.viewLayer = lowerLayer ? 1 : 0;
    lake.Disabled = !lowerLayer;
    modEditElements::DrawElement(d.st, Lake, 0);
    for (const Primitive& p : d.ts.map.Lines()) EXPECT_NE(p.colour, kRed);
  }
}

TEST(DrawElement, ConstraintPolygonsJoinTheirControlPointsToTheWidenedRing) {
  DrawnModel d;
  ConstraintPolygonRecord& r = d.st.model.ConstraintPolygons[d.st.model.ConstraintPolygons.Append()];
  r.Ring = testmodels::Square(d.st, 40, 40, 20);
  r.ControlPoints = {{45, 45}, {55, 55}, {}};
  // The list has three entries but the count says two, so the third must not get a join.
  r.ControlPointCount = 2;
  modEditElements::DrawElement(d.st, ConstraintPolygon, 0);
  std::vector<Primitive> joins;
  // Black picks out the joins from the lines of the ring.
  for (const Primitive& p : d.ts.map.Lines())
    if (p.colour == kBlack) joins.push_back(p);
  ASSERT_EQ(joins.size(), 2u);
  // The joins come in the order of the control points, and each ends on its point.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(joins[k].x2, r.ControlPoints[k].x);
    EXPECT_EQ(joins[k].y2, r.ControlPoints[k].y);
    // Each join starts on the square widened by 2.
    const double x = joins[k].x1, y = joins[k].y1;
    // The ring covers 40 to 60, so the widened one covers 38 to 62. A start with x on 38 or 62
    // needs y between those bounds; for any other x, y itself must be 38 or 62.
    const bool onWidened = (std::fabs(x - 38) < 1e-9 || std::fabs(x - 62) < 1e-9) ? (y >= 38 && y <= 62)
                                                                                   : (std::fabs(y - 38) < 1e-9 || std::fabs(y - 62) < 1e-9);
    EXPECT_TRUE(onWidened) << x << "," << y;
  }
}

TEST(DrawElement, TheContourMaskShadesTheViewOutsideIt) {
  DrawnModel d;
  d.st.model.Solution.ContourMaskEnabled = true;
  d.st.model.Solution.ContourMask = testmodels::Square(d.st, 40, 40, 20);
  modEditElements::DrawElement(d.st, ContourMask, 0);
  const auto fills = d.ts.map.Fills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].brush.hatchStyle, 3);
  EXPECT_EQ(fills[0].brush.colour, RGB(125, 125, 125));
  // The mask's four corners, the closing node, the view's corners from north-east round and
  // the mask's last node again (the fill leaves out the last node of the ring).
  const std::vector<platform::PixelPoint> expected{{160, 240}, {240, 240}, {240, 160}, {160, 160}, {160, 240},
                                                   {400, 0},   {400, 400}, {0, 400},   {0, 0},     {400, 0}};
  // The picture has 4 pixels to a unit and y runs downward: the mask corner (40, 40) becomes 40 x
  // 4 = 160 and (100 - 40) x 4 = 240. A single outline that runs round the mask and then round the
  // view leaves the mask's inside unshaded.
  EXPECT_EQ(fills[0].points, expected);
  // The mask itself, thick and grey.
  const auto lines = d.ts.map.Lines();
  ASSERT_EQ(lines.size(), 4u);
  for (const Primitive& p : lines) {
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.colour, RGB(125, 125, 125));
  }
  // While the mask is picked only the ring is drawn.
  d.ts.map.ClearRecord();
  // Only the type of the pick is set here; that alone removes the shading.
  d.ts.graphicsWindow.pickType = ContourMask;
  modEditElements::DrawElement(d.st, ContourMask, 0);
  EXPECT_TRUE(d.ts.map.Fills().empty());
  EXPECT_EQ(d.ts.map.Lines().size(), 4u);
}

TEST(DrawElement, APickedSourceZoneShowsItsGridCells) {
  DrawnModel d;
  TransportStore& t = d.st.model.Transport;
  t.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  // The cell centres lie at 5, 15, 25 and 35 in each direction, so only (25, 25) falls inside the
  // zone.
  InitGridFrame(d.st, t.Grid, {40, 40, 0, 0}, 4);  // cells of 10 x 10
  modEditElements::DrawElement(d.st, SourceZone, 0);
  // The count without a pick is the baseline, so the test does not depend on how many lines the
  // outline itself takes.
  const std::size_t unpicked = d.ts.map.Lines().size();
  d.ts.map.ClearRecord();
  d.ts.graphicsWindow.pickType = SourceZone;
  d.ts.graphicsWindow.pickInd = 0;
  modEditElements::DrawElement(d.st, SourceZone, 0);
  // The zone 20..30 holds the centre of one cell: four red sides more.
  EXPECT_EQ(d.ts.map.Lines().size(), unpicked + 4);
}

}  // namespace
}  // namespace korvane
