// Discretising a river builds it anew in one pass; what it gives must be what inserting the
// new nodes one after another gives: the same rounded coordinates, interpolated values and
// locks.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/modGeometryDiscretize.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modRiverNodes;

struct RiverDiscretise : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  // A river with unrounded coordinates, as typed into the node table, and values that vary.
  int River() {
    const int i = modElementRecords::CreateElem(st, ElementType::River);
    const double xs[] = {3.123456, 253.123456, 253.123456, 293.0, 293.00001};
    const double ys[] = {7.0, 7.0, 107.654321, 110.0, 110.0};
    for (std::size_t k = 0; k < 5; ++k) NewNode(st, i, 0.0 + k, 1.0);
    RiverRecord& r = st.model.Rivers[i];
    for (std::size_t k = 0; k < 5; ++k) {
      r.Line.x[k] = xs[k];
      r.Line.y[k] = ys[k];
      r.Heads[k] = 30.0 - 1.7 * static_cast<double>(k * k);
      r.Depths[k] = 0.3 * static_cast<double>(k);
      r.Extractions[k] = 0.01 * static_cast<double>(k + 1);
      r.Locks[k] = k % 2 == 0;
    }
    return i;
  }
  // The same subdivision made one insertion at a time.
  void InsertOneByOne(int river, double length) {
    const PolylineRecord nodes = st.model.Rivers[river].Line;
    const modGeometry::Subdivision by{true, 0, length};
    int p = 0;
    for (int s = 0; s + 1 < nodes.nNodes; ++s) {
      const std::size_t a = static_cast<std::size_t>(s), b = a + 1;
      const int parts = modGeometry::SubdivisionParts(by, std::hypot(nodes.x[b] - nodes.x[a], nodes.y[b] - nodes.y[a]));
      for (int q = 1; parts >= 2 && q < parts; ++q, ++p)
        InsertNode(st, river, p, nodes.x[a] + (nodes.x[b] - nodes.x[a]) * q / parts,
                   nodes.y[a] + (nodes.y[b] - nodes.y[a]) * q / parts);
      ++p;
    }
  }
};

TEST_F(RiverDiscretise, OnePassGivesWhatInsertingNodeByNodeGives) {
  const int river = River();
  const int reference = River();
  InsertOneByOne(reference, 30.0);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  ts.dialogs.QueueInput("30");
  RiverDiscretize(st, river);
  const RiverRecord& a = st.model.Rivers[river];
  const RiverRecord& b = st.model.Rivers[reference];
  ASSERT_EQ(a.Line.nNodes, b.Line.nNodes);
  EXPECT_GT(a.Line.nNodes, 15);
  EXPECT_EQ(a.Line.x, b.Line.x);
  EXPECT_EQ(a.Line.y, b.Line.y);
  EXPECT_EQ(a.Heads, b.Heads);
  EXPECT_EQ(a.Depths, b.Depths);
  EXPECT_EQ(a.Extractions, b.Extractions);
  EXPECT_EQ(a.Locks, b.Locks);
  EXPECT_EQ(a.Line.x[0], 3.123456);  // before the first insertion nothing is rounded
}

TEST_F(RiverDiscretise, ARefusedAnswerLeavesTheRiver) {
  const int river = River();
  const RiverRecord before = st.model.Rivers[river];
  st.grids.ObservedHeadGrid.Loaded = true;
  ts.dialogs.QueueAnswer(platform::Answer::No);
  ts.dialogs.QueueInput("1");
  RiverDiscretize(st, river);
  EXPECT_EQ(st.model.Rivers[river], before);
  EXPECT_TRUE(st.grids.ObservedHeadGrid.Loaded);
  ts.dialogs.QueueAnswer(platform::Answer::No);
  ts.dialogs.QueueInput("3");
  RiverDiscretize(st, river);
  EXPECT_EQ(st.model.Rivers[river].Line.nNodes, 13);
  EXPECT_FALSE(st.grids.ObservedHeadGrid.Loaded);
}

}  // namespace
}  // namespace korvane
