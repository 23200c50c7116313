// What pays its place in the influence cache's rows: line elements and wells within a few
// passes (high orders within ten), circles and ellipses not within the ten passes of a
// default solve, ellipses over many; nothing over a single pass.
#include <gtest/gtest.h>

#include "solver/influencecost.h"

namespace tovel {
namespace {

TEST(InfluenceCostTest, WhatPaysOverHowManyPasses) {
  LineRecord low;
  low.kind = 2;
  low.order = 2;
  LineRecord high = low;
  high.order = 30;
  high.nfar = 80;
  CircleRecord circle;
  circle.order = 10;
  EllipseRecord ellipse;
  ellipse.order = 10;
  Store store;
  store.nwells = 200;
  struct Case {
    const char* what;
    InfluenceCosts costs;
    int pays;     // passes over which it pays (0: none)
    int doesNot;  // passes over which it does not
  };
  const Case cases[] = {
      {"line of order 2", LineCosts(low, false, false), 2, 1},
      {"line of order 30", LineCosts(high, false, false), 10, 2},
      {"line of order 2, with W", LineCosts(low, false, true), 3, 1},
      {"200 wells", WellsCosts(store, false), 2, 1},
      {"circle of order 10", CircleCosts(circle, false), 0, 10},
      {"ellipse of order 10", EllipseCosts(ellipse, false), 1000, 10},
  };
  for (const Case& c : cases) {
    if (c.pays > 0) {
      EXPECT_TRUE(KeepPays(c.costs, c.pays)) << c.what;
    }
    EXPECT_FALSE(KeepPays(c.costs, c.doesNot)) << c.what;
  }
}

TEST(InfluenceCostTest, PassesASolveIsSureToMake) {
  Store store;
  SolveControl& control = store.SOLVECONTROL;
  control.minsolveiterations = 10;
  control.maxsolveiterations = 200;
  EXPECT_EQ(ExpectedPasses(store, 0), 10);
  EXPECT_EQ(ExpectedPasses(store, 1), 5);
  EXPECT_EQ(ExpectedPasses(store, -1), 5);
  control.maxsolveiterations = 1;
  EXPECT_EQ(ExpectedPasses(store, 0), 1);
  control.minsolveiterations = 0;
  control.maxsolveiterations = 200;
  EXPECT_EQ(ExpectedPasses(store, 0), 1);
}

}  // namespace
}  // namespace tovel
