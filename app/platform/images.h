// Picture files: the pixel size of an image file. The Qt version reads the file's header; the
// test version answers from a table.
#pragma once

#include <filesystem>

namespace korvane::platform {

class Images {
 public:
  virtual ~Images() = default;
  // The width and height in pixels of the image file; false when it cannot be read as one.
  virtual bool PixelSize(const std::filesystem::path& image, int& width, int& height) = 0;
};

}  // namespace korvane::platform
