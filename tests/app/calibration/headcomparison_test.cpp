// The root-mean-square residual of head observations against the head grid of a real engine
// run: a pumping well in a confined aquifer with a reference point, where the heads follow
// Thiem's solution h = h0 + Q / (2 pi K H) ln(r / r0).
#include <cmath>

#include <gtest/gtest.h>

#include "../modelfile/enginerun.h"
#include "calibration/modObservations.h"
#include "calibration/modObservedHeads.h"
#include "drawing/modGridOutput.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace frmObservations;

constexpr double kQ = 500.0, kK = 10.0, kH = 10.0, kRefX = 1000.0, kRefHead = 50.0;

double Thiem(double x, double y) {
  const double r = std::hypot(x, y);
  return kRefHead + kQ / (2.0 * 3.14159265358979 * kK * kH) * std::log(r / kRefX);
}

class HeadComparison : public ::testing::Test {
 protected:
  doubles::TestState t;
  State& st = t.st;

  // The engine's head grid of the well, -200..200 both ways at 10, read as the top layer's.
  void LoadHeads() {
    testing_support::ScratchFolder folder(false);
    const std::string model =
        "BASEANDTHICKNESS 0 10\nCONDUCTIVITY 10\nREFERENCEPOINT 1000 0 50\nPRECISION 3\n"
        "WINDOW 0 0 10 40 40\nSOLVEGRIDTRACK\nPOROSITY 0.3\n"
        "WELL pumping well\n 0 0 500 0.3\n&\nENDINPUT\n";
    ASSERT_EQ(modelfile_test::RunEngineOn(folder.path(), model), 0);
    ASSERT_EQ(modelfile_test::StatusOfRun(folder.path()), 1);
    GridRecord& heads = st.grids.HeadGrids[0];
    modGridOutput::InitGridRecord(heads, "Hydraulic Head", false);
    ASSERT_TRUE(modGridOutput::ReadSurferGrid(st, folder.path() / "head.grd", heads, false));
    ASSERT_TRUE(heads.Loaded);
  }
  void Observe(double x, double y, double head) { st.model.HeadObservations[NewHeadObs(st, x, y)].Value = head; }
};

TEST_F(HeadComparison, ResidualsOfThreeAndFourGiveTheirRootMeanSquare) {
  EXPECT_EQ(CalculateRMS(st), "");
  EXPECT_EQ(t.dialogs.Messages(), std::vector<std::string>{kNoHeadsForRMSMessage});
  LoadHeads();
  // The engine's grid follows the closed form at its nodes.
  const GridRecord& heads = st.grids.HeadGrids[0];
  ASSERT_EQ(heads.NX(), 41);
  EXPECT_NEAR(heads.Z(35, 30), Thiem(150, 100), 1e-4);
  EXPECT_NEAR(heads.Z(10, 5), Thiem(-100, -150), 1e-4);

  t.dialogs.shown.clear();
  EXPECT_EQ(CalculateRMS(st), "0");  // no observations

  // Observations on nodes, 3 and 4 above the computed heads.
  Observe(150, 100, Thiem(150, 100) + 3.0);
  Observe(-100, -150, Thiem(-100, -150) + 4.0);
  const HeadResiduals r = CompareHeads(st);
  EXPECT_NEAR(r.rms, std::sqrt(12.5), 1e-4);
  EXPECT_EQ(r.compared, 2);
  EXPECT_EQ(CalculateRMS(st), "3.5355");
  EXPECT_TRUE(t.dialogs.shown.empty());

  // An observation off the grid is left out and counted.
  Observe(5000, 0, 49.0);
  EXPECT_EQ(CalculateRMS(st), "3.5355");
  ASSERT_EQ(t.dialogs.Messages().size(), 1u);
  EXPECT_EQ(t.dialogs.Messages()[0].rfind("1 of 3 head observations lie outside", 0), 0u);
}

}  // namespace
}  // namespace korvane
