// The model's georeferenced image: a picture of the model folder placed on the map by its
// world file.
#pragma once

#include <string>

#include "common/georecords.h"

namespace korvane {

struct GeorefImageRecord {
  std::string File;  // the picture in the model folder
  int Width = 0;     // pixels
  int Height = 0;
  ExtentsRecord Extents;  // the map rectangle that the picture covers
  bool Valid = false;
};

}  // namespace korvane
