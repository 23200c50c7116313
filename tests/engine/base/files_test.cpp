// Case-insensitive resolution of the names of files to read.
#include <filesystem>
#include <gtest/gtest.h>

#include "base/files.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing_support::ScratchFolder;
using testing_support::writeFile;

TEST(ResolveInput, ExactNameFirstThenAnyCase) {
  ScratchFolder scratch;
  writeFile("head.grd", "a");
  EXPECT_EQ(ResolveInput("head.grd"), std::filesystem::path("head.grd"));
  EXPECT_EQ(ResolveInput("Head.grd"), std::filesystem::path("head.grd"));
  EXPECT_EQ(ResolveInput("HEAD.GRD"), std::filesystem::path("head.grd"));
  EXPECT_TRUE(FileExists("Head.GRD"));

  // An exact match wins over another file that differs only in case.
  writeFile("HEAD.GRD", "b");
  EXPECT_EQ(ResolveInput("HEAD.GRD"), std::filesystem::path("HEAD.GRD"));
  EXPECT_EQ(ResolveInput("head.grd"), std::filesystem::path("head.grd"));
}

TEST(ResolveInput, InAFolderAndWhenNothingMatches) {
  ScratchFolder scratch;
  std::filesystem::create_directory("model");
  writeFile("model/Tovel.dat", "x");
  EXPECT_EQ(ResolveInput("model/tovel.dat"), std::filesystem::path("model") / "Tovel.dat");
  EXPECT_EQ(ResolveInput(scratch.path() / "model" / "TOVEL.DAT"), scratch.path() / "model" / "Tovel.dat");

  // Not found: the name comes back unchanged, also for a folder that does not exist.
  EXPECT_EQ(ResolveInput("tovel.dat"), std::filesystem::path("tovel.dat"));
  EXPECT_EQ(ResolveInput("nowhere/tovel.dat"), std::filesystem::path("nowhere/tovel.dat"));
  EXPECT_EQ(ResolveInput("model/tovel.da"), std::filesystem::path("model/tovel.da"));
  EXPECT_FALSE(FileExists("tovel.dat"));
  EXPECT_FALSE(FileExists("nowhere/tovel.dat"));

  // A folder is no file to read.
  EXPECT_FALSE(FileExists("MODEL"));
}

}  // namespace
}  // namespace tovel
