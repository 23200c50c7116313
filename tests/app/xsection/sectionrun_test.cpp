// The cross-sectional model run: the engine input written for a transect, the outside engine
// started minimised in the model folder (a fake that records its start and writes what the
// engine would), and its results drawn on the section.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/modCreateInputNumbers.h"
#include "recordingpicture.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "scratch.h"
#include "teststate.h"
#include "xsection/frmViewXSection.h"

namespace {

using korvane::GridRecord;
using korvane::RGB;
namespace fs = std::filesystem;

// Empty lines are kept, so an index here is the line's position in the input text. A final newline
// adds no extra entry, which the check on the total line count relies on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Reading stops at the first word that isn't a number, so a line holding qfwNoValueCode gives only
// the numbers before it. A full count therefore also shows that no such code is present.
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// A DEM z = 100 + 0.01 x over x 0..1000, y -50..50.
GridRecord PlanarDem() {
  // The nodes are 10 apart in x, so a rise of 0.01 per unit is 0.1 per column. zmin and zmax are
  // entered by hand and must be kept in step with the formula, as they are not worked out from the
  // values.
  GridRecord g;
  g.grid.columns = 101;
  g.grid.rows = 11;
  g.grid.xmax = 1000.0;
  g.grid.ymin = -50.0;
  g.grid.ymax = 50.0;
  g.grid.values.resize(g.grid.nodes());
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 101; ++i) g.Z(i, j) = 100.0 + 0.1 * i;
  g.grid.zmin = 100.0;
  g.grid.zmax = 110.0;
  g.Loaded = true;
  return g;
}

// The aquifer lies from 0 to 100 and the land surface from 100 to 110, so the section is 110 high.
// The model folder is a scratch folder, in which the input, the engine's files and its results all
// meet.
struct Run : testing::Test {
  korvane::doubles::TestState t;
  korvane::doubles::RecordingPicture section{650, 260};
  testing_support::ScratchFolder folder{false};
  korvane::frmViewXSection viewer{t.st};
  struct Progress : korvane::frmEngine_ProgressInterface {
    int shown = 0;
    // Counts only calls that bring a started engine; a null pointer adds 0.
    void ShowRun(korvane::platform::RunningProgram* engine) override { shown += engine != nullptr; }
  } progress;
  Run() {
    // Slot 4 is where the viewer draws its section, so the recording picture has to be there
    // before the first redraw made by Transect below.
    t.st.graphics.targets[4] = &section;
    t.st.workspace.Models.assign(1, korvane::ModelRecord{});
    t.st.workspace.Models[0].Name = "Valley";
    t.st.workspace.Models[0].Author = "R. Modeller";
    t.st.workspace.Models[0].Location = folder.path().string();
    t.st.workspace.Models[0].LengthUnit = 3;
    t.st.workspace.Models[0].TimeUnit = 2;
    t.st.workspace.CurrentModelIndex = 0;
    t.st.workspace.ModelDirectory = folder.path();
    t.st.workspace.FerrowFolder = folder.path() / "ferrow";
    t.st.model.Aquifer.BaseElevation = 0.0;
    t.st.model.Aquifer.Thickness = 100.0;
    t.st.model.Aquifer.Conductivity = 2.5;
    t.st.model.Aquifer.Porosity = 0.25;
    t.st.model.Solution.GridQxQy = false;
    t.st.grids.TopographyGrid = PlanarDem();
    // The viewer keeps only a pointer, so progress has to stay alive for as long as runs are
    // started.
    viewer.progress = &progress;
    Transect({{0.0, 0.0}, {1000.0, 0.0}});
  }
  // Replaces earlier transects, so the new one has index 0. The redraw makes the viewer take up
  // the new line and its range before the input text is asked for.
  void Transect(std::vector<std::pair<double, double>> nodes) {
    korvane::PolylineRecord l;
    for (const auto& [x, y] : nodes) {
      l.x.push_back(x);
      l.y.push_back(y);
    }
    l.nNodes = static_cast<int>(nodes.size());
    t.st.model.Transects.Clear();
    t.st.model.Transects[t.st.model.Transects.Append()].Line = l;
    viewer.CurrentTransect = 0;
    viewer.XSectRedraw(0.0, 0.0);
  }
  std::vector<std::string> Input() {
    std::string text;
    // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
    // returns one.
    EXPECT_TRUE(viewer.TransectInputText(text));
    return Lines(text);
  }
  // The line index of the first line equal to text.
  static std::size_t Find(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
  }
  // With fromSurface set, the bottoms are heights relative to the surface and are negative
  // downwards: surface 108 with -18 means an elevation of 90. Otherwise they are elevations.
  void AddBorehole(double x, double y, bool fromSurface, double surface, std::vector<double> bottoms) {
    const int i = t.st.model.Boreholes.Append();
    auto& b = t.st.model.Boreholes[i];
    b.Name = "BH" + std::to_string(i + 1);
    b.X = x;
    b.Y = y;
    b.MeasuredFromSurface = fromSurface;
    b.SurfaceElevation = surface;
    // The count has to match the length of the per-stratum vectors filled below.
    b.StratumCount = static_cast<int>(bottoms.size());
    b.StratumBottom = bottoms;
    for (std::size_t k = 0; k < bottoms.size(); ++k) {
      // Conductivity counts 1, 2, 3 from the top stratum, so a written layer line tells which
      // stratum it came from.
      b.Conductivity.push_back(1.0 + static_cast<double>(k));
      b.VertConductivity.push_back(0.1);
      b.Porosity.push_back(0.3);
      b.Thickness.push_back(0.0);
    }
  }
};

TEST_F(Run, TheHeaderAndTheLandSurfaceProfileTwice) {
  const auto lines = Input();
  ASSERT_GT(lines.size(), 30U);
  const std::pair<std::size_t, const char*> header[] = {
      {1, "* KRVN comment: Input File Created by Korvane 1.04"},
      {2, "* KRVN author_: R. Modeller"},
      {5, "* KRVN descrip: Cross sectional model from model Valley"},
      {7, "* KRVN unittim: 2"},
      {8, "* KRVN unitspc: 3"},
      {9, "* KRVN viewwin: 1000 110 0 0"},
      {11, "* KRVN engine_: Ferrow"},
      {13, "Formatted"},
      {14, "XSectModelRun"},
      {15, "SolveGridTrack"},
      {16, "Window 500 55 10 100 11"},
      {18, "XSectionalModel parallel"},
      {19, " 100 0 1000"}};
  // The Window line holds the section's centre (500, 55), the cell size 1000 / 100 = 10 and the
  // cell counts 100 by 11, the last from 100 x 110 / 1000.
  for (const auto& [k, text] : header) EXPECT_EQ(lines[k], text) << "line " << k;
  // Each profile takes five lines of 20 values and a closing "&", so the second starts six lines
  // after the first.
  for (const std::size_t first : {20U, 26U}) {
    std::vector<double> values;
    for (std::size_t k = first; k < first + 5; ++k) {
      // rfind with position 0 looks only at the start of the line, which makes it a prefix test.
      EXPECT_EQ(lines[k].rfind("  ", 0), 0U) << lines[k];
      const auto v = Numbers(lines[k]);
      EXPECT_EQ(v.size(), 20U);
      values.insert(values.end(), v.begin(), v.end());
    }
    ASSERT_EQ(values.size(), 100U);
    // The 100 points include both ends, so they are 1000 / 99 apart and the last one stands at
    // 1000 with elevation 110. The tolerance leaves room for the rounding of the written numbers.
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], 100.0 + 0.01 * i * 1000.0 / 99.0, 2e-4);
    EXPECT_EQ(lines[first + 5], "&");
  }
  EXPECT_EQ(lines[20], lines[26]);
}

TEST_F(Run, TheGridFollowsTheLongerSideAndTheOptions) {
  // The options are set after the fixture has drawn the section, so they have to be read when the
  // input text is built.
  t.st.model.Solution.GridResolution = 80;
  viewer.SynclineModel = true;
  t.st.model.Solution.GridQxQy = true;
  auto lines = Input();
  EXPECT_EQ(lines[16], "Window 500 55 12.5 80 9");  // 80 x 110 / 1000 = 8.8
  // This line is written only with the option on and pushes the rest down by one, which is why the
  // model type is at 19 here and at 18 in the header test.
  EXPECT_EQ(lines[17], "PlotQxQy");
  EXPECT_EQ(lines[19], "XSectionalModel syncline");
  Transect({{0.0, 0.0}, {50.0, 0.0}});
  lines = Input();
  // The cell size comes from the longer side, here 110 / 80 = 1.375, and 80 x 50 / 110 = 36.4 is
  // rounded to 36.
  EXPECT_EQ(lines[16], "Window 25 55 1.375 36 80");  // higher than wide: ny = 80, nx = 80 x 50 / 110
}

TEST_F(Run, WithoutBoreholesTheAquiferGivesOneLevelAtTheMiddle) {
  const auto lines = Input();
  // The second land surface profile ends with its "&" on index 31, so the layer block starts at
  // 32.
  const std::size_t at = 32;
  EXPECT_EQ(lines[at], "1");
  // The aquifer has one conductivity, which is written for both directions, followed by the
  // porosity without its leading zero.
  EXPECT_EQ(lines[at + 1], " 2.5 2.5 .25");
  EXPECT_EQ(lines[at + 2], "&");
  EXPECT_EQ(lines[at + 3], "1");
  // The middle of the section is at 500, where the surface is 100 + 0.01 x 500 = 105. The last
  // number is the depth of the base below it, 105 - 0.
  EXPECT_EQ(lines[at + 4], " 500 105 105");
  EXPECT_EQ(lines[at + 5], "& 3");
  EXPECT_EQ(lines.size(), at + 6);
}

// Every borehole of the model takes part, wherever it lies: the one with the most strata (the
// first such) gives the layering, and each stands at its distance along the section, 0 when it
// lies on no segment of it.
TEST_F(Run, EveryBoreholeTakesPartAndTheOneWithMostStrataGivesTheLayering) {
  AddBorehole(200.0, 3.0, false, 0.0, {90.0, 60.0, 20.0});
  AddBorehole(800.0, -2.0, true, 108.0, {-18.0, -48.0});          // the same absolute bottoms as 90, 60
  AddBorehole(500.0, 300.0, false, 0.0, {1.0, 0.0, -1.0, -2.0});  // off the line, the most strata
  AddBorehole(100.0, 0.0, false, 0.0, {95.0, 50.0, 10.0, 5.0});   // as many, but later in the list
  const auto lines = Input();
  ASSERT_EQ(t.dialogs.Messages().size(), 1U);
  EXPECT_EQ(t.dialogs.Messages()[0],
            "Because more than one boreholes was found along this transect, only layer/conductivity information from "
            "the following borehole will be used:\nBH3");
  const std::size_t at = 32;
  // The number of layers, taken from BH3. The blanks around it belong to the expected text, as
  // whole lines are compared.
  EXPECT_EQ(lines[at], " 4 ");
  EXPECT_EQ(lines[at + 1], " 1 .1 .3");
  EXPECT_EQ(lines[at + 4], " 4 .1 .3");
  EXPECT_EQ(lines[at + 5], "&");
  // The number of boreholes, which happens to equal the number of layers here. The test with a
  // single borehole tells the two apart.
  EXPECT_EQ(lines[at + 6], " 4 ");
  using korvane::modCreateInput::NumToText;
  // The distance is the straight one from the transect's start to the hole, a little over 200. The
  // surface there is 102, and the bottoms 90, 60 and 20 become the depths 12, 42 and 82. The code
  // fills the fourth layer, which this hole lacks.
  EXPECT_EQ(lines[at + 7], "  " + NumToText(std::hypot(200.0, 3.0)) + " 102 12 42 82 qfwNoValueCode");
  // Surface 108 with bottoms at 90 and 60 gives the depths 18 and 48, followed by two fillers to
  // make up four layers.
  EXPECT_EQ(lines[at + 8], "  " + NumToText(std::hypot(800.0, 2.0)) + " 108 18 48 qfwNoValueCode qfwNoValueCode");
  EXPECT_EQ(lines[at + 9].rfind("  0 ", 0), 0U) << lines[at + 9];
  // Six numbers are the distance, the surface and four depths, so this hole needs no filler.
  EXPECT_EQ(Numbers(lines[at + 9]).size(), 6U) << lines[at + 9];
  // The surface is 101 at distance 100, so the bottoms 95, 50, 10 and 5 lie 6, 51, 91 and 96 below
  // it.
  EXPECT_EQ(lines[at + 10], "  100 101 6 51 91 96");
  EXPECT_EQ(lines[at + 11], "& 3");
}

// One borehole: no message, and its strata give the layering even far from the line.
TEST_F(Run, ASingleBoreholeAwayFromTheLineGivesTheLayeringWithoutAMessage) {
  AddBorehole(500.0, 300.0, false, 0.0, {80.0, 40.0});
  const auto lines = Input();
  EXPECT_TRUE(t.dialogs.Messages().empty());
  const std::size_t at = 32;
  EXPECT_EQ(lines[at], " 2 ");
  EXPECT_EQ(lines[at + 1], " 1 .1 .3");
  EXPECT_EQ(lines[at + 2], " 2 .1 .3");
  EXPECT_EQ(lines[at + 3], "&");
  // One borehole against two layers above, and its distance is written as 0 because it lies beside
  // no part of the line.
  EXPECT_EQ(lines[at + 4], " 1 ");
  EXPECT_EQ(lines[at + 5].rfind("  0 ", 0), 0U) << lines[at + 5];
  EXPECT_EQ(lines[at + 6], "& 3");
}

TEST_F(Run, TheEngineStartsMinimisedInTheModelFolderAndItsResultsAreDrawn) {
  // Leftovers of an earlier run have to be removed before the start, or they could be taken for
  // the new engine's progress.
  for (const char* old : {"stop", "progress.out", "debug.out"}) testing_support::writeFile(folder.path() / old, "old");
  bool protocolGone = false;
  // Runs at the moment the program is started and plays the engine's part. The check comes first,
  // because the same function writes progress.out and debug.out again further down.
  t.shell.onStart = [&](const korvane::doubles::RecordingShell::Watched& w) {
    protocolGone = !fs::exists(w.folder / "stop") && !fs::exists(w.folder / "progress.out") &&
                   !fs::exists(w.folder / "debug.out") && fs::exists(w.folder / "tovel.dat");
    // What the engine writes: heads falling along the section, a stream function rising with
    // elevation, a basemap of the section's outline, and the protocol.
    std::ofstream head(w.folder / "XSectHead.grd");
    // The header gives the columns and rows, then the ranges of x, elevation and value. The ranges
    // must agree with the data: 100 - 2i falls from 100 to 80 over 11 columns.
    head << "DSAA\n11 5\n0 1000\n0 110\n80 100\n";
    for (int j = 0; j < 5; ++j) {
      for (int i = 0; i < 11; ++i) head << 100.0 - 2.0 * i << " ";
      head << "\n";
    }
    std::ofstream stream(w.folder / "XSectStream.grd");
    stream << "DSAA\n11 5\n0 1000\n0 110\n0 4\n";
    for (int j = 0; j < 5; ++j) {
      for (int i = 0; i < 11; ++i) stream << j << " ";
      stream << "\n";
    }
    // The unnamed streams are closed at the end of their statements; head and stream are closed
    // when the function returns, so the files are complete before the viewer goes on.
    std::ofstream(w.folder / "XSectBasemap.bna") << "\"Section\",\"\",3\n100,10\n900,10\n900,100\n";
    std::ofstream(w.folder / "progress.out") << "finished\n";
    std::ofstream(w.folder / "debug.out") << " 1 finished\n";
  };
  viewer.CreateTransectInputFile();
  ASSERT_EQ(t.shell.watched.size(), 1U);
  const auto& started = t.shell.watched[0];
  EXPECT_EQ(started.program, folder.path() / "ferrow" / "FerrowBrantle.exe");
  EXPECT_TRUE(started.arguments.empty());
  EXPECT_EQ(started.folder, folder.path());
  EXPECT_EQ(started.show, korvane::platform::WindowShow::Minimised);
  EXPECT_TRUE(protocolGone);
  EXPECT_EQ(progress.shown, 1);
  EXPECT_TRUE(t.st.model.Run.Solve);
  EXPECT_TRUE(t.st.model.Run.Grid);
  ASSERT_EQ(t.documents.opened.size(), 1U);
  EXPECT_EQ(t.documents.opened[0].path, folder.path() / "tovel.dat");

  const korvane::Colour headColour = RGB(10, 20, 30), streamColour = RGB(40, 50, 60);
  // The colour is set on the model's first head grid and not on the section's own, because the
  // section's contours take theirs from there. The two colours tell the kinds of line apart below.
  t.st.grids.HeadGrids[0].ContourColor = headColour;
  t.st.grids.StreamGrid.ContourColor = streamColour;
  // Drops what the fixture's redraw recorded, so that only the import's drawing is counted.
  section.ClearRecord();
  viewer.ImportXSectModel();
  EXPECT_EQ(t.st.grids.XSectHeadGrid.ContourCount, 20);
  int heads = 0, streams = 0, outline = 0;
  for (const auto& p : section.Lines()) {
    if (p.colour == headColour) {
      ++heads;
      EXPECT_NEAR(p.x1, p.x2, 1e-6);  // heads vary along x only: vertical contours
    }
    if (p.colour == streamColour) {
      ++streams;
      // The stream function varies with elevation only, so its contours are level.
      EXPECT_NEAR(p.y1, p.y2, 1e-6);
    }
    // The coordinates are compared exactly, as the outline is drawn at the values read from the
    // file. Finding one match shows that it is drawn once.
    if (p.x1 == 900.0 && p.y1 == 10.0 && p.x2 == 900.0 && p.y2 == 100.0) ++outline;
  }

  EXPECT_GT(heads, 10);
  EXPECT_GT(streams, 10);
  EXPECT_EQ(outline, 1);
  // The import draws on the section picture in slot 4 but must not leave the output directed
  // there.
  EXPECT_EQ(t.st.graphics.OutputTarget, 1);
}

TEST_F(Run, AFailedStartIsReported) {
  // Makes the fake shell refuse the start, so the onStart part never comes into play.
  t.shell.watchedStarts = false;
  viewer.CreateTransectInputFile();
  // Stops here when there is no message, as back() on an empty vector is undefined.
  ASSERT_FALSE(t.dialogs.Messages().empty());
  EXPECT_EQ(t.dialogs.Messages().back(), "Subroutine CreateTransectInputFile: Unable to execute Ferrow engine. Unknown Error");
  EXPECT_EQ(progress.shown, 0);
  // The input file is written before the start is tried, so it remains after a failure.
  EXPECT_TRUE(fs::exists(folder.path() / "tovel.dat"));
}

}  // namespace
