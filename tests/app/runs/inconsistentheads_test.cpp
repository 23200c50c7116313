// Differing specified heads at shared nodes: which pairs are offered, which are recorded,
// their markers, and the repair question.
#include <functional>
#include <limits>

#include "checkfixture.h"

namespace korvane::checktests {
namespace {

constexpr Colour kBlue = RGB(0, 0, 200);

class InconsistentHeads : public CheckTest {
 protected:
  // A head-specified river whose first node lies on the first node of a head-specified lake.
  void RiverOnLake(double riverHead, double lakeHead) {
    AddRiver({{0, 0}, {-10, -10}, {-20, -5}}, {riverHead, 5, 4});
    AddLake({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, lakeHead);
  }
};

TEST_F(InconsistentHeads, ARiverNodeOnALakeNodeIsRecordedOnceAndCircledTwice) {
  RiverOnLake(10.0, 10.5);
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  Check();
  ASSERT_EQ(lists.InconsistentHeadCount(), 1);
  EXPECT_EQ(lists.InconsistentHeads[0], (InconsistentHeadRecord{River, Lake, 0, 0, 0, 0, 10.0, 10.5}));
  using Circle = std::tuple<double, double, double>;
  EXPECT_EQ(CirclesOf(kBlue), (std::vector<Circle>{{0, 0, 100.0 / 150}, {0, 0, 100.0 / 150}}));
  EXPECT_EQ(Transcript().at(0),
            (Box{"Inconsistent specified heads at intersections of head-specified elements (circled in blue) have "
                 "been found. The model will not fully converge. Would you like to repair?",
                 kFlow, kQuestion}));
  EXPECT_EQ(headsWindow.shown, 1);
  EXPECT_EQ(headsWindow.seen, lists.InconsistentHeads);
}

TEST_F(InconsistentHeads, HeadsWithinTheToleranceAreNotOffered) {
  RiverOnLake(10.0, 10.000005);
  Check();
  EXPECT_EQ(lists.InconsistentHeadCount(), 0);
  EXPECT_TRUE(CirclesOf(kBlue).empty());
  EXPECT_TRUE(Transcript().empty());
}

TEST_F(InconsistentHeads, ExtractionSpecifiedAndDisabledElementsAreNeverTheSecond) {
  AddRiver({{0, 0}, {-10, -10}}, {10, 5});
  AddRiver({{0, 0}, {-10, 10}}, {20, 5}, RiverKind::ExtractionSpecified);
  AddRiver({{0, 0}, {10, -10}}, {30, 5}, RiverKind::Disconnected);
  AddRiver({{0, 0}, {10, 10}}, {40, 5});
  st.model.Rivers[3].Disabled = true;
  AddRiver({{0.000001, 0}, {20, 20}}, {50, 5});  // not at the same point
  for (int i = 0; i < 5; ++i) t.dialogs.QueueAnswer(platform::Answer::No);
  Check();
  // The extraction and disconnected rivers still pass their own nodes in.
  EXPECT_EQ(lists.InconsistentHeads,
            (std::vector<InconsistentHeadRecord>{{River, River, 1, 0, 0, 0, 20, 10}, {River, River, 2, 0, 0, 0, 30, 10}}));
}

TEST_F(InconsistentHeads, OnceTheListHoldsARecordCloseHeadsAreOnlyCircled) {
  using modCheckInput::AddInconsistentHead;
  struct Offer {
    int firstIndex;
    double first, second;
    int count;  // the count afterwards
  };
  const Offer offers[] = {
      {0, 100.0, 100.05, 1},  // the first pair of a check is recorded
      {1, 100.0, 100.05, 1},  // 0.05 % of the second head
      {2, 0.001, 0.0, 2},     // a second head of 0 skips the relative test
      {3, 10.0, 10.5, 3},
      {3, 10.0, 10.5, 3},  // the same pair again
  };
  for (const Offer& o : offers) {
    AddInconsistentHead(st, lists, River, Lake, o.firstIndex, 0, 1, 2, o.first, o.second, 5, 6);
    EXPECT_EQ(lists.InconsistentHeadCount(), o.count) << o.firstIndex;
  }
  AddInconsistentHead(st, lists, Lake, River, 0, 3, 2, 1, 10.5, 10.0, 5, 6);  // mirrored
  EXPECT_EQ(lists.InconsistentHeadCount(), 3);
  EXPECT_EQ(CirclesOf(kBlue).size(), 6u);
}

// Layouts of shared nodes that an index of points could get wrong: signed zeros, nodes on the
// edges of its bins, a dense cluster beside a far node, infinite and NaN coordinates, and nodes
// of elements that are not compared themselves. The indexed check must give the pairs of the
// plain loops, in their order.
TEST(IndexedHeads, GiveThePairsOfThePlainLoops) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(CheckModelFixture&)> build;
    int pairs;  // the pairs recorded
  };
  const Case cases[] = {
      {"a node at -0 and one at +0",
       [](CheckModelFixture& f) {
         f.AddRiver({{-0.0, 5}, {-10, 8}}, {10, 9});
         f.AddLake({{0.0, 5}, {10, 5}, {10, 15}}, 10.5);
         f.AddRiver({{0.0, -0.0}, {-10, -8}}, {12, 9});
         f.AddRiver({{-0.0, 0.0}, {10, -8}}, {13, 9});
       },
       2},
      {"a lattice of rivers meeting at whole coordinates",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 12; ++i)
           for (int j = 0; j < 12; ++j)
             f.AddRiver({{double(i), double(j)}, {i + 1.0, double(j)}, {i + 1.0, j + 1.0}},
                        {double(i), i + 0.5, i + 1.0});
       },
       -1},
      {"a dense cluster and a far node",
       [](CheckModelFixture& f) {
         for (int i = 0; i < 40; ++i) {
           const double x = 1e-3 * (i % 5), y = 1e-3 * (i / 5);
           f.AddRiver({{x, y}, {x + 1e-3, y}}, {double(i), i + 0.25});
         }
         f.AddRiver({{1e7, 1e7}, {1e7 + 1, 1e7}}, {1, 2});
         f.AddLake({{1e7, 1e7}, {1e7 + 5, 1e7 + 5}, {1e7, 1e7 + 5}}, 3);
       },
       -1},
      {"infinite and NaN coordinates",
       [inf, nan](CheckModelFixture& f) {
         f.AddRiver({{inf, 3}, {5, 3}, {nan, 4}}, {1, 2, 3});
         f.AddRiver({{inf, 3}, {5, 3.5}, {nan, 4}}, {4, 5, 6});
         f.AddLake({{-inf, -inf}, {5, 3}, {6, 3}}, 7);
         f.AddRiver({{-inf, -inf}, {8, 8}}, {9, 10});
       },
       -1},
      {"rivers of alone nodes beside one whose last node lies on another's node",
       [](CheckModelFixture& f) {
         f.AddRiver({{0, 0}, {1, 0}, {2, 0}}, {1, 2, 3});
         f.AddRiver({{5, 5}, {6, 6}, {1, 0}}, {4, 5, 9});  // its last node is not compared itself
         f.AddRiver({{10, 10}, {11, 11}}, {1, 2});
         f.AddLake({{20, 20}, {25, 20}, {25, 25}}, 3);
       },
       1},
      {"nodes of extraction-specified and disconnected rivers",
       [](CheckModelFixture& f) {
         f.AddRiver({{0, 0}, {5, 5}, {9, 1}}, {1, 2, 3}, RiverKind::ExtractionSpecified);
         f.AddRiver({{5, 5}, {0, 7}}, {4, 5}, RiverKind::Disconnected);
         f.AddRiver({{0, 7}, {5, 5}, {9, 1}}, {6, 7, 8});
         f.AddLake({{9, 1}, {12, 1}, {12, 4}}, 9, LakeKind::ExtractionSpecified);
         f.AddLake({{12, 4}, {5, 5}, {20, 20}}, 11);
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckModelFixture indexed, plain;
    c.build(indexed);
    c.build(plain);
    for (CheckModelFixture* f : {&indexed, &plain}) {
      f->st.windows.inconsistentHeads = nullptr;
      for (int i = 0; i < 20; ++i) f->t.dialogs.QueueAnswer(platform::Answer::No);
    }
    modCheckInput::CheckModel(indexed.st, indexed.lists, false, modCheckInput::SearchMode::Indexed);
    modCheckInput::CheckModel(plain.st, plain.lists, false, modCheckInput::SearchMode::AllPairs);
    EXPECT_EQ(indexed.lists.InconsistentHeads, plain.lists.InconsistentHeads);
    EXPECT_EQ(indexed.CirclesOf(kBlue), plain.CirclesOf(kBlue));
    if (c.pairs >= 0) {
      EXPECT_EQ(indexed.lists.InconsistentHeadCount(), c.pairs);
    } else {
      EXPECT_GT(indexed.lists.InconsistentHeadCount(), 1);
    }
  }
}

}  // namespace
}  // namespace korvane::checktests
