// The geologic media window in editing and import mode, driven through its controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "modelfile/frmGMDatabaseFiles.h"
#include "scratch.h"
#include "teststate.h"
#include "xsection/frmGMDatabase.h"

namespace {

using korvane::frmGMDatabaseForm;
using korvane::GeologicMediumRecord;
using korvane::kMediumNotSpecified;
using korvane::platform::Answer;
namespace db = korvane::frmGMDatabase;

GeologicMediumRecord Medium(const std::string& name, double kxy) {
  GeologicMediumRecord m;
  m.name = name;
  m.kxy = kxy;
  m.kxy_min = kxy / 10.0;
  m.kxy_max = kxy * 10.0;
  m.poro = 0.3;
  m.description = "d";
  m.source = "s";
  return m;
}

// Drives the form as a user would, through control names, and then reads the lists in t.st. The
// form is built on t.st, so t has to be declared before it.
struct MediaWindow : testing::Test {
  korvane::doubles::TestState t;
  testing_support::ScratchFolder folder{false};
  frmGMDatabaseForm form{t.st};
  MediaWindow() {
    // The units are set both on the model and on the workspace. Codes 3 and 2 are the ones the
    // labels show as m and d, and a test that changes one copy has to change the other with it.
    t.st.workspace.Models.assign(1, korvane::ModelRecord{});
    t.st.workspace.Models[0].Location = folder.path().string();
    t.st.workspace.Models[0].LengthUnit = 3;
    t.st.workspace.Models[0].TimeUnit = 2;
    t.st.workspace.CurrentModelIndex = 0;
    t.st.workspace.LengthUnit = 3;
    t.st.workspace.TimeUnit = 2;
    t.st.workspace.ProgramFolder = folder.path();
    // The lists are filled after the form is built, which works because the controls are filled by
    // Load and not by the constructor. Tests may therefore still change the lists before they call
    // Open.
    t.st.geologicMedia.MasterMedia = {Medium("Sand", 10.0), Medium("Clay", 1e-4)};
  }
  auto& Master() { return t.st.geologicMedia.MasterMedia; }
  auto& Local() { return t.st.geologicMedia.LocalMedia; }
  // The mode is chosen first, since Load sets up the controls for it. The import tests put
  // BeginImport in the place of BeginEditing.
  void Open() {
    form.BeginEditing();
    form.Load();
  }
};

TEST_F(MediaWindow, OpensOnTheMasterListWithItsCountsAndTheFirstMedium) {
  Local() = {Medium("Loam", 1.0)};
  Open();
  // The number in each entry is the size of that list, so adding or importing a medium has to
  // refresh the combo box as well as lstMedia.
  EXPECT_EQ(form.Controls().at("cmbDatabase").items,
            (std::vector<std::string>{"Master Database (2)", "Local Database (1)"}));
  EXPECT_EQ(form.Controls().at("lstMedia").items, (std::vector<std::string>{"Sand", "Clay"}));
  EXPECT_EQ(form.Text("txtName"), "Sand");
  EXPECT_EQ(form.Text("txtCond0"), "1.00e1");
  EXPECT_EQ(form.Text("txtCond1"), "1.00e0");
  EXPECT_EQ(form.Text("txtCond3"), "???");
  EXPECT_EQ(form.Text("txtPoro0"), "0.30");
  EXPECT_EQ(form.Text("lblCond1"), "Range Minimum [m/d]:");
  EXPECT_EQ(form.Text("lblStor2"), "Range Maximum [1/m]:");
  EXPECT_TRUE(form.Control("lblDirections").visible);
  EXPECT_FALSE(form.Control("cmdAddToMaster").visible);
  // Showing and closing asks nothing.
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST_F(MediaWindow, TypedNumbersGoToTheirFieldOnly) {
  Open();
  const struct {
    const char* text;
    double stored;
  } cases[] = {{"1e-5", 1e-5}, {"-3", 3.0}, {" 2 .5", 2.5}, {"abc", 0.0}, {"1?", kMediumNotSpecified}};
  // The sign is dropped, blanks are taken out before reading, text without a number gives 0, and a
  // question mark stores the not-specified code even after a digit. The neighbours kxy and kxy_max
  // are checked on each pass, so a write to the wrong index shows up at once.
  for (const auto& c : cases) {
    form.SetText("txtCond1", c.text);
    EXPECT_EQ(Master()[0].kxy_min, c.stored) << c.text;
    EXPECT_EQ(Master()[0].kxy, 10.0);
    EXPECT_EQ(Master()[0].kxy_max, 100.0);
  }
  form.SelectItem("lstMedia", 1);
  form.SelectItem("lstMedia", 0);
  EXPECT_EQ(form.Text("txtCond1"), "???");
  EXPECT_TRUE(form.MasterRevised);
}

TEST_F(MediaWindow, QuotesAreRefusedInDescriptionAndSource) {
  Open();
  form.SetText("txtDescription", "6\" gravel");
  EXPECT_EQ(t.dialogs.Messages().back(), "Cannot include quotes in description");
  // A refused text reaches neither the record nor the box: both still hold "d" from Medium.
  EXPECT_EQ(Master()[0].description, "d");
  EXPECT_EQ(form.Text("txtDescription"), "d");
  form.SetText("txtSource", "\"x\"");
  EXPECT_EQ(t.dialogs.Messages().back(), "Cannot include quotes in source");
  form.SetText("txtName", "Coarse sand");
  EXPECT_EQ(form.Controls().at("lstMedia").items[0], "Coarse sand");
}

TEST_F(MediaWindow, AChangedMasterAsksToBeSaved) {
  Open();
  // The box shows "1.00e1", so the comparison has to be made on the number and not on the text for
  // this to count as unchanged.
  form.SetText("txtCond0", "10");  // the same value: nothing revised
  EXPECT_FALSE(form.MasterRevised);
  form.SetText("txtCond0", "12");
  ASSERT_TRUE(form.MasterRevised);
  // Cancel keeps the window open with its edits.
  t.dialogs.QueueAnswer(Answer::Cancel);
  // False means that the window must stay open. The edit is already in the list at this point,
  // because typing writes straight to the record and saving concerns only the file.
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_EQ(t.dialogs.Messages().back(), "Would you like to save your revisions to the Master Database?");
  EXPECT_EQ(Master()[0].kxy, 12.0);
  // No closes and leaves the file.
  t.dialogs.QueueAnswer(Answer::No);
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_FALSE(std::filesystem::exists(db::MasterDatabasePath(t.st)));
  // Yes writes it.
  form.Load();
  // The value must differ from the 12 still held in memory, or nothing would be revised and no
  // question would be asked.
  form.SetText("txtCond0", "13");
  t.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(form.QueryUnload());
  std::vector<GeologicMediumRecord> back;
  // Reading into a separate vector shows that 13 reached the file; Master() would hold it without
  // any save.
  ASSERT_TRUE(db::ReadGMDatabase(t.st, db::MasterDatabasePath(t.st), back, false));
  EXPECT_EQ(back[0].kxy, 13.0);
}

TEST_F(MediaWindow, AnEmptyLocalListShowsNoneSelected) {
  Open();
  // Entry 1 is the local list, which the fixture leaves empty.
  form.SelectItem("cmbDatabase", 1);
  // The placeholder is a list entry without a record behind it, so the item count can't be used to
  // tell whether a medium is selected. NoMediumShown carries that.
  EXPECT_EQ(form.Controls().at("lstMedia").items, std::vector<std::string>{"[no entries]"});
  EXPECT_TRUE(form.NoMediumShown);
  EXPECT_EQ(form.Text("txtName"), "None Selected");
  EXPECT_EQ(form.Text("txtDescription"), "N/A");
  EXPECT_EQ(form.Text("txtCond0"), "");
  EXPECT_FALSE(form.Control("txtCond0").enabled);
  // These three act on a selected medium and are disabled without one. A new medium or an import
  // needs no selection, so those controls stay available.
  for (const char* off : {"cmdDelete", "cmdCopyMedia", "cmdAddToMaster"}) EXPECT_FALSE(form.Control(off).enabled) << off;
  EXPECT_TRUE(form.Control("cmdNewMedia").enabled);
  EXPECT_TRUE(form.Control("cmdImportFromFile").visible);
  form.Click("cmdNewMedia");
  ASSERT_EQ(Local().size(), 1U);
  EXPECT_EQ(Local()[0].name, "Media #1");
  EXPECT_EQ(form.Text("txtName"), "Media #1");
  // The new medium went to the local list, and the flag follows the master list only.
  EXPECT_FALSE(form.MasterRevised);
}

TEST_F(MediaWindow, CopyDeleteAndAddToMaster) {
  Open();
  form.SelectItem("lstMedia", 1);
  form.Click("cmdCopyMedia");
  ASSERT_EQ(Master().size(), 3U);
  EXPECT_EQ(Master()[2].name, "Clay[copy]");
  EXPECT_EQ(Master()[2].kxy, 1e-4);
  // The copy goes to the end of the list, not next to its source, and becomes the selection.
  EXPECT_EQ(form.SelectedMedium, 2);
  // Delete answered No still selects the first medium.
  t.dialogs.QueueAnswer(Answer::No);
  form.Click("cmdDelete");
  EXPECT_EQ(Master().size(), 3U);
  EXPECT_EQ(form.SelectedMedium, 0);
  t.dialogs.QueueAnswer(Answer::Yes);
  // The refused delete moved the selection from 2 to 0, so this one removes "Sand" and leaves
  // "Clay" and "Clay[copy]".
  form.Click("cmdDelete");
  ASSERT_EQ(Master().size(), 2U);
  EXPECT_EQ(Master()[0].name, "Clay");
  // A local medium added to the master list.
  Local() = {Medium("Peat", 0.5)};
  // The local list was filled behind the form's back; selecting the database makes the form read
  // it again.
  form.SelectItem("cmbDatabase", 1);
  form.Click("cmdAddToMaster");
  ASSERT_EQ(Master().size(), 3U);
  EXPECT_EQ(Master()[2], Local()[0]);
  // Adding switches the window to the master list and selects the new last entry, index 2 of 3.
  EXPECT_TRUE(form.ShowsMaster());
  EXPECT_EQ(form.SelectedMedium, 2);
}

TEST_F(MediaWindow, ImportFromFileAppendsToTheLocalListWhenConfirmed) {
  ASSERT_TRUE(db::WriteGMDatabase(t.st, folder.path() / "other.csv", {Medium("Till", 0.01)}));
  Open();
  form.SelectItem("cmbDatabase", 1);
  t.dialogs.QueueChoice("");
  form.Click("cmdImportFromFile");
  EXPECT_TRUE(Local().empty());
  t.dialogs.QueueChoice((folder.path() / "other.csv").string());
  // Answers are queued before the click because the dialogs are answered while the click is being
  // handled.
  t.dialogs.QueueAnswer(Answer::Yes);
  form.Click("cmdImportFromFile");
  ASSERT_EQ(Local().size(), 1U);
  EXPECT_EQ(Local()[0].name, "Till");
  EXPECT_EQ(form.Controls().at("cmbDatabase").items[1], "Local Database (1)");
}

TEST_F(MediaWindow, ImportModeShowsModelUnitsAndReturnsTheValueInFull) {
  t.st.workspace.Models[0].LengthUnit = 5;  // feet and days
  t.st.workspace.LengthUnit = 5;
  // 1 m/d is 1 / 0.3048 = 3.2808 ft/d. The record stays in metres and the conversion is made for
  // display and for the returned value.
  Master()[0].kxy = 1.0;
  Master()[0].poro = 0.337;
  // The argument picks the value to import: 1 is the default conductivity here, and 5 is the
  // porosity further down.
  form.BeginImport(1);
  form.Load();
  EXPECT_EQ(form.WindowCaption(), " Geologic Media Database [read-only]");
  EXPECT_EQ(form.Text("cmdOK"), "Import");
  EXPECT_EQ(form.Text("txtCond0"), "3.28e0");
  EXPECT_EQ(form.Text("lblCond0"), "Default Value [ft/d]:");
  EXPECT_FALSE(form.Control("txtCond0").enabled);
  EXPECT_FALSE(form.Control("lblDirections").visible);
  // The box of the value to be imported is coloured, while others such as the name keep no colour
  // of their own.
  EXPECT_EQ(form.Control("txtCond0").back, korvane::RGB(192, 192, 255));
  EXPECT_FALSE(form.Control("txtName").back.has_value());
  form.Click("cmdOK");
  ASSERT_TRUE(form.QueryUnload());
  // The shown text would give 3.28, off by about 8e-4, which the tolerance of 1e-12 rejects. The
  // argument 7.0 is the caller's default, returned after a cancel.
  EXPECT_NEAR(form.ImportedValue(7.0), 1.0 / 0.3048, 1e-12);  // not the shown 3.28
  // Taking the value ends import mode, so each import below starts again with BeginImport.
  EXPECT_FALSE(form.ImportMode);
  // Porosity, in full; cancelled imports give the default back.
  form.BeginImport(5);
  form.Load();
  form.Click("cmdOK");
  EXPECT_DOUBLE_EQ(form.ImportedValue(7.0), 0.337);
  form.BeginImport(5);
  form.Load();
  form.Click("cmdCancel");
  EXPECT_EQ(form.ImportedValue(7.0), 7.0);
}

TEST_F(MediaWindow, ImportingWhileNoMediumIsShownIsRefused) {
  Master().clear();
  form.BeginImport(0);
  form.Load();
  form.Click("cmdOK");
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_EQ(t.dialogs.Messages().back(), "No media was selected to import. Please select media or cancel");
  EXPECT_FALSE(form.Accepted);
  korvane::frmGMDatabaseInterface::Medium medium;
  // Starts as true so that the false checked below must have been set by the call.
  bool ok = true;
  form.ImportedMedium(medium, ok);
  EXPECT_FALSE(ok);
}

TEST_F(MediaWindow, OpenInExcelNeedsAWrittenFile) {
  Open();
  form.Click("cmdOpenInExcel");
  // The click gives two messages, and only the text of the second is checked.
  ASSERT_EQ(t.dialogs.Messages().size(), 2U);
  EXPECT_EQ(t.dialogs.Messages()[1], "The database has not yet been written to disk (or is empty). Please save the model first.");
  EXPECT_TRUE(t.shell.started.empty());
  // Once the file exists the same click starts the program, with the path as its single argument.
  ASSERT_TRUE(db::WriteMasterGMDatabase(t.st));
  form.Click("cmdOpenInExcel");
  ASSERT_EQ(t.shell.started.size(), 1U);
  EXPECT_EQ(t.shell.started[0].program, "excel");
  EXPECT_EQ(t.shell.started[0].arguments, std::vector<std::string>{db::MasterDatabasePath(t.st).string()});
}

}  // namespace
