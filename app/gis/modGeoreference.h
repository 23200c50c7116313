// The georeferenced image of a model: the world file that places a picture on the map, its
// reading and writing, and the import of a picture into the model folder ("rastermap." and
// the picture's extension, with "rastermap.tfw").
//
// The world file is the one every GIS reads: six lines of one number each, the pixel size
// along x, two rotation terms, the pixel size along y (negative for a north-up picture) and the
// map point of the centre of the upper-left pixel. The record holds the placement as sizes
// (not negative) and the outer top-left corner.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/georefimage.h"
#include "model/modelstate.h"

namespace korvane::modGeoreference {

// The world file of a picture: its name with the whole extension replaced by "tfw"
// (photo.jpeg: photo.tfw).
std::filesystem::path WorldFileOf(const std::filesystem::path& image);
// The world files a picture may have, in the order they are looked for: the "tfw" of
// WorldFileOf, then those of the picture's own extension as GIS programs name them, its first
// and last letters and "w" (photo.png: photo.pgw), then the extension and "w" (photo.pngw).
std::vector<std::filesystem::path> WorldFileNamesOf(const std::filesystem::path& image);
// The first of them that exists (names matched without regard to case); empty when none does.
std::filesystem::path FindWorldFile(const std::filesystem::path& image);

// Reads the picture <basePath>.<ext> and the world file <basePath>.tfw into the record and
// computes its extents; false, with the record not valid, when either is missing, the world
// file is malformed (a line of the six without exactly one word, fewer than six lines, a
// negative scale: "<world file> not in correct format") or a value is not a number, each with
// its message. Rotation terms other than 0 are ignored after a warning.
bool ReadGeorefImageFiles(ModelState& st, GeorefImageRecord& record, const std::string& basePath,
                          const std::string& ext);
// The same for a picture and a world file of any names.
bool ReadImageAndWorldFile(ModelState& st, GeorefImageRecord& record, const std::filesystem::path& image,
                           const std::filesystem::path& world);

// Writes a world file for the placement (pixel sizes not negative, outer top-left corner);
// false after "An error has occured in module WriteTFWFile" when it cannot be written, the
// earlier file then left as it was.
bool WriteTFWFile(const CommonState& st, const std::filesystem::path& path, double xScale, double yScale,
                  double xTopLeft, double yTopLeft, double rotation1, double rotation2);

// The message with the picture's file, extension, extents and scales.
void ShowGeorefImageProperties(const CommonState& st, const GeorefImageRecord& record);
std::string GeorefImagePropertiesText(const GeorefImageRecord& record);

// The menu command: asks for a picture (a missing world file is explained and a default one,
// one map unit a pixel with the top-left corner at the origin, made beside it), checks its
// extents against the basemaps, the DEM and the elements, and only when it fits copies it and
// its world file into the model folder, makes it the model's image and zooms to it. A refused
// picture leaves the model's earlier image and its copies as they were.
void ImportGeorefImage(ModelState& st);

}  // namespace korvane::modGeoreference
