// The desktop shell: documents opened with the desktop's viewer. The Qt version starts the
// viewer without waiting; the recording version keeps what was asked.
#pragma once

#include <filesystem>

namespace korvane::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the document with the desktop's viewer; false when no viewer could be started.
  virtual bool OpenDocument(const std::filesystem::path& document) = 0;
};

}  // namespace korvane::platform
