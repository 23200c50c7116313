// Through the program as app/main.cpp starts it, on a copy of the Dam example holding what a
// downloaded or copied model folder may hold (a list of renames of its own making, symbolic links
// out of the folder, a save that a kill cut short): opening and saving the model touch nothing
// outside its folder.
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "childprocess.h"
#include "foldertree.h"
#include "modelfile/modCreateInput.h"
#include "platform/wholefile.h"
#include "qt/programharness.h"
#include "scratch.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// The program's working folder for the test's lifetime: a folder of the scratch tree, so that a
// path the program took as relative to it stays inside what the test watches.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path previous_;
};

// A copy of the Dam example in the models' folder, with the program started on its model file,
// and the rest of the scratch tree watched: the working folder and a home folder of the user's
// own files beside the models.
struct ModelFolder : program_tests::ProgramFixture {
  fs::path dam = models / "Dam";
  fs::path home = scratch.path() / "home";
  WorkingFolder working{scratch.path() / "work"};

  ModelFolder() {
    fs::create_directories(home);
    writeFile(home / ".bashrc", "alias ll='ls -l'\n");
    writeFile(home / "notes.txt", "the user's notes\n");
    writeFile(scratch.path() / "work" / "payload.txt", "in the working folder\n");
    CopyDam(dam);
  }
  void CopyDam(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(fs::path(KORVANE_EXAMPLES_DIR) / "Dam"))
      fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  void Open(const fs::path& folder) { StartProgram("\"" + (folder / "Dam.fwl").string() + "\""); }
  // Everything outside the model folder and the program's own.
  doubles::FolderTree Outside(const fs::path& folder) { return doubles::TreeOf(scratch.path(), {folder, program}); }
  // The messages shown since `from` that hold the text.
  std::vector<std::string> Shown(std::size_t from, const std::string& part) {
    std::vector<std::string> found;
    const std::vector<std::string> all = dialogs.Messages();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].find(part) != std::string::npos) found.push_back(all[i]);
    return found;
  }
  void Save() { Menu("mnuFileControl", 2); }
  void ExpectTheDamModel() {
    ASSERT_NE(st().workspace.ActiveModel(), nullptr);
    EXPECT_EQ(st().workspace.ActiveModel()->Name, "Dam");
    EXPECT_EQ(st().model.Wells.Count(), 2);
  }
};

// A manifest planted in the folder (the reproduction: a rename of a file of the working folder
// out of it, and of a file outside into the folder; and lists of names that climb out of the
// folder or rename a link) renames nothing at the opening: it is renamed aside with a message
// naming it, every file inside and outside the folder stays as it was, and the save that follows
// writes the model's own files only.
TEST_F(ModelFolder, AManifestThatCameWithTheFolderRenamesNothing) {
  const fs::path victim = home / "notes.txt";
  struct Case {
    const char* what;
    std::string manifest;
  };
  const auto line = [](const std::string& path) { return std::to_string(path.size()) + ":" + path + "\n"; };
  const Case cases[] = {
      {"paths out of the folder and into it",
       "KRVN renames 1\n" + line("payload.txt") + line("../x") + line(victim.string()) + line("stolen.txt") + "end\n"},
      {"names out of the folder and a temporary that is a link",
       "KRVN renames 2\n" + line("tovel.dat") + line("../../home/notes.txt") + "end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dam);
    CopyDam(dam);
    writeFile(dam / "payload.txt", "in the model folder\n");
    writeFile(home / "notes.txt.KRVNwrite.tmp", "planted beside the notes\n");
    fs::create_symlink("../../home/.bashrc", dam / "tovel.dat.KRVNwrite.tmp");
    writeFile(dam / "KRVNsave.manifest", c.manifest);
    const doubles::FolderTree outside = Outside(dam);
    doubles::FolderTree inside = doubles::TreeOf(dam);
    inside["KRVNsave.manifest.refused"] = inside.at("KRVNsave.manifest");
    inside.erase("KRVNsave.manifest");
    const std::size_t from = dialogs.Messages().size();

    Open(dam);
    ExpectTheDamModel();
    EXPECT_EQ(Outside(dam), outside) << doubles::TreeDifference(outside, Outside(dam));
    EXPECT_EQ(doubles::TreeOf(dam), inside) << doubles::TreeDifference(inside, doubles::TreeOf(dam));
    const std::vector<std::string> told = Shown(from, "held a list of renames, KRVNsave.manifest, that no save");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("The list was renamed to " + (dam / "KRVNsave.manifest.refused").string() + "."),
              std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find("None of its renames was made, and every file stays as it was."), std::string::npos);

    Save();
    EXPECT_EQ(Outside(dam), outside) << doubles::TreeDifference(outside, Outside(dam));
    EXPECT_EQ(readFile(dam / "payload.txt"), "in the model folder\n");
    EXPECT_EQ(readFile(dam / "KRVNsave.manifest.refused"), c.manifest);
    EXPECT_FALSE(fs::is_symlink(dam / "tovel.dat"));
    EXPECT_EQ(readFile(dam / "tovel.dat"), readFile(dam / "Dam.fwl"));
    for (const auto& entry : fs::directory_iterator(dam)) {
      EXPECT_FALSE(entry.path().filename().string().ends_with(".KRVNwrite.tmp")) << entry.path();
      EXPECT_NE(entry.path().filename(), "KRVNsave.manifest");
    }
  }
}

// Links in the folder in place of the model's files, out of it (the reproduction: the engine
// input linked to the user's .bashrc) and at a temporary's name: the save replaces each by a file
// of the model's own and says so, and no file outside the folder changes. The model file that the
// user keeps elsewhere and links into the folder on purpose is written through its link.
TEST_F(ModelFolder, ASaveReplacesTheLinksThatCameWithTheFolder) {
  fs::remove(dam / "tovel.dat");
  fs::remove(dam / "brantle.dat");
  fs::remove(dam / "Dam.brl");
  fs::create_symlink("../../home/.bashrc", dam / "tovel.dat");
  fs::create_symlink(home / "notes.txt", dam / "brantle.dat");
  fs::create_symlink("../../home/none.txt", dam / "Dam.brl");
  fs::create_symlink("../../home/planted", dam / "Dam.fwl.KRVNwrite.tmp");
  const doubles::FolderTree outside = Outside(dam);
  const std::size_t from = dialogs.Messages().size();
  Open(dam);
  ExpectTheDamModel();
  ASSERT_EQ(st().model.Wells.Count(), 2);
  st().model.Wells[0].Name = "North $(touch x)";
  Save();
  EXPECT_EQ(Outside(dam), outside) << doubles::TreeDifference(outside, Outside(dam));
  for (const auto& [name, link] : std::vector<std::pair<std::string, std::string>>{
           {"tovel.dat", "../../home/.bashrc"}, {"brantle.dat", (home / "notes.txt").string()},
           {"Dam.brl", "../../home/none.txt"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::is_symlink(dam / name));
    EXPECT_EQ(Shown(from, "The file " + (dam / name).string() + " was a symbolic link to " + link +
                              ": it was replaced by a file of its own, and the file the link led to was left as it was.")
                  .size(),
              1u);
  }
  EXPECT_EQ(readFile(dam / "tovel.dat"), readFile(dam / "Dam.fwl"));
  EXPECT_NE(readFile(dam / "tovel.dat").find("North $(touch x)"), std::string::npos);
  EXPECT_EQ(readFile(dam / "brantle.dat"), readFile(dam / "Dam.brl"));
  for (const auto& entry : fs::directory_iterator(dam)) {
    EXPECT_FALSE(fs::is_symlink(entry.symlink_status())) << entry.path();
    EXPECT_FALSE(entry.path().filename().string().ends_with(".KRVNwrite.tmp")) << entry.path();
  }

  // The model file kept in a folder of the user's, linked into the model folder.
  const fs::path kept = home / "models" / "Dam.fwl";
  fs::create_directories(kept.parent_path());
  fs::rename(dam / "Dam.fwl", kept);
  fs::create_symlink(kept, dam / "Dam.fwl");
  Open(dam);
  ExpectTheDamModel();
  const doubles::FolderTree before = Outside(dam);
  st().model.Wells[0].Name = "Kept well";
  Save();
  EXPECT_TRUE(fs::is_symlink(dam / "Dam.fwl"));
  EXPECT_NE(readFile(kept).find("Kept well"), std::string::npos);
  doubles::FolderTree after = Outside(dam);
  EXPECT_NE(after.at("home/models/Dam.fwl"), before.at("home/models/Dam.fwl"));
  after["home/models/Dam.fwl"] = before.at("home/models/Dam.fwl");
  EXPECT_EQ(after, before) << doubles::TreeDifference(before, after);
}

// The step of a save after which the child kills itself: the first rename after the manifest.
bool manifestWritten = false;
fs::path killedFolder;
void KillAfterTheFirstRename(int) {
  if (manifestWritten) std::raise(SIGKILL);
  manifestWritten = fs::exists(killedFolder / "KRVNsave.manifest");
}

// A folder that a kill left between the renames of a save, copied: opening the copy finishes
// the copy's own save, and the folder it was copied from, like everything else outside the
// copy, stays as the kill left it.
TEST_F(ModelFolder, ACopyOfAFolderHoldingAnUnfinishedSaveFinishesItself) {
  Open(dam);
  ExpectTheDamModel();
  st().model.Wells[0].Name = "Renamed in the killed save";
  const doubles::ChildResult run = doubles::RunInChild(doubles::ChildFaults{}, [&](std::string&) {
    killedFolder = dam;
    platform::SetReplaceStepObserver(KillAfterTheFirstRename);
    modCreateInput::PrepareDerivedSettings(st());
    return modCreateInput::WriteToInputFile(st(), true, false) ? 0 : 1;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  ASSERT_EQ(run.signal, SIGKILL);
  ASSERT_TRUE(fs::exists(dam / "KRVNsave.manifest"));
  ASSERT_EQ(readFile(dam / "Dam.fwl").find("Renamed in the killed save"), std::string::npos);
  korvane.reset();

  const fs::path copy = models / "Dam copy";
  fs::copy(dam, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  const doubles::FolderTree outside = Outside(copy);
  Open(copy);
  ExpectTheDamModel();
  EXPECT_EQ(testing_support::rtrim(st().model.Wells[0].Name), "Renamed in the killed save");
  EXPECT_EQ(Outside(copy), outside) << doubles::TreeDifference(outside, Outside(copy));
  EXPECT_FALSE(fs::exists(copy / "KRVNsave.manifest"));
  EXPECT_EQ(readFile(copy / "tovel.dat"), readFile(copy / "Dam.fwl"));
  EXPECT_EQ(readFile(copy / "brantle.dat"), readFile(copy / "Dam.brl"));
  for (const auto& entry : fs::directory_iterator(copy))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".KRVNwrite.tmp")) << entry.path();
}

}  // namespace
}  // namespace korvane
