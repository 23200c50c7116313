// Reading a whole model file from the model folder: the start and the passes after the lines,
// the files that the header names, the adoption of a file written by hand, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "common/modCommonFunctions.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "modelfilefixture.h"
#include "platform/images.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

const std::string kView = "* KRVN viewwin: 100 100 0 0\n";
const std::string kUnits = "* KRVN unittim: 2\n* KRVN unitspc: 3\n";
const std::string kWell = "StartElements\nWell W1\n 50 50 .3 100\n&\n";
const std::string kUnitsMessage = "This model does not currently have units described. Please enter units.";

// A model of the scratch folder, reading a file written there.
class Reader : public testing::Test {
 protected:
  State& st() { return model_.st(); }
  doubles::TestState& doubles() { return model_.doubles(); }
  const fs::path& folder() const { return model_.folder(); }
  fs::path Write(const std::string& name, const std::string& text) {
    testing_support::writeFile(folder() / name, text);
    return folder() / name;
  }
  bool Read(const std::string& name, const std::string& text) {
    return modReadInput::ReadFlowInputFile(st(), Write(name, text));
  }
  std::vector<std::string> Messages() { return model_.doubles().dialogs.Messages(); }
  const ModelRecord& Record() { return *st().workspace.ActiveModel(); }

 private:
  Model model_;
};

TEST_F(Reader, MissingFileIsReportedAndNothingChanges) {
  st().workspace.UnrecognizedCount = 4;
  EXPECT_FALSE(modReadInput::ReadFlowInputFile(st(), folder() / "none.fwl"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{(folder() / "none.fwl").string() + " does not exist"}));
  EXPECT_EQ(st().workspace.UnrecognizedCount, 0);
  EXPECT_TRUE(doubles().progressBar.calls.empty());
}

TEST_F(Reader, ModelTakesTheFileNameUnitsAndShowsTheElements) {
  ASSERT_TRUE(Read("Valley.v2.fwl", kView + kUnits + kWell));
  EXPECT_EQ(Record().Name, "Valley.v2");
  EXPECT_EQ(Record().TimeUnit, 2);
  EXPECT_EQ(Record().LengthUnit, 3);
  EXPECT_EQ(st().model.Wells.Count(), 1);
  EXPECT_TRUE(st().model.AquiferEdited);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(doubles().progressBar.calls,
            (std::vector<std::string>{"show Reading Input File 10 100", "update 90", "hide"}));
  const std::vector<std::string>& calls = doubles().graphicsWindow.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"ResetButtons", "Redraw ReadFlowInputFile", "SetScreenmode 0"}));
  EXPECT_EQ(doubles().objectManager.updatedTrees, std::vector<int>{0});
  EXPECT_EQ(doubles().modelManager.Count("ShowModelProperties"), 0);
  // Written by this program: not written again.
  EXPECT_FALSE(fs::exists(folder() / "tovel.dat"));
}

// A model file without dates (one of another program, or one whose date tags are missing or
// damaged) gives the model its file's date: the run-time's zero date is never shown or saved.
TEST_F(Reader, AModelWithoutDatesTakesItsFilesDate) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no date tags", kView + kUnits + kWell},
      {"a damaged date", kView + kUnits + "* KRVN created: 2024-02-30 10:00:00\n" + kWell},
      {"another program's file", kUnits + kWell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *st().workspace.ActiveModel() = ModelRecord{};
    const fs::path file = Write("Dated.fwl", c.text);
    const std::chrono::sys_seconds written =
        std::chrono::sys_days{std::chrono::year{2021} / 6 / 15} + std::chrono::hours{8} + std::chrono::minutes{30};
    const auto stamp = std::chrono::file_clock::from_sys(written);
    fs::last_write_time(file, stamp);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(st(), file));
    EXPECT_EQ(platform::DateText(Record().Created), "2021-06-15 08:30:00");
    EXPECT_EQ(platform::DateText(Record().Edited), "2021-06-15 08:30:00");
    std::ostringstream out;
    modCreateInput::ModelFileWriter w(st(), out);
    modCreateInput::WriteModelFile(w);
    EXPECT_EQ(out.str().find("1899"), std::string::npos);
    EXPECT_NE(out.str().find("* KRVN created: 2021-06-15 08:30:00"), std::string::npos);
  }
  // A date the file carries is kept.
  *st().workspace.ActiveModel() = ModelRecord{};
  ASSERT_TRUE(Read("Kept.fwl", kView + kUnits + "* KRVN created: 2019-01-02 03:04:05\n" + kWell));
  EXPECT_EQ(platform::DateText(Record().Created), "2019-01-02 03:04:05");
}

TEST_F(Reader, CountsAndMessagesAtTheEnd) {
  // The unknown lines are counted from 0 at every read; a malformed line is shown with the file
  // and ends its block, whose end line is then an unknown line.
  st().workspace.UnrecognizedCount = 7;
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + "Frobnicate 1\nREM kept\n" + kWell + "Well W2\n 1 2\n&\n"));
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "One or more flow input commands appear to have been incorrect or corrupted-\n\n" +
                             (folder() / "m.fwl").string() + ":\n line 11: 1 2 \n");
  EXPECT_EQ(messages[1],
            "3 unrecognized command(s) were found in this input file. \n"
            "These may be viewed from the Options-->Edit/View Unrecognized Commands option in the main menu");
  EXPECT_EQ(st().workspace.UnrecognizedCount, 3);
  EXPECT_EQ(doubles().dialogs.shown[0].flags, platform::mb::Critical);
}

TEST_F(Reader, FileWithoutUnitsOrElementsEndsWithItsMessages) {
  ASSERT_TRUE(Read("m.fwl", kView + "Frobnicate\n"));
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], "No elements were in that input file. May be incorrectly formatted or empty");
  EXPECT_EQ(messages[1], kUnitsMessage);
  EXPECT_EQ(doubles().modelManager.Count("ShowModelProperties"), 1);
  EXPECT_FALSE(st().model.AquiferEdited);
}

TEST_F(Reader, PorosityZonesAreNotKeptAfterReading) {
  const std::string zone = "PorosityZone Sand\n .25\n 0 0\n 10 0\n 10 10\n&\n";
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + "StartElements\n" + zone + "Inhomogeneity Sand\n 25\n 0 0\n 10 0\n 10 10\n&\n"));
  EXPECT_EQ(st().model.PoroZones.Count(), 0);
  EXPECT_EQ(st().model.PolyInhoms.Count(), 1);
}

TEST_F(Reader, BasemapsComeFromTheNumberedCopiesOfTheModelFolder) {
  Write("basemap 1.bna", "\"Road\",\"\",-2\n0,0\n10,10\n");
  const std::string maps =
      "* KRVN Mapcolr: 1 2 1\n"  // before any basemap: nothing
      "* KRVN Mapfile: roads.bna\n* KRVN Mapnick: Main roads\n* KRVN Mapcolr: 255 65280 1\n"
      "* KRVN Mapfile: rivers.bna\n* KRVN Mapnick: Rivers\n* KRVN Mapcolr: 1 2 0\n";
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + maps + kWell));
  const ElementArray<BasemapRecord>& b = st().model.Basemaps;
  ASSERT_EQ(b.Count(), 1);
  EXPECT_EQ(b[0].SourceFile, "roads.bna");
  EXPECT_EQ(b[0].Nickname, "Rivers");
  EXPECT_EQ(b[0].FillColor, 1u);
  EXPECT_EQ(b[0].LineColor, 2u);
  EXPECT_FALSE(b[0].Filled);
  EXPECT_TRUE(b[0].Visible);
  EXPECT_TRUE(b[0].MapData.Loaded);
  EXPECT_EQ(b[0].MapData.PolylineCount, 1);
  // The second names "basemap 2.bna", which is not there: one message, no entry; its name and
  // colours then go to the last basemap there is, the first.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"This model was associated with a basemap that no longer exists. Please re-import."}));
}

TEST_F(Reader, DefaultColoursOfBasemapsWithoutAColourTag) {
  for (int i = 1; i <= 6; ++i) Write("basemap " + std::to_string(i) + ".bna", "\"P\",\"\",1\n1,1\n");
  std::string maps;
  for (int i = 1; i <= 6; ++i) maps += "* KRVN Mapfile: map" + std::to_string(i) + ".bna\n";
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + maps + kWell));
  const ElementArray<BasemapRecord>& b = st().model.Basemaps;
  ASSERT_EQ(b.Count(), 6);
  EXPECT_EQ(b[1].FillColor, RGB(0, 0, 200));
  EXPECT_EQ(b[1].LineColor, RGB(0, 0, 200));
  EXPECT_EQ(b[5].FillColor, RGB(125, 125, 125));
  EXPECT_EQ(b[5].Nickname, "6");
}

TEST_F(Reader, DemIsReadFromTopoGrd) {
  Write("topo.grd", "DSAA\n3 2\n0 20\n5 15\n1 6\n1 2 3\n4 5 6\n");
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + "* KRVN DEMfile: valley dem.grd\n" + kWell));
  EXPECT_EQ(Record().DEMFile, "valley dem.grd");
  EXPECT_TRUE(Record().HasDEM);
  EXPECT_EQ(Record().DEMExtents, (ExtentsRecord{15.0, 20.0, 0.0, 5.0}));
  EXPECT_TRUE(st().grids.TopographyGrid.Loaded);
  EXPECT_TRUE(doubles().mainWindow.demMenuEnabled);
  EXPECT_EQ(st().grids.TopographyGrid.Z(2, 1), 6.0);
  // The DEM's rows move the bar, then the model file's caption comes back.
  const std::vector<std::string>& calls = doubles().progressBar.calls;
  EXPECT_EQ(calls[1], "show Reading DEM file 10 100");
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.begin() + 5),
            (std::vector<std::string>{"value 50 x", "value 100 x", "show Reading Input File 10 100"}));

  Model other;
  testing_support::writeFile(other.folder() / "m.fwl", kView + kUnits + "* KRVN DEMfile: gone.grd\n" + kWell);
  modReadInput::ReadFlowInputFile(other.st(), other.folder() / "m.fwl");
  EXPECT_FALSE(other.st().workspace.ActiveModel()->HasDEM);
  EXPECT_EQ(other.doubles().dialogs.Messages(),
            (std::vector<std::string>{"This model was associated with a DEM that no longer exists. Please re-import."}));
}

// Pictures of a fixed size, whatever the file holds.
struct FixedImages : platform::Images {
  bool PixelSize(const fs::path&, int& width, int& height) override {
    width = 200;
    height = 100;
    return true;
  }
};

// A DEM grid or a world file that is there but refused keeps its tag at the next save: the
// model still names it, and every open tries it again and says why it is refused. A side file
// that is gone is dropped, as before.
TEST_F(Reader, ARefusedSideFileKeepsItsTagAndIsRefusedAtEachOpen) {
  FixedImages images;
  struct Case {
    const char* name;
    const char* tag;
    const char* file;
    const char* damaged;
    std::string refusal;
  };
  const Case cases[] = {
      {"a damaged DEM", "* KRVN DEMfile: valley dem.grd", "topo.grd", "DSAA\n3 2\nbroken\n",
       " is not a Surfer grid (DSAA, DSBB or DSRB) that can be read"},
      {"a damaged world file", "* KRVN rasfile: air photo.png", "rastermap.tfw", "0.5\n0\n",
       "rastermap.tfw not in correct format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    model.st().platform.images = &images;
    testing_support::writeFile(model.folder() / "rastermap.png", "picture");
    testing_support::writeFile(model.folder() / c.file, c.damaged);
    testing_support::writeFile(model.folder() / "m.fwl", kView + kUnits + c.tag + "\n" + kWell);
    for (int open = 1; open <= 2; ++open) {
      SCOPED_TRACE("open " + std::to_string(open));
      model.doubles().dialogs.shown.clear();
      ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "m.fwl"));
      const std::vector<std::string> messages = model.doubles().dialogs.Messages();
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(c.refusal), std::string::npos) << messages[0];
      modCreateInput::WriteToInputFile(model.st(), true, false);
      EXPECT_NE(testing_support::readFile(model.folder() / "m.fwl").find(std::string(c.tag) + "\n"), std::string::npos);
    }
    // Gone, it is said once and not named again.
    fs::remove(model.folder() / c.file);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "m.fwl"));
    modCreateInput::WriteToInputFile(model.st(), true, false);
    EXPECT_EQ(testing_support::readFile(model.folder() / "m.fwl").find(std::string(c.tag).substr(0, 15)), std::string::npos);
  }
}

TEST_F(Reader, GeoreferencedImageIsPlacedByItsWorldFile) {
  FixedImages images;
  st().platform.images = &images;
  Write("rastermap.png", "picture");
  Write("rastermap.tfw", "0.5\n0\n0\n-0.5\n10.25\n99.75\n");
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + "* KRVN rasfile: air photo.png\n" + kWell));
  EXPECT_EQ(Record().RasterFile, "air photo.png");
  EXPECT_TRUE(Record().HasRaster);
  EXPECT_EQ(Record().RasterExtents, (ExtentsRecord{100.0, 110.0, 10.0, 50.0}));
  EXPECT_TRUE(st().model.GeorefImage.Valid);

  Model other;
  testing_support::writeFile(other.folder() / "m.fwl", kView + kUnits + "* KRVN rasfile: x.png\n" + kWell);
  modReadInput::ReadFlowInputFile(other.st(), other.folder() / "m.fwl");
  EXPECT_EQ(other.doubles().dialogs.Messages(),
            (std::vector<std::string>{
                "This model was associated with a Georeferenced Image file that no longer exists. Please re-import."}));
}

TEST_F(Reader, ObservationsComeFromTheCopyElseObservationsDatElseHeadDat) {
  const std::string text = kView + kUnits + "* KRVN observs: exists \n" + kWell;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"the copy", {{"Site.kwo", "HeadObs 1 2 3 kwo\n"}, {"Observations.dat", "HeadObs 1 2 3 dat\n"}}, {"kwo"}},
      {"Observations.dat", {{"Observations.dat", "HeadObs 1 2 3 dat\n"}, {"Head.dat", "1 2 3 head\n"}}, {"dat"}},
      {"Head.dat without asking", {{"Head.dat", "1 2 3 first\n4 5 6 second one\n"}}, {"first", "second one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    for (const auto& [name, content] : c.files) testing_support::writeFile(model.folder() / name, content);
    testing_support::writeFile(model.folder() / "Site.fwl", text);
    modReadInput::ReadFlowInputFile(model.st(), model.folder() / "Site.fwl");
    std::vector<std::string> names;
    for (const ObservationRecord& obs : model.st().model.HeadObservations) names.push_back(obs.Name);
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(model.doubles().dialogs.Messages().empty());
  }
}

TEST_F(Reader, ObservationFileOfEveryKindAndItsRefusal) {
  Write("Observations.dat",
        "HeadObs 100 250.5 12.25 Well at  the mill\nBaseflowObs 1 2 300 G1\nGradientObs 5 6 0.001 180 Slope\n"
        "LakeFluxObs 7 8 -0.5 Pond\n* KRVN borehl_: True 100\nBorehole BH1\n 12 13 1\n&\n 10 1 .3 5 95 Sand and gravel\n&\n"
        "3 4 5\n");
  ASSERT_TRUE(modReadInput::ReadObservationFile(st(), folder() / "Observations.dat"));
  const ModelStore& m = st().model;
  // The plain line is not a keyword line: it is passed over.
  ASSERT_EQ(m.HeadObservations.Count(), 1);
  EXPECT_EQ(m.HeadObservations[0].Name, "Well at the mill");
  EXPECT_EQ(m.HeadObservations[0].Value, 12.25);
  EXPECT_EQ(m.BaseFlowObservations[0].Value, 300.0);
  EXPECT_DOUBLE_EQ(m.GradientObservations[0].Direction, kPi);
  EXPECT_EQ(m.LakeObservations[0].Flux, -0.5);
  ASSERT_EQ(m.Boreholes.Count(), 1);
  EXPECT_EQ(m.Boreholes[0].Name, "BH1");
  EXPECT_TRUE(m.Boreholes[0].MeasuredFromSurface);
  EXPECT_EQ(m.Boreholes[0].StratumBottom, std::vector<double>{-5.0});
  EXPECT_EQ(m.Boreholes[0].FormationName, std::vector<std::string>{"Sand and gravel"});

  // A short line rejects the file with its message; the observations it added are taken back.
  Model other;
  testing_support::writeFile(other.folder() / "o.dat", "HeadObs 1 2 3 a\nHeadObs 1\n");
  EXPECT_FALSE(modReadInput::ReadObservationFile(other.st(), other.folder() / "o.dat"));
  EXPECT_EQ(other.st().model.HeadObservations.Count(), 0);
  EXPECT_EQ(other.doubles().dialogs.Messages(),
            (std::vector<std::string>{"Observation file (" + (other.folder() / "o.dat").string() +
                                      ") incorrectly formatted-should be either space delimited: {X Y Head [Name]} "
                                      "or in .kwo format specified within Korvane manual."}));
}

TEST_F(Reader, HeadFileAsksWhetherToReplaceExistingObservations) {
  Write("Head.dat", "1 2 3 new\n");
  ElementArray<ObservationRecord>& heads = st().model.HeadObservations;
  const auto reset = [&] {
    heads.Clear();
    heads[heads.Append()] = {9, 9, 9, 0, "old"};
  };
  const std::pair<platform::Answer, int> answers[] = {
      {platform::Answer::Yes, 1}, {platform::Answer::No, 2}, {platform::Answer::Cancel, 1}};
  for (const auto& [answer, count] : answers) {
    reset();
    doubles().dialogs.QueueAnswer(answer);
    modReadInput::ReadObsFile(st(), folder() / "Head.dat", true);
    EXPECT_EQ(heads.Count(), count);
  }
  reset();
  modReadInput::ReadObsFile(st(), folder() / "Head.dat", false);
  EXPECT_EQ(heads.Count(), 2);
  modReadInput::ReadObsFile(st(), folder() / "Gone.dat", false);
  EXPECT_EQ(Messages().back(), (folder() / "Gone.dat").string() + " does not exist.");
}

// An engine input written by hand, in the engine's own keywords and without tag lines.
const char* const kHandWritten =
    "Formatted\nSolveOnly\nWindow 50 50 1 100 100\nConductivity 10\nBaseAndThickness 0 20\nPorosity .25\n"
    "ReferencePoint 0 1000 30\nStartElements\nWell W1\n 40 50 .3 100\n&\nWell W2\n 60 50 .3 50\n&\n";

TEST_F(Reader, HandWrittenFileIsAdoptedOnceAndRewrittenAsAModelFile) {
  st().workspace.Models.resize(2);
  st().workspace.Models[0].Name = "Hand model";
  st().workspace.CurrentModelIndex = 1;
  doubles().dialogs.QueueInput("Hand model");
  ASSERT_TRUE(Read("tovel.dat", kHandWritten));
  const doubles::ShownDialog& ask = doubles().dialogs.shown.front();
  EXPECT_EQ(ask.kind, doubles::ShownDialog::Kind::Input);
  EXPECT_EQ(ask.text, "This input file was not created with Korvane. What would you like the name of the file to be?");
  EXPECT_EQ(ask.title, "Rename Input File");
  EXPECT_EQ(ask.defaultText, "Model 2");
  // The name of an earlier model gets "()".
  EXPECT_EQ(Record().Name, "Hand model()");
  EXPECT_EQ(Record().Author, "Unknown");
  EXPECT_EQ(Record().Description, "None Available-not created in Korvane");
  EXPECT_EQ(Record().ElementCount, 2);
  EXPECT_EQ(Record().Location, folder().string());
  EXPECT_EQ(st().workspace.ModelDirectory, folder());
  EXPECT_EQ(st().model.Solution.GridWindow, st().view.ViewWindow);
  // Written again as a model of transport, which needs a length unit: metres are assumed.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{kUnitsMessage, "No system units were specified (space units are required for "
                                                     "transport simulation). It will be assumed that the system is in "
                                                     "meters"}));

  // Written again as a model file: tags, both wells, and the copy under the new name.
  const std::string rewritten = testing_support::readFile(folder() / "tovel.dat");
  EXPECT_NE(rewritten.find(kView.substr(0, 16)), std::string::npos);
  EXPECT_NE(rewritten.find("* KRVN author_: Unknown\n"), std::string::npos);
  EXPECT_EQ(testing_support::readFile(folder() / "Hand model().fwl"), rewritten);

  // Read again it is the program's own file: no question, the same model.
  Model again;
  testing_support::writeFile(again.folder() / "Hand model().fwl", rewritten);
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(again.st(), again.folder() / "Hand model().fwl"));
  EXPECT_TRUE(std::none_of(again.doubles().dialogs.shown.begin(), again.doubles().dialogs.shown.end(),
                           [](const doubles::ShownDialog& d) { return d.kind == doubles::ShownDialog::Kind::Input; }));
  EXPECT_EQ(again.st().workspace.ActiveModel()->Name, "Hand model()");
  EXPECT_EQ(again.st().model.Wells.Count(), 2);
  EXPECT_FALSE(fs::exists(again.folder() / "tovel.dat"));
}

TEST_F(Reader, AdoptedNamesThatCannotNameAFileTakeTheDefault) {
  doubles().dialogs.QueueInput("../elsewhere");
  ASSERT_TRUE(Read("input.dat", kHandWritten));
  EXPECT_EQ(Record().Name, "Model 1");
  EXPECT_TRUE(fs::exists(folder() / "Model 1.fwl"));
  EXPECT_FALSE(fs::exists(folder().parent_path() / "elsewhere.fwl"));
}

TEST_F(Reader, HandWrittenFileWithoutElementsInTheProgramFolderIsWarnedAbout) {
  st().workspace.ProgramFolder = folder();
  ASSERT_TRUE(Read("input.dat", "Formatted\nSolveOnly\n"));
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], "No elements were in that input file. May be incorrectly formatted or empty");
  EXPECT_EQ(messages[1], "Model directory is the same as the Korvane directory- this may lead to system instability!");
  EXPECT_EQ(Record().Name, "Model 1");
}

// Damaged files: each bad line is refused with its line number, the lines before and after it
// are read, and nothing aborts the reading.
TEST_F(Reader, DamagedLinesAreRefusedAndTheRestIsRead) {
  struct Case {
    const char* name;
    std::string lines;  // between the header and a closing well block
    std::string report;
  };
  std::string layers = "MultiLayer 10\nConductivities\n";
  for (int k = 0; k < 12; ++k) layers += " 1 2\n";
  layers += "&\n";
  const Case cases[] = {
      {"a twelfth layer line", layers, " line 16: 1 2 \n"},
      {"a river lock without a river", "* KRVN rivlock: 1 0\n", " line 4: * KRVN rivlock: 1 0 \n"},
      {"a one-word line after a resistance lake",
       "* KRVN ResistanceLake: \nHead L\n 0 0 5\n 10 0 5\n 10 10 5\n 0 0 5\n&\n*\nx\n", ""},
      {"a two-word line after a resistance lake",
       "* KRVN ResistanceLake: \nHead L\n 0 0 5\n 10 0 5\n 10 10 5\n 0 0 5\n&\n* KRVN\n", ""},
      {"a short lake line", "* KRVN ResistanceLake: \nHead L\n 0 0\n&\n", " line 6: 0 0 \n"},
      {"a short keyword line", "Conductivity\nWindow 1 2\n", " line 4: Conductivity \n line 5: Window 1 2 \n"},
      {"a short well line", "Well\n 1 2\n&\n", " line 5: 1 2 \n"},
      {"a short circle line", "CirLake C\n 1 2\n&\n", " line 5: 1 2 \n"},
      {"a range tag of one value", "* KRVN hasrnge: 1\n", ""},
      {"an element block cut off by the end of the file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const std::string text = kView + kUnits + c.lines + kWell;
    testing_support::writeFile(model.folder() / "m.fwl", text);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "m.fwl"));
    EXPECT_EQ(model.st().model.Wells.Last().Name, "W1 ");
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    const std::string corrupted = "One or more flow input commands appear to have been incorrect or corrupted-\n\n" +
                                  (model.folder() / "m.fwl").string() + ":\n" + c.report;
    if (c.report.empty()) {
      EXPECT_TRUE(messages.empty() || messages[0].rfind("One or more", 0) != 0) << messages[0];
    } else {
      ASSERT_FALSE(messages.empty());
      EXPECT_EQ(messages[0], corrupted);
    }
  }
}

// NaN and infinities spelled out, and numbers beyond the doubles, are refused with the file, the
// line and the word: they never pass for a 0. The value they would have set stays as it was, and
// the file is not written again on opening. A number too small for the doubles is 0, and a word
// that is no number still reads as 0 without a word.
TEST_F(Reader, NonFiniteNumbersAreRefusedWithTheFileAndLine) {
  struct Case {
    const char* name;
    std::string lines;  // between the header and a closing well block
    std::string report;
  };
  const Case cases[] = {
      {"a well's discharge and radius", "Well W2\n 10 20 nan inf\n&\n",
       " line 6: 10 20 nan inf (\"nan\" is not a finite number)\n"},
      {"a river vertex", "Head R\n 0 0 10\n 1e999 -inf nan\n&\n",
       " line 7: 1e999 -inf nan (\"1e999\" is not a finite number)\n"},
      {"the aquifer's base", "BaseAndThickness nan inf\n", " line 5: BaseAndThickness nan inf (\"nan\" is not a finite number)\n"},
      {"a conductivity", "Conductivity -Infinity\n", " line 5: Conductivity -Infinity (\"-Infinity\" is not a finite number)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const std::string text = kView + kUnits + "BaseAndThickness 5 20\n" + c.lines + kWell;
    testing_support::writeFile(model.folder() / "m.fwl", text);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "m.fwl"));
    EXPECT_EQ(model.st().model.Wells.Last().Name, "W1 ");
    EXPECT_EQ(model.st().model.Aquifer.BaseElevation, 5.0);
    EXPECT_EQ(model.st().model.Aquifer.Thickness, 20.0);
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "One or more flow input commands appear to have been incorrect or corrupted-\n\n" +
                               (model.folder() / "m.fwl").string() + ":\n" + c.report);
    EXPECT_EQ(testing_support::readFile(model.folder() / "m.fwl"), text);
  }
  Model tiny;
  testing_support::writeFile(tiny.folder() / "m.fwl", kView + kUnits + "BaseAndThickness 1e-999 abc\n" + kWell);
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(tiny.st(), tiny.folder() / "m.fwl"));
  EXPECT_EQ(tiny.st().model.Aquifer.BaseElevation, 0.0);
  EXPECT_EQ(tiny.st().model.Aquifer.Thickness, 0.0);
  EXPECT_TRUE(tiny.doubles().dialogs.Messages().empty());
}

// A UTF-8 byte-order mark before the first line, as some editors write one: the model file
// reads as without it (no unknown command, no adoption) and is written back without it, and a
// head file behind one is imported, so that the save still names the observations.
TEST_F(Reader, AByteOrderMarkIsNoPartOfTheFirstLine) {
  const std::string bom = "\xEF\xBB\xBF";
  ASSERT_TRUE(Read("m.fwl", bom + kView + kUnits + "* KRVN observs: exists \n" + kWell));
  EXPECT_EQ(st().workspace.UnrecognizedCount, 0);
  EXPECT_EQ(st().model.Wells.Count(), 1);
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  Write("Head.dat", bom + "10 20 5.5 north\n30 40 6\n");
  ASSERT_TRUE(Read("m.fwl", bom + kView + kUnits + "* KRVN headobs: exists \n" + kWell));
  EXPECT_EQ(st().model.HeadObservations.Count(), 2);
  EXPECT_EQ(st().model.HeadObservations[0].X, 10.0);
  modCreateInput::WriteToInputFile(st(), true, false);
  const std::string saved = testing_support::readFile(folder() / "m.fwl");
  EXPECT_EQ(saved.find(bom), std::string::npos);
  EXPECT_NE(saved.find("* KRVN observs:"), std::string::npos);
  EXPECT_EQ(saved.rfind("* ****", 0), 0u);
}

TEST_F(Reader, BlockCutOffByTheEndOfTheFileKeepsWhatItRead) {
  ASSERT_TRUE(Read("m.fwl", kView + kUnits + "StartElements\nHead R\n 0 0 10\n 10 0 9\n"));
  ASSERT_EQ(st().model.Rivers.Count(), 1);
  EXPECT_EQ(HeldNodes(st().model.Rivers[0].Line), 2);
}

// The element count of the header is a 32-bit count, as the store's are: a model of more than
// 32,767 elements opens without a word.
TEST_F(Reader, ElementCountsBeyondSixteenBitsOpenWithoutAMessage) {
  struct Case {
    std::string count;
    int expected;
    bool reported;
  };
  const Case cases[] = {{"32767", 32767, false},
                        {"32768", 32768, false},
                        {"40000", 40000, false},
                        {"2147483647", 2147483647, false},
                        {"2147483648", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Model model;
    testing_support::writeFile(model.folder() / "m.fwl",
                               kView + kUnits + "* KRVN numelem: " + c.count + "\n" + kWell);
    ASSERT_TRUE(modReadInput::ReadFlowInputFile(model.st(), model.folder() / "m.fwl"));
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    if (c.reported) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("line 4: * KRVN numelem: 2147483648"), std::string::npos) << messages[0];
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{});
      EXPECT_EQ(model.st().workspace.ActiveModel()->ElementCount, c.expected);
    }
  }

  // A saved model of 40,000 wells reads back whole and silently.
  Model saved;
  State& s = saved.st();
  s.workspace.ActiveModel()->Name = "Field";
  s.workspace.ActiveModel()->LengthUnit = 3;
  s.workspace.ActiveModel()->TimeUnit = 2;
  for (int i = 0; i < 40000; ++i) {
    WellRecord& well = s.model.Wells[s.model.Wells.Append()];
    well.Name = "W" + std::to_string(i);
    well.X = 10.0 * (i % 200);
    well.Y = 10.0 * (i / 200);
    well.Radius = 0.3;
    well.Discharge = 10.0;
  }
  CountFlowElements(s);
  modCreateInput::PrepareDerivedSettings(s);
  ASSERT_TRUE(modCreateInput::WriteToInputFile(s, true, false));
  Model opened;
  opened.st().workspace.ModelDirectory = saved.folder();
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(opened.st(), saved.folder() / "Field.fwl"));
  EXPECT_EQ(opened.doubles().dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(opened.st().model.Wells.Count(), 40000);
  EXPECT_EQ(opened.st().workspace.ActiveModel()->ElementCount, 40000);
}

}  // namespace
