// The result plots of a real run: the river example built in the program's records with capture
// zones of 12 particles at both wells, written by the model-file writer and solved by the engine
// built here, then plotted on the recording map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGraphicsOutputResults.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPolyline.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;
using modelfile_test::Model;
constexpr double kPi = 3.14159265358979323846;

// The meandering river of examples/river, its two wells and its line of particles, in the
// program's records: a head-specified river of 21 nodes, uniform flow of 0.5 towards -x with
// the reference point (1500, 0) at head 14, and "Capture All" with 12 particles a well.
void BuildRiverModel(State& st) {
  ModelStore& m = st.model;
  m.Solution.Engine = Engine::Tovel;
  m.Solution.Precision = 3;
  m.Run = {true, true, true, false};
  m.Aquifer.BaseElevation = 0.0;
  m.Aquifer.Thickness = 20.0;
  m.Aquifer.Conductivity = 10.0;
  m.Aquifer.Porosity = 0.3;
  m.FarField.Mode = 1;
  m.FarField.Discharge = 0.5;
  m.FarField.FlowAngle = kPi;
  m.FarField.PlaceFar = false;
  m.FarField.ReferenceMode = 0;
  m.FarField.RefX = 1500.0;
  m.FarField.RefY = 0.0;
  m.FarField.RefHead = 14.0;
  m.Solution.GridWindow = {500.0, 600.0, -200.0, -500.0};
  m.Solution.GridResolution = 100;
  m.Tracking.Duration = 20000.0;
  m.Tracking.Steps = 100;
  m.Tracking.CaptureAll = true;
  m.Tracking.ParticlesPerWell = 12;

  const std::array<double, 3> nodes[] = {{5.717, -1000.0, 10.5},  {-4.234, -900.0, 10.45}, {-13.718, -800.0, 10.4},
                             {-21.693, -700.0, 10.35}, {-27.279, -600.0, 10.3}, {-29.862, -500.0, 10.25},
                             {-29.158, -400.0, 10.2},  {-25.244, -300.0, 10.15}, {-18.551, -200.0, 10.1},
                             {-9.816, -100.0, 10.05},  {0.0, 0.0, 10.0},         {9.816, 100.0, 9.95},
                             {18.551, 200.0, 9.9},     {25.244, 300.0, 9.85},    {29.158, 400.0, 9.8},
                             {29.862, 500.0, 9.75},    {27.279, 600.0, 9.7},     {21.693, 700.0, 9.65},
                             {13.718, 800.0, 9.6},     {4.234, 900.0, 9.55},     {-5.717, 1000.0, 9.5}};
  modelfile_test::AddHeadRiver(st, "meandering river", nodes);
  const struct {
    const char* name;
    double x, y, q;
  } wells[] = {{"pumping well north", 150.0, 100.0, 300.0}, {"pumping well south", 250.0, -200.0, 150.0}};
  for (const auto& w : wells) {
    WellRecord& well = m.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
    well.Name = w.name;
    well.X = w.x;
    well.Y = w.y;
    well.Discharge = w.q;
    well.Radius = 0.3;
  }
  for (int k = -4; k <= 4; ++k) m.Particles[m.Particles.Append()] = {550.0, 120.0 * k};
  modelfile_test::CountFlowElements(st);
}

struct RiverRun : ::testing::Test {
  static inline Model* model = nullptr;
  static void SetUpTestSuite() {
    model = new Model;
    State& st = model->st();
    st.workspace.Models[0].Name = "river";
    st.workspace.Models[0].LengthUnit = 3;  // metres
    BuildRiverModel(st);
    modCreateInput::PrepareDerivedSettings(st);
    ASSERT_TRUE(modCreateInput::WriteToInputFile(st, true, false))
        << ::testing::PrintToString(model->doubles().dialogs.Messages());
    const std::string written = testing_support::readFile(model->folder() / "tovel.dat");
    ASSERT_NE(written.find("meandering river"), std::string::npos);
    ASSERT_EQ(modelfile_test::RunEngineOn(model->folder(), written), 0);
    ASSERT_EQ(modelfile_test::StatusOfRun(model->folder()), 1) << testing_support::readFile(model->folder() / "debug.out");
  }
  static void TearDownTestSuite() {
    // On request the solved folder is kept for the picture of its results.
    if (const char* keep = std::getenv("KORVANE_KEEP_RIVER_RUN"); keep != nullptr && model != nullptr)
      std::filesystem::copy(model->folder(), keep,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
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

// The tracks of a BNA track file: the vertices of each record, in order.
std::vector<std::vector<PointRecord>> Tracks(const std::filesystem::path& file) {
  std::vector<std::vector<PointRecord>> tracks;
  for (const std::string& line : testing_support::readLines(file)) {
    if (line.find('"') != std::string::npos) {
      tracks.emplace_back();
      continue;
    }
    std::string text = line;
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    PointRecord p;
    if (in >> p.x >> p.y && !tracks.empty()) tracks.back().push_back(p);
  }
  return tracks;
}

TEST_F(RiverRun, PathlinesTakeTheColourOfTheWellTheyStartAt) {
  st.colours.CaptureZoneColors = true;
  st.colours.ParticleColor = 0xFF;
  // A view holding every track whole, so that each segment is drawn.
  map.SetScale({-5000.0, 5000.0, 10000.0, -10000.0});
  st.view.ViewWindow = {5000.0, 5000.0, -5000.0, -5000.0};
  PlotPathlines(st);
  EXPECT_TRUE(Messages().empty());
  // Each track in the colour of the well within two radii of its first vertex: well 0 keeps the
  // pathline colour, well 1 takes green; the nine particles far from both keep the colour too.
  const auto tracks = Tracks(modFileManagement::ResolveFileName(model->folder() / "tracks.bna"));
  std::size_t red = 0, green = 0;
  int atWell[2] = {0, 0};
  for (const auto& track : tracks) {
    if (track.empty()) continue;
    const std::size_t segments = track.size() - 1;
    const WellRecord& north = st.model.Wells[0];
    const WellRecord& south = st.model.Wells[1];
    const auto near = [&](const WellRecord& w) {
      return std::hypot(track[0].x - w.X, track[0].y - w.Y) < 2.0 * w.Radius;
    };
    if (near(south)) {
      green += segments;
      ++atWell[1];
    } else {
      red += segments;
      if (near(north)) ++atWell[0];
    }
  }
  EXPECT_EQ(atWell[0], 12);
  EXPECT_EQ(atWell[1], 12);
  std::size_t drawnRed = 0, drawnGreen = 0;
  for (const auto& l : map.Lines()) {
    if (l.colour == 0xFFu) ++drawnRed;
    else if (l.colour == 0xFF00u) ++drawnGreen;
    else ADD_FAILURE() << "a track in colour " << l.colour;
  }
  EXPECT_EQ(drawnRed, red);
  EXPECT_EQ(drawnGreen, green);
  EXPECT_GT(green, 12u);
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

TEST_F(RiverRun, TheEnginesTablesArePostedWithTheirLegendsSideBySide) {
  // The river's control points give errors.csv, its segments extract.csv, both blank-padded.
  const auto rows = [&](const char* name) {
    return testing_support::readLines(modFileManagement::ResolveFileName(model->folder() / name)).size() - 1;
  };
  ASSERT_GT(rows("errors.csv"), 10u);
  ASSERT_GT(rows("extract.csv"), 10u);
  PlotHeadErrors(st);
  PlotExtraction(st);
  PlotCumulativeExtraction(st);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(st.view.LegendCount, 3);
  std::vector<double> titles;
  for (const auto& p : map.Prints()) {
    if (p.text == "Head Errors (SS)" || p.text == "Extraction" || p.text == "Cum. Extraction") titles.push_back(p.x1);
  }
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_LT(titles[0], titles[1]);
  EXPECT_LT(titles[1], titles[2]);
}

}  // namespace
}  // namespace korvane
