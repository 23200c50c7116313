// The DEM import: a Surfer grid copied or an SDTS or USGS file converted by Surfer, checked
// against the basemaps and the elements before it replaces the model's "topo.grd".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fakesurfer.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// A Surfer text grid of 3 x 3 nodes over the window, its values running from zmin to zmax.
std::string Dsaa(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) {
  std::ostringstream out;
  out << "DSAA\n3 3\n" << xmin << ' ' << xmax << '\n' << ymin << ' ' << ymax << '\n' << zmin << ' ' << zmax << '\n';
  for (int j = 0; j < 3; ++j) {
    // The node number 3 * j + i runs from 0 to 8, so the first node holds zmin and the last zmax.
    // From 100 to 300 the rows read 100 125 150, 175 200 225 and 250 275 300.
    for (int i = 0; i < 3; ++i) out << zmin + (zmax - zmin) * (3 * j + i) / 8.0 << (i < 2 ? " " : "\n");
  }
  return out.str();
}

// The tests compare this with the whole message, so every character counts, the two spaces after
// "A" included.
const char* const kGeographic =
    "It appears that the imported DEM is in Latitude-Longitude (Geographic) coordinates. A  preprocessor should be "
    "used to convert into a projected coordinate system (in terms of feet or meters)";
const char* const kUnits =
    "Warning: it appears as if the distance units and elevation units of this DEM do not agree. If elevations are "
    "to be used as input to the model, this file must be pre-processed.";
const char* const kBasemapRefusal =
    "DEM not in agreement with basemap extents. This may be due to a difference in coordinate systems. Will not "
    "import DEM. Import new basemap or start new model.";

// Each test starts with one current model without a DEM. Dialogs, progress window, main window and
// Surfer are doubles that record what the import asks of them, while the grid files are real ones
// in scratch folders.
struct DemImport : ::testing::Test {
  DemImport() {
    st().workspace.ModelDirectory = model.path();
    st().platform.automation = &surfer;
    st().workspace.Models.resize(1);
    st().workspace.CurrentModelIndex = 0;
    st().grids.TopographyGrid.Name = "Topography";
  }
  State& st() { return test.st; }
  ModelRecord& Model() { return st().workspace.Models[0]; }
  // The progress window's calls but the reader's row updates.
  std::vector<std::string> Progress() const {
    std::vector<std::string> calls;
    // rfind from position 0 can match only at the start of the string, so this drops just the
    // calls that begin with "value ".
    for (const std::string& c : test.progressBar.calls)
      if (c.rfind("value ", 0) != 0) calls.push_back(c);
    return calls;
  }
  // Holds the message boxes only. The file dialog is not among them, though it does count in
  // test.dialogs.shown.
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  // Writes the file outside the model's folder, so that importing it has to copy or convert it.
  // The path returned is the one the user is made to choose.
  fs::path Source(const std::string& name, const std::string& text) {
    writeFile(sources.path() / name, text);
    return sources.path() / name;
  }
  // The choice is queued before the call because ImportDEM asks for the file while it runs.
  // Answers to message boxes likewise have to be queued before this is called.
  void Import(const fs::path& file) {
    test.dialogs.QueueChoice(file.string());
    modSurferInterface::ImportDEM(st(), flags);
  }
  fs::path Topo() const { return model.path() / "topo.grd"; }
  // An earlier DEM of the model, over 0..10 with elevations 1..2.
  void EarlierDem() {
    // Sets the file, the model's record and the grid in memory together, so that
    // ExpectEarlierDemKept can tell if an import changed just one of them.
    writeFile(Topo(), Dsaa(0, 10, 0, 10, 1, 2));
    Model().HasDEM = true;
    Model().DEMFile = "earlier.grd";
    Model().DEMExtents = {10, 10, 0, 0};
    st().grids.TopographyGrid.Loaded = true;
    st().grids.TopographyGrid.grid.xmax = 10;
  }
  // A refused import must leave the file, the record and the loaded grid as EarlierDem set them,
  // and must not leave its temporary grid behind in the model's folder.
  void ExpectEarlierDemKept() {
    EXPECT_EQ(readFile(Topo()), Dsaa(0, 10, 0, 10, 1, 2));
    EXPECT_EQ(Model().DEMFile, "earlier.grd");
    EXPECT_EQ(Model().DEMExtents, (ExtentsRecord{10, 10, 0, 0}));
    EXPECT_EQ(st().grids.TopographyGrid.XMax(), 10.0);
    EXPECT_FALSE(fs::exists(model.path() / "topo.grd.KRVNwrite.tmp"));
  }

  testing_support::ScratchFolder model{false};
  testing_support::ScratchFolder sources{false};
  doubles::TestState test;
  testing_fakes::FakeSurfer surfer;
  bool surferExists = true;
  bool surferAsked = true;
  // Built from the two flags above, which have to be declared first because members are
  // initialised in the order of declaration. A test that changes surferExists later expects the
  // next import to see the change.
  modSurferInterface::SurferFlags flags{surferExists, surferAsked, {}};
};

TEST_F(DemImport, ASurferGridBecomesTheModelsTopographyAndTheMapGoesToIt) {
  const fs::path source = Source("valley.grd", Dsaa(5000, 6000, 2000, 3000, 100, 300));
  Import(source);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  EXPECT_EQ(readFile(Topo()), readFile(source));
  const GridRecord& topo = st().grids.TopographyGrid;
  EXPECT_TRUE(topo.Loaded);
  EXPECT_EQ(topo.Name, "Topography");
  EXPECT_EQ(topo.ZMax(), 300.0);
  EXPECT_TRUE(Model().HasDEM);
  EXPECT_EQ(Model().DEMFile, source.string());
  // The extents stand in the order top, right, left, bottom: ymax 3000, xmax 6000, xmin 5000, ymin
  // 2000.
  EXPECT_EQ(Model().DEMExtents, (ExtentsRecord{3000, 6000, 5000, 2000}));
  EXPECT_TRUE(test.mainWindow.demMenuEnabled);
  EXPECT_EQ(st().view.ViewWindow, (ExtentsRecord{3000, 6000, 5000, 2000}));
  EXPECT_EQ(st().model.Solution.GridWindow, st().view.ViewWindow);
  const auto& calls = test.graphicsWindow.calls;
  // The redraw may come anywhere among the calls, but resetting the buttons has to be the last.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Redraw ImportDEM"), calls.end());
  EXPECT_EQ(calls.back(), "ResetButtons");
  EXPECT_EQ(Progress(), (std::vector<std::string>{"show Copying DEM file 0 100", "hide",
                                                               "show Reading DEM file 0 100", "hide"}));
  EXPECT_FALSE(fs::exists(model.path() / "topo.grd.KRVNwrite.tmp"));
  // The dialog as the command asks it.
  const doubles::ShownDialog& open = test.dialogs.shown.front();
  EXPECT_EQ(open.title, "Load DEM File");
  EXPECT_EQ(open.text,
            "All Recognized Formats (*.grd,*.ddf,*.dem)|*.grd;*.ddf;*.dem|Grid Files (*.grd)|*.grd|SDTS Files "
            "(*.ddf)|*.ddf|USGS DEM Files (*.dem)|*.dem|");
}

// A grid that cannot be read is named as the user chose it, not by the copy beside the model's
// grid, and the earlier DEM stays.
TEST_F(DemImport, ARefusedGridIsNamedByTheFileChosen) {
  EarlierDem();
  const std::string cut = Dsaa(5000, 6000, 2000, 3000, 100, 300);
  // The last eight characters are "275 300" and the line end, so the grid promises nine values and
  // holds seven.
  const fs::path source = Source("cut.grd", cut.substr(0, cut.size() - 8));
  test.dialogs.QueueAnswer(platform::Answer::Yes);  // replace the earlier DEM
  Import(source);
  // The first message is the question about replacing the earlier DEM, the second the refusal.
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind(source.string() + " is not a Surfer grid", 0), 0u) << Messages()[1];
  ExpectEarlierDemKept();
}

TEST_F(DemImport, GeographicCoordinatesAndDisagreeingUnitsAreWarnedOfAndTheImportGoesOn) {
  struct Case {
    const char* name;
    std::string grid;
    std::vector<std::string> messages;
  };
  // The cases come in pairs on either side of a limit. An x of -200 cannot be a longitude, which
  // ends at -180, so that window is not taken for geographic. Elevations that span just as much as
  // the square is wide, 1000 on 1000, still pass without a warning.
  const std::vector<Case> cases = {
      {"x from 10 to 20", Dsaa(10, 20, 40, 50, 0, 1), {kGeographic}},
      {"x from -200 to -100", Dsaa(-200, -100, 40, 140, 0, 1), {}},
      {"elevations spanning 1500 on a 1000 m square", Dsaa(0, 1000, 0, 1000, 0, 1500), {kUnits}},
      {"elevations spanning 1000 on a 1000 m square", Dsaa(0, 1000, 0, 1000, 0, 1000), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    // The case before has set this. Left true, it would bring up the question about replacing the
    // DEM and add a message to those compared.
    Model().HasDEM = false;
    Import(Source("dem.grd", c.grid));
    EXPECT_EQ(Messages(), c.messages);
    // Both warnings only inform: the grid is taken even when one was shown.
    EXPECT_TRUE(Model().HasDEM);
  }
}

TEST_F(DemImport, ABasemapFarFromTheDemRefusesItAndTheEarlierDemStays) {
  EarlierDem();
  // A basemap never drawn, to be read for the check: a square whose west edge lies 400 m or
  // 600 m east of a 1000 m wide DEM over 0..1000.
  const int b = st().model.Basemaps.Append();
  modEditElements::ClearMapData(st().model.Basemaps[b].MapData);
  // Writes a closed square with sides of 100 m whose fifth point repeats the first, then clears
  // the geometry in memory. Without the clearing, the second import could check against the square
  // read for the first one.
  const auto basemapAt = [&](double west) {
    writeFile(frmBasemap::BasemapFile(st(), b), "\"sq\",\"1\",5\n" + std::to_string(west) + ",0\n" +
                                                    std::to_string(west + 100) + ",0\n" + std::to_string(west + 100) +
                                                    ",100\n" + std::to_string(west) + ",100\n" + std::to_string(west) +
                                                    ",0\n");
    modEditElements::ClearMapData(st().model.Basemaps[b].MapData);
  };
  // The DEM ends at x = 1000, so this square starts 600 m east of it, which is refused. The one at
  // 1400 further down leaves a gap of 400 m and is accepted.
  basemapAt(1600);
  test.dialogs.QueueAnswer(platform::Answer::Yes);  // replace the earlier DEM
  Import(Source("far.grd", Dsaa(0, 1000, 0, 1000, 0, 10)));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "This model is already associated with a DEM. Do you wish to replace?", kBasemapRefusal}));
  // The map data was cleared before the import, so Loaded shows that the check itself read the
  // basemap from its file.
  EXPECT_TRUE(st().model.Basemaps[0].MapData.Loaded);
  ExpectEarlierDemKept();

  basemapAt(1400);
  test.dialogs.shown.clear();
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  Import(Source("near.grd", Dsaa(0, 1000, 0, 1000, 0, 10)));
  // Only the question about replacing is left; the basemap raises no objection.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(readFile(Topo()), Dsaa(0, 1000, 0, 1000, 0, 10));
  EXPECT_EQ(Model().DEMExtents, (ExtentsRecord{1000, 1000, 0, 0}));

  // No to the question changes nothing and asks for no file.
  test.dialogs.shown.clear();
  // No file choice is queued here, and the single dialog shown has to be the question itself.
  test.dialogs.QueueAnswer(platform::Answer::No);
  modSurferInterface::ImportDEM(st(), flags);
  EXPECT_EQ(test.dialogs.shown.size(), 1u);
}

TEST_F(DemImport, ElementsFarFromTheDemRefuseItAndABasemapWithoutGeometryTakesNoPart) {
  // A basemap whose file holds nothing to draw.
  const int b = st().model.Basemaps.Append();
  modEditElements::ClearMapData(st().model.Basemaps[b].MapData);
  // The header announces one point and none follows, so the basemap has no extents to compare with
  // the DEM.
  writeFile(frmBasemap::BasemapFile(st(), b), "\"empty\",\"1\",1\n");
  const int w = modElementRecords::CreateElem(st(), ElementType::Well);
  st().model.Wells[w].X = 50000;
  st().model.Wells[w].Y = 50000;
  st().model.Wells[w].Radius = 1;
  st().model.ElementCounter = 1;
  Import(Source("dem.grd", Dsaa(0, 1000, 0, 1000, 0, 10)));
  // A single message, about the elements: the empty basemap neither refuses the DEM nor adds a
  // warning. With no earlier DEM there is no question about replacing either.
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "DEM not in agreement with current model extents. This may be due to a difference in "
                            "coordinate systems. Will not import DEM. Delete all elements or start new model."});
  EXPECT_FALSE(Model().HasDEM);
  EXPECT_FALSE(fs::exists(Topo()));
  // Near the well it is taken.
  test.dialogs.shown.clear();
  // This window runs from 49000 to 50500 in x and from 49500 to 51000 in y, so the well at 50000,
  // 50000 lies inside it. The empty basemap is still there and must not stand in the way.
  Import(Source("dem.grd", Dsaa(49000, 50500, 49500, 51000, 0, 10)));
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Model().HasDEM);
}

TEST_F(DemImport, SdtsAndUsgsFilesAreConvertedBySurferIntoTheNewGrid) {
  // The fake Surfer writes this text as its converted grid, so it has to be set before the import.
  // The content of the source file plays no part.
  surfer.log->gridText = Dsaa(0, 1000, 0, 1000, 0, 10);
  // The extension in capitals checks that the file type is recognised whatever its case.
  Import(Source("quad.DDF", "sdts"));
  // The conversion warning, then Surfer writes the grid beside the model's own.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Opening a file of this type requires interaction with Surfer(r).", 0), 0u);
  // Surfer is given the temporary name rather than topo.grd, so a conversion that fails cannot
  // damage the model's present grid.
  const fs::path fresh = model.path() / "topo.grd.KRVNwrite.tmp";
  EXPECT_EQ(surfer.log->calls,
            (std::vector<std::string>{"CreateObject(\"Surfer.Application\")",
                                      "Surfer.GridConvert(InGrid:=\"" + (sources.path() / "quad.DDF").string() +
                                          "\", OutGrid:=\"" + fresh.string() + "\", OutFmt:=1)"}));
  EXPECT_EQ(readFile(Topo()), surfer.log->gridText);
  EXPECT_TRUE(Model().HasDEM);
  EXPECT_EQ(Progress(),
            (std::vector<std::string>{"show Surfer Converting DEM... 20 100", "update 40", "hide",
                                      "show Reading DEM file 0 100", "hide"}));
}

TEST_F(DemImport, AFailedConversionEndsTheImportWithTheEarlierDemKept) {
  EarlierDem();
  struct Case {
    const char* name;
    const char* file;
    bool convertResult;
    bool writesGrid;
    // Looked for anywhere in the last message. Where it is empty, the two questions have to be the
    // only messages.
    std::string message;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"SDTS answers False", "quad.ddf", false, true, "Surfer Conversion Failed.", false},
      // A USGS file's answer is not looked at: the grid it wrote decides.
      {"USGS answers False but wrote", "quad.dem", false, true, "", true},
      {"USGS wrote nothing", "quad.dem", true, false, "does not exist", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up afresh for each case, because the accepted one replaces the earlier DEM and the case
    // after it expects that DEM to be kept.
    EarlierDem();
    test.dialogs.shown.clear();
    surfer.log->convertResult = c.convertResult;
    // Coordinates from 1000 to 1010 cannot be degrees and the elevations span only 1 over 10, so
    // neither warning adds to the two messages expected in the accepted case.
    surfer.log->gridText = c.writesGrid ? Dsaa(1000, 1010, 1000, 1010, 5, 6) : "";
    // The answers are queued in the order the import asks: first about replacing the DEM, then
    // about the conversion.
    test.dialogs.QueueAnswer(platform::Answer::Yes);  // replace
    test.dialogs.QueueAnswer(platform::Answer::Yes);  // the conversion warning
    Import(Source(c.file, "source"));
    const std::vector<std::string> messages = Messages();
    // Stops the test before messages.back() could be called on an empty list.
    ASSERT_GE(messages.size(), 2u);
    if (c.message.empty()) {
      EXPECT_EQ(messages.size(), 2u);
    } else {
      EXPECT_NE(messages.back().find(c.message), std::string::npos) << messages.back();
    }
    if (c.accepted) {
      EXPECT_EQ(readFile(Topo()), Dsaa(1000, 1010, 1000, 1010, 5, 6));
    } else {
      ExpectEarlierDemKept();
    }
  }
}

TEST_F(DemImport, SurferThatCannotBeReachedIsReportedWithItsNumber) {
  platform::NoAutomation none;
  st().platform.automation = &none;
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  Import(Source("quad.ddf", "sdts"));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1],
            "An Error (Error 429) occured during communication with Surfer\r\n"
            "ActiveX component can't create object: Surfer.Application");
  // The progress window must be closed on the error path too, not left standing after the failure.
  EXPECT_EQ(test.progressBar.calls.back(), "hide");
  EXPECT_FALSE(Model().HasDEM);
  // When the user has said Surfer is not there, such a file ends the import silently.
  surferExists = false;
  test.dialogs.shown.clear();
  Import(Source("quad.ddf", "sdts"));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DemImport, TheModelsOwnGridIsReadAgainWithoutCopying) {
  // The name differs from topo.grd only in case, and the import still has to know it as the
  // model's own grid. Progress then shows the reading alone, without a copy before it.
  writeFile(model.path() / "Topo.GRD", Dsaa(0, 100, 0, 100, 1, 5));
  Import(model.path() / "Topo.GRD");
  EXPECT_TRUE(Model().HasDEM);
  EXPECT_EQ(st().grids.TopographyGrid.ZMax(), 5.0);
  EXPECT_EQ(Progress(), (std::vector<std::string>{"show Reading DEM file 0 100", "hide"}));
  // Cancel in the dialog changes nothing.
  test.dialogs.shown.clear();
  // Cleared so that no question about replacing comes before the file dialog, and so that a DEM
  // taken in spite of the cancel would show. With no choice queued, the dialog answers as
  // cancelled.
  Model().HasDEM = false;
  modSurferInterface::ImportDEM(st(), flags);
  EXPECT_FALSE(Model().HasDEM);
}

}  // namespace
}  // namespace korvane
