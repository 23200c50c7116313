// Existence tests, copies and path parts.
#include "common/modFileManagement.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "formats/bytemark.h"
#include "platform/wholefile.h"

namespace korvane::modFileManagement {

namespace fs = std::filesystem;

namespace {

// A path that ends in a separator has an empty file name and counts as not hidden, which also
// keeps front() off an empty string.
bool IsHidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name.front() == '.';
}

// The error_code form reports a missing or unreadable path as false instead of throwing. It
// follows symbolic links, so a link to a regular file passes.
bool IsVisibleFile(const fs::path& path) {
  std::error_code ec;
  return !IsHidden(path) && fs::is_regular_file(path, ec);
}

}  // namespace

// The sizes are compared first because this form of std::equal takes no end for b and would read
// past a shorter one. The casts to unsigned char are needed since tolower is undefined for
// negative char values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A failure during the walk ends the loop and leaves the names gathered so far in the result, so a
// caller that needs the complete list must test ec. Directory order is unspecified; sorting makes
// the result, and the match that ResolveFileName picks from it, repeatable.
std::vector<fs::path> VisibleFiles(const fs::path& folder, std::error_code& ec) {
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsVisibleFile(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Comparing with std::errc values matches by meaning, so system-specific codes map to the same
// numbers. The result feeds FileErrorText, where 0 gives an empty text.
int FileErrorNumber(const std::error_code& ec) {
  if (ec == std::errc::no_space_on_device) return kDiskFull;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy) {
    return kPermissionDenied;
  }
  if (ec == std::errc::no_such_device || ec == std::errc::no_such_device_or_address) {
    return kDiskNotReady;
  }
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
    return kPathNotFound;
  }
  return 0;
}

std::string FileErrorText(int number) {
  switch (number) {
    case kDiskFull: return "Disk Full";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk Not Ready";
    case kPathNotFound: return "Path Not found";
    default: return "";
  }
}

// The exact name is tried first, which saves listing the folder and lets it win over names that
// differ in case. With "Model.fwl" and "model.fwl" both present, "MODEL.FWL" gives "Model.fwl", as
// capitals sort first. A folder that cannot be listed yields no candidates, so the path comes back
// unchanged.
fs::path ResolveFileName(const fs::path& path) {
  if (IsVisibleFile(path)) return path;
  const std::string wanted = path.filename().string();
  if (wanted.empty()) return path;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  for (const fs::path& candidate : VisibleFiles(folder, ec)) {
    if (EqualIgnoringCase(candidate.filename().string(), wanted)) {
      // A bare name was searched for in ".", so only the file name is returned; otherwise the
      // caller would get "./name" for "name".
      return path.has_parent_path() ? candidate : candidate.filename();
    }
  }
  return path;
}

bool FileExists(const fs::path& path) { return IsVisibleFile(ResolveFileName(path)); }

bool IsPlainFileName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

bool DirectoryExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CopyFile(const CommonState& st, const fs::path& source, const fs::path& target) {
  if (!FileExists(source)) {
    MsgBox(st, "CopyFile: Input file " + source.string() + " does not exist");
    return false;
  }
  // Both tests for copying a file onto itself come before the write. The first compares spelling;
  // the second asks the file system and so also finds one file reached by two different paths. It
  // runs only for an existing target, since equivalent() needs files that exist.
  if (EqualIgnoringCase(source.string(), target.string())) return true;
  const fs::path from = ResolveFileName(source);
  std::error_code ec;
  if (fs::exists(target, ec) && fs::equivalent(from, target, ec)) return true;
  platform::FileWriteError error;
  if (!platform::CopyFileWhole(from, target, error)) {
    MsgBox(st, "An error has occured in the CopyFile routine: copying file " + source.string() + " to file " +
                   target.string() + ".\n" + error.Message());
    return false;
  }
  return true;
}

// Unlike CopyFile, a missing input gives false without a message, so the caller has to report it.
bool ConcatenateFiles(const CommonState& st, const fs::path& first, const fs::path& second,
                      const fs::path& target) {
  if (!FileExists(first) || !FileExists(second)) return false;
  // The lines are gathered first, so that the target may be one of the inputs.
  std::string text;
  for (const fs::path& part : {first, second}) {
    std::ifstream in(ResolveFileName(part), std::ios::binary);
    // Skipped for each input, so that a mark opening the second file does not land in the middle
    // of the joined text.
    tovel::SkipByteOrderMark(in);
    std::string line;
    while (std::getline(in, line)) text += line + '\n';
  }
  platform::FileWriteError error;
  if (!platform::ReplaceFile(target, text, error)) {
    MsgBox(st, "An error has occured in the ConcatenateFiles routine: concatenating file " + second.string() +
                   " to file " + first.string() + ".\n" + error.Message());
    return false;
  }
  return true;
}

// One error code serves the listing and the copies: a failed listing keeps the loop from starting,
// and a copy that sets it stops the loop before the next file. The progress window is optional,
// and it is hidden before the message appears.
bool CopyDirectory(const CommonState& st, const fs::path& source, const fs::path& target) {
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  std::error_code ec;
  const std::vector<fs::path> files = VisibleFiles(source, ec);
  if (progress != nullptr) {
    progress->QuickShow("Copying Directory Contents", 0, static_cast<int>(files.size()));
  }
  for (std::size_t i = 0; !ec && i < files.size(); ++i) {
    if (progress != nullptr) progress->QuickUpdate(static_cast<int>(i) + 1);
    platform::FileWriteError error;
    if (!platform::CopyFileWhole(files[i], target / files[i].filename(), error)) ec = error.code;
  }
  if (progress != nullptr) progress->QuickHide();
  if (ec) {
    MsgBox(st, FileErrorText(FileErrorNumber(ec)), platform::mb::OKOnly | platform::mb::Exclamation,
           "Cannot Copy File(s)!");
    return false;
  }
  return true;
}

// A bare file name has no parent, so the result is then an empty path, not ".".
fs::path FileFolder(const fs::path& path) { return ResolveFileName(path).parent_path(); }

// Counts successful getline calls: "a\nb" gives 2, "a\n" gives 1 and an empty file 0.
int CountFileLines(const fs::path& path) {
  if (!FileExists(path)) return 0;
  std::ifstream in(ResolveFileName(path), std::ios::binary);
  int count = 0;
  std::string line;
  while (std::getline(in, line)) ++count;
  return count;
}

}  // namespace korvane::modFileManagement
