#include "geometry/modGeometryEllipse.h"

#include <cmath>

#include <gtest/gtest.h>

#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;

constexpr Colour kBlue = RGB(0, 0, 255);
constexpr int kEllipticalLake = 13;
const double kPiExact = std::acos(-1.0);

EllipseRecord Created(const State& st, double xc, double yc, double x1, double y1) {
  EllipseRecord e;
  AddEllipseNode(st, e, 0, xc, yc);
  AddEllipseNode(st, e, 1, x1, y1);
  return e;
}

TEST(EllipseNodes, CreationFromTwoClicks) {
  doubles::TestState t;
  EllipseRecord e;
  AddEllipseNode(t.st, e, 0, 0, 0);
  EXPECT_EQ(e.a, 1.0);
  EXPECT_EQ(e.b, 1.0);
  EXPECT_EQ(e.angle, 0.0);
  AddEllipseNode(t.st, e, 1, 3, 4);
  EXPECT_EQ(e.a, 5.0);
  EXPECT_EQ(e.angle, 0.9273);
  EXPECT_EQ(e.b, 2.5);
  // Node 2 on the ellipse's minor axis at distance 2 sets b = 2.
  AddEllipseNode(t.st, e, 2, -2 * std::sin(0.9273), 2 * std::cos(0.9273));
  EXPECT_EQ(e.b, 2.0);
  EXPECT_EQ(e.a, 5.0);
}

// Node 1 placed in each quadrant about the centre and on the axes: the angle points at it, so
// the node comes back where it was put (the arctangent of the slope sent half of them to the
// mirror image through the centre).
TEST(EllipseNodes, NodeOneFollowsThePointInEveryQuadrant) {
  struct Case {
    double dx, dy, angle;
  };
  const Case cases[] = {
      {3, 4, 0.9273},   {-3, 4, 2.2143},  {-3, -4, -2.2143}, {3, -4, -0.9273},
      {0, 5, 1.5708},   {0, -5, -1.5708}, {-5, 0, 3.1416},   {5, 0, 0.0},
  };
  for (const Case& c : cases) {
    doubles::TestState t;
    EllipseRecord e = Created(t.st, 10, 20, 10 + c.dx, 20 + c.dy);
    EXPECT_EQ(e.angle, c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(e.a, 5.0);
    double x = 0, y = 0;
    GetEllipseNode(e, 1, x, y);
    EXPECT_NEAR(x, 10 + c.dx, 5e-4) << c.dx << "," << c.dy;
    EXPECT_NEAR(y, 20 + c.dy, 5e-4) << c.dx << "," << c.dy;
    // The hit test finds node 1 at the point clicked.
    EXPECT_TRUE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, e, 10 + c.dx, 20 + c.dy, 0.01,
                               kEllipticalLake, 0, false, false));
    ASSERT_EQ(t.graphicsWindow.picks.size(), 1u);
    EXPECT_EQ(t.graphicsWindow.picks[0].node, 1);
  }
}

TEST(EllipseNodes, AxesStayOrdered) {
  doubles::TestState t;
  EllipseRecord e{0, 0, 0, 4, 3};
  MoveEllipseNode(t.st, e, 1, 2, 0);  // never below b
  EXPECT_EQ(e.a, 3.0);
  e = {0, 0, 0, 4, 3};
  MoveEllipseNode(t.st, e, 2, 0, 5);  // outside the circle of radius a: a circle
  EXPECT_EQ(e.b, 4.0);
  e = {0, 0, 0, 4, 3};
  MoveEllipseNode(t.st, e, 2, 2, 0);  // on the major axis
  EXPECT_EQ(e.b, 0.0);
  e = {0, 0, 0, 4, 3};
  MoveEllipseNode(t.st, e, 2, -4, 0);  // at the far end of the major axis
  EXPECT_EQ(e.b, 4.0);
  // A point (u, v) = (2, 1.5) lies on the ellipse of b = 1.5 / sqrt(1 - 1/4).
  e = {0, 0, 0, 4, 3};
  MoveEllipseNode(t.st, e, 2, 2, 1.5);
  EXPECT_EQ(e.b, 1.7321);
  // Node 0 moves the ellipse; other node numbers change nothing.
  MoveEllipseNode(t.st, e, 0, 7, 8);
  EXPECT_EQ(e.xc, 7.0);
  EXPECT_EQ(e.b, 1.7321);
  const EllipseRecord before = e;
  MoveEllipseNode(t.st, e, 3, 100, 100);
  EXPECT_EQ(e.a, before.a);
  EXPECT_EQ(e.b, before.b);
  EXPECT_EQ(e.xc, before.xc);
  // Any node beyond 1 reads as node 2.
  double x = 0, y = 0;
  GetEllipseNode({0, 0, kPiExact / 2, 4, 2}, 5, x, y);
  EXPECT_NEAR(x, -2.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
}

TEST(EllipseInside, PointsInEveryQuadrantOfATurnedEllipse) {
  // a = 5 along 30 degrees, b = 2, centred at (10, 20): points at (u, v) in the ellipse's own
  // axes are inside exactly when (u/5)^2 + (v/2)^2 <= 1.
  const double angle = kPiExact / 6;
  const EllipseRecord e{10, 20, angle, 5, 2};
  const auto world = [&](double u, double v, double& x, double& y) {
    x = 10 + u * std::cos(angle) - v * std::sin(angle);
    y = 20 + u * std::sin(angle) + v * std::cos(angle);
  };
  struct Case {
    double u, v;
    bool inside;
  };
  const Case cases[] = {{4.9, 0, true},  {-4.9, 0, true},  {0, 1.9, true},  {0, -1.9, true},
                        {3, 1.5, true},  {-3, 1.5, true},  {-3, -1.5, true}, {3, -1.5, true},
                        {3, 1.7, false}, {-3, 1.7, false}, {-3, -1.7, false}, {3, -1.7, false},
                        {5.1, 0, false}, {-5.1, 0, false}, {0, 0, true}};
  for (const Case& c : cases) {
    double x = 0, y = 0;
    world(c.u, c.v, x, y);
    EXPECT_EQ(PointInEllipse(e, x, y), c.inside) << c.u << "," << c.v;
  }
  // The outline counts as inside.
  EXPECT_TRUE(PointInEllipse({0, 0, 0, 5, 2}, 5, 0));
  EXPECT_TRUE(PointInEllipse({0, 0, 0, 5, 2}, 0, -2));
  // An ellipse without area holds nothing.
  EXPECT_FALSE(PointInEllipse({0, 0, 0, 5, 0}, 1, 0));
  EXPECT_FALSE(PointInEllipse({0, 0, 0, 0, 0}, 0, 0));
}

TEST(EllipseHitTest, NodesThenOutlineInEveryQuadrant) {
  const double angle = 2.2143;  // node 1 up and to the left
  const EllipseRecord e{50, 50, angle, 10, 4};
  // On the outline at parameter s, one per quadrant, away from the nodes.
  for (double s : {0.6, 2.2, 3.8, 5.4}) {
    doubles::TestState t;
    const double u = 10 * std::cos(s), v = 4 * std::sin(s);
    const double x = 50 + u * std::cos(angle) - v * std::sin(angle);
    const double y = 50 + u * std::sin(angle) + v * std::cos(angle);
    EXPECT_TRUE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, e, x, y, 0.5, kEllipticalLake, 3,
                               false, false))
        << s;
    ASSERT_EQ(t.graphicsWindow.picks.size(), 1u);
    EXPECT_EQ(t.graphicsWindow.picks[0].node, -1);
    EXPECT_EQ(t.graphicsWindow.picks[0].index, 3);
    // While snapping, the outline is no hit; the centre is not near it either.
    EXPECT_FALSE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, e, x, y, 0.5, kEllipticalLake, 3,
                                true, false))
        << s;
    EXPECT_FALSE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, e, 50 + 0.5 * (x - 50),
                                50 + 0.5 * (y - 50), 0.5, kEllipticalLake, 3, false, false));
  }
  // Nodes in the order 1, 2, 0; each within tol.
  for (int node : {0, 1, 2}) {
    doubles::TestState t;
    double x = 0, y = 0;
    GetEllipseNode(e, node, x, y);
    EXPECT_TRUE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, e, x + 0.1, y, 0.5,
                               kEllipticalLake, 0, true, false));
    EXPECT_EQ(t.graphicsWindow.picks.at(0).node, node);
  }
  // Node 1 wins over the centre when both are within tol.
  doubles::TestState t;
  const EllipseRecord tiny{0, 0, 0, 1, 0.5};
  EXPECT_TRUE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, tiny, 0.6, 0, 2.0, kEllipticalLake,
                             0, false, false));
  EXPECT_EQ(t.graphicsWindow.picks.at(0).node, 1);
  // Not pickable: nothing.
  t.st.snapPick.PickFlags[kEllipticalLake - 1] = false;
  EXPECT_FALSE(HitTestEllipse(t.st, t.st.windows.graphicsWindow, tiny, 0.6, 0, 2.0, kEllipticalLake,
                              0, false, false));
  EXPECT_FALSE(EllipseInSelectionWindow(t.st, tiny, {1, 1, -1, -1}, kEllipticalLake, false));
}

TEST(EllipseMeasures, AreaPerimeterAndRectangles) {
  const EllipseRecord e{0, 0, 0.5, 3, 2};
  EXPECT_DOUBLE_EQ(CalcEllipseArea(e), 3.14159265359 * 6);
  EXPECT_DOUBLE_EQ(CalcEllipsePerimeter(e), 3.14159265359 * std::sqrt(26.0));
  // A circle: the perimeter is exact.
  EXPECT_NEAR(CalcEllipsePerimeter({0, 0, 0, 2, 2}), 4 * kPiExact, 1e-10);
  ExtentsRecord r;
  GetEllipseExtents({1, 2, 0.3, 4, 1}, r);
  EXPECT_EQ(r.north, 6.0);
  EXPECT_EQ(r.south, -2.0);
  EXPECT_EQ(r.east, 5.0);
  EXPECT_EQ(r.west, -3.0);
  // Centre 5 units left of the rectangle, a = 10: inside by its bounding disc.
  const ExtentsRecord rect{10, 10, 0, 0};
  EXPECT_TRUE(EllipseInExtents({-5, 5, 0, 10, 1}, rect));
  EXPECT_FALSE(EllipseInExtents({-10, 5, 0, 10, 1}, rect));
  doubles::TestState t;
  t.st.snapPick.PickDisabled = false;
  EXPECT_FALSE(EllipseInSelectionWindow(t.st, {5, 5, 0, 1, 1}, rect, 609, true));
  EXPECT_TRUE(EllipseInSelectionWindow(t.st, {5, 5, 0, 1, 1}, rect, 609, false));
}

TEST(EllipseDraw, RingFromTheMinorAxisClockwise) {
  doubles::TestState t;
  PlotEllipse(t.st, {50, 50, 0, 10, 4}, kBlue, -1, false, false, false, false,
              t.st.model.EditingExistingElement);
  const auto lines = t.map.Lines();
  ASSERT_EQ(lines.size(), 50u);
  // (u, v) = (-a sin t, -b cos t): starts at (0, -b), a quarter later at (-a, 0).
  EXPECT_NEAR(lines[0].x1, 50.0, 1e-9);
  EXPECT_NEAR(lines[0].y1, 46.0, 1e-9);
  EXPECT_NEAR(lines[12].x2, 40.0, 0.1);
  EXPECT_NEAR(lines[25].y1, 54.0, 1e-9);
  for (const auto& line : lines) {
    const double u = line.x1 - 50, v = line.y1 - 50;
    EXPECT_NEAR(u * u / 100 + v * v / 16, 1.0, 1e-9);
  }
  // Turned by the angle: every node on the turned ellipse.
  t.map.ClearRecord();
  const EllipseRecord e{50, 50, 2.2143, 10, 4};
  PlotEllipse(t.st, e, kBlue, -1, false, false, false, false, t.st.model.EditingExistingElement);
  for (const auto& line : t.map.Lines()) {
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const double u = (line.x1 - 50) * c + (line.y1 - 50) * s;
    const double v = (line.y1 - 50) * c - (line.x1 - 50) * s;
    EXPECT_NEAR(u * u / 100 + v * v / 16, 1.0, 1e-9);
  }
}

TEST(EllipseDraw, EditMarksEditViewAndLabel) {
  doubles::TestState t;
  t.st.model.EditingExistingElement = true;
  const EllipseRecord e{50, 50, 0, 10, 4};
  PlotEllipse(t.st, e, kBlue, -1, false, false, false, false, t.st.model.EditingExistingElement);
  auto circles = t.map.Circles();
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_EQ(circles[0].x1, 50.0);
  EXPECT_EQ(circles[1].x1, 60.0);
  EXPECT_EQ(circles[2].y1, 54.0);
  EXPECT_EQ(circles[2].colour, 0x7D007D);

  t.st.model.EditingExistingElement = false;
  for (int selected : {-1, 0, 1, 2, 3}) {
    t.map.ClearRecord();
    PlotEllipseNodes(t.st, e, 2.0, selected, t.st.model.EditingExistingElement);
    const auto lines = t.map.Lines();
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0].colour, kRed);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(lines[50].x2, 60.0);  // centre to node 1
    circles = t.map.Circles();
    const bool ringed = selected >= 0 && selected <= 2;
    ASSERT_EQ(circles.size(), ringed ? 4u : 3u);
    if (ringed) {
      EXPECT_EQ(circles[3].x1, circles[static_cast<std::size_t>(selected)].x1);
      EXPECT_DOUBLE_EQ(circles[3].radius, t.st.view.PickTolerance);
    }
  }
  t.map.ClearRecord();
  PlotEllipseLabel(t.st, e, "EL");
  ASSERT_EQ(t.map.Prints().size(), 1u);
  EXPECT_NEAR(t.map.Prints()[0].x1, 49.0, 1e-5);
}

}  // namespace
}  // namespace korvane
