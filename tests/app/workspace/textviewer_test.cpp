// The text viewer: where each new viewer goes, its caption and button, and what the button does
// with the active model's file and with others.
#include "workspace/frm_Document.h"

#include <gtest/gtest.h>

#include <fstream>

#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

TEST(TextViewer, SixViewersCascadeAndTheSeventhSitsLikeTheFirst) {
  doubles::TestState ts;
  ts.graphicsWindow.placement = {100, 200, 9000, 8000};
  ts.mainWindow.placement = {0, 0, 15000, 12000};
  std::vector<platform::TwipsRect> places;
  // NextPlacement counts its calls in the state, so the order of the calls decides the places.
  for (int i = 0; i < 7; ++i) places.push_back(frm_Document::NextPlacement(ts.st));
  // The left edge is the map's right edge, 100 + 9000 = 9100, and the width is 15000 - 9100 - 100
  // = 5800. Each viewer starts 350 lower and is 350 shorter, so all end at 8200: for k = 2 the top
  // is 900 and the height 7300.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(places[static_cast<std::size_t>(k)], (platform::TwipsRect{9100, 200 + 350 * k, 5800, 8000 - 350 * k}));
  EXPECT_EQ(places[6], places[0]);
}

TEST(TextViewer, CaptionsAndButtons) {
  doubles::TestState ts;
  struct Case {
    const char* path;
    const char* caption;
  };
  // The data files share the ending .dat, so they are told apart by their names, while models and
  // grids are known by extension alone.
  const Case cases[] = {{"/m/tovel.dat", "Input file"},         {"/m/Dam.fwl", "Korvane Input File"},
                        {"/m/Dam.kwo", "Korvane Observations File"}, {"/m/Dam.brl", "Brantle Input file"},
                        {"/m/head.grd", "Surfer Grid file"},     {"/m/Debug.out", "Engine Debugging File"},
                        {"/m/a.csv", "Comma-delimited Data File"}, {"/m/notes.txt", "Korvane Text Viewer"},
                        // Endings compare without regard to case: the menus spell the engine's
                        // files in lower case.
                        {"/m/debug.out", "Engine Debugging File"}, {"/m/errors.dat", "Tovel Flow Model Errors File"},
                        {"/m/extract.dat", "Tovel Flow Model Extraction File"},
                        {"/m/forces.dat", "Tovel Force Data File"}, {"/m/lagrangecovar.dat", "Tovel Statistics File"},
                        {"/m/head.dat", "Head Observation File"},  {"/m/TOVEL.DAT", "Input file"},
                        {"/m/Dam.FWL", "Korvane Input File"},       {"/m/a.CSV", "Comma-delimited Data File"}};
  for (const Case& c : cases) EXPECT_EQ(modFileManagement::ViewerCaption(ts.st, c.path), c.caption) << c.path;
  EXPECT_EQ(frm_Document::EditButtonCaption("/m/a.csv"), "Open in Excel");
  // Unlike the caption, the button compares with letter case, so .CSV goes to Notepad although its
  // caption is that of a data table.
  EXPECT_EQ(frm_Document::EditButtonCaption("/m/a.CSV"), "Open in Notepad");
  EXPECT_EQ(frm_Document::EditButtonCaption("/m/tovel.dat"), "Open in Notepad");
}

TEST(TextViewer, TheLayoutKeepsSizesAtZeroOrMore) {
  // The text is 250 narrower and 1400 lower than the window, and the button starts 1000 above the
  // bottom: 8000 gives 7750, 6000 gives 4600 and 5000.
  const frm_Document::Layout big = frm_Document::Resize(8000, 6000);
  EXPECT_EQ(big.text, (platform::TwipsRect{100, 400, 7750, 4600}));
  EXPECT_EQ(big.button.top, 5000);
  EXPECT_EQ(big.button.width, 7750);
  // Here the same sums would give -150, -1100 and -700, and each is raised to 0.
  const frm_Document::Layout tiny = frm_Document::Resize(100, 300);
  EXPECT_EQ(tiny.text.width, 0);
  EXPECT_EQ(tiny.text.height, 0);
  EXPECT_EQ(tiny.button.top, 0);
}

// Dam is opened last and is therefore the active model, while Other stays open behind it. The
// checks are EXPECT because the fatal ASSERT forms cannot be used in a constructor.
struct Viewer : WorkspaceTest {
  fs::path dam, other;
  Viewer() {
    Start();
    other = WriteModel(dir / "Other", "Other", 1);
    dam = WriteModel(dir / "Dam", "Dam", 1);
    EXPECT_TRUE(modFileManagement::OpenModel(st, other.string(), false));
    EXPECT_TRUE(modFileManagement::OpenModel(st, dam.string(), false));
  }
};

TEST_F(Viewer, TheActiveModelsFileIsRefusedAnotherModelsOpens) {
  frm_Document::EditDocument(st, dam.string());
  EXPECT_EQ(Messages().back(), "Cannot edit the active model input file while the model is open in Korvane");
  // The refusal comes before any program is started.
  EXPECT_TRUE(ts.shell.started.empty());
  // The comparison is exact: the same file written otherwise is not refused.
  frm_Document::EditDocument(st, (dir / "Dam" / "." / "Dam.fwl").string());
  frm_Document::EditDocument(st, other.string());
  frm_Document::EditDocument(st, (dir / "Dam" / "tovel.dat").string());
  // The list starts with Dam's file spelled with the extra "." folder, so the other model's file
  // is at index 1.
  ASSERT_EQ(ts.shell.started.size(), 3u);
  EXPECT_EQ(ts.shell.started[1].program, "notepad");
  EXPECT_EQ(ts.shell.started[1].arguments, std::vector<std::string>{other.string()});
  const fs::path table = dir / "Dam" / "my table.csv";
  // The temporary stream is closed at the end of this statement, so the table is complete before
  // it is opened.
  std::ofstream(table) << "a,b\n";
  frm_Document::EditDocument(st, table.string());
  EXPECT_EQ(ts.shell.started.back().program, "excel");
  // The path is handed over as a single argument, blank included, without added quotes.
  EXPECT_EQ(ts.shell.started.back().arguments, std::vector<std::string>{table.string()});
}

TEST_F(Viewer, AMissingFileGivesAMessageAndNoWindow) {
  const fs::path missing = dir / "Dam" / "nothing.txt";
  modFileManagement::ViewFile(st, missing);
  EXPECT_EQ(Messages().back(), "The file (" + missing.string() + ") does not exist.");
  EXPECT_TRUE(ts.documents.opened.empty());
  modFileManagement::ViewFile(st, dam);
  ASSERT_EQ(ts.documents.opened.size(), 1u);
  EXPECT_EQ(ts.documents.opened[0].caption, "Korvane Input File");
  // The last call on the map window brings it to the front, so this happens even when a viewer has
  // opened.
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "BringToFront");
}

}  // namespace
}  // namespace korvane::workspace_tests
