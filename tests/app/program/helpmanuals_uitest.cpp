// Help > Korvane Manual and Help > Tovel Manual in the program as app/main.cpp starts it: the
// program folder is the programs' folder of the build, where the manuals are rendered beside
// the programs, and the desktop's viewer is the recording shell.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "recordingwindows.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

struct HelpManuals : ::testing::Test {
  const fs::path programs = KORVANE_PROGRAM_DIR;
  testing_support::ScratchFolder scratch{false};
  doubles::ScriptedDialogs dialogs;
  doubles::RecordingShell shell;
  std::unique_ptr<KorvaneApplication> korvane;

  HelpManuals() {
    ProgramOptions options = program_tests::TestOptions(programs, &dialogs, &shell);
    // The settings stay out of the build's programs' folder.
    options.settingsFile = scratch.path() / "Korvane.ini";
    korvane = std::make_unique<KorvaneApplication>(options);
    korvane->Start("");
    korvane->mainWindow().show();
  }
  void Menu(const char* control, int index) { program_tests::ChooseMenu(korvane->mainWindow(), control, index); }
};

TEST_F(HelpManuals, OpenInTheDesktopsViewerFromTheProgramsFolder) {
  const struct {
    int index;
    const char* file;
  } manuals[] = {{0, "KorvaneManual.pdf"}, {1, "TovelManual.pdf"}};
  for (const auto& manual : manuals) {
    SCOPED_TRACE(manual.file);
    const fs::path pdf = programs / manual.file;
    ASSERT_EQ(testing_support::readFile(pdf).substr(0, 5), "%PDF-");
    Menu("mnuManual", manual.index);
    ASSERT_FALSE(shell.opened.empty());
    EXPECT_EQ(shell.opened.back(), pdf);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  }
  EXPECT_EQ(shell.opened.size(), 2u);
}

TEST_F(HelpManuals, WithoutAViewerTheManualIsNamedWithWhereAReaderIsFound) {
  shell.viewerStarts = false;
  Menu("mnuManual", 0);
  EXPECT_EQ(shell.opened, std::vector<fs::path>{programs / "KorvaneManual.pdf"});
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Korvane Manual cannot be read. Must download acrobat "
                                                          "reader at https://get.adobe.com/reader/"});
}

}  // namespace
}  // namespace korvane
