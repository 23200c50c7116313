// Files replaced whole: the text under a temporary name, then the rename; a failure leaves
// the earlier file and no temporary file, and names the file and the reason.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "childprocess.h"
#include "foldertree.h"
#include "platform/wholefile.h"
#include "scratch.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::FileText;
using platform::FileWriteError;
using testing_support::readFile;
using testing_support::writeFile;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFile, WritesReplacesAndLeavesNoTemporaryFile) {
  testing_support::ScratchFolder scratch(false);
  const fs::path file = scratch.path() / "model.fwl";
  FileWriteError error;
  ASSERT_TRUE(platform::ReplaceFile(file, "first\n", error));
  EXPECT_EQ(readFile(file), "first\n");
  // A temporary file that a killed write left behind is taken over.
  writeFile(platform::TemporaryNameOf(file), "left by a kill");
  ASSERT_TRUE(platform::ReplaceFile(file, "second\n", error));
  EXPECT_EQ(readFile(file), "second\n");
  ASSERT_TRUE(platform::ReplaceFile(file, "", error));
  EXPECT_EQ(readFile(file), "");
  EXPECT_EQ(Names(scratch.path()), std::vector<std::string>{"model.fwl"});
  EXPECT_EQ(platform::TemporaryNameOf(file).filename(), "model.fwl.KRVNwrite.tmp");
}

TEST(WholeFile, ASetIsReplacedOnlyWhenEveryFileIsWhole) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  writeFile(dir / "a.dat", "old a");
  writeFile(dir / "b.dat", "old b");
  fs::create_directory(dir / "held");
  // The second file cannot be written: its folder is missing.
  const FileText failing[] = {{dir / "a.dat", "new a"}, {dir / "missing" / "b.dat", "new b"}};
  FileWriteError error;
  std::size_t replaced = 9;
  EXPECT_FALSE(platform::ReplaceFiles(failing, error, replaced));
  EXPECT_EQ(replaced, 0u);
  EXPECT_EQ(error.file, dir / "missing" / "b.dat");
  EXPECT_EQ(error.Message(), "The file " + (dir / "missing" / "b.dat").string() +
                                 " could not be written: its folder does not exist.");
  EXPECT_EQ(readFile(dir / "a.dat"), "old a");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.dat", "b.dat", "held"}));

  // A folder holds the name of the second file: found before any file is replaced.
  writeFile(dir / "held" / "inside", "x");
  const FileText renaming[] = {{dir / "a.dat", "new a"}, {dir / "held", "new held"}, {dir / "b.dat", "new b"}};
  EXPECT_FALSE(platform::ReplaceFiles(renaming, error, replaced));
  EXPECT_EQ(replaced, 0u);
  EXPECT_EQ(error.Message(), "The file " + (dir / "held").string() + " could not be written: a folder has its name.");
  EXPECT_EQ(readFile(dir / "a.dat"), "old a");
  EXPECT_EQ(readFile(dir / "b.dat"), "old b");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.dat", "b.dat", "held"}));

  const FileText whole[] = {{dir / "a.dat", "third a"}, {dir / "b.dat", "third b"}};
  EXPECT_TRUE(platform::ReplaceFiles(whole, error, replaced));
  EXPECT_EQ(replaced, 2u);
  EXPECT_EQ(readFile(dir / "a.dat"), "third a");
  EXPECT_EQ(readFile(dir / "b.dat"), "third b");
}

TEST(WholeFile, CopiesWholeAndReportsAMissingSource) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  std::string big(3 << 20, 'x');  // more than one buffer of the copy
  big[12345] = 'y';
  writeFile(dir / "source.grd", big);
  writeFile(dir / "target.grd", "old");
  FileWriteError error;
  ASSERT_TRUE(platform::CopyFileWhole(dir / "source.grd", dir / "target.grd", error));
  EXPECT_EQ(readFile(dir / "target.grd"), big);
  EXPECT_FALSE(platform::CopyFileWhole(dir / "none.grd", dir / "target.grd", error));
  EXPECT_TRUE(error.reading);
  EXPECT_EQ(error.Message(), "The file " + (dir / "none.grd").string() + " could not be read: it does not exist.");
  EXPECT_EQ(readFile(dir / "target.grd"), big);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"source.grd", "target.grd"}));
}

TEST(WholeFile, ReasonsInWords) {
  struct Case {
    std::errc code;
    bool reading;
    const char* reason;
  };
  const Case cases[] = {
      {std::errc::no_space_on_device, false, "the disk is full"},
      {std::errc::file_too_large, false, "the file would be larger than the system allows"},
      {std::errc::read_only_file_system, false, "the disk is read-only"},
      {std::errc::permission_denied, false, "the folder is read-only"},
      {std::errc::permission_denied, true, "permission to read it is denied"},
      {std::errc::no_such_file_or_directory, false, "its folder does not exist"},
      {std::errc::no_such_file_or_directory, true, "it does not exist"},
      {std::errc::is_a_directory, false, "a folder has its name"},
      {std::errc::io_error, false, "the disk reports an input/output error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FileFailureReason(std::make_error_code(c.code), c.reading), c.reason);
  }
  EXPECT_EQ(platform::FileFailureReason(std::make_error_code(std::errc::bad_address)),
            "the system reports \"" + std::make_error_code(std::errc::bad_address).message() + "\"");
}

// The disk fills up (a file-size limit of 1000 bytes): the writes of the second file fail, and
// both files keep their earlier text.
TEST(WholeFile, AFullDiskLeavesTheEarlierFiles) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  writeFile(dir / "a.dat", "old a");
  writeFile(dir / "b.dat", "old b");
  const std::string big(5000, 'b');
  doubles::ChildFaults faults;
  faults.fileSizeLimit = 1000;
  const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string& report) {
    const FileText files[] = {{dir / "a.dat", "new a"}, {dir / "b.dat", big}};
    FileWriteError error;
    std::size_t replaced = 0;
    if (platform::ReplaceFiles(files, error, replaced)) return 1;
    report = error.Message();
    return 0;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report, "The file " + (dir / "b.dat").string() +
                            " could not be written: the file would be larger than the system allows.");
  EXPECT_EQ(readFile(dir / "a.dat"), "old a");
  EXPECT_EQ(readFile(dir / "b.dat"), "old b");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// A folder that cannot be written, with permissions that hold (the child gives up root).
TEST(WholeFile, AReadOnlyFolderIsNamedAsTheReason) {
  testing_support::ScratchFolder scratch(false);
  const fs::path dir = scratch.path() / "model";
  fs::create_directory(dir);
  writeFile(dir / "a.dat", "old a");
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  doubles::ChildFaults faults;
  faults.withoutRoot = true;
  const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string& report) {
    FileWriteError error;
    if (platform::ReplaceFile(dir / "a.dat", "new a", error)) return 1;
    report = error.Message();
    return 0;
  });
  fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(run.ran) << run.setupFailure;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report, "The file " + (dir / "a.dat").string() + " could not be written: the folder is read-only.");
  EXPECT_EQ(readFile(dir / "a.dat"), "old a");
}

// The manifest of a set cut short after its first rename: the renames are finished from it,
// whatever characters the names hold; a manifest that is not whole is dropped.
TEST(WholeFile, AnInterruptedSetIsFinishedFromItsManifest) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  const fs::path odd = dir / "a name\nwith 12:a break.dat";
  writeFile(odd, "old odd");
  writeFile(dir / "b.dat", "old b");
  static int stopAt = 0;
  stopAt = 4;  // two files written, the manifest, the first rename
  doubles::ChildFaults faults;
  const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string&) {
    platform::SetReplaceStepObserver([](int step) {
      if (step == stopAt) std::_Exit(7);
    });
    const FileText set[] = {{odd, "new odd"}, {dir / "b.dat", "new b"}};
    FileWriteError error;
    std::size_t replaced = 0;
    return platform::ReplaceFiles(set, error, replaced) ? 0 : 1;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  ASSERT_EQ(run.exitCode, 7);
  EXPECT_EQ(readFile(odd), "new odd");
  EXPECT_EQ(readFile(dir / "b.dat"), "old b");
  ASSERT_TRUE(fs::exists(platform::ManifestNameOf(dir)));
  EXPECT_TRUE(platform::CompleteInterruptedReplace(dir));
  EXPECT_EQ(readFile(dir / "b.dat"), "new b");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{odd.filename().string(), "b.dat"}));
  EXPECT_TRUE(platform::CompleteInterruptedReplace(dir));  // nothing left to do

  writeFile(platform::ManifestNameOf(dir), "KRVN renames 1\n5:abc");  // cut short
  writeFile(platform::TemporaryNameOf(dir / "b.dat"), "half");
  EXPECT_TRUE(platform::CompleteInterruptedReplace(dir));
  EXPECT_EQ(readFile(dir / "b.dat"), "new b");
  EXPECT_FALSE(fs::exists(platform::ManifestNameOf(dir)));
}

// A read-only file is refused and keeps its text and mode; a file that is a link (a chain of
// links, a relative link, a dangling one) is written through to its target when the caller asks
// for it (the model file a user linked on purpose); a replaced file keeps its mode.
TEST(WholeFile, ReadOnlyFilesLinksWrittenThroughAndModes) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  writeFile(dir / "locked.dat", "kept");
  fs::permissions(dir / "locked.dat", fs::perms::owner_read | fs::perms::group_read);
  FileWriteError error;
  EXPECT_FALSE(platform::ReplaceFile(dir / "locked.dat", "lost", error));
  EXPECT_EQ(error.Message(), "The file " + (dir / "locked.dat").string() + " could not be written: the file is read-only.");
  EXPECT_EQ(readFile(dir / "locked.dat"), "kept");
  EXPECT_EQ(fs::status(dir / "locked.dat").permissions(), fs::perms::owner_read | fs::perms::group_read);

  const auto throughLink = [&](const fs::path& file, std::string_view text) {
    const FileText one[] = {{file, text, true}};
    std::size_t replaced = 0;
    return platform::ReplaceFiles(one, error, replaced);
  };
  fs::create_directory(dir / "store");
  writeFile(dir / "store" / "target.dat", "old");
  fs::permissions(dir / "store" / "target.dat", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("store/target.dat", dir / "first.dat");
  fs::create_symlink(dir / "first.dat", dir / "second.dat");
  ASSERT_TRUE(throughLink(dir / "second.dat", "new")) << error.Message();
  EXPECT_TRUE(fs::is_symlink(dir / "second.dat"));
  EXPECT_TRUE(fs::is_symlink(dir / "first.dat"));
  EXPECT_EQ(readFile(dir / "store" / "target.dat"), "new");
  EXPECT_EQ(fs::status(dir / "store" / "target.dat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(dir / "store"), std::vector<std::string>{"target.dat"});

  fs::create_symlink("store/made.dat", dir / "dangling.dat");
  ASSERT_TRUE(throughLink(dir / "dangling.dat", "made")) << error.Message();
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.dat"));
  EXPECT_EQ(readFile(dir / "store" / "made.dat"), "made");

  // A link to another file of the same set is replaced: each file takes its own text.
  fs::create_symlink("engine.dat", dir / "model.fwl");
  const FileText set[] = {{dir / "engine.dat", "engine"}, {dir / "model.fwl", "model", true}};
  std::size_t replaced = 0;
  ASSERT_TRUE(platform::ReplaceFiles(set, error, replaced)) << error.Message();
  EXPECT_FALSE(fs::is_symlink(dir / "model.fwl"));
  EXPECT_EQ(readFile(dir / "model.fwl"), "model");
  EXPECT_EQ(readFile(dir / "engine.dat"), "engine");
}

// Without that request a link in a file's place, wherever it leads (out of the folder, to a
// folder, nowhere), is replaced by a file of its own, and the file it led to is left as it was;
// a notice names each link. A planted link at the temporary's name redirects nothing.
TEST(WholeFile, LinksAreReplacedByFilesOfTheirOwn) {
  testing_support::ScratchFolder scratch(false);
  const fs::path folder = scratch.path() / "model";
  const fs::path outside = scratch.path() / "outside";
  fs::create_directories(folder);
  fs::create_directories(outside / "sub");
  writeFile(outside / "profile", "the user's own\n");
  fs::permissions(outside / "profile", fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* name;
    std::string link;  // what the link holds
  };
  const Case cases[] = {
      {"tovel.dat", "../outside/profile"},
      {"brantle.dat", (outside / "profile").string()},
      {"Head.dat", "../outside/sub"},
      {"Observations.dat", "../outside/none"},
  };
  std::vector<std::string> texts;
  std::vector<FileText> set;
  for (const Case& c : cases) {
    fs::create_symlink(c.link, folder / c.name);
    texts.push_back(std::string("new ") + c.name);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) set.push_back({folder / cases[i].name, texts[i]});
  // A temporary name taken by a link out of the folder.
  fs::create_symlink(outside / "planted", platform::TemporaryNameOf(folder / "tovel.dat"));
  FileWriteError error;
  std::size_t replaced = 0;
  std::vector<std::string> notices;
  ASSERT_TRUE(platform::ReplaceFiles(set, error, replaced, &notices)) << error.Message();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_FALSE(fs::is_symlink(folder / cases[i].name));
    EXPECT_EQ(readFile(folder / cases[i].name), texts[i]);
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        "The file " + (folder / cases[i].name).string() + " was a symbolic link to " + cases[i].link +
                            ": it was replaced by a file of its own, and the file the link led to was left as it was."),
              notices.end());
  }
  EXPECT_EQ(notices.size(), std::size(cases));
  EXPECT_EQ(readFile(outside / "profile"), "the user's own\n");
  EXPECT_EQ(fs::status(outside / "profile").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(outside), (std::vector<std::string>{"profile", "sub"}));
  EXPECT_TRUE(fs::is_empty(outside / "sub"));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"Head.dat", "Observations.dat", "brantle.dat", "tovel.dat"}));

  // A copy over a link replaces it too.
  fs::remove(folder / "tovel.dat");
  fs::create_symlink("../outside/profile", folder / "tovel.dat");
  ASSERT_TRUE(platform::CopyFileWhole(folder / "Head.dat", folder / "tovel.dat", error)) << error.Message();
  EXPECT_FALSE(fs::is_symlink(folder / "tovel.dat"));
  EXPECT_EQ(readFile(folder / "tovel.dat"), "new Head.dat");
  EXPECT_EQ(readFile(outside / "profile"), "the user's own\n");
}

// The text of a manifest: the first form lists each rename's temporary file and target, the
// second the names in the manifest's folder.
std::string PathLine(const std::string& path) { return std::to_string(path.size()) + ":" + path + "\n"; }
std::string FirstFormManifest(const std::vector<std::pair<std::string, std::string>>& renames) {
  std::string text = "KRVN renames 1\n";
  for (const auto& [from, to] : renames) text += PathLine(from) + PathLine(to);
  return text + "end\n";
}
std::string Manifest(const std::vector<std::string>& names) {
  std::string text = "KRVN renames 2\n";
  for (const std::string& name : names) text += PathLine(name);
  return text + "end\n";
}

// A kill after the first rename of a set of two files: the manifest and the second file's
// temporary stay.
void KillAfterTheFirstRename(const std::vector<FileText>& set) {
  doubles::ChildFaults faults;
  const doubles::ChildResult run = doubles::RunInChild(faults, [&](std::string&) {
    platform::SetReplaceStepObserver([](int step) {
      if (step == 4) std::_Exit(7);  // two files written, the manifest, the first rename
    });
    FileWriteError error;
    std::size_t replaced = 0;
    return platform::ReplaceFiles(set, error, replaced) ? 0 : 1;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  ASSERT_EQ(run.exitCode, 7);
}

// A manifest that came with a folder and names anything but the folder's own temporary files
// (paths out of the folder, a subfolder, a temporary that is a link, itself), or that is no plain
// manifest of a save, is obeyed for none of its renames: it is renamed aside and a notice says
// why. Nothing inside or outside the folder moves, the manifest's own file only.
TEST(WholeFile, AManifestThatNamesAnythingButTheFoldersOwnTemporariesIsRefused) {
  struct Case {
    const char* what;
    std::function<std::string(const fs::path& model, const fs::path& outside)> plant;  // the manifest's text
    std::function<std::string(const fs::path& model, const fs::path& outside)> reason;
  };
  const Case cases[] = {
      {"a rename out of the folder and one into it, as paths",
       [](const fs::path&, const fs::path& outside) {
         return FirstFormManifest({{"payload.txt", "../x"}, {(outside / "victim").string(), "stolen.txt"}});
       },
       [](const fs::path&, const fs::path&) {
         return std::string("it names payload.txt, which is not the temporary file of a save of ../x");
       }},
      {"a save's temporary of a file outside the folder",
       [](const fs::path&, const fs::path& outside) {
         writeFile(outside / "victim.KRVNwrite.tmp", "planted");
         return FirstFormManifest({{(outside / "victim.KRVNwrite.tmp").string(), (outside / "victim").string()}});
       },
       [](const fs::path&, const fs::path& outside) {
         return "it names " + (outside / "victim").string() + ", which is outside this folder";
       }},
      {"a name that climbs out of the folder",
       [](const fs::path&, const fs::path& outside) {
         writeFile(outside / "victim.KRVNwrite.tmp", "planted");
         return Manifest({"../outside/victim"});
       },
       [](const fs::path&, const fs::path&) { return std::string("it names ../outside/victim, which is outside this folder"); }},
      {"a name in a subfolder that is a link out of the folder, after a name of the folder",
       [](const fs::path& model, const fs::path&) {
         fs::create_directory_symlink("../outside", model / "sub");
         return Manifest({"tovel.dat", "sub/victim"});
       },
       [](const fs::path&, const fs::path&) { return std::string("it names sub/victim, which is outside this folder"); }},
      {"a temporary that is a link out of the folder",
       [](const fs::path& model, const fs::path&) {
         fs::create_symlink("../outside/victim", model / "payload.txt.KRVNwrite.tmp");
         return Manifest({"payload.txt"});
       },
       [](const fs::path& model, const fs::path&) {
         return "the file " + (model / "payload.txt.KRVNwrite.tmp").string() + " that it would rename is not a plain file";
       }},
      {"a manifest that is a link to a file outside",
       [](const fs::path&, const fs::path& outside) {
         writeFile(outside / "listing", Manifest({"tovel.dat"}));
         return std::string();  // planted as the link below
       },
       [](const fs::path&, const fs::path&) { return std::string("it is a symbolic link, not a plain file"); }},
      {"a text of another kind",
       [](const fs::path&, const fs::path&) { return std::string("#!/bin/sh\nmv ~/.profile /tmp\n"); },
       [](const fs::path&, const fs::path&) { return std::string("it is not a list of renames written by this program"); }},
      {"itself",
       [](const fs::path&, const fs::path&) { return Manifest({"KRVNsave.manifest"}); },
       [](const fs::path&, const fs::path&) { return std::string("it names itself"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScratchFolder scratch(false);
    const fs::path model = scratch.path() / "model";
    const fs::path outside = scratch.path() / "outside";
    fs::create_directories(model);
    fs::create_directories(outside);
    writeFile(model / "tovel.dat", "old tovel");
    writeFile(platform::TemporaryNameOf(model / "tovel.dat"), "new tovel");
    writeFile(model / "payload.txt", "payload");
    writeFile(outside / "victim", "victim");
    const std::string text = c.plant(model, outside);
    if (text.empty()) {
      fs::create_symlink(outside / "listing", platform::ManifestNameOf(model));
    } else {
      writeFile(platform::ManifestNameOf(model), text);
    }
    doubles::FolderTree expected = doubles::TreeOf(scratch.path());
    expected["model/KRVNsave.manifest.refused"] = expected.at("model/KRVNsave.manifest");
    expected.erase("model/KRVNsave.manifest");

    FileWriteError error;
    std::vector<std::string> notices;
    EXPECT_TRUE(platform::CompleteInterruptedReplace(model, &error, &notices)) << error.Message();
    const doubles::FolderTree after = doubles::TreeOf(scratch.path());
    EXPECT_EQ(after, expected) << doubles::TreeDifference(expected, after);
    EXPECT_EQ(notices, std::vector<std::string>{
                           "The model folder " + model.string() +
                           " held a list of renames, KRVNsave.manifest, that no save of this folder wrote: " +
                           c.reason(model, outside) +
                           ". None of its renames was made, and every file stays as it was. The list was renamed to " +
                           (model / "KRVNsave.manifest.refused").string() + "."});

    // Nothing left to refuse; a second planted manifest goes beside the first.
    notices.clear();
    EXPECT_TRUE(platform::CompleteInterruptedReplace(model, &error, &notices));
    EXPECT_TRUE(notices.empty());
    writeFile(platform::ManifestNameOf(model), "planted again");
    EXPECT_TRUE(platform::CompleteInterruptedReplace(model, &error, &notices));
    EXPECT_EQ(readFile(model / "KRVNsave.manifest.refused-2"), "planted again");
    EXPECT_EQ(readFile(model / "tovel.dat"), "old tovel");
  }
}

// The manifest names the files by their names in its folder: a copy of a folder that a kill
// left between two renames finishes itself when it is opened, and the folder it was copied from
// stays as the kill left it until it is opened itself. A manifest of the first form that names
// the folder it lies in, as the previous version wrote them, is finished as before.
TEST(WholeFile, AnInterruptedSetNamesItsFilesSoThatACopyFinishesItself) {
  testing_support::ScratchFolder scratch(false);
  const fs::path original = scratch.path() / "original";
  const fs::path copy = scratch.path() / "copy";
  fs::create_directories(original);
  writeFile(original / "a.dat", "old a");
  writeFile(original / "b.dat", "old b");
  KillAfterTheFirstRename({{original / "a.dat", "new a"}, {original / "b.dat", "new b"}});
  const std::string manifest = readFile(platform::ManifestNameOf(original));
  EXPECT_EQ(manifest.find(original.string()), std::string::npos) << manifest;
  fs::copy(original, copy, fs::copy_options::recursive);
  const doubles::FolderTree killed = doubles::TreeOf(original);

  FileWriteError error;
  ASSERT_TRUE(platform::CompleteInterruptedReplace(copy, &error)) << error.Message();
  EXPECT_EQ(doubles::TreeOf(copy), (doubles::FolderTree{{"a.dat", "file new a"}, {"b.dat", "file new b"}}));
  EXPECT_EQ(doubles::TreeOf(original), killed);
  ASSERT_TRUE(platform::CompleteInterruptedReplace(original, &error)) << error.Message();
  EXPECT_EQ(doubles::TreeOf(original), (doubles::FolderTree{{"a.dat", "file new a"}, {"b.dat", "file new b"}}));

  writeFile(platform::TemporaryNameOf(original / "b.dat"), "third b");
  writeFile(platform::ManifestNameOf(original),
            FirstFormManifest({{platform::TemporaryNameOf(original / "a.dat").string(), (original / "a.dat").string()},
                               {platform::TemporaryNameOf(original / "b.dat").string(), (original / "b.dat").string()}}));
  std::vector<std::string> notices;
  ASSERT_TRUE(platform::CompleteInterruptedReplace(original, &error, &notices)) << error.Message();
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(doubles::TreeOf(original), (doubles::FolderTree{{"a.dat", "file new a"}, {"b.dat", "file third b"}}));
}

// Names up to the system's limit of a name (255 bytes) save, alone and in a set whose long
// names begin alike; their temporaries keep within the limit and apart, also across a kill
// between the renames. A longer name is refused as too long.
TEST(WholeFile, NamesUpToTheSystemsLimitAreSaved) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  FileWriteError error;
  for (const std::size_t length : {200u, 241u, 242u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const fs::path file = dir / (std::string(length - 4, 'm') + ".fwl");
    ASSERT_TRUE(platform::ReplaceFile(file, "first", error)) << error.Message();
    ASSERT_TRUE(platform::ReplaceFile(file, "second", error)) << error.Message();
    EXPECT_EQ(readFile(file), "second");
    EXPECT_LE(platform::TemporaryNameOf(file).filename().string().size(), 255u);
    EXPECT_TRUE(platform::TemporaryNameOf(file).filename().string().ends_with(".KRVNwrite.tmp"));
    EXPECT_EQ(Names(dir), std::vector<std::string>{file.filename().string()});
    fs::remove(file);
  }
  // Several bytes to a character: the shortened name does not cut one.
  const std::string accented = std::string(120, 'a') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" + std::string(115, 'b');
  const std::string shortened = platform::TemporaryNameOf(dir / accented).filename().string();
  EXPECT_LE(shortened.size(), 255u);
  EXPECT_EQ(shortened.substr(0, 120), std::string(120, 'a'));
  EXPECT_NE(static_cast<unsigned char>(shortened[shortened.find('~') - 1]) & 0xC0, 0x80);

  const std::string stem(251, 's');
  const fs::path fwl = dir / (stem + ".fwl"), kwo = dir / (stem + ".kwo");
  EXPECT_NE(platform::TemporaryNameOf(fwl), platform::TemporaryNameOf(kwo));
  writeFile(fwl, "old fwl");
  writeFile(kwo, "old kwo");
  KillAfterTheFirstRename({{kwo, "new kwo"}, {fwl, "new fwl"}});
  EXPECT_EQ(readFile(fwl), "old fwl");
  ASSERT_TRUE(platform::CompleteInterruptedReplace(dir, &error)) << error.Message();
  EXPECT_EQ(readFile(kwo), "new kwo");
  EXPECT_EQ(readFile(fwl), "new fwl");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{fwl.filename().string(), kwo.filename().string()}));

  EXPECT_FALSE(platform::ReplaceFile(dir / std::string(256, 'x'), "too long", error));
  EXPECT_EQ(error.Reason(), "its name is too long");
}

// Two programs saving one folder: while one is between the writing of its files and their
// renames, the other's save is refused before it writes anything, and says why; the first then
// finishes with its own files only.
TEST(WholeFile, ASecondProgramSavingTheFolderIsRefusedAndSaysWhy) {
  testing_support::ScratchFolder scratch(false);
  const fs::path& dir = scratch.path();
  writeFile(dir / "a.dat", "old a");
  writeFile(dir / "b.dat", "old b");
  static int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The first program: told to wait once its files are written, before the manifest.
    platform::SetReplaceStepObserver([](int step) {
      if (step != 2) return;
      char c = 'r';
      if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) std::_Exit(3);
    });
    const FileText first[] = {{dir / "a.dat", "first a"}, {dir / "b.dat", "first b"}};
    FileWriteError error;
    std::size_t replaced = 0;
    std::_Exit(platform::ReplaceFiles(first, error, replaced) ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const FileText second[] = {{dir / "b.dat", "second b"}, {dir / "a.dat", "second a"}};
  FileWriteError error;
  std::size_t replaced = 9;
  const bool saved = platform::ReplaceFiles(second, error, replaced);
  FileWriteError opening;
  const bool finished = platform::CompleteInterruptedReplace(dir, &opening);
  c = 'g';
  EXPECT_EQ(::write(go[1], &c, 1), 1);
  ::close(go[1]);
  ::close(ready[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  EXPECT_FALSE(saved);
  EXPECT_EQ(replaced, 0u);
  EXPECT_TRUE(error.folderInUse);
  EXPECT_EQ(error.Message(), "The folder " + dir.string() + " is being saved by another program at this moment.");
  EXPECT_EQ(error.Reason(), "its folder is being saved by another program at this moment");
  EXPECT_FALSE(finished);
  EXPECT_TRUE(opening.folderInUse);
  EXPECT_EQ(doubles::TreeOf(dir), (doubles::FolderTree{{"a.dat", "file first a"}, {"b.dat", "file first b"}}));
}

// Manifests made from a fixed seed, of both forms, listing what a planted list could name (the
// folder's files, a save's temporaries and a temporary that is a link, paths out of the folder,
// a subfolder that is a link, absolute paths, the manifest itself), some as a link, some with
// bytes changed: whatever a manifest holds, the only renames made give a save's temporary its
// name in the folder, the manifest itself is removed or set aside, and nothing outside changes.
TEST(WholeFile, NoManifestReachesOutsideItsFolder) {
  testing_support::ScratchFolder scratch(false);
  const fs::path model = scratch.path() / "model";
  const fs::path outside = scratch.path() / "outside";
  fs::create_directories(outside);
  writeFile(outside / "victim", "victim");
  writeFile(outside / "victim.KRVNwrite.tmp", "planted");
  const auto makeModel = [&] {
    fs::remove_all(model);
    fs::create_directories(model);
    writeFile(model / "a.dat", "a");
    writeFile(model / "a.dat.KRVNwrite.tmp", "new a");
    writeFile(model / "b.dat", "b");
    writeFile(model / "b.dat.KRVNwrite.tmp", "new b");
    fs::create_directory_symlink("../outside", model / "sub");
    fs::create_symlink("../outside/victim", model / "c.dat.KRVNwrite.tmp");
  };
  makeModel();
  const doubles::FolderTree initial = doubles::TreeOf(model);
  const doubles::FolderTree outsideTree = doubles::TreeOf(outside);
  const std::vector<std::string> names = {"a.dat", "b.dat", "c.dat", "sub", "sub/victim", "../outside/victim",
                                          "..", ".", "", "KRVNsave.manifest", "a.dat/", "b.dat\n",
                                          (outside / "victim").string(), (model / "a.dat").string(),
                                          (model / "sub" / "victim").string(), (model / "b.dat").string()};
  std::mt19937 random(99);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int refused = 0, finished = 0;
  for (int round = 0; round < 1500; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    makeModel();
    const bool first = pick(2) == 0;
    std::string text = first ? "KRVN renames 1\n" : "KRVN renames 2\n";
    for (std::size_t n = pick(4); n > 0; --n) {
      const std::string& name = names[pick(names.size())];
      if (first) text += PathLine(pick(3) == 0 ? names[pick(names.size())] : platform::TemporaryNameOf(name).string());
      text += PathLine(name);
    }
    text += "end\n";
    for (std::size_t n = pick(3) == 0 ? 1 + pick(3) : 0; n > 0; --n) {
      const std::size_t at = pick(text.size() + 1);
      if (pick(2) == 0 && at < text.size()) {
        text[at] = static_cast<char>(random());
      } else {
        text.insert(at, 1, "/.:\n0"[pick(5)]);
      }
    }
    const bool linked = pick(8) == 0;
    if (linked) {
      writeFile(outside / "listing", text);
      fs::create_symlink("../outside/listing", platform::ManifestNameOf(model));
    } else {
      writeFile(platform::ManifestNameOf(model), text);
    }
    const std::string manifestEntry = doubles::TreeOf(model).at("KRVNsave.manifest");
    std::vector<std::string> notices;
    platform::CompleteInterruptedReplace(model, nullptr, &notices);
    if (linked) fs::remove(outside / "listing");
    const doubles::FolderTree outsideAfter = doubles::TreeOf(outside);
    ASSERT_EQ(outsideAfter, outsideTree) << text << doubles::TreeDifference(outsideTree, outsideAfter);
    doubles::FolderTree rest = doubles::TreeOf(model);
    if (rest.count("KRVNsave.manifest.refused") != 0) {
      EXPECT_EQ(rest.at("KRVNsave.manifest.refused"), manifestEntry);
      EXPECT_EQ(notices.size(), 1u);
      rest.erase("KRVNsave.manifest.refused");
      ++refused;
    } else {
      EXPECT_TRUE(notices.empty());
    }
    for (const char* name : {"a.dat", "b.dat"}) {
      const std::string temporary = std::string(name) + ".KRVNwrite.tmp";
      if (rest.count(temporary) != 0) continue;
      EXPECT_EQ(rest[name], initial.at(temporary)) << text;
      rest[name] = initial.at(name);
      rest[temporary] = initial.at(temporary);
      ++finished;
    }
    ASSERT_EQ(rest, initial) << text << doubles::TreeDifference(initial, rest);
  }
  // Both outcomes were met often.
  EXPECT_GT(refused, 300);
  EXPECT_GT(finished, 20);
}

}  // namespace
}  // namespace korvane
