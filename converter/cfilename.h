// The path object with which the converter names its files, and the file test it relies on.
// Paths use "/"; the base name and extension are those of the name after the last "/".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellock {

// The file a path names: the path itself when it is a file, otherwise the one file of its
// folder whose name equals the path's name without regard to case (the names of shapefiles
// made elsewhere often differ in case, "ROADS.SHP" with "roads.shx"). Nothing for a path
// without a name part or one that names no file; a folder that cannot be listed raises
// kPathFileAccessError.
std::optional<std::filesystem::path> FindFile(const std::string& path);

class CFileName {
 public:
  // Stores the path only when it names a file (Pellock::FileExists); otherwise the stored
  // text stays as it was.
  void SetFileSpec(const std::string& path);
  const std::string& GetFileSpec() const { return spec_; }
  // The name between the last "/" and its last "." (the whole name when it has no ".").
  std::string GetBaseName() const;
  // Replaces the base name. An empty name, or one holding ? " * | / > < : or \, raises
  // kInvalidFileSpec.
  void SetBaseName(const std::string& name);
  // The text after the name's last "." (empty when the name has none).
  std::string GetExtension() const;
  // Replaces the extension, or appends "." and it when the name has none; refused as
  // SetBaseName refuses.
  void SetExtension(const std::string& extension);

 private:
  std::size_t NameStart() const;
  std::size_t ExtensionDot() const;  // npos when the name has no "."

  std::string spec_;
};

namespace Pellock {

// True when the path names a file (FindFile).
bool FileExists(const std::string& path);

}  // namespace Pellock

}  // namespace pellock
