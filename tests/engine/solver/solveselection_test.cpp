// A solve that redoes only the area sinks of the changed strings: the others keep their
// solution, and the heads equal those of a full solve of the same change.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "base/status.h"
#include "solvefixture.h"
#include "solver/solve.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::Head;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

// Two recharge areas, each with one control point, west and east of a pumping well.
const char* kModel =
    "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nREFERENCEPOINT 5000 0 40\nSOLVEONLY\n"
    "WELL w\n 0 0 50 0.2\n&\n"
    "AREASINK west\n -300 -100\n -100 -100\n -100 100\n -300 100\n&\n -200 0 -0.001\n&\n"
    "AREASINK east\n 100 -100\n 300 -100\n 300 100\n 100 100\n&\n 200 0 -0.002\n&\nENDINPUT\n";

// The reference writes straight into the area sink's input, so the sink's rate keeps its old value
// until a solve redoes that sink.
double& Leakage(Store& s, int a) { return s.AREASINKDATA(a).gamma[101]; }

// Pairs the inner string of each listed area with the area's number, from slot 0 on; later slots
// keep their defaults.
SolveSelection Changed(const Store& s, std::vector<int> areas) {
  SolveSelection selection;
  for (std::size_t k = 0; k < areas.size(); ++k)
    selection.changed[k] = ChangedElement{s.AREASINKDATA(areas[k]).innerstring, areas[k]};
  return selection;
}

class SolveSelectionTest : public ::testing::Test {
 protected:
  // Each test starts from a full solve, which leaves the rates at -0.001 (west) and -0.002 (east).
  void SetUp() override { ASSERT_EQ(ReadAndSolve(store, kModel), kSuccess); }
  int solve(const SolveSelection& selection) {
    int status = kSuccess;
    SOLVE(store, LastRun(), status, 0, 0, selection);
    return status;
  }
  ScratchFolder folder;
  LogCapture log;
  Store store;
};

TEST_F(SolveSelectionTest, OnlyTheAreaSinksOfTheChangedStringsAreSolvedAgain) {
  // Both inputs change but only area 2 is selected, so area 1 must stay at -0.001: the selection
  // decides, not a difference in the input.
  Leakage(store, 1) = -0.003;
  Leakage(store, 2) = -0.004;
  ASSERT_EQ(solve(Changed(store, {2})), kSuccess);
  EXPECT_EQ(store.AREASINKDATA(1).rate, -0.001);
  EXPECT_EQ(store.AREASINKDATA(2).rate, -0.004);

  // The skipped input is still stored, so selecting area 1 now brings its rate to -0.003.
  ASSERT_EQ(solve(Changed(store, {1, 2})), kSuccess);
  EXPECT_EQ(store.AREASINKDATA(1).rate, -0.003);
}

TEST_F(SolveSelectionTest, AChangedStringThatBoundsNoAreaSinkRedoesNone) {
  Leakage(store, 1) = -0.003;
  SolveSelection selection = Changed(store, {1});
  // The area number stays 1 and only the string differs, which shows that the string decides what
  // is redone.
  selection.changed[0] = ChangedElement{store.AREASINKDATA(1).outerstring, 1};  // type 11
  ASSERT_EQ(solve(selection), kSuccess);
  EXPECT_EQ(store.AREASINKDATA(1).rate, -0.001);
}

TEST_F(SolveSelectionTest, HeadsEqualThoseOfAFullSolve) {
  // Copied after the first solve, so both stores start from the same solution.
  Store full = store;
  Leakage(store, 2) = -0.004;
  Leakage(full, 2) = -0.004;
  ASSERT_EQ(solve(Changed(store, {2})), kSuccess);
  int status = kSuccess;
  SOLVE(full, LastRun(), status, 0, 0);
  ASSERT_EQ(status, kSuccess);
  // The points lie in the west area, between the areas, in the east area and outside both.
  for (const complex z : {complex(-200.0, 0.0), complex(0.0, 50.0), complex(250.0, -30.0), complex(600.0, 400.0)})
    EXPECT_NEAR(Head(store, z), Head(full, z), 1e-9) << z;
}

}  // namespace
}  // namespace tovel
