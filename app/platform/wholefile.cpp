#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace korvane::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryEnding = ".KRVNwrite.tmp";
constexpr std::string_view kManifestName = "KRVNsave.manifest";
constexpr std::string_view kRefusedEnding = ".refused";
// The longest name of one file the system takes, in bytes.
constexpr std::size_t kNameLimit = NAME_MAX;
// A manifest lists a few names of a model folder; anything larger is not one.
constexpr std::size_t kManifestLimit = 1 << 20;

ReplaceStepObserver stepObserver = nullptr;

void Step(int step) {
  if (stepObserver != nullptr) stepObserver(step);
}

std::error_code ErrorOf(int number) {
  return number != 0 ? std::error_code(number, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

// The error of the C library call that just failed; an input/output error when it set none.
std::error_code LastError() { return ErrorOf(errno); }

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

// A name of one entry of a folder: no folder part, not the folder itself or its parent.
bool IsEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.size() <= kNameLimit;
}

std::string TemporaryEntryOf(const std::string& name) {
  if (name.size() + kTemporaryEnding.size() <= kNameLimit) return name + std::string(kTemporaryEnding);
  // FNV-1a of the whole name, so that long names that begin alike stay apart.
  std::uint64_t code = 14695981039346656037ull;
  for (const char c : name) code = (code ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char digits[17] = {};
  std::to_chars(digits, digits + 16, code, 16);
  std::string hex(digits);
  hex.insert(0, 16 - hex.size(), '0');
  std::size_t keep = kNameLimit - kTemporaryEnding.size() - hex.size() - 1;
  // Not inside a character of several bytes.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + "~" + hex + std::string(kTemporaryEnding);
}

// A folder that files are written into, opened by its path and locked while it is held: a
// save of another program into the same folder is refused at once instead of mixing its files
// with these. Every operation on the folder's files goes by name through its descriptor.
class Folder {
 public:
  Folder() = default;
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Opens the folder and takes its lock. On a file system without locks the folder is written
  // without one.
  std::error_code Open(const fs::path& path, bool& inUse) {
    path_ = path;
    inUse = false;
    errno = 0;
    const char* name = path.empty() ? "." : path.c_str();
    fd_ = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written and searched but not listed is written without a lock.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return LastError();
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return LastError();
    device_ = status.st_dev;
    inode_ = status.st_ino;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      inUse = true;
      return std::make_error_code(std::errc::device_or_resource_busy);
    }
    return {};
  }
  bool Same(const Folder& other) const { return device_ == other.device_ && inode_ == other.inode_; }
  int fd() const { return fd_; }
  const fs::path& path() const { return path_; }
  fs::path PathOf(const std::string& name) const { return path_ / name; }
  // Flushes the folder's entries (the names that renames gave) to the disk.
  void Sync() const { ::fsync(fd_); }

 private:
  int fd_ = -1;
  fs::path path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The folders a set writes into, each opened once however its path is spelt.
class Folders {
 public:
  // The folder of the path, opened and locked; null with the error (naming `file`) when it
  // cannot be opened or another program is writing into it.
  Folder* Get(const fs::path& path, const fs::path& file, FileWriteError& error) {
    auto folder = std::make_unique<Folder>();
    bool inUse = false;
    const std::error_code code = folder->Open(path, inUse);
    for (const auto& held : held_) {
      // Opened again under another spelling: our own lock is in the way, not another program.
      if (folder->fd() >= 0 && (!code || inUse) && held->Same(*folder)) return held.get();
    }
    if (inUse) {
      error = {path.empty() ? fs::path(".") : path, code};
      error.folderInUse = true;
      return nullptr;
    }
    if (code) {
      error = {file, code};
      return nullptr;
    }
    held_.push_back(std::move(folder));
    return held_.back().get();
  }
  const std::vector<std::unique_ptr<Folder>>& all() const { return held_; }

 private:
  std::vector<std::unique_ptr<Folder>> held_;
};

// One file being written under its temporary name in its folder. Dropped before Commit, it
// closes and removes the temporary file it made, so a failure or an exception leaves only the
// earlier file.
class TemporaryFile {
 public:
  // `file` is the name the caller gave, for messages; `name` the entry written in the folder.
  TemporaryFile(Folder& folder, std::string name, fs::path file)
      : folder_(folder), name_(std::move(name)), temporary_(TemporaryEntryOf(name_)), file_(std::move(file)) {}
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Open(FileWriteError& error) {
    const int dir = folder_.fd();
    struct stat status {};
    errno = 0;
    if (::fstatat(dir, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(status.st_mode)) return Fail(error, std::make_error_code(std::errc::is_a_directory));
      if (S_ISLNK(status.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(dir, name_.c_str(), target, sizeof target);
        replacedLink_ = length >= 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string("?");
      } else if (S_ISREG(status.st_mode)) {
        // A read-only file is the user's choice to keep it: it is not replaced. So is a file this
        // user may not write, in a folder the user may: the rename would replace it. (A folder
        // that is read-only as well is reported as such when the writing fails.)
        bool readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        errno = 0;
        if (!readOnly && ::faccessat(dir, name_.c_str(), W_OK, 0) != 0 && errno == EACCES &&
            ::faccessat(dir, ".", W_OK | X_OK, 0) == 0)
          readOnly = true;
        if (readOnly) {
          error = {file_, std::make_error_code(std::errc::permission_denied), false, true};
          return false;
        }
        keptMode_ = status.st_mode & 07777;
      }
    } else if (errno != ENOENT) {
      return Fail(error, LastError());
    }
    // A temporary file of this name was left by a save that was killed (the folder's lock keeps
    // another program's saves out); a folder in its place is not one of the file's own.
    if (::fstatat(dir, temporary_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
      error = {folder_.PathOf(temporary_), std::make_error_code(std::errc::is_a_directory)};
      return false;
    }
    errno = 0;
    if (::unlinkat(dir, temporary_.c_str(), 0) != 0 && errno != ENOENT) return Fail(error, LastError());
    errno = 0;
    const int fd = ::openat(dir, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(error, LastError());
    created_ = true;
    out_ = ::fdopen(fd, "wb");
    if (out_ == nullptr) {
      const std::error_code code = LastError();
      ::close(fd);
      return Fail(error, code);
    }
    return true;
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
    if (keptMode_) ::fchmod(::fileno(out_), *keptMode_);
    // A file system that cannot sync (EINVAL) has nothing further to flush.
    if (::fsync(::fileno(out_)) != 0 && errno != EINVAL) return Fail(error, LastError());
    std::FILE* out = out_;
    out_ = nullptr;
    errno = 0;
    if (std::fclose(out) != 0) return Fail(error, LastError());
    return true;
  }

  // Gives the finished file its name.
  bool Commit(FileWriteError& error) {
    errno = 0;
    if (::renameat(folder_.fd(), temporary_.c_str(), folder_.fd(), name_.c_str()) != 0)
      return Fail(error, LastError());
    committed_ = true;
    return true;
  }

  Folder& folder() const { return folder_; }
  const std::string& name() const { return name_; }
  const fs::path& file() const { return file_; }
  // What the link in the file's place held; empty when there was none.
  const std::string& replacedLink() const { return replacedLink_; }

 private:
  bool Fail(FileWriteError& error, std::error_code code) {
    error = {file_, code, false};
    Abandon();
    return false;
  }
  void Abandon() {
    if (out_ != nullptr) std::fclose(out_);
    out_ = nullptr;
    if (created_ && !committed_) ::unlinkat(folder_.fd(), temporary_.c_str(), 0);
    created_ = false;
  }

  Folder& folder_;
  std::string name_;
  std::string temporary_;
  fs::path file_;
  std::FILE* out_ = nullptr;
  bool created_ = false;
  bool committed_ = false;
  std::optional<mode_t> keptMode_;
  std::string replacedLink_;
};

// The folder and the entry of a name the caller gave; false when it names no entry of a folder.
bool SplitName(const fs::path& file, fs::path& folder, std::string& name, FileWriteError& error) {
  folder = file.parent_path();
  name = file.filename().string();
  if (IsEntryName(name)) return true;
  error = {file, std::make_error_code(name.size() > kNameLimit ? std::errc::filename_too_long
                                                               : std::errc::invalid_argument)};
  return false;
}

// The manifest's text: a first line, then for each rename the name of the file in the
// manifest's folder (its temporary file is the name's temporary name), as its length in bytes,
// a colon and the name (which may hold any character but "/") on a line; a last line "end".
// Manifests of the first form list the temporary file and the target of each rename as paths.
constexpr std::string_view kManifestHead = "KRVN renames 2\n";
constexpr std::string_view kFirstManifestHead = "KRVN renames 1\n";
constexpr std::string_view kManifestEnd = "end\n";

void PutName(std::string& text, const std::string& name) {
  text += std::to_string(name.size()) + ":" + name + "\n";
}

enum class Field { Read, CutShort, Malformed };

Field GetField(std::string_view text, std::size_t& at, std::string& field) {
  std::size_t length = 0;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, length);
  if (end == last) return Field::CutShort;
  if (ec != std::errc() || *end != ':') return Field::Malformed;
  const std::size_t start = static_cast<std::size_t>(end - text.data()) + 1;
  if (length >= text.size() - start) return length > kManifestLimit ? Field::Malformed : Field::CutShort;
  if (text[start + length] != '\n') return Field::Malformed;
  field = std::string(text.substr(start, length));
  at = start + length + 1;
  return Field::Read;
}

// What a manifest asks: the names whose temporary files take their names, or why it is refused.
struct ManifestReading {
  enum Kind { Whole, CutShort, Refused } kind = Refused;
  std::vector<std::string> names;
  std::string refusal;
};

// The name in the folder that an entry of the first form renames to, or why it is refused.
bool FirstFormName(const Folder& folder, const std::string& temporary, const std::string& target, std::string& name,
                   std::string& refusal) {
  const fs::path to(target);
  if (temporary != TemporaryNameOf(to).string()) {
    refusal = "it names " + temporary + ", which is not the temporary file of a save of " + target;
    return false;
  }
  // A path of the folder by any spelling; a relative one would be taken against the working folder.
  struct stat status {}, own {};
  if (!to.is_absolute() || ::stat(to.parent_path().c_str(), &status) != 0 || ::fstat(folder.fd(), &own) != 0 ||
      status.st_dev != own.st_dev || status.st_ino != own.st_ino) {
    refusal = "it names " + target + ", which is outside this folder";
    return false;
  }
  name = to.filename().string();
  return true;
}

ManifestReading ReadManifestText(const Folder& folder, std::string_view text) {
  ManifestReading reading;
  const bool first = text.starts_with(kFirstManifestHead);
  if (!first && !text.starts_with(kManifestHead)) {
    const bool headCut = text.size() < kManifestHead.size() &&
                         (kManifestHead.starts_with(text) || kFirstManifestHead.starts_with(text));
    reading.kind = headCut ? ManifestReading::CutShort : ManifestReading::Refused;
    reading.refusal = "it is not a list of renames written by this program";
    return reading;
  }
  std::size_t at = kManifestHead.size();
  while (text.substr(at) != kManifestEnd) {
    if (kManifestEnd.starts_with(text.substr(at))) {
      reading.kind = ManifestReading::CutShort;
      return reading;
    }
    std::string name, temporary, target;
    Field got = first ? GetField(text, at, temporary) : Field::Read;
    if (got == Field::Read) got = GetField(text, at, first ? target : name);
    if (got == Field::CutShort) {
      reading.kind = ManifestReading::CutShort;
      return reading;
    }
    if (got == Field::Malformed) {
      reading.refusal = "it is not a list of renames written by this program";
      return reading;
    }
    if (first && !FirstFormName(folder, temporary, target, name, reading.refusal)) return reading;
    if (!IsEntryName(name)) {
      reading.refusal = "it names " + name + ", which is outside this folder";
      return reading;
    }
    if (name == kManifestName) {
      reading.refusal = "it names itself";
      return reading;
    }
    reading.names.push_back(std::move(name));
  }
  reading.kind = ManifestReading::Whole;
  return reading;
}

// Renames the manifest aside, so that it is kept for the user to look at and no longer stands
// in the way of saves; the notice says what was done.
void SetManifestAside(const Folder& folder, const std::string& refusal, std::vector<std::string>* notices) {
  const int dir = folder.fd();
  std::string aside;
  for (int n = 1; n <= 99 && aside.empty(); ++n) {
    std::string name = std::string(kManifestName) + std::string(kRefusedEnding);
    if (n > 1) name += "-" + std::to_string(n);
    struct stat status {};
    if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT &&
        ::renameat(dir, std::string(kManifestName).c_str(), dir, name.c_str()) == 0) {
      aside = name;
    }
  }
  folder.Sync();
  if (notices == nullptr) return;
  std::string text = "The model folder " + folder.path().string() + " held a list of renames, " +
                     std::string(kManifestName) + ", that no save of this folder wrote: " + refusal +
                     ". None of its renames was made, and every file stays as it was. ";
  if (aside.empty()) {
    text += "The list could not be renamed and stays in its place.";
  } else {
    text += "The list was renamed to " + folder.PathOf(aside).string() + ".";
  }
  notices->push_back(std::move(text));
}

// Reads up to `count` bytes of the open file into the text, fewer where it ends first.
void ReadUpTo(int fd, std::size_t count, std::string& text) {
  text.assign(count, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
}

bool ReadManifest(const Folder& folder, std::string& text, std::string& refusal, FileWriteError* error) {
  const fs::path manifest = folder.PathOf(std::string(kManifestName));
  errno = 0;
  const int fd = ::openat(folder.fd(), std::string(kManifestName).c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ELOOP) {
      refusal = "it is a symbolic link, not a plain file";
      return true;
    }
    if (error != nullptr) *error = {manifest, LastError(), true, false, true};
    return false;
  }
  struct stat status {};
  bool read = true;
  if (::fstat(fd, &status) != 0) {
    if (error != nullptr) *error = {manifest, LastError(), true, false, true};
    read = false;
  } else if (!S_ISREG(status.st_mode)) {
    refusal = "it is not a plain file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > kManifestLimit) {
    refusal = "it is larger than any list of renames of a save";
  } else {
    ReadUpTo(fd, static_cast<std::size_t>(status.st_size), text);
  }
  ::close(fd);
  return read;
}

bool CompleteInFolder(const Folder& folder, FileWriteError* error, std::vector<std::string>* notices) {
  const int dir = folder.fd();
  struct stat status {};
  errno = 0;
  if (::fstatat(dir, std::string(kManifestName).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return true;
    if (error != nullptr) *error = {folder.PathOf(std::string(kManifestName)), LastError(), true, false, true};
    return false;
  }
  std::string text, refusal;
  if (!ReadManifest(folder, text, refusal, error)) return false;
  ManifestReading reading;
  if (refusal.empty()) {
    reading = ReadManifestText(folder, text);
  } else {
    reading.refusal = refusal;
  }
  // Every rename is looked at before the first is made: a save's temporary file is a plain file.
  if (reading.kind == ManifestReading::Whole) {
    for (const std::string& name : reading.names) {
      const std::string temporary = TemporaryEntryOf(name);
      if (::fstatat(dir, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
        reading.kind = ManifestReading::Refused;
        reading.refusal = "the file " + folder.PathOf(temporary).string() +
                          " that it would rename is not a plain file";
        break;
      }
    }
  }
  if (reading.kind == ManifestReading::Refused) {
    SetManifestAside(folder, reading.refusal, notices);
    return true;
  }
  if (reading.kind == ManifestReading::Whole) {
    for (const std::string& name : reading.names) {
      const std::string temporary = TemporaryEntryOf(name);
      // A temporary file that is gone was renamed before the kill.
      if (::fstatat(dir, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      errno = 0;
      if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        if (error != nullptr) *error = {folder.PathOf(name), LastError(), false, false, true};
        return false;
      }
    }
    folder.Sync();
  }
  // A manifest that is not whole was cut short before any of its renames.
  ::unlinkat(dir, std::string(kManifestName).c_str(), 0);
  folder.Sync();
  return true;
}

bool WriteManifest(Folder& folder, const std::vector<std::string>& names, FileWriteError& error) {
  std::string text(kManifestHead);
  for (const std::string& name : names) PutName(text, name);
  text += kManifestEnd;
  TemporaryFile file(folder, std::string(kManifestName), folder.PathOf(std::string(kManifestName)));
  if (!file.Open(error) || !file.Write(text.data(), text.size(), error) || !file.Finish(error) || !file.Commit(error))
    return false;
  folder.Sync();
  return true;
}

std::string LinkNotice(const TemporaryFile& file) {
  return "The file " + file.file().string() + " was a symbolic link to " + file.replacedLink() +
         ": it was replaced by a file of its own, and the file the link led to was left as it was.";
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
  if (code == errc::is_a_directory || code == errc::directory_not_empty) return "a folder has its name";
  if (code == errc::device_or_resource_busy || code == errc::text_file_busy) return "the file is in use";
  if (code == errc::filename_too_long) return "its name is too long";
  if (code == errc::io_error) return "the disk reports an input/output error";
  if (code == errc::too_many_files_open || code == errc::too_many_files_open_in_system) {
    return "too many files are open";
  }
  return "the system reports \"" + code.message() + "\"";
}

std::string FileWriteError::Reason() const {
  if (folderInUse) return "its folder is being saved by another program at this moment";
  return readOnlyFile ? "the file is read-only" : FileFailureReason(code, reading);
}

std::string FileWriteError::Message() const {
  if (folderInUse) return "The folder " + file.string() + " is being saved by another program at this moment.";
  if (earlierSave) {
    if (reading) return "An earlier save was cut short, and its list of files " + file.string() + " could not be read: " + Reason() + ".";
    return "An earlier save was cut short, and its file " + file.string() + " could not take its new content: " +
           Reason() + ". That save is finished once this is mended.";
  }
  return "The file " + file.string() + (reading ? " could not be read: " : " could not be written: ") + Reason() + ".";
}

fs::path TemporaryNameOf(const fs::path& file) {
  return file.parent_path() / TemporaryEntryOf(file.filename().string());
}

fs::path ManifestNameOf(const fs::path& folder) { return folder / std::string(kManifestName); }

void SetReplaceStepObserver(ReplaceStepObserver observer) { stepObserver = observer; }

bool CompleteInterruptedReplace(const fs::path& folder, FileWriteError* error, std::vector<std::string>* notices) {
  Folders folders;
  FileWriteError failure;
  const Folder* opened = folders.Get(folder, ManifestNameOf(folder), failure);
  if (opened == nullptr) {
    // A folder that does not exist holds no manifest.
    if (!failure.folderInUse && (failure.code == std::errc::no_such_file_or_directory ||
                                 failure.code == std::errc::not_a_directory))
      return true;
    if (error != nullptr) *error = failure;
    return false;
  }
  return CompleteInFolder(*opened, error, notices);
}

bool ReplaceFiles(std::span<const FileText> files, FileWriteError& error, std::size_t& replaced,
                  std::vector<std::string>* notices) {
  replaced = 0;
  if (files.empty()) return true;
  // Each file's folder is opened and locked, and a set cut short in it is finished first: its
  // temporary files must not be taken over by this one. Should a rename of that set fail, this
  // one does not go ahead: its files would stand beside the earlier set's, and its temporary
  // files take the place of those not yet renamed.
  Folders folders;
  std::vector<Folder*> folderOf;
  std::vector<std::string> nameOf;
  for (const FileText& f : files) {
    fs::path path;
    std::string name;
    if (!SplitName(f.file, path, name, error)) return false;
    Folder* folder = folders.Get(path, f.file, error);
    if (folder == nullptr) return false;
    folderOf.push_back(folder);
    nameOf.push_back(std::move(name));
  }
  for (const auto& folder : folders.all())
    if (!CompleteInFolder(*folder, &error, notices)) return false;

  // The file each text is written to: the entry of its name, or, written through a link, the
  // file the link leads to, unless that is a file of the set in its own right (its link is then
  // replaced by the file).
  std::vector<std::unique_ptr<TemporaryFile>> written;
  std::vector<bool> linked;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileText& f = files[i];
    Folder* folder = folderOf[i];
    std::string name = nameOf[i];
    struct stat status {};
    bool throughLink = f.throughLink && ::fstatat(folder->fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISLNK(status.st_mode);
    if (throughLink) {
      fs::path path;
      std::string target;
      Folder* targetFolder = nullptr;
      if (!SplitName(ThroughLinks(f.file), path, target, error) ||
          (targetFolder = folders.Get(path, f.file, error)) == nullptr)
        return false;
      for (std::size_t k = 0; k < files.size() && throughLink; ++k)
        throughLink = k == i || folderOf[k] != targetFolder || nameOf[k] != target;
      if (throughLink) {
        folder = targetFolder;
        name = std::move(target);
      }
    }
    written.push_back(std::make_unique<TemporaryFile>(*folder, std::move(name), f.file));
    linked.push_back(throughLink);
  }
  // A folder in a file's place would fail its rename after the files before it had theirs.
  for (const auto& file : written) {
    struct stat status {};
    if (::fstatat(file->folder().fd(), file->name().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
      error = {file->file(), std::make_error_code(std::errc::is_a_directory), false};
      return false;
    }
  }
  int step = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    TemporaryFile& file = *written[i];
    if (!file.Open(error) || !file.Write(files[i].text.data(), files[i].text.size(), error) || !file.Finish(error))
      return false;
    Step(++step);
  }
  // The renames in the order given, those through a link last; each folder's manifest lists
  // the renames made in it.
  std::vector<TemporaryFile*> order;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (!linked[i]) order.push_back(written[i].get());
  for (std::size_t i = 0; i < written.size(); ++i)
    if (linked[i]) order.push_back(written[i].get());
  const bool set = written.size() > 1;
  std::vector<Folder*> manifests;
  if (set) {
    for (const auto& folder : folders.all()) {
      std::vector<std::string> names;
      for (std::size_t i = 0; i < written.size(); ++i)
        if (!linked[i] && &written[i]->folder() == folder.get()) names.push_back(written[i]->name());
      if (names.empty()) continue;
      if (!WriteManifest(*folder, names, error)) {
        for (Folder* done : manifests) ::unlinkat(done->fd(), std::string(kManifestName).c_str(), 0);
        return false;
      }
      manifests.push_back(folder.get());
      Step(++step);
    }
  }
  const auto removeManifests = [&] {
    for (Folder* folder : manifests) {
      ::unlinkat(folder->fd(), std::string(kManifestName).c_str(), 0);
      folder->Sync();
    }
  };
  for (TemporaryFile* file : order) {
    if (!file->Commit(error)) {
      // The temporary files not yet renamed are removed: the manifests have nothing to finish.
      written.clear();
      removeManifests();
      return false;
    }
    ++replaced;
    Step(++step);
  }
  for (const auto& folder : folders.all()) folder->Sync();
  if (set) {
    removeManifests();
    Step(++step);
  }
  if (notices != nullptr) {
    for (std::size_t i = 0; i < written.size(); ++i)
      if (!linked[i] && !written[i]->replacedLink().empty()) notices->push_back(LinkNotice(*written[i]));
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
  fs::path path;
  std::string name;
  if (!SplitName(target, path, name, error)) return false;
  Folders folders;
  Folder* folder = folders.Get(path, target, error);
  if (folder == nullptr) return false;
  TemporaryFile out(*folder, name, target);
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

bool LinkedFileStart(const fs::path& file, std::size_t count, std::string& start) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(file, ec)) || ec) return false;
  errno = 0;
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status {};
  const bool plain = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ReadUpTo(fd, plain ? count : 0, start);
  ::close(fd);
  return plain;
}

}  // namespace korvane::platform
