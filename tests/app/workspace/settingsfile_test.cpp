// Korvane.ini: the ten keys read at start-up, written on request and in part at every exit.
#include <gtest/gtest.h>

#include <map>

#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

struct SettingsFileTest : WorkspaceTest {
  void WriteIni(const std::string& text) { writeFile(settings.Path(), text); }
  int MapHeight() const { return ts.graphicsWindow.placement.height; }
  int MapWidth() const { return ts.graphicsWindow.placement.width; }
};

// The keys stand in the order they are read. Numbers are chosen to differ from the defaults, such
// as height 9000 against 10095 and sensitivity 80 against 120, so a key that was not applied shows
// up.
constexpr const char* kAllTen =
    "[Application]\nSurferExists=True\nDefaultDirectory=%DIR%\n[Window]\nGForm_H=9000\nGForm_W=8000\n"
    "[View]\nScreenColor=0\nOtherLayerVisible=False\nOtherLayerGray=False\nFillInhoms=True\n"
    "FillInhomsByCond=True\n[Mouse]\nSnapSensitivity=80\n";

std::string WithFolder(std::string text, const fs::path& folder) {
  // The text must contain %DIR%. Without it find returns npos and replace throws
  // std::out_of_range.
  text.replace(text.find("%DIR%"), 5, folder.string());
  return text;
}

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsHold) {
  Start();
  EXPECT_EQ(st.colours.ScreenColor, kWhite);
  EXPECT_EQ(MapHeight(), 10095);
  EXPECT_EQ(MapWidth(), 11650);
  EXPECT_EQ(st.snapPick.SnapSensitivity, 120.0);
  EXPECT_EQ(st.workspace.DefaultModelDirectory, program);
  EXPECT_FALSE(st.forms.program.SurferExists);
  // Starting without a settings file does not create one; only saving writes it.
  EXPECT_FALSE(fs::exists(settings.Path()));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SettingsFileTest, AllTenKeysApplyInAnyLetterCase) {
  fs::create_directory(dir / "models");
  std::string text = WithFolder(kAllTen, dir / "models");
  // The key is respelled in place, and both spellings are 11 characters long, so the rest of the
  // text is untouched.
  text.replace(text.find("ScreenColor"), 11, "screencolor");
  WriteIni(text);
  Start();
  EXPECT_TRUE(st.forms.program.SurferExists);
  EXPECT_EQ(st.workspace.DefaultModelDirectory, dir / "models");
  EXPECT_EQ(MapHeight(), 9000);
  EXPECT_EQ(MapWidth(), 8000);
  EXPECT_EQ(st.colours.ScreenColor, kBlack);
  // The screen colours follow the black screen from the start.
  EXPECT_EQ(st.colours.InhomColor, kWhite);
  EXPECT_EQ(st.colours.LabelColor, kWhite);
  EXPECT_FALSE(st.colours.OtherLayerVisible);
  EXPECT_FALSE(st.colours.OtherLayerGray);
  EXPECT_TRUE(st.colours.FillInhoms);
  EXPECT_TRUE(st.colours.FillInhomsByCond);
  EXPECT_EQ(st.snapPick.SnapSensitivity, 80.0);
}

// The reading stops at the first key that is missing or does not convert: the keys read
// before it keep their values, the rest their defaults.
TEST_F(SettingsFileTest, ReadingStopsAtTheFirstBadKey) {
  struct Case {
    const char* name;
    std::string text;
    bool surfer;
    int height;
    double snap;
  };
  // In the first case SnapSensitivity=80 is in the file, yet 120 stays, because SurferExists is
  // missing and reading ends there. In the last case the folder does not exist; that skips only
  // the folder, and reading goes on through height 9000 to sensitivity 80.
  const Case cases[] = {
      {"only the last key", "[Mouse]\nSnapSensitivity=80\n", false, 10095, 120.0},
      {"a number is a truth value", "[Application]\nSurferExists=1\n", true, 10095, 120.0},
      {"yes is no truth value", "[Application]\nSurferExists=yes\n[Window]\nGForm_H=9000\n", false, 10095, 120.0},
      {"a bad height", "[Application]\nSurferExists=true\n[Window]\nGForm_H=tall\n[Mouse]\nSnapSensitivity=80\n",
       true, 10095, 120.0},
      {"a vanished folder is skipped",
       "[Application]\nSurferExists=False\nDefaultDirectory=" + (dir / "gone").string() +
           "\n[Window]\nGForm_H=9000\nGForm_W=8000\n[View]\nScreenColor=16777215\nOtherLayerVisible=True\n"
           "OtherLayerGray=True\nFillInhoms=False\nFillInhomsByCond=False\n[Mouse]\nSnapSensitivity=80\n",
       false, 9000, 80.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a program state and folder of its own, or the settings applied by one case
    // would still be in force when the next expects defaults.
    Another<WorkspaceTest> fresh;
    fresh.ts.dialogs.shown.clear();
    writeFile(fresh.settings.Path(), c.text);
    fresh.Start();
    EXPECT_EQ(fresh.st.forms.program.SurferExists, c.surfer);
    EXPECT_EQ(fresh.ts.graphicsWindow.placement.height, c.height);
    EXPECT_EQ(fresh.st.snapPick.SnapSensitivity, c.snap);
    // None of the cases names an existing folder, so the program's folder remains the default in
    // all of them.
    EXPECT_EQ(fresh.st.workspace.DefaultModelDirectory, fresh.program);
  }
}

TEST_F(SettingsFileTest, WindowSizesRoundHalvesToEven) {
  // 11650.5 goes down to the even 11650 and 11651.5 up to the even 11652. Blanks around a number
  // and an exponent are accepted, so " 7e3 " is 7000.
  for (const auto& [text, width] : std::map<std::string, int>{{"11650.5", 11650}, {"11651.5", 11652}, {" 7e3 ", 7000}}) {
    Another<WorkspaceTest> fresh;
    // The keys before GForm_W must be present, even the folder with an empty value, or reading
    // would stop before the width. It does stop after the width, which has been applied by then.
    writeFile(fresh.settings.Path(), "[Application]\nSurferExists=False\nDefaultDirectory=\n[Window]\nGForm_H=9000\n"
                                     "GForm_W=" + text + "\n");
    fresh.Start();
    EXPECT_EQ(fresh.ts.graphicsWindow.placement.width, width) << text;
  }
}

// A number beyond what its setting can take is taken at the nearer end: the snap sensitivity
// within the slider's range, the screen colour between black and white, the map window's size
// at most 85 inches.
TEST_F(SettingsFileTest, NumbersBeyondTheirRangesAreTakenAtTheNearerEnd) {
  struct Case {
    const char* height;
    const char* colour;
    const char* snap;
    int heightRead;
    Colour colourRead;
    double snapRead;
  };
  // Sizes are in twips, 1440 to the inch, so 85 inches are 122880, and 122881 is the first size to
  // be cut. White is 16777215, so 16777216 is the first colour beyond it. A colour keeps red in
  // its lowest byte, which makes 255 pure red, a value inside the range that passes unchanged. The
  // sensitivity runs from 50 to 200: 200.5 is cut to 200, and both -1e39 and 1e-300 are raised to
  // 50.
  for (const Case& c : {Case{"2000000000", "-1", "1e39", 122880, kBlack, 200.0},
                        Case{"-500", "99999999", "-1e39", 0, kWhite, 50.0},
                        Case{"122881", "16777216", "1e-300", 122880, kWhite, 50.0},
                        Case{"9000", "255", "200.5", 9000, RGB(255, 0, 0), 200.0}}) {
    SCOPED_TRACE(c.snap);
    Another<WorkspaceTest> fresh;
    writeFile(fresh.settings.Path(),
              std::string("[Application]\nSurferExists=False\nDefaultDirectory=\n[Window]\nGForm_H=") + c.height +
                  "\nGForm_W=" + c.height + "\n[View]\nScreenColor=" + c.colour +
                  "\nOtherLayerVisible=True\nOtherLayerGray=True\nFillInhoms=False\nFillInhomsByCond=False\n"
                  "[Mouse]\nSnapSensitivity=" + c.snap + "\n");
    // An oversized number does not count as a bad key. If it ended the reading, the colour and
    // sensitivity further down would keep their defaults.
    fresh.Start();
    EXPECT_EQ(fresh.ts.graphicsWindow.placement.height, c.heightRead);
    EXPECT_EQ(fresh.ts.graphicsWindow.placement.width, c.heightRead);
    EXPECT_EQ(fresh.st.colours.ScreenColor, c.colourRead);
    EXPECT_EQ(fresh.st.snapPick.SnapSensitivity, c.snapRead);
  }
}

TEST_F(SettingsFileTest, SavedSettingsComeBackAfterARestart) {
  fs::create_directory(dir / "models");
  Start();
  // All ten settings are changed in memory only; nothing reaches the file before
  // SaveCurrentSettings.
  st.forms.program.SurferExists = true;
  st.workspace.DefaultModelDirectory = dir / "models";
  ts.graphicsWindow.placement.height = 7000;
  ts.graphicsWindow.placement.width = 6500;
  st.colours.ScreenColor = kBlack;
  st.colours.OtherLayerVisible = false;
  st.colours.OtherLayerGray = false;
  st.colours.FillInhoms = true;
  st.colours.FillInhomsByCond = true;
  st.snapPick.SnapSensitivity = 75.5;
  modIniFile::SaveCurrentSettings(st);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Settings Saved"});
  // The whole file is compared, so the order of sections and keys, the spelling True and False,
  // and the point in 75.5 are all part of the format.
  EXPECT_EQ(readFile(settings.Path()),
            "[Application]\nSurferExists=True\nDefaultDirectory=" + (dir / "models").string() +
                "\n[Window]\nGForm_H=7000\nGForm_W=6500\n[View]\nScreenColor=0\nOtherLayerVisible=False\n"
                "OtherLayerGray=False\nFillInhoms=True\nFillInhomsByCond=True\n[Mouse]\nSnapSensitivity=75.5\n");

  Another<WorkspaceTest> restarted;
  // The copy has to be in place before Start, because the second program reads its own settings
  // path at that moment. Only the file links the two, so each value below must have come through
  // it.
  fs::copy_file(settings.Path(), restarted.settings.Path());
  restarted.Start();
  EXPECT_TRUE(restarted.st.forms.program.SurferExists);
  EXPECT_EQ(restarted.st.workspace.DefaultModelDirectory, dir / "models");
  EXPECT_EQ(restarted.ts.graphicsWindow.placement.height, 7000);
  EXPECT_EQ(restarted.ts.graphicsWindow.placement.width, 6500);
  EXPECT_EQ(restarted.st.colours.ScreenColor, kBlack);
  EXPECT_FALSE(restarted.st.colours.OtherLayerVisible);
  EXPECT_FALSE(restarted.st.colours.OtherLayerGray);
  EXPECT_TRUE(restarted.st.colours.FillInhoms);
  EXPECT_TRUE(restarted.st.colours.FillInhomsByCond);
  EXPECT_EQ(restarted.st.snapPick.SnapSensitivity, 75.5);
}

TEST_F(SettingsFileTest, AnExitWritesOnlyTheSessionKeys) {
  // The file holds a comment, a key that an exit must leave alone, and a session key in lower
  // case. Reading stops at the absent DefaultDirectory, so ScreenColor=0 is not applied by this
  // start.
  WriteIni("; kept\n[View]\nScreenColor=0\n[Application]\nsurferexists=False\n");
  Start();
  st.forms.program.SurferExists = true;
  st.colours.ScreenColor = kWhite;
  EXPECT_TRUE(modIniFile::SaveSessionSettings(st));
  // SurferExists is replaced on its own line, with the program's spelling of the key, and the
  // absent DefaultDirectory is added at the end of its section. ScreenColor stays 0 although the
  // colour in memory is white, because it is not a session key.
  EXPECT_EQ(readFile(settings.Path()), "; kept\n[View]\nScreenColor=0\n[Application]\nSurferExists=True\n"
                                       "DefaultDirectory=" + program.string() + "\n");
}

// A settings file that cannot be written is reported with its name, not as saved.
TEST_F(SettingsFileTest, AFailedSaveIsReported) {
  // The folder is not there and saving does not create it, so the write fails.
  platform::ProfileFile unwritable(dir / "missing folder" / "Korvane.ini");
  // The settings pointer is exchanged before Start, so the start already runs with the unusable
  // file and must cope with it silently.
  st.platform.settings = &unwritable;
  Start();
  // SaveSettings tells of the failure only by its result. The one message counted below comes from
  // SaveCurrentSettings, which also names the file.
  EXPECT_FALSE(modIniFile::SaveSettings(st));
  modIniFile::SaveCurrentSettings(st);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "The settings could not be saved: " + (dir / "missing folder" / "Korvane.ini").string() +
                               " could not be written.");
}

}  // namespace
}  // namespace korvane::workspace_tests
