/*
 * Finds files by path, with a fallback that ignores case, and edits the base name and extension of
 * a stored path as plain text. CFileName keeps one string; NameStart and ExtensionDot locate its
 * name and dot afresh on each call, and the getters and setters cut at those positions.
 * SetFileSpec consults the disk, while the setters for the parts do not.
 */
#include "cfilename.h"

#include <system_error>

#include "errors.h"

namespace pellock {

namespace fs = std::filesystem;

namespace {

// Folds only A to Z; other bytes, such as those of accented letters, must match exactly.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void CheckSpecPart(const std::string& text, const char* source) {
  if (text.empty() || text.find_first_of("?\"*|/><:\\") != std::string::npos) {
    throw ConverterError(kInvalidFileSpec, source, "The FileSpec is invalid");
  }
}

}  // namespace

std::optional<fs::path> FindFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return fs::path(path);
  // The slash is kept, so that "/roads.shp" searches "/" and not an empty path; a bare name
  // searches the current folder.
  const fs::path folder = slash == std::string::npos ? fs::path(".") : fs::path(path.substr(0, slash + 1));
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  fs::directory_iterator entries(folder, ec);
  if (ec) throw ConverterError(kPathFileAccessError, "Pellock::FileExists", "Path/File access error");
  for (const fs::directory_entry& entry : entries) {
    if (SameIgnoringCase(entry.path().filename().string(), name) && entry.is_regular_file(ec)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

namespace Pellock {

bool FileExists(const std::string& path) { return FindFile(path).has_value(); }

}  // namespace Pellock

std::size_t CFileName::NameStart() const {
  const std::size_t slash = spec_.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

std::size_t CFileName::ExtensionDot() const {
  const std::size_t dot = spec_.rfind('.');
  // A dot before the name belongs to a folder: "maps.d/roads" has no extension.
  return dot == std::string::npos || dot < NameStart() ? std::string::npos : dot;
}

void CFileName::SetFileSpec(const std::string& path) {
  // Keeps the spelling given, not the one found on disk, so opening the file needs FindFile again.
  if (Pellock::FileExists(path)) spec_ = path;
}

std::string CFileName::GetBaseName() const {
  const std::size_t start = NameStart();
  const std::size_t dot = ExtensionDot();
  return spec_.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

void CFileName::SetBaseName(const std::string& name) {
  CheckSpecPart(name, "C_FileName::SetBaseName");
  const std::size_t dot = ExtensionDot();
  // With "rivers", "data/roads.shp" becomes "data/" + "rivers" + ".shp"; the folder and the
  // extension stay.
  spec_ = spec_.substr(0, NameStart()) + name + (dot == std::string::npos ? std::string() : spec_.substr(dot));
}

std::string CFileName::GetExtension() const {
  const std::size_t dot = ExtensionDot();
  return dot == std::string::npos ? std::string() : spec_.substr(dot + 1);
}

void CFileName::SetExtension(const std::string& extension) {
  CheckSpecPart(extension, "C_FileName::SetExtension");
  const std::size_t dot = ExtensionDot();
  spec_ = (dot == std::string::npos ? spec_ + "." : spec_.substr(0, dot + 1)) + extension;
}

}  // namespace pellock
