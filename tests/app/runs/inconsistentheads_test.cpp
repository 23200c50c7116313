// Differing specified heads at shared nodes: which pairs are offered, which are recorded,
// their markers, and the repair question.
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

}  // namespace
}  // namespace korvane::checktests
