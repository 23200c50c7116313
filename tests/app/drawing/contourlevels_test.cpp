// Contour levels (natural intervals, the three contour modes), the visible node range and the
// passes of a contour plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "drawing/modContour.h"
#include "drawing/modGraphicsOutput.h"
#include "drawing/modGridOutputContours.h"
#include "gridfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using drawing_test::MakeGrid;

// The first level is the smallest multiple of the interval that is not below zMin: -3.7 with an
// interval of 0.5 gives -3.5, and 0.3 with 10 gives 10.
TEST(NaturalContours, RoundIntervalsAndFirstLevels) {
  struct Case {
    double zMin, zMax, interval, first;
  };
  const Case cases[] = {
      {0.3, 99.7, 10.0, 10.0},
      {0.0, 100.0, 10.0, 0.0},
      {0.0, 16.0, 1.0, 0.0},  // 16 and 8 contours are as far from 12: the interval stays 1
      {-3.7, 2.2, 0.5, -3.5},
      {5000.05, 5001.25, 0.1, 5000.1},  // heads of 5000 at 0.1: the quotient passes 16 bits
      {5000.0, 5001.2, 0.1, 5000.0},
      {1e9, 3e9, 2e8, 1e9},
  };
  doubles::TestState t;
  for (const Case& c : cases) {
    double interval = 0.0, first = -1.0;
    modContour::NaturalContours(t.st, c.zMin, c.zMax, interval, first);
    // The intervals run from 0.1 to 2e8, so each is compared relative to its own size. The first
    // level can be 0 and needs an absolute tolerance below 1.
    EXPECT_NEAR(interval, c.interval, 1e-12 * c.interval) << c.zMin << " " << c.zMax;
    EXPECT_NEAR(first, c.first, 1e-9 * std::max(1.0, std::fabs(c.first))) << c.zMin << " " << c.zMax;
  }
  EXPECT_TRUE(t.dialogs.Messages().empty());

  // The outputs start at marked values, so that a write for the empty range 4 to 4 or the reversed
  // range 4 to 1 would show.
  double interval = 7.0, first = 3.0;
  modContour::NaturalContours(t.st, 4.0, 4.0, interval, first);
  modContour::NaturalContours(t.st, 4.0, 1.0, interval, first);
  EXPECT_EQ(interval, 7.0) << "a range that is not positive writes nothing";
  EXPECT_EQ(first, 3.0);
}

// One record goes through the modes in turn, so each block starts from the interval and levels
// that the block before it left.
TEST(SetContourInterval, TheThreeModes) {
  doubles::TestState t;
  GridRecord g = MakeGrid(3, 3, 0, 1, 0, 1, [](double x, double) { return 100.0 * x; });
  modGridOutput::SetContourInterval(t.st, g, g.Interval, g.ContourCount);
  // The nodes hold 0, 50 and 100. The natural interval is 10 from 0, the top level stays one
  // interval below 100, and the count is (90 - 0) / 10 = 9.
  EXPECT_EQ(g.ContourCount, 9);
  EXPECT_DOUBLE_EQ(g.ContourMax, 90.0);

  g.grid.zmin = g.grid.zmax = 4.0;  // constant: the natural levels stay as they were
  modGridOutput::SetContourInterval(t.st, g, g.Interval, g.ContourCount);
  EXPECT_DOUBLE_EQ(g.Interval, 10.0);
  EXPECT_DOUBLE_EQ(g.ContourMin, 0.0);

  g.ContourMode = 1;
  g.ContourMin = 0.0;
  g.ContourMax = 1000.0;
  // Mode 1 keeps the interval given and derives the count from the range of 1000, ignoring the 10
  // passed: 300 gives 3.33, cut to 3; 0.001 would give a million and is held at 32000; 0 cannot be
  // divided by and gives 30000.
  for (const auto& [interval, count] : {std::pair{1.0, 1000}, {0.0, 30000}, {0.001, 32000}, {300.0, 3}}) {
    modGridOutput::SetContourInterval(t.st, g, interval, 10);
    EXPECT_EQ(g.Interval, interval);
    EXPECT_EQ(g.ContourCount, count) << interval;
  }

  g.ContourMode = 2;
  g.ContourMin = 0.0;
  g.ContourMax = 1.0;
  // Mode 2 works the other way: it keeps the count, ignores the 5.0 and divides the range, 1 / 3
  // rounded to seven decimals. A count of 0 must still give a finite interval, here 1.0.
  modGridOutput::SetContourInterval(t.st, g, 5.0, 3);
  EXPECT_EQ(g.ContourCount, 3);
  EXPECT_DOUBLE_EQ(g.Interval, 0.3333333);
  modGridOutput::SetContourInterval(t.st, g, 5.0, 0);
  EXPECT_DOUBLE_EQ(g.Interval, 1.0);

  // An unknown mode leaves the interval of the last call in place, ignores both 99s and sets the
  // count to 0.
  g.ContourMode = 7;
  modGridOutput::SetContourInterval(t.st, g, 99.0, 99);
  EXPECT_DOUBLE_EQ(g.Interval, 1.0);
  EXPECT_EQ(g.ContourCount, 0);
}

TEST(VisibleNodeRange, OneNodeBeyondEachEdgeOfTheView) {
  doubles::TestState t;
  const GridRecord g = MakeGrid(11, 21, 0, 100, -100, 100, [](double, double) { return 0.0; });
  // The window's order is top, right, left, bottom, so this view covers x 25 to 75 and y -35 to
  // 55. Nodes lie 10 apart in both directions.
  t.st.view.ViewWindow = {55.0, 75.0, 25.0, -35.0};
  NodeRange r = modGridOutput::GetVisibleNodeRange(t.st, g);
  EXPECT_EQ(r.iFirst, 2);  // x 20 lies west of 25, x 30 not
  EXPECT_EQ(r.iLast, 8);   // x 80 lies east of 75
  EXPECT_EQ(r.jFirst, 6);  // y -40
  EXPECT_EQ(r.jLast, 16);  // y 60
  // A view wider than the grid must stop at the end nodes instead of giving indices below 0 or
  // past 10 and 20.
  t.st.view.ViewWindow = {500.0, 500.0, -500.0, -500.0};
  r = modGridOutput::GetVisibleNodeRange(t.st, g);
  EXPECT_EQ(r.iFirst, 0);
  EXPECT_EQ(r.iLast, 10);
  EXPECT_EQ(r.jLast, 20);
  t.st.view.ViewWindow = {55.0, 75.0, 25.0, -35.0};
  // Target 4 takes the whole grid, although the window is again the one that cut the range above.
  modGraphicsOutput::SetOutputTarget(t.st, 4);
  r = modGridOutput::GetVisibleNodeRange(t.st, g);
  EXPECT_EQ(r.iFirst, 0);
  EXPECT_EQ(r.iLast, 10);
  EXPECT_EQ(r.jFirst, 0);
  EXPECT_EQ(r.jLast, 20);
}

// The x of every line on the map picture drawn at the pen width.
std::set<long> LineXs(const doubles::RecordingPicture& map, int width) {
  std::set<long> xs;
  for (const auto& l : map.Lines())
    if (l.width == width) {
      // Thousandths as integers let the sets be compared exactly despite rounding in the
      // interpolation: 5.0 becomes 5000. Both ends go in, so a slanted line would add an x the
      // expected set lacks.
      xs.insert(std::lround(l.x1 * 1000.0));
      xs.insert(std::lround(l.x2 * 1000.0));
    }
  return xs;
}

TEST(PlotContours, LevelsBoldLevelsAndTheProgress) {
  doubles::TestState t;
  t.st.labels.BoldContours = true;
  t.st.labels.BoldContourEvery = 5;
  GridRecord g = MakeGrid(13, 3, 0, 12, 0, 2, [](double x, double) { return x; });
  g.Name = "Head";
  g.ContourMode = 1;
  g.ContourMin = 0.0;
  g.ContourMax = 12.0;
  g.Interval = 1.0;
  modGridOutput::PlotContours(t.st, g, 1);
  std::set<long> all;
  // The node values equal x, so level k lies at x = k. The top of the range is not a level: 12 / 1
  // gives 12 levels, 0 to 11.
  for (int k = 0; k < 12; ++k) all.insert(1000L * k);
  // Bold levels are drawn with the others at width 1 and again at width 2, so 0, 5 and 10 appear
  // in both sets.
  EXPECT_EQ(LineXs(t.map, 1), all);
  EXPECT_EQ(LineXs(t.map, 2), (std::set<long>{0, 5000, 10000})) << "12 levels: 0, 5 and 10 are bold";
  EXPECT_EQ(t.map.DrawWidth(), 1);
  const auto& calls = t.progressBar.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "setup Plotting Head 0 200 0");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "setup Plotting Head Bold 0 100 0"), calls.end());
  EXPECT_EQ(calls.back(), "done");
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST(PlotContours, TooManyLevelsPlotTenOverTheRange) {
  doubles::TestState t;
  GridRecord g = MakeGrid(11, 2, 0, 100, 0, 1, [](double x, double) { return 10.0 * x; });
  g.ContourMode = 1;
  g.ContourMin = 0.0;
  g.ContourMax = 1000.0;
  g.Interval = 1.0;
  modGridOutput::PlotContours(t.st, g, 1);
  EXPECT_EQ(t.dialogs.Messages(),
            (std::vector<std::string>{"Too many contours or too small of an interval requested. Will plot default"}));
  // The nodes hold 0 to 1000 over x 0 to 100. Ten levels over that range are 0, 100, .. 900, which
  // lie at x 0, 10, .. 90.
  std::set<long> tenth;
  for (int k = 0; k < 10; ++k) tenth.insert(10000L * k);
  EXPECT_EQ(LineXs(t.map, 1), tenth);
  EXPECT_EQ(g.ContourCount, 1000) << "the record keeps its own count";
}

TEST(PlotContours, ZeroContourAndItsColours) {
  doubles::TestState t;
  GridRecord g = MakeGrid(21, 2, -10, 10, 0, 1, [](double x, double) { return x; });
  g.ContourMode = 1;
  g.ContourMin = -5.0;
  g.ContourMax = 10.0;
  g.Interval = 5.0;  // levels -5, 0, 5
  g.ZeroContour = true;
  g.ContourColor = RGB(0, 0, 255);
  g.NegativeColor = kRed;
  modGridOutput::PlotContours(t.st, g, 1);
  for (const auto& l : t.map.Lines()) {
    // 2.5 lies between the levels 0 and 5, so the zero level is expected in the negative colour
    // too, in both passes.
    const Colour expected = l.x1 > 2.5 ? RGB(0, 0, 255) : kRed;
    EXPECT_EQ(l.colour, expected) << l.x1;
  }
  EXPECT_EQ(LineXs(t.map, 2), (std::set<long>{0})) << "the zero pass";

  // With every value positive the zero pass finds nothing.
  t.map.ClearRecord();
  GridRecord positive = MakeGrid(21, 2, 1, 21, 0, 1, [](double x, double) { return x; });
  positive.ZeroContour = true;
  modGridOutput::PlotContours(t.st, positive, 1);
  EXPECT_FALSE(t.map.Lines().empty());
  EXPECT_TRUE(LineXs(t.map, 2).empty());
}

TEST(PlotContours, NothingForARowOrAHeaderAndMessagesThatGoOn) {
  doubles::TestState t;
  // A single row has no cells, and a grid without values has nothing to trace. Both must return
  // before the progress bar is set up.
  GridRecord row = MakeGrid(5, 1, 0, 4, 0, 0, [](double x, double) { return x; });
  modGridOutput::PlotContours(t.st, row, 1);
  GridRecord header = MakeGrid(5, 5, 0, 4, 0, 4, [](double x, double) { return x; });
  header.grid.values.clear();
  modGridOutput::PlotContours(t.st, header, 1);
  EXPECT_TRUE(t.map.primitives.empty());
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_TRUE(t.progressBar.calls.empty());

  GridRecord g = MakeGrid(5, 5, 0, 4, 0, 4, [](double x, double) { return x; });
  g.Name = "Head";
  g.ContourMode = 2;
  g.ContourMin = 3.0;
  g.ContourMax = 1.0;
  g.ContourCount = 4;
  t.progressBar.calls.clear();
  modGridOutput::PlotContours(t.st, g, 1);
  EXPECT_EQ(t.dialogs.Messages(),
            (std::vector<std::string>{"Head grid minimum is greater than grid maximum. Adjust or re-grid"}));
  // The plot goes on, with levels that fall from 3: no cell reaches the first of them.
  EXPECT_EQ(t.progressBar.calls.front(), "setup Plotting Head 0 100 0");
  EXPECT_EQ(t.progressBar.calls.back(), "done");

  // The range is still reversed; a grid of this name is plotted without the message.
  t.dialogs.shown.clear();
  g.Name = "Stream Function";
  modGridOutput::PlotContours(t.st, g, 1);
  EXPECT_TRUE(t.dialogs.shown.empty());

  // A failure ends the plot with the module's message.
  t.st.labels.BoldContourEvery = 0;
  // The range rises again, so the only message left to expect is that of the failure. The progress
  // bar must be finished even then.
  g.ContourMin = 0.0;
  g.ContourMax = 4.0;
  modGridOutput::PlotContours(t.st, g, 1);
  EXPECT_EQ(t.dialogs.Messages(),
            (std::vector<std::string>{"An undefined error occured in module PlotContours. Send Input file to " +
                                      t.st.SupportContact}));
  EXPECT_EQ(t.progressBar.calls.back(), "done");
}

TEST(PlotContours, TheTargetStaysSelected) {
  doubles::TestState t;
  GridRecord g = MakeGrid(5, 5, 0, 4, 0, 4, [](double x, double y) { return x + y; });
  modGridOutput::PlotContours(t.st, g, 2);
  EXPECT_EQ(modGraphicsOutput::GetOutputTarget(t.st), 2);
  EXPECT_TRUE(t.map.Lines().empty());
  EXPECT_FALSE(t.thumbnail.Lines().empty());
}

}  // namespace
}  // namespace korvane
