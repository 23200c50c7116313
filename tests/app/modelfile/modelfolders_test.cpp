// The folder operations of a model in temporary folders: opening model files, adding models,
// Save As as a copy of the folder, cleaning the engine outputs and finding the programs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/modFileManagement.h"
#include "model/modElementRecords.h"
#include "modelfile/frmModelManagerInterface.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/modIniFile.h"
#include "workspace/modModelFolders.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace modFileManagement;
using platform::Answer;
using testing_support::readFile;
using testing_support::writeFile;
using Names = std::vector<std::string>;

// Compared as a whole with the message that SaveModelAs shows, so the two texts must stay
// identical.
constexpr const char* kSaveAsFailed = "An error has occured in Module SaveModelAs. Model was not saved";

// Sets the two fields by which IsModelInManager tells models apart. The others keep their
// defaults.
ModelRecord Record(const std::string& name, const std::string& location) {
  ModelRecord model;
  model.Name = name;
  model.Location = location;
  return model;
}

// Gives each test an empty workspace in its own scratch folder, with doubles that record the
// dialogs and window calls. The member order matters: the references point into the scratch folder
// and the test state, so both must be declared before them.
struct ModelFolders : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  doubles::TestState ts;
  doubles::RecordingModelManager& manager = ts.modelManager;
  State& st = ts.st;
  const fs::path& dir = scratch.path();

  // The defaults are set first and the program folders after them, pointing into the scratch
  // folder. A test can then open a model from the program's own folder without touching a real
  // installation.
  ModelFolders() {
    modIniFile::SetStartupDefaults(st);
    modIniFile::ResetModelDefaults(st);
    SetProgramFolders(st, dir / "program");
    fs::create_directory(dir / "program");
  }

  // A model of one well named `name`, written by the program into `folder` as tovel.dat and
  // its copy under the name; then the store and the model list are emptied again.
  fs::path MakeModel(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    // Leaves one blank record as the whole list and makes it active, since the lines below fill in
    // the active model. Whatever a test had in the list is lost, so a test that needs it must
    // enter it again.
    st.workspace.Models.assign(1, ModelRecord{});
    st.workspace.CurrentModelIndex = 0;
    st.workspace.Models[0].Name = name;
    st.workspace.Models[0].Description = "A well";
    st.workspace.ModelDirectory = folder;
    // CreateElem returns the index of the new well, which is used at once to reach its record.
    WellRecord& well = st.model.Wells[modElementRecords::CreateElem(st, ElementType::Well)];
    well.Name = "W1";
    well.X = 50.0;
    well.Y = 40.0;
    well.Discharge = 100.0;
    well.Radius = 0.2;
    st.workspace.ActiveModel()->LengthUnit = 3;
    st.workspace.ActiveModel()->TimeUnit = 2;
    // An ASSERT cannot stand in a function that returns a value, so a failed write is reported
    // here and the helper goes on to its return.
    EXPECT_TRUE(WriteModelFiles(st, true));
    st.workspace.Models.clear();
    st.workspace.CurrentModelIndex = -1;
    st.workspace.ModelDirectory.clear();
    modIniFile::ResetModelDefaults(st);
    // The dialogs and calls caused by making the files are dropped, so the tests can check the
    // recorded lists from their start. Answers queued by a test are left alone.
    ts.dialogs.shown.clear();
    manager.calls.clear();
    return folder / (name + ".fwl");
  }

  // Lists folders as well as files, sorted by byte because directory iteration has no fixed order.
  // Capitals and a leading dot therefore come before small letters.
  Names FilesIn(const fs::path& folder) const {
    Names names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// --- opening and adding models --------------------------------------------------------------

TEST_F(ModelFolders, OpenModelReadsTheFileAsANewActiveModel) {
  const fs::path file = MakeModel(dir / "river valley", "Valley");
  // The last argument says whether to ask about saving the active model first. With false, the
  // switch is made without a question.
  ASSERT_TRUE(OpenModel(st, file.string(), false));

  ASSERT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(st.workspace.CurrentModelIndex, 0);
  // No model was active before this one, so there is no previous index yet. After the second
  // opening it becomes 0.
  EXPECT_EQ(st.workspace.PreviousModelIndex, -1);
  const ModelRecord& model = st.workspace.Models[0];
  EXPECT_EQ(model.Name, "Valley");
  EXPECT_EQ(fs::path(model.Location), dir / "river valley");
  EXPECT_EQ(st.workspace.ModelDirectory, dir / "river valley");
  ASSERT_EQ(st.model.Wells.Count(), 1);
  EXPECT_DOUBLE_EQ(st.model.Wells[0].Discharge, 100.0);
  // The recorded order counts: the screenshot comes before the model is added to the tabs. The
  // properties dialog is not opened for a model read from a file.
  EXPECT_EQ(manager.calls, (Names{"TakeScreenShot", "AddModelToTabs"}));
  EXPECT_TRUE(ts.mainWindow.modelControlsEnabled);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "ResetButtons");
  EXPECT_TRUE(ts.dialogs.Messages().empty());

  // A second model appends and becomes the active one.
  const fs::path other = MakeModel(dir / "other", "Other");
  // MakeModel emptied the list, so the first model is entered again by hand. A record in the list
  // is enough here, as its file is not read again.
  st.workspace.Models.push_back(Record("Valley", (dir / "river valley").string()));
  st.workspace.CurrentModelIndex = 0;
  ASSERT_TRUE(OpenModel(st, other.string(), false));
  EXPECT_EQ(st.workspace.Models.size(), 2u);
  EXPECT_EQ(st.workspace.CurrentModelIndex, 1);
  EXPECT_EQ(st.workspace.PreviousModelIndex, 0);
  EXPECT_EQ(st.workspace.Models[1].Name, "Other");
}

TEST_F(ModelFolders, OpeningIsRefusedForMissingFilesCancelledChoicesAndTheProgramFolder) {
  EXPECT_FALSE(OpenModel(st, (dir / "missing.fwl").string(), false));
  EXPECT_EQ(ts.dialogs.Messages(), (Names{"Input file (" + (dir / "missing.fwl").string() + ") does not exist"}));

  // "unknown" asks for the file; a cancelled choice says nothing.
  ts.dialogs.shown.clear();
  st.workspace.DefaultModelDirectory = dir;
  // No choice is queued, which the dialog double answers as a cancel. The opening then fails with
  // no message, unlike the missing file above.
  EXPECT_FALSE(OpenModel(st, "unknown", false));
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  const doubles::ShownDialog& dialog = ts.dialogs.shown[0];
  EXPECT_EQ(dialog.kind, doubles::ShownDialog::Kind::OpenFile);
  EXPECT_EQ(dialog.title, "Load Input File");
  EXPECT_EQ(dialog.text,
            "Korvane input files (*.fwl)|*.fwl|Ferrowvue input files (*.fwl)|*.fwl|Data Files (*.dat)|*.dat|"
            "Output files (*.out)|*.out|Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
  // The dialog starts in the default model folder set above.
  EXPECT_EQ(dialog.defaultText, dir.string());
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "BringToFront");

  // A model in the program's folder would mix its outputs with the program's files.
  const fs::path inProgram = MakeModel(dir / "program", "Inside");
  EXPECT_FALSE(OpenModel(st, inProgram.string(), false));
  EXPECT_EQ(ts.dialogs.Messages(),
            (Names{"Model directory is the same as the Korvane directory- this may lead to system instability! "
                   "The model was not opened."}));
  EXPECT_EQ(platform::mb::IconOf(ts.dialogs.shown.back().flags), platform::mb::Critical);
  // The refusal comes before the workspace is touched: no record is added, and the manager gets no
  // screenshot or tab call.
  EXPECT_TRUE(st.workspace.Models.empty());
  EXPECT_TRUE(manager.calls.empty());
}

TEST_F(ModelFolders, TheSameModelIsNotOpenedTwice) {
  const fs::path file = MakeModel(dir / "m", "Twice");
  // The first opening goes through the dialog, so the queued path stands in for the user's choice.
  ts.dialogs.QueueChoice(file.string());
  ASSERT_TRUE(OpenModel(st, "unknown", false));
  ts.dialogs.shown.clear();

  // Given by its path, chosen in the dialog, or spelled through another path to the folder.
  ts.dialogs.QueueChoice(file.string());
  // Just the "unknown" round uses up the queued choice. The last path, m/../m/Twice.fwl, names the
  // same file in other words, so the comparison must work on the folder meant and not on the text.
  for (const std::string& path : {file.string(), std::string("unknown"), (dir / "m" / ".." / "m" / "Twice.fwl").string()}) {
    EXPECT_FALSE(OpenModel(st, path, false)) << path;
  }
  EXPECT_EQ(ts.dialogs.Messages(),
            Names(3, "This model is already present in the model manager. The model was not opened again."));
  // Three refused openings leave the one record and the active index as they were.
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(st.workspace.CurrentModelIndex, 0);
  // This looks for a twin of the last model in the list, so it would be true if a refused model
  // had been added and left there.
  EXPECT_FALSE(IsModelInManager(st));
}

TEST_F(ModelFolders, AskingToSaveBeforeSwitching) {
  const fs::path first = MakeModel(dir / "first", "First");
  const fs::path second = MakeModel(dir / "second", "Second");
  ASSERT_TRUE(OpenModel(st, first.string(), true));  // nothing open: nothing asked
  EXPECT_TRUE(ts.dialogs.Messages().empty());
  // The file is deleted so that its return shows a save took place. It must still be missing after
  // Cancel and be there again after Yes.
  fs::remove(first);

  // Cancel stops the whole switch: the second model is not opened, and the first is neither saved
  // nor closed.
  ts.dialogs.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(OpenModel(st, second.string(), true));
  EXPECT_EQ(ts.dialogs.Messages(), (Names{"Do you wish to save First before switching models?"}));
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_FALSE(fs::exists(first));

  ts.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(OpenModel(st, second.string(), true));
  EXPECT_TRUE(fs::exists(first));  // the active model was saved under its name first
  EXPECT_EQ(st.workspace.Models.size(), 2u);
  EXPECT_EQ(st.workspace.Models[1].Name, "Second");
}

TEST_F(ModelFolders, AFailedSaveBeforeSwitchingKeepsTheActiveModel) {
  const fs::path first = MakeModel(dir / "first", "First");
  const fs::path second = MakeModel(dir / "second", "Second");
  ASSERT_TRUE(OpenModel(st, first.string(), false));
  // A folder takes the place of the engine input, so the save that Yes asks for cannot replace it.
  fs::remove(dir / "first" / "tovel.dat");
  fs::create_directory(dir / "first" / "tovel.dat");  // the engine input cannot be written
  ts.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(OpenModel(st, second.string(), true));
  EXPECT_EQ(ts.dialogs.Messages().back(), "The file " + (dir / "first" / "tovel.dat").string() +
                                              " could not be written: a folder has its name. No file of the model "
                                              "was changed: each keeps its earlier content.");
  // The second model is opened after the save has succeeded, so a failed save keeps it out of the
  // list and leaves the current model as the one open.
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(st.model.Wells.Count(), 1);
}

TEST_F(ModelFolders, AddedModelsAreNamedByTheirPlaceWithAMarkForEachNameTaken) {
  st.workspace.DefaultModelDirectory = dir / "models";
  AddModelToManager(st);
  ASSERT_EQ(st.workspace.Models.size(), 1u);
  const ModelRecord& first = st.workspace.Models[0];
  // The number is the model's place in the list, counted from 1. With an empty list the first name
  // is "Model 1".
  EXPECT_EQ(first.Name, "Model 1");
  EXPECT_EQ(fs::path(first.Location), dir / "models");
  EXPECT_EQ(first.Description, "");
  EXPECT_EQ(first.LengthUnit, 0);
  EXPECT_EQ(first.TimeUnit, 0);
  EXPECT_FALSE(first.HasDEM);
  EXPECT_FALSE(first.HasRaster);
  // A new model has the same creation and edit time, and the check below makes sure that this is a
  // real time and not the zero date on both sides.
  EXPECT_EQ(first.Created, first.Edited);
  EXPECT_NE(first.Created, platform::ZeroDate());
  EXPECT_EQ(manager.calls, (Names{"ShowModelProperties new"}));

  // Model 3 and Model 3(+) in the list: the third model is Model 3(+)(+).
  st.workspace.Models[0].Name = "Model 3";
  // With the wizard flag on, adding a model does not open the properties dialog. The call count at
  // the end of the test rests on this.
  st.workspace.CreationWizardRunning = true;
  AddModelToManager(st);
  // The second model gets its name from its place and is renamed here, so that both names the
  // third one would try are taken.
  st.workspace.Models[1].Name = "Model 3(+)";
  AddModelToManager(st);
  // The third place gives "Model 3", which is taken. One mark gives "Model 3(+)", also taken, and
  // a second mark gives the first free name.
  EXPECT_EQ(st.workspace.Models[2].Name, "Model 3(+)(+)");
  EXPECT_EQ(st.workspace.CurrentModelIndex, 2);
  EXPECT_EQ(st.workspace.PreviousModelIndex, 1);
  EXPECT_EQ(manager.calls.size(), 1u);  // the wizard fills in the properties itself
}

// A match needs both the name and the folder of the same earlier record. In the last row the name
// "B" is there already, but in another folder, so the result is false.
TEST_F(ModelFolders, IsModelInManagerComparesTheLastModelWithTheEarlierOnes) {
  struct Case {
    // The two lists run in step: entry i of each describes model i, so they must have the same
    // length.
    Names names, locations;
    bool expected;
  };
  const Case cases[] = {
      {{"A"}, {"/m"}, false},
      {{"A", "A"}, {"/m", "/m"}, true},
      {{"A", "B", "A"}, {"/m", "/n", "/m"}, true},
      {{"A", "A"}, {"/m", "/n"}, false},
      {{"A", "a"}, {"/m", "/m"}, false},  // case counts
      {{"A", "B"}, {"/m", "/m"}, false},
      {{"B", "A", "B"}, {"/m", "/m", "/n"}, false},
  };
  for (const Case& c : cases) {
    // The list is built anew for each row, in the order given, because the last entry is the one
    // being looked up.
    st.workspace.Models.clear();
    for (std::size_t i = 0; i < c.names.size(); ++i) st.workspace.Models.push_back(Record(c.names[i], c.locations[i]));
    EXPECT_EQ(IsModelInManager(st), c.expected) << c.names.size() << " " << c.names.back();
  }
}

// --- Save As ------------------------------------------------------------------------------

struct SaveAs : ModelFolders {
  // Built from the base fixture's folder, which is ready because the base is constructed first.
  fs::path oldFolder = dir / "old";
  // Opens a saved model with two further files beside it, a base map and an observation file, to
  // see what Save As carries along. The files are added before the opening, and the recorded
  // dialogs are cleared at the end, so that the first dialog a test sees comes from Save As.
  SaveAs() {
    const fs::path file = MakeModel(oldFolder, "Old");
    writeFile(oldFolder / "basemap 1.bna", "\"a\",\"b\",2\n0,0\n1,1\n");
    writeFile(oldFolder / "Old.kwo", "HeadObs 1 2 3\n");
    EXPECT_TRUE(OpenModel(st, file.string(), false));
    // The store changes after the last save: Save As takes the current state.
    st.model.Wells[0].Discharge = 250.0;
    ts.dialogs.shown.clear();
    manager.calls.clear();
  }
};

TEST_F(SaveAs, CopiesTheFolderAndOpensTheCopyUnderTheNewName) {
  fs::create_directory(dir / "target");
  // The answers are queued in the order of the questions: the name, the parent folder, and leave
  // to create the new folder. The extension typed with the name is taken off, so "New.fwl" gives
  // the folder "New" and the file "New.fwl" in it.
  ts.dialogs.QueueInput("New.fwl");
  ts.dialogs.QueueChoice((dir / "target").string());
  ts.dialogs.QueueAnswer(Answer::Yes);  // create the folder
  SaveModelAs(st);

  ASSERT_GE(ts.dialogs.shown.size(), 3u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Please select name for new model");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Save As");
  // The proposed name is that of the active model with "(replica)" after it.
  EXPECT_EQ(ts.dialogs.shown[0].defaultText, "Old(replica)");
  EXPECT_EQ(ts.dialogs.shown[1].kind, doubles::ShownDialog::Kind::Folder);
  const fs::path newFolder = dir / "target" / "New";
  // Messages() holds the texts of message boxes. The name and folder dialogs appear in the shown
  // list but not here, so one question is expected.
  EXPECT_EQ(ts.dialogs.Messages(), (Names{"Do you want to create the new folder " + newFolder.string() + "/?"}));

  // The base map and the observation file come along under their old names, while the model's own
  // copies appear under the new name. Old.fwl is not taken into the new folder, where it would be
  // a second model file.
  EXPECT_EQ(FilesIn(newFolder), (Names{"New.brl", "New.fwl", "Old.kwo", "basemap 1.bna", "brantle.dat", "tovel.dat"}));
  EXPECT_EQ(readFile(newFolder / "New.fwl"), readFile(oldFolder / "tovel.dat"));
  // The store was changed to 250 after the files were first written with 100. Finding 250 in the
  // old folder shows that Save As writes the current state there before it copies.
  EXPECT_NE(readFile(oldFolder / "tovel.dat").find(" 250 "), std::string::npos);
  EXPECT_EQ(readFile(newFolder / "New.brl"), readFile(oldFolder / "brantle.dat"));
  // The old folder keeps its files.
  EXPECT_TRUE(fs::exists(oldFolder / "Old.fwl"));

  // The old model stays in the list with its own folder. The copy is added after it and becomes
  // the active model.
  ASSERT_EQ(st.workspace.Models.size(), 2u);
  EXPECT_EQ(st.workspace.Models[0].Name, "Old");
  EXPECT_EQ(fs::path(st.workspace.Models[0].Location), oldFolder);
  EXPECT_EQ(st.workspace.Models[1].Name, "New");
  EXPECT_EQ(fs::path(st.workspace.Models[1].Location), newFolder);
  EXPECT_EQ(st.workspace.CurrentModelIndex, 1);
  EXPECT_EQ(st.workspace.ModelDirectory, newFolder);
  ASSERT_EQ(st.model.Wells.Count(), 1);
  EXPECT_DOUBLE_EQ(st.model.Wells[0].Discharge, 250.0);
  // No queued answer is left over, so each of the three questions was asked.
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 0u);
}

TEST_F(SaveAs, AFolderThatIsTheModelsOwnFailsWithItsMessage) {
  // The model lives in .../Test; saving it as Test.fwl in .../ names its own folder.
  const fs::path file = MakeModel(dir / "Test", "Current");
  st.workspace.Models.clear();
  ASSERT_TRUE(OpenModel(st, file.string(), false));
  ts.dialogs.shown.clear();
  // The typed name loses its extension and becomes "Test", and the chosen folder is the parent.
  // Together they give dir/Test, the folder the open model already lives in.
  ts.dialogs.QueueInput("Test.fwl");
  ts.dialogs.QueueChoice(dir.string());
  SaveModelAs(st);
  // The failure message stands alone: the target is recognised before any question about creating
  // a folder or overwriting a file.
  EXPECT_EQ(ts.dialogs.Messages(), (Names{kSaveAsFailed}));
  ASSERT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(st.workspace.Models[0].Name, "Current");
  EXPECT_EQ(fs::path(st.workspace.Models[0].Location), dir / "Test");
  EXPECT_FALSE(fs::exists(dir / "Test" / "Test.fwl"));
}

TEST_F(SaveAs, NamesThatReachOutsideTheChosenFolderAreRefused) {
  // Taken before the loop, so that a folder made beside the model by one of the bad names would
  // show up in the comparison at the end.
  const Names before = FilesIn(dir);
  // Some of these turn bad when the extension is taken off: "..fwl" leaves "." and ".fwl" leaves
  // nothing. The backslash is refused too, although it is an ordinary character in a POSIX file
  // name.
  for (const std::string name : {"../escape", "a/b", "a\\b", "..", "..fwl", ".fwl", "."}) {
    ts.dialogs.shown.clear();
    ts.dialogs.QueueInput(name);
    SaveModelAs(st);
    ASSERT_EQ(ts.dialogs.Messages().size(), 1u) << name;
    EXPECT_NE(ts.dialogs.Messages()[0].find("cannot be used for a model folder"), std::string::npos) << name;
    // The two dialogs are the name input and the refusal.
    EXPECT_EQ(ts.dialogs.shown.size(), 2u) << name;  // no folder was asked for
  }
  EXPECT_EQ(FilesIn(dir), before);
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 0u);
}

TEST_F(SaveAs, TheQuestionsOfTheFolderDecideWhatHappens) {
  fs::create_directories(dir / "a" / "Copy");
  writeFile(dir / "a" / "Copy" / "Copy.fwl", "someone else's\n");

  // Cancelled name, cancelled folder choice, refused overwrite, cancelled folder creation.
  SaveModelAs(st);
  // The run above had no name queued, which counts as a cancelled input. This one gives a name but
  // no folder, so it ends at the folder choice.
  ts.dialogs.QueueInput("Copy");
  SaveModelAs(st);
  ts.dialogs.QueueInput("Copy");
  ts.dialogs.QueueChoice((dir / "a").string());
  // The folder a/Copy already holds a Copy.fwl, so the question here is about overwriting, and No
  // ends the save.
  ts.dialogs.QueueAnswer(Answer::No);
  SaveModelAs(st);
  ts.dialogs.QueueInput("Copy");
  ts.dialogs.QueueChoice((dir / "b").string());
  // The folder b does not exist, so the question here is about creating b/Copy. Cancel ends the
  // save, whereas No would ask for another folder.
  ts.dialogs.QueueAnswer(Answer::Cancel);
  SaveModelAs(st);
  // After four abandoned runs the foreign file is unchanged, no folder was made and no model was
  // added.
  EXPECT_EQ(readFile(dir / "a" / "Copy" / "Copy.fwl"), "someone else's\n");
  EXPECT_FALSE(fs::exists(dir / "b"));
  EXPECT_EQ(st.workspace.Models.size(), 1u);

  // No to the new folder asks for another folder; Yes to overwriting copies over the file.
  ts.dialogs.shown.clear();
  // The queue follows one single run: the name, folder b, No to creating it, then folder a and Yes
  // to overwriting. The name is typed once and kept for the second folder choice.
  ts.dialogs.QueueInput("Copy");
  ts.dialogs.QueueChoice((dir / "b").string());
  ts.dialogs.QueueAnswer(Answer::No);
  ts.dialogs.QueueChoice((dir / "a").string());
  ts.dialogs.QueueAnswer(Answer::Yes);
  SaveModelAs(st);
  EXPECT_EQ(ts.dialogs.Messages(),
            (Names{"Do you want to create the new folder " + (dir / "b" / "Copy").string() + "/?",
                   "A file by that name in that directory already exists. Do you wish to overwrite?"}));
  // The file now has the text of the freshly written engine input, so the foreign content was
  // replaced and not added to.
  EXPECT_EQ(readFile(dir / "a" / "Copy" / "Copy.fwl"), readFile(oldFolder / "tovel.dat"));
  EXPECT_EQ(st.workspace.Models.size(), 2u);
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 0u);
}

TEST_F(SaveAs, AFailedWriteSavesNothing) {
  // A folder under the name of the engine input makes the write fail. The write comes before the
  // folder question, so nothing has been chosen or created by then.
  fs::remove(oldFolder / "tovel.dat");
  fs::create_directory(oldFolder / "tovel.dat");
  ts.dialogs.QueueInput("New");
  ts.dialogs.QueueChoice(dir.string());
  SaveModelAs(st);
  // Two messages in this order: the writer names the file and the cause, then Save As says that
  // the model was not saved.
  EXPECT_EQ(ts.dialogs.Messages(),
            (Names{"The file " + (oldFolder / "tovel.dat").string() +
                       " could not be written: a folder has its name. No file of the model was changed: each keeps "
                       "its earlier content.",
                   kSaveAsFailed}));
  EXPECT_FALSE(fs::exists(dir / "New"));
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 1u);  // the folder was never asked for
}

// --- cleaning the output files -------------------------------------------------------------

TEST(IsOutputFile, TheCleanUpRule) {
  // The rule works on the bare name, and case counts for outputs: "stop" and "STOP" go but "Stop"
  // stays, and "RESULT.OUT" is kept. The row "dat" shows that the ending is matched without its
  // dot. Base maps and topo.grd are exceptions to endings that otherwise mark outputs.
  struct Case {
    const char* name;
    bool output;
  };
  const Case cases[] = {
      {"result.out", true},      {"heads.grd", true},         {"stop", true},
      {"STOP", true},            {"tovel.dat", true},         {"brantle.dat", true},
      {"Head.dat", true},        {"Observations.dat", true},  {"Tracks.bna", true},
      {"KRVNConcat.tmp", true},  {"conc.csv", true},          {"PlvExeOut.txt", true},
      {"PlvOutput0.txt", true},  {"Stop", false},             {"RESULT.OUT", false},
      {"basemap 1.bna", false},  {"Basemap 2.bna", false},    {"topo.grd", false},
      {"GMDatabase.csv", false}, {"model.fwl", false},        {"model.kwo", false},
      {"model.brl", false},      {"model.tpl", false},        {"PlvOutput1.txt", false},
      {"model.bmp", false},      {"dat", true},               {"at", false},
      // Inputs that the writer does not regenerate stay, whatever the case of their names.
      {"analyze.dat", false},    {"histogram.dat", false},    {"transient_heads.csv", false},
      {"observed_conc.csv", false}, {"InitialConcs.csv", false}, {"Analyze.dat", false},
      {"initialconcs.csv", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOutputFile(c.name), c.output) << c.name;
}

// Sets up a folder and makes it the model directory without opening a model, as the clean-up works
// from the directory alone.
struct Cleaning : ModelFolders {
  fs::path folder = dir / "model";
  Cleaning() {
    fs::create_directories(folder);
    st.workspace.ModelDirectory = folder;
  }
};

TEST_F(Cleaning, DeletesTheOutputsAfterListingThemAndKeepsEverythingElse) {
  const Names outputs = {"a.out", "b.grd", "c.bna", "d.csv", "tovel.dat"};
  // Both lists are in byte order, capitals first. The expected message below is built from them in
  // this order, so a new name must be put in its sorted place.
  const Names kept = {"InitialConcs.csv", "analyze.dat", "basemap 1.bna", "histogram.dat", "m.fwl",
                      "observed_conc.csv", "topo.grd", "transient_heads.csv"};
  for (const std::string& name : outputs) writeFile(folder / name, "x");
  for (const std::string& name : kept) writeFile(folder / name, "x");
  // A hidden file and a folder, both with the ending of an output. Neither may be deleted, and
  // neither appears in the lists shown to the user.
  writeFile(folder / ".hidden.out", "x");
  fs::create_directory(folder / "grids.grd");

  ts.dialogs.QueueAnswer(Answer::OK);
  CleanOutputDirectory(st, true);
  // Five outputs: three names on the first line and two on the second.
  const auto fit = [](const std::string& name) { return FitText(name, 30); };
  // Each name is brought to a width of 30 by FitText so that the names form columns. The break
  // falls after the third name, by the same count as in the loop below.
  const std::string outputList = fit("a.out") + fit("b.grd") + fit("c.bna") + "\n" + fit("d.csv") + fit("tovel.dat");
  std::string keptList;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    keptList += fit(kept[i]);
    // The first line holds three names and the later ones four. For the eight kept files the
    // breaks come after the third and the seventh, which leaves the eighth on a line of its own.
    if ((i + 1) % 4 == 3) keptList += "\n";
  }
  ASSERT_EQ(ts.dialogs.Messages().size(), 1u);
  EXPECT_EQ(ts.dialogs.Messages()[0],
            "The following output files will be deleted: \n\n" + outputList +
                "\n\nThe following model files/additional directory contents will be preserved: \n\n" + keptList);
  EXPECT_EQ(ts.dialogs.shown[0].flags, platform::mb::OKCancel | platform::mb::Information);

  // What must remain is the kept files plus the two entries the message left out. They are sorted
  // again to match the order of FilesIn.
  Names left = kept;
  left.insert(left.end(), {".hidden.out", "grids.grd"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesIn(folder), left);
  // The bar runs from 0 to the number of outputs, moves on once for each file and is hidden at the
  // end. With five outputs that makes updates 1 to 5.
  EXPECT_EQ(ts.progressBar.calls, (Names{"show Deleting Directory Contents 0 5", "update 1", "update 2", "update 3",
                                         "update 4", "update 5", "hide"}));
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "ResetButtons");
}

TEST_F(Cleaning, EveryOutputGoesAmongManyKeptFiles) {
  // Outputs and kept files alternate, so that a deletion that moved the listing on would skip
  // an output or take a kept file.
  Names kept;
  for (int i = 0; i < 60; ++i) {
    // Starting at 100 gives all stems three digits, f100 to f159. Byte order is then the same as
    // number order, so the kept list is already sorted for the comparison.
    const std::string stem = "f" + std::to_string(100 + i);
    writeFile(folder / (stem + ".out"), "x");
    writeFile(folder / (stem + ".fwl"), "x");
    kept.push_back(stem + ".fwl");
  }
  CleanOutputDirectory(st, false);
  EXPECT_EQ(FilesIn(folder), kept);
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(Cleaning, AskingLetsTheUserCancelAndSaysWhenThereIsNothingToDelete) {
  writeFile(folder / "m.fwl", "x");
  CleanOutputDirectory(st, true);
  // With nothing to delete there is no choice to offer: the user gets this notice, and no answer
  // has to be queued.
  EXPECT_EQ(ts.dialogs.Messages(), (Names{"No output files to delete - the current working directory is clean"}));

  writeFile(folder / "a.out", "x");
  ts.dialogs.shown.clear();
  ts.dialogs.QueueAnswer(Answer::Cancel);
  CleanOutputDirectory(st, true);
  EXPECT_TRUE(fs::exists(folder / "a.out"));
  // The bar appears once the user has agreed, so a cancelled clean-up leaves it untouched.
  EXPECT_TRUE(ts.progressBar.calls.empty());

  CleanOutputDirectory(st, false);  // without asking
  EXPECT_FALSE(fs::exists(folder / "a.out"));
  // The one message is the question that was cancelled before. The run without asking added none.
  EXPECT_EQ(ts.dialogs.Messages().size(), 1u);
}

TEST_F(Cleaning, AMissingFolderIsReportedWithItsNumber) {
  st.workspace.ModelDirectory = dir / "gone";
  CleanOutputDirectory(st, true);
  // One dialog in all: the error ends the clean-up, and no list of files is offered for a folder
  // that cannot be read.
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Error 76: Path Not found");
  EXPECT_EQ(ts.dialogs.shown[0].title, "Cannot Clean Output Directory");
  EXPECT_EQ(platform::mb::IconOf(ts.dialogs.shown[0].flags), platform::mb::Exclamation);
}

TEST_F(Cleaning, AFileThatCannotBeDeletedEndsTheCleanUp) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which ignores folder permissions";
  writeFile(folder / "a.out", "x");
  writeFile(folder / "b.out", "x");
  // Deleting a file needs write permission on its folder, not on the file. Taking that away still
  // lets the folder be listed, so the failure comes at the deletion and not earlier.
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  CleanOutputDirectory(st, false);
  // Given back before the checks, so that the scratch folder can be removed even when one of them
  // fails.
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  // Two outputs but one message: the clean-up stops at the first file it cannot delete. The bar is
  // still hidden on this way out.
  EXPECT_EQ(ts.dialogs.Messages(), (Names{"Error 70: Permission denied"}));
  EXPECT_EQ(ts.progressBar.calls.back(), "hide");
  EXPECT_EQ(FilesIn(folder), (Names{"a.out", "b.out"}));
}

// --- the engine and calibration programs ----------------------------------------------------

TEST_F(ModelFolders, TheEngineBuiltHereIsFoundByDefault) {
  // The program starts with every program folder set to its own folder, which the build
  // shares with the engines.
  const fs::path engine(TOVEL_BUILT_BIN);
  // One call sets the folder for the engines and for the calibration program alike, as the checks
  // on both below show. The engine binary must already be built, since the test looks for it on
  // disk.
  SetProgramFolders(st, engine.parent_path());
  st.model.Solution.Engine = Engine::Tovel;
  EXPECT_EQ(EngineProgramPath(st), engine);
  EXPECT_TRUE(fs::is_regular_file(EngineProgramPath(st)));
  EXPECT_EQ(st.workspace.PelvaneFolder, engine.parent_path());
  // Changing the engine changes the program name that is looked for. The folder is the same here
  // because all were set together.
  st.model.Solution.Engine = Engine::TimML;
  EXPECT_EQ(EngineProgramPath(st), engine.parent_path() / "ml_KRVN_translate.py");
}

TEST_F(ModelFolders, LocatingAProgramStoresTheFolderOfAFileOfItsName) {
  struct Case {
    int engine;
    std::string chosen;
    bool found;
    // The folder expected afterwards. It is empty in the rows where the chosen file has the wrong
    // name: such a choice clears the stored folder, while a cancelled one keeps it.
    std::string stored;
  };
  const Case cases[] = {
      {Engine::Tovel, "/eng/tovel", true, "/eng"},
      {Engine::Tovel, "/eng/Tovel", false, ""},  // the name's case counts
      {Engine::Tovel, "/tovel/other", false, ""},
      {Engine::Tovel, "/eng/tovel.old", false, ""},
      {Engine::Ferrow, "/fb/FerrowBrantle.exe", true, "/fb"},
      {Engine::TimML, "/py/ml_KRVN_translate.py", true, "/py"},
  };
  for (const Case& c : cases) {
    st.model.Solution.Engine = c.engine;
    // Puts all folders back for each row, because the dialog is expected to start in the folder
    // stored before the choice.
    SetProgramFolders(st, dir / "program");
    ts.dialogs.shown.clear();
    // The chosen paths need not exist. What decides is the last part of the path: "/tovel/other"
    // fails although a folder in it has the right name.
    ts.dialogs.QueueChoice(c.chosen);
    EXPECT_EQ(LocateEngineExe(st), c.found) << c.chosen;
    EXPECT_EQ(EngineProgramPath(st).parent_path(), fs::path(c.stored)) << c.chosen;
    const std::string name = EngineProgramName(c.engine);
    ASSERT_EQ(ts.dialogs.shown.size(), 1u);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Find " + name);
    // The filter is the program name twice, once as the label and once as the pattern, so the
    // dialog offers files of just that name.
    EXPECT_EQ(ts.dialogs.shown[0].text, name + "|" + name + "|");
    EXPECT_EQ(ts.dialogs.shown[0].defaultText, (dir / "program").string());
  }

  // A cancelled choice keeps the folder; the map gets the focus back.
  st.model.Solution.Engine = Engine::Tovel;
  // Nothing is queued, so the choice counts as cancelled. The last row set all folders to the
  // program folder and then changed the one for TimML, so Tovel's folder is still the program
  // folder.
  EXPECT_FALSE(LocateEngineExe(st));
  EXPECT_EQ(st.workspace.TovelFolder, dir / "program");
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "BringToFront");

  ts.dialogs.QueueChoice("/calib/Pelvane.exe");
  // The calibration program is located in the same way but has its own stored folder, whichever
  // engine is selected.
  EXPECT_TRUE(LocatePelvaneExe(st));
  EXPECT_EQ(st.workspace.PelvaneFolder, fs::path("/calib"));
  EXPECT_EQ(ts.dialogs.shown.back().text, "Pelvane.exe|Pelvane.exe|");
}

}  // namespace
}  // namespace korvane
