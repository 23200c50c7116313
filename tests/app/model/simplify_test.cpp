/*
 * Takes a simplification session through its whole course on a test state whose dialogs, graphics
 * window and map record what reaches them. A session is first given its element, which is when the
 * shared nodes are looked up, then loaded, steered by option, slider or typed tolerance,
 * previewed, and at last accepted after a question. The model changes at acceptance, so tests
 * compare its records before and after. Two tests skip the session and call the conversions of
 * lakes and inhomogeneities directly, to check which properties pass to the new record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/modCommonFunctions.h"
#include "elementfixture.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "mapwindow/modSimplifySession.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "model/modSimplify.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using namespace modSimplify;
using platform::Answer;
using testmodels::Nodes;
using testmodels::Path;

// Accept asks this before it replaces anything; the tests compare the text word for word.
const char* const kAcceptQuestion =
    "This will delete the previous geometric information from memory and may introduce new "
    "intersections with other elements. Do you wish to continue?";
// Follows a successful Accept, after the question has been answered with Yes.
const char* const kCheckerAdvice =
    "It is suggested that you run the Model Quality Checker (F6) to find and process potential new "
    "element intersections";

// The session is optional because it is built on the state only once a test has filled in its
// elements. It is declared after the state, so it is destroyed first and never outlives what it
// was built on.
struct Simplifying : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  std::optional<SimplificationSession> session;

  // The session of the dialog opened on the element.
  SimplificationSession& Open(int type, int index) {
    // A second call destroys the earlier session, and references returned for it dangle. A test
    // that wants shared nodes must set selectAt before it calls this, since SetSimplificationElem
    // already asks for the hits.
    session.emplace(st);
    EXPECT_TRUE(session->SetSimplificationElem(type, index));
    session->Load();
    return *session;
  }

  // A lake (between two others) whose shore is a 16-gon of radius 10 about (50, 50), slightly
  // wavy, with the properties of a resistance lake.
  int WavyLake() {
    // The lake under test gets index 1, so a conversion has to take a record out of the middle of
    // the array. The counter is raised by hand: these three and the one circular lake of a later
    // test make the 4 expected there.
    for (int i = 0; i < 3; ++i) {
      const int lake = modElementRecords::CreateElem(st, Lake);
      st.model.Lakes[lake].Name = "lake " + std::to_string(i);
      ++st.model.ElementCounter;
    }
    LakeRecord& r = st.model.Lakes[1];
    r.Kind = LakeKind::ResistanceSpecified;
    r.Head = 12.5;
    r.Extraction = 3;
    r.BedConductivity = 0.5;
    r.BedThickness = 2;
    r.Depth = 1.5;
    r.Resistance = 4;
    // The offset ring test relies on this value: three times 0.25 is the 0.75 it measures between
    // shore and offset.
    r.LeakageFactor = 0.25;
    r.RangeLow = 0.1;
    r.RangeHigh = 0.9;
    r.HasCalibRange = true;
    r.Label = true;
    r.Precision = 2;
    // Even nodes lie at radius 10 and odd ones at 9.5, 22.5 degrees apart: node 0 is (60, 50),
    // node 1 about (58.78, 53.64). Dropping the odd nodes leaves a regular octagon, which the
    // thinning and offset tests count on.
    for (int k = 0; k < 16; ++k) {
      const double radius = k % 2 == 0 ? 10.0 : 9.5;
      const double t = kTwoPi * k / 16;
      modLakeNodes::NewNode(st, 1, 50 + radius * std::cos(t), 50 + radius * std::sin(t));
    }
    // The ring is closed by repeating its first node, copied from the stored coordinates so that
    // both ends are exactly equal. The outline therefore holds 17 nodes for 16 vertices.
    modLakeNodes::NewNode(st, 1, r.Outline.x[0], r.Outline.y[0]);
    return 1;
  }
};

TEST_F(Simplifying, OnlyLinesAndPolygonsOfFourTypesAreSimplified) {
  testmodels::BuildOneOfEach(st);
  SimplificationSession s(st);
  // The circular lake is refused with a false result and one message. The message list is checked
  // before the accepted types are tried, so it holds nothing but this refusal.
  EXPECT_FALSE(s.SetSimplificationElem(CirLake, 0));
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"This type of element may not currently be simplified"});
  // Each type gets a session of its own and is tried at index 0, the record BuildOneOfEach has
  // made for it.
  for (const int type : {River, ThinInhom, Lake, PolyInhom}) EXPECT_TRUE(SimplificationSession(st).SetSimplificationElem(type, 0));
}

TEST_F(Simplifying, TheOpeningState) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  EXPECT_EQ(s.SimplificationType(), kPolygonToSimple);
  EXPECT_FALSE(s.OptionVisible(kPolylineToSimple));
  for (int o : {1, 2, 3, 4}) EXPECT_TRUE(s.OptionVisible(o));
  EXPECT_FALSE(s.OptionEnabled(kPolygonToPolyline));
  EXPECT_TRUE(s.ConvexHullVisible());
  EXPECT_FALSE(s.ConvexHullEnabled());
  EXPECT_TRUE(s.LevelEnabled());
  // The results stay at their placeholder until a preview fills them in.
  for (const std::string& r : s.Results()) EXPECT_EQ(r, "--");
  EXPECT_EQ(s.ElementText(), "lake 1( " + std::string(modEditElements::ElementTypeName(Lake)) + " element)");
  EXPECT_EQ(s.AreaLabel(), "Area [L^2]:");
  EXPECT_EQ(s.PerimeterLabel(), "Perimeter [L]:");
  // The slider at 0: the box shows 0.0, disabled, and the tolerance is the smallest.
  EXPECT_EQ(s.SliderValue(), 0);
  EXPECT_EQ(s.ToleranceText(), "0.0");
  EXPECT_FALSE(s.ToleranceTextEnabled());
  EXPECT_EQ(s.Tolerance(), 0.000001);
  // Choosing a circle swaps the two controls: the hull becomes available, while the simplification
  // level, which matters for thinning, is switched off.
  s.OptionClicked(kPolygonToCircle);
  EXPECT_TRUE(s.ConvexHullEnabled());
  EXPECT_FALSE(s.LevelEnabled());
}

TEST_F(Simplifying, TheToleranceFollowsTheSliderAsTheBoxShowsIt) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  // The largest tolerance is a sixteenth of this perimeter. The sides are about 3.84 long and
  // there are 16 of them, so the perimeter is about 61.4 and the box shows 3.84 at slider 100.
  const double perimeter = modGeometry::CalcPolygonPerimeter(st.model.Lakes[lake].Outline);
  s.SliderChanged(100);
  EXPECT_EQ(s.ToleranceText(), vb::Format(perimeter / 16, "0.0#"));
  // The tolerance is read back from the rounded text, so the session works with 3.84 and not with
  // the unrounded 3.8357 behind it.
  EXPECT_EQ(s.Tolerance(), vb::CDbl(vb::Format(perimeter / 16, "0.0#")));
  s.SliderChanged(25);  // (1/4)^1.5 = 1/8 of the sixteenth
  EXPECT_EQ(s.ToleranceText(), vb::Format(perimeter / 128, "0.0#"));
  // Zero, a negative number and a word all give the smallest tolerance, but the box keeps what was
  // typed, so a half-finished entry is not overwritten.
  for (const char* typed : {"0", "-3", "abc"}) {
    s.ToleranceTextChanged(typed);
    EXPECT_EQ(s.Tolerance(), 0.000001) << typed;
    EXPECT_EQ(s.ToleranceText(), typed);
  }
  // The leading number counts and the unit after it is ignored.
  s.ToleranceTextChanged("2.5 m");
  EXPECT_EQ(s.Tolerance(), 2.5);
}

TEST_F(Simplifying, SharedNodesAreNeverRemoved) {
  const int lake = WavyLake();
  // A copy, not a reference: the hook compares coordinates with it, and the end of the test checks
  // the model's outline against it.
  const PolygonRecord shore = st.model.Lakes[lake].Outline;
  // A river crosses the shore at nodes 0 and 5, a recharge zone touches node 3.
  modElementRecords::CreateElem(st, River);
  // Stands in for the window's hit test by listing what lies at a point. The lake is reported at
  // each point, so the session must disregard hits on its own element or all nodes would be fixed.
  // Comparing doubles with == works because the session asks with the stored coordinates
  // unchanged.
  ts.graphicsWindow.selectAt = [&](double x, double y) {
    st.model.SelectionList.push_back({Lake, lake, 0});  // the lake itself is hit everywhere
    for (int k : {0, 5})
      if (x == shore.x[k] && y == shore.y[k]) st.model.SelectionList.push_back({River, 0, -1});
    // The recharge zone is there to be passed over: node 3 is hit, yet the expected flags leave it
    // free.
    if (x == shore.x[3] && y == shore.y[3]) st.model.SelectionList.push_back({AreaSink, 0, -1});
  };
  SimplificationSession s(st);
  s.SetSimplificationElem(Lake, lake);
  // The search switches the screen mode for its hits and must put it back to 0 afterwards. The
  // selection list it used is left empty as well.
  EXPECT_EQ(ts.graphicsWindow.calls, (std::vector<std::string>{"SetScreenmode 16", "SetScreenmode 0"}));
  EXPECT_TRUE(st.model.SelectionList.empty());
  // One flag more than the 17 nodes of the closed ring. Node 16 repeats node 0, but its own flag
  // stays false; the simplified ring is still closed.
  std::vector<bool> expected(18, false);
  expected[0] = expected[5] = true;
  EXPECT_EQ(s.FixedNodes(), expected);
  s.Load();
  // The lake is about 20 across, so no node can lie 1000 from a chord. What survives is there
  // because it is fixed: nodes 0 and 5 and the closing repeat of node 0.
  s.ToleranceTextChanged("1000");  // everything else goes
  s.Preview();
  EXPECT_EQ(Nodes(s.SimplifiedPolygon()),
            (Path{{shore.x[0], shore.y[0]}, {shore.x[5], shore.y[5]}, {shore.x[0], shore.y[0]}}));
  EXPECT_EQ(ts.dialogs.Messages().back(),
            "Simplification leads to less than three vertices. Please reduce simplification level.");
  // Such a ring is not accepted.
  ts.dialogs.QueueAnswer(Answer::Yes);
  // The queued Yes makes sure that the refusal comes from the ring of two vertices and not from
  // the answer.
  EXPECT_FALSE(s.Accept());
  EXPECT_EQ(Nodes(st.model.Lakes[lake].Outline), Nodes(shore));
}

TEST_F(Simplifying, APolygonPreviewThinsTheWavyShore) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  // The inner nodes lie 0.26 outside the chords of their neighbours: they go, the eight
  // corners of radius 10 stay.
  s.ToleranceTextChanged("0.5");
  s.Preview();
  // Eight corners and the closing node make 9, while the result rows count distinct vertices and
  // show 8.
  EXPECT_EQ(s.SimplifiedPolygon().nNodes, 9);
  EXPECT_EQ(s.Results()[kVerticesBefore], "16");
  EXPECT_EQ(s.Results()[kVerticesAfter], "8");
  EXPECT_EQ(s.Results()[kGeometricError], ".");  // 0 in "#.##"
  EXPECT_EQ(s.Results()[kAreaBefore], vb::Format(modGeometry::CalcPolygonArea(st.model.Lakes[lake].Outline), "#.##"));
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw misc");
  ASSERT_FALSE(ts.map.Lines().empty());
  EXPECT_EQ(ts.map.Lines().back().colour, kPreviewColour);
  EXPECT_EQ(ts.map.Lines().back().style, platform::kDot);
  EXPECT_EQ(ts.map.Lines().back().width, 2);
}

TEST_F(Simplifying, TheEqualAreaCircleKeepsTheArea) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  s.OptionClicked(kPolygonToCircle);
  s.Preview();
  // The fitted circle has the radius sqrt(area / pi): the shore's area is about 290.8, which gives
  // a radius of about 9.62.
  const double area = modGeometry::CalcPolygonArea(st.model.Lakes[lake].Outline);
  EXPECT_NEAR(modGeometry::CalcCircleArea(s.FittedCircle()), area, 1e-9 * area);
  EXPECT_EQ(s.Results()[kAreaAfter], s.Results()[kAreaBefore]);
  // A circle counts as one vertex. The geometric error has no fixed expectation here, just that
  // the preview has replaced the placeholder.
  EXPECT_EQ(s.Results()[kVerticesAfter], "1");
  EXPECT_NE(s.Results()[kGeometricError], "--");
}

TEST_F(Simplifying, APolylinePreviewRingsItsFixedNodes) {
  const int r = modElementRecords::CreateElem(st, River);
  RiverRecord& river = st.model.Rivers[r];
  river.Line = testmodels::Line(st, {{0, 0}, {10, 1}, {20, 0}, {30, 1}, {40, 0}});
  SimplificationSession& s = Open(River, r);
  EXPECT_EQ(s.SimplificationType(), kPolylineToSimple);
  EXPECT_FALSE(s.ConvexHullVisible());
  s.Preview();
  // An open line encloses no area, so both area rows say so instead of showing 0.
  EXPECT_EQ(s.Results()[kAreaBefore], "N/A");
  EXPECT_EQ(s.Results()[kAreaAfter], "N/A");
  EXPECT_EQ(s.Results()[kVerticesBefore], "5");
  const auto circles = ts.map.Circles();
  // No selectAt is set, so nothing is shared; the ends of a polyline are fixed all the same, and
  // the preview draws a ring around each.
  ASSERT_EQ(circles.size(), 2u);  // the two end nodes
  EXPECT_EQ(circles[1].x1, 40.0);
  EXPECT_EQ(circles[1].radius, st.view.SymbolSize);
  EXPECT_EQ(circles[1].colour, kPreviewColour);
}

TEST_F(Simplifying, ARiverAtTheHighestLevelKeepsItsEndsAndSharedNodes) {
  const int r = modElementRecords::CreateElem(st, River);
  // The reference is taken once and read again after Accept, so the thinned line must replace the
  // contents of this same record.
  RiverRecord& river = st.model.Rivers[r];
  // A sixteenth of the length is about 10.4: node (80, 0) lies 9.5 from the chord it is left on.
  river.Line = testmodels::Line(st, {{0, 0}, {20, 1}, {40, 0}, {60, 12}, {80, 0}, {100, 1}, {120, 0}, {160, 0}});
  // The eight heads, and the extractions after them, are numbered by node, so a kept value tells
  // which node it came from.
  for (double h : {1, 2, 3, 4, 5, 6, 7, 8}) river.Heads.push_back(h);
  river.Depths.assign(8, 0.5);
  river.Extractions = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
  river.Locks = {false, false, true, false, false, true, false, false};
  // Reports a shared element at (100, 1), node 5. That node lies about 6.2 from the chord between
  // (60, 12) and (160, 0), within the tolerance of about 10.4, so it would go if it were not
  // shared.
  ts.graphicsWindow.selectAt = [&](double x, double) {
    if (x == 100) st.model.SelectionList.push_back({ThinInhom, 0, 2});
  };
  SimplificationSession& s = Open(River, r);
  s.SliderChanged(100);
  s.Preview();
  // Node 3 at (60, 12) lies 12 from the chord between the ends, more than the tolerance, and
  // stays. With both ends and the shared node 5, the original nodes 0, 3, 5 and 7 remain.
  EXPECT_EQ(Nodes(s.SimplifiedPolyline()), (Path{{0, 0}, {60, 12}, {100, 1}, {160, 0}}));
  ts.dialogs.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(s.Accept());
  // Every value goes with its node.
  EXPECT_EQ(Nodes(river.Line), (Path{{0, 0}, {60, 12}, {100, 1}, {160, 0}}));
  // Four nodes are left, so the first four values are compared. They must be those of nodes 0, 3,
  // 5 and 7: heads 1, 4, 6 and 8.
  EXPECT_EQ(std::vector<double>(river.Heads.begin(), river.Heads.begin() + 4), (std::vector<double>{1, 4, 6, 8}));
  EXPECT_EQ(std::vector<double>(river.Extractions.begin(), river.Extractions.begin() + 4),
            (std::vector<double>{0.1, 0.4, 0.6, 0.8}));
  EXPECT_EQ(std::vector<bool>(river.Locks.begin(), river.Locks.begin() + 4),
            (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{River});
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{kAcceptQuestion, kCheckerAdvice}));
}

TEST_F(Simplifying, AcceptNeedsAPreviewOfTheCurrentTypeAndAYes) {
  const int lake = WavyLake();
  const LakeRecord before = st.model.Lakes[lake];
  SimplificationSession& s = Open(Lake, lake);
  // Nothing has been previewed yet. The second refusal below has another cause: a preview exists,
  // but it was made for thinning and the option has since changed to a circle.
  EXPECT_FALSE(s.Accept());
  s.Preview();
  s.OptionClicked(kPolygonToCircle);
  EXPECT_FALSE(s.Accept());
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>(2, "Please preview the simplification results first by clicking the Preview button"));
  s.Preview();
  // Anything but Yes leaves the model as it was. The same preview serves both answers, so a
  // declined question does not use it up.
  for (const Answer answer : {Answer::No, Answer::Cancel}) {
    ts.dialogs.QueueAnswer(answer);
    EXPECT_FALSE(s.Accept());
  }
  EXPECT_EQ(ts.dialogs.shown.back().flags, platform::mb::YesNoCancel);
  EXPECT_EQ(st.model.Lakes.Count(), 3);
  EXPECT_EQ(st.model.CirLakes.Count(), 0);
  EXPECT_EQ(Nodes(st.model.Lakes[lake].Outline), Nodes(before.Outline));
}

TEST_F(Simplifying, ALakeTurnedIntoACircleKeepsItsPropertiesAndTheCounter) {
  const int lake = WavyLake();
  // With a circular lake already present, the converted one has to land at index 1, which shows
  // that it is appended.
  modElementRecords::CreateElem(st, CirLake);
  ++st.model.ElementCounter;
  SimplificationSession& s = Open(Lake, lake);
  s.OptionClicked(kPolygonToCircle);
  s.Preview();
  ts.dialogs.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(s.Accept());
  ASSERT_EQ(st.model.CirLakes.Count(), 2);
  const CirLakeRecord& c = st.model.CirLakes[1];
  EXPECT_EQ(c.Name, "lake 1");
  EXPECT_EQ(c.Kind, LakeKind::ResistanceSpecified);
  EXPECT_EQ(c.Head, 12.5);
  EXPECT_EQ(c.Extraction, 3);
  EXPECT_EQ(c.BedConductivity, 0.5);
  EXPECT_EQ(c.BedThickness, 2);
  EXPECT_EQ(c.Depth, 1.5);
  EXPECT_EQ(c.Resistance, 4);
  EXPECT_EQ(c.LeakageFactor, 0.25);
  EXPECT_EQ(c.RangeLow, 0.1);
  EXPECT_EQ(c.RangeHigh, 0.9);
  EXPECT_TRUE(c.HasCalibRange);
  EXPECT_TRUE(c.Label);
  EXPECT_EQ(c.Precision, 2);
  EXPECT_EQ(c.Circle.r, s.FittedCircle().r);
  // The converted lake leaves the array and lake 2 moves down from index 2 to 1. Indexes of later
  // lakes held across a conversion are therefore out of date.
  ASSERT_EQ(st.model.Lakes.Count(), 2);
  EXPECT_EQ(st.model.Lakes[1].Name, "lake 2");
  // One lake went and one circular lake came, so the counter keeps the 4 set up by hand.
  EXPECT_EQ(st.model.ElementCounter, 4);
  EXPECT_EQ(ts.objectManager.updatedTrees, (std::vector<int>{Lake, Lake, CirLake}));
}

// A kind the target type is not written with falls back to HeadSpecified: extraction for a circle,
// resistance for an ellipse. Otherwise the kind is kept.
TEST_F(Simplifying, ConvertedLakesTakeAKindTheirTypeIsWrittenWith) {
  struct Case {
    int kind;
    int circleKind, ellipseKind;
  };
  for (const Case& c : {Case{LakeKind::HeadSpecified, LakeKind::HeadSpecified, LakeKind::HeadSpecified},
                        Case{LakeKind::ExtractionSpecified, LakeKind::HeadSpecified, LakeKind::ExtractionSpecified},
                        Case{LakeKind::ResistanceSpecified, LakeKind::ResistanceSpecified, LakeKind::HeadSpecified}}) {
    doubles::TestState t;
    // Two lakes, because each conversion uses one up. After the first, the second lake has moved
    // to index 0, so both calls below pass 0.
    for (int i = 0; i < 2; ++i) {
      const int lake = modElementRecords::CreateElem(t.st, Lake);
      t.st.model.Lakes[lake].Kind = c.kind;
      t.st.model.Lakes[lake].Outline = testmodels::Square(t.st, 0, 0, 10);
    }
    modEditElements::ConvertLakeToCircle(t.st, 0, {5, 5, 5});
    modEditElements::ConvertLakeToEllipse(t.st, 0, {5, 5, 0, 6, 4});
    EXPECT_EQ(t.st.model.CirLakes[0].Kind, c.circleKind) << c.kind;
    EXPECT_EQ(t.st.model.EllLakes[0].Kind, c.ellipseKind) << c.kind;
    modEditElements::ConvertEllipseLakeToCircle(t.st, 0, {5, 5, 5});
    // The circle is made from the ellipse's kind, not from the lake's. A resistance lake has
    // already become a head lake as an ellipse and stays one, while extraction falls back to head
    // at this step.
    EXPECT_EQ(t.st.model.CirLakes[1].Kind, c.ellipseKind == LakeKind::ExtractionSpecified ? LakeKind::HeadSpecified : c.ellipseKind);
    EXPECT_EQ(t.st.model.Lakes.Count(), 0);
    EXPECT_EQ(t.st.model.EllLakes.Count(), 0);
  }
}

TEST_F(Simplifying, InhomogeneitiesBecomeEllipsesAndCircles) {
  for (int i = 0; i < 2; ++i) {
    const int inhom = modElementRecords::CreateElem(st, PolyInhom);
    PolyInhomRecord& r = st.model.PolyInhoms[inhom];
    r.Name = "zone " + std::to_string(i);
    // Zone 0 gets conductivity 7 and zone 1 gets 8, which tells below which zone each conversion
    // took.
    r.Conductivity = 7 + i;
    r.Porosity = 0.2;
    r.RangeLow = 1;
    r.RangeHigh = 9;
    r.HasCalibRange = true;
    r.Disabled = true;
    r.Precision = 3;
    r.Polygon = testmodels::Square(st, 0, 0, 10);
  }
  st.model.ElementCounter = 2;
  modEditElements::ConvertInhomToEllipse(st, 0, {5, 5, 0.3, 6, 4});
  const EllInhomRecord& e = st.model.EllInhoms[0];
  EXPECT_EQ(e.Name, "zone 0");
  EXPECT_EQ(e.Conductivity, 7);
  EXPECT_EQ(e.RangeHigh, 9);
  EXPECT_TRUE(e.HasCalibRange);
  EXPECT_TRUE(e.Disabled);
  EXPECT_EQ(e.Precision, 3);
  EXPECT_EQ(e.Ellipse.angle, 0.3);
  // Index 0 again: the first conversion removed zone 0, so this one takes zone 1.
  modEditElements::ConvertInhomToCircle(st, 0, {5, 5, 5});
  const CircleElementRecord& c = st.model.CirInhoms[0];
  EXPECT_EQ(c.Name, "zone 1");
  EXPECT_EQ(c.Conductivity, 8);
  EXPECT_EQ(c.Circle.r, 5);
  EXPECT_EQ(st.model.PolyInhoms.Count(), 0);
  EXPECT_EQ(st.model.ElementCounter, 2);
}

TEST_F(Simplifying, ASimplifiedLakeShoreRebuildsTheOffsetRing) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  s.ToleranceTextChanged("0.5");
  s.Preview();
  ts.dialogs.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(s.Accept());
  const LakeRecord& r = st.model.Lakes[lake];
  EXPECT_EQ(r.Outline.nNodes, 9);
  // Accept must rebuild this ring with the shore. Left from the old outline, it would not match
  // the new one node for node.
  ASSERT_EQ(r.Offset.nNodes, 9);
  // Each offset node lies three leakage factors inside the shore node it belongs to.
  for (int k = 0; k < 8; ++k) {
    const double shore = std::hypot(r.Outline.x[k] - 50, r.Outline.y[k] - 50);
    const double offset = std::hypot(r.Offset.x[k] - 50, r.Offset.y[k] - 50);
    // The 0.75 is measured square to the sides. At a corner of the octagon the line to the centre
    // makes pi / 8 with that direction, so the corner moves in by 0.75 / cos(pi / 8), about 0.81.
    EXPECT_NEAR(shore - offset, 0.75 / std::cos(kPi / 8), 1e-3) << k;
  }
}

TEST_F(Simplifying, AFailedEllipseFitIsNotAccepted) {
  const int inhom = modElementRecords::CreateElem(st, PolyInhom);
  // Three points on one line, closed to a ring: an ellipse of the same area cannot be fitted.
  st.model.PolyInhoms[inhom].Polygon = testmodels::Ring(st, {{0, 0}, {10, 0}, {20, 0}});  // no area
  SimplificationSession& s = Open(PolyInhom, inhom);
  s.OptionClicked(kPolygonToEllipse);
  s.Preview();
  ts.dialogs.QueueAnswer(Answer::Yes);
  // A preview of the right type and a queued Yes are both there, so it is the failed fit that
  // stops the acceptance and keeps the polygon.
  EXPECT_FALSE(s.Accept());
  EXPECT_EQ(st.model.PolyInhoms.Count(), 1);
  EXPECT_EQ(st.model.EllInhoms.Count(), 0);
}

TEST_F(Simplifying, TheConvexHullIsDrawnWhenChecked) {
  const int lake = WavyLake();
  SimplificationSession& s = Open(Lake, lake);
  s.ConvexHullClicked(true);  // not for a thinning
  EXPECT_FALSE(s.ConvexHullChecked());
  s.OptionClicked(kPolygonToEllipse);
  // Forgets the lines drawn so far, so the first recorded line comes from the click on the hull.
  ts.map.ClearRecord();
  s.ConvexHullClicked(true);
  EXPECT_TRUE(s.ConvexHullChecked());
  ASSERT_FALSE(ts.map.Lines().empty());
  EXPECT_EQ(ts.map.Lines()[0].colour, kConvexHullColour);
  // Going back to thinning takes the tick away, in line with the click that had no effect at the
  // start.
  s.OptionClicked(kPolygonToSimple);
  EXPECT_FALSE(s.ConvexHullChecked());
}

}  // namespace
}  // namespace korvane
