// New models through the model properties window, and the folder picker it opens.
#include <gtest/gtest.h>

#include "workspace/frmFolderSelect.h"
#include "workspace/frmFolderSelectInterface.h"
#include "workspace/frmModelProperties.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

using platform::Answer;
using testing_support::readFile;
using Names = std::vector<std::string>;

// The folder picker as a user works it: it loads, records the path it shows, opens `choose`
// when set and presses OK when asked to.
struct ScriptedPicker : frmFolderSelectInterface {
  State& st;
  explicit ScriptedPicker(State& state) : st(state) {}
  std::vector<std::string> shownTexts;
  fs::path choose;
  bool pressOK = false;
  // Load comes first because it fills in the text that ChangeFolder then replaces. The text is
  // recorded before OK, so shownTexts holds what the user would see when pressing the button.
  void ShowModal() override {
    frmFolderSelect::Load(st);
    // With an empty path the picker keeps the folder that Load gave it.
    if (!choose.empty()) frmFolderSelect::ChangeFolder(st, choose);
    shownTexts.push_back(st.forms.folderSelect.Text);
    if (pressOK) frmFolderSelect::OK(st);
  }
};

constexpr const char* kUnitsMessage =
    "Time and space units must be specified.\r\nThe most important consideration here is the dimensions of the "
    "basemaps to be imported. All other units may be converted";

// The fixture registers its own picker, so code that opens the folder window runs the script
// above. The picker is a member, which keeps the registered pointer valid for the whole test.
struct NewModel : WorkspaceTest {
  ScriptedPicker picker{st};
  fs::path above = dir / "models";

  NewModel() {
    st.windows.folderSelect = &picker;
    fs::create_directories(above);
    Start();
    // A new model takes this folder as its Location until it is accepted; the model's own folder
    // is made inside it.
    st.workspace.DefaultModelDirectory = above;
  }
  // "New Model" with the name and units the user gives in the properties window.
  void Begin(const std::string& name, int length = 1, int time = 2) {
    // The arguments length and time are positions in the unit lists, not the stored codes: length
    // position 1 is stored as code 3. Position 0 means that no unit is chosen.
    frmModelProperties::NewModel(st);
    frmModelProperties::Activate(st);
    frmModelProperties::EditField(st, 0, name);
    frmModelProperties::ChooseLengthUnit(st, length);
    frmModelProperties::ChooseTimeUnit(st, time);
    // A question to save asked by NewModel is dropped here too, so tests count messages from
    // AcceptNewModel on.
    ts.dialogs.shown.clear();
  }
  // NewModel appends its record before the user accepts, so the last record is the pending model.
  // The reference must not be kept over calls that add or remove models.
  ModelRecord& Added() { return st.workspace.Models.back(); }
};

TEST_F(NewModel, AcceptMakesTheModelFolderAndItsFile) {
  Begin("Dam");
  EXPECT_EQ(manager.propertiesShown, 1);
  EXPECT_TRUE(st.forms.modelProperties.Adding);
  ts.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(frmModelProperties::AcceptNewModel(st));
  // Joining an empty name adds the trailing separator that the message shows after the folder.
  EXPECT_EQ(Messages(), Names{"Do you want to create the new folder " + (above / "Dam" / "").string() + "?"});
  EXPECT_TRUE(fs::is_regular_file(above / "Dam" / "Dam.fwl"));
  EXPECT_TRUE(fs::is_regular_file(above / "Dam" / "tovel.dat"));
  // On success Location changes from the folder above to the model's own folder.
  EXPECT_EQ(Added().Location, (above / "Dam").string());
  EXPECT_EQ(Added().LengthUnit, 3);
  EXPECT_EQ(Added().TimeUnit, 2);
  EXPECT_EQ(st.workspace.ModelDirectory, above / "Dam");
  EXPECT_FALSE(st.forms.modelProperties.Adding);
  EXPECT_TRUE(ts.mainWindow.modelControlsEnabled);
  EXPECT_EQ(st.forms.modelManager.Tabs, (std::vector<ModelTab>{{"Dam", 1}}));
}

TEST_F(NewModel, BothUnitsAreNeeded) {
  // The first pair lacks the length unit and the second the time unit; either gap alone is enough
  // for a refusal.
  for (const auto& [length, time] : {std::pair{0, 2}, std::pair{1, 0}}) {
    // Each pair gets a new fixture, so its message list and folders hold nothing from the pair
    // before.
    Another<NewModel> fresh;
    fresh.Begin("Dam", length, time);
    EXPECT_FALSE(frmModelProperties::AcceptNewModel(fresh.st));
    EXPECT_EQ(fresh.Messages(), Names{kUnitsMessage});
    EXPECT_EQ(fresh.ts.dialogs.shown[0].flags, platform::mb::Critical);
    EXPECT_FALSE(fs::exists(fresh.above / "Dam"));
  }
}

// The name becomes a folder inside the folder above: a name that could reach elsewhere is
// refused.
TEST_F(NewModel, TheNameMustBeAPlainFolderName) {
  // The backslash is refused on every platform, also where it does not separate folders. "." is
  // refused as well, though the message does not list it.
  for (const std::string name : {"", "a/b", "..", "x\\y", "."}) {
    SCOPED_TRACE(name);
    Another<NewModel> fresh;
    fresh.Begin(name);
    EXPECT_FALSE(frmModelProperties::AcceptNewModel(fresh.st));
    // Exactly one message means that the name is checked before the question about creating the
    // folder.
    ASSERT_EQ(fresh.Messages().size(), 1u);
    EXPECT_EQ(fresh.Messages()[0], "The model name \"" + name +
                                       "\" cannot be used as a folder name: it may not be empty or hold \"/\", "
                                       "\"\\\" or \"..\".");
    // A default-constructed iterator marks the end, so equality means that the folder above is
    // still empty.
    EXPECT_EQ(fs::directory_iterator(fresh.above), fs::directory_iterator());
  }
}

TEST_F(NewModel, AnExistingModelFileIsOverwrittenOnlyOnYes) {
  WriteModel(above / "Dam", "Dam", 3);
  Begin("Dam");
  ts.dialogs.QueueAnswer(Answer::No);
  EXPECT_FALSE(frmModelProperties::AcceptNewModel(st));
  // After No the Location is the folder above again. The second attempt therefore joins "Dam" to
  // it once more and finds the same file, instead of looking for Dam/Dam.
  EXPECT_EQ(Added().Location, above.string());
  ts.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(frmModelProperties::AcceptNewModel(st));
  EXPECT_EQ(Messages(), (Names{"A file by that name in that directory already exists. Do you wish to overwrite?",
                               "A file by that name in that directory already exists. Do you wish to overwrite?"}));
  // The old file was written with three wells, so the text "W3" must be gone after the overwrite.
  EXPECT_EQ(readFile(above / "Dam" / "Dam.fwl").find("W3"), std::string::npos);
}

TEST_F(NewModel, NoToTheNewFolderOpensThePicker) {
  Begin("Dam");
  fs::create_directory(dir / "elsewhere");
  // The script must be complete before AcceptNewModel, which opens the picker from inside the
  // call.
  picker.choose = dir / "elsewhere";
  picker.pressOK = true;
  ts.dialogs.QueueAnswer(Answer::No);
  // Even after OK in the picker the model is not accepted; the user has to confirm again with the
  // new folder.
  EXPECT_FALSE(frmModelProperties::AcceptNewModel(st));
  // The picker adds the model's name to the chosen folder, showing the folder that would be made.
  EXPECT_EQ(picker.shownTexts, Names{(dir / "elsewhere" / "Dam" / "").string()});
  // OK keeps the folder above, not the model's own folder.
  EXPECT_EQ(Added().Location, (dir / "elsewhere").string());
  EXPECT_EQ(st.forms.modelProperties.Fields[3], (dir / "elsewhere").string());
  // This answers the new question about elsewhere/Dam, and Cancel leaves the disk as it was.
  ts.dialogs.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(frmModelProperties::AcceptNewModel(st));
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "Dam"));
}

TEST_F(NewModel, AFolderThatCannotBeMadeIsReported) {
  Begin("Dam");
  // The folder "gone" does not exist, so making "Dam" inside it fails for want of a parent.
  Added().Location = (dir / "gone").string();
  ts.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(frmModelProperties::AcceptNewModel(st));
  ASSERT_EQ(Messages().size(), 2u);
  // The comparison stops after the colon, as the reason that follows is not fixed by this test.
  EXPECT_EQ(Messages()[1].rfind("The folder " + (dir / "gone" / "Dam").string() + " could not be created: ", 0), 0u);
  // A failure leaves the window in adding mode and makes no tab, so the user can choose another
  // folder and try again.
  EXPECT_TRUE(st.forms.modelProperties.Adding);
  EXPECT_TRUE(st.forms.modelManager.Tabs.empty());
}

TEST_F(NewModel, TheProgramFolderIsRefusedAndTheFolderAboveKept) {
  // With this name and Location the model folder would be dir/program, the folder of the program
  // itself.
  Begin("program");
  Added().Location = dir.string();
  // The second attempt shows that a refusal does not leave the name joined to Location. Otherwise
  // it would test program/program and get past the refusal.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(frmModelProperties::AcceptNewModel(st));
    EXPECT_EQ(Added().Location, dir.string());
  }
  const std::string refusal =
      "Model directory is the same as the Korvane directory- this will lead to system instability. Please choose "
      "an alternative model folder";
  EXPECT_EQ(Messages(), (Names{refusal, refusal}));
}

TEST_F(NewModel, ANewModelStartsEmptyAfterTheQuestionToSave) {
  const fs::path file = WriteModel(dir / "Old", "Old", 2);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  st.model.Wells[0].Name = "kept";
  ts.dialogs.shown.clear();

  // Cancel stops NewModel before it adds a record, so "Old" remains the single model.
  ts.dialogs.QueueAnswer(Answer::Cancel);
  frmModelProperties::NewModel(st);
  EXPECT_EQ(Messages(), Names{"Do you wish to save Old.fwl?"});
  EXPECT_EQ(ModelNames(), Names{"Old"});

  // Two different calls use up the two Yes answers: NewModel inside Begin takes the first and
  // AcceptNewModel the second.
  ts.dialogs.QueueAnswer(Answer::Yes);  // save Old
  Begin("Dam");
  ts.dialogs.QueueAnswer(Answer::Yes);  // create the folder
  ASSERT_TRUE(frmModelProperties::AcceptNewModel(st));
  EXPECT_EQ(ModelNames(), (Names{"Old", "Dam"}));
  EXPECT_EQ(st.model.Wells.Count(), 0);
  EXPECT_EQ(readFile(above / "Dam" / "Dam.fwl").find("kept"), std::string::npos);
  EXPECT_NE(readFile(dir / "Old" / "Old.fwl").find("kept"), std::string::npos);
}

TEST_F(NewModel, CancelReturnsToTheModelBefore) {
  const fs::path file = WriteModel(dir / "Old", "Old", 2);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  st.model.Wells[0].Name = "unsaved";
  // No declines saving "Old" when Begin starts the new model, so the edit never reaches the file.
  ts.dialogs.QueueAnswer(Answer::No);
  Begin("Dam");
  // The pending model is already the active one, at index 1, before it is accepted.
  ASSERT_EQ(st.workspace.CurrentModelIndex, 1);
  frmModelProperties::CancelNewModel(st);
  EXPECT_EQ(ModelNames(), Names{"Old"});
  EXPECT_EQ(st.workspace.CurrentModelIndex, 0);
  // The edit was not saved, so it cannot have come from the file: cancelling brings back the model
  // as it was in memory.
  EXPECT_EQ(st.model.Wells[0].Name, "unsaved");
  EXPECT_EQ(st.forms.modelManager.Tabs.size(), 1u);
}

TEST_F(NewModel, UnitListsMapPositionsToCodes) {
  // The stored codes are not the list positions: position 1 gives code 3 and position 2 gives code
  // 5.
  EXPECT_EQ(frmModelProperties::LengthCode(0), 0);
  EXPECT_EQ(frmModelProperties::LengthCode(1), 3);
  EXPECT_EQ(frmModelProperties::LengthCode(2), 5);
  Begin("Dam");
  // Code 4 has no place in the list, so the window falls back to position 0.
  Added().LengthUnit = 4;
  frmModelProperties::Activate(st);
  EXPECT_EQ(st.forms.modelProperties.LengthPosition, 0);  // "(none)"
  // A key chooses a unit by its letter: 'f' stores code 5 and 'H' stores code 3. Here one key is
  // lower case and the other upper case. A letter without a unit returns false.
  EXPECT_TRUE(frmModelProperties::LengthKey(st, 'f'));
  EXPECT_EQ(Added().LengthUnit, 5);
  EXPECT_TRUE(frmModelProperties::TimeKey(st, 'H'));
  EXPECT_EQ(Added().TimeUnit, 3);
  EXPECT_FALSE(frmModelProperties::TimeKey(st, 'q'));
}

// In properties mode the units of the active model change only after the warning.
TEST_F(NewModel, ChangingTheUnitsOfAnOpenModelAsksFirst) {
  const fs::path file = WriteModel(dir / "Old", "Old", 1);
  ASSERT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  // With Adding off, the window edits the model that ModelView points to, here the open one.
  st.forms.modelProperties.Adding = false;
  st.forms.modelManager.ModelView = 0;
  frmModelProperties::Activate(st);
  EXPECT_EQ(st.forms.modelProperties.FolderLabel, "Folder:");
  EXPECT_TRUE(st.forms.modelProperties.UnitsEditable);
  ts.dialogs.shown.clear();
  ts.dialogs.QueueAnswer(Answer::No);
  // Position 2 would store code 5. After No the code stays 3, and the same choice after Yes stores
  // 5.
  frmModelProperties::ChooseLengthUnit(st, 2);
  EXPECT_EQ(Active().LengthUnit, 3);
  ts.dialogs.QueueAnswer(Answer::Yes);
  frmModelProperties::ChooseLengthUnit(st, 2);
  EXPECT_EQ(Active().LengthUnit, 5);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "Warning: Korvane does not automatically change the units of model parameters if the "
                           "system units are changed. Do you wish to proceed?");
  EXPECT_TRUE(frmModelProperties::AcceptNewModel(st));
}

TEST_F(NewModel, ThePickerShowsTheModelFolderToBeMade) {
  Begin("Dam");
  // Selection type 0 picks the folder of the pending model, so the text ends with the model's
  // name; type 1 picks the default model directory and shows it without a name.
  st.forms.folderSelect.FolderSelectionType = 0;
  frmFolderSelect::Load(st);
  EXPECT_EQ(st.forms.folderSelect.Text, (above / "Dam" / "").string());
  EXPECT_EQ(st.forms.folderSelect.Caption, "Select Model Folder");
  // The root already ends in a separator, so the text is "/Dam/" and not "//Dam/".
  frmFolderSelect::ChangeFolder(st, "/");
  EXPECT_EQ(st.forms.folderSelect.Text, "/Dam/");

  st.forms.folderSelect.FolderSelectionType = 1;
  frmFolderSelect::Load(st);
  EXPECT_EQ(st.forms.folderSelect.Text, above.string());
  frmFolderSelect::ChangeFolder(st, dir);
  frmFolderSelect::OK(st);
  // For type 1, OK stores the chosen folder as the default directory and reports the change.
  EXPECT_EQ(st.workspace.DefaultModelDirectory, dir);
  EXPECT_EQ(Messages(), Names{"Default model directory has been changed."});
}

}  // namespace
}  // namespace korvane::workspace_tests
