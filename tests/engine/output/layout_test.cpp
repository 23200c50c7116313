/*
 * Checks the seven outline files that LAYOUT leaves in the current folder, comparing text lines
 * exactly where the column layout matters and parsed numbers where geometry does. A test enters a
 * scratch folder, fills a Store directly or through the Add helpers, calls LAYOUT once and reads
 * the files back. Records are counted from 1, so a counter in the Store is raised before its
 * record is filled. The folder object has to exist before LAYOUT runs, because the file names are
 * relative.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

#include "formats/fortio.h"
#include "output/layout.h"
#include "scratch.h"

namespace {

using testing_support::readLines;
using testing_support::ScratchFolder;

// bound.bna has to stay first: the empty-model test skips it by starting at the second entry.
const char* const kLayoutFiles[] = {"bound.bna", "lines.bna", "wells.bna", "heter.bna",
                                    "circle.bna", "areas.bna", "ellipse.bna"};

// Pads the label to 100 characters, so a full header is 1 + 100 + 1 + 3 + 10 = 115 characters. The
// label may have at most 100: the subtraction is unsigned and would wrap for a longer one.
std::string Header(const std::string& label, const std::string& count10) {
  return "\"" + label + std::string(100 - label.size(), ' ') + "\"   " + count10;
}

// Splits a point line into two fields of 20 characters. A wrong length is reported but does not
// stop the call, and a line shorter than 20 makes substr throw.
std::pair<double, double> ParsePoint(const std::string& line) {
  EXPECT_EQ(line.size(), 40u) << line;
  return {*tovel::fio::ToDouble(line.substr(0, 20)), *tovel::fio::ToDouble(line.substr(20))};
}

// A string of the given type through the points, one line element per side.
void AddString(tovel::Store& s, int type, const std::string& label, const std::vector<std::pair<double, double>>& pts) {
  // n points give n - 1 elements: the four corners of a square give three sides and stay open
  // unless the first point is repeated, and a single point gives a string with none.
  tovel::StringRecord& str = s.STRINGDATA(++s.nstrings);
  str.type = type;
  str.label = label;
  str.nlines = static_cast<int>(pts.size()) - 1;
  for (int k = 1; k <= str.nlines; ++k) {
    tovel::LineRecord& line = s.LINEDATA(++s.nlines);
    line.x1 = pts[static_cast<std::size_t>(k - 1)].first;
    line.y1 = pts[static_cast<std::size_t>(k - 1)].second;
    line.x2 = pts[static_cast<std::size_t>(k)].first;
    line.y2 = pts[static_cast<std::size_t>(k)].second;
    // The string holds the index of its element in LINEDATA, not a copy, so strings added one
    // after another share a single running count.
    str.line(k) = s.nlines;
  }
}

TEST(Layout, EmptyModelLeavesSevenFilesWithOnlyTheGridBoundary) {
  ScratchFolder folder;
  tovel::Store s;
  s.GRIDDATA.xmin = 0.0;
  s.GRIDDATA.xmax = 2.0;
  s.GRIDDATA.ymin = -1.0;
  s.GRIDDATA.ymax = 1.5;
  // Leftover text shows that a file with nothing to hold is emptied, not left as it was.
  testing_support::writeFile("wells.bna", "from an earlier run\n");
  tovel::LAYOUT(s);
  for (const char* f : kLayoutFiles) EXPECT_TRUE(std::filesystem::exists(f)) << f;
  for (const char* f : std::vector<const char*>(kLayoutFiles + 1, std::end(kLayoutFiles))) EXPECT_EQ(std::filesystem::file_size(f), 0u) << f;
  const std::vector<std::string> expected{
      " \"Grid boundary\" " + std::string(83, ' ') + "         5",
      "      0.00000000E+00     -0.10000000E+01",
      "      0.20000000E+01     -0.10000000E+01",
      "      0.20000000E+01      0.15000000E+01",
      "      0.00000000E+00      0.15000000E+01",
      "      0.00000000E+00     -0.10000000E+01",
  };
  EXPECT_EQ(readLines("bound.bna"), expected);
  EXPECT_EQ(readLines("bound.bna")[0].size(), 110u);
}

TEST(Layout, StringsGoToTheirFilesAsPolylinesOrPolygons) {
  ScratchFolder folder;
  tovel::Store s;
  const std::vector<std::pair<double, double>> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddString(s, tovel::kHead, "HEADSPECIFIED", square);
  AddString(s, tovel::kInhomogeneity, "INHOMOGENEITY 2", square);
  AddString(s, tovel::kAreaOuter, "AREASINK", {{0, 0}, {2, 0}, {0, 2}, {0, 0}});
  AddString(s, tovel::kAreaInner, "RESERVOIR", square);  // written to no file
  AddString(s, tovel::kHWell, "HORIZONTALWELL", {{5, 5}, {6, 6}});
  tovel::LAYOUT(s);

  // Three elements come out as four points: the start of each and the end of the last.
  const std::vector<std::string> points{
      "      0.00000000E+00      0.00000000E+00", "      0.10000000E+01      0.00000000E+00",
      "      0.10000000E+01      0.10000000E+01", "      0.00000000E+00      0.10000000E+01"};
  // A negative count marks an open polyline, a positive one a polygon. Both strings share
  // lines.bna in the order they were added.
  std::vector<std::string> lines{Header("HEADSPECIFIED", "        -4")};
  lines.insert(lines.end(), points.begin(), points.end());
  lines.push_back(Header("HORIZONTALWELL", "        -2"));
  lines.push_back("      0.50000000E+01      0.50000000E+01");
  lines.push_back("      0.60000000E+01      0.60000000E+01");
  EXPECT_EQ(readLines("lines.bna"), lines);
  EXPECT_EQ(readLines("lines.bna")[0].size(), 115u);

  std::vector<std::string> heter{Header("INHOMOGENEITY 2", "         4")};
  heter.insert(heter.end(), points.begin(), points.end());
  EXPECT_EQ(readLines("heter.bna"), heter);

  // One header and four points leave no room for the RESERVOIR string. The triangle repeats its
  // first corner in the input, hence the equal first and last points.
  const auto areas = readLines("areas.bna");
  ASSERT_EQ(areas.size(), 5u);
  EXPECT_EQ(areas[0], Header("AREASINK", "         4"));
  EXPECT_EQ(areas[4], areas[1]);
}

TEST(Layout, StringWithoutLineElementsIsLeftOut) {
  ScratchFolder folder;
  tovel::Store s;
  AddString(s, tovel::kHead, "EMPTY", {{0, 0}});  // no line elements
  AddString(s, tovel::kHead, "HEAD", {{0, 0}, {1, 0}});
  AddString(s, tovel::kInhomogeneity, "EMPTY TOO", {{0, 0}});
  tovel::LAYOUT(s);
  const auto lines = readLines("lines.bna");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Header("HEAD", "        -2"));
  EXPECT_EQ(std::filesystem::file_size("heter.bna"), 0u);
}

TEST(Layout, WellsAsCentreAndRadius) {
  ScratchFolder folder;
  tovel::Store s;
  tovel::WellRecord& w = s.WELLDATA(++s.nwells);
  w.label = std::string(120, 'W');  // longer than the name field
  w.xw = 3.0;
  w.yw = -4.0;
  w.rw = 0.25;
  tovel::LAYOUT(s);
  // The name is cut to 100 characters. The second point is no position: it carries the radius and
  // a zero.
  const std::vector<std::string> expected{
      "\"" + std::string(100, 'W') + "\"   " + "         2",
      "      0.30000000E+01     -0.40000000E+01",
      "      0.25000000E+00      0.00000000E+00",
  };
  EXPECT_EQ(readLines("wells.bna"), expected);
}

TEST(Layout, CirclesOnlyWhenTheirSquareReachesIntoTheWindow) {
  // The default window is -10..10 both ways.
  struct Case { double x, y, r; bool written; };
  // Touching is not enough: x = 12 with radius 2 reaches exactly 10 and is left out, while 11.9
  // reaches 9.9 and is written. The last circle encloses the whole window and still counts.
  const Case cases[] = {
      {0.0, 0.0, 1.0, true},    {12.0, 0.0, 2.0, false},  {11.9, 0.0, 2.0, true},
      {-12.0, 0.0, 2.0, false}, {0.0, 12.0, 2.0, false},  {0.0, -12.0, 2.0, false},
      {0.0, -11.5, 2.0, true},  {30.0, 30.0, 5.0, false}, {0.0, 0.0, 100.0, true},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    tovel::Store s;
    tovel::CircleRecord& rec = s.CIRCLEDATA(++s.ncircles);
    rec.label = "CIRCLE";
    rec.xc = c.x;
    rec.yc = c.y;
    rec.rc = c.r;
    tovel::LAYOUT(s);
    const auto lines = readLines("circle.bna");
    ASSERT_EQ(lines.size(), c.written ? 3u : 0u) << c.x << "," << c.y << "," << c.r;
    if (!c.written) continue;
    EXPECT_EQ(lines[0], Header("CIRCLE", "         2"));
    // Exact comparison works because these short decimals survive the eight printed digits.
    EXPECT_EQ(ParsePoint(lines[1]), std::make_pair(c.x, c.y));
    EXPECT_EQ(ParsePoint(lines[2]), std::make_pair(c.r, 0.0));
  }
}

// The angle is in degrees, counterclockwise from the x axis to the direction of ae.
tovel::EllipseRecord& AddEllipse(tovel::Store& s, double x, double y, double a, double b, double angle) {
  tovel::EllipseRecord& e = s.ELLIPSEDATA(++s.nellipses);
  e.label = "ELLIPSE";
  e.xe = x;
  e.ye = y;
  e.ae = a;
  e.be = b;
  e.angle = angle;
  return e;
}

TEST(Layout, EllipseOutlineRotatedAndClosed) {
  ScratchFolder folder;
  tovel::Store s;
  // The default window ends at 10, below this ellipse, which spans y 18 to 22.
  s.GRIDDATA.ymax = 30.0;
  s.GRIDDATA.xmax = 30.0;
  AddEllipse(s, 10.0, 20.0, 2.0, 1.0, 90.0);
  AddEllipse(s, 100.0, 0.0, 2.0, 1.0, 0.0);  // outside the window
  tovel::LAYOUT(s);
  const auto lines = readLines("ellipse.bna");
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], Header("ELLIPSE", "       101"));
  EXPECT_EQ(lines[1], "      0.10000000E+02      0.22000000E+02");
  // The outline takes 100 steps of 3.6 degrees, so step 25 is a quarter turn: the end of the short
  // axis, which the 90 degree rotation points towards negative x.
  EXPECT_EQ(lines[26], "      0.90000000E+01      0.20000000E+02");  // k = 25
  EXPECT_EQ(lines[101], lines[1]);
  // Every point on the ellipse: in its own frame (x/a)^2 + (y/b)^2 = 1.
  for (std::size_t k = 1; k <= 101; ++k) {
    const auto [X, Y] = ParsePoint(lines[k]);
    // Undoes the rotation: the long axis lies along y, the short one along negative x.
    const double along = Y - 20.0, across = -(X - 10.0);
    EXPECT_NEAR(along * along / 4.0 + across * across, 1.0, 1e-6) << k;
  }
}

TEST(Layout, EllipseWithEqualAxesIsACircle) {
  ScratchFolder folder;
  tovel::Store s;
  AddEllipse(s, 1.0, 2.0, 3.0, 3.0, 30.0);
  tovel::LAYOUT(s);
  const auto lines = readLines("ellipse.bna");
  ASSERT_EQ(lines.size(), 102u);
  for (std::size_t k = 1; k <= 101; ++k) {
    const auto [X, Y] = ParsePoint(lines[k]);
    ASSERT_TRUE(std::isfinite(X) && std::isfinite(Y)) << lines[k];
    EXPECT_NEAR(std::hypot(X - 1.0, Y - 2.0), 3.0, 1e-6) << k;
  }
  EXPECT_EQ(lines[101], lines[1]);
  // The angle still sets the starting point on a circle: 30 degrees puts it near (3.598, 3.5).
  const auto [x1, y1] = ParsePoint(lines[1]);
  EXPECT_NEAR(x1, 1.0 + 3.0 * std::cos(3.141592653589793 / 6), 1e-6);
  EXPECT_NEAR(y1, 2.0 + 3.0 * std::sin(3.141592653589793 / 6), 1e-6);
}

}  // namespace
