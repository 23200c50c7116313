// The georeferenced image on the map: its measure, its extents and its blend into a picture,
// at its georeferenced place or stretched over a rectangle (the preview of georeferencing).
#pragma once

#include <string>

#include "common/georecords.h"
#include "model/georefimage.h"
#include "model/modelstate.h"
#include "platform/picture.h"

namespace korvane::modGeoreference {

// The outline colour of the image's extents.
inline constexpr Colour kGeorefOutline = RGB(210, 0, 210);

// The pixel size of the record's picture (0 x 0 when it cannot be read); the record's
// transparency becomes 20.
void GetImagePixelSize(const ModelState& st, GeorefImageRecord& record, int& width, int& height);
// The extents from the picture's size and the placement (only when the picture exists): west
// and north the top-left corner, east and south W and H pixels away.
void ComputeGeorefExtents(const ModelState& st, GeorefImageRecord& record);
// Blends the model's picture into the target at its place with the opacity of 100 minus the
// transparency, outlines its extents and refreshes the target; false when the record is not
// valid, its picture is gone or the blend failed.
// The reason, when asked for, names what failed: the record not read, the picture missing or
// not an image, a pixel size of 0 or one that puts the picture beyond the range of map
// coordinates, or the blend itself.
bool PlotGeorefImage(ModelState& st, platform::Picture& target, GeorefImageRecord& record,
                     std::string* reason = nullptr);
// Blends a picture file into the map picture stretched over the rectangle, with the constant
// alpha 100 of 255; false when the file is missing or the blend failed.
bool DrawGeorefImage(ModelState& st, const std::string& imagePath, const ExtentsRecord& rect);

}  // namespace korvane::modGeoreference

namespace korvane::modGraphicsOutput {

// The raster layer of the map: the model's georeferenced image on the map picture;
// "Unable to alphablend georeferenced base map: " and the reason when it cannot be drawn.
void DrawGeoreferencedImage(ModelState& st);

}  // namespace korvane::modGraphicsOutput
