// The model's georeferenced image: a picture of the model folder placed on the map by its
// world file.
#pragma once

#include <string>

#include "common/georecords.h"

namespace korvane {

struct GeorefImageRecord {
  std::string ImagePath;  // the picture's copy in the model folder
  std::string Extension;  // the picture's extension, its last three characters
  ExtentsRecord Extents;  // the map rectangle that the picture covers
  int Transparency = 0;   // percent; drawn with an opacity of 100 minus this
  bool Valid = false;     // the picture and its world file were read
  // The placement, in map units: the size of a pixel along x and downward along y (both not
  // negative), the two rotation terms (only 0 is applied) and the outer top-left corner.
  double XScale = 0.0;
  double Rotation1 = 0.0;
  double Rotation2 = 0.0;
  double YScale = 0.0;
  double XTopLeft = 0.0;
  double YTopLeft = 0.0;
  int Width = 0;  // pixels, as last measured
  int Height = 0;
};

}  // namespace korvane
