// The crossing search of the model check and its recorder: which pairs cross, where, in which
// order they are recorded, and that the indexed search gives the records of the plain loops.
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "checkfixture.h"

namespace korvane::checktests {
namespace {

constexpr Colour kRed = RGB(125, 0, 0);

class Intersections : public CheckTest {
 protected:
  // Runs the check with every question answered No and returns the records.
  const std::vector<IntersectionRecord>& Search() {
    for (int i = 0; i < 20; ++i) t.dialogs.QueueAnswer(platform::Answer::No);
    Check();
    return lists.Intersections;
  }
};

TEST_F(Intersections, TouchingAndOverlappingSegmentsDoNotCross) {
  AddRiver({{0, 0}, {10, 0}});
  AddRiver({{10, 0}, {20, 10}});          // meets the first at its end node
  AddRiver({{5, 0}, {5, -10}});           // ends on the first one's segment
  AddNoFlow({{2, 0}, {8, 0}});            // collinear and overlapping
  AddLake({{30, 0}, {40, 0}, {40, 10}, {30, 10}});
  AddRiver({{35, 20}, {35, 10}});         // ends on a lake edge
  EXPECT_TRUE(Search().empty());
  EXPECT_TRUE(CirclesOf(kRed).empty());
}

TEST_F(Intersections, ACrossingIsRecordedAtThePointRoundedToTheCoordinateFormat) {
  AddRiver({{1.23456, 0}, {1.23456, 10}});
  AddNoFlow({{0, 7}, {5, 7}});
  const auto& records = Search();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (IntersectionRecord{River, NoFlow, 0, 0, 0, 0, 1.2346, 7.0}));
  EXPECT_EQ(CirclesOf(kRed), (std::vector<std::tuple<double, double, double>>{{1.2346, 7.0, 1.0}}));
}

TEST_F(Intersections, ARiverCrossingItselfGivesOneRecord) {
  AddRiver({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  const auto& records = Search();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (IntersectionRecord{River, River, 0, 0, 0, 2, 5, 5}));
  EXPECT_EQ(lists.CurvedIntersectionCount, 0);
}

TEST_F(Intersections, ASegmentThroughACircleIsRecordedOnceAtTheFartherCrossing) {
  AddLake({{0, 40}, {100, 40}, {100, 90}, {0, 90}});  // its first edge runs through the circle
  AddCirLake(50, 40, 10);
  AddRiver({{80, 0}, {80, 30}});
  AddCirInhom(80, 30, 5);  // the river ends inside it
  const auto& records = Search();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (IntersectionRecord{River, CirInhom, 0, 0, 0, 0, 80, 25}));
  EXPECT_EQ(records[1], (IntersectionRecord{Lake, CirLake, 0, 0, 0, 0, 60, 40}));
  EXPECT_EQ(lists.CurvedIntersectionCount, 2);
}

TEST_F(Intersections, TouchingCirclesCrossOnceIdenticalCirclesNever) {
  AddCirLake(10, 10, 5);
  AddCirLake(20, 10, 5);
  AddCirInhom(60, 60, 5);
  AddCirInhom(60, 60, 5);
  const auto& records = Search();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].FirstType, CirLake);
  EXPECT_EQ(records[0].SecondIndex, 1);
  EXPECT_DOUBLE_EQ(records[0].X, 15.0);
  EXPECT_DOUBLE_EQ(records[0].Y, 10.0);
}

TEST_F(Intersections, AnEllipseStoredWithATooSmallMajorAxisAndADisabledElementAreNeverFound) {
  AddEllLake({50, 50, 0, 5, 10});  // a < b
  AddRiver({{30, 50}, {70, 50}});
  AddNoFlow({{0, 20}, {20, 0}});
  st.model.NoFlowBoundaries[0].Disabled = true;
  AddRiver({{0, 0}, {20, 20}});
  const auto& records = Search();
  ASSERT_EQ(records.size(), 0u);
}

TEST_F(Intersections, ARiverAndALakeAreRecordedOnceRiverFirst) {
  AddLake({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  AddRiver({{10, -10}, {10, 10}});
  const auto& records = Search();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (IntersectionRecord{River, Lake, 0, 0, 0, 0, 10, 0}));
}

// A circular lake of radius 0.1 far from the origin: rivers 0.11 from its centre miss it, one
// 0.06 from it crosses it where the circle is.
TEST_F(Intersections, ASmallCircleFarFromTheOriginIsCrossedOnlyWhereARiverMeetsIt) {
  const double cx = 1e7 + 0.0123, cy = 1e7 - 0.0456;
  AddCirLake(cx, cy, 0.1);
  AddRiver({{cx - 1, cy + 0.11}, {cx + 1, cy + 0.11}});
  AddRiver({{cx + 0.11, cy - 1}, {cx + 0.11, cy + 0.05}});
  AddRiver({{cx - 0.11 * std::sqrt(2.0) - 1, cy - 1}, {cx - 0.11 * std::sqrt(2.0), cy}});
  AddRiver({{cx, cy + 0.06}, {cx + 1, cy + 0.06}});
  const auto& records = Search();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].FirstIndex, 3);
  EXPECT_NEAR(records[0].X, cx + 0.08, 1e-4);
  EXPECT_NEAR(records[0].Y, cy + 0.06, 1e-4);
}

TEST_F(Intersections, TheSameCrossingOfferedAgainOrMirroredIsIgnored) {
  using modCheckInput::MarkProblemPoint;
  MarkProblemPoint(st, lists, River, CirInhom, 0, 2, 3, 0, 1, 2);
  MarkProblemPoint(st, lists, River, CirInhom, 0, 2, 3, 0, 5, 6);
  MarkProblemPoint(st, lists, CirInhom, River, 2, 0, 0, 3, 1, 2);
  MarkProblemPoint(st, lists, River, Lake, 0, 0, 3, 1, 7, 8);
  MarkProblemPoint(st, lists, River, Lake, 0, 0, 4, 1, 9, 9);
  EXPECT_EQ(lists.IntersectionCount(), 3);
  EXPECT_EQ(lists.CurvedIntersectionCount, 1);
  EXPECT_EQ(CirclesOf(kRed).size(), 3u);
}

// A model of random rivers, lakes, boundaries, inhomogeneities, circles, ellipses and wells,
// with shared nodes and duplicated circles, in a 100-unit square whose south-west corner is at
// (origin, origin), or that model shrunk by scale.
void RandomModel(CheckModelFixture& test, unsigned seed, double origin = 0.0, double scale = 1.0) {
  State& st = test.st;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coord(0.0, 100.0), step(-12.0, 12.0), radius(0.5, 8.0);
  const auto at = [&] { return origin + scale * coord(random); };
  auto walk = [&](int n) {
    Points points{{at(), at()}};
    for (int k = 1; k < n; ++k)
      points.emplace_back(points.back().first + scale * step(random), points.back().second + scale * step(random));
    return points;
  };
  for (int i = 0; i < 6; ++i) {
    Points p = walk(2 + i % 5);
    if (i % 3 == 0 && !st.model.Rivers.Empty()) p.front() = {st.model.Rivers[0].Line.x[0], st.model.Rivers[0].Line.y[0]};
    std::vector<double> heads;
    for (std::size_t k = 0; k < p.size(); ++k) heads.push_back(10.0 + static_cast<double>(k % 3));
    test.AddRiver(p, heads);
  }
  for (int i = 0; i < 3; ++i) test.AddLake(walk(4), 10.5);
  // Elements whose nodes the heads are compared with but which are not compared themselves:
  // their nodes are looked up by their points.
  if (seed % 3 == 0) st.model.Rivers[3].Kind = RiverKind::ExtractionSpecified;
  if (seed % 4 == 0) st.model.Lakes[1].Kind = LakeKind::ExtractionSpecified;
  for (int i = 0; i < 3; ++i) test.AddPolyInhom(walk(3));
  for (int i = 0; i < 3; ++i) test.AddNoFlow(walk(3));
  for (int i = 0; i < 3; ++i) {
    const double x = at(), y = at(), r = scale * radius(random);
    test.AddCirLake(x, y, r);
    test.AddCirInhom(i == 0 ? x : at(), i == 0 ? y : at(), i == 0 ? r : scale * radius(random));
  }
  for (int i = 0; i < 2; ++i) {
    test.AddEllLake({at(), at(), coord(random) / 30, 9 * scale, 4 * scale});
    test.AddEllInhom({at(), at(), coord(random) / 30, 7 * scale, 3 * scale});
  }
  test.AddHorWell(at(), at(), at(), at());
}

// At the origin and far from it, where a crossing test that loses its precision makes the two
// searches part.
TEST(IndexedSearch, GivesTheRecordsOfThePlainLoops) {
  for (const auto& [origin, scale] : {std::pair{0.0, 1.0}, std::pair{1e7, 0.01}}) {
  int found = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "origin " << origin << ", seed " << seed);
    CheckModelFixture indexed, plain;
    RandomModel(indexed, seed, origin, scale);
    RandomModel(plain, seed, origin, scale);
    // Every question is answered with its default (Yes): nodes are inserted, heads not repaired.
    indexed.st.windows.inconsistentHeads = nullptr;
    plain.st.windows.inconsistentHeads = nullptr;
    const bool a = modCheckInput::CheckModel(indexed.st, indexed.lists, false, modCheckInput::SearchMode::Indexed);
    const bool b = modCheckInput::CheckModel(plain.st, plain.lists, false, modCheckInput::SearchMode::AllPairs);
    EXPECT_EQ(a, b);
    EXPECT_EQ(indexed.lists.Intersections, plain.lists.Intersections);
    EXPECT_EQ(indexed.lists.CurvedIntersectionCount, plain.lists.CurvedIntersectionCount);
    EXPECT_EQ(indexed.lists.InconsistentHeads, plain.lists.InconsistentHeads);
    EXPECT_EQ(indexed.t.map.Descriptions(), plain.t.map.Descriptions());
    EXPECT_EQ(indexed.st.model.Rivers[0], plain.st.model.Rivers[0]);
    found += indexed.lists.IntersectionCount();
  }
  EXPECT_GT(found, 100);
  }
}

// Layouts that a grid of boxes could get wrong: crossings on the lines between its cells, a
// boundary and a circle over the whole model beside short segments, a dense cluster beside a
// far element, elements of infinite and NaN coordinates, and circles and ellipses over many
// cells.
TEST(IndexedSearch, GivesTheRecordsOfThePlainLoopsAtEdgeLayouts) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(CheckModelFixture&)> build;
  };
  const Case cases[] = {
      {"a lattice of crossing rivers",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 15; ++i) {
           f.AddRiver({{double(i), -0.5}, {double(i), 14.5}});
           f.AddNoFlow({{-0.5, i + 0.0}, {14.5, i + 0.0}});
         }
       }},
      {"a long boundary and a large circle beside short rivers",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 400; ++i) {
           const double x = 5.0 * (i % 20), y = 5.0 * (i / 20);
           f.AddRiver({{x, y + 0.5}, {x + 0.5, y - 0.5}});  // across the boundary where x = y
         }
         f.AddNoFlow({{-1, -1}, {101, 101}, {101, -1}});
         f.AddCirLake(50, 50, 47.3);
       }},
      {"a dense cluster and a far element",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 30; ++i) f.AddNoFlow({{1e-3 * i, 0}, {1e-3 * i + 2e-3, 1e-3}});
         f.AddRiver({{1e6, 1e6}, {1e6 + 1, 1e6 + 1}});
         f.AddLake({{1e6, 1e6 + 1}, {1e6 + 1, 1e6}, {1e6 + 1, 1e6 + 1}});
       }},
      {"infinite and NaN coordinates",
       [inf, nan](CheckModelFixture& f) {
         f.AddRiver({{0, 0}, {10, 10}, {inf, 10}});
         f.AddNoFlow({{0, 10}, {10, 0}});
         f.AddNoFlow({{5, -inf}, {5, inf}});
         f.AddRiver({{nan, 3}, {2, 3}, {8, 3}});
         f.AddCirLake(5, 5, inf);
       }},
      {"long meandering rivers broken by infinite and NaN nodes, crossed by boundaries",
       [inf, nan](CheckModelFixture& f) {
         for (int r = 0; r < 4; ++r) {
           Points p;
           for (int k = 0; k <= 150; ++k) p.emplace_back(0.7 * k, 10.0 * r + 4.0 * std::sin(0.45 * k + r));
           if (r == 1) p[40].first = inf;
           if (r == 2) p[70].second = nan;
           f.AddRiver(p);
         }
         for (const double x : {5.0, 17.3, 28.0, 49.7, 70.1, 99.9}) f.AddNoFlow({{x, -6.0}, {x + 1.5, 40.0}});
         f.AddNoFlow({{0.0, 36.0}, {105.0, -5.0}});
       }},
      {"circles and ellipses over many cells",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 20; ++i) f.AddNoFlow({{i * 5.0, 0}, {i * 5.0 + 1, 100}});
         f.AddCirLake(50, 50, 40);
         f.AddCirInhom(55, 45, 38);
         f.AddEllLake({50, 50, 0.3, 45, 20});
         f.AddEllInhom({45, 55, 1.1, 44, 21});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckModelFixture indexed, plain;
    c.build(indexed);
    c.build(plain);
    for (CheckModelFixture* f : {&indexed, &plain})
      for (int i = 0; i < 20; ++i) f->t.dialogs.QueueAnswer(platform::Answer::No);
    modCheckInput::CheckModel(indexed.st, indexed.lists, false, modCheckInput::SearchMode::Indexed);
    modCheckInput::CheckModel(plain.st, plain.lists, false, modCheckInput::SearchMode::AllPairs);
    EXPECT_EQ(indexed.lists.Intersections, plain.lists.Intersections);
    EXPECT_EQ(indexed.CirclesOf(kRed), plain.CirclesOf(kRed));
    EXPECT_GT(indexed.lists.IntersectionCount(), 0);
  }
}

}  // namespace
}  // namespace korvane::checktests
