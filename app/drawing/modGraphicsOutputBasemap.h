// Vector basemaps: reading an Atlas BNA file into the geometry block of a basemap and drawing a
// geometry block on the current target.
//
// The BNA text as read here: lines are cut into words at blanks until a line holds a comma,
// from then on at commas. A line with a double quote is a header whose last word is the record
// code: 1 a point record, 2 an ellipse record, above 2 a polygon, anything else a polyline.
// Every other line of two numbers is a vertex; an ellipse's centre line is followed by its
// radius line (r, or a and b). Polygons are not closed by the reader.
#pragma once

#include <filesystem>
#include <string>

#include "common/georecords.h"
#include "model/modelstate.h"
#include "platform/colour.h"

namespace korvane::modGraphicsOutput {

// Empties the block and fills it from the file, with the progress window ("Reading Base Map "
// and the caption). A missing file (" does not exist") leaves the block as it was; an empty
// file (" is empty") leaves it empty and not loaded; a malformed line (" is not in the proper
// format") keeps what was read before it and marks the block loaded, as the end of the file
// does. The messages name shownAs when given (the file the user chose, of which path is the
// copy). True when the file was read to its end without a message.
bool ReadBNAFile(const ModelState& st, const std::filesystem::path& path, MapDataRecord& mapData,
                 const std::string& caption, const std::filesystem::path& shownAs = {});

// Draws the polylines, polygons, points (symbol 1) and ellipses of the block that may touch
// the current target's world rectangle, in the line colour; filled polygons and ellipses are
// first filled solid in the fill colour. With showProgress the progress window follows it.
void PlotBasemap(const ModelState& st, const MapDataRecord& mapData, const std::string& caption,
                 Colour lineColour, Colour fillColour, bool filled, bool showProgress);

// Draws a BNA file straight from disk on the current target in the colour: points inside the
// view as crosses, ellipses as outlines, every line record as an open polyline whose segments
// that meet the view are drawn. With the name "PARTICLES" and distinct capture-zone colours
// each track takes the colour of the last well within two radii of its first vertex.
void PlotBNAFile(const ModelState& st, const std::filesystem::path& path, Colour colour, const std::string& caption,
                 const std::string& name);

}  // namespace korvane::modGraphicsOutput
