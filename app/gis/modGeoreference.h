// Reading a georeferenced image: the picture and its world file.
#pragma once

#include <filesystem>

#include "model/georefimage.h"
#include "model/modelstate.h"

namespace korvane::modGeoreference {

// Reads the picture's pixel size and its world file (the picture's name with the extension
// "tfw": the pixel width, two rotation terms, the pixel height (negative, north up) and the map
// point of the centre of the upper-left pixel) into the record, which then covers the map
// rectangle of the picture. False, with the record unchanged, when either cannot be read or the
// world file is rotated or has a pixel of no size.
bool ReadGeorefImageFiles(const ModelState& st, const std::filesystem::path& image,
                          GeorefImageRecord& record);

}  // namespace korvane::modGeoreference
