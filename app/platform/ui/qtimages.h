// Picture files on Qt: the size is read from the file's header without decoding the image.
#pragma once

#include "platform/images.h"

namespace korvane::platform {

class QtImages : public Images {
 public:
  bool PixelSize(const std::filesystem::path& image, int& width, int& height) override;
};

}  // namespace korvane::platform
