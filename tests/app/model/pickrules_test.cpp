#include "model/modEditElements.h"

#include <gtest/gtest.h>

#include "state/state.h"

namespace korvane {
namespace {

using namespace modEditElements;

TEST(PickRules, FlowElementTypes) {
  for (int type = -1; type <= 900; ++type) {
    const bool flow = (type >= 1 && type <= 16) || type == 19 || type == 21 || type == 22;
    EXPECT_EQ(IsFlowElementType(type), flow) << type;
  }
}

TEST(PickRules, PickAndSnapFollowTheSettings) {
  State st;
  // Defaults: everything pickable; wells (3) and circular lakes (11) not snapped to.
  EXPECT_TRUE(IsPickable(st, 1, false));
  EXPECT_TRUE(IsPickable(st, 1, true));
  EXPECT_TRUE(IsSnappable(st, 1, false));
  EXPECT_FALSE(IsSnappable(st, 1, true));
  EXPECT_FALSE(IsSnappable(st, 3, false));
  EXPECT_FALSE(IsSnappable(st, 11, false));
  EXPECT_TRUE(IsSnappable(st, 4, false));

  // A disabled river is not pickable with picking of disabled elements off, whatever its flag.
  st.snapPick.PickDisabled = false;
  EXPECT_FALSE(IsPickable(st, 1, true));
  EXPECT_TRUE(IsPickable(st, 1, false));
  // A free-form lake (31) has no flag of its own: only the disabled rule.
  EXPECT_FALSE(IsPickable(st, 31, true));
  EXPECT_TRUE(IsPickable(st, 31, false));

  st.snapPick.PickFlags[4 - 1] = false;
  EXPECT_FALSE(IsPickable(st, 4, false));
  st.snapPick.SnapToDisabled = true;
  EXPECT_TRUE(IsSnappable(st, 1, true));
  EXPECT_TRUE(IsSnappable(st, 801, true));
}

}  // namespace
}  // namespace korvane
