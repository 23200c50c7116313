#include "platform/wholefile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KORVANE_HAVE_FSYNC 1
#endif

namespace korvane::platform {

namespace fs = std::filesystem;

namespace {

// The error of the C library call that just failed; an input/output error when it set none.
std::error_code LastError() {
  const int number = errno;
  return number != 0 ? std::error_code(number, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

// One file being written under its temporary name. Dropped before Commit, it closes and
// removes the temporary file, so a failure or an exception leaves only the earlier file.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path file) : file_(std::move(file)), temporary_(TemporaryNameOf(file_)) {}
  ~TemporaryFile() { Abandon(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Open(FileWriteError& error) {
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

  // Flushes the file to the disk and closes it.
  bool Finish(FileWriteError& error) {
    errno = 0;
    if (std::fflush(out_) != 0) return Fail(error, LastError());
#ifdef KORVANE_HAVE_FSYNC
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
    fs::rename(temporary_, file_, ec);
    if (ec) return Fail(error, ec);
    committed_ = true;
    return true;
  }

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

  fs::path file_;
  fs::path temporary_;
  std::FILE* out_ = nullptr;
  bool committed_ = false;
};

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

std::string FileWriteError::Reason() const { return FileFailureReason(code, reading); }

std::string FileWriteError::Message() const {
  return "The file " + file.string() + (reading ? " could not be read: " : " could not be written: ") + Reason() + ".";
}

fs::path TemporaryNameOf(const fs::path& file) {
  fs::path temporary = file;
  temporary += ".KRVNwrite.tmp";
  return temporary;
}

bool ReplaceFiles(std::span<const FileText> files, FileWriteError& error, std::size_t& replaced) {
  replaced = 0;
  // A folder in a file's place would fail its rename after the files before it had theirs.
  for (const FileText& f : files) {
    std::error_code ec;
    if (fs::is_directory(f.file, ec)) {
      error = {f.file, std::make_error_code(std::errc::is_a_directory), false};
      return false;
    }
  }
  std::vector<std::unique_ptr<TemporaryFile>> written;
  for (const FileText& f : files) {
    auto file = std::make_unique<TemporaryFile>(f.file);
    if (!file->Open(error) || !file->Write(f.text.data(), f.text.size(), error) || !file->Finish(error)) return false;
    written.push_back(std::move(file));
  }
  for (const auto& file : written) {
    if (!file->Commit(error)) return false;
    ++replaced;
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
