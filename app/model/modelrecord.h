// One open model of the model manager: its name, folder and header facts. The model file
// carries them in its header tags.
#pragma once

#include <string>

#include "common/georecords.h"
#include "platform/datetime.h"

namespace korvane {

struct ModelRecord {
  std::string Name;
  std::string Author;
  std::string Location;  // the folder of the model's files
  std::string Description;
  platform::DateTime Created = platform::ZeroDate();
  platform::DateTime Edited = platform::ZeroDate();
  int ElementCount = 0;
  int LengthUnit = 0;  // 0 none, 3 metres, ... (codes of the units calculator)
  int TimeUnit = 0;
  bool HasDEM = false;
  std::string DEMFile;
  ExtentsRecord DEMExtents;
  bool HasRaster = false;
  std::string RasterFile;
  ExtentsRecord RasterExtents;
};

}  // namespace korvane
