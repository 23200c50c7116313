// Vector drawings read through OGR for the stand-in of Surfer: every feature of every layer of
// a file that OGR opens (AutoCAD DXF, SDTS transfers and the other vector formats of GDAL)
// becomes a basemap's polylines, polygons and points, with their vertices as OGR gives them;
// and a basemap's geometry written as an Atlas BNA file.
#pragma once

#include <filesystem>
#include <string>

#include "common/georecords.h"

namespace korvane::standin {

// What an Atlas BNA basemap cannot hold and the reading therefore left out or changed, counted.
struct DrawingLeftOut {
  int texts = 0;            // text and label features (their insertion points are not kept)
  int withoutGeometry = 0;  // features with no or an empty geometry
  int elevations = 0;       // features whose Z values were dropped (BNA is two-dimensional)
  int curves = 0;           // arcs, circles and splines, kept as the straight segments OGR strokes
  int holes = 0;            // interior rings, written as polygons of their own
  int surfaces = 0;         // other geometry kinds (surfaces, meshes) left out
};

struct Drawing {
  MapDataRecord geometry;  // polylines, polygons (closed as OGR gives them) and points, with extents
  DrawingLeftOut leftOut;
};

// Reads the drawing; AutomationError (kFileError) when OGR cannot open it as a vector file, a
// DXF drawing is damaged (its structure is checked before OGR reads it, dxfstructure.h) or
// binary, or a vertex is not a finite number (nan or inf), which no basemap can hold.
Drawing ReadDrawing(const std::filesystem::path& file);

// Appends the entries that from counts (its lists may hold a spare one after them) to into,
// with their extents.
void AppendGeometry(MapDataRecord& into, const MapDataRecord& from);

// The geometry as an Atlas BNA file in the layout of the program's own writers: one record per
// polyline ("poly" and minus its vertex count), polygon ("poly" and its vertex count), point
// ("point" and 1) and ellipse ("ellipse" and 2: its centre, then its semi-axes), numbered from
// 1 (the entries that its counts name); each coordinate line x and y in the shortest form that reads back as the same double,
// lines ending in CR LF.
std::string BnaText(const MapDataRecord& geometry);

}  // namespace korvane::standin
