// Zone budgets against flows whose balance is known: uniform flow through a zone, a well
// inside one, in either direction of travel and at any size, and the ZoneBudget.csv file.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "base/runio.h"
#include "output/zonebudget.h"
#include "scratch.h"
#include "uniformflow.h"

namespace {

using namespace tovel;
using testing_support::readLines;
using testing_support::ScratchFolder;
using uniformflow::Face;
using uniformflow::Flow;

// A zone over the vertices, n divisions a side.
ZoneBudgetRecord Zone(const std::vector<complex>& v, int n) {
  ZoneBudgetRecord z;
  z.nsides = static_cast<int>(v.size());
  // Sides count from 1 and vertices from 0; the remainder closes the ring, so with four vertices
  // side 4 runs from v[3] back to v[0].
  for (std::size_t k = 0; k < v.size(); ++k) z.sides(static_cast<int>(k) + 1) = Face(v[k], v[(k + 1) % v.size()], n);
  return z;
}

// The square of the side about the centre, counter-clockwise or clockwise, starting at
// corner `first` (0 the lower left).
std::vector<complex> Square(complex centre, double side, bool ccw, int first = 0) {
  std::vector<complex> v;
  const complex corners[] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
  for (int k = 0; k < 4; ++k) {
    // Adding 4 keeps the clockwise index from going negative: from corner 0 the order is 0, 3, 2,
    // 1, the last from (0 - 3 + 4) % 4.
    const int c = ccw ? (first + k) % 4 : (first - k + 4) % 4;
    v.push_back(centre + side * corners[c]);
  }
  return v;
}

// Both in and out are positive amounts and net is out less in, so a zone that feeds a pumping well
// has a negative net.
struct Budget {
  double in, out, net;
};

// The zone is taken by value: the results go into this copy and the caller's record stays as it
// was, ready to be used again.
Budget Balance(Store& s, ZoneBudgetRecord zone) {
  PhaseEvaluation evaluation(s);
  ZoneBudget(evaluation, s.AQUIFERDATA, zone);
  return {zone.zbvalues[1], zone.zbvalues[2], zone.zbvalues[3]};
}

// Seen from a point inside, the sides of a counter-clockwise zone turn through +2pi, and from a
// point outside through zero. A false answer for a clockwise zone therefore does not mean that the
// point lies outside.
TEST(InsideZone, AnglesOfTheSidesDecide) {
  const ZoneBudgetRecord ccw = Zone(Square({0, 0}, 2.0, true), 1);
  const ZoneBudgetRecord cw = Zone(Square({0, 0}, 2.0, false), 1);
  EXPECT_TRUE(INSIDEZONE(ccw, {0.0, 0.0}));
  EXPECT_TRUE(INSIDEZONE(ccw, {0.99, -0.99}));
  EXPECT_FALSE(INSIDEZONE(ccw, {1.01, 0.0}));
  EXPECT_FALSE(INSIDEZONE(ccw, {30.0, -7.0}));
  EXPECT_FALSE(INSIDEZONE(cw, {0.0, 0.0})) << "a clockwise zone sees -2pi inside";
  EXPECT_FALSE(INSIDEZONE(cw, {30.0, -7.0}));
  EXPECT_FALSE(INSIDEZONE(ccw, {1.0, 1.0})) << "a corner is defined: not inside";
}

TEST(ZoneBudget, UniformFlowEntersAndLeavesAZoneAlike) {
  for (const Flow flow : {Flow{1.0, 0.0}, Flow{-0.3, 0.8}}) {
    for (const bool ccw : {true, false}) {
      for (const int first : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "Q0 " << flow.Q() << (ccw ? " ccw" : " cw") << " from corner " << first);
        Store s = flow.store();
        const double side = 12.0;
        const Budget b = Balance(s, Zone(Square({3.0, -2.0}, side, ccw, first), 20));
        // Each flow component enters through one side and leaves through the opposite one,
        // whatever its sign. For Q0 (-0.3, 0.8) and side 12 that is 3.6 + 9.6 = 13.2 each way. The
        // discharge is the same all along a side, so the divisions add no error and the tolerance
        // can be at rounding level.
        const double through = side * (std::abs(flow.Qx0) + std::abs(flow.Qy0));
        EXPECT_NEAR(b.in, through, 1e-12 * through);
        EXPECT_NEAR(b.out, through, 1e-12 * through);
        EXPECT_NEAR(b.net, 0.0, 1e-12 * through);
      }
    }
  }
}

TEST(ZoneBudget, ZoneRoundAWellDrawsItsDischargeInEitherDirectionAndAtAnySize) {
  // The size in model units must not matter: a kilometre model has zones far smaller than
  // one unit.
  for (const double side : {100.0, 0.002}) {
    for (const bool ccw : {true, false}) {
      SCOPED_TRACE(testing::Message() << "side " << side << (ccw ? " ccw" : " cw"));
      Store s = Flow{0.0, 0.0}.store();
      const double Q = 35.0;
      // The offset scales with the side, which keeps the well off centre but inside at both sizes.
      // The radius does not scale: 1e-5 must stay well below the half side of 0.001 of the small
      // zone.
      modelfixture::Builder{s}.well({1e-3 * side, -2e-3 * side}, Q, 1e-5);
      const Budget b = Balance(s, Zone(Square({0, 0}, side, ccw, 1), 100));
      EXPECT_NEAR(b.in, Q, 1e-3 * Q);
      // With no uniform flow, water crosses every division inwards, so the outflow is exactly zero
      // and not merely small.
      EXPECT_EQ(b.out, 0.0);
      EXPECT_NEAR(b.net, -Q, 1e-3 * Q);
    }
  }
}

TEST(ZoneBudget, ZonesAreIndependentOfEachOther) {
  Store s = Flow{0.4, 0.1}.store();
  modelfixture::Builder{s}.well({2.0, 1.0}, 20.0, 0.1);
  const ZoneBudgetRecord round = Zone(Square({2.0, 1.0}, 10.0, false, 2), 50);
  const ZoneBudgetRecord beside = Zone(Square({30.0, 1.0}, 10.0, true, 3), 50);
  // Computed on its own before the store holds any zones, as the reference for the same zone when
  // it comes second in the list.
  const Budget alone = Balance(s, beside);
  s.nzones = 2;
  s.ZONEBUDGETDATA(1) = round;
  s.ZONEBUDGETDATA(2) = beside;
  ScratchFolder folder;
  GET_ZONEBUDGET(s);
  // Exact equality is meant: anything carried over from the clockwise zone before it, which
  // surrounds the well, would show here.
  EXPECT_EQ(s.ZONEBUDGETDATA(2).zbvalues[1], alone.in);
  EXPECT_EQ(s.ZONEBUDGETDATA(2).zbvalues[2], alone.out);
  EXPECT_NEAR(s.ZONEBUDGETDATA(1).zbvalues[3], -20.0, 1e-2);
  // This zone spans x 25 to 35 and the well is at x = 2, so what enters must leave again, up to
  // the error of the divisions.
  EXPECT_NEAR(alone.net, 0.0, 1e-4);
}

TEST(ZoneBudget, FileHoldsOneLineAZoneNumberedFromZero) {
  ScratchFolder folder;
  // The earlier file has more lines than the two expected, so leftovers would show if it were not
  // replaced as a whole.
  testing_support::writeFile("ZoneBudget.csv", "an earlier run\nwith more lines\nthan this one\n");
  // Qx0 = 1 in an aquifer of thickness 1: each division of length h passes exactly h.
  Flow flow;
  flow.H = 1.0;
  Store s = flow.store();
  s.nzones = 2;
  s.ZONEBUDGETDATA(1) = Zone(Square({0, 0}, 10.0, true), 20);
  s.ZONEBUDGETDATA(2) = Zone(Square({0, 0}, 20.0, false), 20);
  GET_ZONEBUDGET(s);
  const auto lines = readLines("ZoneBudget.csv");
  ASSERT_EQ(lines.size(), 2u);
  // The E format would show even a tiny rounding residue in the net, so the inflow and outflow
  // must agree exactly. A side of 10 at Qx0 = 1 passes 10; the number in front is the zone's index
  // less one.
  EXPECT_EQ(lines[0], "   0,      0.10000000E+02,      0.10000000E+02,      0.00000000E+00");
  EXPECT_EQ(lines[1], "   1,      0.20000000E+02,      0.20000000E+02,      0.00000000E+00");
}

TEST(ZoneBudget, FileThatCannotBeCreatedIsNamedInTheLog) {
  ScratchFolder folder;
  // A directory that bears the file's name, with an entry in it, keeps the file from being
  // created.
  std::filesystem::create_directories("ZoneBudget.csv/taken");
  Streams().log.open(kLogFile);
  Store s = Flow{}.store();
  s.nzones = 1;
  s.ZONEBUDGETDATA(1) = Zone(Square({0, 0}, 10.0, true), 20);
  GET_ZONEBUDGET(s);
  // Closing the log flushes it, so the warning is on disk before the file is read back.
  Streams().log.close();
  EXPECT_NE(testing_support::readFile(kLogFile).find(" Warning: the zone budget file ZoneBudget.csv could not be written."),
            std::string::npos);
  EXPECT_NEAR(s.ZONEBUDGETDATA(1).zbvalues[1], 10.0, 1e-12) << "the budget is still computed";
}

}  // namespace
