// Contour tracing against fields whose contours are known: planes, the heads of a lone well,
// single peaks and pits, blank areas, and random fields in which every crossing of the level
// must be traced exactly once.
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "base/status.h"
#include "contourlines.h"
#include "output/contour.h"

namespace {

using namespace tovel;
using contourlines::Grid;
using contourlines::Line;
using contourlines::Trace;

TEST(ContourBits, TestAndSetWorkOnNonNegative31BitWords) {
  std::int32_t word = 0;
  for (int bit = 0; bit <= 30; ++bit) {
    EXPECT_FALSE(LBTEST(word, bit));
    EXPECT_FALSE(LBSET(word, bit));
    EXPECT_TRUE(LBTEST(word, bit));
    EXPECT_TRUE(LBSET(word, bit)) << "a set bit is reported and not added again";
    EXPECT_GE(word, 0);
  }
  EXPECT_EQ(word, 0x7fffffff);
  std::int32_t one = 1 << 7;
  EXPECT_FALSE(LBTEST(one, 6));
  EXPECT_TRUE(LBTEST(one, 7));
  EXPECT_FALSE(LBTEST(one, 8));
}

// The higher values lie on the right of a line: checked half-way along each of its pieces.
void ExpectHigherOnTheRight(const Line& line, const std::function<double(double, double)>& f, double step) {
  for (std::size_t k = 1; k < line.points.size(); ++k) {
    const complex a = line.points[k - 1], b = line.points[k];
    if (std::abs(b - a) < 1e-9 * step) continue;
    const complex right = (b - a) / std::abs(b - a) * complex(0.0, -1.0) * (1e-3 * step);
    const complex m = 0.5 * (a + b);
    EXPECT_GT(f((m + right).real(), (m + right).imag()), f((m - right).real(), (m - right).imag()));
  }
}

TEST(Contour, LinesOfAPlaneLieExactlyOnItsLevel) {
  struct Plane {
    double a, b, c;
  };
  for (const Plane p : {Plane{1.0, 0.0, 0.0}, Plane{0.0, 1.0, 0.0}, Plane{-1.0, 0.0, 2.0}, Plane{1.0, 2.0, -3.0},
                        Plane{-0.5, 0.75, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "z = " << p.a << " x + " << p.b << " y + " << p.c);
    const auto f = [p](double x, double y) { return p.a * x + p.b * y + p.c; };
    const ContourGrid g = Grid(13, 9, -3.0, 2.0, 1.5, 0.75, f);
    double lo = 1e300, hi = -1e300;
    for (const double v : g.z) lo = std::min(lo, v), hi = std::max(hi, v);
    for (int k = 1; k <= 6; ++k) {
      const double level = lo + (hi - lo) * (k - 0.37) / 6.0;
      const auto traced = Trace(g, level);
      ASSERT_EQ(traced.status, kSuccess);
      ASSERT_EQ(traced.lines.size(), 1u) << "level " << level;
      const Line& line = traced.lines[0];
      EXPECT_EQ(line.number, 1);
      EXPECT_FALSE(line.closed());
      for (const complex q : line.points) EXPECT_NEAR(f(q.real(), q.imag()), level, 1e-12) << q;
      ExpectHigherOnTheRight(line, f, 0.75);
    }
  }
}

TEST(Contour, ContoursOfALoneWellAreCirclesThatConvergeAsTheGridIsRefined) {
  // Thiem: the head rises with ln r away from the well; nodes within the well's radius are
  // blank, as the grid leaves them.
  const complex well(0.31, 0.17);
  const double rw = 0.6;
  const auto head = [well](double x, double y) { return 10.0 + 0.8 * std::log(std::abs(complex(x, y) - well) / 50.0); };
  const auto inWell = [well, rw](double x, double y) { return std::abs(complex(x, y) - well) < rw; };
  std::map<double, std::vector<double>> deviation;  // by radius, for each grid
  for (const int n : {20, 40, 80, 160}) {
    const double d = 20.0 / n;
    const ContourGrid g = Grid(n + 1, n + 1, -10.0, -10.0, d, d, head, inWell);
    for (const double radius : {2.0, 4.5, 7.0}) {
      const double level = head(well.real() + radius, well.imag());
      const auto traced = Trace(g, level);
      ASSERT_EQ(traced.lines.size(), 1u) << "n " << n << " radius " << radius;
      const Line& line = traced.lines[0];
      EXPECT_TRUE(line.closed());
      EXPECT_EQ(contourlines::Winding(line, well), 1) << "higher heads outside: the line runs counter-clockwise";
      double worst = 0.0;
      for (const complex q : line.points) worst = std::max(worst, std::abs(std::abs(q - well) - radius));
      deviation[radius].push_back(worst);
    }
  }
  for (const auto& [radius, errors] : deviation) {
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    for (std::size_t k = 1; k < errors.size(); ++k) EXPECT_LT(errors[k], errors[k - 1] / 3.0) << "refinement " << k;
    EXPECT_LT(errors.back(), 1e-3 * radius);
  }
}

TEST(Contour, SinglePeakGivesOneClosedLine) {
  const ContourGrid g = Grid(3, 3, 0.0, 0.0, 1.0, 1.0, [](double x, double y) { return x == 1.0 && y == 1.0 ? 1.0 : 0.0; });
  const auto traced = Trace(g, 0.5);
  ASSERT_EQ(traced.lines.size(), 1u);
  const Line& line = traced.lines[0];
  EXPECT_TRUE(line.closed());
  EXPECT_EQ(line.points.front(), complex(0.5, 1.0)) << "found on the interior row, west of the peak";
  EXPECT_EQ(contourlines::Winding(line, {1.0, 1.0}), -1);
  for (const complex q : line.points) EXPECT_LT(std::abs(q - complex(1.0, 1.0)), 1.0);
}

TEST(Contour, LowNodeInTheNextToLastColumnIsRingedFromItsEasternSegment) {
  const ContourGrid g = Grid(5, 4, 0.0, 0.0, 1.0, 1.0, [](double x, double y) { return x == 3.0 && y == 1.0 ? 0.0 : 1.0; });
  const auto traced = Trace(g, 0.5);
  ASSERT_EQ(traced.lines.size(), 1u);
  const Line& line = traced.lines[0];
  EXPECT_TRUE(line.closed());
  EXPECT_EQ(line.points.front(), complex(3.5, 1.0));
  EXPECT_EQ(contourlines::Winding(line, {3.0, 1.0}), 1) << "a pit is ringed counter-clockwise";
}

TEST(Contour, LineFromTheWestSideToTheNorthSideIsWrittenOnceFromItsWestEnd) {
  const auto f = [](double x, double y) { return x - y; };
  const ContourGrid g = Grid(5, 5, 0.0, 0.0, 1.0, 1.0, f);
  const auto traced = Trace(g, -2.5, 41);
  ASSERT_EQ(traced.lines.size(), 1u);
  EXPECT_EQ(traced.lines[0].number, 42);
  EXPECT_EQ(traced.lineNumber, 42);
  EXPECT_EQ(traced.lines[0].points.front(), complex(0.0, 2.5));
  EXPECT_EQ(traced.lines[0].points.back(), complex(1.5, 4.0));
}

TEST(Contour, NodesEqualToTheLevelCountAsBelowIt) {
  const ContourGrid g = Grid(4, 3, 0.0, 0.0, 1.0, 1.0, [](double x, double) { return x; });
  // The minimum: every crossing lies on the minimum nodes.
  auto traced = Trace(g, 0.0);
  ASSERT_EQ(traced.lines.size(), 1u);
  for (const complex q : traced.lines[0].points) EXPECT_EQ(q.real(), 0.0);
  // The maximum: no node lies above it.
  EXPECT_TRUE(Trace(g, 3.0).lines.empty());
  // A level on an interior column: the line runs through its nodes.
  traced = Trace(g, 2.0);
  ASSERT_EQ(traced.lines.size(), 1u);
  for (const complex q : traced.lines[0].points) EXPECT_DOUBLE_EQ(q.real(), 2.0);
}

TEST(Contour, LinesStopAtBlankCellsInsteadOfRingingThem) {
  // z = x with a blank disc: contours are the lines x = level, cut where they meet cells with
  // a blank corner. Taken as a very high value, the blanks would draw a ring round the disc
  // at every level and bend the lines through it.
  const complex centre(10.3, 9.8);
  const auto f = [](double x, double) { return x; };
  const auto blank = [centre](double x, double y) { return std::abs(complex(x, y) - centre) < 3.2; };
  const ContourGrid g = Grid(21, 21, 0.0, 0.0, 1.0, 1.0, f, blank);
  for (const double level : {2.5, 7.5, 10.5, 12.5, 18.5}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const auto traced = Trace(g, level);
    const bool throughTheDisc = std::abs(level - centre.real()) < 3.0;
    EXPECT_EQ(traced.lines.size(), throughTheDisc ? 2u : 1u);
    for (const Line& line : traced.lines) {
      EXPECT_FALSE(line.closed());
      for (const complex q : line.points) {
        EXPECT_NEAR(q.real(), level, 1e-12);
        // Every point lies in or on a cell whose corners all have values (the unit grid's
        // cell of lower-left corner (i, j)).
        const double i = std::floor(q.real());
        const bool onRow = q.imag() == std::floor(q.imag());
        bool open = false;
        for (const double j : onRow ? std::vector<double>{q.imag() - 1.0, q.imag()} : std::vector<double>{std::floor(q.imag())}) {
          if (j < 0.0 || j > 19.0) continue;
          bool all = true;
          for (const complex c : {complex(i, j), complex(i + 1, j), complex(i, j + 1), complex(i + 1, j + 1)})
            all = all && !blank(c.real(), c.imag());
          open = open || all;
        }
        EXPECT_TRUE(open) << q;
      }
    }
  }
}

// Every crossing of the level on a grid segment that borders a cell without blank corners
// lies on exactly one traced line, once; open lines start and end on segments beside the
// grid's edge or a blank cell; the higher node of every crossing lies on the line's right.
TEST(Contour, RandomFieldsTraceEveryCrossingExactlyOnce) {
  std::mt19937_64 rng(20240607);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 12; ++trial) {
    const int NX = 8 + trial * 3, NY = 6 + trial * 2;
    const double blankShare = trial % 3 == 0 ? 0.0 : 0.12;
    ContourGrid g = Grid(NX, NY, -2.0, 3.0, 0.5, 0.25, [&](double, double) { return u(rng); });
    for (double& v : g.z)
      if (u(rng) < blankShare) v = blank;
    const auto cellOpen = [&](int i, int j) {  // cell with lower-left corner (i, j)
      return i >= 1 && j >= 1 && i < NX && j < NY && !g.blank(i, j) && !g.blank(i + 1, j) && !g.blank(i, j + 1) &&
             !g.blank(i + 1, j + 1);
    };
    for (const double level : {0.3, 0.5, 0.7}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " level " << level);
      // The segments a line must cross: key (i, j, vertical), with both of its cells.
      struct Segment {
        bool open[2];
        int hits = 0;
        complex high;
      };
      std::map<std::tuple<int, int, int>, Segment> expected;
      for (int j = 1; j <= NY; ++j) {
        for (int i = 1; i <= NX; ++i) {
          for (const int vertical : {0, 1}) {
            const int i2 = vertical ? i : i + 1, j2 = vertical ? j + 1 : j;
            if (i2 > NX || j2 > NY || g.blank(i, j) || g.blank(i2, j2)) continue;
            const double a = g.at(i, j), b = g.at(i2, j2);
            if ((a > level) == (b > level)) continue;
            Segment s{};
            s.open[0] = vertical ? cellOpen(i - 1, j) : cellOpen(i, j - 1);
            s.open[1] = cellOpen(i, j);
            s.high = a > level ? complex(g.x(i), g.y(j)) : complex(g.x(i2), g.y(j2));
            if (s.open[0] || s.open[1]) expected[{i, j, vertical}] = s;
          }
        }
      }
      const auto traced = Trace(g, level);
      ASSERT_EQ(traced.status, kSuccess);
      // The segment a point lies on; null for a point inside a cell (on a half-diagonal).
      const auto segmentOf = [&](complex q) -> Segment* {
        const double fi = (q.real() - g.xmin) / g.dx + 1.0, fj = (q.imag() - g.ymin) / g.dy + 1.0;
        const bool onColumn = std::abs(fi - std::round(fi)) < 1e-9, onRow = std::abs(fj - std::round(fj)) < 1e-9;
        if (onColumn == onRow) return nullptr;
        const int i = onColumn ? static_cast<int>(std::lround(fi)) : static_cast<int>(std::floor(fi));
        const int j = onRow ? static_cast<int>(std::lround(fj)) : static_cast<int>(std::floor(fj));
        const auto it = expected.find({i, j, onColumn ? 1 : 0});
        if (it == expected.end()) {
          ADD_FAILURE() << "a point on a segment that the level does not cross: " << q;
          return nullptr;
        }
        return &it->second;
      };
      for (const Line& line : traced.lines) {
        ASSERT_GE(line.points.size(), 2u);
        const std::size_t n = line.points.size() - (line.closed() ? 1 : 0);
        for (std::size_t k = 0; k < n; ++k) {
          const complex q = line.points[k];
          Segment* s = segmentOf(q);
          if (!s) {
            ASSERT_NE(k, 0u) << "lines start on a grid segment";
            continue;
          }
          ++s->hits;
          const complex along = k + 1 < line.points.size() ? line.points[k + 1] - q : q - line.points[k - 1];
          EXPECT_LT((std::conj(along) * (s->high - q)).imag(), 0.0) << "higher node on the right at " << q;
          if (!line.closed() && (k == 0 || k + 1 == line.points.size())) {
            EXPECT_FALSE(s->open[0] && s->open[1]) << "an open line ends beside the edge of the contoured area";
          }
        }
      }
      for (const auto& [key, s] : expected)
        EXPECT_EQ(s.hits, 1) << "segment " << std::get<0>(key) << "," << std::get<1>(key) << "," << std::get<2>(key);
    }
  }
}

TEST(Contour, LineBeyondThePointBufferFailsWithoutBeingWritten) {
  const ContourGrid g = Grid(3, 3, 0.0, 0.0, 1.0, 1.0, [](double x, double y) { return x == 1.0 && y == 1.0 ? 1.0 : 0.0; });
  const std::size_t points = Trace(g, 0.5).lines.at(0).points.size();
  const auto fits = Trace(g, 0.5, 7, points);
  EXPECT_EQ(fits.status, kSuccess);
  EXPECT_EQ(fits.lines.size(), 1u);
  const auto overflows = Trace(g, 0.5, 7, points - 1);
  EXPECT_EQ(overflows.status, kContourTooLong);
  EXPECT_TRUE(overflows.lines.empty());
  EXPECT_EQ(overflows.lineNumber, 7);
}

TEST(Contour, WorkGridTurnsTheRowsOfTheGridBlockSouthFirst) {
  GridData block;
  block.nx = 2;
  block.ny = 1;
  block.xmin = 10.0;
  block.xmax = 14.0;
  block.ymin = -1.0;
  block.ymax = 2.0;
  // Row 1 of the block is the northern row.
  const std::vector<double> values{1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  const ContourGrid g = MakeContourGrid(block, values);
  EXPECT_EQ(g.NX, 3);
  EXPECT_EQ(g.NY, 2);
  EXPECT_EQ(g.at(1, 1), 4.0);
  EXPECT_EQ(g.at(3, 2), 3.0);
  EXPECT_EQ(g.x(3), 14.0);
  EXPECT_EQ(g.y(2), 2.0);
  EXPECT_EQ(g.dx, 2.0);
  EXPECT_EQ(g.dy, 3.0);
}

}  // namespace

namespace {

// Every line of the levels traced together, with the status, the last line number and the
// number of levels done.
struct Swept {
  contourlines::Traced traced;
  std::size_t done = 0;
};

Swept Sweep(const ContourGrid& g, const std::vector<double>& levels, int firstNumber = 0,
            std::size_t maxPoints = kMaxContourPoints) {
  Swept s;
  s.traced.lineNumber = firstNumber;
  ContourMarks marks;
  s.done = CONTOURS(g, levels, marks, s.traced.status, s.traced.lineNumber,
                    [&s](int number, double lvl, const std::vector<complex>& points) {
                      s.traced.lines.push_back({number, lvl, points});
                    },
                    maxPoints);
  return s;
}

}  // namespace

TEST(Contours, ManyLevelsTogetherGiveTheLinesOfEachLevelInTurn) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 6; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const int NX = 9 + trial * 4, NY = 7 + trial * 3;
    // Values on a coarse ladder, so that levels fall exactly on node values too.
    ContourGrid g = Grid(NX, NY, 1.0, -4.0, 0.75, 0.5, [&](double, double) { return std::floor(u(rng) * 20.0) / 20.0; });
    if (trial % 2 == 1)
      for (double& v : g.z)
        if (u(rng) < 0.1) v = blank;
    // Unsorted, repeated, on node values, and outside the range of the grid.
    const std::vector<double> levels{0.5, 0.15, 0.85, 0.5, -1.0, 0.0, 0.95, 0.33, 2.0, 0.15, 0.6};
    contourlines::Traced oneByOne;
    for (const double level : levels) {
      const auto t = Trace(g, level, oneByOne.lineNumber);
      ASSERT_EQ(t.status, kSuccess);
      oneByOne.lines.insert(oneByOne.lines.end(), t.lines.begin(), t.lines.end());
      oneByOne.lineNumber = t.lineNumber;
    }
    const Swept together = Sweep(g, levels);
    EXPECT_EQ(together.traced.status, kSuccess);
    EXPECT_EQ(together.done, levels.size());
    EXPECT_EQ(together.traced.lineNumber, oneByOne.lineNumber);
    ASSERT_EQ(together.traced.lines.size(), oneByOne.lines.size());
    for (std::size_t k = 0; k < oneByOne.lines.size(); ++k) {
      EXPECT_EQ(together.traced.lines[k].number, oneByOne.lines[k].number);
      EXPECT_EQ(together.traced.lines[k].level, oneByOne.lines[k].level);
      EXPECT_EQ(together.traced.lines[k].points, oneByOne.lines[k].points) << "line " << k;
    }
  }
}

TEST(Contours, LineBeyondThePointBufferStopsAtItsLevelAfterTheEarlierLevels) {
  // A peak of 1 and, east of it, a ridge of three nodes of 0.2 whose ring at 0.1 is the longer.
  const ContourGrid g = Grid(8, 5, 0.0, 0.0, 1.0, 1.0, [](double x, double y) {
    if (x == 1.0 && y == 2.0) return 1.0;
    return x >= 4.0 && x <= 6.0 && y == 2.0 ? 0.2 : 0.0;
  });
  const std::size_t peak = Trace(g, 0.5).lines.at(0).points.size();
  const auto low = Trace(g, 0.1);
  ASSERT_EQ(low.lines.size(), 2u);
  const std::size_t fits = low.lines[0].points.size();
  ASSERT_LE(peak, fits);
  ASSERT_GT(low.lines[1].points.size(), fits);
  const Swept s = Sweep(g, {0.5, 0.1, 0.5}, 3, fits);
  EXPECT_EQ(s.traced.status, kContourTooLong);
  EXPECT_EQ(s.done, 1u) << "the level 0.1 failed";
  ASSERT_EQ(s.traced.lines.size(), 2u) << "the ring of the ridge is not written, nor the last level";
  EXPECT_EQ(s.traced.lines[0].level, 0.5);
  EXPECT_EQ(s.traced.lines[1].level, 0.1);
  EXPECT_EQ(s.traced.lineNumber, 5);
  EXPECT_TRUE(Sweep(g, {}).traced.lines.empty());
}
