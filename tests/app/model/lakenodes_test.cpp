/*
 * Checks that the offset ring of a resistance-specified lake stays in step with its outline as
 * nodes are added, moved, inserted and deleted. The fixture digitises a square lake, and each test
 * then changes it through the lake node functions and looks at the record. Setting the head is
 * covered too, including an index with no lake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modLakeNodes;

struct SquareLake : ::testing::Test {
  doubles::TestState ts;
  // Bound to ts.st, so ts has to be declared before it.
  State& st = ts.st;
  int lake = -1;
  // A 20 x 20 resistance-specified lake with the given leakage factor, digitised and closed.
  void Make(double leakageFactor) {
    lake = modElementRecords::CreateElem(st, ElementType::Lake);
    st.model.Lakes[lake].Kind = LakeKind::ResistanceSpecified;
    st.model.Lakes[lake].LeakageFactor = leakageFactor;
    // Kind and leakage factor are set before the first node, because the ring is built while nodes
    // arrive. The last node repeats the first to close the outline.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}) {
      NewNode(st, lake, x, y);
    }
  }
};

TEST_F(SquareLake, TheOffsetRingFollowsTheShore) {
  Make(4.0 / 3.0);  // offset distance 4
  const LakeRecord& r = st.model.Lakes[lake];
  ASSERT_EQ(r.Offset.nNodes, r.Outline.nNodes);
  const auto [xmin, xmax] = std::minmax_element(r.Offset.x.begin(), r.Offset.x.end());
  const auto [ymin, ymax] = std::minmax_element(r.Offset.y.begin(), r.Offset.y.end());
  EXPECT_NEAR(*xmin, 4.0, 1e-9);
  EXPECT_NEAR(*xmax, 16.0, 1e-9);
  EXPECT_NEAR(*ymin, 4.0, 1e-9);
  EXPECT_NEAR(*ymax, 16.0, 1e-9);
  EXPECT_FALSE(OffSetIsBad(st, lake));

  MoveNode(st, lake, 2, 30.0, 30.0, false);
  EXPECT_GT(*std::max_element(r.Offset.x.begin(), r.Offset.x.end()), 16.0);
  InsertNode(st, lake, 0, 0.0, 0.0);
  EXPECT_EQ(r.Offset.nNodes, 6);
  DeleteNode(st, lake, 1);
  EXPECT_EQ(r.Offset.nNodes, 5);
}

TEST_F(SquareLake, ATooLargeLeakageFactorFoldsTheOffsetRing) {
  // The distance is 13.4, more than half the side of 20: the left side lands at x = 13.4 and the
  // right one at 6.6, so they cross over.
  Make(13.4 / 3.0);
  EXPECT_TRUE(OffSetIsBad(st, lake));
}

TEST_F(SquareLake, OnlyResistanceLakesHaveAnOffset) {
  Make(1.0);
  st.model.Lakes[lake].Kind = LakeKind::HeadSpecified;
  // Make has already built a ring, so it is emptied first; otherwise the zero count below could
  // not show that Offset adds nothing.
  st.model.Lakes[lake].Offset = PolygonRecord{};
  EXPECT_FALSE(Offset(st, lake, 3.0));
  EXPECT_EQ(st.model.Lakes[lake].Offset.nNodes, 0);
  EXPECT_FALSE(OffSetIsBad(st, lake));
}

TEST_F(SquareLake, ChangeHead) {
  Make(1.0);
  ChangeHead(st, lake, 12.5);
  EXPECT_EQ(st.model.Lakes[lake].Head, 12.5);
  ChangeHead(st, 1, 3.0);
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{"Error in LakeArray::ChangeHead"});
}

}  // namespace
}  // namespace korvane
