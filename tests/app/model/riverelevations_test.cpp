// The elevation locks of river nodes, the smoothing of spikes and dips, and the observed-head
// grid that every change of a river's nodes makes stale.
#include <gtest/gtest.h>

#include "model/modEditElementsDelete.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modRiverNodes;

struct RiverElevations : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  // NewNode gives each node a start value of its own, so the heads are put in after the nodes
  // exist. The list given then has one entry per node.
  RiverRecord& River(const std::vector<double>& heads) {
    const int i = modElementRecords::CreateElem(st, ElementType::River);
    for (std::size_t k = 0; k < heads.size(); ++k) NewNode(st, i, static_cast<double>(k), 0.0);
    st.model.Rivers[i].Heads = heads;
    return st.model.Rivers[i];
  }
};

// The expected heads fit 0.75 of the neighbours' mean plus 0.25 of the node's own head: 12 between
// 10 and 10 gives 7.5 + 3 = 10.5. With positive heads a node must pass both neighbours by more
// than 5 %, so the flat top 12, 12 stays. In the last case 20 becomes 0.75 * 13 + 5 = 14.75, and
// 16 then becomes 0.75 * 12.375 + 4 = 13.28125.
TEST_F(RiverElevations, CleaningReplacesSpikesAndDipsAndLocksThem) {
  struct Case {
    std::vector<double> heads, cleaned;
    std::vector<bool> locked;
  };
  const std::vector<Case> cases = {
      {{10, 12, 10}, {10, 10.5, 10}, {false, true, false}},
      {{10, 8, 10}, {10, 9.5, 10}, {false, true, false}},
      {{10, 10.4, 10}, {10, 10.4, 10}, {false, false, false}},  // 4 % is within the tolerance
      {{10, 12, 12, 10}, {10, 12, 12, 10}, {false, false, false, false}},
      {{-10, -12, -10}, {-10, -10.5, -10}, {false, true, false}},  // relative tests on negatives
      {{-10, -10, -10}, {-10, -10, -10}, {false, true, false}},
      {{10, 10, 10}, {10, 10, 10}, {false, false, false}},
      {{10, 20}, {10, 20}, {false, false}},
      // The cleaned node is the next one's neighbour with its new value: 16 is a spike above
      // 14.75, not above 20.
      {{10, 20, 16, 10}, {10, 14.75, 13.28125, 10}, {false, true, true, false}},
  };
  for (const Case& c : cases) {
    RiverRecord& r = River(c.heads);
    CleanRiver(st, st.model.Rivers.Count() - 1, 0.05, 0.75);
    EXPECT_EQ(r.Heads, c.cleaned) << ::testing::PrintToString(c.heads);
    EXPECT_EQ(r.Locks, c.locked) << ::testing::PrintToString(c.heads);
  }
}

// The river's kind decides: the LockUnlock call that leaves an extraction river alone locks every
// node once the kind is HeadSpecified.
TEST_F(RiverElevations, AnExtractionRiverIsNeitherCleanedNorLocked) {
  RiverRecord& r = River({10, 12, 10});
  r.Kind = RiverKind::ExtractionSpecified;
  CleanRiver(st, 0, 0.05, 0.75);
  EXPECT_EQ(r.Heads, (std::vector<double>{10, 12, 10}));
  LockUnlock(st, 0, true);
  EXPECT_FALSE(AnyLocked(st, 0));
  r.Kind = RiverKind::HeadSpecified;
  LockUnlock(st, 0, true);
  EXPECT_EQ(r.Locks, (std::vector<bool>{true, true, true}));
  LockUnlock(st, 0, false);
  EXPECT_FALSE(AnyLocked(st, 0));
}

TEST_F(RiverElevations, EveryNodeChangeMakesTheObservedHeadGridStale) {
  GridRecord& observed = st.grids.ObservedHeadGrid;
  // Loaded is set again before each change, so that every call has to clear it by itself.
  const auto stale = [&](const auto& change) {
    observed.Loaded = true;
    change();
    return !observed.Loaded;
  };
  // The order matters: river 0 must exist before its nodes change, and three appended nodes plus
  // an inserted one keep DeleteNode above the two nodes a river must retain.
  EXPECT_TRUE(stale([&] { modElementRecords::CreateElem(st, ElementType::River); }));
  EXPECT_TRUE(stale([&] { NewNode(st, 0, 0, 0); }));
  EXPECT_TRUE(stale([&] { NewNode(st, 0, 10, 0); }));
  EXPECT_TRUE(stale([&] { NewNode(st, 0, 20, 0); }));
  EXPECT_TRUE(stale([&] { InsertNode(st, 0, 0, 0, 0); }));
  EXPECT_TRUE(stale([&] { DeleteNode(st, 0, 1); }));
  EXPECT_TRUE(stale([&] { modElementRecords::DeleteElem(st, ElementType::River, 0); }));
  EXPECT_FALSE(stale([&] { modElementRecords::CreateElem(st, ElementType::Lake); }));
}

}  // namespace
}  // namespace korvane
