// A basemap of the model (type 801). Basemap n (0-based) lives in the model folder as
// "basemap <n + 1>.bna".
#pragma once

#include <string>

#include "common/georecords.h"
#include "platform/colour.h"

namespace korvane {

struct BasemapRecord {
  std::string Nickname;
  std::string SourceFile;  // the path the user imported; kept for the model file
  Colour LineColor = 0;
  Colour FillColor = 0;
  bool Filled = false;
  bool Visible = false;
  MapDataRecord MapData;
  // Reading its file for the map failed (missing, empty or unreadable, with its message);
  // the map does not try again, so the message shows once.
  bool LoadFailed = false;
};

}  // namespace korvane
