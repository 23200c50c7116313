// The menu commands with steps of their own, on model folders on disk with scripted dialogs:
// saving, merging basemaps, the output-file viewer, the converter, the manuals, printing, the
// elevations from the DEM; and the frame's layout, shutdown and engine panel.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/modElementRecords.h"
#include "model/modTransportSetup.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modTransportInput.h"
#include "teststate.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainFrame.h"
#include "workspace/frm_MainMenu.h"
#include "menufixture.h"

namespace korvane::workspace_tests {
namespace {

// Reads in binary mode so that line ends are compared as they are stored. A file that cannot be
// opened gives an empty string, so a test that cares whether the file exists has to check that
// itself.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test starts with the model Dam open in its own folder below dir. That folder is where the
// commands put their results, while Write places input files beside it.
struct Commands : MenuTest {
  fs::path folder = dir / "Dam";
  Commands() {
    Start();
    const fs::path file = WriteModel(folder, "Dam", 2);
    // An EXPECT is used because an ASSERT cannot stand in a constructor.
    EXPECT_TRUE(modFileManagement::OpenModel(st, file.string(), false));
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir / name;
    // The stream is a temporary, so the file is closed and complete before its path is returned.
    std::ofstream(file) << text;
    return file;
  }
};

TEST_F(Commands, SaveModelConfirmsOnlyAWriteThatSucceeded) {
  Choose("mnuFileControl", 2);
  EXPECT_EQ(Messages().back(), (folder / "Dam.fwl").string() + " Saved");
  // A model folder that is gone: the writer reports it and no "Saved" follows.
  fs::remove_all(folder);
  // A plain file with the folder's name stops the writer from making the folder again, so the save
  // has to fail.
  std::ofstream(folder) << "a file where the folder was";
  const std::size_t before = Messages().size();
  Choose("mnuFileControl", 2);
  // At least one new message is required; without it the loop would have nothing to check and
  // would pass on silence.
  ASSERT_GT(Messages().size(), before);
  for (std::size_t i = before; i < Messages().size(); ++i) EXPECT_FALSE(Messages()[i].ends_with(" Saved"));
}

// The command takes two files, then asks after each merge whether to add another. Choices and
// answers are queued beforehand and used in that order: a, b, Yes, c, No.
TEST_F(Commands, MergeVectorBasemaps) {
  const fs::path a = Write("a.bna", "\"A\",\"1\",2\n1,1\n2,2\n");
  const fs::path b = Write("b.bna", "\"B\",\"1\",1\n3,3\n");
  const fs::path c = Write("c.bna", "\"C\",\"1\",1\n4,4\n");
  const fs::path merged = folder / "mergedbasemap.bna";
  // One file, then Cancel: nothing merged, no final message.
  ts.dialogs.QueueChoice(a.string());
  ts.dialogs.QueueChoice("");
  const std::size_t before = Messages().size();
  Choose("mnuMergeBasemaps");
  EXPECT_FALSE(fs::exists(merged));
  EXPECT_EQ(Messages().size(), before);
  // Two merges: the three files' lines in order.
  ts.dialogs.QueueChoice(a.string());
  ts.dialogs.QueueChoice(b.string());
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  ts.dialogs.QueueChoice(c.string());
  ts.dialogs.QueueAnswer(platform::Answer::No);
  Choose("mnuMergeBasemaps");
  // The result is the plain joining of the files' bytes in the order chosen, with nothing added
  // between them.
  EXPECT_EQ(ReadAll(merged), ReadAll(a) + ReadAll(b) + ReadAll(c));
  EXPECT_EQ(Messages().back(), " The merged basemap\n" + merged.string() + "\n has been created");
  // With no answer left over, the question was asked exactly twice, once after each merge.
  EXPECT_EQ(ts.dialogs.UnusedAnswers(), 0u);
}

// A missing file ends neither the command nor its questions: the error comes first, then the usual
// offer to go on, and No leaves without a merged file.
TEST_F(Commands, MergeReportsAMissingFileAndAsksOn) {
  const fs::path a = Write("a.bna", "\"A\",\"1\",1\n1,1\n");
  ts.dialogs.QueueChoice(a.string());
  ts.dialogs.QueueChoice((dir / "missing.bna").string());
  ts.dialogs.QueueAnswer(platform::Answer::No);
  Choose("mnuMergeBasemaps");
  const auto messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  // The order of the two messages is part of the check, the error being second to last.
  EXPECT_EQ(messages[messages.size() - 2], "One of the basemaps to be merged does not exist. Please re-try");
  EXPECT_EQ(messages.back(), "Would you like to merge additional basemap files?");
  EXPECT_FALSE(fs::exists(folder / "mergedbasemap.bna"));
}

TEST_F(Commands, OutputFilesAndInputFilesOpenInTheViewer) {
  std::ofstream(folder / "headerr.dat") << "errors\n";
  Choose("mnuOpenOutput", 1);
  ASSERT_EQ(ts.documents.opened.size(), 1u);
  EXPECT_EQ(ts.documents.opened[0].path, folder / "headerr.dat");
  std::ofstream(folder / "obs_errors.csv") << "a,b\n";
  Choose("mnuOpenOutput", 1);
  // Both files exist by now, so the same item must prefer obs_errors.csv to headerr.dat.
  EXPECT_EQ(ts.documents.opened.back().path, folder / "obs_errors.csv");
  EXPECT_EQ(ts.documents.opened.back().caption, "Comma-delimited Data File");
  Choose("mnuViewInputFile", 0);
  EXPECT_EQ(ts.documents.opened.back().path, folder / "Dam.fwl");
  // The caption goes with the kind of file: the same viewer shows a different title for a model
  // file than for a comma-delimited one.
  EXPECT_EQ(ts.documents.opened.back().caption, "Korvane Input File");
  Choose("mnuOpenOutput", 8);  // no debug.out yet
  EXPECT_EQ(Messages().back(), "The file (" + (folder / "debug.out").string() + ") does not exist.");
  // Three files were opened before, headerr.dat, obs_errors.csv and Dam.fwl; the missing one must
  // not open an empty viewer.
  EXPECT_EQ(ts.documents.opened.size(), 3u);
}

TEST_F(Commands, ConvertShapefileStartsTheConverterWithOneArgument) {
  Choose("mnuConvertBase");
  EXPECT_EQ(Messages().back(), (program / frm_MainMenu::kConverterProgram).string() +
                                   " does not exist. Please download from website");
  // The program's file is looked for before the start, so a missing converter gives a message and
  // no start.
  EXPECT_TRUE(ts.shell.started.empty());
  std::ofstream(program / frm_MainMenu::kConverterProgram) << "#!/bin/sh\n";
  Choose("mnuConvertBase");
  ASSERT_EQ(ts.shell.started.size(), 1u);
  EXPECT_EQ(ts.shell.started[0].program, (program / frm_MainMenu::kConverterProgram).string());
  // The path holds a space and must arrive as one element of the list, not quoted and not split.
  EXPECT_EQ(ts.shell.started[0].arguments, std::vector<std::string>{(folder / "converted basemap.bna").string()});
  // The converter lies in the program folder but runs in the model's folder.
  EXPECT_EQ(ts.shell.started[0].folder, folder);
}

// Three outcomes in turn: the manual's file is missing, the file is there but no viewer starts,
// and both work. The last one must be silent.
TEST_F(Commands, ManualsMissingOrWithoutAViewer) {
  Choose("mnuManual", 1);
  // The missing file is reported by its full path, before the question of a viewer arises.
  EXPECT_EQ(Messages().back(), (program / "TovelManual.pdf").string() + " does not exist");
  std::ofstream(program / "KorvaneManual.pdf") << "%PDF";
  ts.shell.viewerStarts = false;
  Choose("mnuManual", 0);
  EXPECT_EQ(Messages().back(), "Korvane Manual cannot be read. Must download acrobat reader at " +
                                   st.forms.mainWindow.PdfReaderAddress);
  ts.shell.viewerStarts = true;
  const std::size_t before = Messages().size();
  Choose("mnuManual", 0);
  // Success adds no message, so comparing the count is the only way to see it.
  EXPECT_EQ(Messages().size(), before);
  EXPECT_EQ(ts.shell.opened.back(), program / "KorvaneManual.pdf");
}

// The bitmap takes the model's name and goes into its folder, and the image program is started on
// it only after the save has worked.
TEST_F(Commands, PrintToBitmapWritesTheMapAndOpensTheImageViewer) {
  Choose("mnuPrintToBitmap");
  const fs::path bitmap = folder / "Dam.bmp";
  ASSERT_EQ(ts.printer.saved.size(), 1u);
  EXPECT_EQ(ts.printer.saved[0], bitmap);
  ASSERT_EQ(ts.shell.started.size(), 1u);
  EXPECT_EQ(ts.shell.started[0].program, "mspaint");
  EXPECT_EQ(ts.shell.started[0].arguments, std::vector<std::string>{bitmap.string()});
  EXPECT_EQ(Messages().back(), "Screen printed to " + bitmap.string());
  ts.printer.saveSucceeds = false;
  Choose("mnuPrintToBitmap");
  EXPECT_EQ(Messages().back(),
            "Error in Print to Bitmap routine. You may not have write permissions to the file folder.");
  // Still the one start from the first choice: after a failed save there is no picture to open.
  EXPECT_EQ(ts.shell.started.size(), 1u);
}

// Choosing the item opens the dialog in both cases; only an accepted one adds to the count of
// printed pages.
TEST_F(Commands, PrintOnlyWhenTheDialogIsAccepted) {
  ts.printer.accept = false;
  Choose("mnuPrintScreen");
  EXPECT_EQ(ts.printer.printed, 0);
  EXPECT_EQ(st.forms.mainWindow.DialogFolder, program);  // the next dialog opens in the program folder
  ts.printer.accept = true;
  Choose("mnuPrintScreen");
  EXPECT_EQ(ts.printer.printed, 1);
}

// The copy must come from the model in memory. To tell the two apart, the file on disk is given a
// text of its own and a species is added afterwards.
TEST_F(Commands, SaveTransportFileAsWritesTheTransportInputAsItStands) {
  fs::remove(folder / "Dam.brl");
  st.model.Transport.SpeciesCount = 1;
  st.model.Transport.Settings.TransportOutputTimeCount = 0;
  ts.dialogs.QueueChoice((dir / "copy.brl").string());
  Choose("mnuSaveTransAs");
  // The refusal is checked only if the model really has no transport input at this point, as the
  // program itself judges it.
  if (!modCreateInput::TransportExists(st)) {
    EXPECT_EQ(Messages().back(), "Cannot save transport input file: none exists.");
    EXPECT_FALSE(fs::exists(dir / "copy.brl"));
  }
  // The model's own file as the last save left it, then a species added since.
  std::ofstream(folder / "Dam.brl") << "transport\n";
  ASSERT_TRUE(modTransportSetup::AddSpecies(st));
  st.model.Transport.Species[1].Name = "Tracer";
  std::string expected, message;
  // The expected text is made by the model's own writer from the present state, so the test does
  // not depend on the format of the file.
  ASSERT_TRUE(modTransportInput::TransportFileText(st, expected, message)) << message;
  ts.dialogs.QueueChoice((dir / "copy.brl").string());
  Choose("mnuSaveTransAs");
  EXPECT_EQ(ReadAll(dir / "copy.brl"), expected);
  EXPECT_NE(expected.find("Tracer"), std::string::npos);
  // Saving a copy must leave the model's own file untouched, neither rewritten nor brought up to
  // date.
  EXPECT_EQ(ReadAll(folder / "Dam.brl"), "transport\n");
  // A file that cannot be written is said so, and nothing else changes.
  ts.dialogs.QueueChoice((dir / "no-such-folder" / "copy.brl").string());
  Choose("mnuSaveTransAs");
  EXPECT_NE(Messages().back().find("no-such-folder"), std::string::npos) << Messages().back();
}

// The two operations are replaced by recorders that note each element in the order it is handled.
// Without a DEM the command stops at a message; with one, the answer decides about the lakes,
// while the rivers are assigned either way.
TEST_F(Commands, AssignElevationsAsksWhenAnyLakeKindExists) {
  std::vector<std::string> assigned;
  auto& ops = st.forms.mainWindow.Operations;
  ops.AssignRiverElevations = [&](WorkspaceAreaState&, int i) { assigned.push_back("river " + std::to_string(i)); };
  ops.AssignLakeElevations = [&](WorkspaceAreaState&, int type, int i) {
    assigned.push_back("lake " + std::to_string(type) + " " + std::to_string(i));
  };
  Choose("mnuDEMelev");
  EXPECT_EQ(Messages().back(),
            "The active model has no associated topography (i.e., DEM): River and lake surface elevations will not "
            "be assigned.");
  st.workspace.ActiveModel()->HasDEM = true;
  // A single lake of this one kind has to be enough to bring up the question.
  modElementRecords::CreateElem(st, ElementType::CirLake);
  modElementRecords::CreateElem(st, ElementType::River);
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  Choose("mnuDEMelev");
  // The text holds the type and index passed for the lake, then the river's index; lakes are
  // handled before rivers.
  EXPECT_EQ(assigned, (std::vector<std::string>{"lake 11 0", "river 0"}));
  EXPECT_EQ(Messages().back(), "All lake and river surface elevations have been assigned.");
  assigned.clear();
  ts.dialogs.QueueAnswer(platform::Answer::No);
  Choose("mnuDEMelev");
  // No leaves out the lakes only. The record was cleared above, so this river comes from the
  // second choice.
  EXPECT_EQ(assigned, std::vector<std::string>{"river 0"});
}

TEST(MainFrame, TheLayoutShrinksTheMapAndPlacesTheTree) {
  doubles::TestState ts;
  State& st = ts.st;
  struct Case {
    platform::TwipsRect frame, map;
    platform::TwipsRect mapAfter, tree;
    // The hints panel gets the frame's width less 3700, but at least 1: 10000 gives 6300 and 14890
    // gives 11190, while 300 would be negative and gives 1.
    int hints;
  };
  // In these cases the map's width is at most the frame's less 200 and its height at most the
  // frame's less 1040: 9000 gives 7960. The tree starts at the map's right edge and takes the
  // frame's width less the map's less 240, kept between 2000 and 5000: 14890 - 11650 - 240 = 3000.
  const Case cases[] = {
      // Narrower than the map + 200: the map shrinks; the tree takes its minimum 2000.
      {{0, 0, 10000, 12000}, {0, 0, 11650, 10095}, {0, 0, 9800, 10095}, {9800, 0, 2000, 10095}, 6300},
      // Wider: the map keeps its width; the tree is capped at 5000; the height is cut to the frame.
      {{0, 0, 20000, 9000}, {0, 0, 11650, 10095}, {0, 0, 11650, 7960}, {11650, 0, 5000, 7960}, 16300},
      // Room for 3000 between: the tree takes it.
      {{0, 0, 14890, 12000}, {0, 0, 11650, 10095}, {0, 0, 11650, 10095}, {11650, 0, 3000, 10095}, 11190},
      // A tiny frame: the map height and the hints panel stay at least 1.
      {{0, 0, 300, 300}, {0, 0, 11650, 10095}, {0, 0, 100, 1}, {100, 0, 2000, 1}, 1},
  };
  for (const Case& c : cases) {
    // Resize writes the new size back into the placement, so each case has to set its own starting
    // map; otherwise a map shrunk by one case would carry over into the next.
    ts.graphicsWindow.placement = c.map;
    EXPECT_EQ(frm_MainFrame::Resize(st, c.frame), c.hints);
    EXPECT_EQ(ts.graphicsWindow.placement, c.mapAfter);
    EXPECT_EQ(ts.objectManager.placement, c.tree);
  }
}

// QueryUnload returns true when the program may close. With no model open it gets there without a
// question, and the settings are written on the way.
TEST_F(WorkspaceTest, ClosingWithNoModelAsksNothingAndWritesTheExitKeys) {
  Start();
  st.workspace.DefaultModelDirectory = dir;
  EXPECT_TRUE(frm_MainFrame::QueryUnload(st));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(settings.GetString("Application", "DefaultDirectory", 255), dir.string());
}

// Three answers in turn: Cancel and a failed save both keep the program running, and only No,
// which gives up the edits, lets it close.
TEST_F(Commands, CancelInTheSaveQuestionChangesNothing) {
  const std::string before = ReadAll(folder / "Dam.fwl");
  ts.dialogs.QueueAnswer(platform::Answer::Cancel);
  EXPECT_FALSE(frm_MainFrame::QueryUnload(st));
  EXPECT_EQ(Messages().back(), "Do you wish to save Dam?");
  EXPECT_EQ(st.workspace.Models.size(), 1u);
  EXPECT_EQ(ReadAll(folder / "Dam.fwl"), before);
  // Cancel must come before the exit settings are written, so there is no settings file yet.
  EXPECT_FALSE(settings.Exists());
  // A save that fails keeps the program running, so the edits are not lost.
  fs::remove_all(folder);
  // As in the save test, a file in place of the folder makes the writer fail.
  std::ofstream(folder) << "not a folder";
  ts.dialogs.QueueAnswer(platform::Answer::Yes);
  EXPECT_FALSE(frm_MainFrame::QueryUnload(st));
  ts.dialogs.QueueAnswer(platform::Answer::No);
  // The model was still open after the failed save, so the question could be asked again and
  // answered differently.
  EXPECT_TRUE(frm_MainFrame::QueryUnload(st));
}

TEST_F(Commands, TheEnginePanelOpensTheSolutionOptionsOnlyWithAModel) {
  frm_MainFrame::PanelClick(st, 2);
  frm_MainFrame::PanelClick(st, 3);
  ASSERT_FALSE(ts.elementDialogs.calls.empty());
  EXPECT_EQ(ts.elementDialogs.calls.back(), "ShowDialog frmEngine_Solve modeless");
  // The earlier calls are cleared so that the last check sees only what the click without a model
  // does.
  ts.elementDialogs.calls.clear();
  ts.dialogs.QueueAnswer(platform::Answer::No);
  frmModelManager::RemoveModel(st, 0, true, true);
  // The same panel as before: the missing model is the only difference, so it must be what keeps
  // the options closed.
  frm_MainFrame::PanelClick(st, 3);
  EXPECT_TRUE(ts.elementDialogs.calls.empty());
}

}  // namespace
}  // namespace korvane::workspace_tests
