// The desktop shell on Qt: a document is handed to the desktop's opener program (xdg-open on
// Linux) without waiting for it, or, where there is no such program, to the window system's
// desktop services.
#pragma once

#include <QString>

#include "platform/shell.h"

namespace korvane::platform {

class QtShell : public Shell {
 public:
  // The opener is looked up in the PATH when a document is opened; empty uses the desktop
  // services only.
  explicit QtShell(QString opener = DefaultOpener()) : opener_(std::move(opener)) {}
  static QString DefaultOpener();

  bool OpenDocument(const std::filesystem::path& document) override;
  // A program found by its path or in the PATH starts detached with its arguments; the names
  // "notepad", "excel" and "mspaint", where no such program is installed, open the file (the
  // first argument) with the desktop's opener instead.
  bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder) override;
  // The program runs as a child whose end the handle sees; its output goes nowhere.
  std::unique_ptr<RunningProgram> StartWatched(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments,
                                               const std::filesystem::path& folder) override;

 private:
  QString opener_;
};

}  // namespace korvane::platform
