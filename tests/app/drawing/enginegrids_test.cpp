// The grids that the engine built here writes, read by the program: the binary form by default
// and the text form with SURFERASCIIGRIDS, under the name the program asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../modelfile/enginerun.h"
#include "drawing/modGridOutput.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

// The river example run in a folder of its own, with the text grids when asked.
GridRecord RiverHeads(bool text) {
  testing_support::ScratchFolder folder(false);
  std::string model = testing_support::readFile(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat");
  if (text) model.insert(model.find("SOLVEGRIDTRACK"), "SURFERASCIIGRIDS\n");
  EXPECT_EQ(modelfile_test::RunEngineOn(folder.path(), model), 0);
  EXPECT_EQ(modelfile_test::StatusOfRun(folder.path()), 1);
  const std::string head = testing_support::readFile(folder.path() / "head.grd");
  EXPECT_EQ(head.compare(0, 4, text ? "DSAA" : "DSBB"), 0);
  doubles::TestState t;
  GridRecord g;
  modGridOutput::InitGridRecord(g, "Hydraulic Head", false);
  EXPECT_TRUE(modGridOutput::ReadSurferGrid(t.st, folder.path() / "Head.grd", g, false));
  EXPECT_TRUE(t.dialogs.shown.empty());
  return g;
}

TEST(EngineGrids, BothFormsOfTheRiverExampleReadAlike) {
  const GridRecord binary = RiverHeads(false);
  const GridRecord text = RiverHeads(true);
  for (const GridRecord* g : {&binary, &text}) {
    // The example's WINDOW line: 80 cells across 800 and 100 up 1000, centred on (200, 0).
    EXPECT_EQ(g->NX(), 81);
    EXPECT_EQ(g->NY(), 101);
    EXPECT_DOUBLE_EQ(g->XMin(), -200.0);
    EXPECT_DOUBLE_EQ(g->XMax(), 600.0);
    EXPECT_DOUBLE_EQ(g->YMin(), -500.0);
    EXPECT_DOUBLE_EQ(g->YMax(), 500.0);
    EXPECT_TRUE(g->Loaded);
    EXPECT_GT(g->ContourCount, 0);
  }
  ASSERT_TRUE(binary.HasValues());
  ASSERT_TRUE(text.HasValues());
  int compared = 0;
  for (int j = 0; j < 101; ++j) {
    for (int i = 0; i < 81; ++i) {
      const double a = binary.Z(i, j), b = text.Z(i, j);
      if (a > 1e30) continue;  // blank in the binary form, kept as written in the text form
      EXPECT_NEAR(a, b, 1e-6 * std::fabs(b)) << i << ", " << j;
      ++compared;
    }
  }
  EXPECT_GT(compared, 8000);
  EXPECT_NEAR(binary.ZMin(), text.ZMin(), 1e-6 * std::fabs(text.ZMin()));
}

}  // namespace
}  // namespace korvane
