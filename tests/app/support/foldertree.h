// Everything under a folder, for the tests that check what opening or saving a model left
// untouched: each entry by its path relative to the folder, with what it is (a file and its
// bytes, a symbolic link and what it holds, a folder). Links are not followed.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scratch.h"

namespace korvane::doubles {

using FolderTree = std::map<std::string, std::string>;

// The tree under `root`, without the entries under the folders of `leaveOut`.
inline FolderTree TreeOf(const std::filesystem::path& root, const std::vector<std::filesystem::path>& leaveOut = {}) {
  namespace fs = std::filesystem;
  FolderTree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    bool left = false;
    for (const fs::path& out : leaveOut) left = left || path == out;
    if (left) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string name = path.lexically_relative(root).string();
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) {
      tree[name] = "link " + fs::read_symlink(path).string();
    } else if (fs::is_regular_file(status)) {
      tree[name] = "file " + testing_support::readFile(path);
    } else if (fs::is_directory(status)) {
      tree[name] = "folder";
    } else {
      tree[name] = "other";
    }
  }
  return tree;
}

// The entries that differ between two trees, as lines for a failure message.
inline std::string TreeDifference(const FolderTree& before, const FolderTree& after) {
  std::string text;
  for (const auto& [name, what] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      text += "gone: " + name + "\n";
    } else if (found->second != what) {
      text += "changed: " + name + "\n";
    }
  }
  for (const auto& [name, what] : after)
    if (before.count(name) == 0) text += "new: " + name + "\n";
  return text;
}

}  // namespace korvane::doubles
