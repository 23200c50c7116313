// Test helpers: a scratch folder that becomes the working folder for the test's lifetime,
// and small file utilities.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class ScratchFolder {
 public:
  // With enter false the working folder stays as it is, so that several scratch folders may
  // live at once and end in any order.
  explicit ScratchFolder(bool enter = true) : enter_(enter) {
    if (enter_) previous_ = std::filesystem::current_path();
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("tovel-test-" + std::to_string(rd()) + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
    if (enter_) std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (enter_) std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  bool enter_;
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text file, without their line ends.
inline std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A line with its trailing blanks removed.
// The text in UTF-16 of the given byte order (each character a byte of ASCII), after mark.
inline std::string utf16(const std::string& text, bool littleEndian, const std::string& mark = "") {
  std::string bytes = mark;
  for (const char c : text) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace testing_support
