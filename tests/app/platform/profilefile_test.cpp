// The settings file as a profile file: sections and keys ignoring case, values replaced in
// place, files and sections created, values cut to the buffer.
#include <gtest/gtest.h>

#include "platform/profilefile.h"
#include "scratch.h"

namespace korvane::platform {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

// The scratch folder is declared first because the profile's path is built from it; making the
// ProfileFile creates no file yet.
struct ProfileFileTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  ProfileFile file{scratch.path() / "Korvane.ini"};
};

TEST_F(ProfileFileTest, ReadsKeysIgnoringCase) {
  // Mixes both line endings, blanks round key and value, and a line starting with a semicolon,
  // whose 5 must not be read.
  writeFile(file.Path(), "[view]\r\n  SCREENCOLOR = 0 \r\n; ScreenColor=5\r\n[Mouse]\nSnapSensitivity=80\n");
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(file.GetString("View", "ScreenColor", 40), "0");
  EXPECT_EQ(file.GetString("MOUSE", "snapsensitivity", 40), "80");
  // The key exists, but under Mouse: a lookup stays within its section.
  EXPECT_EQ(file.GetString("View", "SnapSensitivity", 40), "");
  EXPECT_EQ(file.GetString("Window", "GForm_H", 40), "");
}

TEST_F(ProfileFileTest, ValuesAreCutToTheBuffer) {
  writeFile(file.Path(), "[A]\nK=" + std::string(300, 'x') + "\n");
  // The size includes a place for the closing null, so 40 leaves 39 characters.
  EXPECT_EQ(file.GetString("A", "K", 40), std::string(39, 'x'));
  EXPECT_EQ(file.GetString("A", "K", 256), std::string(255, 'x'));
}

TEST_F(ProfileFileTest, WritesCreateAndReplace) {
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(file.WriteString("Window", "GForm_H", "10095"));
  EXPECT_TRUE(file.WriteString("View", "ScreenColor", "0"));
  EXPECT_TRUE(file.WriteString("window", "GForm_W", "11650"));
  EXPECT_TRUE(file.WriteString("Window", "gform_h", "9000"));
  // The third write finds [Window] despite its case and adds its key at the end of that section,
  // before [View]; the fourth replaces the first key in place, taking the new spelling of the key.
  EXPECT_EQ(readFile(file.Path()), "[Window]\ngform_h=9000\nGForm_W=11650\n[View]\nScreenColor=0\n");
}

TEST_F(ProfileFileTest, AWriteThatFailsLeavesTheFile) {
  ProfileFile nowhere(scratch.path() / "no folder" / "Korvane.ini");
  EXPECT_FALSE(nowhere.WriteString("A", "K", "1"));
  EXPECT_FALSE(nowhere.Exists());
}

TEST_F(ProfileFileTest, LivesInTheProgramFolderWhenItCanBeWritten) {
  EXPECT_EQ(SettingsFileLocation(scratch.path(), scratch.path() / "config", "Korvane.ini"),
            scratch.path() / "Korvane.ini");
  // The program folder is missing, so the second folder is chosen, and created on the way.
  EXPECT_EQ(SettingsFileLocation(scratch.path() / "no folder", scratch.path() / "config", "Korvane.ini"),
            scratch.path() / "config" / "Korvane.ini");
  EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "config"));
}

}  // namespace
}  // namespace korvane::platform
