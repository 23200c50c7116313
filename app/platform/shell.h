// The desktop shell: documents opened with the desktop's viewer, programs started. The Qt version starts the
// viewer without waiting; the recording version keeps what was asked.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvane::platform {

// A program started without waiting: it tells whether the program still runs. Letting the
// handle go does not end the program.
class RunningProgram {
 public:
  virtual ~RunningProgram() = default;
  virtual bool Running() = 0;
};

// How a started program's window shows.
enum class WindowShow { Normal, Minimised, Hidden };

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the document with the desktop's viewer; false when no viewer could be started.
  virtual bool OpenDocument(const std::filesystem::path& document) = 0;
  // Starts the program (a path, or a name the platform finds: "notepad", "excel" and
  // "mspaint" stand for the desktop's editor, spreadsheet and image viewer) with the arguments,
  // each passed as it is and no shell between, in the folder, without waiting; false when it
  // could not be started.
  virtual bool StartProgram(const std::string& /*program*/, const std::vector<std::string>& /*arguments*/,
                            const std::filesystem::path& /*folder*/) {
    return false;
  }
  // Starts the program file (a path) with the arguments, each passed as it is and no shell
  // between, in the folder, without waiting, its console output discarded; null when it could
  // not be started.
  virtual std::unique_ptr<RunningProgram> StartWatched(const std::filesystem::path& /*program*/,
                                                       const std::vector<std::string>& /*arguments*/,
                                                       const std::filesystem::path& /*folder*/) {
    return nullptr;
  }
  // StartWatched with the program's window shown so, where the platform gives it one.
  virtual std::unique_ptr<RunningProgram> StartWatchedShown(const std::filesystem::path& program,
                                                            const std::vector<std::string>& arguments,
                                                            const std::filesystem::path& folder, WindowShow /*show*/) {
    return StartWatched(program, arguments, folder);
  }
};

}  // namespace korvane::platform
