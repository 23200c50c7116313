// Saving a model when the disk fills up, the folder is read-only or the program is killed: every
// file of the model keeps the text of the last save or takes the whole new one, and a failure
// names the file and the reason.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "childprocess.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "platform/wholefile.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

using Folder = FolderFiles;

// Everything of a folder as one line per file: its name and size.
std::string Listing(const Folder& files) {
  std::string text;
  for (const auto& [name, content] : files) text += name + " " + std::to_string(content.size()) + "\n";
  return text;
}

// A model "Site" with head observations (so that the observations and head files are written
// too) and `wells` wells, saved with its copies.
class Saving : public testing::Test {
 protected:
  void SetUp() override {
    st().workspace.ActiveModel()->Name = "Site";
    st().workspace.ActiveModel()->LengthUnit = 3;
    st().workspace.ActiveModel()->TimeUnit = 2;
    st().model.HeadObservations[st().model.HeadObservations.Append()] = {1, 2, 3, 0, "P1"};
  }
  void AddWells(int wells, double shift) {
    for (int i = 0; i < wells; ++i) {
      WellRecord& well = st().model.Wells[st().model.Wells.Append()];
      well.Name = "W" + std::to_string(i);
      well.X = 10.0 * (i % 100) + shift;
      well.Y = 10.0 * (i / 100);
      well.Radius = 0.3;
      well.Discharge = 100.0;
    }
    CountFlowElements(st());
  }
  bool Save() {
    modCreateInput::PrepareDerivedSettings(st());
    return modCreateInput::WriteToInputFile(st(), true, false);
  }
  // A save in a child process under the faults that must refuse it: exit code 0 and the
  // messages it gave as the report (1 if the save went through).
  doubles::ChildResult RefusedSaveInChild(const doubles::ChildFaults& faults) {
    return doubles::RunInChild(faults, [&](std::string& report) {
      if (Save()) return 1;
      for (const std::string& message : doubles().dialogs.Messages()) report += message;
      return 0;
    });
  }
  State& st() { return model_.st(); }
  doubles::TestState& doubles() { return model_.doubles(); }
  const fs::path& folder() const { return model_.folder(); }

 private:
  Model model_;
};

const std::vector<std::string> kModelFiles{"Head.dat",  "Observations.dat", "Site.brl", "Site.fwl",
                                           "Site.kwo", "brantle.dat",      "tovel.dat"};

std::vector<std::string> Names(const Folder& files) {
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  return names;
}

// The transport input (a point sink for every well) grows beyond a file-size limit: the save
// fails on it, names it, and every file keeps the text of the last save.
TEST_F(Saving, AFileSizeLimitFailsTheSaveAndKeepsTheLastSave) {
  AddWells(10, 0.0);
  ASSERT_TRUE(Save());
  const Folder saved = FolderContents(folder());
  ASSERT_EQ(Names(saved), kModelFiles);
  ASSERT_LT(saved.at("tovel.dat").size(), 20000u);
  AddWells(2000, 5.0);
  doubles::ChildFaults faults;
  faults.fileSizeLimit = 20000;
  const doubles::ChildResult run = RefusedSaveInChild(faults);
  ASSERT_TRUE(run.ran) << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report, "The file " + (folder() / "brantle.dat").string() +
                            " could not be written: the file would be larger than the system allows. No file of the "
                            "model was changed: each keeps its earlier content.");
  EXPECT_EQ(FolderContents(folder()), saved) << Listing(FolderContents(folder()));
}

// A disk of its own that fills up during the save: "the disk is full", and the files of the last
// save are whole.
TEST_F(Saving, AFullDiskFailsTheSaveAndKeepsTheLastSave) {
  const fs::path disk = folder() / "disk";
  fs::create_directory(disk);
  st().workspace.ModelDirectory = disk;
  doubles::ChildFaults faults;
  faults.tmpfs = disk;
  faults.tmpfsKilobytes = 512;
  const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string& report) {
    AddWells(10, 0.0);
    if (!Save()) return 2;
    const Folder saved = FolderContents(disk);
    AddWells(4000, 5.0);  // the engine input alone is larger than the disk
    if (Save()) return 1;
    for (const std::string& message : doubles().dialogs.Messages()) report += message;
    const Folder after = FolderContents(disk);
    if (after != saved) report += "\nfiles differ:\n" + Listing(saved) + "to\n" + Listing(after);
    return 0;
  });
  if (!run.ran) GTEST_SKIP() << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.report.find(" could not be written: the disk is full. No file of the model was changed: each keeps "
                            "its earlier content."),
            std::string::npos)
      << run.report;
  EXPECT_EQ(run.report.find("files differ:"), std::string::npos) << run.report;
}

// A read-only model folder (with permissions that hold: the child gives up root).
TEST_F(Saving, AReadOnlyFolderNamesTheFileAndWhy) {
  AddWells(10, 0.0);
  ASSERT_TRUE(Save());
  const Folder saved = FolderContents(folder());
  st().model.Wells[0].Name = "Moved";
  fs::permissions(folder(), fs::perms::all, fs::perm_options::remove);
  fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec, fs::perm_options::add);
  doubles::ChildFaults faults;
  faults.withoutRoot = true;
  const doubles::ChildResult run = RefusedSaveInChild(faults);
  fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(run.ran) << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  // The first file of the save is the observations file.
  EXPECT_EQ(run.report, "The file " + (folder() / "Observations.dat").string() +
                            " could not be written: the folder is read-only. No file of the model was changed: each "
                            "keeps its earlier content.");
  EXPECT_EQ(FolderContents(folder()), saved);
}

// The program is killed while it saves, again and again: every file of the model is whole,
// as one save or another left it.
TEST_F(Saving, AKillDuringASaveLeavesEveryFileWhole) {
  AddWells(20000, 0.0);
  ASSERT_TRUE(Save());
  const Folder first = FolderContents(folder());
  const auto lineCount = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  for (int delay : {5, 20, 45, 80, 130, 200}) {
    SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
    doubles::ChildFaults faults;
    faults.killAfterMilliseconds = delay;
    const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string&) {
      for (int i = 0;; ++i) {
        st().model.Wells[0].Discharge = 100.0 + i % 2;  // "100" or "101": the files keep their size
        if (!Save()) return 1;
      }
    });
    ASSERT_TRUE(run.ran) << run.setupFailure;
    EXPECT_EQ(run.signal, SIGKILL);
    const Folder after = FolderContents(folder());
    for (const std::string& name : kModelFiles) {
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_EQ(after.at(name).size(), first.at(name).size()) << name;
      EXPECT_EQ(lineCount(after.at(name)), lineCount(first.at(name))) << name;
    }
  }
  // A temporary file left by a kill is taken over by the next save.
  ASSERT_TRUE(Save());
  for (const std::string& name : Names(FolderContents(folder()))) {
    EXPECT_EQ(name.find(".KRVNwrite.tmp"), std::string::npos) << name;
  }
}

// The files without the time of their save, which the model files carry.
Folder Undated(Folder files) {
  for (auto& [name, text] : files) {
    std::size_t at = 0;
    while ((at = text.find("* KRVN edited_:", at)) != std::string::npos) {
      const std::size_t end = text.find('\n', at);
      text.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
  }
  return files;
}

// The step of the save at which the child kills itself.
int killAtStep = 0;
void KillAtItsStep(int step) {
  if (step == killAtStep) std::raise(SIGKILL);
}

// A kill at every step of the save (after each file is written under its temporary name,
// after the manifest, after each rename, after the manifest is removed): once the model is
// opened again, its files are all of the last save or all of the one killed, never of both;
// from the manifest on, they are all of the one killed.
TEST_F(Saving, AKillAtAnyStepLeavesTheFilesOfOneSave) {
  AddWells(50, 0.0);
  st().model.Wells[0].Discharge = 101.0;
  ASSERT_TRUE(Save());
  const Folder killed = Undated(FolderContents(folder()));
  st().model.Wells[0].Discharge = 100.0;
  ASSERT_TRUE(Save());
  const Folder last = Undated(FolderContents(folder()));
  ASSERT_EQ(Names(last), kModelFiles);
  ASSERT_NE(last, killed);
  // The model files of the folder, without the temporary files that a kill left to the next
  // save and the manifest.
  const auto modelFiles = [&] {
    Folder files = FolderContents(folder());
    std::erase_if(files, [](const auto& entry) {
      return entry.first.find(".KRVNwrite.tmp") != std::string::npos || entry.first == "KRVNsave.manifest";
    });
    return Undated(files);
  };
  const auto killAt = [&](int step) {
    doubles::ChildFaults faults;
    return doubles::RunInChild(faults, [&](std::string&) {
      killAtStep = step;
      platform::SetReplaceStepObserver(KillAtItsStep);
      st().model.Wells[0].Discharge = 101.0;
      return Save() ? 0 : 1;
    });
  };
  int lastKept = 0, completed = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    ASSERT_LE(step, 64) << "the save has more steps than its files give";
    const doubles::ChildResult run = killAt(step);
    ASSERT_TRUE(run.ran) << run.setupFailure;
    if (run.signal == 0) {
      EXPECT_EQ(run.exitCode, 0);  // the save outlived its last step
      EXPECT_EQ(modelFiles(), killed);
      break;
    }
    EXPECT_EQ(run.signal, SIGKILL);
    const bool manifest = fs::exists(platform::ManifestNameOf(folder()));
    ASSERT_TRUE(platform::CompleteInterruptedReplace(folder()));
    const Folder after = modelFiles();
    EXPECT_TRUE(after == last || after == killed) << Listing(after);
    if (manifest) {
      EXPECT_EQ(after, killed);
      ++completed;
    }
    if (after == last) ++lastKept;
    EXPECT_FALSE(fs::exists(platform::ManifestNameOf(folder())));
    // Back to the last save for the next kill.
    st().model.Wells[0].Discharge = 100.0;
    ASSERT_TRUE(Save());
    ASSERT_EQ(modelFiles(), last);
  }
  EXPECT_GE(lastKept, static_cast<int>(kModelFiles.size()));   // killed while writing each file
  EXPECT_GE(completed, static_cast<int>(kModelFiles.size()));  // killed after the manifest and each rename

  // Opening the model finishes the renames: killed after the first of them.
  int firstRename = 0;
  for (int step = 1; step < 64 && firstRename == 0; ++step) {
    ASSERT_TRUE(killAt(step).ran);
    if (fs::exists(platform::ManifestNameOf(folder())) && modelFiles() != last) firstRename = step;
    ASSERT_TRUE(platform::CompleteInterruptedReplace(folder()));
    st().model.Wells[0].Discharge = 100.0;
    ASSERT_TRUE(Save());
  }
  ASSERT_NE(firstRename, 0);
  ASSERT_EQ(killAt(firstRename).signal, SIGKILL);
  EXPECT_NE(modelFiles(), killed);
  EXPECT_TRUE(modReadInput::ReadFlowInputFile(st(), folder() / "tovel.dat"));
  EXPECT_EQ(modelFiles(), killed);
  EXPECT_FALSE(fs::exists(platform::ManifestNameOf(folder())));
}

// An earlier save cut short whose remaining renames cannot be made (a folder has taken the
// name of one of its files): the next save does not go ahead, says which file and why, and
// leaves every file as it was; opening the model says the files may come from two saves. Once
// the name is free, the next save finishes the earlier one and goes through.
TEST_F(Saving, ASaveDoesNotGoAheadOverAnEarlierSaveItCannotFinish) {
  AddWells(20, 0.0);
  ASSERT_TRUE(Save());
  const Folder last = Undated(FolderContents(folder()));
  // Killed after its files, its manifest and its first rename.
  const doubles::ChildResult run = doubles::RunInChild(doubles::ChildFaults{}, [&](std::string&) {
    killAtStep = static_cast<int>(kModelFiles.size()) + 2;
    platform::SetReplaceStepObserver(KillAtItsStep);
    st().model.Wells[0].Discharge = 101.0;
    return Save() ? 0 : 1;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  ASSERT_EQ(run.signal, SIGKILL);
  ASSERT_TRUE(fs::exists(platform::ManifestNameOf(folder())));
  // One of the model's copies is blocked: the next save, without copies, does not write it.
  fs::path pending;
  for (const auto& entry : fs::directory_iterator(folder())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("Site.") && name.ends_with(".KRVNwrite.tmp")) pending = entry.path();
  }
  ASSERT_FALSE(pending.empty());
  const fs::path blocked = folder() / pending.filename().string().substr(0, pending.filename().string().size() - 14);
  const std::string blockedText = testing_support::readFile(blocked);
  fs::remove(blocked);
  fs::create_directories(blocked / "inside");
  const std::string pendingText = testing_support::readFile(pending);

  // The earlier save's renames before the blocked one may be made; nothing of this save is
  // written.
  st().model.Wells[0].Name = "Renamed";
  const bool autoSave = st().model.Solution.AutoSave;
  st().model.Solution.AutoSave = false;
  modCreateInput::PrepareDerivedSettings(st());
  EXPECT_FALSE(modCreateInput::WriteToInputFile(st(), false, false));
  for (const auto& [name, text] : FolderContents(folder())) EXPECT_EQ(text.find("Renamed"), std::string::npos) << name;
  EXPECT_EQ(testing_support::readFile(pending), pendingText);
  EXPECT_TRUE(fs::exists(platform::ManifestNameOf(folder())));
  std::string messages;
  for (const std::string& message : doubles().dialogs.Messages()) messages += message + "\n";
  EXPECT_NE(messages.find("An earlier save was cut short, and its file " + blocked.string() +
                          " could not take its new content: a folder has its name. That save is finished once this is"
                          " mended."),
            std::string::npos)
      << messages;

  // Opened in a child, so that this store keeps the model as it was.
  const doubles::ChildResult opened = doubles::RunInChild(doubles::ChildFaults{}, [&](std::string& report) {
    modReadInput::ReadFlowInputFile(st(), folder() / "tovel.dat");
    for (const std::string& message : doubles().dialogs.Messages()) report += message + "\n";
    return 0;
  });
  ASSERT_TRUE(opened.ran) << opened.setupFailure;
  EXPECT_NE(opened.report.find("An earlier save was cut short, and its file " + blocked.string()), std::string::npos)
      << opened.report;
  EXPECT_NE(opened.report.find("The model's files may come from two saves."), std::string::npos) << opened.report;
  EXPECT_TRUE(fs::exists(platform::ManifestNameOf(folder())));

  fs::remove_all(blocked);
  testing_support::writeFile(blocked, blockedText);
  st().model.Wells[0].Name = "W0";
  st().model.Wells[0].Discharge = 100.0;
  st().model.Solution.AutoSave = autoSave;
  ASSERT_TRUE(Save());
  EXPECT_EQ(Undated(FolderContents(folder())), last);
}

// A model whose file names reach the system's limit of a name (255 bytes with ".fwl") saves
// with its copies, leaves no temporary file, and opens again under its name.
TEST_F(Saving, AModelNamedUpToTheLimitOfANameSaves) {
  AddWells(3, 0.0);
  const std::string name(251, 'L');
  st().workspace.ActiveModel()->Name = name;
  ASSERT_TRUE(Save()) << (doubles().dialogs.Messages().empty() ? "" : doubles().dialogs.Messages().back());
  const Folder saved = FolderContents(folder());
  EXPECT_EQ(Names(saved), (std::vector<std::string>{"Head.dat", name + ".brl", name + ".fwl", name + ".kwo",
                                                    "Observations.dat", "brantle.dat", "tovel.dat"}));
  EXPECT_EQ(saved.at(name + ".fwl"), saved.at("tovel.dat"));
  st().workspace.ActiveModel()->Name.clear();
  EXPECT_TRUE(modReadInput::ReadFlowInputFile(st(), folder() / (name + ".fwl")));
  EXPECT_EQ(st().workspace.ActiveModel()->Name, name);
}

// The second of two programs with the model open: it saves at one step of the first's save.
struct SecondProgram {
  Model* model = nullptr;
  int atStep = 0;
  bool tried = false;
  bool saved = false;
  std::vector<std::string> messages;
} second;
void SaveTheSecondAtItsStep(int step) {
  if (step != second.atStep || second.tried) return;  // once, and not within its own save
  State& st = second.model->st();
  second.tried = true;
  modCreateInput::PrepareDerivedSettings(st);
  second.saved = modCreateInput::WriteToInputFile(st, true, false);
  second.messages = second.model->doubles().dialogs.Messages();
}

// Two programs saving one model: at whatever step of the first's save the second saves, the
// second is refused before it writes anything and says why, and the folder then holds the
// files of the first save only.
TEST_F(Saving, TwoProgramsSavingOneModelCannotMixTheirFiles) {
  AddWells(20, 0.0);
  ASSERT_TRUE(Save());
  const Folder mine = Undated(FolderContents(folder()));
  Model other;
  State& o = other.st();
  o.workspace.ModelDirectory = folder();
  o.workspace.ActiveModel()->Name = "Site";
  o.workspace.ActiveModel()->LengthUnit = 3;
  o.workspace.ActiveModel()->TimeUnit = 2;
  o.model.HeadObservations[o.model.HeadObservations.Append()] = {1, 2, 3, 0, "P1"};
  WellRecord& well = o.model.Wells[o.model.Wells.Append()];
  well = st().model.Wells[0];
  well.Name = "Only the second's";
  CountFlowElements(o);
  second.model = &other;
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("the second saves at step " + std::to_string(step));
    ASSERT_LE(step, 64);
    second.atStep = step;
    second.tried = false;
    other.doubles().dialogs.shown.clear();
    platform::SetReplaceStepObserver(SaveTheSecondAtItsStep);
    const bool saved = Save();
    platform::SetReplaceStepObserver(nullptr);
    if (!second.tried) break;
    ++steps;
    EXPECT_TRUE(saved);
    EXPECT_FALSE(second.saved);
    EXPECT_EQ(second.messages, std::vector<std::string>{"The folder " + folder().string() +
                                                        " is being saved by another program at this moment. No file "
                                                        "of the model was changed: each keeps its earlier content."});
    const Folder after = Undated(FolderContents(folder()));
    EXPECT_TRUE(after == mine) << Listing(after);
  }
  EXPECT_GE(steps, static_cast<int>(kModelFiles.size()) + 2);
  // Once the first is done, the second saves.
  ASSERT_TRUE(modCreateInput::WriteToInputFile(o, true, false));
  EXPECT_NE(testing_support::readFile(folder() / "Site.fwl").find("Only the second's"), std::string::npos);
}

// Model files that are read-only are refused, and nothing is written; the model file that the
// user linked to a model file kept elsewhere is written through its link, and the link stays;
// any other link in the folder is replaced by a file of the model's own, with a message.
TEST_F(Saving, ReadOnlyFilesAreRefusedTheLinkedModelFileWrittenThrough) {
  AddWells(10, 0.0);
  ASSERT_TRUE(Save());
  const Folder saved = FolderContents(folder());
  st().model.Wells[0].Name = "Moved";
  // The folder and the other files writable for all (the child runs as another user), the
  // engine input for nobody.
  fs::permissions(folder(), fs::perms::all, fs::perm_options::add);
  for (const auto& [name, text] : saved) {
    fs::permissions(folder() / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  }
  fs::permissions(folder() / "brantle.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  doubles::ChildFaults faults;
  faults.withoutRoot = true;
  const doubles::ChildResult run = RefusedSaveInChild(faults);
  ASSERT_TRUE(run.ran) << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report, "The file " + (folder() / "brantle.dat").string() +
                            " could not be written: the file is read-only. No file of the model was changed: each "
                            "keeps its earlier content.");
  EXPECT_EQ(FolderContents(folder()), saved);
  EXPECT_EQ(fs::status(folder() / "brantle.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Refused when the program runs as root as well.
  EXPECT_FALSE(Save());
  EXPECT_EQ(FolderContents(folder()), saved);

  // The model file kept elsewhere, linked into the model folder, with its own permissions.
  fs::permissions(folder() / "brantle.dat", fs::perms::owner_write, fs::perm_options::add);
  const fs::path elsewhere = folder().parent_path() / (folder().filename().string() + "-kept");
  fs::create_directory(elsewhere);
  fs::rename(folder() / "Site.fwl", elsewhere / "Site.fwl");
  fs::permissions(elsewhere / "Site.fwl", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(elsewhere / "Site.fwl", folder() / "Site.fwl");
  // The engine input linked to a file of its name elsewhere: a link like any other.
  testing_support::writeFile(elsewhere / "tovel.dat", "kept as it is\n");
  fs::remove(folder() / "tovel.dat");
  fs::create_symlink(elsewhere / "tovel.dat", folder() / "tovel.dat");
  const std::size_t shown = doubles().dialogs.Messages().size();
  ASSERT_TRUE(Save());
  EXPECT_TRUE(fs::is_symlink(folder() / "Site.fwl"));
  EXPECT_NE(testing_support::readFile(elsewhere / "Site.fwl").find("Moved"), std::string::npos);
  EXPECT_EQ(fs::status(elsewhere / "Site.fwl").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::is_symlink(folder() / "tovel.dat"));
  EXPECT_NE(testing_support::readFile(folder() / "tovel.dat").find("Moved"), std::string::npos);
  EXPECT_EQ(testing_support::readFile(elsewhere / "tovel.dat"), "kept as it is\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator{}), 2);
  const std::vector<std::string> messages = doubles().dialogs.Messages();
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_EQ(messages.back(), "The file " + (folder() / "tovel.dat").string() + " was a symbolic link to " +
                                 (elsewhere / "tovel.dat").string() +
                                 ": it was replaced by a file of its own, and the file the link led to was left as it "
                                 "was.");

  // A model file linked to anything but a model file is replaced as well.
  testing_support::writeFile(elsewhere / "notes.txt", "# not a model\n");
  fs::remove(folder() / "Site.fwl");
  fs::create_symlink("../" + elsewhere.filename().string() + "/notes.txt", folder() / "Site.fwl");
  ASSERT_TRUE(Save());
  EXPECT_FALSE(fs::is_symlink(folder() / "Site.fwl"));
  EXPECT_NE(testing_support::readFile(folder() / "Site.fwl").find("Moved"), std::string::npos);
  EXPECT_EQ(testing_support::readFile(elsewhere / "notes.txt"), "# not a model\n");
  fs::remove_all(elsewhere);
}

}  // namespace
