// The basemap store (numbered files in step with the list), the import with its checks, the
// visibility list and the properties window's logic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fakesurfer.h"
#include "gis/frmBasemap.h"
#include "gis/frmGW_BasemapList.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "scratch.h"
#include "teststate.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

// A square ring of side `side` with its lower-left corner at (x, y), as a BNA file.
std::string Square(double x, double y, double side) {
  std::string text = "\"poly\",\"1\",5\n";
  // The fifth vertex repeats the first to close the ring, matching the 5 in the header.
  const double xs[] = {x, x + side, x + side, x, x};
  const double ys[] = {y, y, y + side, y + side, y};
  // to_string writes six decimals, such as 10.000000, so a comparison with FileText succeeds only
  // if the file was copied or moved unchanged.
  for (int i = 0; i < 5; ++i) text += std::to_string(xs[i]) + "," + std::to_string(ys[i]) + "\n";
  return text;
}

// Sets up a model folder for the numbered files, a separate folder for the files a user would
// choose, and a fake Surfer as the platform's automation. Dialog answers are queued before Import
// and used up in order; a test then reads the list, the files, the messages and the calls made on
// the windows.
struct Basemaps : ::testing::Test {
  Basemaps() {
    st().workspace.ModelDirectory = folder.path();
    st().platform.automation = &surfer;
  }
  State& st() { return test.st; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  std::vector<std::string>& Calls() { return test.graphicsWindow.calls; }
  // Counts the recorded calls that begin with "Redraw", whatever reason follows. The record is not
  // cleared between steps, so the numbers in a test add up.
  int Redraws() const {
    return static_cast<int>(std::count_if(test.graphicsWindow.calls.begin(), test.graphicsWindow.calls.end(),
                                          [](const std::string& c) { return c.rfind("Redraw", 0) == 0; }));
  }
  // Basemaps with their numbered files, each file naming its basemap.
  void AddBasemaps(int n) {
    for (int k = 0; k < n; ++k) {
      // Record and file have to be made under the same index, since the list and the numbered
      // files are meant to stay in step.
      const int index = st().model.Basemaps.Append();
      st().model.Basemaps[index].Nickname = "map " + std::to_string(k + 1);
      modEditElements::ClearMapData(st().model.Basemaps[index].MapData);
      // The corner at 10 * k tells the files apart: the text of the third basemap starts at x = 20
      // wherever the file is moved.
      testing_support::writeFile(frmBasemap::BasemapFile(st(), index), Square(10.0 * k, 0, 5));
    }
  }
  std::string FileText(int index) { return testing_support::readFile(frmBasemap::BasemapFile(st(), index)); }
  // Writes outside the model folder, so that the chosen file and the model's numbered copy can be
  // checked separately.
  fs::path Source(const std::string& name, const std::string& text) {
    const fs::path file = source.path() / name;
    testing_support::writeFile(file, text);
    return file;
  }
  void Import() { frmBasemap::ImportBaseMap(st(), flags); }
  // The DEM check needs a current model that has a DEM, so one is made here. The extents are given
  // as north, east, west, south.
  void SetDem(const ExtentsRecord& extents) {
    st().workspace.Models.resize(1);
    st().workspace.CurrentModelIndex = 0;
    st().workspace.Models[0].HasDEM = true;
    st().workspace.Models[0].DEMExtents = extents;
  }

  testing_support::ScratchFolder folder{false};
  testing_support::ScratchFolder source{false};
  doubles::TestState test;
  testing_fakes::FakeSurfer surfer;
  bool surferExists = true;
  bool surferAsked = true;
  // Refers to the two bools above and so has to be declared after them. A test sets those bools
  // before an import and reads from them afterwards what the import changed.
  modSurferInterface::SurferFlags flags{surferExists, surferAsked, {}};
};

TEST_F(Basemaps, DeletingTheFirstOfThreeMovesTheLaterFilesAndRecordsDown) {
  AddBasemaps(3);
  frmBasemap::DeleteBasemap(st(), 0);
  ASSERT_EQ(st().model.Basemaps.Count(), 2);
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "map 2");
  EXPECT_EQ(st().model.Basemaps[1].Nickname, "map 3");
  // File 0 now holds what was written for the second basemap, so the files moved together with the
  // records.
  EXPECT_EQ(FileText(0), Square(10, 0, 5));
  EXPECT_EQ(FileText(1), Square(20, 0, 5));
  EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 2)));
  // Comparing the whole list shows that one deletion updates the tree once, not once for every
  // file moved.
  EXPECT_EQ(test.objectManager.updatedTrees, std::vector<int>{ElementType::Basemap});
  // The last one gone: the map's buttons follow the empty list.
  frmBasemap::DeleteBasemap(st(), 0);
  frmBasemap::DeleteBasemap(st(), 0);
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "ResetButtons"), Calls().end());
  frmBasemap::DeleteBasemap(st(), 4);  // out of range: nothing to delete
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
}

TEST_F(Basemaps, SwappingExchangesFilesAndRecordsOnlyWhenBothExist) {
  AddBasemaps(3);
  frmBasemap::SwitchBasemapOrder(st(), 1, 0);
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "map 2");
  EXPECT_EQ(st().model.Basemaps[1].Nickname, "map 1");
  EXPECT_EQ(FileText(0), Square(10, 0, 5));
  EXPECT_EQ(FileText(1), Square(0, 0, 5));
  // The exchange must not leave its temporary file in the model folder.
  EXPECT_FALSE(fs::exists(folder.path() / "tmpbasemap.bna"));
  frmBasemap::SwitchBasemapOrder(st(), 2, 3);  // 3 is the count: nothing
  // The record of the third basemap stays while its file goes. Swapping the records alone would
  // pair names with the wrong maps, so neither may change.
  fs::remove(frmBasemap::BasemapFile(st(), 2));
  frmBasemap::SwitchBasemapOrder(st(), 1, 2);  // file 3 missing: nothing
  EXPECT_EQ(st().model.Basemaps[1].Nickname, "map 1");
  EXPECT_EQ(st().model.Basemaps[2].Nickname, "map 3");
  EXPECT_EQ(FileText(1), Square(0, 0, 5));
}

// A BNA file whose header claims more vertices than the file holds is refused at the import:
// no basemap and no numbered file are added.
TEST_F(Basemaps, ABnaFileWhoseCountItCannotHoldAddsNoBasemap) {
  const fs::path roads = Source("roads.bna", "\"roads\",\"1\",2000000000\n0,0\n1,1\n");
  test.dialogs.QueueChoice(roads.string());
  Import();
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
  // The refused file must not leave a numbered copy, which the next basemap at this index would
  // otherwise meet.
  EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 0)));
  EXPECT_EQ(Messages(), std::vector<std::string>{roads.string() +
                                                 " is not in the proper format: its record at line 1 claims 2000000000 "
                                                 "vertices, more than the file holds after it"});
}

TEST_F(Basemaps, ABnaFileIsCopiedToTheNextNumberNamedAsTypedAndZoomedTo) {
  // The extension is in capitals, so this also covers the file type being recognised whatever its
  // case.
  test.dialogs.QueueChoice(Source("roads.BNA", Square(1000, 2000, 100)).string());
  test.dialogs.QueueInput("Roads");
  Import();
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  const BasemapRecord& added = st().model.Basemaps[0];
  EXPECT_EQ(added.Nickname, "Roads");
  EXPECT_EQ(added.SourceFile, (source.path() / "roads.BNA").string());
  EXPECT_TRUE(added.Visible);
  // The first basemap takes the first colour of the list.
  EXPECT_EQ(added.LineColor, st().colours.BasemapColors[0]);
  EXPECT_EQ(FileText(0), Square(1000, 2000, 100));
  // Read at once, so that the view goes to it.
  EXPECT_EQ(added.MapData.Extents.west, 1000);
  EXPECT_EQ(added.MapData.Extents.north, 2100);
  // The view has to contain the square, not match it, because fitting it to the window can leave
  // room around it.
  EXPECT_LE(st().view.ViewWindow.west, 1000);
  EXPECT_GE(st().view.ViewWindow.east, 1100);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(test.objectManager.updatedTrees.back(), ElementType::Basemap);
  // The solution's grid window follows the new view.
  EXPECT_EQ(st().model.Solution.GridWindow, st().view.ViewWindow);
}

TEST_F(Basemaps, SourcesThatAreNotImportedSayWhyAndLeaveNothing) {
  struct Case {
    const char* name;
    std::string message;
  };
  // Both are judged by their extension; the content is a bare "x". No name is queued, as a refused
  // file does not get as far as asking for one.
  const std::vector<Case> cases = {
      {"notes.txt", "Basemap not in a recognized format"},
      {"roads.shp",
       "Shapefiles must first be converted to *.bna format using the Convert Shapefile to BNA... command from the "
       "file menu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    test.dialogs.QueueChoice(Source(c.name, "x").string());
    Import();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(st().model.Basemaps.Count(), 0);
    EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 0)));
  }
  // A BNA file the reader refuses: the message names the file chosen, not the model's copy,
  // and no basemap is added.
  const std::string binary("PK\x03\x04\0\0\x14\0\x08\0\xff\xfe\n\x01\x02,\x03\n", 18);
  // The binary text is built with its length of 18, because a plain literal would end at its first
  // zero byte. The messages here begin with the file's name, and the folder is put in front of
  // them below.
  const std::vector<Case> refused = {
      {"binary.bna", "binary.bna is not in the proper format"},
      {"empty.bna", "empty.bna is empty"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    const fs::path chosen = Source(c.name, std::string(c.name) == "binary.bna" ? binary : "");
    test.dialogs.QueueChoice(chosen.string());
    Import();
    EXPECT_EQ(Messages(), std::vector<std::string>{(source.path() / c.message).string()});
    EXPECT_EQ(st().model.Basemaps.Count(), 0);
    EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 0)));
    // What may be removed is the model's copy; the user's own file has to survive the refusal.
    EXPECT_TRUE(fs::exists(chosen));
  }
  // Cancel in the dialog, and a Surfer drawing while the user has said Surfer is not there.
  test.dialogs.shown.clear();
  // An empty choice stands for Cancel.
  test.dialogs.QueueChoice("");
  Import();
  // surferAsked is still true, so the earlier answer counts: the import ends without a question, a
  // message or a single call to Surfer.
  surferExists = false;
  test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
  Import();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(surfer.log->calls.empty());
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
}

TEST_F(Basemaps, ADxfDrawingIsConvertedBySurferWithTheMembersInOrder) {
  // The limits that the fake layer reports; they have to turn up in the export options and in the
  // new basemap's extents.
  surfer.log->xMin = 500;
  surfer.log->yMin = 250;
  surfer.log->xMax = 1500.5;
  surfer.log->yMax = 750;
  test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
  // Answers the warning that precedes a Surfer conversion.
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  test.dialogs.QueueInput("Plan");
  Import();
  const std::string target = frmBasemap::BasemapFile(st(), 0).string();
  // The complete log is compared, so an extra or reordered call fails as well. All four axes are
  // hidden before the export. The limits are read twice, the second time in the order in which the
  // export options list them.
  const std::vector<std::string> expected = {
      "CreateObject(\"Surfer.Application\")",
      "Surfer.Documents",
      "Documents.add(1)",
      "Plot.Shapes",
      "Shapes.AddBaseMap(\"" + (source.path() / "plan.dxf").string() + "\")",
      "MapFrame.Overlays(1)",
      "MapFrame.Axes",
      "Axes.Count",
      "Axes.Item(1)", "Axis.Visible = False", "Axes.Item(2)", "Axis.Visible = False",
      "Axes.Item(3)", "Axis.Visible = False", "Axes.Item(4)", "Axis.Visible = False",
      "Layer.xMax", "Layer.yMax", "Layer.yMin", "Layer.xMin",
      "Layer.xMin", "Layer.yMin", "Layer.xMax", "Layer.yMax",
      "Plot.Export(filename:=\"" + target +
          "\", Options:=\"BNALowerLeftX=500,BNALowerLeftY=250,BNAUpperRightX=1500.5,BNAUpperRightY=750\")"};
  EXPECT_EQ(surfer.log->calls, expected);
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "Plan");
  // North is yMax 750, east xMax 1500.5, west xMin 500 and south yMin 250.
  EXPECT_EQ(st().model.Basemaps[0].MapData.Extents, (ExtentsRecord{750, 1500.5, 500, 250}));
  EXPECT_TRUE(fs::exists(target));
}

TEST_F(Basemaps, ADrawingFarFromTheDemIsRefusedAndItsFileDeleted) {
  // The drawing is 100 wide; the DEM lies east of it, 10 widths or 1.5 widths away.
  struct Case {
    // The drawing ends at x = 100. A DEM starting at 1100 leaves a gap of 1000, ten widths, and is
    // refused; one starting at 250 leaves 150, one and a half widths, and is accepted.
    double demWest;
    bool accepted;
  };
  for (const Case c : {Case{100 + 1000, false}, Case{100 + 150, true}}) {
    SCOPED_TRACE(c.demWest);
    test.dialogs.shown.clear();
    // Emptying the list here and removing the file at the end of the pass makes both cases import
    // as basemap 0.
    st().model.Basemaps.Clear();
    SetDem({100, c.demWest + 100, c.demWest, 0});
    surfer.log->xMin = 0;
    surfer.log->xMax = 100;
    surfer.log->yMin = 0;
    surfer.log->yMax = 100;
    test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
    test.dialogs.QueueAnswer(platform::Answer::Yes);
    // The name is asked for after the checks have passed, so a refused drawing would leave a
    // queued input unused.
    if (c.accepted) test.dialogs.QueueInput("Plan");
    Import();
    EXPECT_EQ(st().model.Basemaps.Count(), c.accepted ? 1 : 0);
    // File and record appear together or not at all.
    EXPECT_EQ(fs::exists(frmBasemap::BasemapFile(st(), 0)), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(Messages().back(), std::string{"Basemap not in agreement with DEM extents. This may be due to a "
                                                     "difference in coordinate systems. Will not import."});
    }
    fs::remove(frmBasemap::BasemapFile(st(), 0));
  }
}

TEST_F(Basemaps, AnotherBasemapNotDrawnYetIsReadForTheCheckAndOneWithoutGeometryTakesNoPart) {
  AddBasemaps(1);  // a square at 0..5, never drawn
  test.dialogs.QueueChoice(Source("far.bna", Square(1e6, 1e6, 5)).string());
  Import();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Basemap not in agreement with other basemap extents. This may be "
                                                 "due to a difference in coordinate systems. Will not import."});
  EXPECT_EQ(st().model.Basemaps.Count(), 1);
  EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 1)));
  // The check had to read the first basemap to get its extents, and it keeps what it read.
  EXPECT_TRUE(st().model.Basemaps[0].MapData.Loaded);
  // An empty basemap file has no extents to compare.
  testing_support::writeFile(frmBasemap::BasemapFile(st(), 0), "");
  // A default record replaces the loaded one; otherwise the extents read above would still be
  // there and the emptied file would not be looked at.
  st().model.Basemaps[0] = BasemapRecord{};
  test.dialogs.shown.clear();
  test.dialogs.QueueChoice(Source("far.bna", Square(1e6, 1e6, 5)).string());
  test.dialogs.QueueInput("Far");
  Import();
  // The same far square is now accepted, since no extents are left to disagree with it.
  EXPECT_EQ(st().model.Basemaps.Count(), 2);
}

TEST_F(Basemaps, SurferFailuresAreReportedWithTheirNumber) {
  // No automation on this platform: the object cannot be made.
  st().platform.automation = nullptr;
  test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  Import();
  ASSERT_EQ(Messages().size(), 2u);  // the warning, answered Yes, then the failure
  EXPECT_EQ(Messages()[1],
            "An Error (Error 429) occured during communication with Surfer\r\n"
            "ActiveX component can't create object: Surfer.Application");
  st().platform.automation = &surfer;
  // Here Surfer answers but its export reports failure, so no basemap may be added.
  surfer.log->exportResult = false;
  test.dialogs.shown.clear();
  test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
  test.dialogs.QueueAnswer(platform::Answer::Yes);
  Import();
  EXPECT_EQ(Messages().back(), "Unable to convert Basemap");
  EXPECT_EQ(st().model.Basemaps.Count(), 0);
  // The question comes once in a run; No ends the import.
  surferAsked = false;
  bool disabled = false;
  flags.onNo = [&] { disabled = true; };
  test.dialogs.QueueChoice(Source("plan.dxf", "x").string());
  test.dialogs.QueueAnswer(platform::Answer::No);
  Import();
  // Answering No records that the question was asked, marks Surfer as absent and runs onNo, so
  // that the caller can switch off what depends on it.
  EXPECT_TRUE(surferAsked);
  EXPECT_FALSE(surferExists);
  EXPECT_TRUE(disabled);
}

TEST_F(Basemaps, CheckAllRedrawsOnceAndAMarkWhileDigitisingChangesNothing) {
  AddBasemaps(5);
  frmGW_BasemapList::BasemapList list(st());
  list.CheckAll();
  // Five marks change but the map is redrawn once; passing each one through ItemCheck would redraw
  // five times.
  EXPECT_EQ(Redraws(), 1);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(st().model.Basemaps[k].Visible);
  // Mode 12 is the digitising mode of this test. While it lasts a click on a mark changes neither
  // the record nor the map.
  test.graphicsWindow.screenMode = 12;
  list.ItemCheck(2, false);
  EXPECT_TRUE(st().model.Basemaps[2].Visible);
  EXPECT_EQ(Redraws(), 1);
  test.graphicsWindow.screenMode = 0;
  list.ItemCheck(2, false);
  EXPECT_FALSE(st().model.Basemaps[2].Visible);
  // One redraw from CheckAll and one from this change; the ignored click added none.
  EXPECT_EQ(Redraws(), 2);
  EXPECT_FALSE(list.Entries()[2].checked);
  EXPECT_EQ(list.Entries()[4].text, "map 5");
  list.UncheckAll();
  EXPECT_EQ(Redraws(), 3);
  EXPECT_EQ(frmGW_BasemapList::ListHeight(0), 0);
  EXPECT_EQ(frmGW_BasemapList::ListHeight(5), 5 * 255);
  // The height grows by 255 a row and stops at 128 rows, so 300 entries get 128 * 255 = 32640 and
  // not 76500.
  EXPECT_EQ(frmGW_BasemapList::ListHeight(300), 128 * 255);
}

TEST_F(Basemaps, ThePropertiesWindowWritesEditsAndRedrawsOnlyAfterADrawingChange) {
  AddBasemaps(2);
  // Makes the window keep the values of the record it opens; with the flag off it starts the
  // record afresh, as the end of this test shows.
  st().model.EditingExistingElement = true;
  {
    frmBasemap::BasemapProperties form(st(), 1);
    EXPECT_EQ(form.FeatureCountText(), "0");
    EXPECT_EQ(form.EastText(), "");  // never read: no extents to show
    form.NameChanged("Streets");
    form.FillColourChosen(std::nullopt);  // Cancel keeps the colour
    form.OK();
  }
  // A new name updates the tree but not the map, so no redraw is recorded.
  EXPECT_EQ(st().model.Basemaps[1].Nickname, "Streets");
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(test.objectManager.updatedTrees, std::vector<int>{ElementType::Basemap});
  {
    frmBasemap::BasemapProperties form(st(), 1);
    form.FilledClicked(true);
    form.FillColourChosen(RGB(1, 2, 3));
    form.OK();
  }
  EXPECT_TRUE(st().model.Basemaps[1].Filled);
  EXPECT_EQ(st().model.Basemaps[1].FillColor, RGB(1, 2, 3));
  // Fill and colour do change the drawing, so OK redraws and gives its own name as the reason.
  EXPECT_EQ(Calls().back(), "Redraw frmBasemap:OKclick");
  st().model.EditingExistingElement = false;
  // Opening the window is enough to write the defaults: the name becomes the index plus one,
  // "Basemap #1", and the fill is off, without OK being called.
  frmBasemap::BasemapProperties fresh(st(), 0);
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "Basemap #1");
  EXPECT_FALSE(st().model.Basemaps[0].Filled);
}

}  // namespace
