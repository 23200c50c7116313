// Contour tracing against closed forms (a plane, the Thiem well), the cells the scheme treats
// specially, the coarsening of zoomed-out grids, level colours, progress, and the labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "drawing/modContour.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGridOutputContours.h"
#include "gridfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using doubles::Primitive;
using drawing_test::MakeGrid;

std::vector<double> Coordinates(double first, double last, int n) {
  std::vector<double> c;
  for (int i = 0; i < n; ++i) c.push_back(first + (last - first) * i / (n - 1));
  return c;
}

// The segments of the levels traced over the whole grid, on the state's map.
std::vector<Primitive> Trace(doubles::TestState& t, const GridRecord& g, const std::vector<double>& levels,
                             const LevelColours& colours = {}) {
  t.map.ClearRecord();
  const NodeRange range{0, g.NX() - 1, 0, g.NY() - 1};
  modContour::TraceContours(t.st, g.grid, Coordinates(g.XMin(), g.XMax(), g.NX()),
                            Coordinates(g.YMin(), g.YMax(), g.NY()), levels, range, colours);
  return t.map.Lines();
}

TEST(TraceContours, APlaneGivesItsLevelLinesWhole) {
  doubles::TestState t;
  const auto plane = [](double x, double y) { return 0.3 * x - 0.7 * y + 5.0; };
  const GridRecord g = MakeGrid(41, 31, 0.0, 40.0, 0.0, 30.0, plane);
  for (const double level : {-10.0, -2.5, 0.0, 3.3, 12.0}) {
    const auto segments = Trace(t, g, {level});
    ASSERT_FALSE(segments.empty()) << level;
    // The level's line, as the stretch of t (along the line's direction) inside the grid.
    const double ux = 0.7 / std::hypot(0.7, 0.3), uy = 0.3 / std::hypot(0.7, 0.3);
    std::vector<std::pair<double, double>> spans;
    for (const Primitive& s : segments) {
      for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
        EXPECT_NEAR(plane(x, y), level, 1e-12 * std::max(1.0, std::fabs(level))) << level;
      const double a = s.x1 * ux + s.y1 * uy, b = s.x2 * ux + s.y2 * uy;
      spans.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(spans.begin(), spans.end());
    double reach = spans.front().second;
    for (const auto& [from, to] : spans) {
      EXPECT_LE(from, reach + 1e-9) << "no gap along level " << level;
      reach = std::max(reach, to);
    }
    // Where the line enters and leaves the rectangle: the ends of its stretch.
    std::vector<double> ends;
    for (const double x : {0.0, 40.0}) {
      const double y = (0.3 * x + 5.0 - level) / 0.7;
      if (y >= 0.0 && y <= 30.0) ends.push_back(x * ux + y * uy);
    }
    for (const double y : {0.0, 30.0}) {
      const double x = (level - 5.0 + 0.7 * y) / 0.3;
      if (x >= 0.0 && x <= 40.0) ends.push_back(x * ux + y * uy);
    }
    ASSERT_GE(ends.size(), 2u);
    EXPECT_NEAR(spans.front().first, *std::min_element(ends.begin(), ends.end()), 1e-9) << level;
    EXPECT_NEAR(reach, *std::max_element(ends.begin(), ends.end()), 1e-9) << level;
  }
}

// The Thiem well h = h0 + Q / (2 pi T) ln(r / R), its centre between nodes.
struct Thiem {
  double xc = 0.2, yc = 0.3, h0 = 10.0, q = 2.0 * std::numbers::pi, t = 1.0, r0 = 100.0;
  double Head(double x, double y) const { return h0 + q / (2.0 * std::numbers::pi * t) * std::log(std::hypot(x - xc, y - yc) / r0); }
  double Radius(double h) const { return r0 * std::exp(2.0 * std::numbers::pi * t * (h - h0) / q); }
};

// The largest distance of a segment end from the level's circle.
double LargestDeviation(doubles::TestState& t, int nodes, const Thiem& w, double radius) {
  const GridRecord g = MakeGrid(nodes, nodes, -100.0, 100.0, -100.0, 100.0, [&](double x, double y) { return w.Head(x, y); });
  const double level = w.h0 + w.q / (2.0 * std::numbers::pi * w.t) * std::log(radius / w.r0);
  const auto segments = Trace(t, g, {level});
  EXPECT_FALSE(segments.empty());
  double worst = 0.0;
  // Ends as keys: on a closed line every end is shared by two segments.
  std::map<std::pair<long long, long long>, int> ends;
  for (const Primitive& s : segments) {
    for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      worst = std::max(worst, std::fabs(std::hypot(x - w.xc, y - w.yc) - radius));
      ++ends[{std::llround(x * 1e9), std::llround(y * 1e9)}];
    }
  }
  for (const auto& [end, count] : ends) EXPECT_EQ(count, 2) << end.first * 1e-9 << ", " << end.second * 1e-9;
  return worst;
}

TEST(TraceContours, ThiemCirclesConvergeAtSecondOrder) {
  doubles::TestState t;
  t.st.view.ViewWindow = {100.0, 100.0, -100.0, -100.0};
  const Thiem w;
  for (const double radius : {10.0, 25.0, 60.0}) {
    const double coarse = LargestDeviation(t, 201, w, radius);
    const double fine = LargestDeviation(t, 401, w, radius);
    EXPECT_LT(coarse, 0.01 * radius) << radius;
    EXPECT_GT(coarse / fine, 3.0) << radius << ": " << coarse << " then " << fine;
    EXPECT_LT(coarse / fine, 5.0) << radius << ": " << coarse << " then " << fine;
  }
}

TEST(TraceContours, FlatCellsSaddlesAndBlanks) {
  doubles::TestState t;
  // A cell whose corners all lie on the level: its four sides.
  GridRecord flat = MakeGrid(2, 2, 0, 1, 0, 1, [](double, double) { return 1.0; });
  EXPECT_EQ(Trace(t, flat, {1.0}).size(), 4u);
  EXPECT_EQ(t.map.Descriptions(), (std::vector<std::string>{
                                      "Line style 0 width 1 1,0 0,0 colour 0",
                                      "Line style 0 width 1 1,1 1,0 colour 0",
                                      "Line style 0 width 1 0,1 1,1 colour 0",
                                      "Line style 0 width 1 0,0 0,1 colour 0",
                                      "Refresh style 0 width 1",
                                      "Refresh style 0 width 1",
                                  }));
  // A saddle 0, 1, 0, 1 at 0.5: the centre lies on the level; four spokes to the sides' middles.
  GridRecord saddle = MakeGrid(2, 2, 0, 2, 0, 2, [](double, double) { return 0.0; });
  saddle.Z(1, 0) = 1.0;
  saddle.Z(0, 1) = 1.0;
  const auto spokes = Trace(t, saddle, {0.5});
  ASSERT_EQ(spokes.size(), 4u);
  for (const Primitive& s : spokes) {
    EXPECT_DOUBLE_EQ(s.x1, 1.0);
    EXPECT_DOUBLE_EQ(s.y1, 1.0);
    EXPECT_DOUBLE_EQ(std::hypot(s.x2 - 1.0, s.y2 - 1.0), 1.0);
  }
  // A blank corner leaves the cell out for every level.
  GridRecord blank = MakeGrid(2, 2, 0, 1, 0, 1, [](double x, double y) { return x + y; });
  blank.Z(1, 1) = 1e38;
  EXPECT_TRUE(Trace(t, blank, {0.5, 1.0, 1.5}).empty());
}

TEST(TraceContours, ZoomedOutGridsUseEverySecondNode) {
  doubles::TestState t;  // a view 100 wide: cells of 0.1 are a thousandth of it
  // Odd nodes hold a value that would show in any line that used them.
  GridRecord g = MakeGrid(101, 11, 0.0, 10.0, 0.0, 1.0, [](double x, double) { return x; });
  for (int j = 0; j < g.NY(); ++j)
    for (int i = 0; i < g.NX(); ++i)
      if (i % 2 == 1 || j % 2 == 1) g.Z(i, j) = 1e6;
  const auto segments = Trace(t, g, {5.05});
  ASSERT_FALSE(segments.empty());
  for (const Primitive& s : segments) {
    EXPECT_NEAR(s.x1, 5.05, 1e-9);
    EXPECT_NEAR(s.x2, 5.05, 1e-9);
  }
}

// A grid whose cells are far finer than the view (more than 2^31 of them across it), or of no
// width at all, is too fine to show a line: nothing is drawn and nothing fails.
TEST(TraceContours, AGridFarFinerThanTheViewDrawsNothing) {
  doubles::TestState t;  // a view 100 wide
  for (const double width : {1e-9, 0.0}) {
    SCOPED_TRACE(width);
    const GridRecord g = MakeGrid(3, 3, 50.0, 50.0 + width, 50.0, 51.0, [](double, double y) { return y; });
    std::vector<Primitive> segments;
    EXPECT_NO_THROW(segments = Trace(t, g, {50.5}));
    EXPECT_TRUE(segments.empty());
  }
}

TEST(TraceContours, LevelColoursAndProgress) {
  doubles::TestState t;
  const GridRecord g = MakeGrid(21, 10, 0.0, 20.0, 0.0, 9.0, [](double x, double) { return x; });
  LevelColours ramp;
  ramp.useColorRamp = true;
  ramp.ramp = DefaultRamp();
  const std::vector<double> levels{2.3, 7.3, 12.3, 17.3};
  for (const Primitive& s : Trace(t, g, levels, ramp)) {
    const int k = static_cast<int>(s.x1 / 5.0);
    EXPECT_EQ(s.colour, modGraphicsOutput::ColorRamp(k / 4.0, ramp.ramp)) << s.x1;
  }
  // Rows 8 down to 0, the progress told after rows 6, 3 and 0; Cancel at the second ends it.
  EXPECT_EQ(t.progressBar.calls, (std::vector<std::string>{"value 33.3333 x", "value 66.6667 x", "value 100 x"}));
  t.progressBar.calls.clear();
  t.progressBar.updates = 0;
  t.progressBar.cancelAtUpdate = 2;
  const auto cut = Trace(t, g, levels);
  EXPECT_EQ(cut.size(), 4u * 6u * 3u) << "six rows, each crossed by four levels, each level in three triangles";
  EXPECT_EQ(t.progressBar.calls.size(), 2u);
}

// The labels of a plot with fixed levels 0, 10, .. 90 over 101 x 101 nodes of 0 .. 100.
std::vector<Primitive> Labels(doubles::TestState& t, GridRecord g, int target = 1) {
  g.ContourMode = 1;
  g.ContourMin = 0.0;
  g.ContourMax = 100.0;
  g.Interval = 10.0;
  g.ShowLabels = true;
  g.ContourColor = RGB(0, 0, 200);
  modGridOutput::PlotContours(t.st, g, target);
  return t.map.Prints();
}

TEST(ContourLabels, OnTheLevelsAndAlongTheLines) {
  for (const bool alongX : {true, false}) {
    doubles::TestState t;
    const auto labels =
        Labels(t, MakeGrid(101, 101, 0, 100, 0, 100, [&](double x, double y) { return alongX ? y : x; }));
    // Six samples in each direction, at nodes 8, 25, .. 93. A sample above the top level takes
    // the level below the top as its nearest (93 gets 80), which lies too far for a label.
    ASSERT_EQ(labels.size(), 30u);
    for (const Primitive& l : labels) {
      EXPECT_EQ(l.font, (platform::FontSpec{"Arial", 13, 400}));
      EXPECT_EQ(l.colour, RGB(0, 0, 200));
      // Where the x difference is 0 the text is horizontal, where the y difference is 0 vertical.
      EXPECT_EQ(l.angle, alongX ? 0.0 : 270.0);
    }
    std::set<std::string> texts;
    for (const Primitive& l : labels) texts.insert(l.text);
    EXPECT_EQ(texts, (std::set<std::string>{"10.0", "30.0", "40.0", "60.0", "80.0"}));
  }
}

TEST(ContourLabels, NoneForOneLevelOnTheOuterRingOrOffTheMap) {
  doubles::TestState t;
  GridRecord g = MakeGrid(101, 101, 0, 100, 0, 100, [](double, double y) { return y; });
  g.ContourMode = 2;
  g.ContourMin = 0.0;
  g.ContourMax = 50.0;
  g.ContourCount = 1;
  g.ShowLabels = true;
  modGridOutput::PlotContours(t.st, g, 1);
  EXPECT_FALSE(t.map.Lines().empty());
  EXPECT_TRUE(t.map.Prints().empty()) << "one level";

  // On a grid of 3 x 3 nodes only the middle node can carry a label.
  doubles::TestState small;
  const auto labels = Labels(small, MakeGrid(3, 3, 0, 100, 0, 100, [](double, double y) { return y; }));
  for (const Primitive& l : labels) {
    EXPECT_NEAR(l.x1 + 2.0625, 50.0, 2.0);
  }

  doubles::TestState thumbnail;
  Labels(thumbnail, MakeGrid(101, 101, 0, 100, 0, 100, [](double, double y) { return y; }), 2);
  EXPECT_TRUE(thumbnail.thumbnail.Prints().empty());
  EXPECT_FALSE(thumbnail.thumbnail.Lines().empty());
}

TEST(ContourLabels, AGridFarSmallerThanTheViewStillGetsOneSample) {
  doubles::TestState t;
  t.st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  const auto labels = Labels(t, MakeGrid(101, 101, 0, 50, 0, 50, [](double, double y) { return 2.0 * y; }));
  EXPECT_FALSE(labels.empty());
  for (const Primitive& l : labels) EXPECT_EQ(l.angle, 0.0);
}

TEST(ContourLabels, OnTheCrossSectionPicture) {
  doubles::TestState t;
  doubles::RecordingPicture section(400, 400);
  section.SetScale({0.0, 100.0, 100.0, -100.0});
  t.st.graphics.targets[4] = &section;
  Labels(t, MakeGrid(101, 101, 0, 100, 0, 100, [](double, double y) { return y; }), 4);
  EXPECT_TRUE(t.map.Prints().empty());
  EXPECT_TRUE(t.map.pixelReads.empty());
  EXPECT_EQ(section.Prints().size(), 30u);
}

}  // namespace
}  // namespace korvane
