/*
 * Appends, inserts and deletes river nodes and changes their heads, checking that heads, depths,
 * extractions and locks stay in step with the node coordinates. The fixture builds each river
 * through CreateElem and NewNode, then overwrites heads and depths with values that differ per
 * node, so that a shifted or wrongly interpolated entry shows. Every test has its own state, which
 * is why its first river is number 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modRiverNodes;

struct RiverFixture : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  // A river through the given nodes with heads 10, 20, 30 ... and depths 1, 2, 3 ...
  RiverRecord& River(const std::vector<std::pair<double, double>>& nodes) {
    const int i = modElementRecords::CreateElem(st, ElementType::River);
    for (const auto& [x, y] : nodes) NewNode(st, i, x, y);
    RiverRecord& r = st.model.Rivers[i];
    // This must follow the NewNode calls, which size the arrays and start the heads at the aquifer
    // base.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      r.Heads[k] = 10.0 * static_cast<double>(k + 1);
      r.Depths[k] = static_cast<double>(k + 1);
    }
    return r;
  }
};

// The base elevation is set before the nodes are added, because NewNode takes the start head from
// it.
TEST_F(RiverFixture, AppendedNodesStartAtTheAquiferBase) {
  st.model.Aquifer.BaseElevation = 4.0;
  const int i = modElementRecords::CreateElem(st, ElementType::River);
  NewNode(st, i, 1.00004, 2.0);
  NewNode(st, i, 3.0, 4.0);
  NewNode(st, i, 5.0, 6.0);
  const RiverRecord& r = st.model.Rivers[i];
  EXPECT_EQ(r.Line.nNodes, 3);
  EXPECT_EQ(r.Line.x[0], 1.0);  // rounded to the coordinate format
  EXPECT_EQ(r.Heads, (std::vector<double>{4.0, 4.0, 4.0}));
  EXPECT_EQ(r.Depths, (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(r.Extractions, (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(r.Locks, (std::vector<bool>{false, false, false}));
}

// Coordinates 0, 0 ask for the middle of the segment, here x = 5 with head 15. The new node starts
// unlocked even between two locked ones. In the second insertion 7.5 is halfway from 5 to 10, so
// its head is 15 + 0.5 * 5 = 17.5.
TEST_F(RiverFixture, InsertedNodesInterpolate) {
  RiverRecord& r = River({{0.0, 0.0}, {10.0, 0.0}});
  r.Locks = {true, true};
  InsertNode(st, 0, 0, 0.0, 0.0);
  ASSERT_EQ(r.Line.nNodes, 3);
  EXPECT_EQ(r.Line.x[1], 5.0);
  EXPECT_EQ(r.Heads, (std::vector<double>{10.0, 15.0, 20.0}));
  EXPECT_EQ(r.Depths, (std::vector<double>{1.0, 1.5, 2.0}));
  EXPECT_EQ(r.Locks, (std::vector<bool>{true, false, true}));

  // After the last node: between the last two, the old last node keeping its values.
  InsertNode(st, 0, 2, 7.5, 0.0);
  EXPECT_EQ(r.Line.x, (std::vector<double>{0.0, 5.0, 7.5, 10.0}));
  EXPECT_EQ(r.Heads, (std::vector<double>{10.0, 15.0, 17.5, 20.0}));
}

// At y = 2 on a segment of length 10 the head is 10 + 0.2 * 10 = 12. The second insertion falls
// between the two nodes at y = 10, where there is no length to divide by.
TEST_F(RiverFixture, InsertionAlongYAndOnAZeroLengthSegment) {
  RiverRecord& r = River({{0.0, 0.0}, {0.0, 10.0}, {0.0, 10.0}});
  InsertNode(st, 0, 0, 0.0, 2.0);
  EXPECT_EQ(r.Heads[1], 12.0);  // by y along a segment parallel to the y axis
  InsertNode(st, 0, 2, 0.0, 0.0);
  EXPECT_EQ(r.Heads[3], 20.0);  // the zero-length segment takes the preceding node's values
}

// The node count, not the array size, bounds the river: neither the spare 99 nor the spare lock
// may reach a real node when the insertion shifts the entries.
TEST_F(RiverFixture, ArraysLongerThanTheNodeListBehaveTheSame) {
  RiverRecord& r = River({{0.0, 0.0}, {10.0, 0.0}});
  r.Heads.push_back(99.0);  // a spare entry left by the file reader
  r.Locks.push_back(true);
  InsertNode(st, 0, 0, 0.0, 0.0);
  EXPECT_EQ(r.Heads[1], 15.0);
  EXPECT_EQ(r.Heads[2], 20.0);
  EXPECT_FALSE(AnyLocked(st, 0));
}

TEST_F(RiverFixture, DeletedNodesTakeTheirValues) {
  RiverRecord& r = River({{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}});
  DeleteNode(st, 0, 0);
  EXPECT_EQ(r.Line.nNodes, 2);
  EXPECT_EQ(r.Line.x, (std::vector<double>{5.0, 10.0}));
  EXPECT_EQ(r.Heads, (std::vector<double>{20.0, 30.0}));
  DeleteNode(st, 0, 1);  // a river keeps two nodes
  EXPECT_EQ(r.Line.nNodes, 2);
  EXPECT_EQ(r.Heads, (std::vector<double>{20.0, 30.0}));
}

// A refused change reports the river and node numbers and leaves the head as it was. Both an
// extraction river and a river number past the end are refused.
TEST_F(RiverFixture, ChangedHeadsAreLocked) {
  RiverRecord& r = River({{0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0}});
  EXPECT_FALSE(AnyLocked(st, 0));
  ChangeHeads(st, 0, 2, 12.5);
  EXPECT_EQ(r.Heads[2], 12.5);
  EXPECT_TRUE(r.Locks[2]);
  EXPECT_TRUE(AnyLocked(st, 0));

  r.Kind = RiverKind::ExtractionSpecified;
  ChangeHeads(st, 0, 1, 3.0);
  ChangeHeads(st, 3, 7, 3.0);
  EXPECT_EQ(r.Heads[1], 20.0);
  EXPECT_EQ(ts.dialogs.Messages(), (std::vector<std::string>{"Error in River::ChangeHeads 0 1",
                                                             "Error in River::ChangeHeads 3 7"}));
}

}  // namespace
}  // namespace korvane
