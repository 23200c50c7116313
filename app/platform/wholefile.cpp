#include "platform/wholefile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KORVANE_HAVE_FSYNC 1
#endif

namespace korvane::platform {

namespace fs = std::filesystem;

namespace {

ReplaceStepObserver stepObserver = nullptr;

void Step(int step) {
  if (stepObserver != nullptr) stepObserver(step);
}

// The error of the C library call that just failed; an input/output error when it set none.
std::error_code LastError() {
  const int number = errno;
  return number != 0 ? std::error_code(number, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

// The file a name stands for: the target of a symbolic link (of a chain of them), else the
// name itself. A dangling link leads to the file it would name.
fs::path ThroughLinks(const fs::path& file) {
  fs::path path = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec) return path;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Flushes a folder's entries (the names that renames gave) to the disk.
void SyncFolder(const fs::path& folder) {
#ifdef KORVANE_HAVE_FSYNC
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)folder;
#endif
}

// One file being written under its temporary name. Dropped before Commit, it closes and
// removes the temporary file, so a failure or an exception leaves only the earlier file.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path file)
      : file_(std::move(file)), target_(ThroughLinks(file_)), temporary_(TemporaryNameOf(target_)) {}
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Open(FileWriteError& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(target_, ec);
    if (!ec && fs::is_regular_file(status)) {
      // A read-only file is the user's choice to keep it: it is not replaced.
      constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      bool readOnly = (status.permissions() & kWrite) == fs::perms::none;
#ifdef KORVANE_HAVE_FSYNC
      // A file this user may not write, in a folder the user may: the rename would replace it.
      // (A folder that is read-only as well is reported as such when the writing fails.)
      const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
      errno = 0;
      if (!readOnly && ::access(target_.c_str(), W_OK) != 0 && errno == EACCES &&
          ::access(folder.c_str(), W_OK | X_OK) == 0)
        readOnly = true;
#endif
      if (readOnly) {
        error = {file_, std::make_error_code(std::errc::permission_denied), false, true};
        return false;
      }
      keptPermissions_ = status.permissions();
      keepPermissions_ = true;
    }
    std::error_code ignored;
    fs::remove(temporary_, ignored);  // left by a write that was killed
    errno = 0;
    out_ = std::fopen(temporary_.string().c_str(), "wb");
    if (out_ != nullptr) return true;
    const std::error_code code = LastError();
    // A folder of the temporary name is in the way, not one of the file's own.
    if (code == std::errc::is_a_directory) {
      error = {temporary_, code, false};
      return false;
    }
    return Fail(error, code);
  }

  bool Write(const char* data, std::size_t size, FileWriteError& error) {
    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, out_) != size) return Fail(error, LastError());
    return true;
  }

  // Flushes the file to the disk and closes it; it takes the permissions of the file it
  // replaces.
  bool Finish(FileWriteError& error) {
    errno = 0;
    if (std::fflush(out_) != 0) return Fail(error, LastError());
#ifdef KORVANE_HAVE_FSYNC
    if (keepPermissions_) ::fchmod(::fileno(out_), static_cast<mode_t>(keptPermissions_));
    // A file system that cannot sync (EINVAL) has nothing further to flush.
    if (::fsync(::fileno(out_)) != 0 && errno != EINVAL) return Fail(error, LastError());
#endif
    std::FILE* out = out_;
    out_ = nullptr;
    errno = 0;
    if (std::fclose(out) != 0) return Fail(error, LastError());
    return true;
  }

  // Gives the finished file its name.
  bool Commit(FileWriteError& error) {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) return Fail(error, ec);
    committed_ = true;
    return true;
  }

  const fs::path& target() const { return target_; }
  const fs::path& temporary() const { return temporary_; }

 private:
  bool Fail(FileWriteError& error, std::error_code code) {
    error = {file_, code, false};
    Abandon();
    return false;
  }
  void Abandon() {
    if (out_ != nullptr) std::fclose(out_);
    out_ = nullptr;
    if (!committed_) {
      std::error_code ignored;
      fs::remove(temporary_, ignored);
    }
  }

  fs::path file_;       // the name the caller gave
  fs::path target_;     // the file written: the name, or the file its link leads to
  fs::path temporary_;  // beside the target
  std::FILE* out_ = nullptr;
  bool committed_ = false;
  bool keepPermissions_ = false;
  fs::perms keptPermissions_ = fs::perms::none;
};

// The manifest's text: a first line, then for each rename its temporary file and its target,
// each path as its length in bytes, a colon and the path (which may hold any character) on a
// line; a last line "end".
constexpr std::string_view kManifestHead = "KRVN renames 1";

void PutPath(std::string& text, const fs::path& path) {
  const std::string bytes = path.string();
  text += std::to_string(bytes.size()) + ":" + bytes + "\n";
}

bool GetPath(std::string_view text, std::size_t& at, fs::path& path) {
  std::size_t length = 0;
  const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), length);
  if (ec != std::errc() || end == text.data() + text.size() || *end != ':') return false;
  const std::size_t start = static_cast<std::size_t>(end - text.data()) + 1;
  if (length > text.size() - start || start + length >= text.size() || text[start + length] != '\n') return false;
  path = fs::path(std::string(text.substr(start, length)));
  at = start + length + 1;
  return true;
}

struct Rename {
  fs::path temporary;
  fs::path target;
};

bool ParseManifest(std::string_view text, std::vector<Rename>& renames) {
  if (text.substr(0, kManifestHead.size() + 1) != std::string(kManifestHead) + "\n") return false;
  std::size_t at = kManifestHead.size() + 1;
  while (text.substr(at) != "end\n") {
    Rename r;
    if (!GetPath(text, at, r.temporary) || !GetPath(text, at, r.target)) return false;
    renames.push_back(std::move(r));
  }
  return true;
}

bool ReadWhole(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool WriteManifest(const fs::path& manifest, const std::vector<Rename>& renames, FileWriteError& error) {
  std::string text = std::string(kManifestHead) + "\n";
  for (const Rename& r : renames) {
    PutPath(text, r.temporary);
    PutPath(text, r.target);
  }
  text += "end\n";
  TemporaryFile file(manifest);
  if (!file.Open(error) || !file.Write(text.data(), text.size(), error) || !file.Finish(error) || !file.Commit(error))
    return false;
  SyncFolder(manifest.parent_path());
  return true;
}

}  // namespace

std::string FileFailureReason(const std::error_code& code, bool reading) {
  using std::errc;
  if (code == errc::no_space_on_device) return "the disk is full";
#ifdef EDQUOT
  if (code.category() == std::generic_category() && code.value() == EDQUOT) return "the disk quota is used up";
#endif
  if (code == errc::file_too_large) return "the file would be larger than the system allows";
  if (code == errc::read_only_file_system) return "the disk is read-only";
  if (code == errc::permission_denied || code == errc::operation_not_permitted) {
    return reading ? "permission to read it is denied" : "the folder is read-only";
  }
  if (code == errc::no_such_file_or_directory || code == errc::not_a_directory) {
    return reading ? "it does not exist" : "its folder does not exist";
  }
  if (code == errc::is_a_directory) return "a folder has its name";
  if (code == errc::device_or_resource_busy || code == errc::text_file_busy) return "the file is in use";
  if (code == errc::filename_too_long) return "its name is too long";
  if (code == errc::io_error) return "the disk reports an input/output error";
  if (code == errc::too_many_files_open || code == errc::too_many_files_open_in_system) {
    return "too many files are open";
  }
  return "the system reports \"" + code.message() + "\"";
}

std::string FileWriteError::Reason() const {
  return readOnlyFile ? "the file is read-only" : FileFailureReason(code, reading);
}

std::string FileWriteError::Message() const {
  if (earlierSave) {
    if (reading) return "An earlier save was cut short, and its list of files " + file.string() + " could not be read: " + Reason() + ".";
    return "An earlier save was cut short, and its file " + file.string() + " could not take its new content: " +
           Reason() + ". That save is finished once this is mended.";
  }
  return "The file " + file.string() + (reading ? " could not be read: " : " could not be written: ") + Reason() + ".";
}

fs::path TemporaryNameOf(const fs::path& file) {
  fs::path temporary = file;
  temporary += ".KRVNwrite.tmp";
  return temporary;
}

fs::path ManifestNameOf(const fs::path& folder) { return folder / "KRVNsave.manifest"; }

void SetReplaceStepObserver(ReplaceStepObserver observer) { stepObserver = observer; }

bool CompleteInterruptedReplace(const fs::path& folder, FileWriteError* error) {
  const fs::path manifest = ManifestNameOf(folder);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(manifest, ec))) return true;
  std::string text;
  std::vector<Rename> renames;
  errno = 0;
  if (!ReadWhole(manifest, text)) {
    if (error != nullptr) *error = {manifest, LastError(), true, false, true};
    return false;
  }
  if (ParseManifest(text, renames)) {
    std::set<fs::path> folders;
    for (const Rename& r : renames) {
      // A temporary file that is gone was renamed before the kill.
      if (!fs::exists(fs::symlink_status(r.temporary, ec))) continue;
      fs::rename(r.temporary, r.target, ec);
      if (ec) {
        if (error != nullptr) *error = {r.target, ec, false, false, true};
        return false;
      }
      folders.insert(r.target.parent_path());
    }
    for (const fs::path& f : folders) SyncFolder(f);
  }
  fs::remove(manifest, ec);
  SyncFolder(folder);
  return true;
}

bool ReplaceFiles(std::span<const FileText> files, FileWriteError& error, std::size_t& replaced) {
  replaced = 0;
  if (files.empty()) return true;
  // A set cut short in one of these folders is finished first: its temporary files must not
  // be taken over by this one.
  std::set<fs::path> folders;
  for (const FileText& f : files) folders.insert(f.file.parent_path());
  // Should a rename of that set fail, this one does not go ahead: its files would stand beside
  // the earlier set's, and its temporary files take the place of those not yet renamed.
  for (const fs::path& folder : folders)
    if (!CompleteInterruptedReplace(folder, &error)) return false;
  // A folder in a file's place would fail its rename after the files before it had theirs.
  for (const FileText& f : files) {
    std::error_code ec;
    if (fs::is_directory(f.file, ec)) {
      error = {f.file, std::make_error_code(std::errc::is_a_directory), false};
      return false;
    }
  }
  std::vector<std::unique_ptr<TemporaryFile>> written;
  int step = 0;
  for (const FileText& f : files) {
    auto file = std::make_unique<TemporaryFile>(f.file);
    if (!file->Open(error) || !file->Write(f.text.data(), f.text.size(), error) || !file->Finish(error)) return false;
    written.push_back(std::move(file));
    Step(++step);
  }
  const bool set = written.size() > 1;
  const fs::path manifest = ManifestNameOf(files.back().file.parent_path());
  if (set) {
    std::vector<Rename> renames;
    for (const auto& file : written) renames.push_back({file->temporary(), file->target()});
    if (!WriteManifest(manifest, renames, error)) return false;
    Step(++step);
  }
  std::set<fs::path> targetFolders;
  for (const auto& file : written) {
    if (!file->Commit(error)) {
      // The temporary files not yet renamed are removed: the manifest has nothing to finish.
      written.clear();
      std::error_code ignored;
      if (set) fs::remove(manifest, ignored);
      return false;
    }
    ++replaced;
    targetFolders.insert(file->target().parent_path());
    Step(++step);
  }
  for (const fs::path& folder : targetFolders) SyncFolder(folder);
  if (set) {
    std::error_code ignored;
    fs::remove(manifest, ignored);
    SyncFolder(manifest.parent_path());
    Step(++step);
  }
  return true;
}

bool ReplaceFile(const fs::path& file, std::string_view text, FileWriteError& error) {
  const FileText one[] = {{file, text}};
  std::size_t replaced = 0;
  return ReplaceFiles(one, error, replaced);
}

bool CopyFileWhole(const fs::path& source, const fs::path& target, FileWriteError& error) {
  errno = 0;
  const auto close = [](std::FILE* file) { std::fclose(file); };
  std::unique_ptr<std::FILE, decltype(close)> in(std::fopen(source.string().c_str(), "rb"), close);
  if (in == nullptr) {
    error = {source, LastError(), true};
    return false;
  }
  TemporaryFile out(target);
  if (!out.Open(error)) return false;
  std::vector<char> buffer(1 << 20);
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (got < buffer.size() && std::ferror(in.get()) != 0) {
      error = {source, LastError(), true};
      return false;
    }
    if (!out.Write(buffer.data(), got, error)) return false;
    if (got < buffer.size()) break;
  }
  return out.Finish(error) && out.Commit(error);
}

}  // namespace korvane::platform
