/*
 * Creates the export folder when needed and passes it to the writer registered for the requested
 * element type; a failure at either step ends in a message before anything is written.
 */
#include "gis/modShapefileExport.h"

#include <string>
#include <system_error>

#include "common/messages.h"
#include "model/modelstate.h"

namespace korvane::modShapefile {

namespace fs = std::filesystem;

// Appending the empty name leaves a trailing separator, which the writers are promised.
fs::path ShapefileFolder(const ModelState& st) { return st.workspace.ModelDirectory / "Shapefiles" / ""; }

void ExportToShapefiles(ModelState& st, int elementType, const GroupShapefileWriters& writers) {
  const fs::path folder = ShapefileFolder(st);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      MsgBox(st, "The folder " + folder.string() + " could not be created.");
      return;
    }
  }
  const auto writer = writers.find(elementType);
  // An entry holding an empty function counts as missing, because calling it would throw.
  if (writer == writers.end() || !writer->second) {
    MsgBox(st, "Cannot yet Export this type (" + std::to_string(elementType) + ") to a shapefile");
    return;
  }
  writer->second(folder);
}

}  // namespace korvane::modShapefile
