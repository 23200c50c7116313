// The grid records and their Surfer grid files: initialising a record, reading any of the
// Surfer forms into it (the shared readers of formats/surfergrid.h) and exporting it as a text
// grid into the model folder.
#pragma once

#include <filesystem>
#include <string>

#include "model/gridrecord.h"
#include "model/modelstate.h"

namespace korvane::modGridOutput {

// Names the record, sets its zero-contour flag and returns it to an unloaded record with
// natural levels: no labels, interval 0, 10 contours and a single value. Counts, extents,
// contour range, time index, colours, ramp and node flag are kept.
void InitGridRecord(GridRecord& grid, const std::string& name, bool zeroContour);

// The question asked when the elevation model's read is cancelled.
inline constexpr const char* kCancelDEMQuestion =
    "Cancelling this read operation may require you to re-import the DEM. Do you wish to continue?";

// Reads a Surfer grid (DSAA, DSBB or DSRB, the name matched ignoring case) into the record and
// gives it its contour levels (contour range = value range, then SetContourInterval); with
// headerOnly the values are left out. False, with the record unchanged, for a missing file
// (path " does not exist"), an empty one (path " is empty") and a file that is no grid that can
// be read (a message naming it). A record named "Topography" (the elevation model) moves the
// progress window after every row; when it was cancelled and the user confirms, the read ends
// with false and the record as it was. The messages name shownAs when given (the file the user
// chose, of which path is the copy or the conversion).
bool ReadSurferGrid(const ModelState& st, const std::filesystem::path& path, GridRecord& grid, bool headerOnly,
                    const std::filesystem::path& shownAs = {});

// Asks for a file name and writes the loaded record as a text grid (DSAA, node values of at
// most 1e37 as numbers, larger ones as the Surfer blank) into the model folder. A name with a
// folder in it is refused.
void ExportSurferGrid(const ModelState& st, const GridRecord& grid);

}  // namespace korvane::modGridOutput
