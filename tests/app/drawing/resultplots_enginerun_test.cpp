// The result plots of a real run: the river example with capture zones of 12 particles at both
// wells, written by the model-file writer and solved by the engine built here, then plotted on
// the recording map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGraphicsOutputResults.h"
#include "geometry/modGeometryExtents.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;
using modelfile_test::Model;

struct RiverRun : ::testing::Test {
  static inline Model* model = nullptr;
  static void SetUpTestSuite() {
    model = new Model;
    State& st = model->st();
    const std::filesystem::path input = model->folder() / "tovel.dat";
    std::filesystem::copy_file(std::filesystem::path(TOVEL_SOURCE_DIR) / "examples/river/tovel.dat", input);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(st, input));
    ASSERT_EQ(st.model.Wells.Count(), 2);
    for (int i = 0; i < 2; ++i) {
      st.model.Wells[i].CaptureZone = true;
      st.model.Wells[i].CaptureParticles = 12;
    }
    modelfile_test::CountFlowElements(st);
    modCreateInput::PrepareDerivedSettings(st);
    ASSERT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
    const std::string written = testing_support::readFile(input);
    ASSERT_NE(written.find("CaptureZone"), std::string::npos);
    ASSERT_EQ(modelfile_test::RunEngineOn(model->folder(), written), 0);
    ASSERT_EQ(modelfile_test::StatusOfRun(model->folder()), 1);
  }
  static void TearDownTestSuite() {
    delete model;
    model = nullptr;
  }
  State& st = model->st();
  doubles::RecordingPicture& map = model->doubles().map;
  RiverRun() {
    // The grid window of the run, as the map shows it.
    st.view.ViewWindow = {500.0, 600.0, -200.0, -500.0};
    modGeometry::MakeSquareExtents(st.view.ViewWindow, {500.0, 600.0, -200.0, -500.0});
    const ExtentsRecord& v = st.view.ViewWindow;
    map.SetScale({v.west, v.north, v.east - v.west, v.south - v.north});
    st.view.SymbolSize = (v.north - v.south) / 200.0;
    st.view.LegendCount = 0;
    map.ClearRecord();
    model->doubles().dialogs.shown.clear();
    for (GridRecord& g : st.grids.HeadGrids) g.Loaded = false;
    st.grids.StreamGrid.Loaded = false;
  }
  std::vector<std::string> Messages() const { return model->doubles().dialogs.Messages(); }
};

TEST_F(RiverRun, HeadsAndStreamFunctionAreContoured) {
  PlotHeadContours(st);
  EXPECT_GT(map.Lines().size(), 100u);
  EXPECT_TRUE(Messages().empty());
  // Steady: the second plot reads no file.
  std::filesystem::remove(modFileManagement::ResolveFileName(model->folder() / "Head.grd"));
  map.ClearRecord();
  PlotHeadContours(st);
  EXPECT_GT(map.Lines().size(), 100u);
  EXPECT_TRUE(Messages().empty());
  map.ClearRecord();
  PlotStreamFunction(st);
  EXPECT_GT(map.Lines().size(), 100u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RiverRun, PathlinesAreDrawnFromTheTrackFile) {
  // The example's nine particles start far from both wells: every track in the colour passed.
  st.colours.CaptureZoneColors = true;
  st.colours.ParticleColor = 0xFF;
  PlotPathlines(st);
  EXPECT_TRUE(Messages().empty());
  const auto lines = map.Lines();
  ASSERT_GT(lines.size(), 9u * 10u);
  for (const auto& l : lines) EXPECT_EQ(l.colour, 0xFFu);
  // Without the track file.
  for (const auto& e : std::filesystem::directory_iterator(model->folder()))
    if (e.path().filename().string() == "tracks.bna")
      std::filesystem::rename(e.path(), model->folder() / "kept.bna");
  map.ClearRecord();
  PlotPathlines(st);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"There is no pathline file available. Solve the model and/or track particles"});
  EXPECT_TRUE(map.Lines().empty());
  std::filesystem::rename(model->folder() / "kept.bna", model->folder() / "tracks.bna");
}

TEST_F(RiverRun, FlowVectorsSpanTheView) {
  PlotFlowVectors(st);
  EXPECT_TRUE(Messages().empty());
  // Arrows of a shaft and a head; about 30 across and as many up the view.
  const std::size_t lines = map.Lines().size() + map.Fills().size();
  EXPECT_GT(lines, 300u);
  double west = 1e300, east = -1e300;
  for (const auto& l : map.Lines()) {
    west = std::min(west, l.x1);
    east = std::max(east, l.x1);
  }
  // The arrows cover the grid's window, -200 to 600.
  EXPECT_LT(west, -100.0);
  EXPECT_GT(east, 500.0);
}

TEST_F(RiverRun, TablesWithoutRowsPostNothing) {
  // This model has no element whose errors or extraction the engine tabulates: both tables hold
  // their header alone, and a post of no rows draws no symbol and no legend.
  PlotHeadErrors(st);
  PlotExtraction(st);
  PlotCumulativeExtraction(st);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(map.Prints().empty());
  EXPECT_TRUE(map.Fills().empty());
  EXPECT_EQ(st.view.LegendCount, 0);
}

}  // namespace
}  // namespace korvane
