// Writing the model's files into the model folder: the status, the copies under the model's
// name, the calibration template, the screenshot, and what a failed write leaves.
#include <gtest/gtest.h>

#include "geometry/modGeometryPolyline.h"
#include "modelfile/modCreateInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// A model of one well named "Site".
class Writer : public testing::Test {
 protected:
  void SetUp() override {
    st().workspace.ActiveModel()->Name = "Site";
    WellRecord& well = st().model.Wells[st().model.Wells.Append()];
    well.Name = "W1";
    well.X = 50.0;
    well.Y = 50.0;
    well.Radius = 0.3;
    well.Discharge = 100.0;
    // The well is appended straight to the store, so the element counter is set by hand to agree
    // with the one element there.
    st().model.ElementCounter = 1;
  }
  State& st() { return model_.st(); }
  const fs::path& folder() const { return model_.folder(); }
  fs::path File(const std::string& name) const { return folder() / name; }
  std::string Text(const std::string& name) const { return testing_support::readFile(File(name)); }
  doubles::TestState& doubles() { return model_.doubles(); }
  // The files of the model folder, by name.
  std::vector<std::string> Files() const {
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // The sort is by byte: capitals come before small letters, which is why "Site.fwl" stands
    // ahead of "brantle.dat" in the expected lists.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Owns the state, the doubles and the folder that the accessors above hand out by reference.
  // GoogleTest builds a new fixture for each test, so no test sees the files or the store of
  // another.
  Model model_;
};

// Copies appear when the caller asks for them, or when auto-save and solving are both on. Either
// of those two flags alone gives just the plain input files, and mesh-generation mode overrides
// them all.
TEST_F(Writer, CopiesUnderTheModelsNameWhenSavedOrWhenAnAutoSavedRunSolves) {
  struct Case {
    const char* name;
    bool saveCopies, autoSave, solve, meshGeneration, observations;
    // The exact content of the folder after the write, in the byte order that Files() returns. A
    // new row must keep that order or the comparison fails.
    std::vector<std::string> files;
  };
  // A new model has a transport output time, so its transport input is written too.
  const Case cases[] = {
      {"input of a run that grids", false, true, false, false, false, {"brantle.dat", "tovel.dat"}},
      {"input of a run that solves, auto-saved",
       false, true, true, false, false,
       {"Site.brl", "Site.fwl", "brantle.dat", "tovel.dat"}},
      {"input of a run that solves, not auto-saved", false, false, true, false, false, {"brantle.dat", "tovel.dat"}},
      {"saved", true, false, false, false, false, {"Site.brl", "Site.fwl", "brantle.dat", "tovel.dat"}},
      {"saved with observations",
       true, false, false, false, true,
       {"Head.dat", "Observations.dat", "Site.brl", "Site.fwl", "Site.kwo", "brantle.dat", "tovel.dat"}},
      {"run input with observations",
       false, false, false, false, true,
       {"Head.dat", "Observations.dat", "brantle.dat", "tovel.dat"}},
      // Only the engine input, holding the mesh-generation block: no transport input, no copies.
      {"saved in mesh-generation mode", true, true, true, true, false, {"tovel.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases write into the same folder, so it is emptied first. Otherwise the copies of an
    // earlier case would be counted in this one.
    for (const std::string& name : Files()) fs::remove(File(name));
    SolutionOptions& s = st().model.Solution;
    s.AutoSave = c.autoSave;
    s.MeshGenerationMode = c.meshGeneration;
    st().model.Run.Solve = c.solve;
    st().model.HeadObservations.Clear();
    // The list was cleared just above, so a case has exactly one observation or none, whatever the
    // case before it left.
    if (c.observations) st().model.HeadObservations[st().model.HeadObservations.Append()] = {1, 2, 3, 0, "P1"};
    // The double counts calls over the whole test, so each case compares with the count taken just
    // before its own write.
    const int shots = doubles().modelManager.Count("TakeScreenShot");
    ASSERT_TRUE(modCreateInput::WriteToInputFile(st(), c.saveCopies, false));
    EXPECT_EQ(Files(), c.files);
    EXPECT_EQ(doubles().modelManager.Count("TakeScreenShot"), shots + 1);
    // Which copies must exist is settled by the file list above. These blocks check the content of
    // those that do: each copy is the same text as the file it was made from.
    if (fs::exists(File("Site.fwl"))) {
      EXPECT_EQ(Text("Site.fwl"), Text("tovel.dat"));
    }
    if (fs::exists(File("Site.kwo"))) {
      EXPECT_EQ(Text("Site.kwo"), Text("Observations.dat"));
    }
    if (fs::exists(File("Site.brl"))) {
      EXPECT_EQ(Text("Site.brl"), Text("brantle.dat"));
    }
    // The mesh row has copying, auto-save and solving all switched on and still expects tovel.dat
    // alone, with the mesh block in it and no element section.
    if (c.meshGeneration) {
      EXPECT_NE(Text("tovel.dat").find("\nFormatted\nMeshGenerateOnly\n"), std::string::npos);
      EXPECT_EQ(Text("tovel.dat").find("StartElements"), std::string::npos);
    }
    // The tag is matched with its trailing blank and line end, and is expected exactly when the
    // case has an observation.
    const bool tagged = Text("tovel.dat").find("* KRVN observs: exists \n") != std::string::npos;
    EXPECT_EQ(tagged, c.observations);
  }
  EXPECT_TRUE(doubles().dialogs.Messages().empty());
}

TEST_F(Writer, FailedWriteLeavesTheLastGoodFilesAndMakesNoCopies) {
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st(), true, false));
  // The texts and the count after a good write are the reference for the failing one. The store is
  // changed before the second write, so the files are compared with what the earlier store gave.
  const std::string good = Text("tovel.dat");
  const std::string saved = Text("Site.fwl");
  const int shots = doubles().modelManager.Count("TakeScreenShot");
  // A grid window without size cannot be written: the write fails half way.
  st().model.Wells[0].Name = "Moved";
  st().model.Solution.GridWindow = {0.0, 0.0, 0.0, 0.0};
  EXPECT_FALSE(modCreateInput::WriteToInputFile(st(), true, false));
  EXPECT_EQ(doubles().dialogs.Messages(),
            (std::vector<std::string>{"An Error has occured in routine modExecuteCreateInput::WriteToInputFile. "
                                      "Please contact the Korvane developers"}));
  EXPECT_EQ(Text("tovel.dat"), good);
  EXPECT_EQ(Text("Site.fwl"), saved);
  // The same four files as after the first write: the failure leaves no temporary file behind in
  // the folder.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Site.brl", "Site.fwl", "brantle.dat", "tovel.dat"}));
  // The screenshot belongs to a completed write, so the count stays where the first write left it.
  EXPECT_EQ(doubles().modelManager.Count("TakeScreenShot"), shots);
}

TEST_F(Writer, FailedTransportWriteFailsTheWriterAndCopiesNothing) {
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st(), true, false));
  // After a good write with copies, tovel.dat and Site.fwl hold the same text, and so do
  // brantle.dat and Site.brl. Two saved strings are therefore enough to check four files below.
  const std::string good = Text("tovel.dat");
  const std::string transport = Text("brantle.dat");
  // The transport input cannot be written: its temporary name is held by a folder.
  fs::create_directories(File("brantle.dat.KRVNwrite.tmp") / "held");
  // The blocking folder has a folder inside it, so a plain remove of the temporary name would not
  // clear the way: a directory must be empty for that.
  st().model.Wells[0].Name = "Moved";
  EXPECT_FALSE(modCreateInput::WriteToInputFile(st(), true, false));
  EXPECT_EQ(doubles().dialogs.Messages(),
            std::vector<std::string>{"The file " + File("brantle.dat.KRVNwrite.tmp").string() +
                                     " could not be written: a folder has its name. No file of the model was "
                                     "changed: each keeps its earlier content."});
  // The engine input keeps its old text although the transport input is the one that failed. The
  // two are replaced together or not at all, so a run cannot pair a new file with an old one.
  EXPECT_EQ(Text("tovel.dat"), good);
  EXPECT_EQ(Text("Site.fwl"), good);
  EXPECT_EQ(Text("brantle.dat"), transport);
  EXPECT_EQ(Text("Site.brl"), transport);
}

TEST_F(Writer, UnwritableFolderAndUnusableNamesFail) {
  struct Case {
    const char* name;
    // Spoils one thing in an otherwise good model just before the write, so the failure can be put
    // down to that change.
    std::function<void(State&)> set;
    bool saveCopies;
  };
  const Case cases[] = {
      {"a model folder that does not exist",
       [](State& s) { s.workspace.ModelDirectory /= "missing"; }, false},
      {"copies of a model without a name", [](State& s) { s.workspace.ActiveModel()->Name.clear(); }, true},
      {"copies under a name that leaves the folder",
       [](State& s) { s.workspace.ActiveModel()->Name = "../Site"; }, true},
      {"a template under a name that leaves the folder",
       [](State& s) { s.workspace.ActiveModel()->Name = "a/b"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own model and folder, because the change made by one would spoil the
    // next. The fixture's model is not used here.
    Model model;
    State& s = model.st();
    s.workspace.ActiveModel()->Name = "Site";
    c.set(s);
    // Template mode is read from the case's label: it is on just for the row whose text contains
    // "template". Rewording a label can therefore change what its case tests.
    const bool templateMode = std::string(c.name).find("template") != std::string::npos;
    EXPECT_FALSE(modCreateInput::WriteToInputFile(s, c.saveCopies, templateMode));
    EXPECT_EQ(model.doubles().dialogs.Messages().size(), 1u);
    EXPECT_EQ(model.doubles().modelManager.Count("TakeScreenShot"), 0);
    // Looks where the bad names would lead: "../Site" would put Site.fwl beside the model folder,
    // and "a/b" would need a folder "a" inside it.
    EXPECT_FALSE(fs::exists(model.folder().parent_path() / "Site.fwl"));
    EXPECT_FALSE(fs::exists(model.folder() / "a"));
  }
}

TEST_F(Writer, TemplateHoldsParameterNamesWhileTheInputAndItsCopyHoldNumbers) {
  AquiferSettings& a = st().model.Aquifer;
  a.Conductivity = 12.5;
  a.HasCalibrationRange = true;
  a.CalibrationLow = 5.0;
  a.CalibrationHigh = 20.0;
  // The callback receives an element type and an index and returns the name to write in place of
  // the value. Type 3 and index 0, for example, would give "P3_0".
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st(), true, true, [](int type, int index) {
    return "P" + std::to_string(type) + "_" + std::to_string(index);
  }));
  const Lines templ = SplitLines(Text("Site.tpl"));
  const Lines input = SplitLines(Text("tovel.dat"));
  // Finds the first line that starts with the word and a blank, so a "Conductivities" line does
  // not match. Without such a line it returns an empty string.
  const auto conductivity = [](const Lines& lines) {
    for (const std::string& line : lines) {
      if (line.rfind("Conductivity ", 0) == 0) return line;
    }
    return std::string();
  };
  EXPECT_EQ(conductivity(input), "Conductivity 12.5");
  EXPECT_NE(conductivity(templ), conductivity(input));
  EXPECT_EQ(conductivity(templ).rfind("Conductivity P", 0), 0u) << conductivity(templ);
  EXPECT_EQ(Text("Site.fwl"), Text("tovel.dat"));
  // The template replaces values within their lines and adds none, so it matches the input line
  // for line.
  ASSERT_EQ(templ.size(), input.size());
  EXPECT_EQ(Files(), (std::vector<std::string>{"Site.brl", "Site.fwl", "Site.tpl", "brantle.dat", "tovel.dat"}));
}

// A layered aquifer's calibrated conductivity is its top layer's: the template names it there,
// after the range tag, and only there.
TEST_F(Writer, TheTemplateOfALayeredAquiferNamesTheTopLayersConductivity) {
  AquiferSettings& a = st().model.Aquifer;
  a.LayerCount = 2;
  // The first entry is the top layer. Each layer becomes one line of the block, its conductivity
  // followed by the aquitard value of the same index: 12.5 with 0.01, then 3 with 0.
  a.LayerConductivity = {12.5, 3.0};
  a.AquitardVerticalK = {0.01, 0.0};
  a.HasCalibrationRange = true;
  a.CalibrationLow = 5.0;
  a.CalibrationHigh = 20.0;
  st().model.Solution.Engine = Engine::Ferrow;
  modCreateInput::CalibrationTemplate made;
  // The callback gives the same name whatever it is asked for, so a name put at a second place
  // would raise the count of lines checked below.
  ASSERT_TRUE(modCreateInput::MakeCalibrationTemplate(st(), [](int, int) { return std::string("K_TOP"); }, made));
  const Lines lines = SplitLines(made.text);
  const auto block = std::find(lines.begin(), lines.end(), "Conductivities");
  // The lines before and after the heading are read through this iterator, so the test must stop
  // here if the heading is not found.
  ASSERT_NE(block, lines.end());
  EXPECT_EQ(*(block - 1), "* KRVN hasrnge: 5 20");
  EXPECT_EQ(*(block + 1), " K_TOP .01");
  EXPECT_EQ(*(block + 2), " 3 0");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("K_TOP") != l.npos; }), 1);
  EXPECT_EQ(made.values, (std::vector<modCreateInput::TemplateValue>{
                             {ElementType::Aquifer, 0, "K_TOP", modCreateInput::TemplateValue::Place::Carried}}));
  // Tovel has no layered aquifer: the number stays, and the value is told to be outside it.
  st().model.Solution.Engine = Engine::Tovel;
  // The same result object is passed again. It must end with one value and not two, so a call
  // replaces what the previous one left there.
  ASSERT_TRUE(modCreateInput::MakeCalibrationTemplate(st(), [](int, int) { return std::string("K_TOP"); }, made));
  EXPECT_EQ(made.text.find("K_TOP"), std::string::npos);
  ASSERT_EQ(made.values.size(), 1u);
  EXPECT_EQ(made.values[0].place, modCreateInput::TemplateValue::Place::OutsideEngine);
}

TEST_F(Writer, WritingLeavesTheStoreAsItIs) {
  // The placed reference point and a thin inhomogeneity without thickness are settled before
  // writing, by the caller; the writer itself changes nothing.
  st().model.FarField.PlaceFar = true;
  ThinInhomRecord& wall = st().model.ThinInhoms[st().model.ThinInhoms.Append()];
  wall.Name = "Wall";
  modGeometry::AddPolylineNode(st(), wall.Line, 0.0, 0.0);
  modGeometry::AddPolylineNode(st(), wall.Line, 10.0, 0.0);
  // A full copy of the store, taken after the wall and its two nodes are in place, so that the
  // comparison covers the finished record.
  const ModelStore before = st().model;
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st(), true, false));
  EXPECT_EQ(st().model.FarField, before.FarField);
  EXPECT_EQ(st().model.ThinInhoms[0], before.ThinInhoms[0]);
  // The double records calls to the far field, and an empty list shows that the writer did not ask
  // for the reference point to be placed.
  EXPECT_TRUE(doubles().farField.calls.empty());
  EXPECT_TRUE(doubles().dialogs.Messages().empty());
}

}  // namespace
