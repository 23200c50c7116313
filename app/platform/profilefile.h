// The settings file on disk, read and written as the window system's profile functions do:
// every call reads the whole file, a write replaces the file whole (through a temporary file
// beside it, so a failed write leaves the old file).
#pragma once

#include <filesystem>
#include <string>

#include "platform/settingsfile.h"

namespace korvane::platform {

class ProfileFile : public SettingsFile {
 public:
  explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path Path() const override { return path_; }
  bool Exists() const override;
  std::string GetString(const std::string& section, const std::string& key, int size) const override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;

 private:
  std::filesystem::path path_;
};

// Where the settings file named `name` lives: in the program folder when a file can be written
// there, otherwise in the user's configuration folder (which is created when missing).
std::filesystem::path SettingsFileLocation(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& configFolder, const std::string& name);

}  // namespace korvane::platform
