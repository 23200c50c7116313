// The export of the model's element groups as shapefiles into the folder "Shapefiles" of the
// model folder: one group at a time, chosen by its element type, written by that group's own
// writer (the element dialogs provide them).
#pragma once

#include <filesystem>
#include <functional>
#include <map>

namespace korvane {
struct ModelState;
}

namespace korvane::modShapefile {

// Writes one group's main file, index and table into the folder (which ends in a separator).
using GroupShapefileWriter = std::function<void(const std::filesystem::path& folder)>;
// The groups' writers by element type code.
using GroupShapefileWriters = std::map<int, GroupShapefileWriter>;

// The export folder of the model: <model folder>/Shapefiles/.
std::filesystem::path ShapefileFolder(const ModelState& st);

// Creates the export folder when it is missing and has the group of the type written into it;
// a type without a writer gets "Cannot yet Export this type (<type>) to a shapefile".
void ExportToShapefiles(ModelState& st, int elementType, const GroupShapefileWriters& writers);

}  // namespace korvane::modShapefile
