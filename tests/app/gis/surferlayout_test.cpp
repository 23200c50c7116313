// The layouts of results in Surfer: which maps go into the plot, in which order and with which
// levels, the limit of maps, the messages for grids never contoured here, and every failing
// step skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/modGraphicsOutputColours.h"
#include "fakesurfer.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using modSurferInterface::MapShown;
using testing_support::writeFile;

// Each test puts files in the model folder and values in the program's state, runs an export, and
// then reads what the fake Surfer logged. The fake writes every automation call down as one line
// of text, so maps, their order, their levels and their colours are all checked by comparing
// strings. The state, the flags and the log are shared by all exports within one test. A test that
// exports more than once therefore clears the log or the shown dialogs before it checks the next
// run.
struct SurferLayout : ::testing::Test {
  SurferLayout() {
    st().workspace.ModelDirectory = model.path();
    // The state is given the address of the fake, so the exports log into the same object that the
    // helpers below read.
    st().platform.automation = &surfer;
  }
  State& st() { return test.st; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  // This is a reference to the live log, not a copy: clearing the log or exporting again changes
  // what it shows and can invalidate iterators taken from it.
  const std::vector<std::string>& Calls() const { return surfer.log->calls; }
  // The calls that add a map, in order.
  std::vector<std::string> Added() const {
    std::vector<std::string> added;
    // The match is case-sensitive and only at the start of the line, so it takes AddContourMap,
    // AddBaseMap, AddVectorMap and AddClassedPostMap but not "Documents.add(1)".
    for (const std::string& c : Calls())
      if (c.rfind("Shapes.Add", 0) == 0) added.push_back(c);
    return added;
  }
  // Because only the start is compared, a short text such as "Layer." collects every call on a
  // layer, while a full line counts that one call.
  std::vector<std::string> Matching(const std::string& start) const {
    std::vector<std::string> found;
    for (const std::string& c : Calls())
      if (c.rfind(start, 0) == 0) found.push_back(c);
    return found;
  }
  void File(const std::string& name) { writeFile(model.path() / name, "x"); }
  // The quotes are those the fake puts around a string argument in its log.
  std::string Path(const std::string& name) const { return "\"" + (model.path() / name).string() + "\""; }
  void Export(const MapShown& shown) { modSurferInterface::ExportToSurfer(st(), flags, shown); }
  // Every item of the layout present: the DEM, basemaps, the five layout files and the eight
  // results, each with its element or record.
  MapShown Everything(int basemaps) {
    File("topo.grd");
    // Basemaps are appended to those already in the model, so a caller that wants exactly this
    // number clears them first.
    for (int k = 0; k < basemaps; ++k) {
      const int b = st().model.Basemaps.Append();
      st().model.Basemaps[b].Nickname = "map " + std::to_string(k + 1);
      st().model.Basemaps[b].Visible = true;
      writeFile(frmBasemap::BasemapFile(st(), b), "\"a\",\"1\",1\n0,0\n");
    }
    for (const char* f : {"circle.bna", "lines.bna", "Areas.bna", "heter.bna", "elements.bna", "Head.grd",
                          "Stream.grd", "Leakage.grd", "Qx.grd", "Qy.grd", "tracks.bna", "errors.csv", "extract.csv"})
      File(f);
    // A layout file alone does not bring its map: without a circular inhomogeneity, circle.bna is
    // left out. The elements stay in the model when a test calls this again.
    for (int type : {ElementType::CirInhom, ElementType::River, ElementType::AreaSink, ElementType::PolyInhom})
      modElementRecords::CreateElem(st(), type);
    MapShown shown;
    shown.topography = true;
    shown.basemaps = true;
    shown.results.fill(true);
    return shown;
  }

  testing_support::ScratchFolder model{false};
  doubles::TestState test;
  testing_fakes::FakeSurfer surfer;
  bool surferExists = true;
  bool surferAsked = true;
  // The flags have to refer to the two variables above, not copy them: a later test sets
  // surferExists to false and expects the same flags to stop the export.
  modSurferInterface::SurferFlags flags{surferExists, surferAsked, {}};
};

TEST_F(SurferLayout, WithNothingShownThePlotStaysEmptyAndSurferIsShown) {
  File("circle.bna");  // no circular inhomogeneity: not added
  Export({});
  // The whole log is compared, so one extra call fails the test. Selection.OverlayMaps() is absent
  // because there are no maps to overlay.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "CreateObject(\"Surfer.Application\")", "Surfer.Documents", "Documents.add(1)",
                         "Plot.Selection", "Selection.DeselectAll()", "Plot.Shapes", "Shapes.Item(1)",
                         "Shape.Name = \"Korvane Model Results\"", "Surfer.Visible = True"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SurferLayout, TwentyMapsAtMostTheLastOnesAreLeftOut) {
  // Everything() asks for 1 topography, the basemaps, 5 layout files and 8 results, which is 14
  // maps plus the basemaps. With 7 basemaps that makes 21 and the cumulative post is dropped; with
  // 8 it makes 22 and both posts of extract.csv are dropped.
  for (const int basemaps : {7, 8}) {
    SCOPED_TRACE(basemaps);
    test.st.model.Basemaps.Clear();
    surfer.log->calls.clear();
    const MapShown shown = Everything(basemaps);
    Export(shown);
    const std::vector<std::string> added = Added();
    ASSERT_EQ(added.size(), 20u);
    EXPECT_EQ(added[0], "Shapes.AddContourMap(" + Path("topo.grd") + ")");
    EXPECT_EQ(added[1], "Shapes.AddBaseMap(" + Path("basemap 1.bna") + ")");
    // Index 0 is the topography and the basemaps follow, so the layout files start at basemaps + 1
    // and the results at basemaps + 6.
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 1], "Shapes.AddBaseMap(" + Path("circle.bna") + ")");
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 5], "Shapes.AddBaseMap(" + Path("elements.bna") + ")");
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 6], "Shapes.AddContourMap(" + Path("Head.grd") + ")");
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 7], "Shapes.AddContourMap(" + Path("Stream.grd") + ")");
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 9],
              "Shapes.AddVectorMap(" + Path("Qx.grd") + ", " + Path("Qy.grd") + ")");
    EXPECT_EQ(added[static_cast<std::size_t>(basemaps) + 11], "Shapes.AddClassedPostMap(" + Path("errors.csv") + ")");
    if (basemaps == 7) {
      // 7 + 12 = 19 is the last place. With 8 basemaps that place goes to errors.csv, at 8 + 11.
      EXPECT_EQ(added[19], "Shapes.AddClassedPostMap(" + Path("extract.csv") + ")");
    }
    // Each map added is named and selected, then they are overlaid.
    EXPECT_EQ(Matching("MapFrame.Selected = True").size(), 20u);
    EXPECT_EQ(Matching("MapFrame.Name = \"Korvane Model Results\"").size(), 20u);
    EXPECT_EQ(Matching("Selection.OverlayMaps()").size(), 1u);
  }
  // The cumulative post, when there is room, classes by column 4.
  test.st.model.Basemaps.Clear();
  surfer.log->calls.clear();
  // Without basemaps there are 14 maps, well within the limit, so both posts of extract.csv fit
  // and the cumulative one comes last.
  MapShown shown = Everything(0);
  Export(shown);
  EXPECT_EQ(Added().back(), "Shapes.AddClassedPostMap(" + Path("extract.csv") + ", Empty, Empty, 4)");
  EXPECT_EQ(Matching("Layer.Name = \"Cumulative Extraction\"").size(), 1u);
}

TEST_F(SurferLayout, TheHeadOfTheLayerAndTimeOnViewIsLaidOutAtTheProgramsLevels) {
  File("Head_2.grd");
  File("head_1-4.grd");
  // The layer index starts at 0: index 1 is this record, the file Head_2.grd and the name "Layer
  // 2".
  GridRecord& head = st().grids.HeadGrids[1];
  head.ContourMin = 10;
  head.ContourMax = 20;
  head.Interval = 2.5;
  // Red is in the lowest byte and blue in the third, so this is 255 * 65536 = 16711680, the number
  // expected in the log.
  head.ContourColor = RGB(0, 0, 255);
  // The fake reports this count whatever the levels asked for; 10 to 20 by 2.5 would give five.
  // The colouring must follow Levels.count, with items numbered from 0, though Overlays counts
  // from 1.
  surfer.log->levelCount = 2;
  MapShown shown;
  shown.results[0] = true;
  shown.layer = 1;
  Export(shown);
  EXPECT_EQ(Added(), std::vector<std::string>{"Shapes.AddContourMap(" + Path("Head_2.grd") + ")"});
  const std::vector<std::string> expected = {
      "MapFrame.Overlays(1)",
      "Layer.Name = \"Head Contours (Layer 2)\"",
      "Layer.Levels",
      "Levels.AutoGenerate(MinLevel:=10, MaxLevel:=20, interval:=2.5)",
      "Levels.count",
      "Levels.Item(0)",
      "Level.line",
      "Level.line.ForeColor = 16711680",
      "Levels.Item(1)",
      "Level.line",
      "Level.line.ForeColor = 16711680"};
  const auto at = std::find(Calls().begin(), Calls().end(), expected[0]);
  ASSERT_NE(at, Calls().end());
  // The calls must follow one another without a gap, so a call slipped in between fails as well.
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
  EXPECT_TRUE(Messages().empty());
  // At output time 3 the transient file of that time, found whatever its case.
  surfer.log->calls.clear();
  // Head_2.grd is still in the folder and the layer is unchanged, so the output time alone makes
  // the export choose the other file.
  shown.time = 3;
  Export(shown);
  EXPECT_EQ(Added(), std::vector<std::string>{"Shapes.AddContourMap(" + Path("head_1-4.grd") + ")"});
}

TEST_F(SurferLayout, GridsNeverContouredHereKeepSurfersLevelsAfterTheirMessages) {
  for (const char* f : {"Head.grd", "Stream.grd", "Leakage.grd"}) File(f);
  // The files exist, but the grid records keep their initial contour values, and that is what
  // brings the messages.
  MapShown shown;
  shown.results[0] = shown.results[1] = shown.results[7] = true;
  Export(shown);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Head grid will not be imported to surfer. Must display in Korvane first",
                            "Stream Function contours will not be imported to surfer. Must display in Korvane first",
                            "Leakage grid will not be imported to surfer. Must display in Korvane first"}));
  EXPECT_TRUE(Matching("Levels.AutoGenerate").empty());
  // All three maps are still placed in the plot; only the setting of their levels is left out.
  EXPECT_EQ(Matching("MapFrame.Selected = True").size(), 3u);
  // Without Surfer the messages still come, and nothing else happens.
  platform::NoAutomation none;
  st().platform.automation = &none;
  test.dialogs.shown.clear();
  Export(shown);
  EXPECT_EQ(Messages().size(), 3u);
}

TEST_F(SurferLayout, TheTopographyTakesItsRampOnLinesAndFills) {
  File("topo.grd");
  GridRecord& topo = st().grids.TopographyGrid;
  topo.ContourMin = 100;
  topo.ContourMax = 400;
  topo.Interval = 100;
  topo.Ramp = DefaultRamp();
  MapShown shown;
  shown.topography = true;
  shown.topographyFlood = true;
  Export(shown);
  std::vector<std::string> expected;
  // These are the ramp positions of the three levels, which fit steps of 100 in a span of 300: 0,
  // 100/300 and 200/300. The top of the ramp is not reached.
  for (double f : {0.0, 1.0 / 3.0, 2.0 / 3.0}) {
    const std::string colour = std::to_string(modGraphicsOutput::ColorRamp(f, topo.Ramp));
    expected.push_back("Level.line.ForeColor = " + colour);
    expected.push_back("Level.Fill.ForeColor = " + colour);
  }
  // Line and fill colours are gathered together in log order, so the test also fixes that each
  // level's line is coloured before its fill.
  std::vector<std::string> colours;
  for (const std::string& c : Calls())
    if (c.find(".ForeColor = ") != std::string::npos) colours.push_back(c);
  EXPECT_EQ(colours, expected);
  EXPECT_EQ(Matching("Layer.Name = \"Topography\"").size(), 1u);
  EXPECT_EQ(Matching("Layer.FillContours = True").size(), 1u);
}

TEST_F(SurferLayout, AFailingStepIsSkippedAndTheRestGoesOn) {
  File("elements.bna");
  File("tracks.bna");
  // With Overlays failing, no layer can be obtained, so no "Layer." call may follow, yet both maps
  // are added, overlaid and shown.
  surfer.log->failing = {"Overlays"};
  MapShown shown;
  shown.results[3] = true;
  Export(shown);
  EXPECT_EQ(Added().size(), 2u);
  EXPECT_TRUE(Matching("Layer.").empty());
  EXPECT_EQ(Matching("Selection.OverlayMaps()").size(), 1u);
  EXPECT_EQ(Calls().back(), "Surfer.Visible = True");
  EXPECT_TRUE(Messages().empty());
  // Without the user's word that Surfer is there, nothing at all.
  surferExists = false;
  surfer.log->calls.clear();
  Export(shown);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SurferLayout, TheCrossSectionHandsItsThreeFilesToSurfer) {
  // With none of the three files there, the export adds and overlays nothing but still shows
  // Surfer.
  modSurferInterface::ExportXSectionToSurfer(st(), flags);
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(Calls().back(), "Surfer.Visible = True");
  EXPECT_TRUE(Matching("Selection.OverlayMaps()").empty());

  for (const char* f : {"XSectBasemap.bna", "XSectHead.grd", "XSectStream.grd"}) File(f);
  // Only the stream grid gets contour values. The head grid therefore causes the message below,
  // and AutoGenerate is expected once.
  GridRecord& stream = st().grids.XSectStreamGrid;
  stream.ContourMin = -1;
  stream.ContourMax = 1;
  stream.Interval = 0.5;
  surfer.log->calls.clear();
  modSurferInterface::ExportXSectionToSurfer(st(), flags);
  EXPECT_EQ(Added(), (std::vector<std::string>{"Shapes.AddBaseMap(" + Path("XSectBasemap.bna") + ")",
                                               "Shapes.AddContourMap(" + Path("XSectHead.grd") + ")",
                                               "Shapes.AddContourMap(" + Path("XSectStream.grd") + ")"}));
  EXPECT_EQ(Matching("Layer.line.ForeColor = 0").size(), 1u);
  EXPECT_EQ(Matching("Levels.AutoGenerate(MinLevel:=-1, MaxLevel:=1, interval:=0.5)").size(), 1u);
  // The comparison is exact, and this text has a capital in "Surfer" where the message of the
  // results layout has none.
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Head grid will not be imported to Surfer. Must display in Korvane first"});
  // The head map is counted here too: its message does not keep it out of the plot.
  EXPECT_EQ(Matching("MapFrame.Selected = True").size(), 3u);
}

}  // namespace
}  // namespace korvane
