// The lattice circle generators CHECKBOARD, RADIAL and DENSECIRCLES: where their circles lie,
// how many there are, their files, and the refusals of their lines.
#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "field_checks.h"
#include "lines_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_fields::circlePairsCloserThan;
using testing_fields::generatorRecords;
using testing_input::ReadHere;
using testing_support::readLines;
using testing_support::ScratchFolder;

// A bare position, so that centres from the store, from circle.tmp and from a formula can be
// compared with each other.
struct Point {
  double x, y;
};

// Collects the centres in the order of the store. Circles are numbered from 1 to ncircles, so an
// empty store gives an empty list.
std::vector<Point> centres(const Store& s) {
  std::vector<Point> p;
  for (int i = 1; i <= s.ncircles; ++i) p.push_back({s.CIRCLEDATA(i).xc, s.CIRCLEDATA(i).yc});
  return p;
}

// Whether two sets of points are the same up to rounding (in any order).
bool samePoints(std::vector<Point> a, std::vector<Point> b, double tolerance) {
  // Sets of different size never match, so a missing or doubled circle is noticed before any
  // positions are compared.
  if (a.size() != b.size()) return false;
  // Sorts by x in steps of the tolerance and by y within a step. Two circles of one column may
  // have x values of 13 and 13.00000000000001; a plain comparison would order them by that
  // rounding error, and the lists would then pair the wrong circles.
  const auto order = [tolerance](const Point& p, const Point& q) {
    return std::round(p.x / tolerance) != std::round(q.x / tolerance) ? p.x < q.x : p.y < q.y;
  };
  // Both lists are copies, so sorting them leaves the caller's order alone. Once sorted alike,
  // equal sets can be compared element by element.
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].x - b[i].x) > tolerance || std::abs(a[i].y - b[i].y) > tolerance) return false;
  return true;
}

TEST(Radial, RingsOfEqualCircles) {
  ScratchFolder folder;
  ReadHere one("RADIAL\n 5 -5 8 0 0.5 0 0.3 1 0\n&\n");
  ASSERT_EQ(one.status, kSuccess) << testing::PrintToString(one.log);
  ASSERT_EQ(one.store.ncircles, 3);
  // One ring in a circle of radius 8 has a half width of 4. The radius is chosen so that a circle
  // fills the share 0.3 of a square as wide as the ring: pi r * r = 0.3 * 8 * 8, which gives about
  // 2.47.
  const double r = 2.0 * 4.0 * std::sqrt(0.3 / pi);
  for (int i = 1; i <= 3; ++i) {
    const CircleRecord& c = one.store.CIRCLEDATA(i);
    EXPECT_NEAR(std::hypot(c.xc - 5, c.yc + 5), 4.0, 1e-12);  // on the ring of radius R/2
    EXPECT_DOUBLE_EQ(c.rc, r);
  }
  // Equal angles between neighbours on the ring.
  const double gap = std::hypot(one.store.CIRCLEDATA(1).xc - one.store.CIRCLEDATA(2).xc,
                                one.store.CIRCLEDATA(1).yc - one.store.CIRCLEDATA(2).yc);
  // Three circles stand 120 degrees apart, so the chord between neighbours is 2 * 4 * sin(60
  // degrees), about 6.93. That is more than two radii, so they do not touch.
  EXPECT_NEAR(gap, 2.0 * 4.0 * std::sin(pi / 3.0), 1e-12);
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(r, 24, 15, 3)));
  EXPECT_THAT(one.log, ElementsAre(" number of circles is              3", HasSubstr("the fill is"),
                                   HasSubstr("average radius"), HasSubstr("average  of log k"),
                                   HasSubstr("varaince of log k")));

  ReadHere five("RADIAL\n 0 0 10 0 0.5 0 0.3 5 0\n&\n");
  // Ring k holds (2k - 1) * pi circles, rounded down: 3.14, 9.42, 15.7, 21.99 and 28.27 give 3, 9,
  // 15, 21 and 28, together 76.
  ASSERT_EQ(five.store.ncircles, 3 + 9 + 15 + 21 + 28);
  // Rings of width 2 have their middles at 1, 3, 5, 7 and 9. Circle 4 is the first of the second
  // ring and circle 76 the last of the fifth, which also shows that the rings are stored from the
  // inside out.
  EXPECT_NEAR(std::hypot(five.store.CIRCLEDATA(4).xc, five.store.CIRCLEDATA(4).yc), 3.0, 1e-12);
  EXPECT_NEAR(std::hypot(five.store.CIRCLEDATA(76).xc, five.store.CIRCLEDATA(76).yc), 9.0, 1e-12);
  EXPECT_EQ(circlePairsCloserThan(five.store, 1, 76, 0.0), 0);
}

// With jitter each circle lies at a random place within its ring, clear of the others.
TEST(Radial, JitteredRings) {
  ScratchFolder folder;
  ReadHere r("RADIAL\n 0 0 12 0 0.5 0 0.25 4 1\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const Store& s = r.store;
  ASSERT_EQ(s.ncircles, 3 + 9 + 15 + 21);
  // Four rings in a radius of 12 are 3 wide, so the half width is 1.5 and the circle radius about
  // 0.85.
  const double w = 1.5, radius = 2.0 * w * std::sqrt(0.25 / pi);
  int first = 1;
  for (int k = 1; k <= 4; ++k) {
    // The conversion cuts off the fraction, as the generator must: the fourth ring has 21 circles,
    // not 22. A different rounding would shift every later circle into the wrong ring.
    const int count = static_cast<int>((2 * k - 1) * pi);
    for (int i = first; i < first + count; ++i) {
      const double d = std::hypot(s.CIRCLEDATA(i).xc, s.CIRCLEDATA(i).yc);
      // A centre may leave the middle of its ring by at most 0.99 of the space beside the circle,
      // here about 0.65. The circle then cannot reach into the next ring; 1e-12 allows for
      // rounding.
      EXPECT_LE(std::abs(d - (2 * k - 1) * w), (w - radius) * 0.99 + 1e-12) << i;
    }
    first += count;
  }
  EXPECT_EQ(circlePairsCloserThan(s, 1, s.ncircles, eps_cir), 0);
  const std::vector<Point> again = centres(ReadHere("RADIAL\n 0 0 12 0 0.5 0 0.25 4 1\n&\n").store);
  EXPECT_TRUE(samePoints(centres(s), again, 0.0));

  // Circles too large for the ring's circumference cannot all be placed.
  ReadHere crowded("RADIAL\n 0 0 12 0 0.5 0 0.78 4 1\n&\n");
  // With 0.78 the circles have a radius of about 1.49. Three of them on the inner ring need
  // centres 2.99 apart, but the ring of radius 1.5 offers only 2.60, so the search for places has
  // to give up.
  EXPECT_EQ(crowded.status, kInconsistentInput);
  EXPECT_EQ(crowded.log.front(), "  to many trials           2");
}

TEST(Radial, Refusals) {
  struct Case {
    const char* data;
    const char* message;
  };
  // The last row fails because a share of 0.8 gives a radius of 1.009 half widths, so a circle
  // would be wider than its ring. The 0.78 of the crowded case passes this check and fails later,
  // during placement.
  const Case cases[] = {
      {" 0 0 0 0 1 0 0.3 2 0", "  domain size <=0, line            2"},
      {" 0 0 5 0 -1 0 0.3 2 0", "  negative con. std.  deviation, line            2"},
      {" 0 0 5 0 1 0 0 2 0", "  nonpositive n, line            2"},
      {" 0 0 5 0 1 0 0.3 0 0", "  need >0 rings, line            2"},
      {" 0 0 5 0 1 0 0.8 2 0", "  n too large            2"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(std::string("RADIAL\n") + c.data + "\n&\n");
    EXPECT_EQ(r.status, kInconsistentInput) << c.data;
    // The first record is the message itself: these refusals have no banner in front of it.
    EXPECT_EQ(r.log.front(), c.message) << c.data;
  }
}

TEST(Checkboard, SquareLatticeInsideTheInscribedEllipse) {
  ScratchFolder folder;
  ReadHere r("CHECKBOARD\n 0 22 0 22 1 0.5 0 0.3 100 0\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  // 11 by 11 positions of spacing 2; those inside the circle of radius 11 about (11, 11).
  std::vector<Point> expected;
  for (int i = 1; i <= 11; ++i)
    for (int k = 1; k <= 11; ++k) {
      // The offsets from the box centre run from -10 to 10 in steps of 2, since i = 1 gives 1 - 11
      // and i = 6 gives 0.
      const double dx = (i - 0.5) * 2 - 11, dy = (k - 0.5) * 2 - 11;
      // Of the 121 positions 97 remain. A corner has 100 + 100 = 200, more than 121, and is left
      // out.
      if (dx * dx + dy * dy <= 121) expected.push_back({11 + dx, 11 + dy});
    }
  EXPECT_TRUE(samePoints(centres(r.store), expected, 1e-12));
  const double radius = 2.0 * std::sqrt(0.3 / pi);
  EXPECT_DOUBLE_EQ(r.store.CIRCLEDATA(1).rc, radius);
  // The radius is about 0.62 and the spacing 2, so neighbours are clear of each other by about
  // 0.76.
  EXPECT_EQ(circlePairsCloserThan(r.store, 1, r.store.ncircles, 0.0), 0);
  EXPECT_EQ(r.log.front(), " number of circles is   " + fio::I(static_cast<int>(expected.size()), 12));
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(radius, 24, 15, 3)));
  EXPECT_EQ(generatorRecords("circle.tmp").size(), expected.size());
}

// A quarter turn of the lattice turns every centre about the box centre, in the store and in
// circle.tmp alike.
TEST(Checkboard, RotationTurnsTheLatticeAboutTheBoxCentre) {
  ScratchFolder folder;
  // The box is not square and its centre is (15, 10), so a turn about the origin, or one that
  // swaps the sides of the box, would give different points.
  const std::vector<Point> straight = centres(ReadHere("CHECKBOARD\n 0 30 0 20 1 0.5 0 0.3 60 0\n&\n").store);
  ReadHere turned("CHECKBOARD\n 0 30 0 20 1 0.5 0 0.3 60 90\n&\n");
  ASSERT_EQ(turned.status, kSuccess);
  std::vector<Point> expected;
  // A quarter turn takes the offset (dx, dy) from the centre to (-dy, dx). A centre at (17, 10)
  // has the offset (2, 0) and moves to (15, 12).
  for (const Point& p : straight) expected.push_back({15 - (p.y - 10), 10 + (p.x - 15)});
  EXPECT_TRUE(samePoints(centres(turned.store), expected, 1e-9));
  std::vector<Point> file;
  for (const auto& v : generatorRecords("circle.tmp")) file.push_back({v[0], v[1]});
  // The tolerance is wider than for the store, because these values went through text.
  EXPECT_TRUE(samePoints(file, expected, 1e-8));
}

TEST(Checkboard, Refusals) {
  struct Case {
    const char* data;
    const char* message;
  };
  // The order of the corners is checked separately from a box without extent, so each has its own
  // message. A share of 0.78 is already too large here, although RADIAL accepts it on its line.
  const Case cases[] = {
      {" 10 0 0 10 0 1 0 0.3 10 0", "  xmax < xmin, line            2"},
      {" 0 10 10 0 0 1 0 0.3 10 0", "  ymax < ymin, line            2"},
      {" 0 10 5 5 0 1 0 0.3 10 0", "  box has no height, line            2"},
      {" 3 3 0 10 0 1 0 0.3 10 0", "  box has no width, line            2"},
      {" 0 10 0 10 0 -1 0 0.3 10 0", "  negative conductivity std  deviation, line            2"},
      {" 0 10 0 10 0 1 0 0 10 0", "  nonpositive n, line            2"},
      {" 0 10 0 10 0 1 0 0.3 0 0", "  need >0 circles, line            2"},
      {" 0 10 0 10 0 1 0 0.78 10 0", "  n too large            2"},
      // A box so long that the lattice gets no row.
      {" 0 100 0 1 0 1 0 0.3 1 0", "  n too small for the box, line            2"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(std::string("CHECKBOARD\n") + c.data + "\n&\n");
    EXPECT_EQ(r.status, kInconsistentInput) << c.data;
    EXPECT_EQ(r.log.front(), c.message) << c.data;
  }
}

TEST(DenseCircles, HexagonalPackingOfOneLevel) {
  ScratchFolder folder;
  ReadHere r("DENSECIRCLES\n 0 10 0 6 0 0.5 0 1 0.5 1 0\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  // Columns are 2 apart and rows sqrt(3), so each circle has an area of 2 * sqrt(3) to itself. A
  // fill of 0.5 makes the circle's area sqrt(3), hence a radius of about 0.74.
  const double radius = std::sqrt(std::sqrt(3.0) / pi);
  // A width of 10 takes 10 / 2 + 1 = 6 columns. The height gives 3.46 + 2, cut to 5 rows, so 30
  // circles are expected.
  const int columns = 6, rows = static_cast<int>(6.0 / std::sqrt(3.0) + 2.0);  // 6 and 5
  ASSERT_EQ(r.store.ncircles, columns * rows);
  EXPECT_DOUBLE_EQ(r.store.CIRCLEDATA(1).rc, radius);
  EXPECT_EQ(r.store.CIRCLEDATA(1).xc, 0.0);
  // Circle 7 opens the second row, as the six circles of the first are stored before it.
  EXPECT_EQ(r.store.CIRCLEDATA(7).xc, 1.0);  // even rows shifted by rho
  EXPECT_DOUBLE_EQ(r.store.CIRCLEDATA(7).yc, std::sqrt(3.0));
  EXPECT_EQ(circlePairsCloserThan(r.store, 1, r.store.ncircles, 0.0), 0);
  ASSERT_EQ(r.log.size(), 4u);
  EXPECT_EQ(r.log[0].substr(0, 15), " the alpha is  ");
  // The record called alpha holds the radius for a spacing parameter of 1, about 0.74, not the 0.5
  // of the input line; that one appears as the fill. Both are read back as numbers, so the test
  // does not depend on their last digits.
  EXPECT_NEAR(std::stod(r.log[0].substr(15)), std::sqrt(std::sqrt(3.0) / pi), 1e-14);
  EXPECT_EQ(r.log[1].substr(0, 14), " the fill is  ");
  EXPECT_NEAR(std::stod(r.log[1].substr(14)), 0.5, 1e-14);
  EXPECT_THAT(r.log[3], HasSubstr("variance of log k"));
  // The count goes to the console stream and not to the log, which holds exactly four records.
  EXPECT_THAT(r.console.str(), HasSubstr(" Ncircles          30\n"));
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(radius, 24, 15, 3)));
}

// The second level puts small circles in the gaps; nothing overlaps even near the densest
// packing, and the inscribed ellipse keeps every centre inside.
TEST(DenseCircles, SecondLevelInTheGaps) {
  ScratchFolder folder;
  ReadHere r("DENSECIRCLES\n 0 20 0 10 0 0.5 0 1 0.95 2 1\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const Store& s = r.store;
  int small = 0;
  for (int i = 1; i <= s.ncircles; ++i) {
    const CircleRecord& c = s.CIRCLEDATA(i);
    EXPECT_LE(std::pow((c.xc - 10) / 10, 2) + std::pow((c.yc - 5) / 5, 2), 1.0) << i;
    // The limit of 0.5 separates the levels. The gap between three touching circles of radius 1
    // takes a circle of radius 2 / sqrt(3) - 1, about 0.155.
    if (c.rc < 0.5) ++small;
  }
  // A hexagonal packing has two gaps for each large circle, so about two thirds of the circles are
  // small; circles lost at the edge of the ellipse do not bring that below half.
  EXPECT_GT(small, s.ncircles / 2);
  EXPECT_EQ(circlePairsCloserThan(s, 1, s.ncircles, 0.0), 0);
  EXPECT_EQ(generatorRecords("circle.tmp").size(), static_cast<std::size_t>(s.ncircles));
}

TEST(DenseCircles, Refusals) {
  struct Case {
    const char* data;
    const char* message;
  };
  // The upper limit of the fill depends on the levels. One level can reach pi / (2 * sqrt(3)),
  // about 0.907, so 0.91 is refused; with small circles in the gaps about 0.950 is possible, so
  // 0.95 passes above and 0.96 does not. The messages are compared to the letter, including the
  // blank that some lack after the comma.
  const Case cases[] = {
      {" 10 0 0 10 0 1 0 1 0.5 1 0", "  xmax < xmin, line            2"},
      {" 0 10 10 0 0 1 0 1 0.5 1 0", "  ymax < ymin, line            2"},
      {" 4 4 0 10 0 1 0 1 0.5 1 1", "  box has no width, line            2"},
      {" 0 10 0 10 0 -1 0 1 0.5 1 0", "  negative cond. std.  deviation, line            2"},
      {" 0 10 0 10 0 1 0 0 0.5 1 0", "  nonpositive radius, line            2"},
      {" 0 10 0 10 0 1 0 1 0.5 3 0", "  1-2 levels allowed,line            2"},
      {" 0 10 0 10 0 1 0 1 0.91 1 0", "  alpha out of range, line           2"},
      {" 0 10 0 10 0 1 0 1 0 1 0", "  alpha out of range, line           2"},
      {" 0 10 0 10 0 1 0 1 0.96 2 0", "  alpha out of range,line           2"},
      // A box smaller than the lattice spacing: no position inside its ellipse.
      {" 0 0.1 0 0.1 0 1 0 1 0.5 1 1", "  no circle fits the lattice, line            2"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(std::string("DENSECIRCLES\n") + c.data + "\n&\n");
    EXPECT_EQ(r.status, kInconsistentInput) << c.data;
    EXPECT_EQ(r.log.front(), c.message) << c.data;
  }
  // Without the inscribed ellipse a box of no width is one column.
  ScratchFolder folder;
  ReadHere column("DENSECIRCLES\n 4 4 0 10 0 1 0 1 0.5 1 0\n&\n");
  EXPECT_EQ(column.status, kSuccess);
  // A width of 0 gives 0 / 2 + 1 = 1 column, and 10 / sqrt(3) + 2 = 7.77 is cut to 7 rows.
  EXPECT_EQ(column.store.ncircles, 7);
}

// Every lattice generator with DISABLED checks its line and adds nothing; RADIAL and
// DENSECIRCLES still write size.tmp, CHECKBOARD does not.
TEST(Lattice, DisabledLines) {
  struct Case {
    const char* text;
    bool size;
  };
  const Case cases[] = {
      {"RADIAL DISABLED\n 0 0 5 0 1 0 0.3 2 0\n&\n", true},
      {"DENSECIRCLES DISABLED\n 0 10 0 10 0 1 0 1 0.5 1 0\n&\n", true},
      {"CHECKBOARD DISABLED\n 0 10 0 10 0 1 0 0.3 10 0\n&\n", false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(c.text);
    EXPECT_EQ(r.status, kSuccess) << c.text;
    EXPECT_EQ(r.store.ncircles, 0) << c.text;
    // Checked in a scratch folder made anew for each row, so a size.tmp written by one generator
    // cannot count for the next.
    EXPECT_EQ(std::filesystem::exists("size.tmp"), c.size) << c.text;
    EXPECT_FALSE(std::filesystem::exists("circle.tmp")) << c.text;
  }
  ScratchFolder folder;
  // A disabled block is still checked in full: the share 0.8 is refused as before, and the block
  // on the next line fails because its end mark is missing.
  EXPECT_EQ(ReadHere("RADIAL DISABLED\n 0 0 5 0 1 0 0.8 2 0\n&\n").status, kInconsistentInput);
  EXPECT_EQ(ReadHere("DENSECIRCLES DISABLED\n 0 10 0 10 0 1 0 1 0.5 1 0\n").status, kParseError);
}

// The lattice generators share the circle file and its REUSE flag with BOXOFCIRCLES.
TEST(Lattice, ReuseReadsTheCirclesOfAnyCircleGenerator) {
  ScratchFolder folder;
  // This run writes the circle.tmp that the next one reads, so both need the same scratch folder
  // and this order.
  ReadHere generated("CHECKBOARD\n 0 22 0 22 1 0.5 0 0.3 100 0\n&\n");
  ASSERT_EQ(generated.status, kSuccess);
  // REUSE stands on the first block only, yet the RADIAL block after it adds no circles of its own
  // either: the comparison below would fail on the number of circles if it did.
  ReadHere reused("DENSECIRCLES REUSE\n 0 10 0 10 0 1 0 1 0.5 1 0\n&\nRADIAL\n 0 0 5 0 1 0 0.3 2 0\n&\n");
  ASSERT_EQ(reused.status, kSuccess) << testing::PrintToString(reused.log);
  EXPECT_TRUE(samePoints(centres(reused.store), centres(generated.store), 1e-8));
}

}  // namespace
}  // namespace tovel
