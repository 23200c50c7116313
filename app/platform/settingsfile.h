// The program's settings file: a profile file of sections in square brackets and key=value
// lines, read and written key by key. Section and key names compare ignoring case; a missing
// key reads as the empty text. The core's ProfileFile (platform/profilefile.h) implements it
// on a file; tests may give a double that fails its writes.
#pragma once

#include <filesystem>
#include <string>

namespace korvane::platform {

class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  // The file the settings live in.
  virtual std::filesystem::path Path() const = 0;
  // True when the file exists.
  virtual bool Exists() const = 0;
  // The value of the key in the section, cut to size - 1 characters (a buffer of size
  // characters); the empty text when the file, the section or the key is missing.
  virtual std::string GetString(const std::string& section, const std::string& key, int size) const = 0;
  // Replaces the key's value in place, or adds the key (and its section) when missing, creating
  // the file; false when the file cannot be written.
  virtual bool WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace korvane::platform
