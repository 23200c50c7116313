/*
 * Pins how a CFileName stores, splits and edits a path, and how the lookup functions find files on
 * disk. SetFileSpec takes only a file that exists, so the tests first create real files through
 * the fixture and then read the parts back. The setters for the base name and the extension work
 * on the text alone and refuse bad input with a ConverterError.
 */
#include "cfilename.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "errors.h"
#include "scratch.h"

namespace pellock {
namespace {

namespace fs = std::filesystem;

// Touch makes the parent folders as well, so a test can name a nested path such as
// "data/roads.old.shp" in one call.
struct FileNames : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  std::string Touch(const std::string& relative) {
    const fs::path path = scratch.path() / relative;
    fs::create_directories(path.parent_path());
    testing_support::writeFile(path, "x");
    return path.string();
  }
};

TEST_F(FileNames, BaseNameAndExtensionAreThoseOfTheNameAfterTheLastSlash) {
  CFileName name;
  const std::string roads = Touch("data/roads.old.shp");
  name.SetFileSpec(roads);
  EXPECT_EQ(name.GetFileSpec(), roads);
  EXPECT_EQ(name.GetBaseName(), "roads.old");
  EXPECT_EQ(name.GetExtension(), "shp");
  // No roads.old.shx exists on disk: changing a part is not checked against the file system as
  // SetFileSpec is.
  name.SetExtension("shx");
  EXPECT_EQ(name.GetFileSpec(), (scratch.path() / "data/roads.old.shx").string());
  name.SetBaseName("rivers");
  EXPECT_EQ(name.GetFileSpec(), (scratch.path() / "data/rivers.shx").string());

  // A name without a "." (a dot in a folder does not count): the whole name is its base.
  const std::string plain = Touch("my.data/roads");
  name.SetFileSpec(plain);
  EXPECT_EQ(name.GetBaseName(), "roads");
  EXPECT_EQ(name.GetExtension(), "");
  name.SetExtension("shp");
  EXPECT_EQ(name.GetFileSpec(), plain + ".shp");

  CFileName empty;
  empty.SetExtension("shp");
  EXPECT_EQ(empty.GetFileSpec(), ".shp");
  EXPECT_EQ(empty.GetExtension(), "shp");
}

TEST_F(FileNames, OnlyAnExistingFileIsStored) {
  CFileName name;
  const std::string roads = Touch("roads.shp");
  name.SetFileSpec(roads);
  // A path that is not stored raises nothing; the name just keeps its earlier value.
  name.SetFileSpec((scratch.path() / "missing.shp").string());
  EXPECT_EQ(name.GetFileSpec(), roads);
  name.SetFileSpec(scratch.path().string());  // a folder
  name.SetFileSpec(scratch.path().string() + "/");
  EXPECT_EQ(name.GetFileSpec(), roads);
}

TEST_F(FileNames, InvalidNamesAndExtensionsAreRefused) {
  for (const std::string bad : {"", "a?", "a\"b", "*", "a|b", "a/b", "a>b", "a<b", "c:", "a\\b"}) {
    // A fresh name for each bad text, so the last check proves that neither refused call left a
    // part behind.
    CFileName name;
    try {
      name.SetBaseName(bad);
      ADD_FAILURE() << bad;
    } catch (const ConverterError& e) {
      EXPECT_EQ(e.number(), -2147220989);
      EXPECT_EQ(e.source(), "C_FileName::SetBaseName");
      EXPECT_EQ(e.description(), "The FileSpec is invalid");
    }
    try {
      name.SetExtension(bad);
      ADD_FAILURE() << bad;
    } catch (const ConverterError& e) {
      EXPECT_EQ(e.number(), kInvalidFileSpec);
      EXPECT_EQ(e.source(), "C_FileName::SetExtension");
    }
    EXPECT_EQ(name.GetFileSpec(), "");
  }
}

TEST_F(FileNames, FileExistsIgnoresCase) {
  const std::string upper = Touch("ROADS.SHX");
  EXPECT_TRUE(Pellock::FileExists(upper));
  const std::string lower = (scratch.path() / "roads.shx").string();
  EXPECT_TRUE(Pellock::FileExists(lower));
  // FindFile returns the name as it is spelled on disk, not as it was asked for.
  EXPECT_EQ(FindFile(lower), fs::path(upper));
  EXPECT_FALSE(Pellock::FileExists((scratch.path() / "roads.shp").string()));
  EXPECT_FALSE(Pellock::FileExists((scratch.path() / "nowhere/roads.shx").string()));
  // A folder does not count as a file, even with a matching name.
  fs::create_directory(scratch.path() / "folder.shp");
  EXPECT_FALSE(Pellock::FileExists((scratch.path() / "folder.shp").string()));
  EXPECT_FALSE(Pellock::FileExists(""));
}

}  // namespace
}  // namespace pellock
