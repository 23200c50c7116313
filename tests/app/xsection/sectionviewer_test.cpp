// The cross-section viewer: its range and scale, the line it draws along, and the section
// plots against what the model's geometry and grids give in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "model/frmElemInhomConductivity.h"
#include "recordingpicture.h"
#include "scratch.h"
#include "teststate.h"
#include "xsection/frmViewXSection.h"
#include "xsection/frmViewXSectionPlots.h"
#include "xsection/sectiongeometry.h"

namespace {

using korvane::Colour;
using korvane::GridRecord;
using korvane::RGB;
using korvane::doubles::Primitive;

// A grid over x 0..1000, y -50..50 with values f(x, y).
template <class F>
GridRecord Planar(F f, Colour colour = RGB(192, 0, 192)) {
  // Samples f at nodes 10 apart both ways, so a function linear in x is met exactly at the nodes.
  // Tests pass a colour of their own when they have to tell one grid's lines from another's.
  GridRecord g;
  g.grid.columns = 101;
  g.grid.rows = 11;
  g.grid.xmin = 0.0;
  g.grid.xmax = 1000.0;
  g.grid.ymin = -50.0;
  g.grid.ymax = 50.0;
  g.grid.values.resize(g.grid.nodes());
  // The limits start reversed, so the first value replaces both of them.
  g.grid.zmin = 1e300;
  g.grid.zmax = -1e300;
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 101; ++i) {
      const double v = f(i * 10.0, -50.0 + j * 10.0);
      g.Z(i, j) = v;
      g.grid.zmin = std::min(g.grid.zmin, v);
      g.grid.zmax = std::max(g.grid.zmax, v);
    }
  g.Loaded = true;
  g.ContourColor = colour;
  return g;
}

korvane::PolylineRecord Line(std::vector<std::pair<double, double>> nodes) {
  korvane::PolylineRecord l;
  for (const auto& [x, y] : nodes) {
    l.x.push_back(x);
    l.y.push_back(y);
  }
  // nNodes is kept beside the coordinate vectors and has to match their length.
  l.nNodes = static_cast<int>(nodes.size());
  return l;
}

korvane::PolygonRecord Square(double west, double east, double south, double north) {
  korvane::PolygonRecord p;
  // The first corner is repeated to close the ring, and nNodes counts that repeat.
  p.x = {west, east, east, west, west};
  p.y = {south, south, north, north, south};
  p.nNodes = 5;
  return p;
}

// Draws into a recording picture and compares the recorded lines with values worked out by hand.
// The aquifer from 0 to 100 gives most tests a vertical range of 100, so a plot's fraction of the
// range can be read off directly.
struct Viewer : testing::Test {
  korvane::doubles::TestState t;
  korvane::doubles::RecordingPicture section{650, 260};
  korvane::frmViewXSection viewer{t.st};
  Viewer() {
    // The viewer finds its picture through slot 4 of the output targets.
    t.st.graphics.targets[4] = &section;
    t.st.model.Aquifer.BaseElevation = 0.0;
    t.st.model.Aquifer.Thickness = 100.0;
    t.st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  }
  // A transect shown in the viewer.
  void Transect(std::vector<std::pair<double, double>> nodes) {
    // Adds a transect after those already there and makes the new one current, so the shown index
    // is the one that Append returned.
    const int i = t.st.model.Transects.Append();
    t.st.model.Transects[i].Line = Line(std::move(nodes));
    viewer.CurrentTransect = i;
  }
  void Draw() {
    // Without this the lines of earlier redraws would stay in the record and be counted again.
    section.ClearRecord();
    viewer.XSectRedraw(0.0, 0.0);
  }
  // A leaky circular lake of radius 100 at (500, 0): head 90, bottom 5 below it on a bed 1
  // thick.
  void LeakyLake() {
    // On the line y = 0 the lake reaches from 400 to 600. Its bottom is at 90 - 5 = 85 and the
    // underside of the bed at 85 - 1 = 84.
    auto& lake = t.st.model.CirLakes[t.st.model.CirLakes.Append()];
    lake.Kind = korvane::LakeKind::ResistanceSpecified;
    lake.Circle = {500.0, 0.0, 100.0};
    lake.Head = 90.0;
    lake.Depth = 5.0;
    lake.BedThickness = 1.0;
    lake.BedConductivity = 0.1;
  }
  // Plots are told apart by colour alone, so the elements in a test need colours that differ. The
  // result keeps the order of drawing, which the tests rely on when they index into it.
  std::vector<Primitive> LinesOf(Colour c) const {
    std::vector<Primitive> out;
    for (const Primitive& p : section.Lines())
      if (p.colour == c) out.push_back(p);
    return out;
  }
};

TEST_F(Viewer, TheRangeGivesTheScaleAndAFlatRangeGetsOneUnit) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  Draw();
  EXPECT_DOUBLE_EQ(viewer.SectionTop(), 100.0);
  EXPECT_DOUBLE_EQ(viewer.SectionBottom(), 0.0);
  const auto s = section.Scale();
  EXPECT_DOUBLE_EQ(s.left, 0.0);
  EXPECT_DOUBLE_EQ(s.width, 1000.0);
  // A tenth of the range is left free above and a fifth below: 100 + 10 = 110 at the top, and a
  // total of 130 down to -20. The height is negative because elevations grow upwards.
  EXPECT_DOUBLE_EQ(s.top, 110.0);
  EXPECT_DOUBLE_EQ(s.height, -130.0);
  t.st.model.Aquifer.Thickness = 0.0;
  Draw();
  // With base and top both at 0 the range would be empty and the scale would have no height. It is
  // widened to 1, and the margins follow as 0.1 and 0.2.
  EXPECT_DOUBLE_EQ(viewer.SectionTop(), 1.0);
  EXPECT_DOUBLE_EQ(section.Scale().top, 1.1);
  EXPECT_DOUBLE_EQ(section.Scale().height, -1.3);
}

TEST_F(Viewer, TopAndBottomOptions) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  t.st.grids.TopographyGrid = Planar([](double x, double) { return 200.0 + x / 100.0; });
  viewer.choices.top = 0;  // "Max. Head" without a head grid: the aquifer's top
  Draw();
  EXPECT_DOUBLE_EQ(viewer.SectionTop(), 100.0);
  viewer.choices.top = 1;
  Draw();
  // The highest point of the topography grid: 200 + 1000 / 100.
  EXPECT_DOUBLE_EQ(viewer.SectionTop(), 210.0);
  t.st.grids.HeadGrids[0] = Planar([](double x, double) { return 50.0 + 0.01 * x; });
  viewer.choices.top = 0;
  // Both limits now come from the head grid, which runs from 50 to 60, so the aquifer's own 0 and
  // 100 no longer count.
  viewer.choices.bottom = 1;  // "Min. Head"
  Draw();
  EXPECT_DOUBLE_EQ(viewer.SectionTop(), 60.0);
  EXPECT_DOUBLE_EQ(viewer.SectionBottom(), 50.0);
}

TEST_F(Viewer, BendsAreMarkedAtTheCumulativeLengths) {
  Transect({{0.0, 0.0}, {300.0, 400.0}, {600.0, 400.0}});
  Draw();
  std::vector<double> at;
  for (const Primitive& p : section.Lines())
    if (p.style == korvane::platform::kDot && p.colour == korvane::kBlack && p.x1 == p.x2) at.push_back(p.x1);
  // The first stretch is 500 long, from sides of 300 and 400, and the second adds 300. The end of
  // the line is marked like a bend, but its start is not.
  EXPECT_EQ(at, (std::vector<double>{500.0, 800.0}));
}

TEST_F(Viewer, MouseFollowingLinesStartAtTheViewAndSkipAnUnchangedPoint) {
  viewer.Load();
  // Without a transect Load puts the map window into mode 9, in which the section follows the
  // mouse, and leaves out the "Model" tab.
  EXPECT_EQ(t.graphicsWindow.screenMode, 9);
  EXPECT_EQ(viewer.tabs, (std::vector<std::string>{"Extents", "Layers", "Legend"}));
  EXPECT_TRUE(section.primitives.empty());  // the first redraw at (0, 0) draws nothing
  viewer.XSectRedraw(250.0, 400.0);
  // The section line runs right across the view at the mouse's y, from x = 0 to x = 1000, and the
  // red marker stands at the mouse's x.
  EXPECT_EQ(viewer.SectionLine.nNodes, 2);
  EXPECT_EQ(viewer.SectionLine.x[0], 0.0);
  EXPECT_EQ(viewer.SectionLine.x[1], 1000.0);
  EXPECT_EQ(viewer.SectionLine.y[0], 400.0);
  EXPECT_EQ(viewer.lblX.text, "x: 250.00");
  EXPECT_FALSE(viewer.lblY.visible);
  // 255 is pure red in this colour layout, the same value as RGB(255, 0, 0).
  const auto red = LinesOf(255);
  ASSERT_EQ(red.size(), 1U);
  EXPECT_EQ(red[0].x1, 250.0);
  const std::size_t drawn = section.primitives.size();
  viewer.XSectRedraw(250.0, 400.0);
  // A repeated point must return before anything is drawn, so not even the record's length may
  // change.
  EXPECT_EQ(section.primitives.size(), drawn);
  viewer.SetOrientation(false);
  viewer.XSectRedraw(250.0, 401.0);
  // The line now runs upwards at x = 250, so the distance along it is the mouse's y and the marker
  // stands at 401.
  EXPECT_EQ(viewer.SectionLine.x[0], 250.0);
  EXPECT_EQ(viewer.SectionLine.y[1], 1000.0);
  EXPECT_EQ(LinesOf(255).back().x1, 401.0);
  viewer.PauseUnpause();
  viewer.XSectRedraw(10.0, 10.0);
  // While paused the redraw ignores the mouse, so the last point is still the one from before the
  // pause.
  EXPECT_EQ(viewer.LastSectionX, 250.0);
}

TEST_F(Viewer, ATransectIsShownPausedWithTheModelTab) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  viewer.Load();
  EXPECT_EQ(viewer.caption, "Cross Section Viewer: Transect #1");
  EXPECT_EQ(viewer.tabs, (std::vector<std::string>{"Extents", "Layers", "Model", "Legend"}));
  EXPECT_TRUE(viewer.Paused);
  EXPECT_EQ(t.graphicsWindow.screenMode, 0);
  // Load draws the transect at once, since a paused viewer gets no redraws from the mouse.
  EXPECT_FALSE(section.Lines().empty());
  EXPECT_FALSE(viewer.ModelControlsEnabled());
}

TEST_F(Viewer, ThePlotsComeInTheirOrder) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& m = t.st.model;
  auto& c = t.st.colours;
  // Given a colour of its own so that the inhomogeneity's lines can't be confused with those of
  // another plot.
  c.InhomColor = RGB(1, 2, 3);
  // The elements stand at separate distances from 100 to 700 and all meet the line y = 0, so each
  // of them has something to draw.
  m.PolyInhoms[m.PolyInhoms.Append()].Polygon = Square(100.0, 200.0, -50.0, 50.0);
  const int river = m.Rivers.Append();
  m.Rivers[river].Line = Line({{300.0, -50.0}, {300.0, 50.0}});
  m.Rivers[river].Heads = {90.0, 90.0};
  const int well = m.Wells.Append();
  m.Wells[well].X = 500.0;
  const int obs = m.HeadObservations.Append();
  m.HeadObservations[obs].X = 600.0;
  m.HeadObservations[obs].Value = 70.0;
  const int hole = m.Boreholes.Append();
  m.Boreholes[hole].X = 700.0;
  m.Boreholes[hole].StratumCount = 1;
  m.Boreholes[hole].StratumBottom = {10.0};
  t.st.grids.HeadGrids[0] = Planar([](double x, double) { return 50.0 + 0.01 * x; }, RGB(9, 9, 9));
  Draw();
  std::vector<Colour> order;
  for (const Primitive& p : section.Lines())
    if (std::find(order.begin(), order.end(), p.colour) == order.end()) order.push_back(p.colour);
  EXPECT_EQ(order, (std::vector<Colour>{c.BaseInhomColor, c.InhomColor, c.RiverColor, c.WellColor, c.ObsPtColor,
                                        c.BoreholeColor, RGB(9, 9, 9), korvane::kBlack}));
  // Without "Model Elements" the element plots are left out; observations and boreholes stay.
  viewer.choices.modelElements = false;
  Draw();
  EXPECT_TRUE(LinesOf(c.InhomColor).empty());
  EXPECT_TRUE(LinesOf(c.WellColor).empty());
  EXPECT_FALSE(LinesOf(c.ObsPtColor).empty());
  EXPECT_FALSE(LinesOf(c.BoreholeColor).empty());
}

TEST_F(Viewer, APlanarHeadGridGivesTheWaterTableOnItsLine) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  t.st.grids.HeadGrids[0] = Planar([](double x, double) { return 50.0 + 0.01 * x; });
  Draw();
  const auto pieces = LinesOf(RGB(192, 0, 192));
  // The section is sampled in 100 steps, here 10 long, and gives one piece per step.
  ASSERT_EQ(pieces.size(), 100U);
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    EXPECT_NEAR(pieces[j].x1, j * 10.0, 1e-9);
    EXPECT_NEAR(pieces[j].x2, (j + 1) * 10.0, 1e-9);
    EXPECT_NEAR(pieces[j].y1, 50.0 + 0.01 * pieces[j].x1, 1e-4);
    EXPECT_NEAR(pieces[j].y2, 50.0 + 0.01 * pieces[j].x2, 1e-4);
  }
  // A head below the layer bottom breaks the line there.
  t.st.grids.HeadGrids[0] = Planar([](double x, double) { return x < 500.0 ? -5.0 : 20.0; });
  Draw();
  // The heads up to x = 490 are -5, below the bottom at 0. The step from 490 to 500 reaches a
  // valid head, so a piece may start at 490 but not before.
  for (const Primitive& p : LinesOf(RGB(192, 0, 192))) EXPECT_GE(p.x1, 490.0);
}

TEST_F(Viewer, DeeperLayersAreDrawnDarker) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& a = t.st.model.Aquifer;
  a.LayerCount = 3;
  // The layers lie at 60 to 100, 30 to 50 and 0 to 20, with the aquitards between them. The heads
  // of 70, 40 and 10, rising by 1 along the line, stay within their own layers, so no piece is
  // dropped.
  a.BaseElevation = 60.0;
  a.LayerThickness = {40.0, 20.0, 20.0};
  a.AquitardThickness = {10.0, 10.0};
  const Colour head = RGB(200, 100, 50);
  for (int k = 0; k < 3; ++k)
    t.st.grids.HeadGrids[static_cast<std::size_t>(k)] =
        Planar([k](double x, double) { return 70.0 - 30.0 * k + 0.001 * x; }, head);
  Draw();
  EXPECT_EQ(LinesOf(head).size(), 100U);
  // Each layer down loses another 30 percent of the colour: 200 becomes 140 and then 80, and the
  // other two parts shrink alike.
  EXPECT_EQ(LinesOf(RGB(140, 70, 35)).size(), 100U);
  EXPECT_EQ(LinesOf(RGB(80, 40, 20)).size(), 100U);
}

TEST_F(Viewer, TheLargestRateIsATenthOfTheRangeTall) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  const Colour leak = RGB(0, 200, 200);
  // The rate is the same everywhere, so each bar is as tall as the largest: a tenth of 100.
  t.st.grids.LeakageGrids[0] = Planar([](double, double) { return 0.002; }, leak);
  Draw();
  const auto bars = LinesOf(leak);
  ASSERT_EQ(bars.size(), 200U);  // open bars: a side and the far edge per interval
  for (const Primitive& p : bars) {
    // Only the upright sides carry the height; the far edges are level and are skipped.
    if (p.x1 != p.x2) continue;
    EXPECT_NEAR(std::abs(p.y1 - p.y2), 10.0, 1e-9);  // range 100
    EXPECT_NEAR(std::max(p.y1, p.y2), 0.0, 1e-9);     // hanging below the aquifer's bottom
  }
}

TEST_F(Viewer, LayerLinesStepAtBothCrossingsOfAnInhomogeneity) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& m = t.st.model;
  const int i = m.BaseInhoms.Append();
  m.BaseInhoms[i].Polygon = Square(400.0, 600.0, -50.0, 50.0);
  m.BaseInhoms[i].Base = -20.0;
  // Inside the square the layer runs from -20 to 60 in place of 0 to 100, so the bottom steps down
  // by 20 and the top by 40.
  m.BaseInhoms[i].Thickness = 80.0;
  Draw();
  std::vector<std::pair<double, double>> steps;  // (distance, lower end) of the vertical steps
  for (const Primitive& p : LinesOf(t.st.colours.BaseInhomColor))
    if (p.x1 == p.x2 && p.y1 != p.y2) steps.push_back({p.x1, std::min(p.y1, p.y2)});
  ASSERT_EQ(steps.size(), 4U);  // bottom and top at each crossing
  EXPECT_NEAR(steps[0].first, 400.0, 1e-9);
  // The first step at a crossing is that of the bottom line, from 0 to -20, so its lower end is
  // -20.
  EXPECT_NEAR(steps[0].second, -20.0, 1e-9);
  EXPECT_NEAR(steps[2].first, 600.0, 1e-9);
  double between = 0.0;
  // Looks for the long level piece between the crossings. The limit of 50 keeps out the top line,
  // which lies at 60 there.
  for (const Primitive& p : LinesOf(t.st.colours.BaseInhomColor))
    if (p.y1 == p.y2 && p.x1 >= 399.0 && p.x2 <= 601.0 && p.x2 - p.x1 > 100.0 && p.y1 < 50.0) between = p.y1;
  EXPECT_EQ(between, -20.0);
  // The hatched band below the lowest layer.
  ASSERT_FALSE(section.Fills().empty());
  EXPECT_EQ(section.Fills()[0].brush.hatchStyle, korvane::platform::kHatchBackwardDiagonal);
  EXPECT_EQ(section.Fills()[0].brush.colour, RGB(225, 225, 225));
  // Disabled, it adds no steps.
  m.BaseInhoms[i].Disabled = true;
  Draw();
  // The layer lines are still drawn, but as level pieces without upright ones.
  for (const Primitive& p : LinesOf(t.st.colours.BaseInhomColor)) EXPECT_FALSE(p.x1 == p.x2 && p.y1 != p.y2);
}

TEST_F(Viewer, ALeakyCircularLakeCrossedFromOutsideToOutside) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  LeakyLake();
  Draw();
  const auto bed = LinesOf(korvane::SectionPlotter::kLakeBedColor);
  // The indices below depend on this order of drawing, as the four lines share one colour.
  ASSERT_EQ(bed.size(), 4U);  // bottom, bed bottom, two walls
  EXPECT_NEAR(bed[0].x1, 400.0, 1e-9);
  EXPECT_NEAR(bed[0].x2, 600.0, 1e-9);
  EXPECT_NEAR(bed[0].y1, 85.0, 1e-12);
  EXPECT_NEAR(bed[1].y1, 84.0, 1e-12);
  EXPECT_NEAR(bed[2].x1, 400.0, 1e-9);
  EXPECT_NEAR(bed[3].x1, 600.0, 1e-9);
  // The walls reach up to the lake's head at 90, above the bottom at 85.
  EXPECT_NEAR(bed[3].y2, 90.0, 1e-12);
  const auto blue = LinesOf(t.st.colours.RiverColor);
  ASSERT_EQ(blue.size(), 4U);  // the surface and one mark of three lines
  EXPECT_EQ(blue[0].width, 2);
  EXPECT_NEAR(blue[0].y1, 90.0, 1e-12);
  EXPECT_NEAR(blue[1].x1, 500.0, 1e-9);  // the mark's apex at the middle
}

TEST_F(Viewer, AStretchInsideAtOneEndHasItsWallAtTheCrossingOnly) {
  // The bend lies at the lake's centre, so the first stretch ends inside the lake and the second
  // begins there. A wall at the open end of either one would appear as 500 in the list.
  Transect({{0.0, 0.0}, {500.0, 0.0}, {1000.0, 0.0}});
  LeakyLake();
  Draw();
  std::vector<double> walls;
  for (const Primitive& p : LinesOf(korvane::SectionPlotter::kLakeBedColor))
    if (p.x1 == p.x2) walls.push_back(p.x1);
  std::sort(walls.begin(), walls.end());
  // The order of drawing doesn't matter here because the distances are sorted first.
  ASSERT_EQ(walls.size(), 2U);
  EXPECT_NEAR(walls[0], 400.0, 1e-9);
  EXPECT_NEAR(walls[1], 600.0, 1e-9);
}

TEST_F(Viewer, WellsNearTheLineOnlyAtTheirNearestPoint) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& m = t.st.model;
  // One well lies 15 from the line and the other 5. Only the nearer one may be drawn, so the width
  // that counts as near falls between these two for this view.
  for (const auto& [x, y] : {std::pair{300.0, 15.0}, std::pair{700.0, 5.0}}) {
    const int w = m.Wells.Append();
    m.Wells[w].X = x;
    m.Wells[w].Y = y;
  }
  Draw();
  const auto wells = LinesOf(t.st.colours.WellColor);
  ASSERT_EQ(wells.size(), 1U);
  // The line stands at the point of the transect nearest to the well, and it runs through the
  // whole section from 0 to 100.
  EXPECT_DOUBLE_EQ(wells[0].x1, 700.0);
  EXPECT_EQ(wells[0].y1, 0.0);
  EXPECT_EQ(wells[0].y2, 100.0);
}

TEST_F(Viewer, ALeakyLakeWithoutBedResistanceAddsNoBar) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& m = t.st.model;
  const int i = m.CirLakes.Append();
  m.CirLakes[i].Kind = korvane::LakeKind::ResistanceSpecified;
  m.CirLakes[i].Circle = {500.0, 0.0, 100.0};
  m.CirLakes[i].Head = 90.0;
  m.CirLakes[i].BedThickness = 1.0;
  const Colour leak = RGB(0, 200, 200);
  // Only the colour is set and the grid has no values, so a bar in this colour can come from the
  // lake alone.
  t.st.grids.LeakageGrids[0].ContourColor = leak;
  t.st.grids.HeadGrids[0] = Planar([](double, double) { return 80.0; });
  Draw();
  EXPECT_TRUE(LinesOf(leak).empty());
  // With thickness 1 and conductivity 0.1 the bed has a resistance, and the 10 between the lake's
  // head of 90 and the grid's 80 gives a rate to draw.
  m.CirLakes[i].BedConductivity = 0.1;
  Draw();
  EXPECT_FALSE(LinesOf(leak).empty());
}

TEST_F(Viewer, LayerQueriesAgreeWithTheModels) {
  auto& m = t.st.model;
  auto& a = m.Aquifer;
  a.LayerCount = 2;
  a.BaseElevation = 40.0;
  a.LayerThickness = {60.0, 30.0};
  a.AquitardThickness = {5.0};
  // The fixed seed gives the same squares and points on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  for (int i = 0; i < 30; ++i) {
    // The sides are 20 to 220 long in an area of 1000, so squares can overlap. The queries then
    // have to pick the same one as the model's functions do.
    const double x = u(random), y = u(random), w = 20.0 + u(random) / 5.0;
    if (i % 2 == 0) {
      const int k = m.BaseInhoms.Append();
      m.BaseInhoms[k].Polygon = Square(x, x + w, y, y + w);
      m.BaseInhoms[k].Base = u(random) / 10.0;
      m.BaseInhoms[k].Thickness = 50.0;
      // Disables five of the fifteen base inhomogeneities, those with i = 0, 6, 12, 18 and 24, so
      // skipped elements are covered too.
      m.BaseInhoms[k].Disabled = i % 6 == 0;
    } else {
      const int k = m.MLInhoms.Append();
      m.MLInhoms[k].Polygon = Square(x, x + w, y, y + w);
      m.MLInhoms[k].BaseElevation = u(random) / 10.0;
      // The first thickness changes with i, so picking the wrong element shows up as a different
      // number.
      m.MLInhoms[k].LayerThickness = {10.0 + i, 20.0};
      m.MLInhoms[k].AquitardThickness = {3.0};
    }
  }
  // Built once, after the elements have been added, and then asked for many points.
  korvane::sectiongeometry::LayerQueries q(t.st);
  namespace bi = korvane::frmElemBaseInhom;
  for (int i = 0; i < 2000; ++i) {
    const double x = u(random), y = u(random);
    for (int layer = 0; layer < 2; ++layer) {
      // Compared exactly, without a tolerance: the queries have to give the same result as the
      // model's functions, not a close one.
      ASSERT_EQ(q.Bottom(x, y, layer), bi::GetLayerBottom(t.st, x, y, layer));
      ASSERT_EQ(q.Thickness(x, y, layer), bi::GetLayerThickness(t.st, x, y, layer));
    }
    ASSERT_EQ(q.Total(x, y), bi::GetTotalAquiferThickness(t.st, x, y));
    ASSERT_EQ(q.Base(x, y), bi::GetBase(t.st, x, y));
  }
}

TEST_F(Viewer, TheReadoutNamesDistanceElevationAndConcentration) {
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  Draw();
  viewer.ShowReadout(250.0, 12.5);
  EXPECT_EQ(viewer.lblX.text, "Dist. along transect: 250.00");
  EXPECT_EQ(viewer.lblY.text, "elev: 12.50");
  // There is no concentration grid yet, so the label stays hidden even though the pointer is in
  // the section.
  EXPECT_FALSE(viewer.lblConc.visible);
  t.st.model.Transport.Species[0].Name = "Chloride";
  t.st.model.Transport.Settings.TransportOutputTimes = {10.0};
  t.st.workspace.LengthUnit = 3;
  t.st.workspace.TimeUnit = 2;
  t.st.grids.ConcentrationGrid = Planar([](double x, double) { return x / 1000.0; });
  viewer.ShowReadout(250.0, 12.5);
  EXPECT_TRUE(viewer.lblConc.visible);
  // The number's text is the run-time's for the pattern "0.000E0".
  EXPECT_EQ(viewer.lblConc.text.rfind("concentration (Chloride @ t=10): ", 0), 0U);
  // The unit with its leading blank is seven characters long, so this compares the end of the text
  // and leaves the number unchecked.
  EXPECT_EQ(viewer.lblConc.text.substr(viewer.lblConc.text.size() - 7), " [mg/L]");
}

// While paused, one profile per species, the largest concentration of all reaching the top.
TEST_F(Viewer, PausedSectionsDrawTheSpeciesProfilesScaledToTheLargest) {
  testing_support::ScratchFolder folder{false};
  // The profiles are read from the grid files in this folder.
  t.st.workspace.ModelDirectory = folder.path();
  Transect({{0.0, 0.0}, {1000.0, 0.0}});
  auto& tr = t.st.model.Transport;
  // Three species are declared but only two files are written, so the third one exercises the
  // missing file.
  tr.SpeciesCount = 3;
  for (int s = 0; s < 2; ++s) {  // species 2 has no grid for the time: not drawn
    std::ofstream grid(folder.path() / ("Conc-1-" + std::to_string(s) + ".grd"));
    // A grid of 2 by 2 nodes with one value throughout, 1 for species 0 and 2 for species 1, so
    // each profile is a level line.
    grid << "DSAA\n2 2\n0 1000\n-50 50\n" << s + 1 << " " << s + 1 << "\n";
    for (int j = 0; j < 2; ++j) grid << s + 1 << " " << s + 1 << "\n";
  }
  // The scale is set by the largest entry, 2, and is shared by the species. A scale for each
  // species would bring both profiles to the top.
  t.st.grids.MaxConcentration = {1.0, 2.0, 0.5};
  viewer.Paused = true;  // as a transect is shown
  Draw();
  const auto red = LinesOf(RGB(255, 0, 0)), green = LinesOf(RGB(0, 255, 0));
  ASSERT_EQ(red.size(), 100U);
  ASSERT_EQ(green.size(), 100U);
  EXPECT_TRUE(LinesOf(RGB(254, 143, 44)).empty());
  EXPECT_NEAR(red[0].y1, 50.0, 1e-9);    // 1 of the largest 2: half the range of 0..100
  EXPECT_NEAR(green[0].y1, 100.0, 1e-9);  // the largest at the top
  // The map's own concentration grid (species 0) is read back at the end.
  EXPECT_TRUE(t.st.grids.ConcentrationGrid.Loaded);
  // The value 1 belongs to species 0; had the last species read stayed in place, this would be 2.
  EXPECT_EQ(t.st.grids.ConcentrationGrid.ZMax(), 1.0);
  // Not paused: no profiles.
  viewer.Paused = false;
  // Without a current transect the redraw takes its line from the point it is given, as it does
  // when following the mouse.
  viewer.CurrentTransect = -1;
  section.ClearRecord();
  viewer.XSectRedraw(1.0, 0.0);
  // Species 0 and the marker share the colour red, so the lines are told apart by direction: the
  // marker is upright and the profile level.
  for (const Primitive& p : LinesOf(RGB(255, 0, 0))) EXPECT_EQ(p.x1, p.x2);  // the red marker only
}

TEST(SectionGeometry, CircleParametersAreTheRootsInsideTheSegment) {
  namespace sg = korvane::sectiongeometry;
  // The circle meets the line at 3 and 7 of 10, and the larger parameter comes first. Callers that
  // walk along the line can't count on rising order.
  EXPECT_EQ(sg::SegmentCircleParameters(0, 0, 10, 0, 5, 0, 2), (std::vector<double>{0.7, 0.3}));
  // The other root is (9 + 2) / 10 = 1.1, beyond the segment's end, and is dropped.
  EXPECT_EQ(sg::SegmentCircleParameters(0, 0, 10, 0, 9, 0, 2), (std::vector<double>{0.7}));
  // A tangent is not reduced to one point: the double root is given twice.
  EXPECT_EQ(sg::SegmentCircleParameters(0, 0, 10, 0, 5, 2, 2), (std::vector<double>{0.5, 0.5}));  // tangent
  EXPECT_TRUE(sg::SegmentCircleParameters(0, 0, 10, 0, 5, 3, 2).empty());
  // A segment of length 0 has no direction to measure a parameter along, so the result is empty
  // even though its point lies inside the circle.
  EXPECT_TRUE(sg::SegmentCircleParameters(0, 0, 0, 0, 0, 0, 2).empty());
  // A crossing at distance 0 of a line starting on the circle's far side is kept by its
  // parameter, and a circle around the origin far off the line gives nothing.
  EXPECT_EQ(sg::SegmentCircleParameters(-5, 0, 5, 0, 0, 0, 4).size(), 2U);
  const korvane::EllipseRecord e{5.0, 0.0, 0.0, 2.0, 1.0};
  // Along this line the ellipse reaches 2 either side of its centre, so the parameters and their
  // order are the same as for the circle of radius 2.
  EXPECT_EQ(sg::SegmentEllipseParameters(0, 0, 10, 0, e), (std::vector<double>{0.7, 0.3}));
  const korvane::EllipseRecord narrow{5.0, 0.0, 0.0, 1.0, 2.0};
  EXPECT_TRUE(sg::SegmentEllipseParameters(0, 0, 10, 0, narrow).empty());
}

}  // namespace
